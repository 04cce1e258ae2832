#include "plan/filelayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The longest file name (one path component) the usual file systems take [bytes].
constexpr std::size_t kNameMax = 255;
// "." before the stem and "." + six digits + ".tmp" after it.
constexpr std::size_t kTemporaryExtra = 12;
// A stem cut short ends in "~" and eight hexadecimal digits of the whole name's hash.
constexpr std::size_t kHashMark = 9;
// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// A temporary file not written for this long belongs to a save that died: a save under
// way touches its temporary at least every kTouchEvery, however slowly its content comes,
// so the margin covers clocks of a shared file system that disagree as well.
constexpr std::chrono::hours kStaleAge{1};
constexpr std::chrono::seconds kTouchEvery{60};

int LastError() {
    return errno != 0 ? errno : EIO;
}

class StdioOutput final : public FileLayer::Output {
public:
    explicit StdioOutput(std::FILE *file) : m_file(file) {}
    ~StdioOutput() override {
        if (m_file)
            std::fclose(m_file);
    }
    int Write(const void *data, std::size_t size) override {
        errno = 0;
        if (std::fwrite(data, 1, size, m_file) != size)
            return LastError();
        return 0;
    }
    int Flush() override {
        errno = 0;
        // Everything buffered must have reached the file before it is renamed
        // over the old one: a write error shows here, not after the rename.
        return std::fflush(m_file) == 0 ? 0 : LastError();
    }
    int Close() override {
        errno = 0;
        std::FILE *file = m_file;
        m_file = nullptr;
        return std::fclose(file) == 0 ? 0 : LastError();
    }

private:
    std::FILE *m_file;
};

class StdioInput final : public FileLayer::Input {
public:
    explicit StdioInput(std::FILE *file) : m_file(file) {}
    ~StdioInput() override { std::fclose(m_file); }
    StdioInput(const StdioInput &) = delete;
    StdioInput &operator=(const StdioInput &) = delete;
    int Read(void *data, std::size_t size, std::size_t &got) override {
        errno = 0;
        got = std::fread(data, 1, size, m_file);
        return got < size && std::ferror(m_file) ? LastError() : 0;
    }

private:
    std::FILE *m_file;
};

class StdioFileLayer final : public FileLayer {
public:
    std::unique_ptr<Output> Create(const std::string &path, int &err) override {
        // "x": fail rather than reuse a file that is already there.
        return OpenWith(path, "wbx", err);
    }
    std::unique_ptr<Output> Open(const std::string &path, bool append, int &err) override {
        return OpenWith(path, append ? "ab" : "wb", err);
    }
    int Rename(const std::string &from, const std::string &to) override {
        errno = 0;
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
    }
    int Remove(const std::string &path) override {
        errno = 0;
        return std::remove(path.c_str()) == 0 ? 0 : LastError();
    }

private:
    static std::unique_ptr<Output> OpenWith(const std::string &path, const char *mode, int &err) {
        errno = 0;
        std::FILE *file = std::fopen(path.c_str(), mode);
        if (!file) {
            err = LastError();
            return nullptr;
        }
        err = 0;
        return std::make_unique<StdioOutput>(file);
    }
};

// 32-bit FNV-1a: only tells two long names with the same beginning apart.
std::uint32_t NameHash(const std::string &name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string TemporaryStem(const std::string &targetName) {
    if (targetName.size() + kTemporaryExtra <= kNameMax)
        return targetName;
    char hash[16];
    std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(NameHash(targetName)));
    return targetName.substr(0, kNameMax - kTemporaryExtra - kHashMark) + hash;
}

// /proc/self/fd/N and /dev/fd/N name a descriptor the program already holds (the shell's
// redirections, a pipe); what they link to is no path to replace.
bool NamesDescriptor(const fs::path &path) {
    const fs::path folder = path.lexically_normal().parent_path();
    return folder == "/proc/self/fd" || folder == "/dev/fd";
}

struct Resolved {
    fs::path path;
    bool descriptor = false;
    int err = 0;
};

// Follows symbolic links to the file they name, which need not exist yet.
Resolved Resolve(const fs::path &target) {
    Resolved r{target};
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (NamesDescriptor(r.path)) {
            r.descriptor = true;
            return r;
        }
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(r.path, ec)))
            return r;
        const fs::path link = fs::read_symlink(r.path, ec);
        if (ec)
            return r;
        r.path = link.is_absolute() ? link : r.path.parent_path() / link;
    }
    r.err = ELOOP;
    return r;
}

