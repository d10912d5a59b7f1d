/*
 * Loads content from fixture directories, inline JSON and temporary files, then checks the
 * objects, assets and diagnostics that come out. Tests of good content start from LoadedGame,
 * which registers the types, loads everything and runs the first scene, and then look objects up
 * by path. Each broken fixture goes through one parameterized test, which expects a single
 * diagnostic at a given place and the rest of the content intact. In the order of calls, types are
 * registered before content is read, and a world step follows a scene load before its result is
 * looked at.
 */
#include "engine/data/content_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "content_test_types.h"
#include "engine/core/log.h"
#include "engine/data/object_tree_reader.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "support/case_name.h"

namespace ContentTest {
namespace {

// A world with the valid fixture loaded and its main scene running.
struct LoadedGame {
  // The members are built in declaration order, so world exists before loader takes it and
  // outlives it on destruction. RegisterTypes has to come before LoadAll, which needs the types to
  // read the fields, and the step after LoadScene completes the load that the tests then inspect.
  LoadedGame() : loader(world, FixturePath("valid")) {
    RegisterTypes();
    loader.Diagnostics().SetLogging(false);
    // The result is kept for the test to assert, because a fatal gtest assertion cannot be used in
    // a constructor.
    loaded = loader.LoadAll();
    world.Scenes().LoadScene(0);
    world.Step(0.016f);
  }
  World world;
  ContentLoader loader;
  bool loaded = false;
};

TEST(ContentLoaderTest, LoadsEveryFieldKindAndLinksReferences) {
  LoadedGame game;
  ASSERT_TRUE(game.loaded);
  ASSERT_EQ(game.loader.Diagnostics().All().size(), 0u) << Describe(game.loader.Diagnostics());
  World& world = game.world;
  auto* settings = world.Assets().Find<Settings>("Settings");
  ASSERT_NE(settings, nullptr);

  SceneObject* player = FindInScene(world, "Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Tag(), "Player");
  EXPECT_EQ(player->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(player->GetTransform().LocalScale(), Vector3(2, 2, 2));
  // Compared by distance with a small tolerance, since the rotation arithmetic need not land
  // exactly on the axis.
  EXPECT_LT(glm::length(player->GetTransform().Forward() - Vector3(1, 0, 0)), 1e-4f);

  const Probe* p = player->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->speed, 5.5f);
  EXPECT_EQ(p->label, "hero");
  EXPECT_EQ(p->mode, Mode::Run);
  // A green byte of 128 becomes 128 / 255, about 0.502, and not exactly one half.
  EXPECT_EQ(p->tint, (Color{1, 128.0f / 255.0f, 0, 1}));
  EXPECT_EQ(p->steps, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(p->triple, (std::array<int, 3>{7, 8, 9}));
  EXPECT_EQ(p->target.Get(), FindInScene(world, "Player/Root"));
  EXPECT_EQ(p->buddy.Get(), FindComponent<Probe>(world, "Enemy"));
  // The anchor is a reference to a component, the target above one to an object; both lead to
  // Player/Root, one to its Transform and the other to the object itself.
  EXPECT_EQ(p->anchor.Get(), &FindInScene(world, "Player/Root")->GetTransform());
  EXPECT_EQ(p->settings, settings);
  EXPECT_EQ(p->spawnPrefab.Get(), game.loader.FindPrefab("Bullet"));
  EXPECT_EQ(p->spawn.label, "first");
  EXPECT_EQ(p->spawn.anchor.Get(), FindInScene(world, "Enemy"));
  ASSERT_EQ(p->spawns.size(), 2u);
  EXPECT_EQ(p->spawns[1].anchor.Get(), player);
  EXPECT_EQ(p->gradient.Evaluate(1), (Color{0, 0, 1, 1}));
  EXPECT_EQ(p->curve.Interpolation(), CurveInterpolation::Smooth);
  // Only the number of bindings is checked here. CallbacksFromContentCallTheirTargets invokes them
  // and checks what they do.
  EXPECT_EQ(p->onHit.BindingCount(), 3);
  EXPECT_EQ(p->onScore.BindingCount(), 2);

  const SceneObject* enemy = FindInScene(world, "Enemy");
  EXPECT_EQ(enemy->Layer(), 2);
  EXPECT_FALSE(enemy->GetComponent<Probe>()->Enabled());

  // The assets: fields, references to assets before and after them in file order, a prefab.
  EXPECT_EQ(settings->gravity, 20.0f);
  EXPECT_EQ(settings->fallback, world.Assets().Find<Settings>("Backup"));
  ASSERT_EQ(settings->extras.size(), 2u);
  // extras holds base class pointers, so one list can mix asset classes; this entry is an Other,
  // found by name without a type.
  EXPECT_EQ(settings->extras[0], world.Assets().Find("Other"));
  EXPECT_EQ(settings->bullet.Get(), game.loader.FindPrefab("Bullet"));
  // OnLoaded runs once, after everything is linked, prefabs included.
  EXPECT_EQ(settings->loadedCalls, 1);
  EXPECT_TRUE(settings->bulletAtLoad);
}

TEST(ContentLoaderTest, PrefabInstancesTakeOverridesAndPointIntoThemselves) {
  LoadedGame game;
  World& world = game.world;
  SceneObject* shot = FindInScene(world, "Shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Tag(), "Bullet");
  EXPECT_EQ(shot->Layer(), 3);
  EXPECT_EQ(shot->GetTransform().Position(), Vector3(0, 0, 5));
  const Probe* probe = shot->GetComponent<Probe>();
  EXPECT_EQ(probe->speed, 45.0f);
  EXPECT_EQ(FindComponent<Probe>(world, "Shot/Trail")->label, "hot");
  EXPECT_NE(FindInScene(world, "Shot/Spark"), nullptr);
  // The reference must lead to the Trail of this instance. Had it been copied unchanged from the
  // template, it would point at the template's Trail, which is not in the scene.
  EXPECT_EQ(probe->target.Get(), FindInScene(world, "Shot/Trail"));
  // The template keeps its own values.
  SceneObject* bullet = game.loader.FindPrefab("Bullet");
  ASSERT_NE(bullet, nullptr);
  // The instance above has a speed of 45 and a label of hot, the template still 30 and trail:
  // overrides are written to the instance and not to the object it was made from.
  EXPECT_EQ(bullet->GetComponent<Probe>()->speed, 30.0f);
  EXPECT_EQ(bullet->GetTransform().Find("Trail")->GetSceneObject().GetComponent<Probe>()->label,
            "trail");
}

TEST(ContentLoaderTest, AwakeRunsOnceTheWholeTreeIsLinkedAndNeverOnTemplates) {
  LoadedGame game;
  const Probe* p = FindComponent<Probe>(game.world, "Player");
  EXPECT_EQ(p->awakeCalls, 1);
  // Probe::Awake noted whether its references resolved at that moment. Looking at them now would
  // prove nothing, as they could have been linked after Awake.
  EXPECT_TRUE(p->targetAtAwake);
  EXPECT_TRUE(p->buddyAtAwake);  // a root that comes later in the file
  SceneObject* bullet = game.loader.FindPrefab("Bullet");
  // Templates stay inactive, so their Awake count remains 0 although they live in the same world
  // as the scene.
  EXPECT_FALSE(bullet->ActiveInHierarchy());
  EXPECT_EQ(bullet->GetComponent<Probe>()->awakeCalls, 0);
}

TEST(ContentLoaderTest, CallbacksFromContentCallTheirTargets) {
  LoadedGame game;
  World& world = game.world;
  Probe* p = FindComponent<Probe>(world, "Player");
  Counter* root = FindComponent<Counter>(world, "Player/Root");
  // One Invoke runs all three bindings of onHit: a method on a component, a method on an asset,
  // and switching an object off.
  p->onHit.Invoke();
  EXPECT_EQ(root->value, 1);
  EXPECT_EQ(world.Assets().Find<Settings>("Settings")->bumps, 1);
  EXPECT_FALSE(FindInScene(world, "Enemy")->ActiveSelf());
  // The entry without a constant gets the passed value, the one with a constant its constant.
  p->onScore.Invoke(5);
  // Counter::Add appends each amount, so the comparison also fixes the order in which the bindings
  // run.
  EXPECT_EQ(root->added, (std::vector<int>{5, 100}));
}

TEST(ContentLoaderTest, InstantiatingALoadedPrefabPointsTheCopyAtItsOwnObjects) {
  LoadedGame game;
  World& world = game.world;
  SceneObject* bullet = game.loader.FindPrefab("Bullet");
  // References inside the prefab must be redirected to the copy, while those to things outside it,
  // such as the asset and the other prefab, stay as they are.
  SceneObject& copy = world.Instantiate(*bullet);
  Probe* probe = copy.GetComponent<Probe>();
  SceneObject& trail = copy.GetTransform().Find("Trail")->GetSceneObject();
  EXPECT_EQ(probe->target.Get(), &trail);
  EXPECT_EQ(probe->buddy.Get(), trail.GetComponent<Probe>());
  EXPECT_EQ(probe->settings, world.Assets().Find<Settings>("Settings"));
  EXPECT_EQ(probe->spawnPrefab.Get(), game.loader.FindPrefab("Armory"));
  // No step runs between Instantiate and this check, so Awake has to happen within the call.
  EXPECT_EQ(probe->awakeCalls, 1);
  probe->onHit.Invoke();
  EXPECT_EQ(trail.GetComponent<Probe>()->pings, 1);
  // The callback's target has to be redirected like the other references. If the copy still called
  // the template's Trail, the ping would be counted here instead of on the line above.
  EXPECT_EQ(bullet->GetTransform().Find("Trail")->GetSceneObject().GetComponent<Probe>()->pings, 0);

  // A prefab holding an instance of another: built on demand, and linked inside itself.
  SceneObject* armory = game.loader.FindPrefab("Armory");
  ASSERT_NE(armory, nullptr);
  Transform* loaded = armory->GetTransform().Find("Loaded");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->LocalPosition(), Vector3(0, 1, 0));
  // Here the instance sits one level down, so its own root is Loaded and not Armory; its target
  // must be the Trail under Loaded.
  EXPECT_EQ(loaded->GetSceneObject().GetComponent<Probe>()->target.Get(),
            &loaded->Find("Trail")->GetSceneObject());
}

TEST(ContentLoaderTest, LevelScenesLoadThroughTheSceneSource) {
  LoadedGame game;
  World& world = game.world;
  ASSERT_EQ(world.Scenes().BuildList(), (std::vector<std::string>{"Game", "Level1"}));
  auto op = world.Scenes().LoadScene("Level1");
  world.Step(0.016f);
  ASSERT_TRUE(op->Done());
  EXPECT_FALSE(op->Failed());
  EXPECT_EQ(FindComponent<Counter>(world, "LevelRoot")->value, 3);
  // FindInScene searches the active scene only, so this shows that Level1 has taken the place of
  // Game.
  EXPECT_EQ(FindInScene(world, "Player"), nullptr);
  // The templates stay across scene loads.
  EXPECT_NE(game.loader.FindPrefab("Bullet"), nullptr);
}

TEST(ContentLoaderTest, APrefabNamedByAnAssetLoadedFirstIsLinkedWhenItIsBuilt) {
  RegisterTypes();
  World world;
  ContentLoader loader(world, FixturePath("valid"));
  loader.Diagnostics().SetLogging(false);
  // LoadAll is split into its parts here to stop at the moment when the assets exist and the
  // prefabs do not.
  loader.LoadAssets();
  auto* settings = world.Assets().Find<Settings>("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->bullet.Name(), "Bullet");
  // Until the prefab is built the reference carries only its name, and Get returns null.
  EXPECT_EQ(settings->bullet.Get(), nullptr);
  loader.LoadPrefabs();
  // The same settings pointer is asked again: the reference starts to resolve without the asset
  // being loaded a second time, and the early lookup leaves no diagnostic behind.
  EXPECT_EQ(settings->bullet.Get(), loader.FindPrefab("Bullet"));
  EXPECT_EQ(loader.Diagnostics().All().size(), 0u) << Describe(loader.Diagnostics());
}

// Builds a chain of depth + 1 objects, each the only child of the one before. Nested(1) gives
// Level0 with Level1 as its child: the first loop opens a list and an object per level, the second
// closes them, and the last brace closes Level0.
std::string Nested(int depth) {
  std::string text = "{\"name\": \"Level0\"";
  for (int i = 1; i <= depth; ++i)
    text += ", \"children\": [{\"name\": \"Level" + std::to_string(i) + "\"";
  for (int i = 1; i <= depth; ++i) text += "}]";
  return text + "}";
}

TEST(ContentLoaderTest, DeepNestingAndFieldsSetTwiceAreReportedNotFollowed) {
  RegisterTypes();
  World world;
  ContentLoader loader(world, FixturePath("valid"));
  loader.Diagnostics().SetLogging(false);
  // The inline scene below uses the Bullet prefab, so the fixture's prefabs have to be loaded
  // first.
  loader.LoadAll();
  Scene& scene = world.Scenes().CreateScene("Scratch");
  // The chain goes several levels past the limit yet must give one TooDeep report: reading stops
  // at the first level too many. The second root sets the same field in two override entries for
  // one component.
  const std::string text = "{\"objects\": [" + Nested(ObjectTreeReader::kMaxDepth + 5) +
                           ", {\"prefab\": \"Bullet\", \"overrides\": ["
                           "{\"type\": \"TestProbe\", \"fields\": {\"speed\": 1}},"
                           "{\"type\": \"TestProbe\", \"fields\": {\"speed\": 2}}]}]}";
  // Both faults are recoverable, so the build still returns true and they show up only in the
  // diagnostics.
  ASSERT_TRUE(loader.BuildSceneText("scratch.json", text, scene));
  const auto& all = loader.Diagnostics().All();
  ASSERT_EQ(all.size(), 2u) << Describe(loader.Diagnostics());
  EXPECT_EQ(all[0].problem, ContentProblem::TooDeep);
  EXPECT_EQ(all[1].problem, ContentProblem::SetTwice);
  // Both indices count from 0: the second root and its second override entry. The repeated setting
  // is the one reported, not the first.
  EXPECT_EQ(all[1].jsonPath, "/objects/1/overrides/1/fields/speed");
}

// One broken fixture and the single diagnostic it must give. The directory name also becomes the
// test's name. An empty path stands for a fault of the whole file, and wentOn may be left empty
// when the common check is enough.
struct BrokenCase {
  const char* dir;
  ContentProblem problem;
  const char* file;
  const char* path;
  // What must still have loaded around the fault.
  std::function<void(World&, ContentLoader&)> wentOn;
};

// gtest finds this through the namespace of BrokenCase, so it has to stay beside the struct;
// without it a failure would print the raw bytes of the parameter.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.dir; }

// The common ground of the broken fixtures: whatever their fault, each has a root Keeper whose
// Probe has a count of 4 and a root Other whose Counter has a value of 8. A new fixture needs
// both. The unused loader parameter gives it the same signature as wentOn.
void KeeperLoaded(World& world, ContentLoader&) {
  const Probe* keeper = FindComponent<Probe>(world, "Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->count, 4);
  const Counter* other = FindComponent<Counter>(world, "Other");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->value, 8);
}

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsTheFaultWhereItIsAndLoadsTheRest) {
  const BrokenCase& c = GetParam();
  RegisterTypes();
  World world;
  ContentLoader loader(world, FixturePath(std::string("broken/") + c.dir));
  loader.Diagnostics().SetLogging(false);
  loader.LoadAll();
  auto op = world.Scenes().LoadScene(0);
  world.Step(0.016f);
  // The fault must not fail the scene as a whole; a load that is refused would leave nothing for
  // the checks below.
  ASSERT_TRUE(op->Done() && !op->Failed()) << Describe(loader.Diagnostics());
  KeeperLoaded(world, loader);
  if (c.wentOn) c.wentOn(world, loader);

  // One fault in the fixture, so exactly one problem: no cascade of follow-up reports.
  const auto& all = loader.Diagnostics().All();
  // Fatal, because the lines below read the first entry. The count is taken after wentOn, so a
  // problem caused by that callback counts too.
  ASSERT_EQ(all.size(), 1u) << Describe(loader.Diagnostics());
  EXPECT_EQ(all[0].problem, c.problem) << all[0].ToString();
  EXPECT_EQ(all[0].file, c.file);
  EXPECT_EQ(all[0].jsonPath, c.path);
  EXPECT_FALSE(all[0].message.empty());
  // The fallback is the diagnostic's account of what was used instead of the faulty part, so each
  // problem has to carry one.
  EXPECT_FALSE(all[0].fallback.empty());
}

using P = ContentProblem;
// Names each case after its fixture directory, so that a failure or a test filter shows the fault
// and not a bare index.
std::string BrokenCaseName(const ::testing::TestParamInfo<BrokenCase>& info) {
  return Tests::CaseIdentifier(info.param.dir);
}

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, BrokenContentTest,
    ::testing::Values(
        BrokenCase{
            "unknown_type", P::UnknownType, "scenes/Game.json", "/objects/0/components/1/type",
            [](World& w, ContentLoader&) {
              EXPECT_EQ(FindInScene(w, "Keeper")->Components().size(), 2u);  // Transform, Probe
            }},
        BrokenCase{"unknown_field", P::UnknownField, "scenes/Game.json",
                   "/objects/0/components/0/fields/sped",
                   [](World& w, ContentLoader& l) {
                     // 1 is the value Probe gives speed itself, so a field that cannot be read
                     // leaves the member as it was constructed. The cases for a wrong JSON type
                     // and a bad enum rely on the same rule.
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->speed, 1.0f);
                     EXPECT_NE(l.Diagnostics().All()[0].message.find("did you mean 'speed'"),
                               std::string::npos);
                   }},
        BrokenCase{"wrong_json_type", P::WrongJsonType, "scenes/Game.json",
                   "/objects/0/components/0/fields/speed",
                   [](World& w, ContentLoader&) {
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->speed, 1.0f);
                   }},
        BrokenCase{"missing_asset", P::MissingAsset, "scenes/Game.json",
                   "/objects/0/components/0/fields/settings",
                   [](World& w, ContentLoader&) {
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->settings, nullptr);
                   }},
        BrokenCase{"asset_type_mismatch", P::TypeMismatch, "scenes/Game.json",
                   "/objects/0/components/0/fields/settings",
                   [](World& w, ContentLoader&) {
                     // settings is a plain Settings pointer, so an asset of another class must not
                     // be stored in it; the field stays null just as for a missing asset.
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->settings, nullptr);
                   }},
        BrokenCase{"missing_object", P::MissingObject, "scenes/Game.json",
                   "/objects/0/components/0/fields/target",
                   [](World& w, ContentLoader&) {
                     EXPECT_FALSE(FindComponent<Probe>(w, "Keeper")->target);
                   }},
        BrokenCase{"missing_prefab", P::MissingPrefab, "scenes/Game.json", "/objects/1/prefab",
                   [](World& w, ContentLoader&) {
                     // KeeperLoaded has already found Keeper and Other among the roots, so a count
                     // of two means the missing prefab left no empty object in its place.
                     EXPECT_EQ(w.RootObjects(*w.Scenes().ActiveScene()).size(), 2u);
                   }},
        BrokenCase{"missing_prefab_field", P::MissingPrefab, "scenes/Game.json",
                   "/objects/0/components/0/fields/spawnPrefab",
                   [](World& w, ContentLoader&) {
                     EXPECT_FALSE(FindComponent<Probe>(w, "Keeper")->spawnPrefab);
                   }},
        BrokenCase{"unknown_method", P::UnknownMethod, "scenes/Game.json",
                   "/objects/0/components/0/fields/onHit/0",
                   [](World& w, ContentLoader&) {
                     Probe* keeper = FindComponent<Probe>(w, "Keeper");
                     // Only the entry with the unknown method is dropped. The one that remains
                     // raises Other from 8 to 9.
                     EXPECT_EQ(keeper->onHit.BindingCount(), 1);
                     keeper->onHit.Invoke();
                     EXPECT_EQ(FindComponent<Counter>(w, "Other")->value, 9);
                   }},
        BrokenCase{"bad_argument", P::BadArgument, "scenes/Game.json",
                   "/objects/0/components/0/fields/onHit/0",
                   [](World& w, ContentLoader&) {
                     Probe* keeper = FindComponent<Probe>(w, "Keeper");
                     keeper->onHit.Invoke();
                     // The entry with the bad argument must not run with some default amount:
                     // added holds just the 2 from the good entry.
                     EXPECT_EQ(FindComponent<Counter>(w, "Other")->added, std::vector<int>{2});
                   }},
        BrokenCase{"bad_enum", P::BadValue, "scenes/Game.json",
                   "/objects/0/components/0/fields/mode",
                   [](World& w, ContentLoader&) {
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->mode, Mode::Walk);
                   }},
        BrokenCase{"duplicate_key", P::DuplicateKey, "scenes/Game.json",
                   "/objects/0/components/0/fields/count",
                   [](World&, ContentLoader& l) {
                     ASSERT_FALSE(l.Diagnostics().All().empty());
                     // KeeperLoaded has already found count at 4, so a repeated field costs a
                     // warning and not the value. A repeated type, in the next case, is an error.
                     EXPECT_EQ(l.Diagnostics().All()[0].severity, DiagnosticSeverity::Warning);
                     EXPECT_NE(l.Diagnostics().All()[0].message.find("'count'"), std::string::npos);
                   }},
        BrokenCase{"duplicate_type", P::DuplicateKey, "scenes/Game.json",
                   "/objects/0/components/0/type",
                   [](World&, ContentLoader& l) {
                     ASSERT_FALSE(l.Diagnostics().All().empty());
                     EXPECT_EQ(l.Diagnostics().All()[0].severity, DiagnosticSeverity::Error);
                   }},
        BrokenCase{
            "unknown_key", P::UnknownKey, "scenes/Game.json", "/objects/0/actve",
            [](World& w, ContentLoader&) { EXPECT_TRUE(FindInScene(w, "Keeper")->ActiveSelf()); }},
        BrokenCase{"prefab_cycle", P::PrefabCycle, "prefabs/B.json", "/children/0/prefab",
                   [](World& w, ContentLoader&) {
                     // The cycle is cut at the reference that closes it, inside B. A and B are
                     // still built, with B's own component, and only the child that would start
                     // the loop again is absent.
                     SceneObject* b = FindInScene(w, "A/B");
                     ASSERT_NE(b, nullptr);
                     EXPECT_EQ(b->GetComponent<Counter>()->value, 2);
                     EXPECT_EQ(b->GetTransform().ChildCount(), 0);
                   }},
        BrokenCase{"duplicate_asset_name", P::DuplicateName, "assets/b.json", "/name",
                   [](World& w, ContentLoader&) {
                     EXPECT_EQ(w.Assets().Find<Settings>("Config")->gravity, 1.0f);
                     // The name must lead to one asset however it is reached: the direct lookup
                     // and Keeper's reference have to agree.
                     EXPECT_EQ(FindComponent<Probe>(w, "Keeper")->settings,
                               w.Assets().Find("Config"));
                   }},
        BrokenCase{"malformed_json", P::MalformedJson, "assets/broken.json", "",
                   [](World& w, ContentLoader& l) {
                     EXPECT_EQ(w.Assets().Find("Broken"), nullptr);
                     // The other assets in the directory still load, so Keeper's reference to one
                     // of them resolves.
                     EXPECT_NE(FindComponent<Probe>(w, "Keeper")->settings, nullptr);
                     const ContentDiagnostic& d = l.Diagnostics().All()[0];
                     EXPECT_EQ(d.line, 4);
                     EXPECT_EQ(d.column, 3);
                     // A search limited to position 0 that returns 0 means the text starts with
                     // this prefix, with line and column right after the file name.
                     EXPECT_EQ(d.ToString().rfind("assets/broken.json:4:3: malformed JSON", 0), 0u)
                         << d.ToString();
                   }},
        BrokenCase{"missing_scene_file", P::MissingFile, "scenes/Level1.json", "",
                   [](World& w, ContentLoader&) {
                     ScopedLogCapture quiet;  // the scene manager logs the failed load
                     // Additive keeps Game loaded, so Keeper can still be found afterwards. This
                     // runs before the problems are counted, so even with the failed load the
                     // missing file must come to exactly one report.
                     auto level = w.Scenes().LoadScene("Level1", LoadSceneMode::Additive);
                     w.Step(0.016f);
                     EXPECT_TRUE(level->Failed());
                     EXPECT_NE(FindInScene(w, "Keeper"), nullptr);
                   }}),
    BrokenCaseName);

