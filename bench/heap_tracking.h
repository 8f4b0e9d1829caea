#pragma once

// Heap use of the whole process, as the benchmark programs that link heap_tracking.cpp see it.
// That file replaces malloc, free and their relatives for the program and every library it
// loads (Qt, the database client libraries, the C++ runtime), so QString data, driver buffers
// and operator new are all counted. Sizes are the usable sizes of the blocks, as the C library
// hands them out.

#include <cstdint>

namespace heap {

// Bytes in blocks allocated and not yet freed.
std::int64_t current();
// The highest value current() reached since the last resetPeak().
std::int64_t peak();
// Blocks handed out so far (malloc, calloc, realloc to a new size, the aligned ones).
std::int64_t allocations();
// Starts a new peak at the current use.
void resetPeak();
// True when the replacement is in effect (a test allocation was counted).
bool active();

} // namespace heap
