// The native almanac file: its exact bytes, the round trip, damaged files on
// Open and on import, and saves that fail part-way.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "plan/almanacfile.h"
#include "plan/filelayer.h"
#include "tests/support/plantesting.h"

using namespace plantest;

namespace {

// 32 almanacs: the sample's 31 and one of the week after.
std::vector<std::uint8_t> ThirtyTwoRecordFile(CRuZideDoc &doc) {
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    EXPECT_EQ(doc.ImportFile(kSample).m_nAdded, 31u);
    CRuZideDoc::AlmanacList more;
    more.push_back(Record(static_cast<std::int32_t>(kSampleToa + 604800), 9));
    more.back()->m_reserved1 = 0xA5; // reserved bytes travel unchanged
    more.back()->m_reserved2 = 0x5A;
    EXPECT_EQ(doc.MergeAlmanacs(more), 1u);
    return WriteAlmanacFile(doc.Store().m_almanacs);
}

std::vector<std::uint8_t> RecordBytes(CAlmanac &a) {
    CRuZideDoc::AlmanacList one;
    one.push_back(std::make_unique<CAlmanac>(a));
    const auto file = WriteAlmanacFile(one);
    return {file.begin() + 16, file.end()};
}

const std::uint8_t kHeader[] = {0x20, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00,
                                'C',  'A',  'l',  'm',  'a',  'n',  'a',  'c'};

// A file layer that fails one step: the write after a number of bytes, or the rename.
class FailingFiles : public FileLayer {
public:
    std::size_t failWriteAfter = static_cast<std::size_t>(-1);
    bool failRename = false;
    bool failCreate = false;
    std::vector<std::string> removed;

    class Out : public Output {
    public:
        Out(std::unique_ptr<Output> real, std::size_t &budget)
            : m_real(std::move(real)), m_budget(budget) {}
        int Write(const void *data, std::size_t size) override {
            if (size > m_budget) {
                m_real->Write(data, m_budget); // part of it reaches the disk
                return ENOSPC;
            }
            m_budget -= size;
            return m_real->Write(data, size);
        }
        int Flush() override { return m_real->Flush(); }
        int Close() override { return m_real->Close(); }

    private:
        std::unique_ptr<Output> m_real;
        std::size_t &m_budget;
    };

    std::unique_ptr<Output> Create(const std::string &path, int &err) override {
        if (failCreate) {
            err = EACCES;
            return nullptr;
        }
        return std::make_unique<Out>(System().Create(path, err), failWriteAfter);
    }
    std::unique_ptr<Output> Open(const std::string &path, bool append, int &err) override {
        auto real = System().Open(path, append, err);
        return real ? std::make_unique<Out>(std::move(real), failWriteAfter) : nullptr;
    }
    int Rename(const std::string &from, const std::string &to) override {
        return failRename ? EXDEV : System().Rename(from, to);
    }
    int Remove(const std::string &path) override {
        removed.push_back(path);
        return System().Remove(path);
    }
};

} // namespace

TEST(NativeFile, AThirtyTwoRecordStoreHasTheFrameworkLayout) {
    CRuZideDoc doc;
    const auto bytes = ThirtyTwoRecordFile(doc);
    ASSERT_EQ(bytes.size(), 1614u);
    EXPECT_EQ(std::memcmp(bytes.data(), kHeader, sizeof kHeader), 0);
    for (std::size_t k = 0; k < 32; ++k) {
        const std::size_t at = k == 0 ? 16 : 64 + 50 * (k - 1) + 2;
        if (k > 0) {
            EXPECT_EQ(bytes[at - 2], 0x01) << k;
            EXPECT_EQ(bytes[at - 1], 0x80) << k;
        }
        const auto record = RecordBytes(*doc.Store().m_almanacs[k]);
        ASSERT_EQ(record.size(), 48u);
        EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + at)) << k;
        // the full week, little-endian, right after the PRN
        const std::int32_t week =
            bytes[at + 1] | bytes[at + 2] << 8 | bytes[at + 3] << 16 | bytes[at + 4] << 24;
        EXPECT_EQ(week, k < 31 ? 2362 : 2363);
    }
}

