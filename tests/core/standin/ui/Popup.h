#pragma once
// Stand-in for the pop-up panel behaviour until it is in the build: closing hides the panel at once.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
}  // namespace qv

namespace quorvix {

class Popup : public qv::Component {
 public:
  void Close();

  qv::Ref<qv::GameObject> objectWillDisable;
  int closeCount = 0;
};

}  // namespace quorvix
