/*
 * Lays out a board of roster characters after a round, flies the camera to the player's tile and
 * back, then lets survivors celebrate and the eliminated drop. Start trims the roster, picks the
 * characters and starts SeatSequence, which frames the camera and places one seat per frame.
 * PlaceSeat starts a SeatReaction for the seat and, for the player's, CameraSequence and the way
 * onward. They meet in the zooming flag: reactions wait until CameraSequence sets it. The seat
 * list holds pointers into DinoList, so that vector must not be resized while seats are being
 * placed.
 */
#include "core/BoxPool.h"

#include <algorithm>
#include <cmath>

#include <string>

#include <nlohmann/json.hpp>

#include "characters/destination/DestinationManager.h"
#include "core/PlayerDataManager.h"
#include "core/Pooler.h"
#include "core/ScenesManager.h"
#include "core/Seat.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"
#include "platform/services/events/EventStream.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/HelperFunction.h"
#include "profile/SettingSave.h"
#include "profile/SkinManager.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(BoxPool, fields.Add("mainCamera", &BoxPool::mainCamera)
                          .Add("seatTemplate", &BoxPool::seatTemplate)
                          .Add("rectRank", &BoxPool::rectRank)
                          .Add("txtRank", &BoxPool::txtRank)
                          .Add("btnNextRound", &BoxPool::btnNextRound)
                          .Add("offsetEachSeat", &BoxPool::offsetEachSeat));

namespace {

constexpr const char* kPlayerNameColor = "#29A6FF";
// The board's framing: the camera keeps the scene's pitch and backs off from the grid's middle until
// every seat and the name over it lies inside the band of the view between the rank panel and the
// title, on the narrowest landscape screen the layout is made for.
constexpr qv::Vec2 kBoardView{1920, 1080};
// Of the 1080 pixels in height this leaves 270 free at the top and 220 at the bottom, and 100 at
// either side.
constexpr qv::Vec2 kBoardBandMin{100, 270};   // view pixels from the top-left
constexpr qv::Vec2 kBoardBandMax{1820, 860};
constexpr float kNameHeight = 2.8f;           // world units over a tile: the top of the name
constexpr float kBoardAimAbove = 1.2f;
constexpr float kBoardNearest = 6;
constexpr float kBoardFarthest = 80;
constexpr float kBoardStep = 0.25f;
constexpr float kFallDepth = 12;  // an eliminated character drops this far through its vanished tile
constexpr float kFallSeconds = 1.1f;
constexpr qv::Vec2 kRankHiddenPosition{0, 400};
constexpr float kSeatStartDelay = 0.2f;
constexpr float kZoomCheckInterval = 0.1f;
// Multiplied by the seat's place in the list, so the seat at position 40 starts 0.4 s after the
// one at 0.
constexpr float kReactionStagger = 0.01f;
constexpr float kWinReactionDelay = 3.5f;
constexpr float kDropReactionDelay = 1.5f;
constexpr float kDropReactionSpread = 1.5f;
constexpr float kCameraHoldBefore = 1.3f;
constexpr float kCameraFlight = 1;
constexpr float kCameraHoldAtSeat = 2;
constexpr float kRankSlideDelay = 0.7f;
constexpr float kRankSlide = 1;

void PlaySound(SoundFX sound, bool pauseMusic) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (pauseMusic) audio->PauseMusic();
  audio->PlaySoundFX(sound);
}

}  // namespace

void BoxPool::Awake() {
  if (btnNextRound) btnNextRound->onClick.AddListener([this] { OnClickNextRound(); });
}

// The button is locked before the load is requested, so a second click cannot request another one
// until the lock runs out. The lock is released by time and not by the load's outcome, which
// leaves the button usable if this scene stays.
void BoxPool::OnClickNextRound() {
  if (btnNextRound) {
    btnNextRound->interactable = false;
    StartRoutine(UnlockNextRoundButton());
  }
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadNextLevel(0);
}

qv::Routine BoxPool::UnlockNextRoundButton() {
  co_await qv::WaitSeconds{kButtonLockSeconds};
  if (btnNextRound) btnNextRound->interactable = true;
}

int32_t BoxPool::Rows() const {
  if (currentRound == 2) return 4;
  return isMap40Character ? 4 : 5;
}

int32_t BoxPool::IdlePose(CharacterModelType modelType, bool alive) {
  if (modelType == CharacterModelType::Dragon) return alive ? 5 : 16;
  return alive ? 2 : 12;
}

