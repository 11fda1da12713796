#pragma once
// The round summary of the scene "KnockOut": trims the roster to the characters that go on (20
// after round 1, 10 after round 2), seats the field on a grid of tiles where the qualified
// celebrate and the others drop, flies the camera to the player's seat and back, and moves on:
// to the next round (the player's tap, or by itself with the remote switch on), or to the result
// screen when the player is out.
#include <cstdint>
#include <vector>

#include "maps/Map.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/math/Math.h"
#include "profile/CharacterModelType.h"

namespace qv {
class Button;
class GameObject;
class RectTransform;
class SceneCamera;
class Text;
}  // namespace qv

namespace quorvix {

class Properties;
class Seat;

class BoxPool : public qv::Component {
 public:
  static constexpr int32_t kGoOnAfterRound1 = 20;
  static constexpr int32_t kGoOnAfterRound2 = 10;
  static constexpr float kMoveOnDelay = 9.6f;        // from the player's seat to the next scene
  static constexpr float kNextRoundButtonDelay = 8;  // from the player's seat to the button
  static constexpr float kButtonLockSeconds = 10;    // a pressed button stays inactive this long

  // The map of the round just played; set by ScenesManager before this scene loads.
  static inline Map currentMap = Map::DoorDash;

  // What the button does; callable without the button (the headless runner's next-round path).
  void OnClickNextRound();
  // The seats in order: the player first, the living bots, dead bots up to maxPlayer, shuffled.
  std::vector<Properties*> InitialListDino() const;
  int32_t Rows() const;
  int32_t Columns() const { return maxPlayer / Rows(); }
  // The animator's "animation" value of a seated character.
  static int32_t IdlePose(CharacterModelType modelType, bool alive);

  qv::Ref<qv::SceneCamera> mainCamera;
  qv::Ref<qv::GameObject> seatTemplate;  // carries a Seat
  qv::Ref<qv::RectTransform> rectRank;
  qv::Ref<qv::Text> txtRank;
  qv::Ref<qv::Button> btnNextRound;
  bool zooming = false;
  float offsetEachSeat = 2;
  static constexpr qv::Vec3 offsetCameraPosition{0, 2.15f, -2.77f};
  qv::Vec3 rotationXCamera{45, 0, 0};
  bool isMap40Character = false;
  int32_t currentRound = 1;
  int32_t maxPlayer = 50;

 protected:
  void Awake() override;
  void Start() override;

 private:
  qv::Routine SeatSequence(std::vector<Properties*> listDino);
  qv::Routine SeatReaction(qv::Ref<Seat> seat, int32_t listPosition, bool alive, bool isPlayer);
  qv::Routine CameraSequence(qv::Vec3 seatPosition);
  qv::Routine UnlockNextRoundButton();
  void FrameBoard(int32_t rows, int32_t columns);
  qv::Routine ShowNextRoundButton();
  void PlaceSeat(const Properties& character, int32_t listPosition, qv::Vec3 position);
};

}  // namespace quorvix
