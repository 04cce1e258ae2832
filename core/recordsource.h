#pragma once

#include <cstdint>
#include <string>

// Where a record was read from, so that a list or a refusal can name it.
struct RecordSource {
    std::string file;      // file name as the user gave it
    std::int64_t line = 0; // first line of the record [1-based]; 0 when not read from a text file
};
