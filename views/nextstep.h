#pragma once
// What the pages say while the store holds orbit data but nothing has been forecast from it
// yet: after an import into a document whose site and window were never given (it has the
// next hour at 0, 0 then, a window no one chose), or before the settings are confirmed
// after an import. The charts say it in place of a blank chart and an empty time axis, the
// record list below its rows.

#include <string>

class CRuZideDoc;

//! The next step, with where it is in the menus, in the user's language (UTF-8); empty when
//! there is a forecast, no orbit data, a forecast that found no satellite of the choice, or
//! (with a plan given) no almanac near the window, which the pages tell in their own words.
std::string NextStepText(const CRuZideDoc &doc);
