#pragma once

#include <string_view>

#include "plan/importresult.h"

// The kind of a text input from its first bytes (a few kilobytes; fewer are judged as
// what they are): the program's store file, RINEX navigation, OMM XML, OMM CSV, TLE,
// catalogue-number map, SEM; Yuma for anything else, so that any other text is read,
// and refused, as the Yuma import always has.
AlmanacFileKind KindOfText(std::string_view head);

// Whether the first bytes begin a plan file (plan/planfile.h): a JSON object that names
// the plan format, judged from a head that may end before the object does. No reader of
// records reads it: the import says where it is read instead.
bool LooksLikePlanFileHead(std::string_view head);

// Whether the first bytes are UTF-16 text: a byte-order mark (FF FE or FE FF), or ASCII
// characters each with a zero byte after (or before) it, as Windows' "Unicode" text is.
// Such a file is read by none of the readers: the import says what it is.
bool LooksLikeUtf16(std::string_view head);
