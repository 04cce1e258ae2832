#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. A broken one names itself on standard error before
// the abort, so that the finding says which property the input broke, not only that it did.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
