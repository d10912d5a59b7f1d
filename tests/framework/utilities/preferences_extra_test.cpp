/*
 * Checks the helpers that keep bools, vectors, colours and rotations in a preferences store: a
 * bool travels as an int, a compound value as JSON text with one number per component. The
 * fixture's tests save through a setter, or plant raw text, and then read through the matching
 * getter, often with a default that would give a wrong answer away. The last test is driven by a
 * table that reduces each kind of value to four floats, so one loop can push awkward floats
 * through every kind, flush them to disk and read them back through a second store.
 */
#include "framework/utilities/preferences_extra.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace Framework::Utilities {
namespace {

// Googletest builds a new fixture object for each test, so each test works on a store object of
// its own.
class PreferencesExtraTest : public ::testing::Test {
 protected:
  Engine::PreferencesStore store;
};

TEST_F(PreferencesExtraTest, BoolIsTrueOnlyForASavedOne) {
  struct Case {
    int saved;
    bool expected;
  };
  // 2 and -1 are what tell a test for "equal to 1" from a test for "not zero".
  const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    store.SetInt("firstStart", c.saved);
    EXPECT_EQ(PreferencesExtra::GetBool(store, "firstStart", false), c.expected) << c.saved;
    // With a default of true, a saved 0, 2 or -1 must still read as false: the default is for
    // absent keys, not for odd values.
    EXPECT_EQ(PreferencesExtra::GetBool(store, "firstStart", true), c.expected) << c.saved;
  }
}

TEST_F(PreferencesExtraTest, BoolAbsentYieldsTheDefaultAndSavesAsOneOrZero) {
  EXPECT_FALSE(PreferencesExtra::GetBool(store, "missing"));
  EXPECT_TRUE(PreferencesExtra::GetBool(store, "missing", true));
  PreferencesExtra::SetBool(store, "flag", true);
  // The default of -1 is neither 1 nor 0, so a key that was never written cannot pass for a saved
  // bool.
  EXPECT_EQ(store.GetInt("flag", -1), 1);
  EXPECT_TRUE(PreferencesExtra::GetBool(store, "flag"));
  PreferencesExtra::SetBool(store, "flag", false);
  EXPECT_EQ(store.GetInt("flag", -1), 0);
  // Only the saved 0 can produce false here, as the default says true.
  EXPECT_FALSE(PreferencesExtra::GetBool(store, "flag", true));
}

TEST_F(PreferencesExtraTest, CompoundValuesRoundTripExactly) {
  const Engine::Vector2 v2(0.1f, -3.75f);
  // The sign of a zero is left to the restart test, which compares bits, since -0.0f == 0.0f is
  // true for floats.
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
  // The exact text pins the field order, the ".0" on whole numbers and the short form of a float:
  // 0.1f widened to double would print as 0.10000000149011612.
  EXPECT_EQ(store.GetString("v"), R"({"x":1.5,"y":0.1,"z":-2.0})");
  PreferencesExtra::SetColor(store, "c", Engine::Color{1, 0.5f, 0, 1});
  EXPECT_EQ(store.GetString("c"), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
  // The constructor takes w first while the text puts w last, so (1, 0, 0, 0) is the rotation that
  // turns nothing.
  PreferencesExtra::SetQuaternion(store, "q", Engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(store.GetString("q"), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
}

TEST_F(PreferencesExtraTest, MissingKeyYieldsTheDefault) {
  EXPECT_EQ(PreferencesExtra::GetVector2(store, "none"), Engine::Vector2(0));
  EXPECT_EQ(PreferencesExtra::GetVector3(store, "none"), Engine::Vector3(0));
  EXPECT_EQ(PreferencesExtra::GetVector4(store, "none"), Engine::Vector4(0));
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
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
  // Text that is no JSON object gives the whole fallback. Otherwise each field stands alone: a
  // missing one, a string or a null takes its own part of the fallback, so "x":"1" reads as 4
  // while "z":2 is kept. 1e300 is a valid JSON number but exceeds the largest float, about 3.4e38,
  // so x falls back to 4 and y and z stay 7 and 8.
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

  // Only w is missing, and it comes from the default rotation, whose w is 1, so the three saved
  // zeros complete to the identity.
  store.SetString("q", R"({"x":0,"y":0,"z":0})");
  EXPECT_EQ(PreferencesExtra::GetQuaternion(store, "q"), Engine::Quaternion(1, 0, 0, 0));
}

TEST_F(PreferencesExtraTest, NullFieldsOfOlderSavesReadBackAsTheDefault) {
  // x is null and takes the default's 9, y keeps its saved 2. A setter must therefore not write
  // null for a NaN, or the restart test would read back its default instead.
  store.SetString("v", R"({"x":null,"y":2.0})");
  EXPECT_EQ(PreferencesExtra::GetVector2(store, "v", Engine::Vector2(9, 9)), Engine::Vector2(9, 2));
}

// Plain == would be wrong both ways: it rejects NaN against NaN and accepts 0.0f against -0.0f.
// Any NaN matches any other, whatever its payload; all other values must agree in every bit.
bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Saves the fields under a key, restarts the game and reads them back; the fields a kind does
// not have are left as they were.
using Fields = std::array<float, 4>;
// One row of the table below. The lambdas capture nothing, which is what lets them convert to
// these plain function pointers.
struct Kind {
  const char* name;
  // Only the first fieldCount entries of Fields take part; load fills the rest with 0 and they are
  // not compared.
  size_t fieldCount;
  void (*save)(Engine::PreferencesStore&, const std::string& key, const Fields&);
  Fields (*load)(const Engine::PreferencesStore&, const std::string& key);
};

// Every load passes 7 as the default. No test case saves a 7, so a field that was lost or rejected
// shows up as a mismatch.
const Kind kKinds[] = {
    {"Float", 1,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       // A single float goes straight to the store, so this row covers the store's own float
       // format rather than the JSON text.
       s.SetFloat(k, f[0]);
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       return Fields{s.GetFloat(k, 7), 0, 0, 0};
     }},
    {"Vector2", 2,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       PreferencesExtra::SetVector2(s, k, {f[0], f[1]});
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       const Engine::Vector2 v = PreferencesExtra::GetVector2(s, k, Engine::Vector2(7));
       return Fields{v.x, v.y, 0, 0};
     }},
    {"Vector3", 3,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       PreferencesExtra::SetVector3(s, k, {f[0], f[1], f[2]});
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       const Engine::Vector3 v = PreferencesExtra::GetVector3(s, k, Engine::Vector3(7));
       return Fields{v.x, v.y, v.z, 0};
     }},
    {"Vector4", 4,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       PreferencesExtra::SetVector4(s, k, {f[0], f[1], f[2], f[3]});
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       const Engine::Vector4 v = PreferencesExtra::GetVector4(s, k, Engine::Vector4(7));
       return Fields{v.x, v.y, v.z, v.w};
     }},
    {"Color", 4,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       PreferencesExtra::SetColor(s, k, {f[0], f[1], f[2], f[3]});
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       const Engine::Color c = PreferencesExtra::GetColor(s, k, Engine::Color{7, 7, 7, 7});
       return Fields{c.r, c.g, c.b, c.a};
     }},
    {"Quaternion", 4,
     [](Engine::PreferencesStore& s, const std::string& k, const Fields& f) {
       // Fields holds x, y, z, w, so f[3] has to go first here to match the order in which load
       // returns them.
       PreferencesExtra::SetQuaternion(s, k, Engine::Quaternion(f[3], f[0], f[1], f[2]));
     },
     [](const Engine::PreferencesStore& s, const std::string& k) {
       const Engine::Quaternion q =
           PreferencesExtra::GetQuaternion(s, k, Engine::Quaternion(7, 7, 7, 7));
       return Fields{q.x, q.y, q.z, q.w};
     }},
};