TEST(NativeFile, CountsOfAnyWidthAndEmptyFiles) {
    CRuZideDoc::AlmanacList store;
    EXPECT_EQ(WriteAlmanacFile(store), (std::vector<std::uint8_t>{0, 0}));
    for (const std::size_t n : {std::size_t(65534), std::size_t(65535)}) {
        store.clear();
        for (std::size_t i = 0; i < n; ++i)
            store.push_back(Record(static_cast<std::int32_t>(1000000000 + i), 1));
        const auto bytes = WriteAlmanacFile(store);
        const std::size_t wide = n >= 65535 ? 4 : 0;
        EXPECT_EQ(bytes.size(), 50 * n + 14 + wide);
        if (wide) {
            EXPECT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1], 0xFF);
            EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24, 65535);
        }
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        CRuZideDoc::AlmanacList back;
        EXPECT_TRUE(ReadAlmanacFile(in, back).Ok());
        EXPECT_EQ(back.size(), n);
    }
    for (const std::string &content : {std::string(), std::string("\0\0", 2)}) {
        std::istringstream in(content);
        CRuZideDoc::AlmanacList back;
        EXPECT_TRUE(ReadAlmanacFile(in, back).Ok());
        EXPECT_TRUE(back.empty());
    }
}

TEST(NativeFile, SaveThenOpenIsBitForBit) {
    TempDir dir;
    CRuZideDoc doc;
    const auto bytes = ThirtyTwoRecordFile(doc);
    ASSERT_TRUE(doc.IsModified());
    const std::string path = dir / "plan.alm";
    ASSERT_TRUE(doc.OnSaveDocument(path).Ok());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.PathName(), path);
    EXPECT_EQ(ReadBytes(path), bytes);

    RecordingHost host;
    CRuZideDoc other(&host);
    SetWindow(other, Utc(kSampleToa), Utc(kSampleToa + 3600));
    ASSERT_TRUE(other.OnOpenDocument(path).Ok());
    ASSERT_EQ(other.Store().m_almanacs.size(), 32u);
    for (std::size_t k = 0; k < 32; ++k) {
        EXPECT_EQ(RecordBytes(*other.Store().m_almanacs[k]),
                  RecordBytes(*doc.Store().m_almanacs[k]))
            << k;
        EXPECT_EQ(other.Store().m_almanacs[k]->m_reserved1, doc.Store().m_almanacs[k]->m_reserved1);
    }
    EXPECT_EQ(WriteAlmanacFile(other.Store().m_almanacs), bytes);
    // opening ran the forecast with the plan in memory
    EXPECT_EQ(other.Result().m_epochs.size(), 7u);
    EXPECT_EQ(other.Result().m_nAlmanacTime, kSampleToa);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(other.Notices().empty());

    // importing the document's own file adds nothing
    const ImportResult again = doc.ImportFile(path, AlmanacFileKind::Native);
    EXPECT_TRUE(again.m_file.Ok());
    EXPECT_EQ(again.m_nRead, 32u);
    EXPECT_EQ(again.m_nAdded, 0u);
    EXPECT_EQ(again.m_nDuplicates, 32u);
}

TEST(NativeFile, OpeningAnEmptyFileRunsTheForecastOnAnEmptyStore) {
    TempDir dir;
    WriteBytes(dir / "empty.alm", {});
    WriteBytes(dir / "zero.alm", {0, 0});
    for (const char *name : {"empty.alm", "zero.alm"}) {
        RecordingHost host;
        CRuZideDoc doc(&host);
        EXPECT_TRUE(doc.OnOpenDocument(dir / name).Ok());
        EXPECT_TRUE(doc.Store().m_almanacs.empty());
        // said by the run's notice, not through the host
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(doc.Notices(), std::vector<std::string>{kNoAlmanacText});
    }
}

// Yuma files from the navigation center are often called .alm too: opening one says what
// it is not and which command reads it, rather than calling it damaged.
TEST(NativeFile, OpeningAYumaFileNamesTheImportCommand) {
    RecordingHost host;
    CRuZideDoc doc(&host);
    const FileResult r = doc.OnOpenDocument(kSample);
    EXPECT_EQ(r.m_status, FileStatus::Damaged);
    EXPECT_EQ(r.m_fault, ArchiveFault::NotAlmanacFile);
    EXPECT_TRUE(doc.Store().m_almanacs.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              "无法打开文件“" + kSample +
                  "”：这不是 Trivora Plan 历书文件。"
                  "Yuma 文本历书请用“导入历书文件”命令、选“Yuma 历书文件文本格式”读入。");
}

