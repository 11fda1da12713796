/*
 * Checks the way from JSON scene files to live objects: nesting, field values, prefab copies with
 * overrides, references, creation order, asynchronous loading and the wording of errors. The
 * fixture owns a World and collects the messages its scene manager reports; Load requests a scene
 * and steps once, and At finds objects by path. Tests that need other files write them through
 * ScratchAssets, with scenes/build.json in place before a source is constructed, since its list
 * gives the scenes their indexes. The malformed and mutated cases need no World: they call Prepare
 * on the source and expect a SceneError.
 */
#include "platform/engine/JsonSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "SceneTestTypes.h"
#include "platform/engine/PrefabLibrary.h"

namespace qv::scenetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Compares with a tolerance because positions and angles come out of float transform arithmetic,
// where exact equality would be brittle. A failure is reported at these lines, not at the
// caller's, so the values are the clue to which call it was.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class JsonSceneSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal outlives a single test, so entries from an earlier one would break the exact
    // comparisons of creation steps.
    journal.clear();
    InstallSoundResolver();
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
  }

  // Sets the fixture source only when the test has not set one, which lets a test point the world
  // at its own ScratchAssets first. LoadScene is only a request here, and the step after it
  // carries the load out. Tests that expect an error cannot use this helper, because it fails on a
  // reported message. The assertion leaves Load alone, not the calling test.
  void Load(const std::string& scene) {
    if (!world.scenes().source()) world.scenes().SetSource(std::make_unique<JsonSceneSource>(kFixtureAssets));
    world.scenes().LoadScene(scene);
    world.Step(0.02f);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  // Splits the path at its first slash: "Course/Goal/Flag" gives the root name "Course" and leaves
  // "Goal/Flag" to Transform::Find. Without a slash, substr(0, npos) is the whole path and the
  // root itself is the answer. A missing object throws, which ends the test with the path in the
  // message instead of handing back a null.
  GameObject& At(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = nullptr;
    // Objects with a parent are passed over, so a child that shares a root's name is not taken for
    // it. The loop does not stop at a match: of two roots with one name, the later is returned.
    for (GameObject* object : world.objects()) {
      if (!object->transform().parent() && object->name() == path.substr(0, slash)) root = object;
    }
    if (!root) throw std::runtime_error("no root " + path);
    if (slash == std::string::npos) return *root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    if (!found) throw std::runtime_error("no object " + path);
    return found->gameObject();
  }

  World world;
  std::vector<std::string> errors;
};

TEST_F(JsonSceneSourceTest, BuildsNestedObjectsInFileOrderWithTheirProperties) {
  Load("Sandbox");
  GameObject& course = At("Course");
  EXPECT_EQ(course.tag(), "Ground");
  EXPECT_EQ(course.layer(), 3);
  ExpectNear(course.transform().localPosition(), {0, 0, 10});
  ExpectNear(course.transform().localEulerAngles(), {0, 90, 0});
  ExpectNear(course.transform().localScale(), {2, 2, 2});
  std::vector<std::string> children;
  for (Transform* child : course.transform().children()) children.push_back(child->gameObject().name());
  EXPECT_THAT(children, ElementsAre("Start", "Spinner 1", "Goal", "Hidden"));
  // Course is a root, so its local position is also its world position. The flag coming out at the
  // same point means that the offsets below Course add up to nothing.
  ExpectNear(At("Course/Goal/Flag").transform().position(), {0, 0, 10});

  GameObject& hidden = At("Course/Hidden");
  EXPECT_FALSE(hidden.activeSelf());
  // An object that starts inactive is built and can be found by path, but its Awake has not run.
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("hidden.Awake")));
  EXPECT_EQ(world.scenes().activeScene().name, "Sandbox");
  EXPECT_EQ(course.scene(), &world.scenes().activeScene());
}

