#include "cli/outofmemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "cli/cliprogram.h"
#include "core/text/texts.h"

namespace {

std::atomic<bool> g_bOutOfMemory{false};
std::terminate_handler g_pPreviousTerminate = nullptr;
// The line said then, worded in the user's language before there is no memory to word it.
char g_szOutOfMemory[kOutOfMemoryLine] = "trivora-plan-cli: out of memory\n";

void NoteOutOfMemory() {
    g_bOutOfMemory.store(true, std::memory_order_relaxed);
    throw std::bad_alloc();
}

[[noreturn]] void TerminateOutOfMemory() {
    bool outOfMemory = g_bOutOfMemory.load(std::memory_order_relaxed);
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
        } catch (...) {
        }
    }
    if (outOfMemory) {
        std::fputs(g_szOutOfMemory, stderr);
        std::_Exit(kCliFailed);
    }
    if (g_pPreviousTerminate)
        g_pPreviousTerminate();
    std::abort();
}

} // namespace

void WordOutOfMemory(char (&line)[kOutOfMemoryLine]) noexcept {
    try {
        const std::string text = "trivora-plan-cli: " + texts::Tr("CliProgram", "内存不足") + "\n";
        std::snprintf(line, kOutOfMemoryLine, "%s", text.c_str());
    } catch (...) {
    }
}

void EndOnOutOfMemory() {
    WordOutOfMemory(g_szOutOfMemory);
    if (std::get_terminate() != TerminateOutOfMemory)
        g_pPreviousTerminate = std::set_terminate(TerminateOutOfMemory);
    std::set_new_handler(NoteOutOfMemory);
}
