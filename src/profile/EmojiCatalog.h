#pragma once
// The emote catalogue (assets/catalog/emotes.json): ids, icons and effects in file order, and the
// inactive template objects EmojiManager pools from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ParticleEffect.h"
#include "profile/Emoji.h"

namespace qv {
class Transform;
}  // namespace qv

namespace quorvix {

class EmojiCatalog {
 public:
  struct Entry {
    std::string id;
    std::string sprite;
    qv::ParticleEffect effect;
  };

  // Nothing (with an error line naming the entry) for text that is not a valid catalogue.
  static std::optional<EmojiCatalog> Parse(std::string_view json);
  static std::optional<EmojiCatalog> LoadFile(const std::filesystem::path& file);

  // The catalogue the game loaded at start-up; empty until set.
  static const EmojiCatalog& Shipped();
  static void SetShipped(EmojiCatalog catalog);

  // One inactive template object per entry under the parent, in order.
  std::vector<Emoji> BuildTemplates(qv::Transform& parent) const;

  std::vector<Entry> entries;
};

}  // namespace quorvix