// Writes what produce makes, each piece in chunks, then flushes and closes; the first error
// wins. A temporary file (temporary not empty) is touched now and then while the pieces come,
// so that another save of the same target sees it is in use.
int WriteAll(FileLayer::Output &out, const ContentProducer &produce,
             const std::string &temporary = {}) {
    auto touched = std::chrono::steady_clock::now();
    int err = produce([&](std::span<const std::uint8_t> piece) {
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < piece.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, piece.size() - at);
            if (const int e = out.Write(piece.data() + at, n); e != 0)
                return e;
        }
        if (!temporary.empty() && std::chrono::steady_clock::now() - touched >= kTouchEvery) {
            std::error_code ec;
            fs::last_write_time(temporary, fs::file_time_type::clock::now(), ec);
            touched = std::chrono::steady_clock::now();
        }
        return 0;
    });
    if (err == 0)
        err = out.Flush();
    const int closeErr = out.Close();
    return err != 0 ? err : closeErr;
}

// Removes what saves of this target that died between writing and renaming have left: the
// temporary files not written for kStaleAge. A younger one may be another save's, under way
// at the same moment (two runs writing the same output), and stays.
void RemoveStaleTemporaries(FileLayer &files, const fs::path &target) {
    const std::string name = target.filename().string();
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const fs::file_time_type now = fs::file_time_type::clock::now();
    const auto stale = [&now](const fs::directory_entry &entry) {
        std::error_code ec;
        const fs::file_time_type written = entry.last_write_time(ec);
        // a time ahead of the clock by more than the age is no save of this machine's either
        return !ec && (written < now - kStaleAge || written > now + kStaleAge);
    };
    // The throwing calls: the error-code ones are noexcept, and memory running out
    // inside them would end the program instead of reaching the caller as bad_alloc.
    try {
        for (const fs::directory_entry &entry :
             fs::directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
            if (IsTemporaryName(entry.path().filename().string(), name) &&
                entry.is_regular_file() && !entry.is_symlink() && stale(entry))
                files.Remove(entry.path().string());
        }
    } catch (const fs::filesystem_error &) {
        // an unreadable folder: nothing to clear, and the save itself will tell
    }
}

// The temporaries under way, readable from a signal handler. A slot's word holds a
// generation (above the two low bits) and its phase: free, being filled, or ready. The
// handler copies a ready slot's path and uses the copy only when the word is still the same,
// so that a slot freed and filled again meanwhile (by another thread) is never read torn.
constexpr std::uint64_t kFree = 0, kFilling = 1, kReady = 2, kPhase = 3;
constexpr std::size_t kPathRoom = 4096; // bytes, the terminating NUL included
struct PendingSlot {
    std::atomic<std::uint64_t> word{0};
    std::array<std::atomic<char>, kPathRoom> path{};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<char>::is_always_lock_free);
std::array<PendingSlot, 16> g_pending;

// Holds a save's temporary in g_pending for as long as it lives.
class PendingTemporary {
public:
    explicit PendingTemporary(const std::string &path) {
        if (path.size() >= kPathRoom)
            return;
        for (PendingSlot &slot : g_pending) {
            std::uint64_t word = slot.word.load();
            if ((word & kPhase) != kFree ||
                !slot.word.compare_exchange_strong(word, (word & ~kPhase) + 4 + kFilling))
                continue;
            for (std::size_t i = 0; i <= path.size(); ++i)
                slot.path[i].store(i < path.size() ? path[i] : '\0', std::memory_order_relaxed);
            slot.word.store(((word & ~kPhase) + 4) | kReady);
            m_slot = &slot;
            return;
        }
    }
    ~PendingTemporary() {
        if (m_slot)
            m_slot->word.store(m_slot->word.load() & ~kPhase);
    }
    PendingTemporary(const PendingTemporary &) = delete;
    PendingTemporary &operator=(const PendingTemporary &) = delete;

private:
    PendingSlot *m_slot = nullptr;
};

} // namespace

void ForEachTemporaryUnderWay(void (*remove)(const char *path)) {
    for (PendingSlot &slot : g_pending) {
        const std::uint64_t word = slot.word.load();
        if ((word & kPhase) != kReady)
            continue;
        char path[kPathRoom];
        for (std::size_t i = 0; i < kPathRoom; ++i)
            if ((path[i] = slot.path[i].load(std::memory_order_relaxed)) == '\0')
                break;
        path[kPathRoom - 1] = '\0';
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.word.load(std::memory_order_relaxed) == word)
            remove(path);
    }
}

