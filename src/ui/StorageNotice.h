#pragma once
// Tells the player, once per run, that progress cannot be saved on this device: the preference
// store has lost its file and keeps the run's values in memory. Sits beside the toast line.
#include "platform/engine/Component.h"

namespace quorvix {

class StorageNotice : public qv::Component {
 public:
  void Update() override;

 private:
  static constexpr int kStartupSceneIndex = 0;

  bool told = false;
};

}  // namespace quorvix
