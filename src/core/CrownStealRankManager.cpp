#include "core/CrownStealRankManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(CrownStealRankManager, RankManager::AddFields(fields));

CrownStealRankManager::~CrownStealRankManager() = default;

}  // namespace quorvix