// The kinds have 1 + 2 + 3 + 4 + 4 + 4 = 18 fields, and 9 values in each make 162 cases, under the
// keys k0 to k161.
TEST(PreferencesExtraFileTest, EveryKindKeepsEveryFloatAcrossARestart) {
  // JSON has no number for NaN or the infinities, and the smallest denormal is lost by a parser or
  // printer that flushes to zero.
  const float values[] = {
      std::numeric_limits<float>::quiet_NaN(),  std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),  -0.0f,
      std::numeric_limits<float>::max(),        -std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(),        std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min()};
  // Declared before the stores so that it is destroyed after them.
  TestSupport::ScopedTempDirectory dir;
  const auto storeOnDisk = [&dir] {
    // Each call makes a new store and backend over the same directory, so the directory is all
    // that two stores have in common.
    return Engine::PreferencesStore(std::make_unique<Engine::FilePreferencesBackend>(dir.Path()));
  };
  // Each float in each field of each kind, under a key of its own.
  const auto forEachCase = [&](auto visit) {
    // Starts again at 0 on each call. The loops run in a fixed order, so the saving pass and the
    // loading pass give the same case the same key.
    int number = 0;
    for (const Kind& kind : kKinds)
      for (const float value : values)
        for (size_t field = 0; field < kind.fieldCount; ++field) {
          // The fillers differ from one another, so swapped fields are noticed. For Vector2 with
          // NaN in field 1 this becomes {0.5, NaN, -3, 4}, of which the first two are saved.
          Fields fields{0.5f, 2.0f, -3.0f, 4.0f};
          fields[field] = value;
          // Appended rather than `"k" + std::to_string(...)`, which GCC 12 at -O3 takes for
          // an overlapping copy (a false -Werror=restrict).
          std::string key = "k";
          key += std::to_string(number++);
          visit(kind, key, fields, field);
        }
  };
  {
    // The block ends this store's life before the second one opens the directory.
    Engine::PreferencesStore store = storeOnDisk();
    forEachCase([&](const Kind& kind, const std::string& key, const Fields& fields, size_t) {
      kind.save(store, key, fields);
    });
    // Reading back means nothing if the write failed, so the test stops here in that case.
    ASSERT_TRUE(store.Flush());
  }
  const Engine::PreferencesStore restarted = storeOnDisk();
  forEachCase([&](const Kind& kind, const std::string& key, const Fields& saved, size_t field) {
    // All fields of the kind are compared, not just the special one, to catch a NaN or infinity
    // that spoils its neighbours.
    const Fields loaded = kind.load(restarted, key);
    for (size_t i = 0; i < kind.fieldCount; ++i)
      EXPECT_TRUE(SameFloat(loaded[i], saved[i]))
          << kind.name << " with " << saved[field] << " in field " << field << ": field " << i
          << " read back as " << loaded[i];
  });
}

}  // namespace
}  // namespace Framework::Utilities
