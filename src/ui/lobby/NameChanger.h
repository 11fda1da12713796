#pragma once
// The player's name in the lobby and the panel that changes it: the first change is free, every
// later one costs a rewarded video. A name must be readable on the seats and tags, so an empty one
// or one past kMaxNameLength characters is refused with a toast and the panel stays open.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace qv

namespace quorvix {

class Popup;

class NameChanger : public qv::Component {
 public:
  static constexpr int kMaxNameLength = 16;  // code points; what a seat's name plate holds

  // Set by the app's --rename: once the lobby is up, the panel opens, the name is typed and applied.
  static std::optional<std::string> nameTypedWhenLobbyStarts;

  // The localisation key of the reason the name is refused; empty when it is accepted.
  static std::string RefusalOf(const std::string& name);

  void OpenChangeNamePanel();
  void CloseChangeNamePanel();
  // Applies the input's text when the rules accept it (free, or after a completed video).
  void ApplyingName();
  void UpdateMenuNameUI(const std::string& name);

  qv::Ref<qv::Button> btnOpenNCPanel;
  qv::Ref<qv::Text> MenuName;
  qv::Ref<qv::GameObject> NamePanel;
  qv::Ref<Popup> popupChangeName;
  qv::Ref<qv::InputField> PanelName;
  qv::Ref<qv::Button> btnApplyName;
  qv::Ref<qv::Button> btnCloseNamePanel;
  qv::Ref<qv::Button> btnSettingsNameChange;  // the name button of the settings panel
  qv::Ref<qv::GameObject> goChangeNameFree;
  qv::Ref<qv::GameObject> goChangeNameAds;

  bool isChangeNameFree = true;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void OnApplyPressed();
  void RefreshMarkers();
  qv::Routine TypeNameAndApply(std::string name);
};

}  // namespace quorvix