// The build list's layer pairs that never meet: each good pair is kept apart both ways, every
// other pair of layers still meets, and each bad entry is one problem that changes nothing.
TEST(ContentLoaderTest, IgnoredLayerPairsKeepThoseLayersApartAndReportBadEntries) {
  using Layers = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    const char* pairs;
    Layers apart;
    Layers meet;
    std::size_t problems;
  };
  // Layers run from 0 to 31, so 32 and -1 are refused while 31 is accepted. A bad entry does not
  // spoil a good one beside it, as in [[8, 8], [3, 32]]. In [8, 8] each number is a bad entry of
  // its own, which makes two problems; a value that is no list at all makes one.
  const Case cases[] = {
      {"bullets through bullets", "[[8, 8]]", {{8, 8}}, {{8, 0}, {0, 0}, {7, 7}}, 0},
      {"two layers both ways", "[[3, 9], [8, 8]]", {{3, 9}, {9, 3}, {8, 8}}, {{3, 3}, {9, 9}}, 0},
      {"a layer out of range", "[[8, 8], [3, 32]]", {{8, 8}}, {{3, 31}, {3, 0}}, 1},
      {"one layer only", "[[8]]", {}, {{8, 8}}, 1},
      {"a negative layer", "[[-1, 2]]", {}, {{2, 2}, {31, 2}}, 1},
      {"a fraction", "[[1.5, 2]]", {}, {{1, 2}}, 1},
      {"numbers, not pairs", "[8, 8]", {}, {{8, 8}}, 2},
      {"not a list", "\"8,8\"", {}, {{8, 8}}, 1},
  };
  RegisterTypes();
  for (const Case& c : cases) {
    // Each case gets its own directory, world and loader, so pairs ignored in one case cannot
    // affect the next.
    TestSupport::ScopedTempDirectory dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    // The stream is a temporary and closes at the end of the statement, so the file is fully
    // written before the loader opens it.
    std::ofstream(dir.Path() / "build.json")
        << R"({"scenes": ["Game"], "ignoredLayerPairs": )" << c.pairs << "}";
    std::ofstream(dir.Path() / "scenes" / "Game.json") << R"({"objects": []})";
    World world;
    ContentLoader loader(world, dir.Path());
    loader.Diagnostics().SetLogging(false);
    // Bad pairs are reported but do not make the load as a whole fail.
    EXPECT_TRUE(loader.LoadAll()) << c.name;
    for (const auto& [a, b] : c.apart) EXPECT_FALSE(world.Physics().LayersCollide(a, b)) << c.name;
    for (const auto& [a, b] : c.meet) EXPECT_TRUE(world.Physics().LayersCollide(a, b)) << c.name;
    EXPECT_EQ(loader.Diagnostics().All().size(), c.problems)
        << c.name << ": " << Describe(loader.Diagnostics());
  }
}

}  // namespace
}  // namespace ContentTest
