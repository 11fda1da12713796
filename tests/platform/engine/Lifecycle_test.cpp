/*
 * Drives a World through hand-made frames and checks which lifecycle callbacks run, in which
 * order, and what becomes of the objects. Recorder components append to one shared journal, and a
 * test compares that journal with an exact list after a change or a call to Step. Clearing the
 * journal between phases makes the next comparison cover just the callbacks since then. The later
 * tests use the same approach for lookups, for copying hierarchies with references, and for scene
 * loads fed by a small source written in code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"

namespace qv {
namespace {

// One list for all recorders, so the order between different components and objects can be
// checked, not just the order within one component.
std::vector<std::string> journal;

// Writes every lifecycle step it receives to the journal as "<label>.<Step>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label(std::move(label)) {}
  std::string label;

 protected:
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is global and outlives the fixture, while the world is new for each test. Without
  // this, entries left by an earlier test would break the exact comparisons.
  void SetUp() override { journal.clear(); }
  World world;
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartThenFixedThenUpdateThenLate) {
  GameObject& object = world.CreateObject("A");
  object.AddComponent<Recorder>("a");
  // Awake and OnEnable have already run when AddComponent returns, with no frame needed. Start has
  // to wait for the step below.
  EXPECT_EQ(journal, (Steps{"a.Awake", "a.OnEnable"}));
  journal.clear();
  // The step is 0.02 s, one fixed step long, so exactly one FixedUpdate is expected.
  world.Step(0.02f);
  EXPECT_EQ(journal, (Steps{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionRunsCreationAndEnablePerComponentInHierarchyOrder) {
  {
    // While the scope is open, lifecycle calls are held back, so the journal stays empty. They run
    // when the scope closes at the brace, which is why the main check stands outside the block.
    World::ConstructionScope scope(world);
    GameObject& parent = world.CreateObject("Parent");
    parent.AddComponent<Recorder>("p1");
    parent.AddComponent<Recorder>("p2");
    GameObject& child = world.CreateObject("Child", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
  }
  // The callbacks come in pairs: p1 is awake and enabled before p2 wakes. They are not split into
  // one pass of Awake and a second of OnEnable. The parent's components come before the child's.
  EXPECT_EQ(journal, (Steps{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForTheirFirstActivation) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.transform());
  parent.SetActive(false);
  // The component is added under an inactive parent, so even Awake is postponed. The child's own
  // flag remains true; only its state in the hierarchy is false.
  child.AddComponent<Recorder>("c");
  world.Step(0.02f);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Steps{"c.Awake", "c.OnEnable"}));
  journal.clear();
  // Switching off and on before the first frame gives an OnDisable and an OnEnable but no second
  // Awake. Start is still owed and runs once in the step that follows.
  parent.SetActive(false);
  parent.SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(journal, (Steps{"c.OnDisable", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableCascadesAndDisabledComponentsSkipSteps) {
  GameObject& parent = world.CreateObject("Parent");
  parent.AddComponent<Recorder>("p");
  GameObject& child = world.CreateObject("Child", &parent.transform());
  auto& childRecorder = child.AddComponent<Recorder>("c");
  world.Step(0.02f);
  journal.clear();

  childRecorder.SetEnabled(false);
  EXPECT_EQ(journal, (Steps{"c.OnDisable"}));
  world.Step(0.02f);
  // The journal was not cleared after SetEnabled, so the leading c.OnDisable is the earlier entry.
  // The step itself adds just the three calls of p.
  EXPECT_EQ(journal, (Steps{"c.OnDisable", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  journal.clear();

  parent.SetActive(false);  // the disabled child gets no second OnDisable
  EXPECT_EQ(journal, (Steps{"p.OnDisable"}));
  journal.clear();
  childRecorder.SetEnabled(true);  // inactive object: no OnEnable yet
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  // The enabled flag set while the parent was inactive was kept, so activating the parent now
  // enables both components, parent first.
  EXPECT_EQ(journal, (Steps{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsForTheFirstFrameInWhichTheComponentIsEnabled) {
  GameObject& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>("a");
  // The component is awake and was enabled on creation, but is disabled before any frame has run.
  // The step below therefore passes without Start, and the clear after it drops these early
  // entries.
  recorder.SetEnabled(false);
  world.Step(0.02f);
  journal.clear();
  recorder.SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(journal, (Steps{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithChildren) {
  GameObject& parent = world.CreateObject("Parent");
  parent.AddComponent<Recorder>("p");
  GameObject& child = world.CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>("c");
  // A Ref tests false once its object is destroyed, so it can be asked after the frame in which a
  // plain reference to the child would dangle.
  Ref<GameObject> childRef(&child);
  world.Step(0.02f);
  journal.clear();

  world.Destroy(parent);
  EXPECT_TRUE(childRef);  // still there until the frame ends
  world.Step(0.02f);
  // Destroy leaves the objects a full last frame. Each phase visits both objects before the next
  // phase begins, and the teardown does the same: both OnDisable calls come before the first
  // OnDestroy.
  EXPECT_EQ(journal, (Steps{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                            "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
  GameObject& object = world.CreateObject("A");
  Ref<GameObject> ref(&object);
  world.Destroy(object, 0.5f);
  // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay. The 6 frames after the check bring
  // it to 0.52 s. Staying clear of exactly 25 frames keeps float rounding from deciding the
  // result.
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 6; ++i) world.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsInCreationOrderAndSkipsInactive) {
  GameObject& first = world.CreateObject("Dino");
  first.SetTag("DInos");
  first.AddComponent<Recorder>("1");
  GameObject& second = world.CreateObject("Dino");
  second.SetTag("DInos");
  second.AddComponent<Recorder>("2");
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetTag("DInos");
  hidden.AddComponent<Recorder>("3");
  // The hidden object has the same tag and a Recorder too, so its inactivity is the sole reason
  // for the lookups to leave it out. Passing true to FindObjectsOfType brings it back, giving 3
  // instead of 2.
  hidden.SetActive(false);

  EXPECT_EQ(world.Find("Dino"), &first);
  EXPECT_EQ(world.FindGameObjectsWithTag("DInos"), (std::vector<GameObject*>{&first, &second}));
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>()->label, "1");
  EXPECT_EQ(world.Find("Hidden"), nullptr);
}

// Carries references to an object and to a component inside the copied hierarchy, and one to an
// object outside it, so a copy shows how each kind is treated.
class Holder : public Component {
 public:
  Ref<GameObject> partner;
  Ref<Recorder> recorder;
  Ref<GameObject> outside;
};

TEST_F(LifecycleTest, InstantiatePointsInnerReferencesAtTheCopy) {
  GameObject& outsider = world.CreateObject("Outside");
  GameObject& original = world.CreateObject("Original");
  GameObject& part = world.CreateObject("Part", &original.transform());
  auto& holder = original.AddComponent<Holder>();
  holder.partner = &part;
  holder.recorder = &part.AddComponent<Recorder>("part");
  holder.outside = &outsider;
  // A position unlike the one passed to Instantiate, so the last check can tell that the argument
  // replaced the original's position.
  original.transform().SetPosition({1, 2, 3});
  journal.clear();

  GameObject& copy = world.Instantiate(original, {5, 0, 0}, kIdentity);
  EXPECT_EQ(journal, (Steps{"part.Awake", "part.OnEnable"}));
  auto* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  // References to something inside the original must lead to the matching part of the copy. The
  // outside reference has no counterpart there and keeps its target.
  EXPECT_EQ(copied->partner.Get(), &copy.transform().GetChild(0).gameObject());
  EXPECT_EQ(copied->recorder.Get(), copy.transform().GetChild(0).gameObject().GetComponent<Recorder>());
  EXPECT_EQ(copied->outside.Get(), &outsider);
  EXPECT_EQ(copy.transform().position(), Vec3(5, 0, 0));
}

// Copying many objects grows the world's lists of new objects, whose handles move as they grow;
// the moved-from handles must not be remapped after they are freed (a sanitizer build shows it).
TEST_F(LifecycleTest, InstantiateOfAManyPartHierarchyPointsEveryPartAtTheCopy) {
  GameObject& original = world.CreateObject("Original");
  for (int i = 0; i < 40; ++i) {
    GameObject& part = world.CreateObject("Part", &original.transform());
    part.AddComponent<Holder>().partner = &original;
  }

  GameObject& copy = world.Instantiate(original, {0, 0, 0}, kIdentity);
  // An assertion that ends the test, because the loop below asks for children 0 to 39 and must not
  // run with fewer.
  ASSERT_EQ(copy.transform().childCount(), 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(copy.transform().GetChild(i).gameObject().GetComponent<Holder>()->partner.Get(), &copy);
  }
}

// Counts its Initial calls, so a test can see that the surviving instance was set up once although
// two scenes bring a Service.
class Service : public Singleton<Service> {
 public:
  int initialised = 0;

 protected:
  void Initial() override { ++initialised; }
};

class ScriptedScenes : public SceneSource {
 public:
  int SceneCount() const override { return 2; }
  std::string SceneName(int index) const override { return index == 0 ? "Boot" : "Menu"; }
  // Both scenes create their own Service, so loading the second one brings a duplicate while the
  // first is alive. The root's Recorder is labelled with the scene name, which lets the journal
  // tell the two scenes apart.
  void Build(int index, World& world) override {
    GameObject& root = world.CreateObject(SceneName(index) + " root");
    root.AddComponent<Recorder>(SceneName(index));
    world.CreateObject("Service").AddComponent<Service>();
  }
};

TEST_F(LifecycleTest, SceneLoadKeepsServicesAndDestroysTheRest) {
  world.scenes().SetSource(std::make_unique<ScriptedScenes>());
  std::vector<std::string> loaded;
  GameObject& listenerOwner = world.CreateObject("Listener");
  // The owner must survive both loads; as an ordinary scene object it would be gone before Menu
  // reports that it is loaded.
  world.DontDestroyOnLoad(listenerOwner);
  world.scenes().AddSceneLoadedListener(listenerOwner, [&](const Scene& scene) { loaded.push_back(scene.name); });

  world.scenes().LoadScene(0);
  world.Step(0.02f);
  Service* first = Service::Instance();
  ASSERT_NE(first, nullptr);
  world.scenes().LoadScene("Menu");
  // LoadScene only requests the change. Boot is torn down and Menu built during the next step, so
  // clearing here loses none of those entries.
  journal.clear();
  world.Step(0.02f);

  EXPECT_EQ(Service::Instance(), first);  // the copy brought by Menu destroyed itself
  EXPECT_EQ(first->initialised, 1);
  EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
  EXPECT_EQ(world.scenes().activeScene().name, "Menu");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Menu"}));
  EXPECT_EQ(world.Find("Boot root"), nullptr);
  // Guards the iterator arithmetic below, which needs at least four entries. The last four show
  // that the old scene is fully destroyed before the new one wakes.
  ASSERT_GE(journal.size(), 5u);
  EXPECT_EQ(Steps(journal.end() - 4, journal.end()), (Steps{"Boot.OnDisable", "Boot.OnDestroy", "Menu.Awake", "Menu.OnEnable"}));
}

TEST_F(LifecycleTest, AsynchronousLoadHoldsAtNinetyPercentUntilReleased) {
  world.scenes().SetSource(std::make_unique<ScriptedScenes>());
  auto load = world.scenes().LoadSceneAsync(1);
  // With activation held back, progress stops at 0.9 however many frames pass, and no object of
  // the scene can be found. Once released, a single step finishes the load.
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.Find("Menu root"), nullptr);
  load->allowSceneActivation = true;
  world.Step(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(world.Find("Menu root"), nullptr);
}

TEST_F(LifecycleTest, LoadingAMissingSceneReportsAnError) {
  world.scenes().SetSource(std::make_unique<ScriptedScenes>());
  std::string error;
  world.scenes().SetErrorHandler([&](const std::string& message) { error = message; });
  world.scenes().LoadScene("Nowhere");
  // The error is checked without a step in between, so a missing scene must be reported during the
  // LoadScene call itself.
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace qv
