// Reading an import through the file layer a piece at a time, away from the document:
// what it gives, how it reports, how it stops and how it fails.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plan/importread.h"
#include "tests/support/plantesting.h"
#include "tests/support/steppedfiles.h"

using namespace plantest;

namespace {

const std::string kGnss = std::string(TRIVORA_FIXTURES) + "/gnss/";

struct Reported {
    std::vector<std::int64_t> done;
    std::vector<std::int64_t> total;
};

ReadProgress Recorder(Reported &reported, int stopAt = -1) {
    return [&reported, stopAt](std::int64_t done, std::int64_t total) {
        reported.done.push_back(done);
        reported.total.push_back(total);
        return static_cast<int>(reported.done.size()) != stopAt;
    };
}

} // namespace

// Pieces of 1000 bytes split the head the kind is told by, lines and records: the merged
// store is what the whole file read at once gives, byte for byte.
TEST(ReadImportFile, GivesWhatImportFileGivesAndReportsEveryPiece) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "importread_test";
    std::filesystem::create_directories(dir);
    const std::string native = (dir / "sample.alm").string();
    {
        CRuZideDoc doc;
        doc.ImportFile(kSample);
        ASSERT_TRUE(doc.OnSaveDocument(native).Ok());
    }
    const std::string files[] = {
        kSample,
        native,
        kGnss + "rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx",
        kGnss + "rinex/brdc3050.12g",
        kGnss + "TLE_GNSS_20121101.txt",
        std::string(TRIVORA_FIXTURES) + "/yuma/sem_2016w1886_orekit_current.al3.txt",
        std::string(TRIVORA_FIXTURES) +
            "/yuma/c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt",
    };
    for (const std::string &path : files) {
        SCOPED_TRACE(path);
        CRuZideDoc whole;
        const ImportResult expected = whole.ImportFile(path);

        SteppedFiles stepped(1000);
        Reported reported;
        ImportRead read = ReadImportFile(stepped, path, AlmanacFileKind::Yuma, Recorder(reported));
        EXPECT_FALSE(read.m_bStopped);
        CRuZideDoc pieces;
        const ImportResult got = pieces.MergeImport(std::move(read.m_batch));

        EXPECT_EQ(got.m_kind, expected.m_kind);
        EXPECT_EQ(got.m_file.m_status, expected.m_file.m_status);
        EXPECT_EQ(got.m_nRead, expected.m_nRead);
        EXPECT_EQ(got.m_nAdded, expected.m_nAdded);
        EXPECT_EQ(got.m_nStopLine, expected.m_nStopLine);
        EXPECT_EQ(got.RefusalText(), expected.RefusalText());
        EXPECT_EQ(got.m_notes, expected.m_notes);
        EXPECT_EQ(pieces.SaveBytes(), whole.SaveBytes());
        EXPECT_EQ(pieces.IsModified(), whole.IsModified());

        // before every piece and once at the end; a reader may stop before the file's end
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
        ASSERT_FALSE(reported.done.empty());
        EXPECT_EQ(reported.done.front(), 0);
        for (std::size_t i = 1; i < reported.done.size(); ++i)
            EXPECT_EQ(reported.done[i] - reported.done[i - 1],
                      std::min<std::int64_t>(1000, size - reported.done[i - 1]));
        EXPECT_LE(reported.done.back(), size);
        if (!expected.m_bStoppedEarly) {
            EXPECT_EQ(reported.done.back(), size);
        }
        EXPECT_EQ(reported.total, std::vector<std::int64_t>(reported.total.size(), size));
    }
    std::filesystem::remove_all(dir);
}

// Told to stop, the reading reads no further piece and says it stopped.
TEST(ReadImportFile, StopsWhereProgressSaysSo) {
    SteppedFiles stepped(1000);
    Reported reported;
    const ImportRead read = ReadImportFile(stepped, kGnss + "rinex/brdc3050.12n",
                                           AlmanacFileKind::Yuma, Recorder(reported, 4));
    EXPECT_TRUE(read.m_bStopped);
    EXPECT_EQ(reported.done.size(), 4u);
    EXPECT_EQ(stepped.Reads(), 3);
}

