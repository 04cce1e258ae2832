#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole of a small text file (a mask, a plan), or why it could not be had.
struct TextFileRead {
    std::optional<std::string> m_text;
    std::string m_strReason; // in the user's language, naming the file: "无法打开 x.txt：..."

    bool Ok() const { return m_text.has_value(); }
};

// Reads the file at path (UTF-8 as given) as bytes, refusing a folder, a file that cannot be
// opened or read, and one larger than maxBytes (read no further than that).
TextFileRead ReadTextFile(const std::string &path, std::uintmax_t maxBytes);

// Takes the first line off text and returns it without its ending: LF, CR LF or a lone CR
// (old Mac files), so every reader of a whole text counts lines alike. The last line may
// have no ending; call while text is not empty.
std::string_view NextLine(std::string_view &text);

// The reason of a refusal at a 1-based line of a text in the user's language ("第 4 行：..."),
// or the reason alone for line 0 (the text as a whole).
std::string AtLine(long line, const std::string &reason);
