// Memory running out anywhere in a run: the program says "out of memory" and exits 1,
// never 2 (that would blame the input) and never by a crash. The allocation operators of
// this test program fail one chosen allocation on request, in turn every one a run makes;
// each such run happens in a child process, so that one which ends the process is seen
// as the program would end. A failure that a fallback takes in is fine when the outputs are
// the ones a run without it gives.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <streambuf>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/outofmemory.h"
#include "tests/cli/clitesting.h"
#include "tests/support/sanitizers.h"

using namespace clitest;

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> g_nAllocationsLeft{-1};
std::atomic<long> g_nAllocations{0};

[[maybe_unused]] void *Allocate(std::size_t size) {
    g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    // As every operator new does when memory runs out: the new handler first.
    if (g_nAllocationsLeft.load(std::memory_order_relaxed) >= 0 &&
        g_nAllocationsLeft.fetch_sub(1, std::memory_order_relaxed) == 0) {
        if (const std::new_handler handler = std::get_new_handler())
            handler();
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// A stream buffer over a fixed array: writing to it allocates nothing.
template <std::size_t Size> class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { setp(m_bytes.data(), m_bytes.data() + m_bytes.size()); }
    std::string_view Text() const { return {pbase(), static_cast<std::size_t>(pptr() - pbase())}; }

private:
    std::array<char, Size> m_bytes{};
};

// What a run without any failure gives: standard output and the files it writes.
struct Reference {
    std::string out;
    std::vector<std::pair<std::string, std::string>> files; // path, content
};

constexpr int kFewerAllocations = 100; // the run needed fewer allocations than asked
constexpr int kWrongOutput = 101;      // the run went through but gave other outputs

// What one run with allocation n failing ended as.
struct Ending {
    bool signalled = false;
    int status = 0;
    std::string err;
};

Ending RunFailingAllocation(const std::vector<std::string> &args, long n,
                            const Reference &reference) {
    int fds[2];
    if (pipe(fds) != 0)
        return {true, 0, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        FixedBuffer<65536> outBuffer;
        FixedBuffer<8192> errBuffer;
        std::ostream out(&outBuffer), err(&errBuffer);
        EndOnOutOfMemory(); // as the program's main does
        g_nAllocationsLeft = n;
        const int status = RunCli(args, out, err);
        const bool failed = g_nAllocationsLeft < 0;
        const std::string_view text = errBuffer.Text();
        if (write(2, text.data(), text.size()) < 0)
            _exit(99);
        if (!failed)
            _exit(kFewerAllocations);
        // A failure a fallback took in (a sort without its spare buffer) must leave the
        // outputs as they would have been.
        bool same = outBuffer.Text() == reference.out;
        for (const auto &[path, content] : reference.files)
            same = same && Slurp(path) == content;
        _exit(status == kCliOk && !same ? kWrongOutput : status);
    }
    close(fds[1]);
    Ending e;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        e.err.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int raw = 0;
    waitpid(child, &raw, 0);
    e.signalled = WIFSIGNALED(raw);
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WTERMSIG(raw);
    return e;
}

} // namespace

// The sanitizer owns the allocator there; the sweep runs in the other builds.
#ifndef TRIVORA_TEST_ASAN
void *operator new(std::size_t size) {
    return Allocate(size);
}
void *operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}

#endif

TEST(CliMemory, RunningOutIsExitOneOutOfMemory) {
#ifdef TRIVORA_TEST_ASAN
    GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail one allocation";
#endif
    TempDir dir;
    ASSERT_EQ(Cli(With(SampleArgs("2025-04-16 06:00"), {"--save", dir / "n.alm"})).status, 0);
    // Both readers and every output that needs no Qt, standard output included.
    const auto args =
        With(SampleArgs("2025-04-16 06:00"), {"--almanac", dir / "n.alm", "--epochs", dir / "e.csv",
                                              "--tracks", "-", "--save", dir / "again.alm"});
    g_nAllocations = 0;
    const Outcome clean = Cli(args);
    ASSERT_EQ(clean.status, 0);
    const long total = g_nAllocations;
    ASSERT_GT(total, 100);
    const Reference reference{
        clean.out,
        {{dir / "e.csv", Slurp(dir / "e.csv")}, {dir / "again.alm", Slurp(dir / "again.alm")}}};

    long outOfMemory = 0;
    for (long n = 0; n < total; ++n) {
        const Ending e = RunFailingAllocation(args, n, reference);
        if (!e.signalled && (e.status == kFewerAllocations || e.status == kCliOk))
            continue;
        ASSERT_FALSE(e.signalled) << "allocation " << n << ": signal " << e.status << "\n" << e.err;
        EXPECT_EQ(e.status, kCliFailed) << "allocation " << n << "\n" << e.err;
        EXPECT_NE(e.err.find("trivora-plan-cli: out of memory\n"), std::string::npos)
            << "allocation " << n << "\n"
            << e.err;
        ++outOfMemory;
    }
    EXPECT_GT(outOfMemory, total / 2);
}
