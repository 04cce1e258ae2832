#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A piece of outside input as a refusal may quote it: at most limit characters, every
// well-formed UTF-8 character of a printable code point kept as it is, and anything else (a
// control byte or character, a NUL, a byte that is no UTF-8) shown as '?', so that a message
// never carries raw bytes of a damaged file to a terminal or a dialog.
std::string Printable(std::string_view text, std::size_t limit = 40);
