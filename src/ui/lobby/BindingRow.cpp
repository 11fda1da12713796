/*
 * Registers the row's fields and nothing more: ControlsPage listens to the buttons, resolves the
 * action name and writes the labels.
 */
#include "ui/lobby/BindingRow.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(BindingRow, fields.Add("action", &BindingRow::action)
                             .Add("keyButton", &BindingRow::keyButton)
                             .Add("keyLabel", &BindingRow::keyLabel)
                             .Add("padButton", &BindingRow::padButton)
                             .Add("padLabel", &BindingRow::padLabel));

}  // namespace quorvix
