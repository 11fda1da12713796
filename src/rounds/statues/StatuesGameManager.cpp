/*
 * Drives the round from two sides. A routine runs the watcher's cycle, announces both coming
 * signals at its top and flips the light flag; the frame update polls distances while that flag is
 * red and fires at whoever has moved too far. A shot carries its elimination as a callback, run
 * when the bullet arrives. Both sides work on the same list of living bots, and the end of the
 * round stops them both.
 */
#include "rounds/statues/StatuesGameManager.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "core/PlayerDataManager.h"
#include "core/StatuesGameRankManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiTweens.h"
#include "profile/SettingSave.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(StatuesGameManager, GameManager::AddFields(fields)
                                     .Add("bearTransform", &StatuesGameManager::bearTransform)
                                     .Add("bearAnimator", &StatuesGameManager::bearAnimator)
                                     .Add("psPlayerDeadTemplate", &StatuesGameManager::psPlayerDeadTemplate)
                                     .Add("gunPoint", &StatuesGameManager::gunPoint)
                                     .Add("bulletTemplate", &StatuesGameManager::bulletTemplate)
                                     .Add("imgLight", &StatuesGameManager::imgLight)
                                     .Add("spRedLight", &StatuesGameManager::spRedLight)
                                     .Add("spGreenLight", &StatuesGameManager::spGreenLight)
                                     .Add("bearLookingRot", &StatuesGameManager::bearLookingRot)
                                     .Add("bearCountingRot", &StatuesGameManager::bearCountingRot));

namespace {

float Spread() { return qv::Random::Range(0.9f, 1.1f); }

// A draw of 0 or 1 puts the bot on the wrong side. Each bot draws afresh for each signal.
bool HeardOnTime() { return qv::Random::Range(0, 100) >= StatuesGameManager::kWrongSidePercent; }

}  // namespace

// The clamp keeps the share within 0 and 1 even when the clock reads below zero or above the full
// race; half the clock left gives 0.5.
float StatuesGameManager::ClockShare(float secondsLeft) {
  return (kRaceSeconds - std::clamp(secondsLeft, 0.f, kRaceSeconds)) / kRaceSeconds;
}

// Turn, counting and looking take 1, 3.5 and 3.5 s at the start, 0.75, 2.5 and 2.75 s halfway, and
// 0.5, 1.5 and 2 s at the end.
StatuesGameManager::Timing StatuesGameManager::TimingAt(float a) {
  return {1 - 0.5f * a, 3.5f - 2 * a, 3.5f - 1.5f * a};
}

void StatuesGameManager::Start() {
  GameManager::Start();
  isGreenLight = true;
  // Keeps the light invisible until the first guide light fades it in.
  if (imgLight) imgLight->color.a = 0;
  StartRoutine(WatcherCycle());
}

qv::Routine StatuesGameManager::WatcherCycle() {
  co_await qv::WaitSeconds(kFirstSignalSeconds);
  listAIAlive.clear();
  // The list is filled once, after the opening wait; the cycle does not search again for bots that
  // appear later.
  for (StatuesGameAI* bot : world().FindObjectsOfType<StatuesGameAI>()) listAIAlive.emplace_back(bot);
  player = world().FindObjectOfType<StatuesGamePlayer>();
  watching_ = true;
  BroadcastGreenLight(0);
  while (!TimeOver) {
    const Timing timing = TimingAt(ClockShare(time));
    const float turn = timing.turn;
    const float counting = Spread() * timing.counting;
    const float looking = Spread() * timing.looking;
    // Both signals are announced ahead because a hearer may have to act before the light changes.
    // The waits below use the same drawn values, so the announced times match the cycle: with no
    // spread at the start of the race, red falls at 3.5 + 1 = 4.5 s and the next green at 8 s.
    BroadcastRedLine(counting + turn);
    BroadcastGreenLight(counting + turn + looking);
    if (bearTransform) qv::TweenService::Get().Rotate(*bearTransform, bearCountingRot, turn);
    if (bearAnimator) bearAnimator->SetBool(kCountingParameter, true);
    // Stays true through the turn as well, so movement is not measured until the watcher has fully
    // turned round.
    isGreenLight = true;
    PlayCountingSound(counting + turn);
    ShowGuideLight(true);
    co_await qv::WaitSeconds(counting);
    // The red blink begins 0.2 s before the turn ends. Turns last 0.5 to 1 s, so this delay stays
    // between 0.3 and 0.8 s.
    ShowGuideLight(false, turn - 0.2f);
    if (bearTransform) qv::TweenService::Get().Rotate(*bearTransform, bearLookingRot, turn);
    if (bearAnimator) bearAnimator->SetBool(kCountingParameter, false);
    co_await qv::WaitSeconds(turn);
    // The clock may have run out during the waits; a red light must not begin after that.
    if (TimeOver) break;
    // The sums and last positions must be fresh before the flag goes red. Otherwise the first poll
    // would count the whole way run since the previous red light and get runners shot at once.
    for (const qv::Ref<StatuesGameAI>& bot : listAIAlive) {
      if (bot) bot->ResetDistanceMoveInRedLight();
    }
    if (player) player->ResetDistanceMoveInRedLight();
    isGreenLight = false;
    co_await qv::WaitSeconds(looking);
  }
}

