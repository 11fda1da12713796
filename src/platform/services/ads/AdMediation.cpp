/*
 * Holds the process's one mediation service and creates the local provider on the first request if
 * none is set.
 */
#include "platform/services/ads/AdMediation.h"

#include "platform/services/ads/LocalAdMediation.h"

namespace qv {

namespace {
std::unique_ptr<AdMediation>& CurrentSlot() {
  static std::unique_ptr<AdMediation> current;
  return current;
}
}  // namespace

AdMediation& AdMediation::Current() {
  auto& current = CurrentSlot();
  if (!current) current = std::make_unique<LocalAdMediation>();
  return *current;
}

// Destroys the previous service, so references from earlier Current calls end here.
void AdMediation::SetCurrent(std::unique_ptr<AdMediation> mediation) { CurrentSlot() = std::move(mediation); }

}  // namespace qv
