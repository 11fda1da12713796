/*
 * Checks how component, struct and enum types are registered under names and how the registered
 * fields then take values from JSON. The first test asks the shared global registry about types it
 * already holds, while the others each use a registry of their own, so that their registrations
 * stay local. A read follows a fixed order: register the type, find its entry, find the field in
 * it, then give a FieldReader the field, the JSON value and the owner that fieldOwner returns. The
 * parameterised suite makes one registration mistake per case and matches part of the message
 * thrown.
 */
#include "platform/engine/ComponentRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "SceneTestTypes.h"

namespace qv::scenetest {
namespace {

using ::testing::HasSubstr;

// Has two members of one type, so that the duplicate-field case can offer one name for two
// different members and only the name clashes.
class Plain : public Component {
 public:
  int a = 0;
  int b = 0;
};

class Fancy : public Plain {
 public:
  float extra = 0;
};

enum class Switch { Off, On };

// Name and typeid must lead to the same entry, compared by address, and a name that differs only
// in case must give null. The joined strings pin the order of the names as well as their spelling.
TEST(ComponentRegistryTest, FindsRegisteredTypesByNameAndByType) {
  const ComponentRegistry& registry = ComponentRegistry::Global();
  const ComponentRegistry::ComponentType* gadget = registry.FindComponent("Gadget");
  ASSERT_NE(gadget, nullptr);
  EXPECT_EQ(registry.FindComponent(typeid(Gadget)), gadget);
  EXPECT_EQ(registry.FindComponent("gadget"), nullptr);
  EXPECT_EQ(registry.FindStruct(typeid(Keyframe))->FieldNames(), "time, value, inTangent, outTangent");
  EXPECT_EQ(registry.FindEnum(typeid(Mood))->ValueNames(), "Calm, Cheerful, Angry");
  EXPECT_EQ(registry.NameOf(typeid(Gadget)), "Gadget");
  EXPECT_EQ(registry.NameOf(typeid(Sound)), "Sound");

  World world;
  GameObject& object = world.CreateObject("Holder");
  // The entry makes components without the caller naming the class. add returns a plain Component,
  // so the typed lookup is what shows that a Gadget was attached; create returns an owning
  // pointer, here a temporary whose dynamic type is tested.
  Component& added = gadget->add(object);
  EXPECT_EQ(object.GetComponent<Gadget>(), &added);
  EXPECT_NE(dynamic_cast<Gadget*>(gadget->create().get()), nullptr);
}

TEST(ComponentRegistryTest, FieldsOfBaseClassesReadIntoTheDerivedType) {
  ComponentRegistry registry;
  // &Plain::a has the type int Plain::*, not int Fancy::*, so Add on a FieldSet of Fancy has to
  // accept members of a base class.
  registry.RegisterComponent<Fancy>(
      "Fancy", [](FieldSet<Fancy>& fields) { fields.Add("a", &Plain::a).Add("extra", &Fancy::extra); });
  const ComponentRegistry::ComponentType& type = *registry.FindComponent("Fancy");
  Fancy fancy;
  std::vector<FieldReader::Reference> references;
  FieldReader reader(registry, "test", references);
  reader.Read(*type.FindField("a"), nlohmann::json(4), type.fieldOwner(fancy));
  reader.Read(*type.FindField("extra"), nlohmann::json(0.5), type.fieldOwner(fancy));
  EXPECT_EQ(fancy.a, 4);
  EXPECT_FLOAT_EQ(fancy.extra, 0.5f);
}

// Not registered as a struct in the test's registry: its members are reached only through the
// component that holds it.
struct Tuning {
  float speed = 0;
  int jumps = 0;
};

class Tuned : public Component {
 public:
  Tuning tuning;
};

// A settings struct the component holds reads under flat names, as if its fields were the owner's.
TEST(ComponentRegistryTest, FieldsOfAHeldStructReadUnderNamesOfTheirOwn) {
  ComponentRegistry registry;
  registry.RegisterComponent<Tuned>("Tuned", [](FieldSet<Tuned>& fields) {
    // The two member pointers are followed in turn, from Tuned to its tuning and from there to
    // speed, so 7.5 read as "speed" ends up in tuned.tuning.speed. The holder's name appears
    // nowhere in the field list.
    fields.Add("speed", &Tuned::tuning, &Tuning::speed).Add("jumps", &Tuned::tuning, &Tuning::jumps);
  });
  const ComponentRegistry::ComponentType& type = *registry.FindComponent("Tuned");
  EXPECT_EQ(type.FieldNames(), "speed, jumps");
  Tuned tuned;
  std::vector<FieldReader::Reference> references;
  FieldReader reader(registry, "test", references);
  reader.Read(*type.FindField("speed"), nlohmann::json(7.5), type.fieldOwner(tuned));
  reader.Read(*type.FindField("jumps"), nlohmann::json(3), type.fieldOwner(tuned));
  EXPECT_FLOAT_EQ(tuned.tuning.speed, 7.5f);
  EXPECT_EQ(tuned.tuning.jumps, 3);
}

// One case: what gives the test its name and labels a failure, registerTypes makes the mistake,
// and words is a piece of text that the exception's message must contain.
struct RegistrationMistake {
  const char* what;
  std::function<void(ComponentRegistry&)> registerTypes;
  const char* words;
};

class RegistrationMistakeTest : public ::testing::TestWithParam<RegistrationMistake> {};

// A registry per case lets several of them reuse the name Plain. A mistake that is accepted runs
// on to FAIL, and an exception other than a std::logic_error passes the catch, which gtest reports
// as a failure too.
TEST_P(RegistrationMistakeTest, IsALogicError) {
  ComponentRegistry registry;
  try {
    GetParam().registerTypes(registry);
    FAIL() << GetParam().what << ": accepted";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().words));
  }
}

