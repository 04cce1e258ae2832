// Native files broken in every way the format allows: cut at every byte, and
// every kind of tag, count and class entry an archive can hold. Open either
// reads the whole file or fails with a message and an empty store; an import
// keeps exactly the records completed before the fault and says the file is
// damaged. No input may make the reader allocate more than a small buffer.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <limits>
#include <new>
#include <sstream>

#include "plan/almanacfile.h"
#include "tests/support/plantesting.h"
#include "tests/support/sanitizers.h"

#ifdef TRIVORA_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using namespace plantest;

namespace {

// The largest single allocation made while a LargestAllocation is alive.
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};

void NoteAllocation(std::size_t size) {
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
}

class LargestAllocation {
public:
    LargestAllocation() {
        g_largest = 0;
        g_watching = true;
    }
    ~LargestAllocation() { g_watching = false; }
    std::size_t Bytes() const { return g_largest; }
};

// A file of a few kilobytes is read through a stream buffer and one record at
// a time; anything near this size was sized from a count in the file.
constexpr std::size_t kSmallAllocation = 64 * 1024;

#ifdef TRIVORA_TEST_ASAN
// The sanitizer owns the allocator; it tells us of every allocation instead.
void MallocHook(const volatile void *, std::size_t size) {
    NoteAllocation(size);
}
void FreeHook(const volatile void *) {}
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(&MallocHook, &FreeHook);
#endif

} // namespace

#ifndef TRIVORA_TEST_ASAN
// Kept out of line: inlined into a caller, g++ would take the free() for a
// mismatch with the operator new it sees there.
#define TRIVORA_OUT_OF_LINE __attribute__((noinline))
TRIVORA_OUT_OF_LINE void *operator new(std::size_t size) {
    NoteAllocation(size);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
TRIVORA_OUT_OF_LINE void *operator new[](std::size_t size) {
    return operator new(size);
}
TRIVORA_OUT_OF_LINE void operator delete[](void *p) noexcept {
    std::free(p);
}
TRIVORA_OUT_OF_LINE void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}
TRIVORA_OUT_OF_LINE void operator delete(void *p) noexcept {
    std::free(p);
}
TRIVORA_OUT_OF_LINE void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

