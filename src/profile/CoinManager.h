#pragma once
// The gold service: the balance, read from the store when the service is created and written
// after every change.
#include <cstdint>

#include "platform/engine/Singleton.h"
#include "profile/Event.h"

namespace quorvix {

class CoinManager : public qv::Singleton<CoinManager> {
 public:
  int32_t TotalCoin() const { return totalCoin; }

  void PlusCoin(int32_t amount);
  // False, with nothing changed and no event, when the balance is below `amount`.
  bool SubtractCoin(int32_t amount);
  void SetCoin(int32_t amount);
  void Save() const;

  // Raised with the new balance on every change.
  Event<int32_t> OnTotalCoinChanged;

 protected:
  void Initial() override;

 private:
  void ChangeTotal(int32_t total);

  int32_t totalCoin = 0;
};

}  // namespace quorvix
