// Saving under faults: every step of a save failing in turn, a real short
// write, a folder that refuses new files, and the program dying part-way.
// Whatever happens, the file on disk is the old one or the new one, never a
// mixture; a failed save says why and leaves the document modified.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include "plan/almanacfile.h"
#include "plan/filelayer.h"
#include "tests/support/plantesting.h"
#include "tests/support/scriptedfiles.h"

using namespace plantest;

namespace {

namespace fs = std::filesystem;

// 200 almanacs: a file of 10014 bytes, written in three pieces.
void FillStore(CRuZideDoc &doc, int prnOffset) {
    SetWindow(doc, Utc(kSampleToa), Utc(kSampleToa + 3600));
    CRuZideDoc::AlmanacList batch;
    // 200 GPS orbits: PRNs 193-202 are QZSS numbers, whose almanacs fly another orbit
    for (int n = 1; n <= 200; ++n) {
        const int prn = n <= 192 ? n : n + 10;
        batch.push_back(Record(static_cast<std::int32_t>(kSampleToa), (prn + prnOffset) % 256));
    }
    doc.MergeAlmanacs(batch);
}

// The reason a message gives for each error number.
std::string ReasonOf(int err) {
    switch (err) {
    case EACCES:
        return "没有访问权限";
    case ENOSPC:
        return "磁盘空间不足";
    case EIO:
        return "输入输出错误";
    case EROFS:
        return "文件系统是只读的";
    case EFBIG:
        return "文件太大";
    case EDQUOT:
        return "超出了磁盘配额";
    default:
        return std::generic_category().message(err);
    }
}

// A document saved once to dir/plan.alm, then changed: the old file and the
// new content differ, and the document is modified.
struct SavedThenChanged {
    explicit SavedThenChanged(const TempDir &dir) : doc(&host), path(dir / "plan.alm") {
        FillStore(doc, 0);
        EXPECT_TRUE(doc.OnSaveDocument(path).Ok());
        old = ReadBytes(path);
        CRuZideDoc::AlmanacList more;
        more.push_back(Record(static_cast<std::int32_t>(kSampleToa + 604800), 5));
        EXPECT_EQ(doc.MergeAlmanacs(more), 1u);
        EXPECT_TRUE(doc.IsModified());
        changed = WriteAlmanacFile(doc.Store().m_almanacs);
    }
    // What a save refused with err must leave: the reason told once, the document still
    // modified, the old file whole and nothing else in the folder.
    void ExpectRefusedAndKept(const FileResult &r, int err, const TempDir &dir) const {
        EXPECT_EQ(r.m_status, FileStatus::WriteFailed);
        EXPECT_EQ(r.m_nErrno, err);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], "无法保存文件“" + path + "”：" + ReasonOf(err) + "。");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plan.alm"});
    }
    RecordingHost host;
    CRuZideDoc doc;
    std::string path;
    std::vector<std::uint8_t> old, changed;
};

} // namespace

TEST(SaveUnderFaults, EveryStepFailingInTurnKeepsTheOldFileAndReportsWhy) {
    // The steps of a save that goes through.
    std::vector<ScriptedFiles::Step> all;
    {
        TempDir dir;
        SavedThenChanged s(dir);
        ScriptedFiles files;
        s.doc.SetFileLayer(&files);
        ASSERT_TRUE(s.doc.OnSaveDocument(s.path).Ok());
        all = files.steps;
        using St = ScriptedFiles::Step;
        ASSERT_EQ(all, (std::vector<St>{St::Create, St::Write, St::Write, St::Write, St::Flush,
                                        St::Close, St::Rename}));
    }
    for (const bool saveAs : {false, true}) {
        for (const bool removeFails : {false, true}) {
            for (std::size_t n = 0; n < all.size(); ++n) {
                const std::string label = std::string(saveAs ? "save as" : "save") + ", step " +
                                          std::to_string(n) +
                                          (removeFails ? ", temporary file kept" : "");
                TempDir dir;
                SavedThenChanged s(dir);
                const std::string target = saveAs ? dir / "copy.alm" : s.path;
                ScriptedFiles files;
                files.failAt = static_cast<int>(n);
                files.removeFails = removeFails;
                s.doc.SetFileLayer(&files);
                s.host.messages.clear();

                const FileResult r = s.doc.OnSaveDocument(target);
                const int err = ScriptedFiles::ErrorOf(all[n]);
                EXPECT_EQ(r.m_status, FileStatus::WriteFailed) << label;
                EXPECT_EQ(r.m_nErrno, err) << label; // the first failure, not a later clean-up's
                ASSERT_EQ(s.host.messages.size(), 1u) << label;
                EXPECT_EQ(s.host.kinds[0], MessageKind::Error) << label;
                EXPECT_EQ(s.host.messages[0],
                          "无法保存文件“" + target + "”：" + ReasonOf(err) + "。")
                    << label;
                EXPECT_TRUE(s.doc.IsModified()) << label;
                EXPECT_EQ(s.doc.PathName(), s.path) << label;
                EXPECT_EQ(ReadBytes(s.path), s.old) << label;
                if (!removeFails || n == 0) {
                    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plan.alm"}) << label;
                }
                EXPECT_FALSE(fs::exists(dir / "copy.alm")) << label;

                // Once the fault is gone the same document saves, and is clean; a temporary
                // file kept is removed once it is old enough to be no save under way.
                for (const fs::directory_entry &entry : fs::directory_iterator(dir.Path()))
                    fs::last_write_time(entry.path(),
                                        fs::file_time_type::clock::now() - std::chrono::hours(2));
                s.doc.SetFileLayer(nullptr);
                EXPECT_TRUE(s.doc.OnSaveDocument(target).Ok()) << label;
                EXPECT_EQ(ReadBytes(target), s.changed) << label;
                EXPECT_EQ(Entries(dir.Path()).size(), saveAs ? 2u : 1u) << label; // kept ones too
                EXPECT_FALSE(s.doc.IsModified()) << label;
                EXPECT_EQ(s.doc.PathName(), target) << label;
            }
        }
    }
}