// The first Gadget on the object carries the broad set of values, and the second covers another
// colour and a component that is switched off.
TEST_F(JsonSceneSourceTest, ReadsEveryFieldKind) {
  Load("Sandbox");
  std::vector<Gadget*> gadgets = At("Course/Spinner 1").GetComponents<Gadget>();
  ASSERT_EQ(gadgets.size(), 2u);
  const Gadget& g = *gadgets[0];
  EXPECT_TRUE(g.flag);
  EXPECT_EQ(g.count, -7);
  // 200 does not fit a signed 8-bit number, so a reader that went through one would show here. The
  // malformed cases pin the field's range as 0 to 255.
  EXPECT_EQ(g.small, 200);
  EXPECT_FLOAT_EQ(g.speed, 1.5f);
  EXPECT_DOUBLE_EQ(g.precise, 0.125);
  EXPECT_EQ(g.label, "spin");
  EXPECT_EQ(g.size, Vec2(2, 3));
  EXPECT_EQ(g.axis, Vec3(0, 1, 0));
  ExpectNear(EulerAngles(g.turn), {0, 90, 0});
  EXPECT_EQ(g.tint, (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(g.mood, Mood::Angry);
  EXPECT_THAT(g.steps, ElementsAre(1, 2, 3));
  EXPECT_THAT(g.switches, ElementsAre(true, false, true));
  EXPECT_THAT(g.points, ElementsAre(Vec3(0), Vec3(1, 2, 3)));
  EXPECT_THAT(g.moods, ElementsAre(Mood::Calm, Mood::Cheerful));
  EXPECT_THAT(g.grid, ElementsAre(ElementsAre(1), ElementsAre(2, 3)));
  ASSERT_EQ(g.curve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(g.curve.keys[0].value, 1);
  EXPECT_FLOAT_EQ(g.curve.keys[1].time, 1);
  EXPECT_FLOAT_EQ(g.curve.keys[1].outTangent, -1);
  EXPECT_EQ(g.curve.mood, Mood::Cheerful);
  ASSERT_EQ(g.keys.size(), 1u);
  EXPECT_FLOAT_EQ(g.keys[0].time, 0.5f);
  EXPECT_FLOAT_EQ(g.keys[0].value, 0);
  ASSERT_TRUE(g.sound);
  EXPECT_EQ(g.sound->name, "whoosh");

  EXPECT_EQ(g.partner.Get(), &At("Course/Goal"));
  EXPECT_EQ(g.anchor.Get(), &At("Course/Goal/Flag").transform());
  EXPECT_FALSE(g.twin);
  // A list of references keeps its order and its repeats: Start is expected twice.
  EXPECT_THAT(g.targets, ElementsAre(&At("Course/Start"), &At("Course/Start"), &At("Player")));

  const Gadget& second = *gadgets[1];
  EXPECT_EQ(second.tint, Color::Rgb255(0x33, 0x66, 0x99));
  // Both gadgets sit on the same object, and the first is active and enabled. The second is
  // therefore held back by its own switch, not by the object.
  EXPECT_FALSE(second.enabled());
  EXPECT_FALSE(second.isActiveAndEnabled());
  EXPECT_TRUE(g.isActiveAndEnabled());
}

// Player and Bot have the same parts but different values, so each check on one copy has a partner
// on the other. An override that leaked into shared prefab data would give both hats the same
// label or both characters the same speed.
TEST_F(JsonSceneSourceTest, PrefabInstancesTakeTheirNameTransformAndOverrides) {
  Load("Sandbox");
  GameObject& player = At("Player");
  GameObject& bot = At("Bot");
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(bot.tag(), "DInos");
  EXPECT_EQ(player.layer(), 8);
  ExpectNear(player.transform().position(), {1, 0, 0});
  ExpectNear(At("Player/Body/Hat").transform().localPosition(), {0, 1.5f, 0});

  EXPECT_FLOAT_EQ(player.GetComponent<Character>()->speed, 12);
  EXPECT_FLOAT_EQ(bot.GetComponent<Character>()->speed, 5);
  EXPECT_EQ(player.GetComponent<Character>()->color, Color::Rgb255(0xFF, 0x88, 0));

  Gadget& playerHat = *At("Player/Body/Hat").GetComponent<Gadget>();
  Gadget& botHat = *At("Bot/Body/Hat").GetComponent<Gadget>();
  EXPECT_EQ(playerHat.label, "party hat");
  EXPECT_FALSE(playerHat.enabled());
  EXPECT_EQ(playerHat.count, 1);  // fields the override leaves alone keep the prefab's values
  EXPECT_EQ(botHat.label, "plain hat");
  EXPECT_TRUE(botHat.enabled());
}

// The empty override path "" means the root of the prefab. Finding exactly one Character, which is
// also a Hero, shows that the component was replaced and not added beside the old one. lives comes
// from the override, while color and head are carried over from the prefab, and head still points
// into this copy.
TEST_F(JsonSceneSourceTest, AnOverrideMayReplaceAComponentByASpecialisationKeepingThePrefabsValues) {
  ScratchAssets assets;
  assets.CopyFixturePrefabs();
  assets.Write("scenes/build.json", R"({"scenes": ["Variant"]})");
  assets.Write("scenes/Variant.json", R"({"objects": [{"prefab": "Character", "name": "Hero",
      "overrides": {"": {"Character": {"replaceWith": "Hero", "lives": 5}}}}]})");
  // Has to come before Load, which would otherwise install the fixture assets and find no scene
  // called Variant.
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(assets.root()));
  Load("Variant");
  GameObject& hero = At("Hero");
  ASSERT_EQ(hero.GetComponents<Character>().size(), 1u);
  const Hero* component = hero.GetComponent<Hero>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->lives, 5);
  EXPECT_EQ(component->color, Color::Rgb255(0xFF, 0x88, 0));
  EXPECT_EQ(component->head.Get(), &At("Hero/Body/Head").transform());
}

