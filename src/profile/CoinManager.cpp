/*
 * Adding, subtracting or setting gold updates the total, raises the event and only then saves, so
 * listeners run before the new balance is written; loading raises the event too but writes
 * nothing.
 */
#include "profile/CoinManager.h"

#include <algorithm>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"

namespace quorvix {

QV_COMPONENT(CoinManager);

namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CoinManager::Initial() { ChangeTotal(KeyGame::ReadInt(KeyGame::TOTAL_COIN)); }

void CoinManager::PlusCoin(int32_t amount) {
  // The sum is formed in 64 bits and clamped, so 2147483647 plus 1 stays 2147483647 instead of
  // overflowing.
  ChangeTotal(ClampToInt32(int64_t{totalCoin} + amount));
  Save();
}

bool CoinManager::SubtractCoin(int32_t amount) {
  if (totalCoin < amount) return false;
  ChangeTotal(ClampToInt32(int64_t{totalCoin} - amount));
  Save();
  return true;
}

void CoinManager::SetCoin(int32_t amount) {
  ChangeTotal(amount);
  Save();
}

void CoinManager::Save() const { qv::PrefsStore::Current().SetInt(KeyGame::TOTAL_COIN, totalCoin); }

void CoinManager::ChangeTotal(int32_t total) {
  totalCoin = total;
  OnTotalCoinChanged.Invoke(totalCoin);
}

}  // namespace quorvix
