/*
 * Counts the whole days since a stored first-play time. InitializeDate should run before
 * GetDaysPassed, which reads the clock and the store once and then keeps both, so its answer stays
 * the same until the program restarts.
 */
#include "profile/DateTimePlayGame.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/PlayerPrefX.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(DateTimePlayGame);

int64_t DateTimePlayGame::firstTimePlay = 0;
int64_t DateTimePlayGame::now = 0;
bool DateTimePlayGame::isInitDate = false;

void DateTimePlayGame::InitializeDate() {
  if (qv::PrefsStore::Current().HasKey(DATE_INIT_KEY)) return;
  PlayerPrefX::SetLong(DATE_INIT_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
}

int32_t DateTimePlayGame::GetDaysPassed() {
  if (!isInitDate) {
    now = ToolUtils::GetCurrentUnixTimestampSeconds();
    // With no stored date the first day is now, giving 0 days.
    firstTimePlay = PlayerPrefX::GetLong(DATE_INIT_KEY, now);
    isInitDate = true;
  }
  return static_cast<int32_t>((now - firstTimePlay) / SECONDS_PER_DAY);
}

}  // namespace quorvix