// A read failing part-way gives nothing of the file, not what came before the failure, and
// says the file could not be read; the document stays untouched.
TEST(ReadImportFile, AReadFailingPartWayGivesNothing) {
    for (const int failAfter : {0, 3, 40}) {
        SCOPED_TRACE(failAfter);
        SteppedFiles stepped(1000);
        stepped.FailAfter(failAfter);
        const std::string path = kGnss + "rinex/brdc3050.12n";
        ImportRead read = ReadImportFile(stepped, path, AlmanacFileKind::Yuma, {});
        EXPECT_FALSE(read.m_bStopped);
        WatchedDocument watched;
        const ImportResult result = watched.doc.MergeImport(std::move(read.m_batch));
        EXPECT_EQ(result.m_kind, AlmanacFileKind::None);
        EXPECT_EQ(result.m_file.m_status, FileStatus::ReadFailed);
        EXPECT_EQ(result.m_file.m_nErrno, EIO);
        EXPECT_EQ(result.m_file.m_strPath, path);
        EXPECT_FALSE(result.Refused());
        EXPECT_EQ(result.m_nRead, 0u);
        EXPECT_TRUE(watched.doc.RecordList().empty());
        EXPECT_FALSE(watched.doc.IsModified());
        EXPECT_EQ(watched.view.updates, 0);
    }
}

// A folder and a missing file are refused as ImportFile refuses them.
TEST(ReadImportFile, AFileThatCannotBeOpenedSaysWhyAsImportFileDoes) {
    for (const std::string &path : {std::string(TRIVORA_FIXTURES), kGnss + "no-such-file.rnx"}) {
        SCOPED_TRACE(path);
        CRuZideDoc doc;
        const ImportResult expected = doc.ImportFile(path);
        SteppedFiles stepped(1000);
        const ImportRead read = ReadImportFile(stepped, path, AlmanacFileKind::Yuma, {});
        EXPECT_EQ(read.m_batch.m_result.m_file.m_status, FileStatus::OpenFailed);
        EXPECT_EQ(read.m_batch.m_result.m_file.m_nErrno, expected.m_file.m_nErrno);
        EXPECT_EQ(read.m_batch.m_result.m_file.Message(), expected.m_file.Message());
        EXPECT_EQ(stepped.Reads(), 0);
    }
}

// File > Open through pieces: a native file, a store file and a damaged store file give what
// OnOpenDocument gives, the refusal's message included.
TEST(ReadDocumentFile, GivesWhatOnOpenDocumentGives) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "readdocument_test";
    std::filesystem::create_directories(dir);
    const std::string native = (dir / "sample.alm").string();
    const std::string store = (dir / "mixed.store").string();
    const std::string damaged = (dir / "damaged.store").string();
    {
        CRuZideDoc doc;
        doc.ImportFile(kSample);
        ASSERT_TRUE(doc.OnSaveDocument(native).Ok());
        doc.ImportFile(kGnss + "rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
        ASSERT_TRUE(doc.OnSaveDocument(store).Ok());
        std::vector<std::uint8_t> bytes = doc.SaveBytes();
        bytes.resize(bytes.size() / 2);
        std::ofstream(damaged, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    for (const std::string &path : {native, store, damaged}) {
        SCOPED_TRACE(path);
        WatchedDocument whole;
        const FileResult expected = whole.doc.OnOpenDocument(path);
        EXPECT_EQ(expected.Ok(), path != damaged);

        SteppedFiles stepped(1000);
        Reported reported;
        ImportRead read = ReadDocumentFile(stepped, path, Recorder(reported));
        EXPECT_FALSE(read.m_bStopped);
        WatchedDocument pieces;
        const FileResult got = pieces.doc.AdoptDocument(std::move(read.m_batch), path);

        EXPECT_EQ(got.m_status, expected.m_status);
        EXPECT_EQ(got.Message(), expected.Message());
        EXPECT_EQ(pieces.host.messages, whole.host.messages);
        EXPECT_EQ(pieces.doc.SaveBytes(), whole.doc.SaveBytes());
        EXPECT_EQ(pieces.doc.PathName(), whole.doc.PathName());
        EXPECT_EQ(pieces.view.updates, whole.view.updates);
        EXPECT_GT(reported.done.size(), std::filesystem::file_size(path) / 1000);
    }
    std::filesystem::remove_all(dir);
}
