// Fails when a Chinese text of the program is not the source text of a translation call, so
// that it would stay Chinese in every language. Reads the C++ of core/ io/ plan/ views/ shell/ and
// cli/ as the compiler does: comments are no text, adjacent string literals are one text, and
// a text is translated when it is the source of tr(), QT_TR_NOOP(), or the second argument of
// QCoreApplication::translate(), texts::Tr(), TRIVORA_TEXT() or QT_TRANSLATE_NOOP().
//
//   check_texts <source dir>
//
// Prints every untranslated text as file:line: "text" and exits 1; exits 0 when there is none.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Texts that are deliberately the same in every language, each with its reason.
struct Allowed {
    std::string_view file;
    std::string_view text; // as written between the quotes
    std::string_view reason;
};
constexpr Allowed kAllowed[] = {
    {"shell/mainframe.cpp", "中文",
     "View > Language names each language in itself, so either can be found in the other"},
    {"plan/datetext.cpp", "%04d年%02d月%02d日",
     "the date forms of each language stand side by side, the Chinese beside the English"},
    {"plan/datetext.cpp", "日", "the Chinese day mark of the time axes, beside the English"},
    {"plan/datetext.cpp", "yyyy年M月d日", "the Chinese date pickers' pattern, beside the English"},
};

// Calls whose first argument is the source text, and calls whose second one is.
constexpr std::string_view kSourceFirst[] = {"tr", "QT_TR_NOOP", "QT_TR_N_NOOP"};
constexpr std::string_view kSourceSecond[] = {"translate",          "Tr",
                                              "TRIVORA_TEXT",       "QT_TRANSLATE_NOOP",
                                              "QT_TRANSLATE_NOOP3", "QT_TRANSLATE_N_NOOP"};

struct Token {
    enum Kind { Word, Text, Punct } kind;
    std::string text; // a word, a punctuation character, or a literal's body as written
    int line;
};

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The tokens of a C++ source: comments dropped, adjacent string literals joined (a
// concatenation keeps the line of its first piece). Preprocessor lines are read as code, which
// serves: an #include's file name is no Chinese text.
std::vector<Token> Tokenize(const std::string &s) {
    std::vector<Token> out;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto addText = [&](std::string body, int at) {
        if (!out.empty() && out.back().kind == Token::Text)
            out.back().text += body;
        else
            out.push_back({Token::Text, std::move(body), at});
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            line += int(std::count(s.begin() + long(i), s.begin() + long(stop), '\n'));
            i = stop;
        } else if (c == '"' || c == '\'') {
            // an ordinary literal; its escapes stay as written
            const int at = line;
            std::size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            if (c == '"')
                addText(s.substr(i + 1, j - i - 1), at);
            else
                out.push_back({Token::Punct, "'", at});
            i = std::min(n, j + 1);
        } else if (IsWordChar(c)) {
            std::size_t j = i;
            // a number may hold digit separators and signed exponents
            const bool number = std::isdigit(static_cast<unsigned char>(c));
            while (j < n && (IsWordChar(s[j]) || (number && (s[j] == '\'' || s[j] == '.')) ||
                             (number && (s[j] == '+' || s[j] == '-') &&
                              std::string_view("eEpP").find(s[j - 1]) != std::string::npos)))
                ++j;
            std::string word = s.substr(i, j - i);
            // a raw string: R"delim( ... )delim", with any encoding prefix
            if (j < n && s[j] == '"' && !word.empty() && word.back() == 'R' &&
                (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                const std::size_t open = s.find('(', j);
                const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const std::size_t end = s.find(close, open);
                const std::size_t stop = end == std::string::npos ? n : end;
                const int at = line;
                line += int(std::count(s.begin() + long(j), s.begin() + long(stop), '\n'));
                addText(s.substr(open + 1, stop - open - 1), at);
                i = std::min(n, stop + close.size());
                continue;
            }
            // an encoding prefix belongs to the literal that follows
            if (j < n && s[j] == '"' &&
                (word == "u8" || word == "u" || word == "U" || word == "L")) {
                i = j;
                continue;
            }
            out.push_back({Token::Word, std::move(word), line});
            i = j;
        } else {
            out.push_back({Token::Punct, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

// True when text holds a Chinese character or Chinese punctuation (CJK symbols, ideographs,
// full-width forms).
bool HasChinese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        unsigned cp = b & (len == 4 ? 0x07u : len == 3 ? 0x0Fu : 0x1Fu);
        for (int k = 1; k < len && i + std::size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3Fu);
        if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
        i += std::size_t(len);
    }
    return false;
}

template <std::size_t N> bool OneOf(const std::string_view (&names)[N], const std::string &word) {
    return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

// True when the text at index k is the source text of a translation call.
bool IsTranslated(const std::vector<Token> &t, std::size_t k) {
    if (k < 2)
        return false;
    if (t[k - 1].text == "(" && t[k - 2].kind == Token::Word)
        return OneOf(kSourceFirst, t[k - 2].text);
    if (t[k - 1].text != ",")
        return false;
    // back over the first argument to its call's parenthesis
    int depth = 0;
    for (std::size_t j = k - 1; j-- > 0;) {
        const std::string &p = t[j].kind == Token::Punct ? t[j].text : std::string();
        if (p == ")" || p == "]" || p == "}")
            ++depth;
        else if (p == "[" || p == "{")
            --depth;
        else if (p == "(" && depth-- == 0)
            return j > 0 && t[j - 1].kind == Token::Word && OneOf(kSourceSecond, t[j - 1].text);
        else if ((p == "," || p == ";") && depth == 0)
            return false;
        if (depth < 0)
            return false;
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_texts <source dir>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::vector<std::string> files;
    for (const char *folder : {"core", "io", "plan", "views", "shell", "cli"})
        for (const auto &entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());

    int faults = 0;
    std::vector<bool> allowedSeen(std::size(kAllowed));
    for (const std::string &file : files) {
        std::ifstream in(root / file, std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        const std::vector<Token> tokens = Tokenize(body.str());
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const Token &tok = tokens[k];
            if (tok.kind != Token::Text || !HasChinese(tok.text) || IsTranslated(tokens, k))
                continue;
            const auto allowed =
                std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed &a) {
                    return a.file == file && a.text == tok.text;
                });
            if (allowed != std::end(kAllowed)) {
                allowedSeen[std::size_t(allowed - std::begin(kAllowed))] = true;
                continue;
            }
            std::printf("%s:%d: \"%s\" is not in a translation call\n", file.c_str(), tok.line,
                        tok.text.c_str());
            ++faults;
        }
    }
    for (std::size_t i = 0; i < std::size(kAllowed); ++i)
        if (!allowedSeen[i]) {
            std::printf("%.*s no longer holds \"%.*s\": take it off kAllowed in "
                        "tests/check_texts.cpp\n",
                        int(kAllowed[i].file.size()), kAllowed[i].file.data(),
                        int(kAllowed[i].text.size()), kAllowed[i].text.data());
            ++faults;
        }
    if (faults)
        std::printf("%d fault(s): wrap each text in tr() / QCoreApplication::translate() in the "
                    "desktop program, texts::Tr() or TRIVORA_TEXT() below it, and give it its "
                    "English in res/translations/trivora-plan_en.ts\n",
                    faults);
    return faults ? 1 : 0;
}