TEST_F(JsonSceneSourceTest, ReferencesResolveInsideTheFileThatWroteThem) {
  Load("Sandbox");
  // Written in the prefabs: each copy points at its own parts.
  Character& player = *At("Player").GetComponent<Character>();
  Character& bot = *At("Bot").GetComponent<Character>();
  EXPECT_EQ(player.head.Get(), &At("Player/Body/Head").transform());
  EXPECT_EQ(bot.head.Get(), &At("Bot/Body/Head").transform());
  EXPECT_EQ(player.hatGadget.Get(), At("Player/Body/Hat").GetComponent<Gadget>());
  Gadget& botHat = *At("Bot/Body/Hat").GetComponent<Gadget>();
  EXPECT_EQ(botHat.partner.Get(), &At("Bot/Body/Hat"));
  EXPECT_EQ(botHat.anchor.Get(), &At("Bot/Body/Hat/Feather").transform());

  // Written in the scene: paths and ids reach into the copies.
  Gadget& watcher = *At("Watcher").GetComponent<Gadget>();
  EXPECT_EQ(watcher.partner.Get(), &At("Player/Body/Head"));
  EXPECT_EQ(watcher.anchor.Get(), &At("Player").transform());
  EXPECT_EQ(watcher.twin.Get(), At("Player/Body/Hat").GetComponent<Gadget>());
  EXPECT_THAT(watcher.targets, ElementsAre(&At("Bot/Body/Hat/Feather")));

  // A prefab reference is the library's template.
  GameObject* spawn = At("Course/Spinner 1").GetComponent<Gadget>()->spawn.Get();
  // Compared by address: the field refers to the template itself, not to a copy made for this
  // Gadget.
  EXPECT_EQ(spawn, &PrefabLibrary::Get("Tile"));
}

