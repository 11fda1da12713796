#pragma once
// Plays an AnimatorController: named parameters (also by identifier), the current state with its
// normalised time, transitions on conditions and exit times, and state hooks. Poses are drawn by
// the renderer from the current state; the logic runs the same headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateHook.h"
#include "platform/engine/Component.h"
#include "platform/engine/System.h"

namespace qv {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  int nameHash = 0;
  float normalizedTime = 0;  // grows past 1 as the state keeps playing
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
  bool IsTag(const std::string& stateTag) const { return tag == stateTag; }
};

class Animator : public Component {
 public:
  static int StringToHash(const std::string& name);

  Animator() = default;
  // A copy starts fresh in the default state of the same controller, with hooks of its own.
  Animator(const Animator& other);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  void Play(const std::string& stateName, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // The controller a scene file names; Awake hands it to SetController unless code gave one first.
  std::shared_ptr<const AnimatorController> initialController;
  float speed = 1;
  bool unscaledTime = false;  // plays on real time, for screens shown while the game is paused

  // Moves the state machine on; called once per frame by the animator system.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    int id;
    AnimatorParameterType type;
    float value;
  };
  Parameter* FindParameter(int id);
  const Parameter* FindParameter(int id) const;
  void Set(int id, float value);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void EnterState(int stateIndex, float normalizedTime);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Parameter> parameters_;
  int state_ = -1;
  float stateSeconds_ = 0;
  std::vector<std::vector<std::shared_ptr<StateHook>>> hooks_;  // per state
};

// Advances every enabled animator after the per-frame steps.
class AnimatorSystem : public System {
 public:
  static AnimatorSystem& Get();
  void Add(Animator& animator);
  void Remove(const Animator& animator);
  void Frame(const TimeState& time) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace qv
