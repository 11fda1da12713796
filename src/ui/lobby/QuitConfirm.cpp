/*
 * Wires three buttons to asking, staying and quitting; the panel's active flag is the sole state,
 * and an unset panel or button is skipped, so Ask without a panel just logs.
 */
#include "ui/lobby/QuitConfirm.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace quorvix {

QV_COMPONENT(QuitConfirm, fields.Add("btnOpen", &QuitConfirm::btnOpen)
                              .Add("panel", &QuitConfirm::panel)
                              .Add("btnQuit", &QuitConfirm::btnQuit)
                              .Add("btnStay", &QuitConfirm::btnStay));

void QuitConfirm::Awake() {
  if (btnOpen) btnOpen->onClick.AddListener([this] { Ask(); });
  if (btnQuit) btnQuit->onClick.AddListener([this] { Quit(); });
  if (btnStay) btnStay->onClick.AddListener([this] { Stay(); });
}

void QuitConfirm::Ask() {
  if (panel) panel->SetActive(true);
  qv::log::Info("Quit: asked");
}

void QuitConfirm::Stay() {
  if (panel) panel->SetActive(false);
  qv::log::Info("Quit: staying");
}

// Does not check that the panel is showing: a direct call requests the quit at once, so callers
// wanting the question use Ask.
void QuitConfirm::Quit() {
  qv::log::Info("Quit: confirmed");
  world().RequestQuit();
}

}  // namespace quorvix