void BoxPool::Start() {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // The exact size is required because the code below indexes the player's entry without a further
  // check.
  if (!roster || static_cast<int>(roster->DinoList.size()) != PlayerDataManager::kRosterSize) {
    qv::log::Error("BoxPool: no roster of ", PlayerDataManager::kRosterSize, " characters; the summary is empty");
    return;
  }
  isMap40Character = Pooler::IsMap40Character(currentMap);
  if (ScenesManager* scenes = ScenesManager::Instance()) currentRound = scenes->currentRound;
  // The round and the map flag must be known by here: they decide how many characters are shown,
  // and Rows reads them again when the grid is laid out.
  if (currentRound == 1) {
    maxPlayer = isMap40Character ? 40 : 50;
  } else {
    maxPlayer = 20;
  }

  if (!mainCamera) mainCamera = qv::SceneCamera::Main();
  if (mainCamera) {
    const qv::Vec3 angles = mainCamera->transform().eulerAngles();
    // Yaw and roll are copied from the scene's camera, so the flight to the player's tile changes
    // the pitch alone.
    rotationXCamera.y = angles.y;
    rotationXCamera.z = angles.z;
  }

  const int32_t goOn = currentRound == 1 ? kGoOnAfterRound1 : kGoOnAfterRound2;
  // Trimming comes before InitialListDino, which sorts characters by their Alive flag; in the
  // other order the board would show the state before the cut.
  roster->KillAndKeepNumCharacterAlive(goOn);
  roster->RespawnAmount(goOn);
  qv::EventStream::Emit("roster_trimmed", {{"round", currentRound},
                                           {"map", static_cast<int>(currentMap)},
                                           {"alive", roster->AliveCount()}});

  StartRoutine(SeatSequence(InitialListDino()));
  zooming = false;
  if (btnNextRound) btnNextRound->gameObject().SetActive(false);
  // Hidden above its resting place until CameraSequence slides it down to y 0.
  if (rectRank) rectRank->anchoredPosition = kRankHiddenPosition;
  if (txtRank) {
    const Properties& player = roster->DinoList[PlayerDataManager::kPlayerIndex];
    txtRank->text = std::to_string(player.Rank);
    const bool rankedBySurvival = !DestinationManager::IsRaceMap(currentMap) && currentMap != Map::Soccer;
    // On maps that are neither races nor soccer, a player who survives round 2 is shown the number
    // of places that go on instead of the stored rank.
    if (currentRound == 2 && rankedBySurvival && player.Alive) txtRank->text = std::to_string(kGoOnAfterRound2);
  }
}

// Gathers the player first, then the living, then the eliminated as far as maxPlayer allows. With
// 50 places and 30 characters alive, the player among them, 20 eliminated ones are added. The
// living are not held to the limit, so it is the eliminated who are left out when places run
// short.
std::vector<Properties*> BoxPool::InitialListDino() const {
  std::vector<Properties*> listDino;
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!roster || static_cast<int>(roster->DinoList.size()) <= PlayerDataManager::kPlayerIndex) return listDino;
  std::vector<Properties>& dinos = roster->DinoList;
  listDino.push_back(&dinos[PlayerDataManager::kPlayerIndex]);
  for (Properties& character : dinos) {
    if (character.Alive && !character.Player && character.index != PlayerDataManager::kPlayerIndex) {
      listDino.push_back(&character);
    }
  }
  for (Properties& character : dinos) {
    if (static_cast<int32_t>(listDino.size()) >= maxPlayer) break;
    if (!character.Alive && !character.Player && character.index != PlayerDataManager::kPlayerIndex) {
      listDino.push_back(&character);
    }
  }
  // The player was put in first to be sure of a place; shuffling moves them to a random tile and
  // mixes the living with the eliminated.
  HelperFunction::Shuffle(listDino);
  return listDino;
}

