/*
 * Runs the results screen: it works out the player's gold, experience and trophy change from the
 * final rank, books them at once, then plays them back as an animation. Start sets rank and the
 * earned amounts first, because the podium, the booking and the reward routine read them. goldEarn
 * and expEarn hold the total paid so far, while goldCount and expCount hold what the labels show;
 * a video or spinner bonus raises the first pair and Recount lets the second catch up. isLevelUp
 * carries a pending level-up to whichever routine finishes counting next.
 */
#include "core/EndSceneScript.h"

#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "analytics/GameEventTracker.h"
#include "analytics/GeneralGameEventTracker.h"
#include "core/MatchReplay.h"
#include "core/PlayerDataManager.h"
#include "core/RankManager.h"
#include "core/ScenesManager.h"
#include "core/SpinnerDialog.h"
#include "online/RateMeDialog.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/events/EventStream.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/CoinManager.h"
#include "profile/GameData.h"
#include "profile/KeyGame.h"
#include "profile/SettingSave.h"
#include "profile/SkinManager.h"
#include "ui/AudioManager.h"
#include "ui/LocalizedText.h"
#include "ui/UITween.h"

namespace quorvix {

// The strings are the keys under which the fields are registered, so renaming one also means
// changing the scene data that uses it.
QV_COMPONENT(EndSceneScript, fields
                                 .Add("listGoCharacterTop", &EndSceneScript::listGoCharacterTop)
                                 .Add("listTxtNameTop", &EndSceneScript::listTxtNameTop)
                                 .Add("rectTop3Winner", &EndSceneScript::rectTop3Winner)
                                 .Add("rectRadiantGradient", &EndSceneScript::rectRadiantGradient)
                                 .Add("goLoser", &EndSceneScript::goLoser)
                                 .Add("txtRankLose", &EndSceneScript::txtRankLose)
                                 .Add("txtNameLose", &EndSceneScript::txtNameLose)
                                 .Add("rectUIPart", &EndSceneScript::rectUIPart)
                                 .Add("txtGoldAmount", &EndSceneScript::txtGoldAmount)
                                 .Add("txtExpAmount", &EndSceneScript::txtExpAmount)
                                 .Add("GoldTextHolder", &EndSceneScript::GoldTextHolder)
                                 .Add("ExpTextHolder", &EndSceneScript::ExpTextHolder)
                                 .Add("txtTrophyResult", &EndSceneScript::txtTrophyResult)
                                 .Add("txtRankResult", &EndSceneScript::txtRankResult)
                                 .Add("btnTwiceReward", &EndSceneScript::btnTwiceReward)
                                 .Add("btnMenu", &EndSceneScript::btnMenu)
                                 .Add("btnLoadNextGame", &EndSceneScript::btnLoadNextGame)
                                 .Add("btnWatchAgain", &EndSceneScript::btnWatchAgain)
                                 .Add("spinnerDialog", &EndSceneScript::spinnerDialog)
                                 .Add("rectSpinner", &EndSceneScript::rectSpinner)
                                 .Add("goUIClaimer", &EndSceneScript::goUIClaimer)
                                 .Add("goGoldClaimer", &EndSceneScript::goGoldClaimer)
                                 .Add("goExpClaimer", &EndSceneScript::goExpClaimer)
                                 .Add("txtFatorReward", &EndSceneScript::txtFatorReward)
                                 .Add("btnClaimReward", &EndSceneScript::btnClaimReward)
                                 .Add("btnDismissReward", &EndSceneScript::btnDismissReward)
                                 .Add("goUINextGame", &EndSceneScript::goUINextGame)
                                 .Add("LevelUpPan", &EndSceneScript::LevelUpPan)
                                 .Add("StarRotate", &EndSceneScript::StarRotate)
                                 .Add("txtLevelUp", &EndSceneScript::txtLevelUp)
                                 .Add("txtLevelUpGoldReward", &EndSceneScript::txtLevelUpGoldReward)
                                 .Add("txtLevelUpExpReward", &EndSceneScript::txtLevelUpExpReward)
                                 .Add("OkBtn", &EndSceneScript::OkBtn)
                                 .Add("LoadMenuBtn", &EndSceneScript::LoadMenuBtn));

namespace {

// Awake parks the reward panel and the spinner at their Out positions, and Slide later brings the
// panel to kPanelInX and the spinner to 0.
constexpr float kPanelOutX = 332;
constexpr float kPanelInX = -332;
constexpr float kSpinnerOutX = 700;
constexpr float kSlideSeconds = 0.8f;
// A count takes this long whatever the amount, so larger rewards simply tick faster.
constexpr float kCountSeconds = 1;
constexpr float kChainStartDelay = 0.8f;
constexpr float kChainEndDelay = 1;
constexpr float kDismissDelay = 1.8f;
constexpr float kStarDegreesPerSecond = 40;
constexpr qv::Vec2 kTop3WinnerPosition{60, 0};
constexpr qv::Vec2 kRadiantGradientPosition{-362, -151};

void PlaySound(SoundFX sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(sound);
}

// The name is escaped before it is wrapped, so markup characters typed into a name show as text
// and cannot break the color tag.
std::string ColoredName(const char* color, const std::string& name) {
  return std::string("<color=#") + color + ">" + qv::RichText::Escape(name) + "</color>";
}

// Meant for values of zero or more: 30 gives "+30", but -12 would give "+-12", which is why the
// trophy label handles losses separately.
std::string Plus(int32_t value) { return "+" + std::to_string(value); }

void SetActive(const qv::Ref<qv::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetAnchoredX(const qv::Ref<qv::RectTransform>& rect, float x) {
  if (rect) rect->anchoredPosition.x = x;
}

// Starts the tween and returns at once, so a caller that needs the panel in place must wait
// kSlideSeconds itself. The y position is kept.
void Slide(const qv::Ref<qv::RectTransform>& rect, float x) {
  if (rect) qv::UiTweens::AnchorPos(*rect, qv::Vec2(x, rect->anchoredPosition.y), kSlideSeconds).SetEase(qv::Ease::OutBack);
}

void Pop(const qv::Ref<qv::Button>& button) {
  if (button) UITween::Popup(button->transform());
}

}  // namespace

// Wires the buttons and puts the animated parts in their hidden state before Start launches the
// reward routine. Both buttons of the level-up panel lead to the same close action.
void EndSceneScript::Awake() {
  const auto wire = [this](const qv::Ref<qv::Button>& button, void (EndSceneScript::*action)()) {
    if (button) button->onClick.AddListener([this, action] { (this->*action)(); });
  };
  wire(OkBtn, &EndSceneScript::CloseLevelUpPanel);
  wire(LoadMenuBtn, &EndSceneScript::CloseLevelUpPanel);
  wire(btnTwiceReward, &EndSceneScript::OnClickTwiceReward);
  wire(btnMenu, &EndSceneScript::OnClickMenu);
  wire(btnLoadNextGame, &EndSceneScript::OnClickLoadNextGame);
  wire(btnWatchAgain, &EndSceneScript::OnClickWatchAgain);
  // The replay button is shown only if a replay hook is installed when the screen wakes.
  if (btnWatchAgain) btnWatchAgain->gameObject().SetActive(static_cast<bool>(MatchReplay::watchAgain));
  wire(btnClaimReward, &EndSceneScript::OnClickClaimReward);
  wire(btnDismissReward, &EndSceneScript::OnClickDismissReward);
  // The holders start at zero scale and stay invisible until CountTo pops them up.
  if (GoldTextHolder) GoldTextHolder->SetLocalScale(qv::Vec3(0));
  if (ExpTextHolder) ExpTextHolder->SetLocalScale(qv::Vec3(0));
  SetAnchoredX(rectUIPart, kPanelOutX);
  SetAnchoredX(rectSpinner, kSpinnerOutX);
}

void EndSceneScript::Start() {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // This check also covers SetUpPodium and BookRewards, which use the roster and the player's
  // entry without testing them again. Leaving here skips the rewards, the animation and the rating
  // count.
  if (!roster || static_cast<int>(roster->DinoList.size()) <= PlayerDataManager::kPlayerIndex) {
    qv::log::Error("EndSceneScript: no roster; no rewards to book");
    return;
  }
  rank = roster->DinoList[PlayerDataManager::kPlayerIndex].Rank;
  goldEarn = GameData::GoldForRank(rank);
  expEarn = GameData::ExpForRank(rank);
  // Worked out from the trophy total before the match, so it has to come before BookRewards adds
  // the change to that total.
  trophy = GameData::TrophyChange(roster->PlayerData.Trophy, rank);
  // Ranks 1 to 3 win, matching the three podium places filled below.
  isWin = rank < 4;
  SetUpPodium();
  // Booked before the animation starts, so leaving the screen early does not lose the match
  // reward. It also sets isLevelUp, which the animation reads at its end.
  BookRewards();
  StartRoutine(RewardAnimation());
  RatingCheck();
  GameEventTracker::LogScreenViewGameover();
}

void EndSceneScript::BookRewards() {
  PlayerDataManager& roster = *PlayerDataManager::Instance();
  if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(goldEarn);
  isLevelUp = roster.PlayerData.IncreaseEXP(expEarn);
  roster.PlayerData.AddTrophy(trophy);
  // Sent after the experience is added, so "level" is the level the player ends up with.
  qv::EventStream::Emit("match_over", {{"rank", rank},
                                       {"gold", goldEarn},
                                       {"exp", expEarn},
                                       {"trophyChange", trophy},
                                       {"level", roster.PlayerData.Level},
                                       {"levelUp", isLevelUp}});
}

// Places the player first and then fills the remaining podium places with others. A winner takes
// the slot of his rank; a loser gets the separate loser model, and all three places go to other
// characters.
void EndSceneScript::SetUpPodium() {
  PlayerDataManager& roster = *PlayerDataManager::Instance();
  const Properties& player = roster.DinoList[PlayerDataManager::kPlayerIndex];
  const std::string playerName = ColoredName(sColorNamePlayer, SettingSave::playerData.PlayerName);
  SkinManager* skins = SkinManager::Instance();
  const auto dress = [](const qv::Ref<qv::Transform>& model, const std::shared_ptr<Skin>& skin) {
    if (model && skin) SkinManager::ApplyCharacterSkin(*model, *skin);
  };
  const auto setText = [](const qv::Ref<qv::Text>& label, const std::string& text) {
    if (label) label->text = text;
  };

  // Zero matches no podium place, so after a loss the loop below skips none.
  int32_t playerPlace = 0;
  if (isWin) {
    PlaySound(SoundFX::Win);
    SetActive(goLoser, false);
    if (rectTop3Winner) rectTop3Winner->anchoredPosition = kTop3WinnerPosition;
    if (rectRadiantGradient) rectRadiantGradient->anchoredPosition = kRadiantGradientPosition;
    playerPlace = rank;
    // Ranks count from 1 and slots from 0, so rank 3 uses slot 2. The size checks allow for a
    // scene with fewer labels or models.
    const size_t slot = static_cast<size_t>(rank - 1);
    if (slot < listTxtNameTop.size()) setText(listTxtNameTop[slot], playerName);
    if (slot < listGoCharacterTop.size() && skins) dress(listGoCharacterTop[slot], skins->GetPlayerSkin());
  } else {
    PlaySound(SoundFX::Lose);
    SetActive(goLoser, true);
    setText(txtNameLose, playerName);
    setText(txtRankLose, "#" + std::to_string(rank));
    if (goLoser && skins) dress(&goLoser->transform(), skins->GetPlayerSkin());
  }

  std::vector<Properties*> top = roster.GetTop4(RankManager::isRaceMap);
  size_t next = 0;
  for (int32_t place = 1; place <= 3; ++place) {
    // The player's place is skipped without using up an entry of top. With the player second, the
    // first other character goes to place 1 and the next one to place 3; the player's own entry in
    // the list is passed over by index.
    if (place == playerPlace) continue;
    while (next < top.size() && top[next]->index == player.index) ++next;
    // With too few other characters, the remaining places keep what the scene gave them.
    if (next >= top.size()) break;
    const Properties& other = *top[next++];
    const size_t slot = static_cast<size_t>(place - 1);
    if (slot < listTxtNameTop.size()) setText(listTxtNameTop[slot], ColoredName(sColorNameEnemy, other.BotName));
    if (slot < listGoCharacterTop.size()) dress(listGoCharacterTop[slot], other.GetSkin());
  }
}

// Plays the reward in sequence: panel in, gold count, experience count, doubling button, then
// either the spinner or the next-game group. It only displays the match reward, which is already
// booked.
qv::Routine EndSceneScript::RewardAnimation() {
  // A loss already carries its minus sign from to_string, so only zero and gains get the plus.
  if (txtTrophyResult) txtTrophyResult->text = trophy >= 0 ? Plus(trophy) : std::to_string(trophy);
  if (txtRankResult) txtRankResult->text = "#" + std::to_string(rank) + "!";
  co_await qv::WaitSeconds{kChainStartDelay};
  Slide(rectUIPart, kPanelInX);
  co_await qv::WaitSeconds{kSlideSeconds};
  co_await CountTo(goldCount, goldEarn, txtGoldAmount, GoldTextHolder);
  co_await qv::WaitSeconds{interval};
  co_await CountTo(expCount, expEarn, txtExpAmount, ExpTextHolder);
  Pop(btnTwiceReward);
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (roster && roster->enableSpinnerReward) {
    Slide(rectSpinner, 0);
    co_await qv::WaitSeconds{kSlideSeconds};
  } else {
    ShowNextGameGroup();
  }
  // Checked last, so the panel opens over finished counters and not in the middle of a count.
  if (isLevelUp) OpenLevelUpPanel();
  co_await qv::WaitSeconds{kChainEndDelay};
}

// Counts from the counter's present value, not from zero: after 50 gold is doubled, the label runs
// from +50 to +100. The counter is held by reference across suspensions, so callers must pass a
// member of this component and never a local.
qv::Routine EndSceneScript::CountTo(int32_t& counter, int32_t end, qv::Ref<qv::Text> label,
                                    qv::Ref<qv::Transform> holder) {
  if (holder) UITween::PopUpWithCallBack(*holder, [] { PlaySound(SoundFX::GoldCount); });
  const auto write = [&counter, label] {
    if (label) label->text = Plus(counter);
  };
  qv::Tween count = qv::TweenService::Get()
                        .To([&counter] { return counter; }, [&counter](int32_t value) { counter = value; }, end,
                            kCountSeconds)
                        .SetEase(qv::Ease::Linear)
                        .SetTarget(*this)
                        .OnUpdate(write);
  co_await count.WaitForCompletion();
  // Sets the exact end value and writes it once more, so the label is right whatever the tween's
  // last update showed.
  counter = end;
  write();
}

void EndSceneScript::Update() {
  // Scaled by the frame time to keep the speed steady: a frame of 0.02 seconds turns the star 0.8
  // degrees.
  if (StarRotate) StarRotate->Rotate(qv::Vec3(0, 0, kStarDegreesPerSecond * world().time().deltaTime));
}

// Returns the level-up result of the roster, or false when there is no roster.
bool EndSceneScript::IncreaseExp(int32_t exp) {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  return roster && roster->PlayerData.IncreaseEXP(exp);
}

void EndSceneScript::OpenLevelUpPanel() {
  PlaySound(SoundFX::LevelUp);
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // Read before the bonus experience is added below, so the label and both rewards belong to the
  // level that opened the panel.
  const int32_t level = roster ? roster->PlayerData.Level : 1;
  const int32_t gold = GameData::GoldForLevel(level);
  const int32_t exp = GameData::ExpForLevel(level);
  if (txtLevelUp) txtLevelUp->text = std::to_string(level);
  if (txtLevelUpGoldReward) txtLevelUpGoldReward->text = Plus(gold);
  if (txtLevelUpExpReward) txtLevelUpExpReward->text = Plus(exp);
  // The level bonus is paid when the panel opens; closing it pays nothing.
  if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(gold);
  IncreaseExp(exp);
  // Cleared so that a later Recount does not open the panel and pay the bonus again for the same
  // level-up.
  isLevelUp = false;
  SetActive(LevelUpPan, true);
}

// Brings in the menu buttons, which Recount leaves to this method when it opens the panel.
void EndSceneScript::CloseLevelUpPanel() {
  PopMenuButtons(true);
  SetActive(LevelUpPan, false);
}

void EndSceneScript::PopMenuButtons(bool withTwiceReward) {
  Pop(btnMenu);
  Pop(btnLoadNextGame);
  Pop(btnWatchAgain);
  if (withTwiceReward) Pop(btnTwiceReward);
}

void EndSceneScript::OnClickTwiceReward() {
  // One doubling per screen: a second tap while the video runs, or after, pays nothing more.
  if (isTwiceRewardUsed || isWatchingVideo) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // Set only once the ads manager is known to exist, as nothing would clear it otherwise. The
  // spinner claim tests the same flag, so one video blocks both buttons.
  isWatchingVideo = true;
  // The callbacks can arrive after the screen is gone, so each tests this reference before
  // touching the component.
  qv::Ref<EndSceneScript> self = this;
  // Clears only the watching flag and leaves isTwiceRewardUsed alone, so an attempt without a
  // reward can be repeated.
  const auto release = [self] {
    if (self) self->isWatchingVideo = false;
  };
  ads->ShowRewarded(
      [self] {
        if (self) self->OnTwiceRewardCompleted();
      },
      release, release, TelvaneEventTracker::AdsType::X2Reward, TelvaneEventTracker::AdsSource::EndGame, true);
}

void EndSceneScript::OnTwiceRewardCompleted() {
  isWatchingVideo = false;
  // Tested again here so that a repeated completion callback, or one after the doubling was
  // disabled, pays nothing.
  if (isTwiceRewardUsed) return;
  DisableTwiceReward();
  // The greyed button says what it did, so it does not read as broken.
  if (btnTwiceReward) {
    if (qv::Text* label = btnTwiceReward->gameObject().GetComponentInChildren<qv::Text>()) LocalizedText::Show(*label, "Results/x2 DONE");
  }
  // The first share is already booked, so one more share makes the double. Pay before the totals
  // change: 50 earned pays 50 more, and goldEarn then becomes 100.
  if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(goldEarn);
  isLevelUp = IncreaseExp(expEarn);
  goldEarn *= 2;
  expEarn *= 2;
  PlaySound(SoundFX::GoldCount);
  StartRoutine(Recount(true, true));
}

// Recounts only the rewards that changed, with a pause only when both run, and then opens the
// level-up panel if one is due.
qv::Routine EndSceneScript::Recount(bool gold, bool exp) {
  if (gold) co_await CountTo(goldCount, goldEarn, txtGoldAmount, GoldTextHolder);
  if (gold && exp) co_await qv::WaitSeconds{interval};
  if (exp) co_await CountTo(expCount, expEarn, txtExpAmount, ExpTextHolder);
  if (isLevelUp) {
    OpenLevelUpPanel();
  } else if (btnMenu && btnMenu->transform().localScale().x == 0) {
    PopMenuButtons(false);
  }
}

void EndSceneScript::DisableTwiceReward() {
  isTwiceRewardUsed = true;
  if (btnTwiceReward) btnTwiceReward->interactable = false;
}

// An unlisted value gives 1, which makes the claim's extra payment zero.
int32_t EndSceneScript::RewardFactor(SpinnerType type) {
  switch (type) {
    case SpinnerType::GOLD_X3:
    case SpinnerType::EXP_X3:
      return 3;
    case SpinnerType::GOLD_X4:
    case SpinnerType::EXP_X4:
      return 4;
    case SpinnerType::GOLD_X5:
    case SpinnerType::EXP_X5:
      return 5;
  }
  return 1;
}

void EndSceneScript::OnSpinComplete(SpinnerType reward) {
  // Kept because the prize is paid only after the claim video, in OnClaimRewardCompleted.
  spinReward = reward;
  // Relies on the order of SpinnerType: the gold prizes come first and GOLD_X5 is the last of
  // them. OnClaimRewardCompleted makes the same test, so a new prize must respect that order.
  const bool goldPrize = static_cast<int32_t>(reward) <= static_cast<int32_t>(SpinnerType::GOLD_X5);
  if (spinnerDialog) spinnerDialog->gameObject().SetActive(false);
  SetActive(goGoldClaimer, goldPrize);
  SetActive(goExpClaimer, !goldPrize);
  if (txtFatorReward) txtFatorReward->text = "X" + std::to_string(RewardFactor(reward));
  // The way to decline stays hidden for kDismissDelay seconds after the prize appears.
  if (btnDismissReward) btnDismissReward->gameObject().SetActive(false);
  StartRoutine(ShowDismissLater());
  SetActive(goUIClaimer, true);
  PlaySound(SoundFX::ColectStar);
}

qv::Routine EndSceneScript::ShowDismissLater() {
  co_await qv::WaitSeconds{kDismissDelay};
  if (btnDismissReward) btnDismissReward->gameObject().SetActive(true);
}

// Follows the doubling button's pattern: one claim per screen, one video at a time, and the flag
// is released if no reward comes.
void EndSceneScript::OnClickClaimReward() {
  if (isSpinnerClaimed || isWatchingVideo) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  isWatchingVideo = true;
  qv::Ref<EndSceneScript> self = this;
  const auto release = [self] {
    if (self) self->isWatchingVideo = false;
  };
  ads->ShowRewarded(
      [self] {
        if (self) self->OnClaimRewardCompleted();
      },
      release, release, TelvaneEventTracker::AdsType::Spinner, TelvaneEventTracker::AdsSource::EndGame, true);
}

void EndSceneScript::OnClaimRewardCompleted() {
  isWatchingVideo = false;
  if (isSpinnerClaimed) return;
  isSpinnerClaimed = true;
  const int32_t factor = RewardFactor(spinReward);
  const bool goldPrize = static_cast<int32_t>(spinReward) <= static_cast<int32_t>(SpinnerType::GOLD_X5);
  if (goldPrize) {
    // The base amount is already paid, so only factor - 1 shares are added. With 50 earned and X4,
    // this pays 150 and the total becomes 200; if doubled to 100 beforehand, it pays 300 and
    // reaches 400.
    if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(goldEarn * (factor - 1));
    goldEarn *= factor;
  } else {
    isLevelUp = IncreaseExp(expEarn * (factor - 1));
    expEarn *= factor;
  }
  StartRoutine(Recount(goldPrize, !goldPrize));
  // Closes the doubling after a claim, so the multiplied total cannot be doubled as well. The
  // other order stays possible.
  DisableTwiceReward();
  PlaySound(SoundFX::GoldCount);
  ShowNextGameGroup();
}

void EndSceneScript::OnClickDismissReward() {
  ShowNextGameGroup();
  GameEventTracker::LogSpinnerDismissReward();
}

// The common end of the spinner branch: reached after a claim, after a dismissal, or directly when
// the spinner is disabled.
void EndSceneScript::ShowNextGameGroup() {
  SetActive(goUIClaimer, false);
  SetActive(goUINextGame, true);
}

void EndSceneScript::OnClickMenu() {
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadMenu();
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->SavePlayerData();
}

void EndSceneScript::OnClickLoadNextGame() {
  TelvaneEventTracker::GeneralGameEventTracker::LogGameClickPlay(ScenesManager::GameFinish, "round1");
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->Load1stPhase();
}

void EndSceneScript::OnClickWatchAgain() {
  // Tested again at the tap, because Awake looked at the hook only once and it is shared state
  // outside this screen.
  if (MatchReplay::watchAgain) MatchReplay::watchAgain();
}

void EndSceneScript::RatingCheck() {
  qv::PrefsStore& prefs = qv::PrefsStore::Current();
  const int32_t count = prefs.GetInt(KeyGame::COUNT_GAME_PLAY);
  prefs.SetInt(KeyGame::COUNT_GAME_PLAY, count + 1);
  // The count read here leaves out the match just ended, so the prompt is due when the games
  // counted before it equal kRatingPromptGame. A first or second place prompts whatever the count.
  if (count == kRatingPromptGame || rank <= 2) StartRoutine(OpenRatingLater());
}

qv::Routine EndSceneScript::OpenRatingLater() {
  co_await qv::WaitSeconds{kRatingPromptDelay};
  // The dialog is looked up after the delay, so one that no longer exists by then is simply
  // skipped.
  if (RateMeDialog* rating = RateMeDialog::Instance()) rating->ShowRateDialog();
}

}  // namespace quorvix
