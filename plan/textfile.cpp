#include "plan/textfile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/text/texts.h"
#include "plan/fileresult.h"

TextFileRead ReadTextFile(const std::string &path, std::uintmax_t maxBytes) {
    TextFileRead r;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        r.m_strReason = texts::Arg(texts::Tr("TextFile", "无法打开 %1：这是一个文件夹"), {path});
        return r;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.m_strReason = texts::Arg(texts::Tr("TextFile", "无法打开 %1：%2"),
                                   {path, SystemReason(errno ? errno : ENOENT)});
        return r;
    }
    // A file that says its size is refused before a byte of it is read; a pipe or a device
    // is read no further than the limit.
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > maxBytes) {
            r.m_strReason = texts::Arg(
                texts::Tr("TextFile", "%1 有 %2 字节，超过这种文件最多的 %3 字节：不是这种文件"),
                {path, std::to_string(size), std::to_string(maxBytes)});
            return r;
        }
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            r.m_strReason = texts::Arg(texts::Tr("TextFile", "%1 大于 %2 字节：不是这种文件"),
                                       {path, std::to_string(maxBytes)});
            return r;
        }
    }
    if (in.bad()) {
        r.m_strReason = texts::Arg(texts::Tr("TextFile", "无法读取 %1"), {path});
        return r;
    }
    r.m_text = std::move(text);
    return r;
}

std::string_view NextLine(std::string_view &text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos)
        text = {};
    else
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    return line;
}

std::string AtLine(long line, const std::string &reason) {
    return line > 0
               ? texts::Arg(texts::Tr("TextFile", "第 %1 行：%2"), {std::to_string(line), reason})
               : reason;
}
