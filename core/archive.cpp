#include "core/archive.h"

#include <algorithm>
#include <string>

#include "core/text/texts.h"

namespace {

const char *SourceText(CArchiveException::Cause cause) {
    switch (cause) {
    case CArchiveException::endOfFile:
        return TRIVORA_TEXT("Archive", "历书文件：数据意外结束");
    case CArchiveException::badIndex:
        return TRIVORA_TEXT("Archive", "历书文件：标记或引用有误");
    case CArchiveException::badClass:
        return TRIVORA_TEXT("Archive", "历书文件：未知的类");
    case CArchiveException::badSchema:
        return TRIVORA_TEXT("Archive", "历书文件：结构版本无法读取");
    case CArchiveException::writeFailed:
        return TRIVORA_TEXT("Archive", "历书文件：写入失败");
    case CArchiveException::generic:
        break;
    }
    return TRIVORA_TEXT("Archive", "历书文件：读写出错");
}

} // namespace

CArchiveException::CArchiveException(Cause cause) : m_cause(cause) {
    const std::string text = texts::Tr("Archive", SourceText(cause));
    std::size_t n = std::min(text.size(), sizeof m_szWhat - 1);
    // Cut before a UTF-8 continuation byte, never inside a character.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.copy(m_szWhat, n);
    m_szWhat[n] = '\0';
}

const char *CArchiveException::what() const noexcept {
    return m_szWhat;
}
