#pragma once
// Parameter ids of the character animator controller, hashed once (the same ids the roster computes).
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "profile/CharacterModelType.h"

namespace quorvix {

class CharacterAnimation {
 public:
  static int Running() {
    static const int id = Id("Running");
    return id;
  }
  static int Idle() {
    static const int id = Id("Idle");
    return id;
  }
  static int Jump() {
    static const int id = Id("Jump");
    return id;
  }
  static int Startfall() {
    static const int id = Id("Startfall");
    return id;
  }
  static int Struck() {
    static const int id = Id("Struck");
    return id;
  }
  static int StruckBack() {
    static const int id = Id("StruckBack");
    return id;
  }
  static int OnGround() {
    static const int id = Id("OnGround");
    return id;
  }
  static int animation() {
    static const int id = Id("animation");
    return id;
  }

  // A character carries one model per type, each with its animator: the dino's is the first found
  // among the character's children (inactive ones included), the dragon's the second, the bird's the
  // third. Null when the character has fewer.
  static qv::Animator* ForModel(const qv::GameObject& character, CharacterModelType modelType);

 private:
  static int Id(const char* name) { return qv::Animator::StringToHash(name); }
};

}  // namespace quorvix
