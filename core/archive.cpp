#include "core/archive.h"

const char *CArchiveException::what() const noexcept {
    switch (m_cause) {
    case endOfFile:
        return "archive: unexpected end of data";
    case badIndex:
        return "archive: bad tag or reference";
    case badClass:
        return "archive: unknown class";
    case badSchema:
        return "archive: unreadable schema";
    case writeFailed:
        return "archive: write failed";
    case generic:
        break;
    }
    return "archive: error";
}
