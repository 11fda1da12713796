#pragma once
// Stand-in for the scene's emote service until it lands: counts the random emotes asked for.
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class EmojiManager : public qv::Component {
 public:
  void ShowRandomEmoji(qv::Transform&) { ++randomEmojisShown; }

  int randomEmojisShown = 0;
};

}  // namespace quorvix