TEST(NativeFile, DamagedFilesFailToOpenAndImportWhatCameBefore) {
    CRuZideDoc source;
    const auto good = ThirtyTwoRecordFile(source);
    auto put16 = [](std::vector<std::uint8_t> &b, std::size_t at, unsigned v) {
        b[at] = v & 0xFF;
        b[at + 1] = (v >> 8) & 0xFF;
    };
    const std::size_t second = 64; // tag of the 2nd element
    const std::size_t tenth = 64 + 50 * 8;
    struct Case {
        const char *name;
        std::function<std::vector<std::uint8_t>()> bytes;
        ArchiveFault fault;
        std::size_t complete;
        bool text = false; // Open refuses it; the import reads it as the text it is
    } cases[] = {
        {"truncated in the 10th record",
         [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + tenth + 2 + 20); },
         ArchiveFault::Truncated, 9},
        {"truncated in a tag",
         [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + tenth + 1); },
         ArchiveFault::Truncated, 9},
        {"one byte", [&] { return std::vector<std::uint8_t>{0x20}; }, ArchiveFault::Truncated, 0},
        {"count larger than the file",
         [&] {
             auto b = good;
             put16(b, 0, 0xFFFF);
             b.insert(b.begin() + 2, {0xFF, 0xFF, 0xFF, 0xFF});
             return b;
         },
         ArchiveFault::Truncated, 32},
        {"null element",
         [&] {
             auto b = good;
             put16(b, tenth, 0x0000);
             return b;
         },
         ArchiveFault::NullElement, 9},
        {"reference",
         [&] {
             auto b = good;
             put16(b, second, 0x0002);
             return b;
         },
         ArchiveFault::ObjectReference, 1},
        {"long reference",
         [&] {
             auto b = good;
             put16(b, second, 0x7FFF);
             b.insert(b.begin() + second + 2, {0x02, 0x00, 0x00, 0x00});
             return b;
         },
         ArchiveFault::ObjectReference, 1},
        {"unknown class",
         [&] {
             auto b = good;
             b[15] = 'X';
             return b;
         },
         ArchiveFault::UnknownClass, 0},
        {"name of 64 bytes",
         [&] {
             auto b = good;
             put16(b, 6, 64);
             return b;
         },
         ArchiveFault::NameTooLong, 0},
        {"schema 2",
         [&] {
             auto b = good;
             put16(b, 4, 2);
             return b;
         },
         ArchiveFault::BadSchema, 0},
        {"object of no class",
         [&] {
             auto b = good;
             put16(b, second, 0x8002);
             return b;
         },
         ArchiveFault::BadClassNumber, 1},
        // The file's length is what its count says: a count one short would drop the last
        // record silently, and a re-save would lose it.
        {"count one short",
         [&] {
             auto b = good;
             put16(b, 0, 31);
             return b;
         },
         ArchiveFault::TrailingBytes, 31},
        {"bytes appended",
         [&] {
             auto b = good;
             b.insert(b.end(), {1, 2, 3});
             return b;
         },
         ArchiveFault::TrailingBytes, 32},
        {"count 0 then 100 KB of zeros", [&] { return std::vector<std::uint8_t>(100002, 0); },
         ArchiveFault::TrailingBytes, 0},
        {"first element no class entry",
         [&] {
             auto b = good;
             put16(b, 2, 0x8001);
             return b;
         },
         ArchiveFault::NotAlmanacFile, 0},
        {"Yuma text",
         [&] {
             std::string t = "******** Week 314 almanac for PRN-01 ********\nID: 01\n";
             return std::vector<std::uint8_t>(t.begin(), t.end());
         },
         ArchiveFault::NotAlmanacFile, 0, true},
    };
    TempDir dir;
    for (const Case &c : cases) {
        const std::string path = dir / "bad.alm";
        WriteBytes(path, c.bytes());

        RecordingHost host;
        CRuZideDoc doc(&host);
        SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
        auto keep = Record(static_cast<std::int32_t>(kSampleToa) - 604800, 30);
        ASSERT_TRUE(doc.InsertAlmanac(keep));
        doc.SetModifiedFlag(true);

        const ImportResult imported = doc.ImportFile(path, AlmanacFileKind::Native);
        if (c.text) {
            // The first bytes say Yuma, whatever format the user chose: a block cut short.
            EXPECT_EQ(imported.m_kind, AlmanacFileKind::Yuma);
            EXPECT_TRUE(imported.m_file.Ok());
            EXPECT_EQ(imported.m_nRead, 0u);
            EXPECT_TRUE(imported.m_bStoppedEarly);
            EXPECT_EQ(imported.m_nStopLine, 2);
        } else {
            EXPECT_EQ(imported.m_kind, AlmanacFileKind::Native) << c.name;
            EXPECT_EQ(imported.m_file.m_status, FileStatus::Damaged) << c.name;
            EXPECT_EQ(imported.m_file.m_fault, c.fault) << c.name;
            EXPECT_EQ(imported.m_file.m_nRecordsComplete, c.complete) << c.name;
            EXPECT_EQ(imported.m_nRead, c.complete) << c.name;
            EXPECT_EQ(doc.Store().m_almanacs.size(), 1 + c.complete) << c.name;
            EXPECT_FALSE(imported.m_file.Message().empty());
        }
        EXPECT_TRUE(host.messages.empty()) << c.name; // the import command decides what to show

        // Opening it instead keeps the store as it was: nothing of the file comes in.
        const FileResult opened = doc.OnOpenDocument(path);
        EXPECT_EQ(opened.m_status, FileStatus::Damaged) << c.name;
        EXPECT_EQ(opened.m_fault, c.fault) << c.name;
        EXPECT_EQ(doc.Store().m_almanacs.size(), 1 + c.complete) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_NE(host.messages[0].find(path), std::string::npos) << host.messages[0];
    }
}