std::string TemporaryName(const std::string &targetName, unsigned number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, ".%06u.tmp", number % 1000000u);
    return "." + TemporaryStem(targetName) + digits;
}

bool IsTemporaryName(const std::string &name, const std::string &targetName) {
    const std::string head = "." + TemporaryStem(targetName) + ".";
    const std::string tail = ".tmp";
    // Six digits; saves before the number was padded wrote one to six.
    if (name.size() <= head.size() + tail.size() || name.size() > head.size() + 6 + tail.size() ||
        name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<long>(head.size()),
                       name.end() - static_cast<long>(tail.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string FollowLinks(const std::string &path) {
    const Resolved resolved = Resolve(path);
    return resolved.err != 0 || resolved.descriptor ? path : resolved.path.string();
}

std::unique_ptr<FileLayer::Input> FileLayer::OpenInput(const std::string &path, std::int64_t &size,
                                                       int &err) {
    size = -1;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        err = EISDIR;
        return nullptr;
    }
    errno = 0;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        err = LastError();
        return nullptr;
    }
    if (fs::is_regular_file(status)) {
        const std::uintmax_t length = fs::file_size(path, ec);
        if (!ec)
            size = static_cast<std::int64_t>(length);
    }
    err = 0;
    return std::make_unique<StdioInput>(file);
}

FileLayer &FileLayer::System() {
    static StdioFileLayer layer;
    return layer;
}

FileResult ReplaceFileContent(FileLayer &files, const std::string &target,
                              std::span<const std::uint8_t> bytes) {
    return ReplaceFileContentWith(files, target,
                                  [bytes](const ContentWrite &write) { return write(bytes); });
}

FileResult ReplaceFileContentWith(FileLayer &files, const std::string &target,
                                  const ContentProducer &produce) {
    FileResult result;
    result.m_strPath = target;
    auto fail = [&](int err) {
        result.m_status = FileStatus::WriteFailed;
        result.m_nErrno = err;
        return result;
    };
    if (target.empty())
        return fail(ENOENT);

    // Saving through a link writes the file it points to, not the link.
    const Resolved resolved = Resolve(target);
    if (resolved.err != 0)
        return fail(resolved.err);
    const fs::path &targetPath = resolved.path;
    std::error_code ec;
    const auto existing = fs::status(targetPath, ec);
    const bool exists = !ec && fs::exists(existing);
    if (exists && fs::is_directory(existing))
        return fail(EISDIR);

    // A device, a FIFO or a descriptor is a stream: replacing it with a file would
    // break it (root may even do so for /dev/null), and there is nothing to keep.
    if (resolved.descriptor || (exists && !fs::is_regular_file(existing))) {
        int err = 0;
        const auto out = files.Open(targetPath.string(), resolved.descriptor, err);
        if (!out)
            return fail(err);
        err = WriteAll(*out, produce);
        return err != 0 ? fail(err) : result;
    }
    if (targetPath.filename().empty())
        return fail(EISDIR);
    // A file its owner has marked read-only stays as it is: renaming over it would go
    // through (the folder is what the rename needs), and the protection would be lost.
    if (exists && (existing.permissions() & fs::perms::owner_write) == fs::perms::none)
        return fail(EACCES);

    // Leftovers first: on a full disk they may be what fills it.
    RemoveStaleTemporaries(files, targetPath);

    // The temporary file lives beside the target so that the final rename
    // stays within one file system and replaces the target in one step.
    std::random_device seed;
    std::mt19937 random(seed());
    std::unique_ptr<FileLayer::Output> out;
    std::string tempPath;
    int err = 0;
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
        tempPath = (targetPath.parent_path() /
                    TemporaryName(targetPath.filename().string(), static_cast<unsigned>(random())))
                       .string();
        out = files.Create(tempPath, err);
        if (!out && err != EEXIST)
            break;
    }
    if (!out)
        return fail(err);
    // Until the rename or the removal below: a signal that ends the program meanwhile has
    // the temporary removed, not left behind.
    const PendingTemporary pending(tempPath);

    err = WriteAll(*out, produce, tempPath);
    if (err != 0) {
        files.Remove(tempPath);
        return fail(err);
    }

    // Keep the permissions of the file being replaced.
    if (exists)
        fs::permissions(tempPath, existing.permissions(), ec);

    err = files.Rename(tempPath, targetPath.string());
    if (err != 0) {
        files.Remove(tempPath);
        return fail(err);
    }
    return result;
}
