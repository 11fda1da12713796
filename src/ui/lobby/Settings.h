#pragma once
// The lobby's settings panel: music, sound effects, vibration and camera rotation, the rate and
// language buttons. The toggles start from the settings record (camera rotation from its own
// preference, else the remote default) and apply at once; the record is saved on every change,
// when the panel goes away and when the game quits.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class Button;
class GameObject;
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