TEST_F(JsonSceneSourceTest, CreationStepsRunInHierarchyOrderOnceEveryObjectExists) {
  Load("Sandbox");
  // Load has already stepped once, which runs Awake and OnEnable for one object before moving on
  // to the next. Start waits for the following step, so it appears only in the second comparison.
  EXPECT_THAT(journal, ElementsAre("start.Awake", "start.OnEnable", "flag.Awake", "flag.OnEnable"));
  world.Step(0.02f);
  EXPECT_THAT(journal,
              ElementsAre("start.Awake", "start.OnEnable", "flag.Awake", "flag.OnEnable", "start.Start", "flag.Start"));
  Recorder& start = *At("Course/Start").GetComponent<Recorder>();
  EXPECT_EQ(start.seen, "flag");  // set from the file before any creation step
  // The count taken during Awake equals the full count, so no object of the scene was still to be
  // created when the first creation step ran.
  EXPECT_EQ(start.objectsAtAwake, world.objects().size());
}

// The children of Floor are made while the scene is being created, not listed one by one in the
// test. Each copied tile must wake exactly once, and its top reference must lead to its own child,
// not to the template's.
TEST_F(JsonSceneSourceTest, GeneratorsCreateChildrenAndCopyPrefabsWhenCreated) {
  Load("Arena");
  GameObject& floor = At("Floor");
  ASSERT_EQ(floor.transform().childCount(), 7);
  std::vector<Tile*> tiles = floor.GetComponentsInChildren<Tile>();
  ASSERT_EQ(tiles.size(), 7u);
  for (Tile* tile : tiles) EXPECT_EQ(tile->awakenings, 1);
  GameObject& last = At("Floor/Tile 1,2");
  ExpectNear(last.transform().localPosition(), {4, 0, 2});
  EXPECT_EQ(last.GetComponent<Tile>()->top.Get(), &At("Floor/Tile 1,2/Top"));
  // The template serves as a source for copies and must not run creation steps itself, so its
  // counter stays at 0 while each copy's reads 1.
  EXPECT_EQ(PrefabLibrary::Get("Tile").GetComponent<Tile>()->awakenings, 0);
  EXPECT_EQ(world.FindGameObjectsWithTag("SpawnPoint").size(), 2u);
  EXPECT_EQ(world.FindObjectsOfType<TileGrid>().size(), 1u);
}

TEST_F(JsonSceneSourceTest, AsynchronousLoadHoldsAtNinetyPercentUntilAllowed) {
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(kFixtureAssets));
  auto load = world.scenes().LoadSceneAsync("Arena");
  // Set before the first step, so that no frame can activate the scene. However many frames pass
  // after that, progress stays at 0.9 and none of the scene's objects can be found in the world.
  load->allowSceneActivation = false;
  for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.Find("Floor"), nullptr);

  // Once activation is allowed, a single step finishes the load. Errors are checked by hand at the
  // end because this test does not go through Load.
  load->allowSceneActivation = true;
  world.Step(0.02f);
  EXPECT_TRUE(load->isDone());
  ASSERT_NE(world.Find("Floor"), nullptr);
  EXPECT_EQ(world.Find("Floor")->transform().childCount(), 7);
  EXPECT_TRUE(errors.empty());
}

// The bad scene fails on its component type, and the failure must come before the running scene is
// touched: Keeper is still there and Good is still active. LoadScene itself does not throw; the
// message arrives through the error handler during the step, which is why the test counts errors
// and does not call Load.
TEST_F(JsonSceneSourceTest, ASceneThatDoesNotReadLeavesTheCurrentOneInPlace) {
  ScratchAssets assets;
  assets.CopyFixturePrefabs();
  assets.Write("scenes/build.json", R"({"scenes": ["Good", "Bad"]})");
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
  assets.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(assets.root()));
  world.scenes().LoadScene("Good");
  world.Step(0.02f);
  world.scenes().LoadScene("Bad");
  world.Step(0.02f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("unknown component type \"Nope\""));
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_EQ(world.scenes().activeScene().name, "Good");
}

