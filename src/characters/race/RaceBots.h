#pragma once
// The race courses' bots under the names their scene files and bot prefabs use: one race family,
// the differences between courses set as fields in each map's bot prefab.
#include "characters/race/RaceAI.h"
#include "characters/race/RaceAIController.h"
#include "characters/race/RaceDestGetter.h"

namespace quorvix {

class Race1AIController final : public RaceAIController {};
class Race2AIController final : public RaceAIController {};
class Race3AIController final : public RaceAIController {};
class Race4AIController final : public RaceAIController {};

class Race1AI final : public RaceAI {};
class Race2AI final : public RaceAI {};
class Race3AI final : public RaceAI {};
class Race4AI final : public RaceAI {};

class Race1DestGetter final : public RaceDestGetter {};
class Race2DestGetter final : public RaceDestGetter {};
class Race3DestGetter final : public RaceDestGetter {};
class Race4DestGetter final : public RaceDestGetter {};

}  // namespace quorvix
