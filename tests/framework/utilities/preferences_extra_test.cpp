#include "framework/utilities/preferences_extra.h"

#include <gtest/gtest.h>

#include <limits>

namespace Framework::Utilities {
namespace {

class PreferencesExtraTest : public ::testing::Test {
 protected:
  Engine::PreferencesStore store;
};

TEST_F(PreferencesExtraTest, BoolIsTrueOnlyForASavedOne) {
  struct Case {
    int saved;
    bool expected;
  };
  const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    store.SetInt("firstStart", c.saved);
    EXPECT_EQ(PreferencesExtra::GetBool(store, "firstStart", false), c.expected) << c.saved;
    EXPECT_EQ(PreferencesExtra::GetBool(store, "firstStart", true), c.expected) << c.saved;
  }
}

TEST_F(PreferencesExtraTest, BoolAbsentYieldsTheDefaultAndSavesAsOneOrZero) {
  EXPECT_FALSE(PreferencesExtra::GetBool(store, "missing"));
  EXPECT_TRUE(PreferencesExtra::GetBool(store, "missing", true));
  PreferencesExtra::SetBool(store, "flag", true);
  EXPECT_EQ(store.GetInt("flag", -1), 1);
  EXPECT_TRUE(PreferencesExtra::GetBool(store, "flag"));
  PreferencesExtra::SetBool(store, "flag", false);
  EXPECT_EQ(store.GetInt("flag", -1), 0);
  EXPECT_FALSE(PreferencesExtra::GetBool(store, "flag", true));
}

TEST_F(PreferencesExtraTest, CompoundValuesRoundTripExactly) {
  const Engine::Vector2 v2(0.1f, -3.75f);
  const Engine::Vector3 v3(1e-7f, 123456.78f, -0.0f);
  const Engine::Vector4 v4(1, 2, 3, std::numeric_limits<float>::max());
  const Engine::Color color{0.2f, 0.4f, 0.6f, 0.8f};
  const Engine::Quaternion rotation = Engine::Euler(10, 20, 30);
  PreferencesExtra::SetVector2(store, "v2", v2);
  PreferencesExtra::SetVector3(store, "v3", v3);
  PreferencesExtra::SetVector4(store, "v4", v4);
  PreferencesExtra::SetColor(store, "color", color);
  PreferencesExtra::SetQuaternion(store, "rotation", rotation);
  EXPECT_EQ(PreferencesExtra::GetVector2(store, "v2"), v2);
  EXPECT_EQ(PreferencesExtra::GetVector3(store, "v3"), v3);
  EXPECT_EQ(PreferencesExtra::GetVector4(store, "v4"), v4);
  EXPECT_EQ(PreferencesExtra::GetColor(store, "color"), color);
  EXPECT_EQ(PreferencesExtra::GetQuaternion(store, "rotation"), rotation);
}

TEST_F(PreferencesExtraTest, SavedTextIsJsonWithFieldsByName) {
  PreferencesExtra::SetVector3(store, "v", Engine::Vector3(1.5f, 0.1f, -2.0f));
  EXPECT_EQ(store.GetString("v"), R"({"x":1.5,"y":0.1,"z":-2.0})");
  PreferencesExtra::SetColor(store, "c", Engine::Color{1, 0.5f, 0, 1});
  EXPECT_EQ(store.GetString("c"), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
  PreferencesExtra::SetQuaternion(store, "q", Engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(store.GetString("q"), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
}

TEST_F(PreferencesExtraTest, MissingKeyYieldsTheDefault) {
  EXPECT_EQ(PreferencesExtra::GetVector2(store, "none"), Engine::Vector2(0));
  EXPECT_EQ(PreferencesExtra::GetVector3(store, "none"), Engine::Vector3(0));
  EXPECT_EQ(PreferencesExtra::GetVector4(store, "none"), Engine::Vector4(0));
  EXPECT_EQ(PreferencesExtra::GetColor(store, "none"), (Engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(PreferencesExtra::GetQuaternion(store, "none"), Engine::Quaternion(1, 0, 0, 0));
  const Engine::Vector3 fallback(4, 5, 6);
  EXPECT_EQ(PreferencesExtra::GetVector3(store, "none", fallback), fallback);
}

TEST_F(PreferencesExtraTest, DamagedTextYieldsTheDefaultFieldByField) {
  const Engine::Vector3 fallback(4, 5, 6);
  struct Case {
    const char* saved;
    Engine::Vector3 expected;
  };
  const Case cases[] = {
      {"not json", fallback},
      {"[1,2,3]", fallback},
      {"", fallback},
      {R"({"x":1})", {1, 5, 6}},
      {R"({"x":"1","y":null,"z":2})", {4, 5, 2}},
      {R"({"x":1e300,"y":7,"z":8})", {4, 7, 8}},  // beyond the float range
  };
  for (const Case& c : cases) {
    store.SetString("v", c.saved);
    EXPECT_EQ(PreferencesExtra::GetVector3(store, "v", fallback), c.expected) << c.saved;
  }
  store.SetInt("v", 3);  // a key of another kind holds no text
  EXPECT_EQ(PreferencesExtra::GetVector3(store, "v", fallback), fallback);

  store.SetString("q", R"({"x":0,"y":0,"z":0})");
  EXPECT_EQ(PreferencesExtra::GetQuaternion(store, "q"), Engine::Quaternion(1, 0, 0, 0));
}

TEST_F(PreferencesExtraTest, NonFiniteFieldsReadBackAsTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PreferencesExtra::SetVector2(store, "v", Engine::Vector2(nan, 2));
  EXPECT_EQ(PreferencesExtra::GetVector2(store, "v", Engine::Vector2(9, 9)), Engine::Vector2(9, 2));
}

}  // namespace
}  // namespace Framework::Utilities