TEST(NativeFile, AFileOutOfStoreOrderOpensSortedWithoutDuplicates) {
    CRuZideDoc::AlmanacList records;
    for (const int prn : {9, 3, 9, 1})
        records.push_back(Record(1000000000, prn));
    records[2]->m_ecc = 0.025f; // the later duplicate
    TempDir dir;
    WriteBytes(dir / "foreign.alm", WriteAlmanacFile(records));
    CRuZideDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(dir / "foreign.alm").Ok());
    ASSERT_EQ(doc.Store().m_almanacs.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(doc.Store().m_almanacs[k]->m_prn, (std::array<int, 3>{1, 3, 9})[k]);
    EXPECT_NE(doc.Store().m_almanacs[2]->m_ecc, 0.025f);
}

TEST(NativeFile, ALongObjectTagIsAccepted) {
    CRuZideDoc source;
    auto b = ThirtyTwoRecordFile(source);
    b[64] = 0xFF;
    b[65] = 0x7F;
    b.insert(b.begin() + 66, {0x01, 0x00, 0x00, 0x80}); // new object of class 1
    std::istringstream in(std::string(b.begin(), b.end()));
    CRuZideDoc::AlmanacList back;
    EXPECT_TRUE(ReadAlmanacFile(in, back).Ok());
    EXPECT_EQ(back.size(), 32u);
}

// What follows the last record counted is damage, found at its first byte; an endless
// input of zeros (a count of 0, then more) is no empty store.
TEST(NativeFile, BytesAfterTheCountedRecordsAreDamageAtTheirOffset) {
    CRuZideDoc source;
    const auto good = ThirtyTwoRecordFile(source);
    auto shortCount = good;
    shortCount[0] = 31;
    auto appended = good;
    appended.push_back(0);
    const struct {
        const char *name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t offset, complete;
    } cases[] = {
        {"count one short", shortCount, 1614 - 50, 31},
        {"one byte appended", appended, 1614, 32},
        {"count 0 then zeros", std::vector<std::uint8_t>(100002, 0), 2, 0},
        {"count 0 then one byte", {0, 0, 'x'}, 2, 0},
    };
    for (const auto &c : cases) {
        std::istringstream in(std::string(c.bytes.begin(), c.bytes.end()));
        CRuZideDoc::AlmanacList back;
        const FileResult r = ReadAlmanacFile(in, back);
        EXPECT_EQ(r.m_status, FileStatus::Damaged) << c.name;
        EXPECT_EQ(r.m_fault, ArchiveFault::TrailingBytes) << c.name;
        EXPECT_EQ(r.m_nOffset, c.offset) << c.name;
        EXPECT_EQ(r.m_nRecordsComplete, c.complete) << c.name;
        EXPECT_EQ(back.size(), c.complete) << c.name;
    }
    RecordingHost host;
    CRuZideDoc doc(&host);
    const FileResult zero = doc.OnOpenDocument("/dev/zero");
    EXPECT_EQ(zero.m_status, FileStatus::Damaged);
    EXPECT_EQ(zero.m_fault, ArchiveFault::TrailingBytes);
    EXPECT_EQ(zero.m_nOffset, 2u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "文件“/dev/zero”已损坏：文件头记载 0 个历书，其后却还有数据。");
}

