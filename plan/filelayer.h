#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "plan/fileresult.h"

// The few file operations a save needs, behind an interface so that tests can
// make any one of them fail (a full disk after n bytes, a rename refused), and the
// reading of an input piece by piece, so that they can make one slow.
// Every operation returns 0 on success or a system error number (errno value).
class FileLayer {
public:
    class Input {
    public:
        virtual ~Input() = default;
        // Reads up to size bytes into data and sets got to how many it read; got 0 at
        // the end of the input.
        virtual int Read(void *data, std::size_t size, std::size_t &got) = 0;
    };
    class Output {
    public:
        virtual ~Output() = default;
        virtual int Write(const void *data, std::size_t size) = 0;
        // Pushes everything written so far out of the program to the file system.
        virtual int Flush() = 0;
        virtual int Close() = 0;
    };

    virtual ~FileLayer() = default;

    // Creates path, which must not exist yet, for writing. On failure returns
    // nullptr and sets err.
    virtual std::unique_ptr<Output> Create(const std::string &path, int &err) = 0;
    // Opens path, which exists and is no regular file (a device, a FIFO, an open
    // descriptor named through /proc/self/fd), to write straight into it; append
    // keeps what a descriptor's file already holds. On failure returns nullptr and
    // sets err.
    virtual std::unique_ptr<Output> Open(const std::string &path, bool append, int &err) = 0;
    // Renames from over to, replacing to when it exists.
    virtual int Rename(const std::string &from, const std::string &to) = 0;
    virtual int Remove(const std::string &path) = 0;
    // Opens path for reading only; a folder counts as a file that cannot be opened
    // (EISDIR). size becomes the input's length in bytes, or -1 when it has none (a
    // pipe, a device). On failure returns nullptr and sets err. Reads the real file
    // system unless a layer overrides it.
    virtual std::unique_ptr<Input> OpenInput(const std::string &path, std::int64_t &size, int &err);

    // The real file system (standard C library).
    static FileLayer &System();
};

// Writes bytes as the whole content of target without ever leaving a partly
// written target behind. A regular file (or a new name) is replaced: the bytes
// go to a new temporary file in the target's folder, which is flushed, closed
// and then renamed over the target; on any failure the temporary file is
// removed, the target is as it was, and the result says why (WriteFailed with
// the error number). Temporary files of the same target left by a save that
// died part-way are removed first: those not written for an hour. Younger ones
// may be those of other saves of the same target under way (a save touches its
// temporary at least once a minute), which all succeed side by side; the target
// is then the content of the one that renamed last, whole. A symbolic link is
// followed to the file it names (also when that does not exist yet). A target
// that exists and is no regular file (/dev/null, a FIFO, /dev/stdout) is
// written straight into, as a stream: there is no old content to keep.
FileResult ReplaceFileContent(FileLayer &files, const std::string &target,
                              std::span<const std::uint8_t> bytes);

// The file that path names once its symbolic links are followed, as a save of path
// writes it (also when that file does not exist yet): path itself when it is no link, or
// when the links loop or name an open descriptor.
std::string FollowLinks(const std::string &path);

// A file's content made piece by piece, for content too large to hold whole: the producer
// hands each piece to write, in order, and returns 0 when done, or the first non-zero
// value write returned (an error number), or an error number of its own.
using ContentWrite = std::function<int(std::span<const std::uint8_t> piece)>;
using ContentProducer = std::function<int(const ContentWrite &write)>;
// ReplaceFileContent for content made by produce, with the same guarantees: a regular
// target is replaced only when every piece was written, flushed and closed.
FileResult ReplaceFileContentWith(FileLayer &files, const std::string &target,
                                  const ContentProducer &produce);

// The name of the temporary files a save of a target called targetName uses,
// "." + stem + "." + six digits + ".tmp", always as short as a legal file
// name: a name too long to take the 12 extra bytes gives a stem cut short
// and marked with a hash of the whole name. TemporaryName makes one with the
// given number (taken modulo 1000000); IsTemporaryName says whether name is
// one (also with one to five digits, as saves wrote them before).
std::string TemporaryName(const std::string &targetName, unsigned number);
bool IsTemporaryName(const std::string &name, const std::string &targetName);

// The temporary files of the saves under way, for a handler of a signal that ends the
// program (Ctrl-C, a terminal hung up, kill): calls remove with each one's path. It reads
// only lock-free atomics and fixed buffers, so it may run in a signal handler (what remove
// does there must be async-signal-safe too: POSIX unlink). A save registers its temporary
// from its creation until it is renamed or removed; one whose path is longer than 4095
// bytes, or beyond the 16th under way at once, is not registered.
void ForEachTemporaryUnderWay(void (*remove)(const char *path));
