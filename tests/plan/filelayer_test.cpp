// Where a save or an output goes: a regular file is replaced as a whole, a link is
// followed, a device, FIFO or descriptor is written straight into and stays what it is,
// and what cannot be written says why without touching anything. Temporary names fit
// whenever the target's name does, and leftovers of a save that died are cleared.

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "plan/filelayer.h"
#include "tests/support/plantesting.h"
#include "tests/support/tinydisk.h"

using namespace plantest;

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Content(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
    return bytes;
}

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd', '\n'};

// Makes a file look as a save left it two hours ago.
void Age(const fs::path &path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

// Reads a descriptor to its end.
std::vector<std::uint8_t> Drain(int fd) {
    std::vector<std::uint8_t> got;
    std::uint8_t buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        got.insert(got.end(), buffer, buffer + n);
    return got;
}

} // namespace

TEST(FileTargets, EachKindIsReplacedWrittenIntoOrRefusedAsItIs) {
    // Small enough for a pipe's buffer, so that one thread can write and then read it.
    const std::vector<std::uint8_t> content = Content(20000);
    int pipeFds[2] = {-1, -1};
    std::vector<std::uint8_t> fromReader;
    std::thread reader;

    struct Case {
        const char *name;
        std::function<std::string(const TempDir &)> prepare; // gives the target
        int err;                                             // 0: written
        std::function<void(const TempDir &)> check;
    };
    auto descriptor = [&](const std::string &prefix) {
        return [&, prefix](const TempDir &) {
            EXPECT_EQ(pipe(pipeFds), 0);
            return prefix + std::to_string(pipeFds[1]);
        };
    };
    auto pipeGotContent = [&](const TempDir &) {
        close(pipeFds[1]);
        EXPECT_EQ(Drain(pipeFds[0]), content);
        close(pipeFds[0]);
    };
    const Case cases[] = {
        {"a new name", [](const TempDir &d) { return d / "new.csv"; }, 0,
         [&](const TempDir &d) {
             EXPECT_EQ(ReadBytes(d / "new.csv"), content);
             EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"new.csv"});
         }},
        {"a regular file",
         [](const TempDir &d) {
             WriteBytes(d / "old.csv", kOld);
             fs::permissions(d / "old.csv", fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read);
             return d / "old.csv";
         },
         0,
         [&](const TempDir &d) {
             EXPECT_EQ(ReadBytes(d / "old.csv"), content);
             EXPECT_EQ(fs::status(d / "old.csv").permissions(),
                       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"old.csv"});
         }},
        {"a link to a file",
         [](const TempDir &d) {
             WriteBytes(d / "real.csv", kOld);
             fs::create_symlink("real.csv", d / "link.csv");
             return d / "link.csv";
         },
         0,
         [&](const TempDir &d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.csv"));
             EXPECT_EQ(ReadBytes(d / "real.csv"), content);
         }},
        {"a link to a name not there yet",
         [](const TempDir &d) {
             fs::create_symlink("later.csv", d / "link.csv");
             return d / "link.csv";
         },
         0,
         [&](const TempDir &d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.csv"));
             EXPECT_EQ(ReadBytes(d / "later.csv"), content);
         }},
        {"/dev/null", [](const TempDir &) { return std::string("/dev/null"); }, 0,
         [](const TempDir &) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
        {"a link to /dev/null",
         [](const TempDir &d) {
             fs::create_symlink("/dev/null", d / "null");
             return d / "null";
         },
         0,
         [](const TempDir &d) {
             EXPECT_TRUE(fs::is_symlink(d / "null"));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"/dev/full", [](const TempDir &) { return std::string("/dev/full"); }, ENOSPC,
         [](const TempDir &) { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
        {"a FIFO",
         [&](const TempDir &d) {
             EXPECT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
             reader = std::thread([&, path = d / "fifo"] {
                 const int fd = open(path.c_str(), O_RDONLY);
                 fromReader = Drain(fd);
                 close(fd);
             });
             return d / "fifo";
         },
         0,
         [&](const TempDir &d) {
             reader.join();
             EXPECT_EQ(fromReader, content);
             EXPECT_TRUE(fs::is_fifo(d / "fifo"));
             EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"fifo"});
         }},
        {"a pipe as /proc/self/fd/N", descriptor("/proc/self/fd/"), 0, pipeGotContent},
        {"a pipe as /dev/fd/N", descriptor("/dev/fd/"), 0, pipeGotContent},
        {"a link to /proc/self/fd/N",
         [&](const TempDir &d) {
             fs::create_symlink(descriptor("/proc/self/fd/")(d), d / "out");
             return d / "out";
         },
         0,
         [&](const TempDir &d) {
             pipeGotContent(d);
             EXPECT_TRUE(fs::is_symlink(d / "out"));
         }},
        {"a socket",
         [](const TempDir &d) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = d / "sock";
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             EXPECT_EQ(bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
             close(s);
             return path;
         },
         ENXIO, [](const TempDir &d) { EXPECT_TRUE(fs::is_socket(d / "sock")); }},
        {"a folder",
         [](const TempDir &d) {
             fs::create_directory(d / "sub");
             return d / "sub";
         },
         EISDIR, [](const TempDir &d) { EXPECT_TRUE(fs::is_empty(d / "sub")); }},
        {"a name ending in a slash", [](const TempDir &d) { return d / "none/"; }, EISDIR,
         [](const TempDir &d) { EXPECT_TRUE(fs::is_empty(d.Path())); }},
        {"links in a loop",
         [](const TempDir &d) {
             fs::create_symlink("b", d / "a");
             fs::create_symlink("a", d / "b");
             return d / "a";
         },
         ELOOP, [](const TempDir &d) { EXPECT_EQ(Entries(d.Path()).size(), 2u); }},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string target = c.prepare(dir);
        const FileResult r = ReplaceFileContent(FileLayer::System(), target, content);
        EXPECT_EQ(r.m_nErrno, c.err) << c.name << ": " << r.Reason();
        EXPECT_EQ(r.Ok(), c.err == 0) << c.name;
        EXPECT_EQ(r.m_strPath, target) << c.name;
        c.check(dir);
    }
}