void StatuesGameManager::PlayCountingSound(float seconds) {
  AudioManager* audio = AudioManager::Instance();
  // The length is a divisor below, hence the check for zero. A 3 s clip over a 4.5 s count gives a
  // factor of about 0.67.
  if (!audio || !SettingSave::playerData.SoundFx || seconds <= 0) return;
  // Stretched so that the count ends as the red light begins.
  audio->PlaySoundFX(SoundFX::CountDown, audio->LengthOf(SoundFX::CountDown) / seconds);
}

// Runs as a routine of its own, so the watcher's cycle goes on without waiting for the delay.
void StatuesGameManager::ShowGuideLight(bool green, float delayTime) { StartRoutine(GuideLight(green, delayTime)); }

// The light blinks twice as it changes, then stays lit, so that it can be read at any moment.
qv::Routine StatuesGameManager::GuideLight(bool green, float delayTime) {
  if (delayTime > 0) co_await qv::WaitSeconds(delayTime);
  if (!imgLight) co_return;
  // The previous blink may still be running: its five steps take 1.875 s, while at the end of the
  // race red can follow green after about 1.8 s. Two fades would then drive the same alpha.
  qv::TweenService::Get().Kill(*imgLight);
  imgLight->sprite = green ? spGreenLight : spRedLight;
  imgLight->color.a = 0;
  qv::TweenService& tweens = qv::TweenService::Get();
  tweens.Sequence()
      .Append(qv::UiTweens::Fade(*imgLight, 1, kBlinkStep))
      .Append(qv::UiTweens::Fade(*imgLight, 0, kBlinkStep))
      .Append(qv::UiTweens::Fade(*imgLight, 1, kBlinkStep))
      .Append(qv::UiTweens::Fade(*imgLight, 0, kBlinkStep))
      .Append(qv::UiTweens::Fade(*imgLight, 1, kBlinkStep));
}

void StatuesGameManager::BroadcastGreenLight(float timeWillAppear) {
  for (const qv::Ref<StatuesGameAI>& bot : listAIAlive) {
    if (!bot || !bot->gameObject().activeInHierarchy()) continue;
    // On time means a little late for green, the side that costs only ground. For a signal at 8 s
    // such a bot starts between 8.1 and 9.2 s; one on the wrong side starts between 6.5 and 8 s,
    // with the watcher still looking.
    bot->StartGreenLine(HeardOnTime() ? timeWillAppear + qv::Random::Range(0.1f, 1.2f)
                                      : timeWillAppear - qv::Random::Range(0.f, 1.5f));
  }
  if (player) player->ForeseeLight(true, timeWillAppear);
}

void StatuesGameManager::BroadcastRedLine(float timeWillAppear) {
  for (const qv::Ref<StatuesGameAI>& bot : listAIAlive) {
    if (!bot || !bot->gameObject().activeInHierarchy()) continue;
    // The signs are reversed for red, where stopping early is the harmless side: for a signal at
    // 4.5 s, 3.2 to 4.4 s on time and 4.5 to 6 s on the wrong side.
    bot->StartRedLight(HeardOnTime() ? timeWillAppear - qv::Random::Range(0.1f, 1.3f)
                                     : timeWillAppear + qv::Random::Range(0.f, 1.5f));
  }
  if (player) player->ForeseeLight(false, timeWillAppear);
}

