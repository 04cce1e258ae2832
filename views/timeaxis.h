#pragma once
// The time axis of the track, count and DOP charts: the clock it reads (UTC, or the local
// zone with the offset in force at each instant, so a change of the clocks inside the window
// shows as such), the round times it marks between the window's ends and their labels, and
// the texts of an instant in that clock. One place for all three charts on screen, paper and
// in files.

#include "plan/civiltime.h"
#include "views/canvas.h"

#include <chrono>
#include <string>
#include <vector>

//! What the x axis of a time chart spans.
struct TimeAxisSpan {
    std::chrono::sys_seconds start; //!< window start (UTC), labelled under R.left
    std::chrono::sys_seconds end;   //!< window end (UTC), labelled under R.right
    std::chrono::sys_seconds right; //!< the instant that lies at R.right (>= start)
    bool local = false;             //!< read in the local zone, else in UTC
    civiltime::TimeZone zone{};     //!< the local zone: the plan's, by default the computer's
};

//! One mark at a round time of the axis's clock.
struct TimeTick {
    std::chrono::sys_seconds time; //!< the instant marked (UTC)
    int x = 0;                     //!< its position [device units]
    //! "06:00", or "17日 00:00" / "17 Apr 00:00" on the first mark of a new day ("17日" /
    //! "17 Apr" or "17" when the marks are days apart: datetext::DayMark in the user's
    //! language, the first of a month always with its month); empty where the label would
    //! touch the start or end label, and on every second mark of days labelled every second
    //! day (the mark stays).
    std::string label;
};

struct TimeAxisLayout {
    std::chrono::seconds spacing{0}; //!< between two marks of the clock; 0: no marks
    int labelEvery = 1;              //!< marks a day apart: every one labelled, or every second
    std::vector<TimeTick> ticks;     //!< in time order, strictly between R.left and R.right
    std::string zone;                //!< "UTC", "UTC+8", or "UTC+2 → UTC+1" across a change
    //! The date of the window's start in the axis's clock, with its year ("2025年04月16日" /
    //! "16 Apr 2025"), written under the start label.
    std::string startDate;
    //! The date of the window's end in the same form where it is another day than the start;
    //! written before the zone under the end label. Empty on the start's day.
    std::string endDate;
};

//! The spacings tried, densest first [s]: 10 and 30 minutes, 1, 2, 3, 6 and 12 hours.
inline constexpr int kTickSpacings[] = {600, 1800, 3600, 7200, 10800, 21600, 43200};

//! Offset of the axis's clock from UTC at an instant [s]: 0 for UTC, the local zone's
//! offset (daylight saving included) otherwise.
std::chrono::seconds AxisOffsetAt(std::chrono::sys_seconds t, bool local,
                                  const civiltime::TimeZone &zone = {});

//! "UTC" for the UTC clock; "UTC+8", "UTC-5", "UTC+5:30" or "UTC+0" for a local offset.
std::string ZoneName(std::chrono::seconds offset, bool local);

//! "HH:MM" of an instant in the axis's clock, as the window ends are labelled.
std::string AxisHourMinute(std::chrono::sys_seconds t, bool local,
                           const civiltime::TimeZone &zone = {});

//! "YYYY-MM-DD HH:MM:SS UTC+8": an instant in the axis's clock with its zone, for readouts.
std::string AxisDateTime(std::chrono::sys_seconds t, bool local,
                         const civiltime::TimeZone &zone = {});
//! The same of a step [GPS seconds]: an inserted leap second (23:59:60) reads in its minute.
std::string AxisDateTime(std::int64_t gpsSeconds, bool local, const civiltime::TimeZone &zone = {});

//! Chooses the marks of the axis across r (R.left is span.start, R.right span.right): the
//! densest spacing of kTickSpacings whose labels, centred under their marks, keep at least
//! one average character width apart. Marks lie at the times the axis's clock reads a
//! multiple of the spacing since its midnight (a reading the clocks skip has none, one they
//! repeat has two). When none fits, every midnight is marked, labelled with the date alone
//! ("17日"; in English "17 Apr", else "17"), every day or else every second day, in the
//! first way that leaves out no label beside the start and end labels; when there is none,
//! the first that fits once those are left out; when even those touch, the marks stay
//! without labels. Text widths come from the canvas's font.
TimeAxisLayout LayoutTimeAxis(const Canvas &canvas, const Rect &r, const TimeAxisSpan &span);

//! Draws the marks upward from the axis line (a quarter line high) with the pen selected,
//! their labels centred under the axis on the row of the end labels, the start's date right
//! below the start label, and the end's date and the zone right below the end label, in the
//! text colour. The end's date is left out where it would touch the start's.
void DrawTimeTicks(Canvas &canvas, const Rect &r, const TimeAxisLayout &layout);