// gtest needs case names that are unique and made of letters, digits and underscores, so TestName
// converts the phrase in what, and two cases must not share a phrase.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationMistakeTest,
    ::testing::Values(RegistrationMistake{"one name for two types",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("Thing", [](FieldSet<Plain>&) {});
                                            registry.RegisterComponent<Fancy>("Thing", [](FieldSet<Fancy>&) {});
                                          },
                                          "the component type name \"Thing\" is registered twice"},
                      RegistrationMistake{"one type under two names",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("Plain", [](FieldSet<Plain>&) {});
                                            registry.RegisterComponent<Plain>("Other", [](FieldSet<Plain>&) {});
                                          },
                                          "already registered under the name \"Plain\""},
                      RegistrationMistake{"a path for a name",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("A/B", [](FieldSet<Plain>&) {});
                                          },
                                          "a component type needs a plain name"},
                      RegistrationMistake{"a field called type",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("Plain", [](FieldSet<Plain>& fields) {
                                              // Inside a component in a scene file, "type" says
                                              // which component to create, so a field of that name
                                              // could not be told apart from it.
                                              fields.Add("type", &Plain::a);
                                            });
                                          },
                                          "a field named \"type\""},
                      RegistrationMistake{"a field called enabled",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("Plain", [](FieldSet<Plain>& fields) {
                                              fields.Add("enabled", &Plain::a);
                                            });
                                          },
                                          "a field named \"enabled\""},
                      RegistrationMistake{"a field twice",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterComponent<Plain>("Plain", [](FieldSet<Plain>& fields) {
                                              fields.Add("a", &Plain::a).Add("a", &Plain::b);
                                            });
                                          },
                                          "registers the field \"a\" twice"},
                      RegistrationMistake{"a struct twice",
                                          [](ComponentRegistry& registry) {
                                            registry.RegisterStruct<Keyframe>("Keyframe", [](FieldSet<Keyframe>&) {});
                                            // The clash is in the type, not the name: the message
                                            // quotes the second name, Key.
                                            registry.RegisterStruct<Keyframe>("Key", [](FieldSet<Keyframe>&) {});
                                          },
                                          "the struct Key is registered twice"},
                      RegistrationMistake{
                          "an enum name twice",
                          [](ComponentRegistry& registry) {
                            registry.RegisterEnum<Switch>("Switch", {{"Off", Switch::Off}, {"Off", Switch::On}});
                          },
                          "the enum Switch names \"Off\" twice"}),
    [](const ::testing::TestParamInfo<RegistrationMistake>& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace qv::scenetest