// The real file system: a file size limit makes the writes come up short,
// the same path a full disk takes through the standard library.
TEST(SaveUnderFaults, RealShortWritesKeepTheOldFile) {
    for (const rlim_t limit : {rlim_t{5000}, rlim_t{1}}) {
        const std::string label = "file size limit " + std::to_string(limit);
        TempDir dir;
        SavedThenChanged s(dir);
        s.host.messages.clear();
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = limit;
        // Without this the signal of the limit would end the test.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const FileResult r = s.doc.OnSaveDocument(s.path);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(r.m_status, FileStatus::WriteFailed) << label;
        EXPECT_EQ(r.m_nErrno, EFBIG) << label;
        ASSERT_EQ(s.host.messages.size(), 1u) << label;
        EXPECT_EQ(s.host.messages[0], "无法保存文件“" + s.path + "”：" + ReasonOf(EFBIG) + "。")
            << label;
        EXPECT_TRUE(s.doc.IsModified()) << label;
        EXPECT_EQ(ReadBytes(s.path), s.old) << label;
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plan.alm"}) << label;
    }
}

TEST(SaveUnderFaults, AReadOnlyFolderRefusesTheSaveAndKeepsTheOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root; the injected EACCES covers this";
    TempDir dir;
    SavedThenChanged s(dir);
    s.host.messages.clear();
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const FileResult r = s.doc.OnSaveDocument(s.path);
    fs::permissions(dir.Path(), fs::perms::owner_all);
    s.ExpectRefusedAndKept(r, EACCES, dir);
}

// A file its owner marked read-only is not replaced, even where the folder would let the
// rename through (and for root, whom permission bits do not stop).
TEST(SaveUnderFaults, AReadOnlyTargetFileIsRefusedAndKeptAsItIs) {
    TempDir dir;
    SavedThenChanged s(dir);
    s.host.messages.clear();
    fs::permissions(s.path, fs::perms::owner_read | fs::perms::group_read);
    const FileResult r = s.doc.OnSaveDocument(s.path);
    s.ExpectRefusedAndKept(r, EACCES, dir);
    fs::permissions(s.path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(s.doc.OnSaveDocument(s.path).Ok());
}

// The program dies during a save (killed, power lost): at any moment before
// the rename the old file is whole, after it the new one; opening it works.
TEST(SaveUnderFaults, DyingPartWayLeavesTheOldFileOrTheNewOneWhole) {
    // The child of a death test must share this test's folder: fork, not re-run.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char *name;
        int failAt; // the step at which the process ends (see ScriptedFiles)
        bool afterRename;
        bool newFile; // which content the target holds afterwards
    } cases[] = {
        {"creating the temporary file", 0, false, false},
        {"half-way through the first piece", 1, false, false},
        {"half-way through the last piece", 3, false, false},
        {"at the flush", 4, false, false},
        {"at the close", 5, false, false},
        {"just before the rename", 6, false, false},
        {"just after the rename", -1, true, true},
    };
    for (const Case &c : cases) {
        TempDir dir;
        SavedThenChanged s(dir);
        EXPECT_EXIT(
            {
                ScriptedFiles files;
                files.failAt = c.failAt;
                files.exitThere = true;
                files.exitAfterRename = c.afterRename;
                s.doc.SetFileLayer(&files);
                s.doc.OnSaveDocument(s.path);
                std::exit(0); // not reached
            },
            testing::ExitedWithCode(3), "")
            << c.name;
        EXPECT_EQ(ReadBytes(s.path), c.newFile ? s.changed : s.old) << c.name;

        CRuZideDoc reopened;
        SetWindow(reopened, Utc(kSampleToa), Utc(kSampleToa + 3600));
        EXPECT_TRUE(reopened.OnOpenDocument(s.path).Ok()) << c.name;
        EXPECT_EQ(reopened.Store().m_almanacs.size(), c.newFile ? 201u : 200u) << c.name;
        // A stale temporary file does not get in the way of the next save, which removes it
        // once it is old enough to be no save under way.
        for (const fs::directory_entry &entry : fs::directory_iterator(dir.Path()))
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::hours(2));
        EXPECT_TRUE(s.doc.OnSaveDocument(s.path).Ok()) << c.name;
        EXPECT_EQ(ReadBytes(s.path), s.changed) << c.name;
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plan.alm"}) << c.name;
    }
}
