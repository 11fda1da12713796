/*
 * Checks that lookups by type, on one GameObject and across a World, find base classes, leaf
 * classes and interfaces that are not components, in the order the components were added or
 * created. Parts carry a label, so results can be compared as lists of names. The tests step the
 * world after Destroy and before they look again, and some ask for a type again after its set of
 * instances has changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace qv {
namespace {

// A small hierarchy with an interface beside Component, as game code has (a ground that reacts
// to being stood on, a team member), so lookups by base, by leaf and by cross-cast all meet.
class Steppable {
 public:
  virtual ~Steppable() = default;
  virtual int Weight() const = 0;
};

class Part : public Component {
 public:
  explicit Part(std::string label = "") : label(std::move(label)) {}
  std::string label;
};
class Wheel : public Part {
 public:
  using Part::Part;
};
class Pedal : public Part, public Steppable {
 public:
  using Part::Part;
  int Weight() const override { return 3; }
};
class Bell : public Component {};

// Asked about only after every Hinge is gone: its answer must still be found when Hinges return.
class Hinge : public Part {
 public:
  using Part::Part;
};
class Swinging {
 public:
  virtual ~Swinging() = default;
};
class SwingingHinge : public Hinge, public Swinging {
 public:
  using Hinge::Hinge;
};

template <typename T>
T& AddOnNewObject(World& world, const std::string& label) {
  return world.CreateObject(label).AddComponent<T>(label);
}

// Reads the label through a Part pointer, so T must be Part or derive from it; a list of Bell
// would not compile.
template <typename T>
std::vector<std::string> Labels(const std::vector<T*>& parts) {
  std::vector<std::string> labels;
  for (const Part* part : parts) labels.push_back(part->label);
  return labels;
}

using Names = std::vector<std::string>;

TEST(ComponentTypesTest, ObjectLookupsFindBasesLeavesAndInterfacesInOrder) {
  World world;
  GameObject& bike = world.CreateObject("Bike");
  bike.AddComponent<Bell>();
  Wheel& front = bike.AddComponent<Wheel>("front");
  Pedal& pedal = bike.AddComponent<Pedal>("pedal");
  bike.AddComponent<Wheel>("back");

  EXPECT_EQ(bike.GetComponent<Part>(), &front);
  EXPECT_EQ(bike.GetComponent<Pedal>(), &pedal);
  // Steppable is the second base of Pedal, so its part of the object may lie at another address.
  // The cast yields that adjusted pointer, which the lookup must return.
  EXPECT_EQ(bike.GetComponent<Steppable>(), static_cast<Steppable*>(&pedal));
  EXPECT_EQ(bike.GetComponent<Steppable>()->Weight(), 3);
  EXPECT_EQ(bike.GetComponent<const Wheel>(), &front);
  EXPECT_EQ(Labels(bike.GetComponents<Part>()), (Names{"front", "pedal", "back"}));
  EXPECT_EQ(bike.GetComponents<Wheel>().size(), 2u);
  EXPECT_EQ(bike.GetComponent<Hinge>(), nullptr);

  // Only the component goes and the object stays, so the first Part becomes the next one added.
  world.Destroy(front);
  world.Step(0.02f);
  EXPECT_EQ(bike.GetComponent<Part>(), &pedal);
  EXPECT_EQ(Labels(bike.GetComponents<Wheel>()), (Names{"back"}));
}

TEST(ComponentTypesTest, WorldFindsMergeTypesInCreationOrderAndFollowComingAndGoing) {
  World world;
  AddOnNewObject<Wheel>(world, "w1");
  Pedal& p1 = AddOnNewObject<Pedal>(world, "p1");
  Wheel& w2 = AddOnNewObject<Wheel>(world, "w2");
  AddOnNewObject<Pedal>(world, "p2");
  w2.gameObject().SetActive(false);

  // w2 sits on an inactive object: the plain search omits it, and passing true restores it to its
  // place by creation, between p1 and p2.
  EXPECT_EQ(Labels(world.FindObjectsOfType<Part>()), (Names{"w1", "p1", "p2"}));
  EXPECT_EQ(Labels(world.FindObjectsOfType<Part>(true)), (Names{"w1", "p1", "w2", "p2"}));
  EXPECT_EQ(world.FindObjectOfType<Steppable>(), static_cast<Steppable*>(&p1));
  EXPECT_EQ(world.FindObjectsOfType<Bell>().size(), 0u);

  world.Destroy(*world.Find("w1"));
  world.Destroy(p1);
  world.Step(0.02f);
  AddOnNewObject<Wheel>(world, "w3");
  // Survivors keep their order and the newcomer goes last. The plain search below answers p2
  // because w2 is still inactive.
  EXPECT_EQ(Labels(world.FindObjectsOfType<Part>(true)), (Names{"w2", "p2", "w3"}));
  EXPECT_EQ(world.FindObjectOfType<Part>()->label, "p2");
  EXPECT_EQ(world.FindObjectOfType<Wheel>(true), &w2);
}

TEST(ComponentTypesTest, TypeFirstAskedAboutWhileNoneIsLeftIsFoundWhenItReturns) {
  World world;
  AddOnNewObject<SwingingHinge>(world, "Gate");
  world.Step(0.02f);
  world.Destroy(*world.Find("Gate"));
  world.Step(0.02f);

  // The first queries for both types come while no instance is alive; that empty answer must not
  // stick once a new one is created.
  EXPECT_EQ(world.FindObjectOfType<Swinging>(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Hinge>().size(), 0u);
  SwingingHinge& back = AddOnNewObject<SwingingHinge>(world, "new");
  EXPECT_EQ(world.FindObjectOfType<Swinging>(), static_cast<Swinging*>(&back));
  EXPECT_EQ(Labels(world.FindObjectsOfType<Hinge>()), (Names{"new"}));
}

}  // namespace
}  // namespace qv
