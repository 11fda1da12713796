#pragma once
// Asks the player to update when the remote settings publish a newer version than this build: a
// soft update may be dismissed, a forced one stays open. One instance for the process; it
// survives scene loads.
#include <string>

#include "online/UPDATE_MODE.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class InAppUpdateDialog : public qv::Singleton<InAppUpdateDialog> {
 public:
  // Leaves the remote values time to arrive after start-up.
  static constexpr double kShowDelaySeconds = 1.5;

  void ShowInAppUpdateDialog(const std::string& newVersion, UPDATE_MODE mode);
  // Compares the dotted numbers of sNewVersion and sCurrentVersion; a missing part counts as 0.
  // A part that is not a number makes the comparison fail: not newer, with a warning.
  bool HasNewerVersion() const;
  void ActiveDialog();
  void CloseDialog();
  void UpdateInStore();

  qv::Ref<qv::GameObject> goContainer;
  qv::Ref<qv::GameObject> popup;
  qv::Ref<qv::Button> btnUpdate;
  qv::Ref<qv::Button> btnCancel;
  UPDATE_MODE updateMode = UPDATE_MODE::Disable;
  std::string sNewVersion;
  std::string sCurrentVersion;

 protected:
  void Initial() override;

 private:
  qv::Routine ShowAfterStartUp();
  void OnClickCancel();
};

}  // namespace quorvix
