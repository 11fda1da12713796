#pragma once
// Code that runs when an animator enters or leaves a state, attached to states by name in the
// controller data ("hooks": ["Destroy"]). Hook types register a factory once under that name.
#include <functional>
#include <memory>
#include <string>

namespace qv {

class Animator;
struct AnimatorStateInfo;

class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

  using Factory = std::function<std::unique_ptr<StateHook>()>;
  static void Register(const std::string& name, Factory factory);
  static std::unique_ptr<StateHook> Create(const std::string& name);  // null when not registered
};

}  // namespace qv
