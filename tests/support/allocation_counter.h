#pragma once
// Counts the heap allocations a program makes through the C++ allocation functions (ours and the
// libraries' alike). A program gets the counter by compiling allocation_counter.cpp in, which
// replaces the global operator new and delete; only one such file may be in a program.
namespace test_support::allocations {

// Counts from zero from now on.
void Start();
// Stops counting; Count() keeps what was counted.
void Stop();
// The allocations counted since the last Start.
long Count();

}  // namespace test_support::allocations
