#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry/geodeticpoint.h"
#include "core/text/texts.h"
#include "plan/civiltime.h"
#include "plan/plan.h"
#include "plan/planlimits.h"

// The logic of the plan settings dialog, without any user interface, so that the desktop
// dialog and the command line fill, convert and check the plan the same way. All text is
// UTF-8.

// Whether the window is shown in local time; remembered from one use of the settings to
// the next within one run (true at start-up, never saved). Set it from
// PlanFields::m_bLocalTime when the settings are confirmed, never on cancel.
extern bool g_bLocalTime;

// What the settings dialog shows and the user edits.
struct PlanFields {
    std::string m_strLatitude;    // degree:minute:second with N or S, e.g. "23:00:00N"
    std::string m_strLongitude;   // degree:minute:second with E or W, e.g. "123:45:00E"
    std::string m_strHeight;      // metres, e.g. "50"
    std::string m_strElevMask;    // whole degrees, e.g. "10"
    bool m_bLocalTime = false;    // the readings below are local clock readings, else UTC
    civiltime::TimeZone m_zone{}; // the zone of those local readings; the computer's by default
    // The advanced choice of a long plan: a window of up to kMaxLongSpan instead of
    // kMaxSpan. Off unless the user (or the command line) turns it on.
    bool m_bLongWindow = false;
    civiltime::CivilTime m_start; // window start as shown (date and time pickers)
    civiltime::CivilTime m_end;   // window end as shown
    // The zone offsets [s] local readings were shown with, set by the functions below;
    // they pick the instant of a local hour that happens twice when the clocks go back,
    // so an unedited window converts back to the very instants it was shown from.
    std::optional<std::chrono::seconds> m_startOffset;
    std::optional<std::chrono::seconds> m_endOffset;
};

// The field a refusal is about, for the dialog to focus.
enum class PlanField { None, Latitude, Longitude, Height, ElevMask, Start, End };

// The outcome of checking the fields: the plan they mean, or why they are refused.
struct PlanCheck {
    std::optional<Plan> m_values; // set when the fields are accepted
    PlanField m_field = PlanField::None;
    std::string m_strMessage; // the refusal worded (texts::Tr), shown with the title kErrorTitle

    bool Accepted() const { return m_values.has_value(); }
};

