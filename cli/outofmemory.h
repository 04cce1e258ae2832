#pragma once

#include <cstddef>

// Memory can run out inside a library call that may not throw (the standard library's
// folder listing is one); the program then ends through std::terminate, often with no
// exception left to look at. These handlers make even that end say "out of memory" and
// exit with kCliFailed. They are the process's, installed by main: RunCli itself catches
// the std::bad_alloc it meets and changes no handler, so that tests and fuzz targets run
// it as they are.

// Installs the new handler, which notes that memory ran out and throws std::bad_alloc as
// the default one does, and the terminate handler that ends as out of memory when it was
// (any other end goes on to the handler there was before). Words the line it says then in
// the language texts::Tr has now, while there is memory to word it.
void EndOnOutOfMemory();

// The longest line said when memory runs out, its end included.
inline constexpr std::size_t kOutOfMemoryLine = 128;

// Writes "trivora-plan-cli: out of memory" and a line end, worded in the language texts::Tr
// has now, into line; leaves line as it is when even the wording runs out of memory.
void WordOutOfMemory(char (&line)[kOutOfMemoryLine]) noexcept;
