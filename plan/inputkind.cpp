#include "plan/inputkind.h"

#include "plan/planfile.h"

#include <string>

bool LooksLikePlanFileHead(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == '{' &&
           head.find("\"format\"") != std::string_view::npos &&
           head.find("\"" + std::string(kPlanFormatName) + "\"") != std::string_view::npos;
}

bool LooksLikeUtf16(std::string_view head) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(head[i]); };
    if (head.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return true;
    // Without a mark: the first four characters printable ASCII, every other byte zero.
    if (head.size() < 8)
        return false;
    for (const std::size_t zeroAt : {std::size_t{1}, std::size_t{0}}) {
        bool all = true;
        for (std::size_t i = 0; i < 8 && all; ++i) {
            const unsigned char b = byte(i);
            all = i % 2 == zeroAt ? b == 0
                                  : (b >= 0x20 && b < 0x7f) || b == '\t' || b == '\r' || b == '\n';
        }
        if (all)
            return true;
    }
    return false;
}
