/*
 * The index is kept in a public field, while start position and rotation go straight to the
 * object's transform, where a test can read them back.
 */
#pragma once
// A character that only records what spawning hands it.
#include "core/CharacterSpawning.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace quorvix::testing {

class TestCharacter : public qv::Component, public CharacterSpawning, public TeamMember {
 public:
  void SetIndex(int value) override { index = value; }
  int GetIndex() const override { return index; }
  void SetStartPosition(qv::Vec3 position) override { gameObject().transform().SetPosition(position); }
  void SetStartRotation(qv::Quat rotation) override { gameObject().transform().SetRotation(rotation); }
  // Stays -1 until an index is assigned.
  int index = -1;
};

}  // namespace quorvix::testing
