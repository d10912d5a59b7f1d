// Components come from blocks kept per size: however many of however many sizes are made and
// destroyed in mixed order, each live component keeps its own bytes, and over-aligned ones keep
// their alignment.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

template <std::size_t N>
class Payload : public Component {
 public:
  void Fill(uint8_t seed) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(seed + i);
  }
  bool Holds(uint8_t seed) const {
    for (std::size_t i = 0; i < N; ++i)
      if (bytes[i] != static_cast<uint8_t>(seed + i)) return false;
    return true;
  }
  std::array<uint8_t, N> bytes{};
};

class alignas(128) Aligned : public Payload<24> {};

struct Made {
  Ref<Component> component;
  std::function<bool()> intact;
  std::uintptr_t alignment;
};

template <class T>
Made Make(SceneObject& o, uint8_t seed, std::uintptr_t alignment = alignof(T)) {
  T* t = o.AddComponent<T>();
  t->Fill(seed);
  return {Ref<Component>(t), [t, seed] { return t->Holds(seed); }, alignment};
}

TEST(ComponentMemory, MixedSizesMadeAndDestroyedKeepTheirOwnBytes) {
  // Sizes below, at and above the pooled range (whole components of 48 to 2 000 bytes or so).
  const std::vector<std::function<Made(SceneObject&, uint8_t)>> kinds{
      [](SceneObject& o, uint8_t s) { return Make<Payload<1>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<8>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<17>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<40>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<150>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<450>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<470>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Payload<2000>>(o, s); },
      [](SceneObject& o, uint8_t s) { return Make<Aligned>(o, s, 128); },
  };
  World world;
  std::vector<Made> live;
  int made = 0;
  for (int round = 0; round < 4; ++round) {
    SceneObject& holder = world.CreateObject("holder");
    for (int i = 0; i < 400; ++i, ++made)
      live.push_back(kinds[static_cast<std::size_t>(made) % kinds.size()](
          holder, static_cast<uint8_t>(made * 7)));
    // Every third one goes, so the next round reuses slots between survivors.
    for (std::size_t i = static_cast<std::size_t>(round); i < live.size(); i += 3)
      world.Destroy(live[i].component.Get());
    world.Step(0.016f);
    std::erase_if(live, [](const Made& m) { return !m.component; });
  }
  ASSERT_GT(live.size(), 500u);
  for (const Made& m : live) {
    EXPECT_TRUE(m.intact());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m.component.Get()) % m.alignment, 0u);
  }
}

// Several megabytes of one size: the blocks then come from more than one of the pools' 2 MB
// arenas, and no component may overlap another or run past the end of its arena.
TEST(ComponentMemory, ManyMegabytesOfOneSizeKeepTheirOwnBytes) {
  using Big = Payload<300>;
  constexpr int kCount = 20000;  // about 7 MB
  World world;
  SceneObject& holder = world.CreateObject("holder");
  std::vector<Big*> made;
  for (int i = 0; i < kCount; ++i) {
    made.push_back(holder.AddComponent<Big>());
    made.back()->Fill(static_cast<uint8_t>(i * 13));
  }
  int intact = 0;
  for (int i = 0; i < kCount; ++i)
    intact += made[static_cast<std::size_t>(i)]->Holds(static_cast<uint8_t>(i * 13));
  EXPECT_EQ(intact, kCount);
}

// Where the pools keep arenas (Linux, no sanitizers), the components of one size made one after
// another lie one after another whatever other sizes are made between them: the update pass then
// streams through one unbroken run, instead of blocks that sit at a fixed stride among other
// sizes' blocks and so share a fraction of the cache's sets.
TEST(ComponentMemory, OneSizeMadeAmongOthersLiesInOneRun) {
#if !defined(__linux__) || defined(__EMSCRIPTEN__) || !defined(MADV_HUGEPAGE) || \
    defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "components have no arenas here";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "components have no arenas here";
#endif
#endif
  // Sizes no other test makes, so that no freed slot of theirs is handed out between.
  using Small = Payload<88>;
  using Middle = Payload<232>;
  using Large = Payload<424>;
  constexpr int kCount = 3000;  // more than one 16 KB block of each, short of a 2 MB arena
  World world;
  SceneObject& holder = world.CreateObject("holder");
  std::vector<std::uintptr_t> small, middle, large;
  for (int i = 0; i < kCount; ++i) {
    small.push_back(reinterpret_cast<std::uintptr_t>(holder.AddComponent<Small>()));
    middle.push_back(reinterpret_cast<std::uintptr_t>(holder.AddComponent<Middle>()));
    large.push_back(reinterpret_cast<std::uintptr_t>(holder.AddComponent<Large>()));
  }
  const auto breaks = [](const std::vector<std::uintptr_t>& made, std::size_t slot) {
    int n = 0;
    for (std::size_t i = 1; i < made.size(); ++i) n += made[i] != made[i - 1] + slot;
    return n;
  };
  const auto slotOf = [](std::size_t size) { return (size + 15) / 16 * 16; };
  // At most the one step into the size's next arena.
  EXPECT_LE(breaks(small, slotOf(sizeof(Small))), 1);
  EXPECT_LE(breaks(middle, slotOf(sizeof(Middle))), 1);
  EXPECT_LE(breaks(large, slotOf(sizeof(Large))), 1);
}

}  // namespace
