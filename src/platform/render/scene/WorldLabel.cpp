/*
 * Registers the label's fields by name and keeps enabled labels in the EnabledComponents list for
 * their type.
 */
#include "platform/render/scene/WorldLabel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

// The quoted strings are the registered field names, so they stay the same if a member is renamed.
QV_COMPONENT(WorldLabel, fields.Add("text", &WorldLabel::text)
                             .Add("size", &WorldLabel::size)
                             .Add("color", &WorldLabel::color)
                             .Add("outlineColor", &WorldLabel::outlineColor)
                             .Add("outlineWidth", &WorldLabel::outlineWidth)
                             .Add("pivot", &WorldLabel::pivot)
                             .Add("faceCamera", &WorldLabel::faceCamera));

// Adding here must stay paired with the removal in OnDisable.
void WorldLabel::OnEnable() { EnabledComponents<WorldLabel>::Add(this); }
void WorldLabel::OnDisable() { EnabledComponents<WorldLabel>::Remove(this); }

}  // namespace qv
