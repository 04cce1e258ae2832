#pragma once

#include <cstdint>
#include <string>

// Why a reader of outside input did not read a file (or read it only up to a line): the one
// shape every reader's result gives its refusal in, for the front ends' messages ("FILE, line
// N: reason").
struct Refusal {
    // 1-based line where the reading stopped; 0 for the input as a whole (of no kind the
    // reader reads, a failed read). 64 bits: a stream may hold more than 2^31 lines.
    std::int64_t line = 0;
    std::string reason; // in the user's language (core/text/texts.h), never empty

    friend bool operator==(const Refusal &, const Refusal &) = default;
};
