#pragma once
// The Planet bot's brain: after a moment's idle at the start it runs on ahead, turning towards a
// destination it asks for afresh every half to one second (away from the target rings it has
// noticed, else anywhere), and jumps when its controller wants to, at most every one to four
// seconds. Its mistakes: it notices rings only within the manager's detection distance, which
// shrinks wave by wave, it flees from two rings at most, and between its looks a new ring may
// land on its way.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "rounds/planet/PlanetAIController.h"

namespace quorvix {

class PlanetManager;

class PlanetAI : public BaseAI {
 public:
  qv::Ref<PlanetAIController> Characters;
  qv::Ref<qv::Transform> trfPlayerController;
  qv::Vec3 currentDirection{0};
  qv::Vec3 moveVector{0};
  AICharacterInputs inputs;
  float timer = 0;
  float lastTimeGetDestination = -1;
  float timeRunToDestination = 0;
  float randIdleTime = 0;
  float waitTime = 0;  // game time before which it does not jump
  qv::Ref<PlanetManager> planetManager;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace quorvix
