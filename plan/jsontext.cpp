#include "plan/jsontext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "core/text/texts.h"
#include "plan/numbertext.h"

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonRead Read() {
        JsonRead r;
        SkipBlanks();
        JsonValue v;
        if (Value(v, 0)) {
            SkipBlanks();
            if (m_pos == m_text.size()) {
                r.m_value = std::move(v);
                return r;
            }
            Fail(texts::Tr("JsonText", "值结束之后还有文本"));
        }
        r.m_refusal = Refusal{m_nFailLine, m_strReason};
        return r;
    }

private:
    bool Fail(std::string reason) {
        if (m_strReason.empty()) {
            m_strReason = std::move(reason);
            m_nFailLine = m_nLine;
        }
        return false;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }

    void SkipBlanks() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n')
                ++m_nLine;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return Fail(texts::Tr("JsonText", "不是 JSON 值"));
        m_pos += word.size();
        return true;
    }

    bool Value(JsonValue &v, int depth) {
        if (depth > kMaxJsonDepth)
            return Fail(texts::Arg(texts::Tr("JsonText", "嵌套超过了 %1 层"),
                                   {std::to_string(kMaxJsonDepth)}));
        if (AtEnd())
            return Fail(texts::Tr("JsonText", "文本在应有值的地方结束"));
        v.m_nLine = m_nLine;
        switch (Peek()) {
        case '{':
            v.m_type = JsonValue::Type::Object;
            return Object(v, depth);
        case '[':
            v.m_type = JsonValue::Type::Array;
            return Array(v, depth);
        case '"':
            v.m_type = JsonValue::Type::String;
            return String(v.m_text);
        case 't':
            v.m_type = JsonValue::Type::Bool;
            v.m_bool = true;
            return Literal("true");
        case 'f':
            v.m_type = JsonValue::Type::Bool;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            v.m_type = JsonValue::Type::Number;
            return Number(v.m_number);
        }
    }

    bool Object(JsonValue &v, int depth) {
        ++m_pos; // {
        SkipBlanks();
        if (!AtEnd() && Peek() == '}') {
            ++m_pos;
            return true;
        }
        // The names seen so far, sorted: a hostile file's many members cost n log n, not n^2.
        std::set<std::string, std::less<>> names;
        for (;;) {
            SkipBlanks();
            if (AtEnd() || Peek() != '"')
                return Fail(texts::Tr("JsonText", "此处应为双引号中的成员名"));
            std::string name;
            if (!String(name))
                return false;
            if (!names.insert(name).second)
                return Fail(texts::Arg(texts::Tr("JsonText", "成员“%1”出现了两次"), {name}));
            SkipBlanks();
            if (AtEnd() || Peek() != ':')
                return Fail(texts::Arg(texts::Tr("JsonText", "成员名“%1”后面应为“:”"), {name}));
            ++m_pos;
            SkipBlanks();
            JsonValue member;
            if (!Value(member, depth + 1))
                return false;
            v.m_members.push_back({std::move(name), std::move(member)});
            SkipBlanks();
            if (AtEnd())
                return Fail(texts::Tr("JsonText", "文本在对象内部结束"));
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return Fail(texts::Tr("JsonText", "对象中此处应为“,”或“}”"));
            ++m_pos;
        }
    }

    bool Array(JsonValue &v, int depth) {
        ++m_pos; // [
        SkipBlanks();
        if (!AtEnd() && Peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipBlanks();
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            v.m_items.push_back(std::move(item));
            SkipBlanks();
            if (AtEnd())
                return Fail(texts::Tr("JsonText", "文本在数组内部结束"));
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return Fail(texts::Tr("JsonText", "数组中此处应为“,”或“]”"));
            ++m_pos;
        }
    }

    static void AppendUtf8(std::string &out, std::uint32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool Hex4(std::uint32_t &c) {
        if (m_pos + 4 > m_text.size())
            return Fail(texts::Tr("JsonText", "\\u 转义需要四个十六进制数字"));
        c = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            c <<= 4;
            if (h >= '0' && h <= '9')
                c |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                c |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                c |= static_cast<std::uint32_t>(h - 'A' + 10);
            else
                return Fail(texts::Tr("JsonText", "\\u 转义需要四个十六进制数字"));
        }
        return true;
    }

    bool String(std::string &out) {
        ++m_pos; // "
        for (;;) {
            if (AtEnd())
                return Fail(texts::Tr("JsonText", "文本在字符串内部结束"));
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail(texts::Tr("JsonText", "字符串中有控制字符（请写成转义形式）"));
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd())
                return Fail(texts::Tr("JsonText", "文本在字符串内部结束"));
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    std::uint32_t low = 0;
                    if (m_text.substr(m_pos, 2) != "\\u")
                        return Fail(texts::Tr("JsonText", "\\u 转义中有单独的代理项"));
                    m_pos += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return Fail(texts::Tr("JsonText", "\\u 转义中有单独的代理项"));
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return Fail(texts::Tr("JsonText", "\\u 转义中有单独的代理项"));
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return Fail(texts::Arg(texts::Tr("JsonText", "字符串中有未知的转义 \\%1"),
                                       {std::string(1, e)}));
            }
        }
    }

    bool Number(double &out) {
        // The grammar of RFC 8259: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
        const std::size_t start = m_pos;
        const auto digits = [&] {
            const std::size_t from = m_pos;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                ++m_pos;
            return m_pos - from;
        };
        if (!AtEnd() && Peek() == '-')
            ++m_pos;
        if (!AtEnd() && Peek() == '0')
            ++m_pos;
        else if (digits() == 0)
            return Fail(texts::Tr("JsonText", "不是 JSON 值"));
        if (!AtEnd() && Peek() == '.') {
            ++m_pos;
            if (digits() == 0)
                return Fail(texts::Tr("JsonText", "数的小数点后面需要数字"));
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++m_pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
                ++m_pos;
            if (digits() == 0)
                return Fail(texts::Tr("JsonText", "数的指数需要数字"));
        }
        const char *first = m_text.data() + start;
        const char *last = m_text.data() + m_pos;
        const auto r = std::from_chars(first, last, out);
        if (r.ec != std::errc() || r.ptr != last || !std::isfinite(out))
            return Fail(
                texts::Arg(texts::Tr("JsonText", "数 %1 超出了范围"), {std::string(first, last)}));
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    long m_nLine = 1;
    long m_nFailLine = 0;
    std::string m_strReason;
};

} // namespace

const JsonValue *JsonValue::Find(std::string_view name) const {
    for (const auto &[key, value] : m_members)
        if (key == name)
            return &value;
    return nullptr;
}

JsonRead ReadJson(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return Reader(text).Read();
}

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    return std::isfinite(value) ? ShortestNumber(value) : "null";
}
