// Components come from blocks kept per size: however many of however many sizes are made and
// destroyed in mixed order, each live component keeps its own bytes, and over-aligned ones keep
// their alignment.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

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

}  // namespace
