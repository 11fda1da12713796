/*
 * Registers the controllers, brains and destination getters of the race courses as components. The
 * classes add nothing to their race bases, so each registration only ties a name to shared
 * behaviour.
 */
#include "characters/race/RaceBots.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

// One shared field list: a field added in RaceAIController::AddFields reaches these four together.
QV_COMPONENT(Race1AIController, RaceAIController::AddFields(fields));
QV_COMPONENT(Race2AIController, RaceAIController::AddFields(fields));
QV_COMPONENT(Race3AIController, RaceAIController::AddFields(fields));
QV_COMPONENT(Race4AIController, RaceAIController::AddFields(fields));

QV_COMPONENT(Race1AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));
QV_COMPONENT(Race2AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));
QV_COMPONENT(Race3AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));
QV_COMPONENT(Race4AI, fields.Add("trfEmojiHolder", &BaseAI::trfEmojiHolder));

QV_COMPONENT(Race1DestGetter);
QV_COMPONENT(Race2DestGetter);
QV_COMPONENT(Race3DestGetter);
QV_COMPONENT(Race4DestGetter);

}  // namespace quorvix
