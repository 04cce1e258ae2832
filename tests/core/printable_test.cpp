// What a refusal quotes of a damaged input: printable and short, whatever the bytes.

#include <gtest/gtest.h>

#include <string>

#include "core/text/printable.h"

using namespace std::string_literals;

TEST(Printable, KeepsPrintableCharactersAndMarksEveryOtherByte) {
    struct Case {
        std::string in;
        std::size_t limit;
        std::string out;
    } cases[] = {
        {"9", 20, "9"},
        {"2\0\0\x01\x7f"s, 20, "2????"},  // NUL, control, DEL
        {"ab\tc\r\n", 20, "ab?c??"},      // tab and line ends are no part of a quote
        {"北京 站", 20, "北京 站"},       // UTF-8 stays readable
        {"\xe5\x8c", 20, "??"},           // a character cut short
        {"\xc0\xaf", 20, "??"},           // the overlong form of '/'
        {"\xed\xa0\x80", 20, "???"},      // a surrogate
        {"\xc2\x85", 20, "??"},           // C1 control (NEL)
        {"\xf4\x90\x80\x80", 20, "????"}, // above U+10FFFF
        {"\xff\xfe"
         "1",
         20, "??1"}, // a UTF-16 byte-order mark
        {"a\u2028b\u202e"
         "c\ufeff",
         20, "a???b???c???"}, // line separator, override, BOM
        {std::string(100, 'x'), 20, std::string(20, 'x')},
        {"北京北京", 3, "北京北"}, // the limit counts characters, not bytes
        {std::string(50, '\0'), 8, std::string(8, '?')},
        {"", 20, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Printable(c.in, c.limit), c.out) << '"' << Printable(c.in, 80) << '"';
    EXPECT_EQ(Printable(std::string(100, 'y')).size(), 40u); // the default bound
}
