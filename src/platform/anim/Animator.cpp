/*
 * Runs a state machine over a shared, read-only controller. SetController builds the per-instance
 * parameters and hooks, EnterState is the single place where a state begins and hooks are called,
 * and Advance adds time and takes at most one transition. Parameters are found by name hash and
 * stored as floats whatever their type. Enabled animators register with the world's
 * AnimatorSystem, whose Frame drives Advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <map>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace qv {

// The field "controller" fills initialController, not the running controller_; Awake passes it on
// so that parameters and hooks get built.
QV_COMPONENT(Animator, fields.Add("controller", &Animator::initialController)
                           .Add("speed", &Animator::speed)
                           .Add("unscaledTime", &Animator::unscaledTime));

namespace {
// A function-local static is constructed on first use, so hooks can register during static
// initialisation whatever the order of the source files.
std::map<std::string, StateHook::Factory>& HookFactories() {
  static std::map<std::string, StateHook::Factory> factories;
  return factories;
}
}  // namespace

void StateHook::Register(const std::string& name, Factory factory) { HookFactories()[name] = std::move(factory); }

// An unknown name gives null, and SetController then leaves that hook out. Registering a name
// again replaces its factory.
std::unique_ptr<StateHook> StateHook::Create(const std::string& name) {
  auto found = HookFactories().find(name);
  return found == HookFactories().end() ? nullptr : found->second();
}

int Animator::StringToHash(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and builds
  // The unsigned char keeps bytes above 127 from being sign-extended, and the uint32_t product
  // wraps by definition. The resulting int can be negative.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash);
}

Animator::Animator(const Animator& other)
    : Component(other),
      initialController(other.initialController),
      speed(other.speed),
      unscaledTime(other.unscaledTime) {
  // SetController rebuilds the parameters from the controller's defaults, so values set on the
  // original are not carried over.
  SetController(other.controller_);
}

void Animator::Awake() {
  if (initialController && !controller_) SetController(initialController);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  parameters_.clear();
  hooks_.clear();
  // With no current state, EnterState calls no exit hooks, so replacing a controller does not
  // notify the old one's hooks. It also keeps an old index from being used with the new states.
  state_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->parameters) {
    parameters_.push_back({StringToHash(parameter.name), parameter.type, parameter.defaultValue});
  }
  for (const AnimatorStateData& state : controller_->states) {
    // One entry is added per state, even without hooks, because hooks_ is indexed by state number.
    auto& stateHooks = hooks_.emplace_back();
    for (const std::string& hookName : state.hooks) {
      if (auto hook = StateHook::Create(hookName)) stateHooks.push_back(std::move(hook));
    }
  }
  // While inactive the state stays at -1, and OnEnable enters the first state later.
  if (isActiveAndEnabled()) EnterState(0, 0);
}

Animator::Parameter* Animator::FindParameter(int id) {
  for (Parameter& parameter : parameters_) {
    if (parameter.id == id) return &parameter;
  }
  return nullptr;
}

// The cast only reuses the search above; the result is handed back as const.
const Animator::Parameter* Animator::FindParameter(int id) const {
  return const_cast<Animator*>(this)->FindParameter(id);
}

// An identifier the controller does not define is ignored, and the getters return false or 0 for
// it. Float storage holds integers exactly up to 16777216 in size.
void Animator::Set(int id, float value) {
  if (Parameter* parameter = FindParameter(id)) parameter->value = value;
}

void Animator::SetBool(int id, bool value) { Set(id, value ? 1.f : 0.f); }
bool Animator::GetBool(int id) const {
  const Parameter* parameter = FindParameter(id);
  return parameter && parameter->value != 0.f;
}
void Animator::SetInteger(int id, int value) { Set(id, static_cast<float>(value)); }
int Animator::GetInteger(int id) const {
  const Parameter* parameter = FindParameter(id);
  return parameter ? static_cast<int>(parameter->value) : 0;
}
void Animator::SetFloat(int id, float value) { Set(id, value); }
float Animator::GetFloat(int id) const {
  const Parameter* parameter = FindParameter(id);
  return parameter ? parameter->value : 0.f;
}
// The trigger stays at 1 until a transition that lists it is taken or ResetTrigger clears it, so
// it can wait through several frames.
void Animator::SetTrigger(int id) { Set(id, 1.f); }
void Animator::ResetTrigger(int id) { Set(id, 0.f); }

// Conditions are not consulted. Playing the current state restarts it with its exit and enter
// hooks, and an unknown name changes nothing.
void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!controller_) return;
  for (size_t i = 0; i < controller_->states.size(); ++i) {
    if (controller_->states[i].name == stateName) {
      EnterState(static_cast<int>(i), normalizedTime);
      return;
    }
  }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorStateData& state = controller_->states[state_];
  info.name = state.name;
  info.tag = state.tag;
  info.nameHash = StringToHash(state.name);
  // The state's own speed is folded into its length by size, ignoring sign: 2 seconds at speed 2
  // give a length of 1, so 1.5 elapsed seconds read as 1.5 normalised. The lower bound prevents
  // division by zero at speed 0.
  info.length = state.length / std::max(std::abs(state.speed), 1e-6f);
  info.normalizedTime = stateSeconds_ / info.length;
  info.loop = state.loop;
  return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // All conditions must hold, so an empty list passes and leaves the decision to the exit time. A
  // parameter that is not found reads as 0, which satisfies IfNot.
  for (const AnimatorCondition& condition : transition.conditions) {
    const Parameter* parameter = FindParameter(StringToHash(condition.parameter));
    float value = parameter ? parameter->value : 0.f;
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If: holds = value != 0.f; break;
      case ConditionMode::IfNot: holds = value == 0.f; break;
      case ConditionMode::Greater: holds = value > condition.threshold; break;
      case ConditionMode::Less: holds = value < condition.threshold; break;
      case ConditionMode::Equals: holds = value == condition.threshold; break;
      case ConditionMode::NotEqual: holds = value != condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::EnterState(int stateIndex, float normalizedTime) {
  if (state_ >= 0) {
    AnimatorStateInfo leaving = GetCurrentAnimatorStateInfo();
    // Iterates over a copy whose shared pointers keep the hooks alive, so a hook may call Play or
    // SetController without breaking this loop. The leaving info is taken before the index and
    // time change.
    for (auto& hook : std::vector(hooks_[state_])) hook->OnStateExit(*this, leaving);
  }
  state_ = stateIndex;
  stateSeconds_ = 0;
  // Converts the fraction into seconds using the length of the state just set, so state_ must be
  // assigned first: 0.5 in a state of length 2 starts at 1 second.
  stateSeconds_ = normalizedTime * GetCurrentAnimatorStateInfo().length;
  AnimatorStateInfo entered = GetCurrentAnimatorStateInfo();
  for (auto& hook : std::vector(hooks_[state_])) hook->OnStateEnter(*this, entered);
}

void Animator::Advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  // The animator's speed scales elapsed time, separately from the state's speed: 0.1 seconds at
  // speed 2 add 0.2.
  stateSeconds_ += seconds * speed;
  const std::string& current = controller_->states[state_].name;
  float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
  // Transitions from any state are checked first; the first that holds is taken, once per frame.
  for (bool anyState : {true, false}) {
    for (const AnimatorTransition& transition : controller_->transitions) {
      if (transition.from.empty() != anyState) continue;
      if (!anyState && transition.from != current) continue;
      // Without this, an any-state transition whose conditions stay true would restart its target
      // on each frame. A transition that names its source state may still lead back to itself.
      if (anyState && transition.to == current) continue;
      if (transition.hasExitTime && normalized < transition.exitTime) continue;
      if (!ConditionsHold(transition)) continue;
      for (const AnimatorCondition& condition : transition.conditions) {
        Parameter* parameter = FindParameter(StringToHash(condition.parameter));
        // Triggers are used up before EnterState, so one set again by an enter hook survives for a
        // later frame. Other parameter types keep their values.
        if (parameter && parameter->type == AnimatorParameterType::Trigger) parameter->value = 0.f;
      }
      for (size_t i = 0; i < controller_->states.size(); ++i) {
        if (controller_->states[i].name == transition.to) EnterState(static_cast<int>(i), 0);
      }
      return;
    }
  }
}

void Animator::OnEnable() {
  AnimatorSystem::Get().Add(*this);
  // An animator that already has a state resumes where it was disabled, without another enter
  // hook.
  if (controller_ && state_ < 0) EnterState(0, 0);
}

void Animator::OnDisable() { AnimatorSystem::Get().Remove(*this); }

AnimatorSystem& AnimatorSystem::Get() {
  // The system belongs to the current world and is created there on first use.
  World& world = World::Current();
  if (auto* system = world.GetSystem<AnimatorSystem>()) return *system;
  return world.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimatorSystem::Remove(const Animator& animator) {
  // Also drops references whose animator is already gone.
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimatorSystem::Frame(const TimeState& time) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Advance can run hooks that enable animators and so append to this list. An index with a fresh
  // size check survives the reallocation that would invalidate iterators.
  for (size_t i = 0; i < animators_.size(); ++i) {
    if (Animator* animator = animators_[i].Get()) {
      animator->Advance(animator->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
  }
}

}  // namespace qv
