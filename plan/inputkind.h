#pragma once

#include <string_view>

// What tells an input of no kind the program reads from a damaged one of a kind it reads
// (the reader table, plan/readertable.h, asks these after its row's reader found nothing).

// Whether the first bytes begin a plan file (plan/planfile.h): a JSON object that names
// the plan format, judged from a head that may end before the object does. No reader of
// records reads it: the import says where it is read instead.
bool LooksLikePlanFileHead(std::string_view head);

// Whether the first bytes are UTF-16 text: a byte-order mark (FF FE or FE FF), or ASCII
// characters each with a zero byte after (or before) it, as Windows' "Unicode" text is.
// Such a file is read by none of the readers: the import says what it is.
bool LooksLikeUtf16(std::string_view head);
