/*
 * Counts every close, then deactivates the assigned object, if there is one.
 */
#include "ui/Popup.h"

#include "platform/engine/GameObject.h"

namespace quorvix {

void Popup::Close() {
  ++closeCount;
  if (objectWillDisable) objectWillDisable->SetActive(false);
}

}  // namespace quorvix
