#pragma once

// A fuzz target's input read through the rows of the reader table (plan/readertable.h) that
// name that target, as the import and File > Open read it: whatever the bytes, the rows
// recognise or not, and read or refuse in the one shape, {line, reason}.

#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "plan/readertable.h"

namespace fuzzrows {

// Reads text through every row whose m_fuzzTarget is target (at least one must be). A
// refusal names a line of the text (or the one after its last), or none (0) for the whole
// input, and says why; an input of no kind the program reads is refused so and keeps
// nothing; without a refusal there is no refusal line; a stop says where and why. Open's
// reading of a kind it reads succeeds or says why not.
inline void ReadThroughRows(const char *target, const std::string &text) {
    long lineEnds = 0;
    for (const char c : text)
        lineEnds += c == '\n' || c == '\r';
    const std::string_view head = std::string_view(text).substr(0, kReaderHeadSize);
    bool named = false;
    for (const ReaderRow &row : ReaderTable()) {
        if (std::strcmp(row.m_fuzzTarget, target) != 0)
            continue;
        named = true;
        (void)row.m_recognises(head);
        ImportBatch batch;
        batch.m_result.m_file.m_strPath = "fuzz";
        std::istringstream in(text);
        ReadWithRow(row, in, head, batch);
        const ImportResult &r = batch.m_result;
        // at most the line after the last: a file that ends where a line was due
        FUZZ_CHECK(r.m_nRefusalLine >= 0 && r.m_nRefusalLine <= lineEnds + 2);
        FUZZ_CHECK(r.Refused() || r.m_nRefusalLine == 0);
        // a Yuma text that stopped early says where and why
        FUZZ_CHECK(!r.m_bStoppedEarly || (r.m_nStopLine > 0 && !r.m_strStopReason.empty()));
        if (r.m_kind == AlmanacFileKind::None)
            FUZZ_CHECK(r.Refused() && r.m_nRefusalLine == 0 && batch.m_almanacs.empty());
        else
            FUZZ_CHECK(r.m_kind == row.m_kind);
        if (row.m_open) {
            ImportBatch document;
            document.m_result.m_file.m_strPath = "fuzz";
            std::istringstream again(text);
            OpenWithRow(row, again, document);
            FUZZ_CHECK(document.m_result.m_file.Ok() ||
                       !document.m_result.m_file.Message().empty());
        }
    }
    FUZZ_CHECK(named);
}

} // namespace fuzzrows
