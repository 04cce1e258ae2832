#include "core/yumalinereader.h"

#include <cstring>
#include <streambuf>

bool YumaLineReader::ReadLine(std::string_view &line) {
    line = {};
    std::streambuf *sb = m_in.rdbuf();
    if (sb == nullptr || !m_in.good())
        return false;
    std::size_t n = 0;
    bool newline = false;
    while (n < kBufferSize - 1) {
        const auto c = sb->sbumpc();
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
            m_in.setstate(std::ios_base::eofbit);
            break;
        }
        m_buffer[n++] = std::char_traits<char>::to_char_type(c);
        if (m_buffer[n - 1] == '\n') {
            newline = true;
            break;
        }
    }
    if (n == 0)
        return false;
    if (m_bAtLineStart)
        ++m_nLine;
    m_bAtLineStart = newline;
    // What a C string of this buffer would show.
    const void *nul = std::memchr(m_buffer, '\0', n);
    line = std::string_view(m_buffer, nul ? static_cast<const char *>(nul) - m_buffer : n);
    return true;
}