// The list is taken by value because the routine outlives the call that started it and needs its
// own copy across the waits.
qv::Routine BoxPool::SeatSequence(std::vector<Properties*> listDino) {
  co_await qv::WaitSeconds{kSeatStartDelay};
  const int32_t rows = Rows();
  const int32_t columns = Columns();
  // Must precede the first seat: if that is the player's, CameraSequence notes the current camera
  // position as the one to return to.
  FrameBoard(rows, columns);
  size_t next = 0;
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < columns && next < listDino.size(); ++x) {
      const int32_t listPosition = static_cast<int32_t>(next);
      // Columns run along x and rows along z: with seats 2 apart, column 3 of row 1 lies at (6, 0,
      // 2). One seat per frame spreads the cost of instantiating them.
      PlaceSeat(*listDino[next++], listPosition, qv::Vec3(offsetEachSeat * x, 0, offsetEachSeat * y));
      co_await qv::NextFrame{};
    }
  }
}

void BoxPool::PlaceSeat(const Properties& character, int32_t listPosition, qv::Vec3 position) {
  const bool isPlayer = character.index == PlayerDataManager::kPlayerIndex;
  const bool alive = character.Alive;
  // Handled before the template is checked, so the camera flight and the way to the next scene
  // still happen when no seat can be built. An eliminated player goes to the ending; a survivor
  // moves on by timer or by the button, depending on autoTransitScene.
  if (isPlayer) {
    StartRoutine(CameraSequence(position));
    ScenesManager* scenes = ScenesManager::Instance();
    PlayerDataManager* roster = PlayerDataManager::Instance();
    if (!alive) {
      if (scenes) scenes->LoadEnding(kMoveOnDelay);
    } else if (roster && roster->autoTransitScene) {
      if (scenes) scenes->LoadNextLevel(kMoveOnDelay);
    } else {
      StartRoutine(ShowNextRoundButton());
    }
  }
  if (!seatTemplate) return;

  qv::GameObject& seatObject = world().Instantiate(*seatTemplate, position, qv::Quat(1, 0, 0, 0));
  seatObject.SetActive(true);
  Seat* seat = seatObject.GetComponent<Seat>();
  if (!seat) {
    qv::log::Error("BoxPool: the seat template carries no Seat");
    return;
  }
  SkinManager* skins = SkinManager::Instance();
  // The player's look comes from the skin manager when there is one, otherwise from the roster
  // entry like the bots'.
  const std::shared_ptr<Skin>& skin = isPlayer && skins ? skins->GetPlayerSkin() : character.GetSkin();
  if (skin && seat->character) SkinManager::ApplyCharacterSkin(*seat->character, *skin);
  if (seat->nameText) {
    // World labels draw no markup: the player's name takes the colour of the label instead of a tag.
    seat->nameText->text = isPlayer ? SettingSave::playerData.PlayerName : character.BotName;
    if (isPlayer) qv::RichText::ParseColor(kPlayerNameColor, seat->nameText->color);
  }
  qv::Animator* animator = seat->animator ? seat->animator.Get() : seatObject.GetComponentInChildren<qv::Animator>();
  if (animator) {
    // A character without a skin falls back to the Dino poses.
    animator->SetInteger("animation", IdlePose(skin ? skin->characterModelType : CharacterModelType::Dino, alive));
  }
  StartRoutine(SeatReaction(seat, listPosition, alive, isPlayer));
}

qv::Routine BoxPool::ShowNextRoundButton() {
  co_await qv::WaitSeconds{kNextRoundButtonDelay};
  if (btnNextRound) btnNextRound->gameObject().SetActive(true);
}

// Counted from the moment the camera turns home, seat 10 waits 0.1 s, then 3.5 s more if alive or
// 1.5 to 3 s if eliminated, so the drops come ahead of the celebration. Polling the flag can add
// up to about 0.1 s. The seat is tested again after the waits because it may have been destroyed
// meanwhile.
qv::Routine BoxPool::SeatReaction(qv::Ref<Seat> seat, int32_t listPosition, bool alive, bool isPlayer) {
  while (!zooming) co_await qv::WaitSeconds{kZoomCheckInterval};
  co_await qv::WaitSeconds{listPosition * kReactionStagger};
  if (alive) {
    co_await qv::WaitSeconds{kWinReactionDelay};
    if (seat && seat->winFX) seat->winFX->Play();
    if (isPlayer) PlaySound(SoundFX::Win, true);
    co_return;
  }
  co_await qv::WaitSeconds{kDropReactionDelay + qv::Random::Range(0.f, kDropReactionSpread)};
  if (seat && seat->tile) seat->tile->SetActive(false);
  if (seat && seat->tileDisappearFX) seat->tileDisappearFX->Play();
  PlaySound(SoundFX::ClickSound, false);
  if (isPlayer) PlaySound(SoundFX::Lose, true);
  if (!seat || !seat->character) co_return;
  // Nothing holds it up any more: the character falls out of the picture, its name with it.
  if (seat->nameText) seat->nameText->gameObject().SetActive(false);
  qv::Transform& character = *seat->character;
  qv::TweenService::Get()
      .Move(character, character.position() - qv::Vec3(0, kFallDepth, 0), kFallSeconds)
      .SetEase(qv::Ease::InQuad);
  // Matches the tween's length, so the character is switched off when its fall is over and not
  // while still visible.
  co_await qv::WaitSeconds{kFallSeconds};
  if (seat && seat->character) seat->character->gameObject().SetActive(false);
}

