// Allocation failure on demand, for tests. Linked into a test program (or
// the host's test build), it replaces the global operator new so that an
// allocation made through it can be made to fail with std::bad_alloc:
//
//   FailAllocationAt(n)        only the n-th allocation from now (1: the next)
//   FailAllocationAbove(bytes) every allocation that would take what was
//                              allocated since, and is still held, past
//                              `bytes` (memory running out, as under ulimit -v)
//
// The host's test build arms it from KELGRID_FAIL_ALLOCATION ("at:N" or
// "above:BYTES") as its main begins, and then says on standard error when it
// makes an allocation fail. Never part of a shipped program.
#pragma once

#include <cstddef>

namespace kel::test {

void FailAllocationAt(std::size_t n);
void FailAllocationAbove(std::size_t bytes);
void StopFailingAllocations();
// Arms as KELGRID_FAIL_ALLOCATION says, if it is set.
void ArmFromEnvironment();

// Allocations made since the last arming (or since the start).
std::size_t AllocationCount();
// Whether an allocation was made to fail since the last arming.
bool AllocationFailed();
// Bytes allocated through operator new and not yet freed, all told: the
// same figure before and after an operation means it leaked nothing.
std::size_t BytesHeld();
// Fills every new block with `byte` (as a debugging heap does), so that a
// member nothing initialises shows; 0 stops it.
void ScribbleNewBlocks(unsigned char byte);

// Stops the failures when the scope ends, however it ends.
struct StopFailingAtScopeEnd {
  StopFailingAtScopeEnd() = default;
  ~StopFailingAtScopeEnd() { StopFailingAllocations(); }
  StopFailingAtScopeEnd(const StopFailingAtScopeEnd&) = delete;
  StopFailingAtScopeEnd& operator=(const StopFailingAtScopeEnd&) = delete;
};

}  // namespace kel::test