// Later is listed second but has no file. It still takes up index 1, so After stays at 2 and the
// indexes need not shift when the scene is added.
TEST_F(JsonSceneSourceTest, AReservedSceneKeepsItsIndexButDoesNotLoad) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": ["Good", "Later", "After"], "reserved": ["Later"]})");
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
  assets.Write("scenes/After.json", R"({"objects": []})");
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(assets.root()));
  EXPECT_EQ(world.scenes().BuildIndexOf("After"), 2);
  EXPECT_FALSE(world.scenes().IsReserved(0));
  EXPECT_TRUE(world.scenes().IsReserved(1));
  // An index beyond the three scenes answers false and is not an error.
  EXPECT_FALSE(world.scenes().IsReserved(7));
  world.scenes().LoadScene("Good");
  world.Step(0.02f);
  // Asks by index, yet the message must give both the name and the index. The refusal leaves the
  // loaded scene active.
  world.scenes().LoadScene(1);
  world.Step(0.02f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("\"Later\" (build index 1) is reserved: it is not in this build yet"));
  EXPECT_EQ(world.scenes().activeScene().name, "Good");
}

TEST(JsonSceneBuildList, AReservedNameMustBeOneOfTheScenes) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": ["Good"], "reserved": ["Typo"]})");
  // The build list is checked in the constructor, so a misspelt reserved name shows up before a
  // scene is asked for. Good.json is never written: constructing a source does not need the scene
  // files themselves.
  EXPECT_THAT([&] { JsonSceneSource source(assets.root()); },
              ThrowsMessage<SceneError>(HasSubstr("reserved: \"Typo\" is not one of the scenes")));
}

// One bad scene file: scene is its full text, and each entry in words must occur somewhere in the
// error. Several short pieces let a case pin the place and the complaint without fixing the text
// between them. what serves as the test name and labels a failure.
struct MalformedCase {
  const char* what;
  const char* scene;
  std::vector<std::string> words;
  // The default lets most cases leave this out. A name may contain a folder, as "Props/Ring" does,
  // because it is put between "prefabs/" and ".json".
  std::vector<std::pair<const char*, const char*>> prefabs = {};  // extra prefab files: name, text
};

class MalformedSceneTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSceneTest, IsRefusedWithTheFileObjectAndField) {
  const MalformedCase& malformed = GetParam();
  InstallSoundResolver();
  ScratchAssets assets;
  assets.CopyFixturePrefabs();
  // Written after the fixture prefabs are copied, so that a case can use Character or Tile beside
  // its own files.
  for (const auto& [name, text] : malformed.prefabs) assets.Write(std::string("prefabs/") + name + ".json", text);
  assets.Write("scenes/build.json", R"({"scenes": ["Broken"]})");
  assets.Write("scenes/Broken.json", malformed.scene);
  // Stands outside the try block: the build list is valid, so a SceneError thrown here would fail
  // the test and not pass for the expected one. Prepare(0) then reads the only scene in the list.
  JsonSceneSource source(assets.root());
  try {
    source.Prepare(0);
    FAIL() << malformed.what << ": no error";
  } catch (const SceneError& error) {
    for (const std::string& word : malformed.words) EXPECT_THAT(error.what(), HasSubstr(word)) << malformed.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneTest,
    ::testing::Values(
        MalformedCase{"JSON syntax",
                      "{\"objects\": [\n  {\"name\": \"A\",\n   \"tag\" \"x\"}\n]}",
                      {"assets/scenes/Broken.json: line 3, column 12: ", "syntax error"}},
        MalformedCase{"a key twice",
                      R"({"objects": [{"name": "A", "name": "B"}]})",
                      {"Broken.json: ", "the key \"name\" appears twice"}},
        MalformedCase{"not a scene", R"([{"name": "A"}])", {"Broken.json: expected {\"objects\": [...]}"}},
        MalformedCase{"unknown top key", R"({"object": []})", {"unknown key \"object\" in a scene file"}},
        MalformedCase{"unknown object key",
                      R"({"objects": [{"name": "A", "compnents": []}]})",
                      {"object \"A\": unknown key \"compnents\"", "components"}},
        MalformedCase{"slash in a name", R"({"objects": [{"name": "A/B"}]})", {"contains '/'"}},
        MalformedCase{"layer out of range",
                      R"({"objects": [{"name": "A", "layer": 40}]})",
                      {"object \"A\", \"layer\": expected a layer number from 0 to 31, got 40"}},
        MalformedCase{"transform vector length",
                      R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
                      {"object \"A\", transform, field \"position\": expected 3 numbers [x, y, z], got [1,2]"}},
        MalformedCase{
            "unknown component type",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Spiner"}]}]}]})",
            {"object \"A/B\", components[0]: unknown component type \"Spiner\""}},
        MalformedCase{"component without type",
                      R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
                      {"object \"A\", components[0]: missing \"type\""}},
        MalformedCase{"unknown field",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "sped": 1}]}]})",
                      {"object \"A\", component Gadget: unknown field \"sped\"", "speed"}},
        MalformedCase{"wrong field kind",
                      R"({"objects": [{"name": "Course", "children": [{"name": "Spinner 3",
                          "components": [{"type": "Gadget", "speed": "fast"}]}]}]})",
                      {"assets/scenes/Broken.json: object \"Course/Spinner 3\", component Gadget, field \"speed\": "
                       "expected a number, got \"fast\""}},
        MalformedCase{"fraction for a whole number",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": 2.5}]}]})",
                      {"field \"count\": expected a whole number, got 2.5"}},
        MalformedCase{"number out of the field's range",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "small": 300}]}]})",
                      {"field \"small\": expected a whole number from 0 to 255, got 300"}},
        MalformedCase{"bad vector length",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "axis": [0, 1]}]}]})",
                      {"field \"axis\": expected 3 numbers [x, y, z], got [0,1]"}},
        MalformedCase{"colour out of range",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "tint": [2, 0, 0]}]}]})",
                      {"field \"tint\": expected a colour"}},
        MalformedCase{"bad hex colour",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "tint": "#12345G"}]}]})",
                      {"field \"tint\": expected a colour", "\"#12345G\""}},
        MalformedCase{"unknown enum name",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mood": "Grumpy"}]}]})",
                      {"field \"mood\": expected one of Calm, Cheerful, Angry, got \"Grumpy\""}},
        MalformedCase{"deep inside a struct list",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget",
                          "curve": {"keys": [{"time": 0}, {"time": "soon"}]}}]}]})",
                      {"field \"curve.keys[1].time\": expected a number, got \"soon\""}},
        MalformedCase{"unknown struct field",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "keys": [{"tme": 1}]}]}]})",
                      {"field \"keys[0]\": unknown Keyframe field \"tme\""}},
        MalformedCase{"list expected",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "steps": 3}]}]})",
                      {"field \"steps\": expected a list [...], got 3"}},
        MalformedCase{"reference written as a plain path",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": "A"}]}]})",
                      {"field \"partner\": expected a reference"}},
        MalformedCase{
            "missing reference target",
            R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": {"ref": "A/Nowhere"}}]}]})",
            {"object \"A\", component Gadget, field \"partner\": no object \"A/Nowhere\""}},
        MalformedCase{
            "missing id",
            R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "targets": [{"id": "ghost"}]}]}]})",
            {"field \"targets[0]\": no object has the id \"ghost\""}},
        MalformedCase{"referenced object lacks the component",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "twin": {"ref": "B"}}]},
                          {"name": "B"}]})",
                      {"field \"twin\": the object \"B\" has no Gadget component"}},
        MalformedCase{"ambiguous path",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": {"ref": "B"}}]},
                          {"name": "B"}, {"name": "B"}]})",
                      {"field \"partner\": \"B\" names 2 objects"}},
        MalformedCase{"id used twice",
                      R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
                      {"object \"B\": the id \"x\" is used twice"}},
        MalformedCase{"unknown asset",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "sound": "missing"}]}]})",
                      {"field \"sound\": no Sound named \"missing\""}},
        MalformedCase{"unknown prefab",
                      R"({"objects": [{"name": "Row", "children": [{"prefab": "Charactr"}]}]})",
                      {"object \"Row/Charactr\": unknown prefab \"Charactr\"", "assets/prefabs/Charactr.json"}},
        MalformedCase{
            "unknown prefab reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "spawn": {"prefab": "Nope"}}]}]})",
            {"field \"spawn\": unknown prefab \"Nope\""}},
        MalformedCase{"prefab root lacks the component",
                      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "twin": {"prefab": "Tile"}}]}]})",
                      {"field \"twin\": the root of the prefab \"Tile\" has no Gadget component"}},
        MalformedCase{"prefab name climbing out",
                      R"({"objects": [{"prefab": "../scenes/Broken"}]})",
                      {"objects[0], \"prefab\": \"../scenes/Broken\" is not a prefab name"}},
        MalformedCase{"absolute prefab path",
                      R"({"objects": [{"prefab": "/etc/passwd"}]})",
                      {"\"/etc/passwd\" is not a prefab name"}},
        MalformedCase{
            "prefab reference climbing out",
            R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "spawn": {"prefab": "../x"}}]}]})",
            {"field \"spawn\": \"../x\" is not a prefab name"}},
        MalformedCase{"prefab instance with components",
                      R"({"objects": [{"prefab": "Tile", "components": []}]})",
                      {"object \"Tile\": unknown key \"components\" in a prefab instance"}},
        MalformedCase{"override of a missing object",
                      R"({"objects": [{"prefab": "Character", "overrides": {"Body/Hed": {"Gadget": {}}}}]})",
                      {"object \"Character\", overrides \"Body/Hed\": the prefab \"Character\" has no such object"}},
        MalformedCase{"override of a missing component",
                      R"({"objects": [{"prefab": "Character", "overrides": {"Body": {"Gadget": {"count": 1}}}}]})",
                      {"overrides \"Body\": the object has no Gadget component"}},
        MalformedCase{"replacement that lacks a field the prefab sets",
                      R"({"objects": [{"prefab": "Character",
                          "overrides": {"": {"Character": {"replaceWith": "Runner"}}}}]})",
                      {"overrides \"\": Runner has no field \"color\" that the prefab's Character sets"}},
        MalformedCase{"replacement of an unknown type",
                      R"({"objects": [{"prefab": "Character",
                          "overrides": {"": {"Character": {"replaceWith": "Villain"}}}}]})",
                      {"\"replaceWith\": unknown component type \"Villain\""}},
        MalformedCase{"override with a bad value",
                      R"({"objects": [{"prefab": "Character", "name": "P1",
                          "overrides": {"Body/Hat": {"Gadget": {"count": "many"}}}}]})",
                      {"assets/scenes/Broken.json: object \"P1/Body/Hat\", component Gadget, field \"count\": "
                       "expected a whole number, got \"many\""}},
        MalformedCase{"override reference resolves in the scene",
                      R"({"objects": [{"prefab": "Character",
                "overrides": {"": {"Character": {"head": {"ref": "Body/Head"}}}}}]})",
                      {"object \"Character\", component Character, field \"head\": no object \"Body/Head\""}},
        MalformedCase{
            "broken prefab",
            R"({"objects": [{"prefab": "Bad"}]})",
            {"assets/prefabs/Bad.json: object \"Bad/Part\", component Gadget, field \"count\": "
             "expected a whole number, got \"many\""},
            {{"Bad", R"({"children": [{"name": "Part", "components": [{"type": "Gadget", "count": "many"}]}]})"}}},
        MalformedCase{"prefab containing itself",
                      R"({"objects": [{"prefab": "Loop"}]})",
                      {"assets/prefabs/Props/Ring.json: object \"Ring/Back\": the prefab \"Loop\" contains itself "
                       "(Loop -> Props/Ring -> Loop)"},
                      {{"Loop", R"({"children": [{"prefab": "Props/Ring"}]})"},
                       {"Props/Ring", R"({"children": [{"prefab": "Loop", "name": "Back"}]})"}}}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return TestName(info.param.what); });