// Names of up to 255 bytes are legal, so their temporary files must be too.
TEST(FileTargets, TemporaryNamesFitWheneverTheTargetNameDoes) {
    const std::vector<std::uint8_t> content = Content(5000);
    for (const std::size_t length : {1u, 200u, 243u, 244u, 250u, 254u, 255u, 256u}) {
        const std::string name = std::string(length - 1, 'n') + "x";
        const std::string label = std::to_string(length) + " bytes";
        for (unsigned number : {0u, 7u, 999999u, 1000000u}) {
            const std::string temporary = TemporaryName(name, number);
            EXPECT_LE(temporary.size(), 255u) << label;
            EXPECT_TRUE(IsTemporaryName(temporary, name)) << label;
            EXPECT_FALSE(IsTemporaryName(temporary, name + "y")) << label;
        }
        TempDir dir;
        const FileResult r = ReplaceFileContent(FileLayer::System(), dir / name, content);
        if (length <= 255) {
            EXPECT_TRUE(r.Ok()) << label << ": " << r.Reason();
            EXPECT_EQ(ReadBytes(dir / name), content) << label;
            EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{name}) << label;
        } else {
            EXPECT_EQ(r.m_nErrno, ENAMETOOLONG) << label;
            EXPECT_TRUE(fs::is_empty(dir.Path())) << label;
        }
    }
    // Two long names alike in their first 243 bytes keep apart.
    const std::string a = std::string(250, 'n') + "a", b = std::string(250, 'n') + "b";
    EXPECT_FALSE(IsTemporaryName(TemporaryName(a, 1), b));
}

