#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/catalogue/catalogue.h"
#include "cli/cliprogram.h"
#include "cli/outofmemory.h"
#include "plan/filelayer.h"

namespace {

void Unlink(const char *path) {
    unlink(path);
}

// Ctrl-C, a closed terminal or a kill in the middle of a long output: the temporary file
// beside the output (gigabytes of a long --tracks run) goes, then the program ends of the
// same signal, so that the shell reports 128 + its number and a script running it stops.
extern "C" void EndOnSignal(int sig) {
    ForEachTemporaryUnderWay(Unlink);
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void RemoveTemporariesOnSignals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        for (const int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, other);
        struct sigaction old {};
        // a signal ignored when the program was started (nohup, a background job) stays so
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaction(sig, &action, nullptr);
    }
}

} // namespace

int main(int argc, char **argv) {
    RemoveTemporariesOnSignals();
    // the line said when memory runs out is worded in the language the run speaks
    catalogue::Use(texts::LanguageOfEnvironment());
    EndOnOutOfMemory();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
