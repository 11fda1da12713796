#pragma once
// The lobby's settings panel: music, sound effects, vibration and camera rotation, the rate and
// language buttons on its first page; its tabs switch to the other pages (controls, display). The toggles start from the settings record (camera rotation from its own
// preference, else the remote default) and apply at once; the record is saved on every change,
// when the panel goes away and when the game quits.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Toggle;
}  // namespace qv

namespace quorvix {

class Settings : public qv::Component {
 public:
  // Whether the round camera may be turned by a drag; the first-time guide shows its hint then.
  static inline bool CanRotateCamera = true;

  void OpenSettings();
  void CloseSettings();
  void OpenLanguages();
  void CloseLanguages();

  qv::Ref<qv::Toggle> toggleSound;
  qv::Ref<qv::Toggle> toggleMusic;
  qv::Ref<qv::Toggle> toggleVibrate;
  qv::Ref<qv::Toggle> toggleRotateCamera;
  qv::Ref<qv::GameObject> SettingPanel;
  qv::Ref<qv::Button> SettingButton;
  qv::Ref<qv::Button> btnClose;
  qv::Ref<qv::Button> btnRateUs;
  qv::Ref<qv::GameObject> ChangeLanguagePanel;
  qv::Ref<qv::Button> btnLanguage;
  qv::Ref<qv::Button> btnCloseLanguage;
  std::vector<qv::Ref<qv::GameObject>> pages;  // the first opens with the panel
  std::vector<qv::Ref<qv::Button>> pageTabs;   // one per page, in the same order
  qv::Color tabColor = qv::colors::white;
  qv::Color selectedTabColor = qv::colors::white;

  void ShowPage(size_t page);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void LoadToggles();
  void ApplySound(bool on);
  void ApplyMusic(bool on);
  void ApplyVibrate(bool on);
  void SaveFlags();
};

}  // namespace quorvix
