/*
 * Draws a prize by weight and turns the wheel to it. Awake expands the item rates into a draw
 * list, which a click needs before it can start the spin routine. The routine picks the item
 * first, so the animation only shows a result that is already decided, and it reports the prize
 * after a short pause. The drawn index and the turn count are kept in members, which TargetAngle
 * and the final lookup read.
 */
#include "core/SpinnerDialog.h"

#include <algorithm>

#include "analytics/GameEventTracker.h"
#include "core/EndSceneScript.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "ui/AudioManager.h"

namespace quorvix {

// The prize enum and the item struct live in headers only, so they register with the spinner.
QV_ENUM(SpinnerType, {"GOLD_X3", SpinnerType::GOLD_X3}, {"GOLD_X4", SpinnerType::GOLD_X4},
        {"GOLD_X5", SpinnerType::GOLD_X5}, {"EXP_X3", SpinnerType::EXP_X3}, {"EXP_X4", SpinnerType::EXP_X4},
        {"EXP_X5", SpinnerType::EXP_X5});
QV_STRUCT(ItemSpinner, fields.Add("spinnerType", &ItemSpinner::spinnerType).Add("rate", &ItemSpinner::rate));
QV_COMPONENT(SpinnerDialog, fields.Add("endSceneScript", &SpinnerDialog::endSceneScript)
                                .Add("btnSpin", &SpinnerDialog::btnSpin)
                                .Add("wheelSpinner", &SpinnerDialog::wheelSpinner)
                                .Add("listItemSpinner", &SpinnerDialog::listItemSpinner)
                                .Add("animationCurves", &SpinnerDialog::animationCurves));


std::string_view SpinnerDialog::SpinnerTypeName(SpinnerType type) {
  switch (type) {
    case SpinnerType::GOLD_X3: return "GOLD_X3";
    case SpinnerType::GOLD_X4: return "GOLD_X4";
    case SpinnerType::GOLD_X5: return "GOLD_X5";
    case SpinnerType::EXP_X3: return "EXP_X3";
    case SpinnerType::EXP_X4: return "EXP_X4";
    case SpinnerType::EXP_X5: return "EXP_X5";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "";
}

void SpinnerDialog::Awake() {
  // The division is done in integers, so the step is a whole number of degrees: 8 items give 45.
  // An empty list gives 0 and avoids dividing by zero.
  anglePerItem = listItemSpinner.empty() ? 0 : static_cast<float>(360 / static_cast<int32_t>(listItemSpinner.size()));
  listItemWithRate.clear();
  for (int32_t item = 0; item < static_cast<int32_t>(listItemSpinner.size()); ++item) {
    // Each item index is repeated as often as its rate, so a uniform pick becomes a weighted one.
    // Rates 1, 0 and 3 give {0, 2, 2, 2}: item 2 comes up three times in four and item 1 never.
    for (int32_t i = 0; i < listItemSpinner[item].rate; ++i) listItemWithRate.push_back(item);
  }
  if (btnSpin) btnSpin->onClick.AddListener([this] { OnClickSpin(); });
}

void SpinnerDialog::OnClickSpin() {
  // An empty draw list has no prize to give: the wheel stays as it is.
  if (listItemWithRate.empty()) {
    qv::log::Error("SpinnerDialog: no spinner item has a rate above 0");
    return;
  }
  // Disabled before the routine starts so a second press can't begin another spin; nothing in this
  // class enables it again.
  if (btnSpin) btnSpin->interactable = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::ClickSound);
  GameEventTracker::LogSpinnerClick();
  StartRoutine(Spin());
}

qv::Routine SpinnerDialog::Spin() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(SoundFX::Spin);
  randomTime = kWholeTurns;
  itemNumber = listItemWithRate[qv::Random::Range(0, static_cast<int>(listItemWithRate.size()))];
  // With 8 items and item 3 drawn, the target is 5 * 360 + 3 * 45 = 1935 degrees.
  const float target = TargetAngle(itemNumber);
  if (wheelSpinner) {
    const qv::Vec3 startAngles = wheelSpinner->localEulerAngles();
    const float start = startAngles.z;
    const double began = world().time().time;
    for (;;) {
      co_await qv::NextFrame{};
      // The wheel can be destroyed while the routine waits for a frame, so the reference is tested
      // again after each wait. The prize is still paid in that case.
      if (!wheelSpinner) break;
      const float elapsed = static_cast<float>(world().time().time - began);
      if (elapsed >= kSpinSeconds) break;
      // Without a curve the turn is linear in time; with one, the first curve maps the elapsed
      // share, 0 to 1, to the share of the angle covered.
      const float progress = animationCurves.empty() ? elapsed / kSpinSeconds
                                                     : animationCurves.front().Evaluate(elapsed / kSpinSeconds);
      wheelSpinner->SetLocalEulerAngles(qv::Vec3(startAngles.x, startAngles.y, start + (target - start) * progress));
    }
    // The loop ends before drawing the last step, so the exact target is set here, whatever the
    // curve's last value was.
    if (wheelSpinner) wheelSpinner->SetLocalEulerAngles(qv::Vec3(startAngles.x, startAngles.y, target));
  } else {
    // With no wheel the routine waits just as long, so the prize arrives at the same moment.
    co_await qv::WaitSeconds{kSpinSeconds};
  }
  co_await qv::WaitSeconds{kPrizeDelay};
  const SpinnerType prize = listItemSpinner[itemNumber].spinnerType;
  qv::log::Info("Prize: ", SpinnerTypeName(prize));
  if (endSceneScript) endSceneScript->OnSpinComplete(prize);
}

}  // namespace quorvix
