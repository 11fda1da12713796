/*
 * Keeps one painter per sprite name and turns it into a texture on the first Find, which later
 * calls then share.
 */
#include "platform/render/SpriteLibrary.h"

#include <map>

namespace qv {
namespace {

struct Entry {
  SpriteLibrary::Painter painter;
  std::shared_ptr<const Texture> texture;  // null until first looked up
};

// Built on first use, so AddPainted also works from another file's static initialisers.
std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

}  // namespace

void SpriteLibrary::AddPainted(std::string name, Painter painter) { Entries()[std::move(name)] = Entry{std::move(painter), nullptr}; }

bool SpriteLibrary::Contains(std::string_view name) { return Entries().find(name) != Entries().end(); }

std::shared_ptr<const Texture> SpriteLibrary::Find(std::string_view name) {
  auto found = Entries().find(name);
  if (found == Entries().end()) return nullptr;
  Entry& entry = found->second;
  // If the painter throws, the texture stays null and the next lookup paints again.
  if (!entry.texture && entry.painter) entry.texture = std::make_shared<Texture>(found->first, entry.painter());
  return entry.texture;
}

}  // namespace qv
