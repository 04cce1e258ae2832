// A native almanac file from anywhere, read four ways: the reader on its own
// (which must agree with the bytes it was given), its row of the reader table, File > Open,
// and the import (which reads what its first bytes show).
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdoc.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzrows.h"
#include "plan/almanacfile.h"
#include "plan/ruzidedoc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using fuzzinput::InputPath;
using fuzzinput::WriteInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace std::chrono;
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    // The reader alone. Every record takes at least 50 bytes of the file, so
    // what it reports can never outgrow the input.
    CRuZideDoc::AlmanacList read;
    {
        std::istringstream in(bytes);
        const FileResult r = ReadAlmanacFile(in, read);
        FUZZ_CHECK(r.m_status == FileStatus::Ok || r.m_status == FileStatus::Damaged);
        FUZZ_CHECK(read.size() * 50 <= size);
        FUZZ_CHECK(r.m_nOffset <= size);
        if (r.Ok()) {
            FUZZ_CHECK(read.size() == r.m_nRecordsExpected);
            // What was read, written again, reads back to the same bytes.
            const auto again = WriteAlmanacFile(read);
            std::istringstream in2(std::string(again.begin(), again.end()));
            CRuZideDoc::AlmanacList back;
            FUZZ_CHECK(ReadAlmanacFile(in2, back).Ok());
            FUZZ_CHECK(WriteAlmanacFile(back) == again);
        } else {
            FUZZ_CHECK(read.size() == r.m_nRecordsComplete);
            FUZZ_CHECK(!r.Reason().empty());
        }
    }

    fuzzrows::ReadThroughRows("fuzz_native", bytes);
    WriteInput(data, size);

    // File > Open: all or nothing. The forecast after it runs over a window
    // at the first record's own time, so that fuzzed orbits are propagated.
    CRuZideDoc &doc = fuzzdoc::EmptyDocument(sys_days{year{2025} / June / 1}, hours{1});
    const FileResult opened = doc.OnOpenDocument(InputPath());
    // Open takes a native file or a store file, whichever the first bytes show.
    const bool nativeHead =
        KindOfHead(data, size, AlmanacFileKind::Native) == AlmanacFileKind::Native;
    std::size_t openedHeld = 0;
    if (opened.Ok()) {
        // a native file from elsewhere may hold duplicates; a store file is not what the
        // native reader alone reads, and is checked against the import below
        if (nativeHead)
            FUZZ_CHECK(doc.Store().m_almanacs.size() <= read.size());
        openedHeld = fuzzdoc::RecordsHeld(doc);
        FUZZ_CHECK(!doc.IsModified());
        fuzzdoc::CheckStoreOrder(doc);
        fuzzdoc::ForecastAtFirstAlmanac(doc);
    } else {
        FUZZ_CHECK(doc.Store().m_almanacs.empty());
        FUZZ_CHECK(!opened.Message().empty());
    }

    // Import: what came before a fault is merged, and the result says so. Bytes that
    // show text are read as text whatever the format chosen: no native file begins so,
    // and Open refuses them.
    // Into the same empty document as Open's, plan included: the forecast above moved the
    // plan to the first almanac's time, and a week of ten bits is widened from the plan's.
    fuzzdoc::EmptyDocument(sys_days{year{2025} / June / 1}, hours{1});
    doc.SetModifiedFlag(false);
    const ImportResult imported = doc.ImportFile(InputPath(), AlmanacFileKind::Native);
    // Bytes whose head shows a native file are read as one (but UTF-16 text, which Open
    // refuses as no native file, is told as such); text is read as whichever kind of text
    // the import finds in it (Yuma, SEM, element sets such as "<omm", ...).
    if (nativeHead)
        FUZZ_CHECK(imported.m_kind == AlmanacFileKind::Native ||
                   (imported.m_kind == AlmanacFileKind::None && imported.Refused() &&
                    opened.m_fault == ArchiveFault::NotAlmanacFile));
    if (imported.m_kind == AlmanacFileKind::Native) {
        FUZZ_CHECK(imported.m_file.m_status == opened.m_status);
        FUZZ_CHECK(imported.m_nRead == read.size());
    } else if (imported.m_kind == AlmanacFileKind::Store) {
        // Open reads the program's store files too: both take it or both refuse it
        FUZZ_CHECK((imported.m_file.Ok() && !imported.Refused()) == opened.Ok());
    } else {
        FUZZ_CHECK(!opened.Ok() && read.empty());
    }
    FUZZ_CHECK(imported.m_nAdded + imported.m_nDuplicates == imported.m_nRead);
    // Whatever kind the import read (a catalogue-number map adds entries, no almanac), the
    // emptied store now holds exactly what it added, and the almanacs only when it read some.
    FUZZ_CHECK(fuzzdoc::RecordsHeld(doc) == imported.m_nAdded);
    if (imported.m_kind == AlmanacFileKind::Native)
        FUZZ_CHECK(doc.Store().m_almanacs.size() == imported.m_nAdded);
    // What Open took whole, the import into an empty store reads too, and keeps all of it
    // but what it holds as the same record (Open keeps a store file's records as the file
    // has them; it drops a native file's duplicates as the import does).
    if (opened.Ok() && imported.m_file.Ok() && !imported.Refused()) {
        FUZZ_CHECK(fuzzdoc::RecordsHeld(doc) <= openedHeld);
        FUZZ_CHECK(openedHeld <= imported.m_nRead);
    }
    FUZZ_CHECK(doc.IsModified() == (imported.m_nAdded > 0));
    doc.DeleteContents();
    return 0;
}