// Builds archive bytes piece by piece.
class Bytes {
public:
    Bytes &U16(unsigned v) {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes &U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes &Text(const std::string &s) {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A new-class entry: tag, schema, name length and name.
    Bytes &Class(const std::string &name = "CAlmanac", unsigned schema = 1) {
        return U16(0xFFFF).U16(schema).U16(static_cast<unsigned>(name.size())).Text(name);
    }
    // The 48-byte record of test almanac k (0, 1, 2, ...), with value (little-endian)
    // written over its bytes from offset on when given.
    Bytes &Record(int k, std::size_t offset = 0, std::uint32_t value = 0, std::size_t size = 0) {
        auto r = RecordBytes(k);
        for (std::size_t i = 0; i < size; ++i)
            r.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        m_bytes.insert(m_bytes.end(), r.begin(), r.end());
        return *this;
    }
    std::vector<std::uint8_t> Take() const { return m_bytes; }

    static std::vector<std::uint8_t> RecordBytes(int k) {
        CRuZideDoc::AlmanacList one;
        one.push_back(plantest::Record(static_cast<std::int32_t>(kSampleToa), 3 + 7 * k));
        const auto file = WriteAlmanacFile(one);
        return {file.begin() + 16, file.end()};
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::vector<std::uint8_t> RecordOf(CAlmanac &a) {
    CRuZideDoc::AlmanacList one;
    one.push_back(std::make_unique<CAlmanac>(a));
    const auto file = WriteAlmanacFile(one);
    return {file.begin() + 16, file.end()};
}

struct Expected {
    FileStatus status;
    ArchiveFault fault;
    std::size_t complete; // records read completely (all of them when Ok)
};

// Reads bytes through the reader alone, watching its allocations.
FileResult ReadWatched(const std::vector<std::uint8_t> &bytes, CRuZideDoc::AlmanacList &out,
                       std::size_t &largest) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    LargestAllocation watch;
    FileResult r = ReadAlmanacFile(in, out);
    largest = watch.Bytes();
    return r;
}

// Opens and imports bytes as a file through the document and checks what each
// leaves behind against what the reader alone reported.
void CheckDocument(const std::vector<std::uint8_t> &bytes, const Expected &want,
                   const std::string &label) {
    TempDir dir;
    const std::string path = dir / "plan.alm";
    WriteBytes(path, bytes);

    // File > Open over a store that already holds an almanac of another week.
    RecordingHost host;
    CRuZideDoc doc(&host);
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    auto other = Record(static_cast<std::int32_t>(kSampleToa - 604800), 30);
    ASSERT_TRUE(doc.InsertAlmanac(other));
    doc.SetModifiedFlag(true);
    std::size_t largest = 0;
    FileResult opened;
    {
        LargestAllocation watch;
        opened = doc.OnOpenDocument(path);
        largest = watch.Bytes();
    }
    EXPECT_LT(largest, kSmallAllocation) << label;
    EXPECT_EQ(opened.m_status, want.status) << label;
    if (want.status == FileStatus::Ok) {
        EXPECT_FALSE(doc.IsModified()) << label;
        EXPECT_EQ(doc.Store().m_almanacs.size(), want.complete) << label;
        EXPECT_EQ(doc.PathName(), path) << label;
    } else {
        // The document open stays as it was.
        EXPECT_EQ(opened.m_fault, want.fault) << label;
        EXPECT_TRUE(doc.IsModified()) << label;
        ASSERT_EQ(doc.Store().m_almanacs.size(), 1u) << label;
        EXPECT_EQ(doc.Store().m_almanacs[0]->m_prn, 30) << label;
        EXPECT_TRUE(doc.PathName().empty()) << label;
        ASSERT_FALSE(host.messages.empty()) << label;
        EXPECT_EQ(host.kinds.front(), MessageKind::Error) << label;
        // The message names the file and says what is wrong with it.
        EXPECT_NE(host.messages.front().find(path), std::string::npos) << label;
        EXPECT_NE(host.messages.front().find(opened.Reason()), std::string::npos) << label;
    }

    // Import into an empty, unmodified document.
    CRuZideDoc target;
    SetWindow(target, Utc(kSampleToa), Utc(kSampleToa + 3600));
    ImportResult imported;
    {
        LargestAllocation watch;
        imported = target.ImportFile(path, AlmanacFileKind::Native);
        largest = watch.Bytes();
    }
    EXPECT_LT(largest, kSmallAllocation) << label;
    EXPECT_EQ(imported.m_file.m_status, want.status) << label;
    EXPECT_EQ(imported.m_file.m_fault, want.fault) << label;
    EXPECT_EQ(imported.m_nRead, want.complete) << label;
    EXPECT_EQ(imported.m_nAdded, want.complete) << label;
    EXPECT_EQ(target.IsModified(), want.complete > 0) << label;
    ASSERT_EQ(target.Store().m_almanacs.size(), want.complete) << label;
    // Exactly the first records of the file, bit for bit (they are in store order).
    for (std::size_t k = 0; k < want.complete; ++k)
        EXPECT_EQ(RecordOf(*target.Store().m_almanacs[k]), Bytes::RecordBytes(static_cast<int>(k)))
            << label << ", record " << k;
    if (want.status == FileStatus::Damaged) {
        EXPECT_EQ(imported.m_file.m_nRecordsComplete, want.complete) << label;
        EXPECT_NE(imported.m_file.Message().find(path), std::string::npos) << label;
        EXPECT_FALSE(imported.m_file.Reason().empty()) << label;
        // ... and how many almanacs it kept.
        if (want.complete > 0) {
            EXPECT_NE(imported.m_file.Reason().find(std::to_string(want.complete)),
                      std::string::npos)
                << label << ": " << imported.m_file.Reason();
        }
    }
}

} // namespace

// Two well-formed files of three almanacs: the program's own, and one that
// uses the long count and a long object tag. Every prefix of each but the
// whole is a damaged file, except the empty one, which is an empty store.
TEST(MalformedNativeFile, EveryTruncationFailsOpenAndImportsTheCompleteRecords) {
    struct Layout {
        const char *name;
        std::vector<std::uint8_t> bytes;
        std::size_t countSize;         // bytes of the count
        std::vector<std::size_t> ends; // offset just after each element
    } layouts[] = {
        {"as written",
         Bytes().U16(3).Class().Record(0).U16(0x8001).Record(1).U16(0x8001).Record(2).Take(),
         2,
         {64, 114, 164}},
        {"long count and long tag",
         Bytes()
             .U16(0xFFFF)
             .U32(3)
             .Class()
             .Record(0)
             .U16(0x7FFF)
             .U32(0x80000001)
             .Record(1)
             .U16(0x8001)
             .Record(2)
             .Take(),
         6,
         {68, 122, 172}},
    };
    for (const Layout &layout : layouts) {
        ASSERT_EQ(layout.bytes.size(), layout.ends.back()) << layout.name;
        for (std::size_t length = 0; length <= layout.bytes.size(); ++length) {
            const std::vector<std::uint8_t> cut(layout.bytes.begin(),
                                                layout.bytes.begin() + length);
            const std::string label =
                std::string(layout.name) + ", first " + std::to_string(length) + " bytes";
            std::size_t complete = 0;
            while (complete < layout.ends.size() && layout.ends[complete] <= length)
                ++complete;
            const bool whole = length == 0 || length == layout.bytes.size();

            CRuZideDoc::AlmanacList read;
            std::size_t largest = 0;
            const FileResult r = ReadWatched(cut, read, largest);
            EXPECT_LT(largest, kSmallAllocation) << label;
            if (complete > 0) {
                EXPECT_GE(largest, sizeof(CAlmanac)) << label; // the watch sees the records
            }
            EXPECT_EQ(read.size(), complete) << label;
            if (whole) {
                EXPECT_TRUE(r.Ok()) << label;
            } else {
                EXPECT_EQ(r.m_status, FileStatus::Damaged) << label;
                EXPECT_EQ(r.m_fault, ArchiveFault::Truncated) << label;
                EXPECT_EQ(r.m_nRecordsComplete, complete) << label;
                EXPECT_EQ(r.m_nRecordsExpected, length >= layout.countSize ? 3u : 0u) << label;
                // The fault is placed at the start of the element that broke off.
                const std::size_t at = complete > 0                 ? layout.ends[complete - 1]
                                       : length >= layout.countSize ? layout.countSize
                                                                    : 0;
                EXPECT_EQ(r.m_nOffset, at) << label;
            }
            CheckDocument(cut,
                          {whole ? FileStatus::Ok : FileStatus::Damaged,
                           whole ? ArchiveFault::None : ArchiveFault::Truncated, complete},
                          label);
        }
    }
}

TEST(MalformedNativeFile, EveryKindOfTagCountAndClassEntryGivesItsResult) {
    using S = FileStatus;
    using F = ArchiveFault;
    // The file's first good element, and the one after it.
    auto first = [](unsigned count) { return Bytes().U16(count).Class().Record(0); };
    struct Case {
        const char *name;
        std::vector<std::uint8_t> bytes;
        Expected want;
        unsigned schema = 0; // the schema number reported, for F::BadSchema
    } cases[] = {
        // null elements
        // a first element that is no class entry: not a file of this program at all
        {"null element first",
         Bytes().U16(1).U16(0x0000).Take(),
         {S::Damaged, F::NotAlmanacFile, 0}},
        {"reference as the first element",
         Bytes().U16(1).U16(0x0001).Take(),
         {S::Damaged, F::NotAlmanacFile, 0}},
        {"object tag before any class",
         Bytes().U16(1).U16(0x8001).Record(0).Take(),
         {S::Damaged, F::NotAlmanacFile, 0}},
        {"long tag before any class",
         Bytes().U16(1).U16(0x7FFF).U32(0x80000001).Record(0).Take(),
         {S::Damaged, F::NotAlmanacFile, 0}},
        {"null element second", first(2).U16(0x0000).Take(), {S::Damaged, F::NullElement, 1}},
        {"long null element", first(2).U16(0x7FFF).U32(0).Take(), {S::Damaged, F::NullElement, 1}},
        // references to objects read earlier (map 1 is the class, 2 the first almanac)
        {"reference to the first almanac",
         first(2).U16(0x0002).Record(1).Take(),
         {S::Damaged, F::ObjectReference, 1}},
        {"reference to the class",
         first(2).U16(0x0001).Take(),
         {S::Damaged, F::ObjectReference, 1}},
        {"reference 0x7FFE", first(2).U16(0x7FFE).Take(), {S::Damaged, F::ObjectReference, 1}},
        {"long reference", first(2).U16(0x7FFF).U32(2).Take(), {S::Damaged, F::ObjectReference, 1}},
        {"long reference 0x7FFFFFFF",
         first(2).U16(0x7FFF).U32(0x7FFFFFFF).Take(),
         {S::Damaged, F::ObjectReference, 1}},
        // long tags naming a class
        {"long tag of class 1",
         first(2).U16(0x7FFF).U32(0x80000001).Record(1).Take(),
         {S::Ok, F::None, 2}},
        {"long tag of class 9",
         first(2).U16(0x7FFF).U32(0x80000009).Record(1).Take(),
         {S::Damaged, F::BadClassNumber, 1}},
        {"long tag of class 0x7FFFFFFF",
         first(2).U16(0x7FFF).U32(0xFFFFFFFF).Record(1).Take(),
         {S::Damaged, F::BadClassNumber, 1}},
        {"long tag cut in its value",
         first(2).U16(0x7FFF).U16(1).Take(),
         {S::Damaged, F::Truncated, 1}},
        // short object tags whose number is not a class
        {"object of class 0",
         first(2).U16(0x8000).Record(1).Take(),
         {S::Damaged, F::BadClassNumber, 1}},
        {"object of the first almanac's number",
         first(2).U16(0x8002).Record(1).Take(),
         {S::Damaged, F::BadClassNumber, 1}},
        {"object of class 0x7FFE",
         first(2).U16(0xFFFE).Record(1).Take(),
         {S::Damaged, F::BadClassNumber, 1}},
        // the class entry again: a new class number, which later objects may use
        {"second class entry, then its number",
         first(3).Class().Record(1).U16(0x8003).Record(2).Take(),
         {S::Ok, F::None, 3}},
        {"second class entry, then an object's number",
         first(3).Class().Record(1).U16(0x8004).Record(2).Take(),
         {S::Damaged, F::BadClassNumber, 2}},
        {"second class entry of another class",
         first(2).Class("CObject").Record(1).Take(),
         {S::Damaged, F::UnknownClass, 1}},
        // class names
        {"unknown class",
         Bytes().U16(1).Class("CAlmanaX").Record(0).Take(),
         {S::Damaged, F::UnknownClass, 0}},
        {"class name in other case",
         Bytes().U16(1).Class("calmanac").Record(0).Take(),
         {S::Damaged, F::UnknownClass, 0}},
        {"class name with a terminator",
         Bytes().U16(1).Class(std::string("CAlmanac\0", 9)).Record(0).Take(),
         {S::Damaged, F::UnknownClass, 0}},
        {"empty class name",
         Bytes().U16(1).Class("").Record(0).Take(),
         {S::Damaged, F::UnknownClass, 0}},
        {"name of 63 bytes",
         Bytes().U16(1).Class(std::string(63, 'C')).Record(0).Take(),
         {S::Damaged, F::UnknownClass, 0}},
        {"name of 64 bytes",
         Bytes().U16(1).Class(std::string(64, 'C')).Record(0).Take(),
         {S::Damaged, F::NameTooLong, 0}},
        {"name length 0xFFFF",
         Bytes().U16(1).U16(0xFFFF).U16(1).U16(0xFFFF).Text("CAlmanac").Take(),
         {S::Damaged, F::NameTooLong, 0}},
        {"name cut short",
         Bytes().U16(1).U16(0xFFFF).U16(1).U16(8).Text("CAlm").Take(),
         {S::Damaged, F::Truncated, 0}},
        {"name length of 64 on the second class entry",
         first(2).U16(0xFFFF).U16(1).U16(64).Take(),
         {S::Damaged, F::NameTooLong, 1}},
        // schema numbers
        {"schema 0",
         Bytes().U16(1).Class("CAlmanac", 0).Record(0).Take(),
         {S::Damaged, F::BadSchema, 0},
         0},
        {"schema 2",
         Bytes().U16(1).Class("CAlmanac", 2).Record(0).Take(),
         {S::Damaged, F::BadSchema, 0},
         2},
        {"schema 0xFFFF",
         Bytes().U16(1).Class("CAlmanac", 0xFFFF).Record(0).Take(),
         {S::Damaged, F::BadSchema, 0},
         0xFFFF},
        {"schema 2 on the second class entry",
         first(2).Class("CAlmanac", 2).Record(1).Take(),
         {S::Damaged, F::BadSchema, 1},
         2},
        // counts
        {"count 0xFFFF with 0xFFFFFFFF",
         Bytes()
             .U16(0xFFFF)
             .U32(0xFFFFFFFF)
             .Class()
             .Record(0)
             .U16(0x8001)
             .Record(1)
             .U16(0x8001)
             .Record(2)
             .Take(),
         {S::Damaged, F::Truncated, 3}},
        {"count 0xFFFF with 3",
         Bytes()
             .U16(0xFFFF)
             .U32(3)
             .Class()
             .Record(0)
             .U16(0x8001)
             .Record(1)
             .U16(0x8001)
             .Record(2)
             .Take(),
         {S::Ok, F::None, 3}},
        {"count 0xFFFF with 0", Bytes().U16(0xFFFF).U32(0).Take(), {S::Ok, F::None, 0}},
        {"count 0xFFFF cut in the long count",
         Bytes().U16(0xFFFF).U16(3).Take(),
         {S::Damaged, F::Truncated, 0}},
        {"count 0xFFFE with one record", first(0xFFFE).Take(), {S::Damaged, F::Truncated, 1}},
        {"count 1000 with two records",
         first(1000).U16(0x8001).Record(1).Take(),
         {S::Damaged, F::Truncated, 2}},
        // the count is the file's only length: records beyond it are damage, not extras
        {"count 0 before records",
         first(0).U16(0x8001).Record(1).Take(),
         {S::Damaged, F::TrailingBytes, 0}},
        {"count below the records",
         first(1).U16(0x8001).Record(1).Take(),
         {S::Damaged, F::TrailingBytes, 1}},
        {"count alone", Bytes().U16(2).Take(), {S::Damaged, F::Truncated, 0}},
    };
    for (const Case &c : cases) {
        CRuZideDoc::AlmanacList read;
        std::size_t largest = 0;
        const FileResult r = ReadWatched(c.bytes, read, largest);
        EXPECT_LT(largest, kSmallAllocation) << c.name;
        EXPECT_EQ(r.m_status, c.want.status) << c.name;
        EXPECT_EQ(r.m_fault, c.want.fault) << c.name;
        EXPECT_EQ(read.size(), c.want.complete) << c.name;
        if (c.want.fault == F::BadSchema) {
            EXPECT_EQ(r.m_nSchema, c.schema) << c.name;
            EXPECT_NE(r.Reason().find(std::to_string(c.schema)), std::string::npos) << c.name;
        }
        if (!r.Ok()) {
            EXPECT_LE(r.m_nOffset, c.bytes.size()) << c.name;
            EXPECT_FALSE(r.Reason().empty()) << c.name;
        }
        CheckDocument(c.bytes, c.want, c.name);
    }
}

// Records that read but are no orbit or no time: a bit flipped in a saved file gave NaN
// tracks, or a confident forecast for another year. The file is damaged at that record,
// which the message names; the records before it are kept by an import.
TEST(MalformedNativeFile, ImpossibleRecordsMakeTheFileDamagedAtThatRecord) {
    using F = ArchiveFault;
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Offsets in the 48-byte record: week 1, time of applicability 5, af1 12, af0 16,
    // sqrt(A) 20, eccentricity 24, mean anomaly 28, node 32, perigee 36, inclination 40,
    // node rate 44.
    const struct {
        const char *name;
        std::size_t offset, size;
        std::uint32_t value;
        ArchiveFault fault;
    } cases[] = {
        {"NaN sqrt(A)", 20, 4, bits(std::numeric_limits<float>::quiet_NaN()), F::NotFiniteValue},
        {"infinite eccentricity", 24, 4, bits(std::numeric_limits<float>::infinity()),
         F::NotFiniteValue},
        {"NaN af1", 12, 4, 0x7FC00001u, F::NotFiniteValue},
        {"NaN node rate", 44, 4, 0xFFC00000u, F::NotFiniteValue},
        {"eccentricity 1", 24, 4, bits(1.0f), F::ImpossibleEccentricity},
        {"eccentricity 5154", 24, 4, bits(5154.0f), F::ImpossibleEccentricity},
        {"eccentricity below 0", 24, 4, bits(-0.01f), F::ImpossibleEccentricity},
        {"sqrt(A) 0", 20, 4, bits(0.0f), F::ImpossibleOrbit},
        {"sqrt(A) below 0", 20, 4, bits(-5153.6f), F::ImpossibleOrbit},
        {"orbit inside the Earth", 20, 4, bits(2000.0f), F::ImpossibleOrbit},
        {"week 65535", 1, 4, 65535u, F::ImpossibleTime},
        {"week -1", 1, 4, 0xFFFFFFFFu, F::ImpossibleTime},
        {"time of applicability past the week", 5, 4, 700000u, F::ImpossibleTime},
    };
    for (const auto &c : cases) {
        const auto bytes = Bytes()
                               .U16(3)
                               .Class()
                               .Record(0)
                               .U16(0x8001)
                               .Record(1, c.offset, c.value, c.size)
                               .U16(0x8001)
                               .Record(2)
                               .Take();
        CRuZideDoc::AlmanacList read;
        std::size_t largest = 0;
        const FileResult r = ReadWatched(bytes, read, largest);
        EXPECT_EQ(r.m_status, FileStatus::Damaged) << c.name;
        EXPECT_EQ(r.m_fault, c.fault) << c.name;
        EXPECT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(r.m_nOffset, 2u + 14u + 48u) << c.name; // the second element's tag
        EXPECT_NE(r.Reason().find("第 2 个历书"), std::string::npos) << r.Reason();
        CheckDocument(bytes, {FileStatus::Damaged, c.fault, 1}, c.name);
    }
}
