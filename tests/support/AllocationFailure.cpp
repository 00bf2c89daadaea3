/*
 * Replaces the global operators new and delete, so that each block carries its size and a chosen
 * allocation can fail. Both allocating functions ask FailHere first and finish in Hand, which
 * fills in the header or reports the failure; the freeing functions read that header to take the
 * size off g_held. Arming sets the mode and restarts the count, while the bytes held are tracked
 * from the start in every mode.
 */
#include "support/AllocationFailure.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

namespace kel::test {

namespace {

enum class Mode { Off, At, Above };

// Plain globals: operator new runs before and after any constructor.
Mode g_mode = Mode::Off;
std::size_t g_count = 0;
std::size_t g_failAt = 0;
std::size_t g_limit = 0;
// Counts the sizes asked for, without headers or padding.
std::size_t g_held = 0;  // bytes of every block not yet freed
std::size_t g_heldAtArming = 0;
bool g_failed = false;
bool g_announce = false;  // armed from the environment: say when it strikes
unsigned char g_scribble = 0;

// g_held is not reset, since blocks from before the arming will still be freed; its present value
// becomes the baseline for Mode::Above.
void Arm(Mode mode) {
  g_mode = mode;
  g_count = 0;
  g_failed = false;
  g_heldAtArming = g_held;
}

bool ShouldFail(std::size_t size) {
  ++g_count;
  switch (g_mode) {
    case Mode::Off:
      return false;
    case Mode::At:
      // Equality lets later allocations succeed again. The count is already raised here, so 1 is
      // the next allocation.
      return g_count == g_failAt;
    case Mode::Above:
      // With 1000 bytes held at arming and a limit of 500, a further 100 passes when 1400 are held
      // and 101 fails. Comparing sums avoids a difference that would wrap once g_held drops below
      // the baseline.
      return g_held + size > g_heldAtArming + g_limit;
  }
  return false;
}

// Each block carries its size in front of it.
struct alignas(std::max_align_t) Header {
  // The struct's alignment makes its size a multiple of it, so the memory after a header keeps the
  // alignment malloc gave.
  std::size_t size;
};

// A block of `size` bytes placed `offset` bytes into `base` (NULL: none
// could be had), its header just before it; the failure as asked.
void* Hand(void* base, std::size_t offset, std::size_t size, bool nothrow) {
  if (base == nullptr) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  // The header ends where the caller's memory begins, so Release finds it from the pointer alone,
  // whatever the offset.
  auto* header = reinterpret_cast<Header*>(static_cast<char*>(base) + offset) - 1;
  header->size = size;
  g_held += size;
  if (g_scribble != 0) std::memset(header + 1, g_scribble, size);
  return header + 1;
}

bool FailHere(std::size_t size) {
  if (!ShouldFail(size)) return false;
  g_failed = true;
  if (g_announce) {
    static const char kLine[] = "KELGRID_FAIL_ALLOCATION: an allocation was made to fail\n";
    // Writes straight to the descriptor, because a stream or string could allocate and enter
    // operator new again.
    [[maybe_unused]] ssize_t ignored = write(2, kLine, sizeof kLine - 1);
  }
  return true;
}

void* Allocate(std::size_t size, bool nothrow) {
  // A null base makes a forced failure end just as a real one does.
  if (FailHere(size)) return Hand(nullptr, 0, size, nothrow);
  return Hand(std::malloc(sizeof(Header) + size), sizeof(Header), size, nothrow);
}

// Over-aligned blocks: `align` bytes in front, the header at their end.
void* AllocateAligned(std::size_t size, std::align_val_t align, bool nothrow) {
  const auto a = static_cast<std::size_t>(align);
  if (FailHere(size)) return Hand(nullptr, 0, size, nothrow);
  // aligned_alloc is given a multiple of the alignment: for a = 64 and size = 100, 227 / 64 * 64
  // gives 192, room for 64 in front and the 100. The header lies in the front part, so `a` must be
  // at least sizeof(Header).
  return Hand(std::aligned_alloc(a, (a + size + a - 1) / a * a), a, size, nothrow);
}

std::size_t Release(void* p) noexcept {
  Header* header = static_cast<Header*>(p) - 1;
  g_held -= header->size;
  return header->size;
}

void Free(void* p) noexcept {
  if (p == nullptr) return;
  // Before the free, as it reads the header inside the block.
  Release(p);
  std::free(static_cast<Header*>(p) - 1);
}

// Needs the alignment the block was allocated with, as that is the distance back to its base.
void FreeAligned(void* p, std::align_val_t align) noexcept {
  if (p == nullptr) return;
  Release(p);
  std::free(static_cast<char*>(p) - static_cast<std::size_t>(align));
}

}  // namespace

void ArmFromEnvironment() {
  const char* setting = std::getenv("KELGRID_FAIL_ALLOCATION");
  if (setting == nullptr) return;
  // Without digits the number is 0, and "at:0" never strikes, as the count starts from 1.
  if (std::strncmp(setting, "at:", 3) == 0) FailAllocationAt(std::strtoull(setting + 3, nullptr, 10));
  if (std::strncmp(setting, "above:", 6) == 0) FailAllocationAbove(std::strtoull(setting + 6, nullptr, 10));
  g_announce = true;
}

void FailAllocationAt(std::size_t n) {
  Arm(Mode::At);
  g_failAt = n;
}

void FailAllocationAbove(std::size_t bytes) {
  Arm(Mode::Above);
  g_limit = bytes;
}

// Leaves the count and g_failed alone, so a test can read them afterwards; counting goes on.
void StopFailingAllocations() { g_mode = Mode::Off; }

std::size_t AllocationCount() { return g_count; }
bool AllocationFailed() { return g_failed; }
std::size_t BytesHeld() { return g_held; }
void ScribbleNewBlocks(unsigned char byte) { g_scribble = byte; }

}  // namespace kel::test

// ---- The replaced global operators ---------------------------------------------------------

void* operator new(std::size_t size) { return kel::test::Allocate(size, false); }
void* operator new[](std::size_t size) { return kel::test::Allocate(size, false); }
// These must return null, since an exception leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return kel::test::Allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return kel::test::Allocate(size, true); }
void operator delete(void* p) noexcept { kel::test::Free(p); }
void operator delete[](void* p) noexcept { kel::test::Free(p); }
// The size passed in is not needed, as the header has it.
void operator delete(void* p, std::size_t) noexcept { kel::test::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { kel::test::Free(p); }
// Called when a constructor throws after a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept { kel::test::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { kel::test::Free(p); }
void* operator new(std::size_t size, std::align_val_t a) { return kel::test::AllocateAligned(size, a, false); }
void* operator new[](std::size_t size, std::align_val_t a) { return kel::test::AllocateAligned(size, a, false); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return kel::test::AllocateAligned(size, a, true);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return kel::test::AllocateAligned(size, a, true);
}
void operator delete(void* p, std::align_val_t a) noexcept { kel::test::FreeAligned(p, a); }
void operator delete[](void* p, std::align_val_t a) noexcept { kel::test::FreeAligned(p, a); }
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { kel::test::FreeAligned(p, a); }
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept { kel::test::FreeAligned(p, a); }
void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept { kel::test::FreeAligned(p, a); }
void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept { kel::test::FreeAligned(p, a); }
