#pragma once
// How brains and per-map managers drive a bot controller.
#include "characters/AICharacterInputs.h"
#include "platform/math/Math.h"

namespace qv {
class MotorDriver;
}

namespace quorvix {

class IEnemyBehavior {
 public:
  virtual ~IEnemyBehavior() = default;

  virtual qv::Vec3 GetCurrentDestination() = 0;
  virtual qv::Vec3 GetCurrentDirection() = 0;
  virtual qv::Vec3 GetCurrentPosition() = 0;
  virtual bool atFinishLine() = 0;
  virtual void GetNewDestination() = 0;
  virtual bool ReadyToJump() = 0;
  virtual qv::MotorDriver* GetMotor() = 0;
  virtual bool FinishRotate() = 0;
  // Takes a pending jump out of `input` (StartJump is cleared).
  virtual void SetInputs(AICharacterInputs& input) = 0;
  virtual int GetIndex() const = 0;
  virtual void SetDestination(qv::Vec3 destination) = 0;
};

}  // namespace quorvix
