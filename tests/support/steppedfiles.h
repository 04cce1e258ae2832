#pragma once
// A file layer whose reads the test lets through one by one, for the tests of long reads:
// every read of an input waits at a gate until the test allows it and gives at most a few
// bytes, so that a small file takes many steps; a read can be made to fail. Saves go to the
// real file system. The gate may be worked from another thread than the reads'.

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "plan/filelayer.h"

namespace plantest {

class SteppedFiles : public FileLayer {
public:
    // bytesPerRead: the most one read gives. The gate starts open.
    explicit SteppedFiles(std::size_t bytesPerRead) : m_nBytesPerRead(bytesPerRead) {}
    ~SteppedFiles() override { OpenGate(); }
    SteppedFiles(const SteppedFiles &) = delete;
    SteppedFiles &operator=(const SteppedFiles &) = delete;

    // From now on each read waits until Allow lets it through.
    void CloseGate() {
        const std::lock_guard lock(m_mutex);
        m_bGateOpen = false;
        m_nAllowed = 0;
    }
    // Lets n more reads through the closed gate.
    void Allow(int n) {
        {
            const std::lock_guard lock(m_mutex);
            m_nAllowed += n;
        }
        m_changed.notify_all();
    }
    // Lets every read through from now on.
    void OpenGate() {
        {
            const std::lock_guard lock(m_mutex);
            m_bGateOpen = true;
        }
        m_changed.notify_all();
    }
    // The read after n reads fails with EIO (-1: none does).
    void FailAfter(int n) {
        const std::lock_guard lock(m_mutex);
        m_nFailAfter = n;
    }
    // Reads that went through, and whether one waits at the gate now.
    int Reads() const {
        const std::lock_guard lock(m_mutex);
        return m_nReads;
    }
    bool Waiting() const {
        const std::lock_guard lock(m_mutex);
        return m_bWaiting;
    }

    std::unique_ptr<Output> Create(const std::string &path, int &err) override {
        return System().Create(path, err);
    }
    std::unique_ptr<Output> Open(const std::string &path, bool append, int &err) override {
        return System().Open(path, append, err);
    }
    int Rename(const std::string &from, const std::string &to) override {
        return System().Rename(from, to);
    }
    int Remove(const std::string &path) override { return System().Remove(path); }
    std::unique_ptr<Input> OpenInput(const std::string &path, std::int64_t &size,
                                     int &err) override {
        auto real = System().OpenInput(path, size, err);
        return real ? std::make_unique<SteppedInput>(std::move(real), *this) : nullptr;
    }

private:
    class SteppedInput : public Input {
    public:
        SteppedInput(std::unique_ptr<Input> real, SteppedFiles &files)
            : m_real(std::move(real)), m_files(files) {}
        int Read(void *data, std::size_t size, std::size_t &got) override {
            got = 0;
            if (!m_files.Pass())
                return EIO;
            return m_real->Read(data, std::min(size, m_files.m_nBytesPerRead), got);
        }

    private:
        std::unique_ptr<Input> m_real;
        SteppedFiles &m_files;
    };

    // Waits at the gate; false when this read is the one to fail.
    bool Pass() {
        std::unique_lock lock(m_mutex);
        m_bWaiting = true;
        m_changed.wait(lock, [this] { return m_bGateOpen || m_nAllowed > 0; });
        m_bWaiting = false;
        if (!m_bGateOpen)
            --m_nAllowed;
        return m_nReads++ != m_nFailAfter;
    }

    const std::size_t m_nBytesPerRead;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bGateOpen = true;
    int m_nAllowed = 0;
    int m_nFailAfter = -1;
    int m_nReads = 0;
    bool m_bWaiting = false;
};

} // namespace plantest