TEST(FileTargets, ALaterSaveRemovesWhatADeadSaveLeft) {
    TempDir dir;
    const std::string longName = std::string(250, 'p') + ".alm";
    const std::vector<std::string> ours = {".plan.alm.123456.tmp", ".plan.alm.000007.tmp",
                                           ".plan.alm.42.tmp", TemporaryName(longName, 3)};
    const std::vector<std::string> others = {".plan.alm.tmp",
                                             ".plan.alm.1234567.tmp",
                                             ".plan.alm.12a456.tmp",
                                             ".other.alm.123456.tmp",
                                             "plan.alm.123456.tmp",
                                             ".plan.alm.123456.tmp~",
                                             "plan.alm",
                                             longName};
    for (const auto &name : ours) {
        WriteBytes(dir / name, Content(100));
        Age(dir / name);
    }
    for (const auto &name : others) {
        WriteBytes(dir / name, kOld);
        Age(dir / name);
    }
    // Written a moment ago: another save's under way, which stays.
    WriteBytes(dir / ".plan.alm.333333.tmp", kOld);
    fs::create_directory(dir / ".plan.alm.111111.tmp"); // not a file of ours
    fs::create_symlink("plan.alm", dir / ".plan.alm.222222.tmp");

    ASSERT_TRUE(ReplaceFileContent(FileLayer::System(), dir / "plan.alm", Content(10)).Ok());
    ASSERT_TRUE(ReplaceFileContent(FileLayer::System(), dir / longName, Content(10)).Ok());
    std::vector<std::string> expected = others;
    expected.push_back(".plan.alm.111111.tmp");
    expected.push_back(".plan.alm.222222.tmp");
    expected.push_back(".plan.alm.333333.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const auto &name : others) {
        if (name != "plan.alm" && name != longName) {
            EXPECT_EQ(ReadBytes(dir / name), kOld) << name;
        }
    }
}

// A real full disk: the write fails, the old file stays whole, nothing is left; and the
// leftovers of a dead save, which may be what fills the disk, go first.
TEST(FileTargets, AFullDiskKeepsTheOldFileWhole) {
    TinyDisk disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the injected file layer covers this";
    const std::string target = disk / "epochs.csv";
    WriteBytes(target, kOld);
    FileResult r = ReplaceFileContent(FileLayer::System(), target, Content(200000));
    EXPECT_EQ(r.m_nErrno, ENOSPC);
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(Entries(disk.Path()), std::vector<std::string>{"epochs.csv"});

    WriteBytes(disk / TemporaryName("epochs.csv", 1), Content(56000));
    Age(disk / TemporaryName("epochs.csv", 1));
    r = ReplaceFileContent(FileLayer::System(), target, Content(30000));
    EXPECT_TRUE(r.Ok()) << r.Reason();
    EXPECT_EQ(ReadBytes(target), Content(30000));
    EXPECT_EQ(Entries(disk.Path()), std::vector<std::string>{"epochs.csv"});
}

// Saves of one file side by side: each one's clearing of leftovers must not take another's
// temporary file while it is being written. Every save succeeds, the file is one of them
// whole, and nothing is left beside it.
TEST(FileTargets, SavesOfOneFileSideBySideAllSucceed) {
    TempDir dir;
    const std::string target = dir / "tracks.csv";
    constexpr int kWriters = 8, kRounds = 6;
    std::vector<std::vector<std::uint8_t>> contents;
    for (int w = 0; w < kWriters; ++w) {
        contents.push_back(Content(300000 + 1000 * w));
        contents.back()[0] = static_cast<std::uint8_t>('A' + w);
    }
    std::vector<std::vector<int>> errors(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round)
                errors[w].push_back(
                    ReplaceFileContent(FileLayer::System(), target, contents[w]).m_nErrno);
        });
    for (std::thread &t : writers)
        t.join();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(errors[w], std::vector<int>(kRounds, 0)) << "writer " << w;
    const std::vector<std::uint8_t> got = ReadBytes(target);
    ASSERT_FALSE(got.empty());
    const int last = got[0] - 'A';
    ASSERT_TRUE(last >= 0 && last < kWriters) << got[0];
    EXPECT_EQ(got, contents[last]);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"tracks.csv"});
}
