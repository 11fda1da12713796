/*
 * Checks how JSON values become typed C++ fields, with a location carried along for the error
 * messages. References to objects and components are queued in the caller's vector, with the
 * address of the slot to fill, until a later step knows the targets. Assets are looked up during
 * the read itself, through a resolver set per type in the global registry.
 */
#include "platform/engine/FieldReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SceneTestTypes.h"

namespace qv::scenetest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

struct Unlisted {
  int a = 0;
};
enum class Unnamed { A };

// Other exceptions pass through and fail the test, so a message returned here proves that the
// reader turned the cause into a SceneError.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const SceneError& error) {
    return error.what();
  }
  return "no error";
}

TEST(FieldReaderTest, ReferencesInListsWaitInTheirElementsForTheirTargets) {
  std::vector<FieldReader::Reference> references;
  FieldReader reader(ComponentRegistry::Global(), "Level.json: object \"A\", component Gadget", references);
  std::vector<Ref<GameObject>> targets;
  reader.Read("targets", json::parse(R"([{"ref": "A/B"}, null, {"id": "c"}, {"prefab": "Tile"}])"), targets);
  Ref<Gadget> twin;
  reader.Read("twin", json::parse(R"({"ref": ""})"), twin);

  ASSERT_EQ(targets.size(), 4u);
  ASSERT_EQ(references.size(), 4u);
  // The slots are addresses of the vector's own elements, so targets must not be resized while its
  // references wait.
  EXPECT_EQ(references[0].slot, &targets[0]);
  EXPECT_EQ(references[0].form, FieldReader::Reference::Form::Path);
  EXPECT_EQ(references[0].name, "A/B");
  EXPECT_EQ(references[0].location, "Level.json: object \"A\", component Gadget, field \"targets[0]\"");
  // The null element queued nothing, so reference 1 belongs to element 2: three from the list and
  // one for twin make four.
  EXPECT_EQ(references[1].slot, &targets[2]);
  EXPECT_EQ(references[1].form, FieldReader::Reference::Form::Id);
  EXPECT_EQ(references[2].slot, &targets[3]);
  EXPECT_EQ(references[2].form, FieldReader::Reference::Form::Prefab);
  EXPECT_EQ(references[3].kind, FieldReader::Reference::Kind::Component);
  EXPECT_EQ(references[3].typeName, "Gadget");
  EXPECT_EQ(references[3].location, "Level.json: object \"A\", component Gadget, field \"twin\"");

  Gadget gadget;
  EXPECT_EQ(references[3].pick(gadget), &gadget);
  Tile tile;
  EXPECT_EQ(references[3].pick(tile), nullptr);
}

TEST(FieldReaderTest, AssetsComeFromTheResolverOfTheirPointerType) {
  std::vector<FieldReader::Reference> references;
  FieldReader reader(ComponentRegistry::Global(), "f", references);
  std::shared_ptr<Sound> sound = std::make_shared<Sound>();
  // This replaces the resolver in the global registry, so later reads depend on the order of the
  // steps here: a throwing resolver, none at all, then the usual one.
  ComponentRegistry::Global().SetAssetResolver<Sound>(
      [](const std::string& name) -> std::shared_ptr<Sound> { throw std::runtime_error("disk on fire: " + name); });
  EXPECT_EQ(ErrorOf([&] { reader.Read("sound", json("boom"), sound); }),
            "f, field \"sound\": no Sound named \"boom\" (disk on fire: boom)");
  ComponentRegistry::Global().SetAssetResolver<Sound>(nullptr);
  EXPECT_THAT(ErrorOf([&] { reader.Read("sound", json("boom"), sound); }), HasSubstr("nothing resolves them"));
  std::shared_ptr<const Sound> constant;
  InstallSoundResolver();  // for Sound, not for const Sound
  EXPECT_THAT(ErrorOf([&] { reader.Read("sound", json("boom"), constant); }), HasSubstr("nothing resolves them"));

  reader.Read("sound", json("boom"), sound);
  EXPECT_EQ(sound->name, "boom");
  reader.Read("sound", json(nullptr), sound);
  EXPECT_EQ(sound, nullptr);
}

TEST(FieldReaderTest, TypesWithoutRegistrationAreNamedInTheError) {
  std::vector<FieldReader::Reference> references;
  FieldReader reader(ComponentRegistry::Global(), "f", references);
  Unlisted unlisted;
  Unnamed unnamed = Unnamed::A;
  // Even an empty object is refused, so the missing registration is reported before any field
  // matters.
  EXPECT_EQ(ErrorOf([&] { reader.Read("u", json::object(), unlisted); }),
            "f, field \"u\": the type Unlisted has no registered fields (QV_STRUCT)");
  EXPECT_EQ(ErrorOf([&] { reader.Read("n", json("A"), unnamed); }),
            "f, field \"n\": the enum type Unnamed is not registered (QV_ENUM)");
}

TEST(FieldReaderTest, LongValuesAreShortenedInMessages) {
  // A hundred sevens print as 100 digits, 99 commas and 2 brackets, 201 characters. The cut leaves
  // 57 of them plus the three dots.
  std::string described = FieldReader::Describe(json(std::vector<int>(100, 7)));
  EXPECT_EQ(described.size(), 60u);
  EXPECT_TRUE(described.ends_with("..."));
  EXPECT_EQ(FieldReader::Describe(json("fast")), "\"fast\"");
}

}  // namespace
}  // namespace qv::scenetest
