#include "plan/datetext.h"

#include <array>
#include <cstdio>

namespace datetext {

namespace {

// "%02d" of any int, as snprintf writes it: a field out of range stays readable.
std::string Padded(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

} // namespace

std::string DateText(const civiltime::CivilTime &t, texts::Language language) {
    if (language == texts::Language::Chinese) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d年%02d月%02d日", t.year, t.month, t.day);
        return text;
    }
    char year[16];
    std::snprintf(year, sizeof year, "%04d", t.year);
    const std::string_view month = EnglishMonth(t.month);
    return Padded(t.day) + " " + (month.empty() ? Padded(t.month) : std::string(month)) + " " +
           year;
}

std::string DateTimeMinutes(const civiltime::CivilTime &t, texts::Language language) {
    return DateText(t, language) + " " + Padded(t.hour) + ":" + Padded(t.minute);
}

std::string DateTimeSeconds(const civiltime::CivilTime &t, texts::Language language) {
    return DateTimeMinutes(t, language) + ":" + Padded(t.second);
}

std::string DayMark(int day, int month, texts::Language language, bool withMonth) {
    if (language == texts::Language::Chinese)
        return std::to_string(day) + "日";
    if (!withMonth)
        return std::to_string(day);
    return std::to_string(day) + " " + std::string(EnglishMonth(month));
}

std::string_view EnglishMonth(int month) {
    static constexpr std::array<std::string_view, 12> kMonths{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return {};
    return kMonths[static_cast<std::size_t>(month - 1)];
}

std::string_view PickerDatePattern(texts::Language language) {
    return language == texts::Language::Chinese ? "yyyy年M月d日" : "d MMM yyyy";
}

} // namespace datetext