namespace plansettings {

// The source texts of the refusals and their title (context "PlanSettings"): a caller shows
// them through texts::Tr; the checks below word them so already.

constexpr const char *kErrorTitle = TRIVORA_TEXT("PlanSettings", "错误");
constexpr const char *kStartAfterEndText =
    TRIVORA_TEXT("PlanSettings", "开始时间必须早于结束时间，请重新设置！");
constexpr const char *kSpanTooLongText =
    TRIVORA_TEXT("PlanSettings", "星历预报时段跨度不能超过二天，请重新设置！");
constexpr const char *kLongSpanTooLongText =
    TRIVORA_TEXT("PlanSettings", "星历预报时段跨度不能超过十四天，请重新设置！");
constexpr const char *kBadLatitudeText =
    TRIVORA_TEXT("PlanSettings", "纬度无法识别，请按“度:分:秒”输入，例如 23:30:00N（南纬加 S）！");
constexpr const char *kBadLongitudeText =
    TRIVORA_TEXT("PlanSettings", "经度无法识别，请按“度:分:秒”输入，例如 123:45:00E（西经加 W）！");
// Unreadable, but plainly meant otherwise: the hemisphere letter of the other angle, or a
// decimal comma.
constexpr const char *kLatitudeIsLongitudeText = TRIVORA_TEXT(
    "PlanSettings", "纬度带有经度的 E 或 W：经纬度是否填反了？纬度请用 N 或 S，例如 39:54:27N！");
constexpr const char *kLongitudeIsLatitudeText = TRIVORA_TEXT(
    "PlanSettings", "经度带有纬度的 N 或 S：经纬度是否填反了？经度请用 E 或 W，例如 116:23:17E！");
constexpr const char *kDecimalCommaText =
    TRIVORA_TEXT("PlanSettings", "经纬度的小数请用小数点“.”而不是逗号，例如 39.9075 或 116.3881！");
constexpr const char *kLatitudeRangeText =
    TRIVORA_TEXT("PlanSettings", "纬度不能超过 90 度，请重新输入（南纬加 S）！");
constexpr const char *kLongitudeRangeText =
    TRIVORA_TEXT("PlanSettings", "经度不能超过 180 度，请重新输入（西经加 W）！");
constexpr const char *kBadHeightText =
    TRIVORA_TEXT("PlanSettings", "高程无法识别，请输入以米为单位的数值，例如 50！");
// A height outside planlimits::kHeight.
constexpr const char *kHeightRangeText =
    TRIVORA_TEXT("PlanSettings",
                 "高程必须在 -500 到 100000 米（100 千米）之间，飞机和气球不在此列，请重新输入！");
constexpr const char *kBadElevMaskText =
    TRIVORA_TEXT("PlanSettings", "高度截止角必须是 0 到 90 之间的整数（度），请重新输入！");
constexpr const char *kBadStartText =
    TRIVORA_TEXT("PlanSettings", "开始时间无法识别，请重新设置！");
constexpr const char *kBadEndText = TRIVORA_TEXT("PlanSettings", "结束时间无法识别，请重新设置！");
constexpr const char *kSkippedStartText = TRIVORA_TEXT(
    "PlanSettings", "开始时间是夏令时开始时拨快跳过的本地时间，并不存在，请重新设置！");
constexpr const char *kSkippedEndText = TRIVORA_TEXT(
    "PlanSettings", "结束时间是夏令时开始时拨快跳过的本地时间，并不存在，请重新设置！");
constexpr const char *kWindowRangeText = TRIVORA_TEXT(
    "PlanSettings",
    "观测时段必须在 1980-01-06 00:00:00 与 2048-01-24 03:13:49（UTC）之间，请重新设置！");

// The longest window [s]: two days.
constexpr std::int64_t kMaxSpan = 172800;
// The longest window of a long plan [s]: fourteen days.
constexpr std::int64_t kMaxLongSpan = 1209600;
static_assert(kMaxLongSpan == planlimits::kDays.high * std::int64_t{86400});

// The site texts proposed while the site is still unset.
constexpr const char *kProposedLatitude = "23:00:00N";
constexpr const char *kProposedLongitude = "123:45:00E";

// The fields showing the document's plan. The site shows at precision code 0, the height
// to the nearest metre; a site whose latitude, longitude and height (radians, radians,
// metres, added as plain numbers) sum to less than 0.1 in magnitude shows the proposed
// texts. With localTime the window shows in local time (the plan's zone), each end with the
// zone's offset at that instant.
PlanFields FillFromDocumentValues(const Plan &values, bool localTime);

// The local-time box was toggled to nowLocal: the readings change between UTC and local
// readings of the same instants. A reading that is not a real date and time is left as
// it is. Does nothing when the fields already are in that mode.
void ToggleLocalTime(PlanFields &fields, bool nowLocal);
// Another zone was chosen: local readings change to the new zone's readings of the same
// instants (a reading that is not a real date and time is left as it is).
void ChangeZone(PlanFields &fields, const civiltime::TimeZone &zone);

// The dialog's OK: reads and checks latitude, longitude, height (planlimits::kHeight, else
// kHeightRangeText), cut-off and then the window, in that order, and returns the plan
// or the first refusal. A local reading the
// clocks skip when they go forward is refused (kSkippedStartText, kSkippedEndText): it
// names no instant, and the window would silently shrink or shift. The window is
// refused when its end is before its start (kStartAfterEndText) or it spans more than
// kMaxSpan seconds (kSpanTooLongText; with m_bLongWindow kMaxLongSpan and
// kLongSpanTooLongText), measured between the UTC instants meant (or between their local
// readings when that is shorter: CheckWindow), and
// when an end lies outside the GPS seconds a forecast step holds (kWindowRangeText).
PlanCheck Validate(const PlanFields &fields);

// ---- the pieces, for callers that keep their own fields ----

// The message for a window, or nothing when it is acceptable.
// A window may span the limit either in seconds or between the local zone's readings of its
// ends, so that its days may be calendar days of the zone (fourteen days across the end of
// summer time are 14 x 86400 + 3600 s), whether it is shown in local time or in UTC (a plan
// file, which holds UTC, reads back as it was made); the order is that of the instants.
std::optional<std::string> CheckWindow(std::chrono::sys_seconds start, std::chrono::sys_seconds end,
                                       bool longWindow = false,
                                       const civiltime::TimeZone &zone = {});
// A reading of an instant: local in zone (with the offset at the instant) or UTC.
civiltime::CivilTime ReadingOf(std::chrono::sys_seconds utc, bool local,
                               const civiltime::TimeZone &zone = {});
// The instant of a reading, nothing for an impossible date or time. A local reading in
// an hour that happens twice takes the instant with preferredOffset when one has it, else
// the earlier; one in an hour skipped by the clocks going forward lands after the change
// (02:30 becomes 03:30 local).
std::optional<std::chrono::sys_seconds>
InstantOf(const civiltime::CivilTime &reading, bool local,
          std::optional<std::chrono::seconds> preferredOffset = std::nullopt,
          const civiltime::TimeZone &zone = {});
// The height text read as a finite decimal number [m], blanks around it and the unit "m"
// after it allowed ("12.5", " -30", "12.5 m"); nothing for any other text ("50,5",
// "1_000", "0x10", "12.5mm").
std::optional<double> ReadHeight(std::string_view text);
// True for a height [m] within planlimits::kHeight.
bool HeightInRange(double height);
// The cut-off text as whole degrees within planlimits::kElevMask (blanks around allowed),
// else nothing.
std::optional<int> ReadElevMask(std::string_view text);

} // namespace plansettings