// Characters that have crossed the finish are placed already and safe from the watcher.
void StatuesGameManager::Update() {
  GameManager::Update();
  if (!watching_ || TimeOver || isGreenLight) return;
  for (auto bot = listAIAlive.rbegin(); bot != listAIAlive.rend(); ++bot) {
    StatuesGameAI* brain = bot->Get();
    if (!brain || !brain->characterController || brain->characterController->atFinishLine()) continue;
    if (brain->GetDistanceMoveInRedLight() > kBotTolerance && !brain->isShot) {
      // Marked before firing, since the bot stays over the limit in the following frames and would
      // draw another bullet in each.
      brain->isShot = true;
      qv::Ref<StatuesGameAI> target = brain;
      BearShoot(brain->characterController->transform(), [this, target] { EliminateBot(target); });
    }
  }
  if (player && player->Character && !player->setScore && player->GetDistanceMoveInRedLight() > kPlayerTolerance &&
      !player->isShot) {
    player->isShot = true;
    BearShoot(player->Character->transform(), [this] { EliminatePlayer(); });
  }
}

void StatuesGameManager::BearShoot(qv::Transform& target, std::function<void()> onHit) {
  // Without a bullet template or a gun point the hit takes effect at once, so the elimination does
  // not depend on the visuals.
  if (bulletTemplate && gunPoint) {
    qv::GameObject& bullet = world().Instantiate(bulletTemplate->gameObject(), gunPoint->position(), qv::kIdentity);
    bullet.SetActive(true);
    if (auto* shot = bullet.GetComponent<StatuesBullet>()) shot->Initial(target, std::move(onHit));
  } else if (onHit) {
    onHit();
  }
  if (bearTransform) {
    qv::Vec3 toTarget = target.position() - bearTransform->position();
    // Only the heading counts, which keeps the watcher upright. A target straight above or below
    // leaves no direction to look in, so the rotation is then left alone.
    toTarget.y = 0;
    if (qv::SqrMagnitude(toTarget) > 0) bearTransform->SetRotation(qv::LookRotation(toTarget));
  }
  if (bearAnimator) bearAnimator->SetTrigger("shoot");
}

void StatuesGameManager::PlayPsPlayerDead(qv::Vec3 position) {
  if (!psPlayerDeadTemplate) return;
  qv::GameObject& effect = world().Instantiate(psPlayerDeadTemplate->gameObject(), &transform());
  effect.transform().SetPosition(position);
  effect.SetActive(true);
  if (auto* particles = effect.GetComponent<qv::ParticlePlayer>()) particles->Play();
  world().Destroy(effect, kDeadEffectSeconds);
}

// A character that crosses the finish while the shot is on its way has escaped: it holds its place.
void StatuesGameManager::EliminateBot(const qv::Ref<StatuesGameAI>& bot) {
  if (TimeOver || !bot || (bot->characterController && bot->characterController->atFinishLine())) return;
  if (bot->characterController) PlayPsPlayerDead(bot->characterController->transform().position());
  StatuesGameAI* brain = bot.Get();
  // Taken off the list first, because the player's rank is worked out from the list's size.
  std::erase_if(listAIAlive, [brain](const qv::Ref<StatuesGameAI>& alive) { return alive.Get() == brain; });
  brain->OnDead();
}

void StatuesGameManager::EliminatePlayer() {
  if (TimeOver || !player || player->setScore) return;
  if (player->Character) PlayPsPlayerDead(player->Character->transform().position());
  PlayerDataManager* roster = PlayerDataManager::Instance();
  Properties& entry = roster->DinoList[PlayerDataManager::kPlayerIndex];
  // All bots still listed, finishers included, place ahead of the player: with 7 left the rank is
  // 8.
  entry.Rank = static_cast<int32_t>(listAIAlive.size()) + 1;
  entry.Kill();
  if (auto* ranks = dynamic_cast<StatuesGameRankManager*>(RankManager::Instance())) {
    ranks->OnPlayerDeadUI();
    ranks->StartRoutine(ranks->LoseSurvivor());
  }
  player->gameObject().SetActive(false);
  // Stops the polling, ends the watcher's cycle at its next check and makes bullets still in
  // flight harmless to the bots, as EliminateBot returns early.
  TimeOver = true;
}

}  // namespace quorvix
