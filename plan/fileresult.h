#pragma once

#include <cstdint>
#include <string>

// What went wrong with a file the document read or wrote.
enum class FileStatus {
    Ok,
    OpenFailed,  // the file could not be opened (m_nErrno says why)
    ReadFailed,  // the file opened but reading it failed (m_nErrno)
    Damaged,     // a native file whose bytes break the format (m_fault)
    WriteFailed, // writing, flushing or replacing the target failed (m_nErrno)
    CannotHold,  // a native file was asked for, but the store holds records it cannot
                 // hold (m_strDetail names them); nothing was written
    BadStore,    // a store file that cannot be read (m_strDetail: line and reason)
};

// The fault found in a damaged native almanac file.
enum class ArchiveFault {
    None,
    Truncated,       // the file ends inside the count, a tag or a record
    NullElement,     // an element tag of 0x0000
    ObjectReference, // a reference to an object read earlier
    UnknownClass,    // a class entry whose name is not "CAlmanac"
    NameTooLong,     // a class name of 64 bytes or more
    BadSchema,       // a class entry whose schema number is not 1
    BadClassNumber,  // a new-object tag naming a map number that is not a class
    // A record that reads but is no orbit or no time (CAlmanac::Fault, core/orbits/almanac.h):
    NotFiniteValue,         // a float field NaN or infinite
    ImpossibleEccentricity, // an eccentricity outside [0, 1)
    ImpossibleOrbit,        // sqrt(A) of 0 or less, or a perigee below the Earth's surface
    ImpossibleTime,         // a week or time of applicability outside GPS time
    TrailingBytes,          // bytes after the last record the count gives (the format has no room)
    NotAlmanacFile          // the first element is no class entry: not a native file at all
};

// What a system error number means, in the user's language (through texts::Tr), e.g.
// "文件或文件夹不存在" for ENOENT; the C library's English for a number without a text.
std::string SystemReason(int err);

struct FileResult {
    FileStatus m_status = FileStatus::Ok;
    std::string m_strPath; // the file concerned (UTF-8 path as given)
    int m_nErrno = 0;      // system error number, 0 when none applies
    ArchiveFault m_fault = ArchiveFault::None;
    std::uint64_t m_nOffset = 0;          // byte offset of the fault in a damaged file
    std::uint64_t m_nRecordsComplete = 0; // records read completely before the fault
    std::uint64_t m_nRecordsExpected = 0; // the count stored at the head of the file
    unsigned m_nSchema = 0;               // the schema number found, for BadSchema
    std::string m_strDetail;              // CannotHold, BadStore: what, in the user's language

    bool Ok() const { return m_status == FileStatus::Ok; }

    // The reason alone in the user's language (UTF-8, through texts::Tr), e.g. "文件不完整";
    // for a damaged file also how many complete records came before the fault.
    std::string Reason() const;
    // A whole message for a message box: names the file and says what is wrong.
    std::string Message() const;

private:
    //! The fault alone.
    std::string FaultText() const;
};
