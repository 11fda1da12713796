#pragma once
// Registered component types the scene-file tests build from fixtures, and a scratch assets folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"

namespace qv::scenetest {

// Lifecycle steps of Recorder components, as "<label>.<Step>".
extern std::vector<std::string> journal;

enum class Mood { Calm, Cheerful, Angry };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

struct Curve {
  std::vector<Keyframe> keys;
  Mood mood = Mood::Calm;
};

// Stands in for an asset kind of a later layer (a sound, a material).
struct Sound {
  std::string name;
};
// Resolves every name but "missing" to a sound of that name.
void InstallSoundResolver();

// Holds a field of every kind a file can write.
class Gadget : public Component {
 public:
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vec2 size{0};
  Vec3 axis{0};
  Quat turn = kIdentity;
  Color tint = colors::black;
  Mood mood = Mood::Calm;
  std::vector<int> steps;
  std::vector<bool> switches;
  std::vector<Vec3> points;
  std::vector<Mood> moods;
  std::vector<std::vector<int>> grid;
  Curve curve;
  std::vector<Keyframe> keys;
  Ref<GameObject> partner;
  Ref<Transform> anchor;
  Ref<Gadget> twin;
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> spawn;
  std::shared_ptr<Sound> sound;
};

class Recorder : public Component {
 public:
  std::string label;
  Ref<Recorder> watched;
  std::string seen;  // the watched recorder's label, as Awake found it
  size_t objectsAtAwake = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

// Body of the Character prefab.
class Character : public Component {
 public:
  float speed = 5;
  Color color = colors::white;
  Ref<Transform> head;
  Ref<Gadget> hatGadget;
};

// A specialisation of Character that knows all its fields: a prefab's Character may become one.
class Hero : public Character {
 public:
  int lives = 3;
};

// A specialisation that registers only the speed.
class Runner : public Character {};

// Root of the Tile prefab; top points at its own child.
class Tile : public Component {
 public:
  Ref<GameObject> top;
  int awakenings = 0;

 protected:
  void Awake() override { ++awakenings; }
};

// Builds rows x columns copies of a prefab, and a "Label" child with a Tile, when it is created.
class TileGrid : public Component {
 public:
  int rows = 0;
  int columns = 0;
  float spacing = 1;
  Ref<GameObject> tile;

 protected:
  void Awake() override;
};

// A folder for assets written by a test; removed with it.
class ScratchAssets {
 public:
  ScratchAssets();
  ~ScratchAssets();
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes assets/<relativePath>, creating folders.
  void Write(const std::string& relativePath, const std::string& text) const;
  // Copies the fixture prefabs in.
  void CopyFixturePrefabs() const;

 private:
  std::filesystem::path root_;
};

// A case description as a test name: "unknown field" -> "unknown_field".
std::string TestName(std::string description);

inline const std::filesystem::path kFixtureAssets = std::filesystem::path(QV_TEST_DIR) / "fixtures" / "assets";

}  // namespace qv::scenetest
