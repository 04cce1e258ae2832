#pragma once

#include <string>
#include <string_view>

#include "core/text/texts.h"
#include "plan/civiltime.h"

// The forms in which people read dates and times, in each language of the program: the chart
// headers, the list page's time column, the time axes' day marks and the desktop's date
// pickers all take theirs from here. The Chinese forms are the program's own; the English
// ones spell the month, so that no reader wonders whether 04/05 is April or May. Machine-read
// output (CSV, the plan and store files) keeps its ISO form and never comes here.
namespace datetext {

// "2025年04月16日" / "16 Apr 2025": the date of a clock reading, as the time axes name the
// day their window starts on.
std::string DateText(const civiltime::CivilTime &t, texts::Language language);

// "2025年04月16日 14:10" / "16 Apr 2025 14:10": a clock reading to the minute, as the
// chart headers show the window's ends. Fields outside their ranges are written as they are.
std::string DateTimeMinutes(const civiltime::CivilTime &t, texts::Language language);

// "2025年04月16日 14:10:00" / "16 Apr 2025 14:10:00": the same to the second, as the list
// page shows a record's reference time.
std::string DateTimeSeconds(const civiltime::CivilTime &t, texts::Language language);

// The mark of a new day on a time axis. Chinese: "17日" in either form; English: "17 Apr"
// with the month, "17" without it (where marks stand too close for the month).
// day 1..31, month 1..12.
std::string DayMark(int day, int month, texts::Language language, bool withMonth);

// "Jan" .. "Dec" for month 1..12; empty for any other number.
std::string_view EnglishMonth(int month);

// The date pickers' display pattern in the pattern letters of Qt's date edits (yyyy, MMM,
// M, dd, d): the Chinese long date without weekday "yyyy年M月d日", the English "d MMM yyyy".
// The picker reads month names in the language's own locale.
std::string_view PickerDatePattern(texts::Language language);

} // namespace datetext