// Every value (and every list and object) of a good scene swapped for values of other kinds: each outcome is a reading
// or a SceneError, never another exception or a crash.
TEST(JsonSceneSourceRobustnessTest, AnyValueOfTheWrongKindIsASceneError) {
  InstallSoundResolver();
  ScratchAssets assets;
  assets.CopyFixturePrefabs();
  std::ifstream in(kFixtureAssets / "scenes" / "Sandbox.json");
  const nlohmann::json original = nlohmann::json::parse(in);
  std::vector<nlohmann::json::json_pointer> places;
  // A std::function and not a plain lambda, because the body calls itself by name through the
  // captured reference. It walks the document depth first and notes a pointer to each value,
  // containers included.
  std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> collect =
      [&](const nlohmann::json& value, const nlohmann::json::json_pointer& at) {
        // The root has an empty pointer and is left out, so the mutants stay objects at the top
        // level.
        if (!at.empty()) places.push_back(at);
        if (value.is_object()) {
          for (const auto& [key, element] : value.items()) collect(element, at / key);
        } else if (value.is_array()) {
          for (size_t i = 0; i < value.size(); ++i) collect(value[i], at / i);
        }
      };
  collect(original, nlohmann::json::json_pointer());
  // One value per JSON kind apart from booleans, with both a negative whole number and a fraction.
  // Some fit the place they land in, such as "x" for a label, so a replacement may well be read
  // without error. The object looks like a reference but has a number where the path belongs.
  const nlohmann::json replacements[] = {
      nullptr, -1, 0.5, "x", nlohmann::json::array({1, "a"}), nlohmann::json::object({{"ref", 3}})};

  std::vector<std::string> mutations;
  nlohmann::json build = {{"scenes", nlohmann::json::array()}};
  for (const nlohmann::json::json_pointer& place : places) {
    for (const nlohmann::json& replacement : replacements) {
      // A fresh copy for each replacement keeps every mutant to one change, so a failure points at
      // a single place.
      nlohmann::json mutant = original;
      mutant[place] = replacement;
      // The number is taken before the push, so "Mutant 0" is the first entry of both lists and a
      // scene's build index is also its index in mutations. The three steps below must stay
      // together for that to hold.
      std::string name = "Mutant " + std::to_string(mutations.size());
      assets.Write("scenes/" + name + ".json", mutant.dump());
      build["scenes"].push_back(name);
      mutations.push_back(place.to_string() + " = " + replacement.dump());
    }
  }
  // Has to be written before the source is constructed, because the constructor reads the list.
  assets.Write("scenes/build.json", build.dump());

  JsonSceneSource source(assets.root());
  size_t refused = 0;
  for (size_t index = 0; index < mutations.size(); ++index) {
    try {
      source.Prepare(static_cast<int>(index));
    } catch (const SceneError&) {
      ++refused;
    } catch (const std::exception& other) {
      // Records the failure and carries on, so one run lists all the mutations that end in another
      // kind of exception.
      ADD_FAILURE() << mutations[index] << ": " << other.what();
    }
  }
  // Guards against a reader that accepts everything, which would pass the loop above. With six
  // replacements per place, 100 places give 600 scenes, of which at least 101 must be refused. The
  // bound is loose because many replacements are legal where they land.
  EXPECT_GT(refused, places.size());
}

}  // namespace
}  // namespace qv::scenetest