void BoxPool::FrameBoard(int32_t rows, int32_t columns) {
  if (!mainCamera) return;
  qv::Camera view = mainCamera->View();
  const float half = offsetEachSeat / 2;
  // Edges lie half a tile beyond the outer seat centres. Ten columns 2 apart reach from -1 to 19,
  // and the aim below comes out at (19 - 1) / 2 = 9, their middle.
  const float right = static_cast<float>(columns - 1) * offsetEachSeat + half;
  const float back = static_cast<float>(rows - 1) * offsetEachSeat + half;
  const qv::Vec3 aim{(right - half) / 2, kBoardAimAbove, (back - half) / 2};
  // Tests the eight corners of the box around the board and its names; if they lie inside the
  // band, so does what is between them. A corner without a screen position counts as not fitting.
  const auto fits = [&] {
    for (const float x : {-half, right}) {
      for (const float y : {0.f, kNameHeight}) {
        for (const float z : {-half, back}) {
          const auto point = view.WorldToScreen({x, y, z}, kBoardView);
          if (!point || point->x < kBoardBandMin.x || point->x > kBoardBandMax.x || point->y < kBoardBandMin.y ||
              point->y > kBoardBandMax.y) {
            return false;
          }
        }
      }
    }
    return true;
  };
  float distance = kBoardNearest;
  // Tries 6, 6.25, 6.5 and so on, and stops at the first distance that fits, which is the closest
  // framing to within one step. If none does, the last one tried, 79.75, is used, so the loop ends
  // for a board of whatever size. The trial moves a local view; the scene camera is set once,
  // afterwards.
  do {
    view.position = aim - view.Forward() * distance;
    distance += kBoardStep;
  } while (!fits() && distance < kBoardFarthest);
  mainCamera->transform().SetPosition(view.position);
}

// Timeline from the player's seat being placed: flight from 1.3 to 2.3 s, rest until 3.3 s, return
// until 4.3 s. The rank panel starts at 4 s, shortly before the camera is back.
qv::Routine BoxPool::CameraSequence(qv::Vec3 seatPosition) {
  // Without a camera the timing still holds, so the seats react and the rank slides in.
  const qv::Vec3 storedPosition = mainCamera ? mainCamera->transform().position() : qv::Vec3(0);
  const qv::Vec3 storedAngles = mainCamera ? mainCamera->transform().eulerAngles() : qv::Vec3(0);
  co_await qv::WaitSeconds{kCameraHoldBefore};
  qv::TweenService& tweens = qv::TweenService::Get();
  if (mainCamera) {
    tweens.Move(mainCamera->transform(), seatPosition + offsetCameraPosition, kCameraFlight);
    tweens.Rotate(mainCamera->transform(), rotationXCamera, kCameraFlight);
  }
  // The wait starts together with the flight, so of its 2 s the camera spends 1 s at rest by the
  // tile.
  co_await qv::WaitSeconds{kCameraHoldAtSeat};
  if (mainCamera) {
    tweens.Move(mainCamera->transform(), storedPosition, kCameraFlight);
    tweens.Rotate(mainCamera->transform(), storedAngles, kCameraFlight);
  }
  // Releases the waiting seat reactions as the return flight starts; it sits outside the camera
  // check so that they run without a camera too.
  zooming = true;
  co_await qv::WaitSeconds{kRankSlideDelay};
  if (rectRank) {
    // Keeps the panel's x and brings y to 0; OutBack overshoots slightly before settling.
    qv::UiTweens::AnchorPos(*rectRank, qv::Vec2(rectRank->anchoredPosition.x, 0), kRankSlide).SetEase(qv::Ease::OutBack);
  }
}

}  // namespace quorvix
