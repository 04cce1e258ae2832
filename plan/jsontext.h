#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"

// A small JSON (RFC 8259) reader and the writing helpers of the program's JSON files. Made
// for files of a few kilobytes written by people or by the program: the whole text is read
// into a tree; numbers are doubles.

struct JsonMember;

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_text;                // a string, UTF-8
    std::vector<JsonValue> m_items;    // an array
    std::vector<JsonMember> m_members; // an object, in file order
    long m_nLine = 0;                  // 1-based line where it starts

    // The member of an object with that name, nullptr when there is none.
    const JsonValue *Find(std::string_view name) const;
    bool Is(Type t) const { return m_type == t; }
};

struct JsonMember {
    std::string m_strName;
    JsonValue m_value;
};

// The outcome of reading JSON: the value, or the line and reason of the refusal.
struct JsonRead {
    std::optional<JsonValue> m_value;
    Refusal m_refusal; // when there is no value: where and why, in the user's language

    bool Ok() const { return m_value.has_value(); }
};

// Nesting deeper than this is refused rather than followed.
inline constexpr int kMaxJsonDepth = 32;

// Reads one JSON value filling the whole text (blanks around it allowed; a UTF-8 byte
// order mark is skipped). Refuses what RFC 8259 refuses, objects that name a member twice,
// and numbers beyond the double range.
JsonRead ReadJson(std::string_view text);

// The JSON string literal of UTF-8 text, quotes included.
std::string JsonQuote(std::string_view text);
// A number in the shortest form that reads back to the same double; "null" when not finite.
std::string JsonNumber(double value);
