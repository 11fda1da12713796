/*
 * Records load requests and carries them out later from two frame loop hooks. LoadScene sets one
 * pending index, while LoadSceneAsync queues an operation that PrepareRequested reads ahead of
 * time. ActivatePending then runs the pending load before the queue, and both go through Activate,
 * which swaps the scene and calls the listeners. Failures end up in Fail instead of being thrown
 * to the caller.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace qv {

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (int i = 0; i < sceneCountInBuildSettings(); ++i) {
    if (source_->SceneName(i) == name) return i;
  }
  return -1;
}

// Without a source the scene count is 0, so the range test also keeps source_ from being used
// while null.
std::string SceneManager::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
  return source_->SceneName(buildIndex);
}

bool SceneManager::IsReserved(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() && source_->IsReserved(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Fail("No scene at build index " + std::to_string(buildIndex));
    return;
  }
  // A later valid request in the same frame replaces this one; an invalid one leaves it standing.
  pendingIndex_ = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Fail("No scene named '" + name + "' in the build");
    return;
  }
  pendingIndex_ = index;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->buildIndex_ = buildIndex;
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    // The caller still gets an operation, never null, but it is not queued.
    operation->failed_ = true;
    Fail("No scene at build index " + std::to_string(buildIndex));
    return operation;
  }
  asyncLoads_.push_back(operation);
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->failed_ = true;
    Fail("No scene named '" + name + "' in the build");
    return operation;
  }
  return LoadSceneAsync(index);
}

void SceneManager::AddSceneLoadedListener(const Object& owner, LoadedListener listener) {
  listeners_.push_back({owner.LifeToken(), std::move(listener)});
}

void SceneManager::PrepareRequested() {
  for (auto& operation : asyncLoads_) {
    if (operation->prepared_) continue;
    try {
      source_->Prepare(operation->buildIndex_);
      operation->prepared_ = true;
      operation->progress_ = 0.9f;
    } catch (const SceneError& error) {
      operation->failed_ = true;
      Fail(error.what());
    }
  }
  // ActivatePending looks at the front of the queue, so a failed load left there would block those
  // behind it.
  std::erase_if(asyncLoads_, [](const auto& operation) { return operation->failed_; });
}

void SceneManager::ActivatePending() {
  if (pendingIndex_ >= 0) {
    int index = pendingIndex_;
    // Cleared before activating, so that a LoadScene call made by a listener is kept for the next
    // round instead of being wiped.
    pendingIndex_ = -1;
    Activate(index);
  }
  // Loads activate in the order requested: one that is held back also holds back those queued
  // after it.
  while (!asyncLoads_.empty() && asyncLoads_.front()->prepared_ && asyncLoads_.front()->allowSceneActivation) {
    std::shared_ptr<AsyncOperation> operation = asyncLoads_.front();
    asyncLoads_.erase(asyncLoads_.begin());
    Activate(operation->buildIndex_);
    operation->progress_ = 1.f;
    operation->done_ = true;
  }
}

void SceneManager::Activate(int buildIndex) {
  // A scene that does not read is refused before the current one is torn down.
  try {
    source_->Prepare(buildIndex);
  } catch (const SceneError& error) {
    Fail(error.what());
    return;
  }
  world_.DestroyAllInScene(activeScene_.get());
  // Replaced before Build, so activeScene() already names the new scene while its objects are
  // created.
  activeScene_ = std::make_unique<Scene>(Scene{source_->SceneName(buildIndex), buildIndex});
  try {
    // The scope closes at the end of the try block, before any listener runs.
    World::ConstructionScope scope(world_);
    source_->Build(buildIndex, world_);
  } catch (const SceneError& error) {
    Fail(error.what());
  }
  std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
  // Callbacks run from a copy because one may add a listener and reallocate the vector. Owners are
  // tested again in the loop, since an earlier callback may have freed one.
  std::vector<Listener> current = listeners_;
  for (const Listener& listener : current) {
    if (!listener.owner.expired()) listener.callback(*activeScene_);
  }
}

void SceneManager::Fail(const std::string& message) {
  if (errorHandler_) {
    errorHandler_(message);
  } else {
    log::Error(message);
  }
}

}  // namespace qv