// Every native file among the fixtures and the fuzzing seeds still reads whole.
TEST(NativeFile, EveryNativeFixtureStillReads) {
    int native = 0;
    for (const char *folder :
         {TRIVORA_FIXTURES, TRIVORA_SOURCE_DIR "/fuzz/corpus", TRIVORA_SOURCE_DIR "/res"}) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".alm")
                continue;
            const auto bytes = ReadBytes(entry.path());
            if (!LooksLikeAlmanacFile(bytes.data(), bytes.size())) // Yuma text called .alm
                continue;
            std::istringstream in(std::string(bytes.begin(), bytes.end()));
            CRuZideDoc::AlmanacList back;
            const FileResult r = ReadAlmanacFile(in, back);
            EXPECT_TRUE(r.Ok()) << entry.path() << ": " << r.Reason();
            EXPECT_EQ(back.size(), r.m_nRecordsExpected) << entry.path();
            ++native;
        }
    }
    EXPECT_GE(native, 5);
}

TEST(NativeFile, ImportOpensForReadingOnlyAndReportsAMissingFile) {
    TempDir dir;
    CRuZideDoc source;
    ThirtyTwoRecordFile(source);
    const std::string path = dir / "readonly.alm";
    ASSERT_TRUE(source.OnSaveDocument(path).Ok());
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);

    CRuZideDoc doc;
    const ImportResult r = doc.ImportFile(path, AlmanacFileKind::Native);
    EXPECT_TRUE(r.m_file.Ok());
    EXPECT_EQ(r.m_nAdded, 32u);

    for (const std::string &bad : {dir / "missing.alm", dir.Path().string()}) {
        const ImportResult missing = doc.ImportFile(bad, AlmanacFileKind::Native);
        EXPECT_EQ(missing.m_file.m_status, FileStatus::OpenFailed) << bad;
        EXPECT_NE(missing.m_file.m_nErrno, 0);
        EXPECT_NE(missing.m_file.Message().find(bad), std::string::npos);
        EXPECT_EQ(missing.m_nRead, 0u);
    }
}

TEST(NativeFile, SavingThroughALinkReplacesTheFileItPointsTo) {
    TempDir dir;
    WriteBytes(dir / "real.alm", {0, 0});
    std::filesystem::create_symlink(dir / "real.alm", dir / "link.alm");
    CRuZideDoc doc;
    const auto bytes = ThirtyTwoRecordFile(doc);
    ASSERT_TRUE(doc.OnSaveDocument(dir / "link.alm").Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.alm"));
    EXPECT_EQ(ReadBytes(dir / "real.alm"), bytes);
}

TEST(NativeFile, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    TempDir dir;
    const std::string path = dir / "plan.alm";
    const std::vector<std::uint8_t> old = {0, 0};
    struct Case {
        const char *name;
        std::size_t failAfter;
        bool failRename, failCreate;
        int err;
    } cases[] = {
        {"disk full at once", 0, false, false, ENOSPC},
        {"disk full part-way", 700, false, false, ENOSPC},
        {"rename refused", static_cast<std::size_t>(-1), true, false, EXDEV},
        {"folder not writable", static_cast<std::size_t>(-1), false, true, EACCES},
    };
    for (const Case &c : cases) {
        WriteBytes(path, old);
        RecordingHost host;
        CRuZideDoc doc(&host);
        ThirtyTwoRecordFile(doc);
        FailingFiles files;
        files.failWriteAfter = c.failAfter;
        files.failRename = c.failRename;
        files.failCreate = c.failCreate;
        doc.SetFileLayer(&files);

        const FileResult r = doc.OnSaveDocument(path);
        EXPECT_EQ(r.m_status, FileStatus::WriteFailed) << c.name;
        EXPECT_EQ(r.m_nErrno, c.err) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_EQ(ReadBytes(path), old) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_NE(host.messages[0].find(path), std::string::npos);
        // no temporary file is left behind
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.Path()))
            ++entries;
        EXPECT_EQ(entries, 1u) << c.name;
    }
}
