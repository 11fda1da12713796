#pragma once
// Stops play when the device goes offline in online-only mode: the first failed check pauses the
// music, shows the offline panel and ends the watch. There is no recovery; the panel's button
// takes the player back to the lobby. One instance at a time; it lives in its scene.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {
class Button;
class GameObject;
}  // namespace qv

namespace quorvix {

class NetworkChecking : public qv::Component {
 public:
  static constexpr double kCheckIntervalSeconds = 1;  // real seconds: a stopped game clock must not hide an outage

  static NetworkChecking* Instance() { return instance.Get(); }
  // False from the first failed check until a new watch is created; the round clock holds meanwhile.
  static bool GetInternetStatus() { return internetStatus; }

  qv::Ref<qv::GameObject> Panel;
  qv::Ref<qv::Button> button;
  static inline bool internetStatus = true;

 protected:
  void Awake() override;
  void Start() override;

 private:
  qv::Routine Watch();
  void OnConnectionLost();

  static inline qv::Ref<NetworkChecking> instance;
};

}  // namespace quorvix
