#pragma once
// Loads scenes by build index or name, one at a time: the objects of the previous scene (but not
// the kept-alive ones) are disabled and destroyed, the new scene's objects are built, then the
// scene-loaded listeners run. Loads happen at the end of the frame that asked for them, or, for an
// asynchronous load, once it is prepared and its activation is allowed.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace qv {

class World;

// A malformed or missing scene; the message names the file, object and field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where scenes come from: scene files, or code in tests.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int SceneCount() const = 0;
  virtual std::string SceneName(int buildIndex) const = 0;
  // Work that can happen before activation (reading and checking the file). Throws SceneError.
  virtual void Prepare(int /*buildIndex*/) {}
  // Creates the scene's objects in the world. Throws SceneError.
  virtual void Build(int buildIndex, World& world) = 0;
  // A build index kept for a scene this build does not ship yet, so later indices stay put.
  virtual bool IsReserved(int /*buildIndex*/) const { return false; }
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }  // stops at 0.9 while activation is held back
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool prepared_ = false;
  bool failed_ = false;
  int buildIndex_ = -1;
};

class SceneManager {
 public:
  using LoadedListener = std::function<void(const Scene&)>;
  using ErrorHandler = std::function<void(const std::string&)>;

  explicit SceneManager(World& world) : world_(world) {}

  void SetSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* source() const { return source_.get(); }

  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  const Scene& activeScene() const { return *activeScene_; }
  Scene& activeSceneForObjects() { return *activeScene_; }
  Scene& keptAliveScene() { return keptAlive_; }
  int sceneCountInBuildSettings() const { return source_ ? source_->SceneCount() : 0; }
  int BuildIndexOf(const std::string& name) const;  // -1 when not in the build
  std::string SceneNameAt(int buildIndex) const;
  // True for a build index held for a scene not shipped yet: loading it fails.
  bool IsReserved(int buildIndex) const;

  // The listener is dropped when its owner is freed.
  void AddSceneLoadedListener(const Object& owner, LoadedListener listener);
  // Called when a load fails; by default the message is logged as an error.
  void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

  // Frame loop hooks.
  void PrepareRequested();
  void ActivatePending();

 private:
  struct Listener {
    std::weak_ptr<void> owner;
    LoadedListener callback;
  };
  void Activate(int buildIndex);
  void Fail(const std::string& message);

  World& world_;
  std::unique_ptr<SceneSource> source_;
  std::unique_ptr<Scene> activeScene_ = std::make_unique<Scene>(Scene{"", -1});
  Scene keptAlive_{"DontDestroyOnLoad", -1};
  int pendingIndex_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::vector<Listener> listeners_;
  ErrorHandler errorHandler_;
};

}  // namespace qv
