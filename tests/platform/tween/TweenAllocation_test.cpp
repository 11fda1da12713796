// Counts heap allocations made while the tween service advances running tweens: its frame
// phase must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"

namespace {
// Off except around the measured loop, so setup and the test framework are not counted.
bool countAllocations = false;
int allocations = 0;
}  // namespace

// Replaces the allocator for the whole program this is linked into. malloc(0) may return null,
// which would look like exhausted memory, so at least one byte is requested.
void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countAllocations) ++allocations;
  return std::malloc(size ? size : 1);
}

// The replaced new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace qv {
namespace {

TEST(TweenAllocation, TheFramePhaseDoesNotAllocate) {
  World world;
  TweenService& tweens = TweenService::Get();
  int steps = 0;
  for (int i = 0; i < 500; ++i) {
    Transform& moved = world.CreateObject("moved").transform();
    tweens.Move(moved, Vec3(i), 0.2f + i % 3 * 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Transform& popped = world.CreateObject("popped").transform();
    Tween pop = tweens.Sequence();
    // A cycle lasts 0.45 s, so pops with three loops end after 1.35 s, inside the two measured
    // seconds. Ending a tween is thus covered as well as advancing one.
    pop.Append(tweens.Scale(popped, 1.2f, 0.15f))
        .Append(tweens.Scale(popped, 0.8f, 0.15f))
        .AppendCallback([&] { ++steps; })
        .Append(tweens.Scale(popped, 1.f, 0.15f))
        .SetLoops(i % 2 ? -1 : 3);
    tweens.LocalMoveY(popped, 3, 0.5f).SetRealTime().SetDelay(i % 4 * 0.1f);
  }
  // One ordinary frame before counting, so allocations made in it are left out.
  world.Step(1 / 60.f);

  // The loop calls the tween service directly with a copy of the clock, so the world's other work
  // cannot add to the count.
  TimeState time = world.time();
  time.deltaTime = time.unscaledDeltaTime = 1 / 60.f;
  allocations = 0;
  countAllocations = true;
  for (int frame = 0; frame < 120; ++frame) {
    ++time.frameCount;
    tweens.Frame(time);
  }
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  // Guards against a zero count only because nothing ran.
  EXPECT_GT(steps, 500);
  // 500 moves and 250 endless pops.
  EXPECT_EQ(tweens.ActiveCount(), 750);  // the moves and the endless pops
}

}  // namespace
}  // namespace qv
