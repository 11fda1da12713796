#pragma once
// Presses buttons of the lobby in a given order, as a person would: the mouse goes to the button's
// middle and clicks, through the interface's own pointer path, one press a second once the lobby
// has settled. A button is named by a path of object names where each name may sit at any depth
// below the one before ("Menu/Wardrobe/Item 03"). One that does not show up within a few seconds
// (missing, hidden or not pressable) stops the run with an error naming it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/System.h"
#include "platform/engine/World.h"

namespace quorvix {

class LobbyPresses : public qv::System {
 public:
  static constexpr double kSettleSeconds = 3;
  static constexpr double kPressGapSeconds = 1;
  static constexpr double kWaitSeconds = 5;

  LobbyPresses(qv::World& world, std::vector<std::string> presses, std::function<void(const std::string&)> fail);

  void Frame(const qv::TimeState& time) override;

  // The active object the path names; null when there is none.
  static qv::GameObject* FindLoose(const qv::World& world, const std::string& path);

 private:
  qv::World& world_;
  std::vector<std::string> presses_;
  std::function<void(const std::string&)> fail_;
  size_t next_ = 0;
  double lobbySince_ = -1;   // real time the lobby was first seen
  double nextAt_ = 0;        // real time of the next press
  bool mouseHeld_ = false;   // released on the frame after the press
};

}  // namespace quorvix
