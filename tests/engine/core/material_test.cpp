// Materials by property name, and the renderer colour that follows a shared material.

#include "engine/core/material.h"

#include <gtest/gtest.h>

#include "engine/core/mesh_renderer.h"
#include "engine/core/texture.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// A lookup returns the stored value, or the caller's fallback while the name is unset. Setting
// _Exposure to 1.25 and then to 2 leaves one entry, so together with _Rotation there are two
// floats.
TEST(Material, PropertiesReadWhatWasLastSetAndTheFallbackUntilThen) {
  World world;
  Material& m = world.Assets().Create<Material>("Sky");
  Texture& cube = world.Assets().Create<Texture>("Cube");
  EXPECT_FALSE(m.HasFloat("_Exposure"));
  EXPECT_EQ(m.GetFloat("_Exposure", 0.5f), 0.5f);
  EXPECT_EQ(m.GetTexture("_Tex"), nullptr);

  m.SetFloat("_Exposure", 1.25f);
  m.SetFloat("_Rotation", 45);
  m.SetFloat("_Exposure", 2);
  m.SetTexture("_Tex", &cube);
  m.SetColor("_Tint", Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetFloat("_Exposure", 0), 2);
  EXPECT_EQ(m.GetFloat("_Rotation", 0), 45);
  EXPECT_EQ(m.floats.size(), 2u);  // a second set replaces, it does not add
  EXPECT_EQ(m.GetTexture("_Tex"), &cube);
  EXPECT_EQ(m.GetColor("_Tint", Color(0, 0, 0, 0)), Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetColor("_BaseColor", Color(0, 1, 0, 1)), Color(0, 1, 0, 1));

  // Null is a valid value here: the lookup then reads as it did before any texture was set.
  m.SetTexture("_Tex", nullptr);
  EXPECT_EQ(m.GetTexture("_Tex"), nullptr);
}

TEST(Material, RenderersSharingItDrawItsBaseColourAndOthersKeepTheirOwn) {
  World world;
  Material& ground = world.Assets().Create<Material>("Ground");
  auto& a = *world.CreateObject("A").AddComponent<MeshRenderer>();
  auto& b = *world.CreateObject("B").AddComponent<MeshRenderer>();
  auto& plain = *world.CreateObject("C").AddComponent<MeshRenderer>();
  a.material = b.material = &ground;
  // All three start from the same colour, so a later difference can only come from the material.
  a.color = b.color = plain.color = Color(0.2f, 0.2f, 0.2f, 1);

  // A material without "_BaseColor" leaves the renderer's colour.
  EXPECT_EQ(a.DrawColor(), Color(0.2f, 0.2f, 0.2f, 1));
  // Only the material changes. The renderers a and b must show the new colour without being
  // touched, while plain has no material and keeps its own.
  ground.SetColor("_BaseColor", Color(0.9f, 0.1f, 0.3f, 1));
  EXPECT_EQ(a.DrawColor(), Color(0.9f, 0.1f, 0.3f, 1));
  EXPECT_EQ(b.DrawColor(), Color(0.9f, 0.1f, 0.3f, 1));
  EXPECT_EQ(plain.DrawColor(), Color(0.2f, 0.2f, 0.2f, 1));
}

}  // namespace
}  // namespace Engine
