#include "core/text/printable.h"

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at the front of
// s, 0 when there is none (RFC 3629: no overlong form, no surrogate, nothing above
// U+10FFFF). Not printable: the C1 controls U+0080..U+009F, the line and paragraph
// separators U+2028 and U+2029 (a break inside a one-line message), the directional
// embeddings, overrides and isolates U+202A..U+202E and U+2066..U+2069 (they reorder the
// text around them), and the byte-order mark U+FEFF.
std::size_t PrintableSequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 >= 0x20 && b0 < 0x7f)
        return 1;
    const std::size_t n = b0 >= 0xc2 && b0 <= 0xdf   ? 2
                          : b0 >= 0xe0 && b0 <= 0xef ? 3
                          : b0 >= 0xf0 && b0 <= 0xf4 ? 4
                                                     : 0;
    if (n == 0 || s.size() < n)
        return 0;
    char32_t c = b0 & (0x7f >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3f);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff) || c < 0xa0)
        return 0;
    if ((c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff)
        return 0;
    return n;
}

} // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t count = 0; !text.empty() && count < limit; ++count) {
        const std::size_t n = PrintableSequence(text);
        if (n == 0) {
            out += '?';
            text.remove_prefix(1);
        } else {
            out += text.substr(0, n);
            text.remove_prefix(n);
        }
    }
    return out;
}
