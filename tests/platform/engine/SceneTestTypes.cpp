/*
 * Registers the component types that scene tests load, and supplies the behaviour and folders
 * those tests lean on. Each registration pairs field names with members. Recorder reports its
 * lifecycle steps through the shared journal, and TileGrid spawns prefab copies as it awakes.
 * ScratchAssets gives a running test its own folder on disk, which Write and CopyFixturePrefabs
 * fill and the destructor deletes.
 */
#include "SceneTestTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

namespace qv::scenetest {

// One list for the whole process: entries pile up in call order and nothing here empties it, so a
// test comparing the full list has to clear it first.
std::vector<std::string> journal;

QV_ENUM(Mood, {"Calm", Mood::Calm}, {"Cheerful", Mood::Cheerful}, {"Angry", Mood::Angry});

QV_STRUCT(Keyframe, fields.Add("time", &Keyframe::time)
                        .Add("value", &Keyframe::value)
                        .Add("inTangent", &Keyframe::inTangent)
                        .Add("outTangent", &Keyframe::outTangent));

QV_STRUCT(Curve, fields.Add("keys", &Curve::keys).Add("mood", &Curve::mood));

QV_COMPONENT(Gadget, fields.Add("flag", &Gadget::flag)
                         .Add("count", &Gadget::count)
                         .Add("small", &Gadget::small)
                         .Add("speed", &Gadget::speed)
                         .Add("precise", &Gadget::precise)
                         .Add("label", &Gadget::label)
                         .Add("size", &Gadget::size)
                         .Add("axis", &Gadget::axis)
                         .Add("turn", &Gadget::turn)
                         .Add("tint", &Gadget::tint)
                         .Add("mood", &Gadget::mood)
                         .Add("steps", &Gadget::steps)
                         .Add("switches", &Gadget::switches)
                         .Add("points", &Gadget::points)
                         .Add("moods", &Gadget::moods)
                         .Add("grid", &Gadget::grid)
                         .Add("curve", &Gadget::curve)
                         .Add("keys", &Gadget::keys)
                         .Add("partner", &Gadget::partner)
                         .Add("anchor", &Gadget::anchor)
                         .Add("twin", &Gadget::twin)
                         .Add("targets", &Gadget::targets)
                         .Add("spawn", &Gadget::spawn)
                         .Add("sound", &Gadget::sound));

QV_COMPONENT(Recorder, fields.Add("label", &Recorder::label).Add("watched", &Recorder::watched));

QV_COMPONENT(Character, fields.Add("speed", &Character::speed)
                            .Add("color", &Character::color)
                            .Add("head", &Character::head)
                            .Add("hatGadget", &Character::hatGadget));

// The inherited fields are listed again, under the names Character registers, so values stored for
// a Character find a matching field.
QV_COMPONENT(Hero, fields.Add("speed", &Character::speed)
                       .Add("color", &Character::color)
                       .Add("head", &Character::head)
                       .Add("hatGadget", &Character::hatGadget)
                       .Add("lives", &Hero::lives));

QV_COMPONENT(Runner, fields.Add("speed", &Character::speed));

QV_COMPONENT(Tile, fields.Add("top", &Tile::top));

QV_COMPONENT(TileGrid, fields.Add("rows", &TileGrid::rows)
                           .Add("columns", &TileGrid::columns)
                           .Add("spacing", &TileGrid::spacing)
                           .Add("tile", &TileGrid::tile));

void InstallSoundResolver() {
  // Each call of the resolver makes a new Sound, so compare results by name, not by pointer.
  ComponentRegistry::Global().SetAssetResolver<Sound>([](const std::string& name) -> std::shared_ptr<Sound> {
    return name == "missing" ? nullptr : std::make_shared<Sound>(Sound{name});
  });
}

void Recorder::Awake() {
  if (watched) seen = watched->label;
  objectsAtAwake = world().objects().size();
  journal.push_back(label + ".Awake");
}

void Recorder::OnEnable() { journal.push_back(label + ".OnEnable"); }
void Recorder::Start() { journal.push_back(label + ".Start"); }

void TileGrid::Awake() {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // With spacing 2, row 1 and column 2 give "Tile 1,2" at local (4, 0, 2). The tile reference
      // must be set when rows and columns are both positive; otherwise it is not read.
      GameObject& copy = world().Instantiate(*tile, &transform());
      copy.SetName("Tile " + std::to_string(row) + "," + std::to_string(column));
      copy.transform().SetLocalPosition({column * spacing, 0, row * spacing});
    }
  }
  world().CreateObject("Label", &transform()).AddComponent<Tile>();
}

ScratchAssets::ScratchAssets() {
  // Null outside a running test, so a ScratchAssets must not be a global.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs apart. Two objects alive in one test would share the
  // folder, and the second would wipe the first.
  std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(getpid());
  for (char& c : name) {
    // Parameterised test names contain slashes, which would otherwise split the name into nested
    // folders.
    if (c == '/') c = '_';
  }
  root_ = std::filesystem::path(::testing::TempDir()) / name / "assets";
  std::filesystem::remove_all(root_.parent_path());
  std::filesystem::create_directories(root_);
}

ScratchAssets::~ScratchAssets() {
  // The overload taking an error code does not report failures by throwing, which would end the
  // process from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_.parent_path(), ignored);
}

void ScratchAssets::Write(const std::string& relativePath, const std::string& text) const {
  std::filesystem::path file = root_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string TestName(std::string description) {
  for (char& c : description) {
    // isalnum is undefined for negative char values, hence the cast. "a-b" and "a b" both become
    // "a_b", so descriptions need more than punctuation to differ.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return description;
}

void ScratchAssets::CopyFixturePrefabs() const {
  // Copying onto an existing file throws, so call this before writing a prefab of the same name.
  std::filesystem::copy(kFixtureAssets / "prefabs", root_ / "prefabs", std::filesystem::copy_options::recursive);
}

}  // namespace qv::scenetest
