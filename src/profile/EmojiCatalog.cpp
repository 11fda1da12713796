/*
 * Turns the emote catalogue's JSON text into entries, keeps one catalogue for the whole process
 * and builds template objects from it. LoadFile reads the text and hands it to Parse, which
 * accepts a catalogue whole or not at all. SetShipped has to run before anything builds templates
 * from Shipped, because the entries are read at the moment BuildTemplates runs.
 */
#include "profile/EmojiCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace quorvix {

namespace {

using nlohmann::json;

// Created on first use, so it does not depend on the initialisation order of other statics.
// SetShipped assigns into this same object: a reference from Shipped stays valid, but references
// to its old entries do not.
EmojiCatalog& ShippedCatalog() {
  static EmojiCatalog catalog;
  return catalog;
}

// The checked at throws when the array is too short or the value is no array; Parse turns that
// into its error line.
float Component(const json& value, size_t index) { return qv::JsonNumber<float>(value.at(index), "a component"); }

qv::Vec3 ReadVec3(const json& value) { return {Component(value, 0), Component(value, 1), Component(value, 2)}; }

// The fourth component is optional and becomes 1, so [1, 0.5, 0] reads as 1, 0.5, 0, 1.
qv::Color ReadColor(const json& value) {
  return {Component(value, 0), Component(value, 1), Component(value, 2), value.size() > 3 ? Component(value, 3) : 1.f};
}

// Every member is optional: what is left out keeps the effect's default.
qv::ParticleEffect ReadEffect(const json& value) {
  qv::ParticleEffect effect;
  if (value.contains("position")) effect.position = ReadVec3(value["position"]);
  if (value.contains("direction")) effect.direction = ReadVec3(value["direction"]);
  if (value.contains("gravity")) effect.gravity = ReadVec3(value["gravity"]);
  effect.spreadDegrees = qv::JsonNumber(value, "spreadDegrees", effect.spreadDegrees);
  effect.count = qv::JsonNumber(value, "count", effect.count);
  effect.emitDuration = qv::JsonNumber(value, "emitDuration", effect.emitDuration);
  effect.lifetime = qv::JsonNumber(value, "lifetime", effect.lifetime);
  effect.lifetimeVariation = qv::JsonNumber(value, "lifetimeVariation", effect.lifetimeVariation);
  effect.speed = qv::JsonNumber(value, "speed", effect.speed);
  effect.speedVariation = qv::JsonNumber(value, "speedVariation", effect.speedVariation);
  effect.drag = qv::JsonNumber(value, "drag", effect.drag);
  effect.startSize = qv::JsonNumber(value, "startSize", effect.startSize);
  effect.endSize = qv::JsonNumber(value, "endSize", effect.endSize);
  effect.seed = qv::JsonNumber(value, "seed", effect.seed);
  // A given list replaces the default colours instead of extending them, hence the clear. An empty
  // list would leave the effect with no colour at all, so it is refused.
  if (value.contains("colors")) {
    effect.colors.clear();
    for (const json& color : value["colors"]) effect.colors.push_back(ReadColor(color));
    if (effect.colors.empty()) throw std::invalid_argument("an effect needs at least one colour");
  }
  if (value.contains("endTint")) effect.endTint = ReadColor(value["endTint"]);
  return effect;
}

}  // namespace

// Each check throws, and the single catch below logs the message with the place reached in
// "where". The partly filled catalogue is dropped then, so callers never see some of the entries.
std::optional<EmojiCatalog> EmojiCatalog::Parse(std::string_view text) {
  static const std::regex twoDigits("[0-9]{2}");
  EmojiCatalog catalog;
  std::set<std::string> ids;
  std::string where = "the file";
  try {
    // The limits are checked on the raw text before the parser builds a document from it.
    if (std::string problem = qv::JsonLimits{}.Check(text); !problem.empty()) throw std::invalid_argument(problem);
    const json document = json::parse(text);
    const json& emotes = document.at("emotes");
    for (size_t index = 0; index < emotes.size(); ++index) {
      where = "emote " + std::to_string(index);
      const json& emote = emotes.at(index);
      // The id, sprite and effect members are required, since at throws without them, although the
      // members inside the effect may be left out.
      Entry entry{emote.at("id").get<std::string>(), emote.at("sprite").get<std::string>(),
                  ReadEffect(emote.at("effect"))};
      // The match covers the whole id: "07" passes, "7" and "123" do not.
      if (!std::regex_match(entry.id, twoDigits)) throw std::invalid_argument("the id must be two decimal digits");
      if (!ids.insert(entry.id).second) throw std::invalid_argument("the id " + entry.id + " is used twice");
      catalog.entries.push_back(std::move(entry));
    }
    // No loop pass has run in this case, so "where" still says "the file".
    if (catalog.entries.empty()) throw std::invalid_argument("the catalogue holds no emote");
  } catch (const std::exception& error) {
    qv::log::Error("EmojiCatalog: ", where, ": ", error.what());
    return std::nullopt;
  }
  return catalog;
}

// An empty file opens normally and is then rejected by Parse, because empty text is not JSON.
std::optional<EmojiCatalog> EmojiCatalog::LoadFile(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) {
    qv::log::Error("EmojiCatalog: cannot read ", file.string());
    return std::nullopt;
  }
  std::ostringstream content;
  content << stream.rdbuf();
  return Parse(content.str());
}

const EmojiCatalog& EmojiCatalog::Shipped() { return ShippedCatalog(); }

void EmojiCatalog::SetShipped(EmojiCatalog catalog) { ShippedCatalog() = std::move(catalog); }

// The returned records refer to players on objects created in the parent's world. The id "07"
// gives an object named "Emoji_07", switched off before its player is added; nothing here turns it
// on again.
std::vector<Emoji> EmojiCatalog::BuildTemplates(qv::Transform& parent) const {
  std::vector<Emoji> templates;
  qv::World& world = parent.gameObject().world();
  for (const Entry& entry : entries) {
    qv::GameObject& object = world.CreateObject("Emoji_" + entry.id, &parent);
    object.SetActive(false);
    auto& player = object.AddComponent<qv::ParticlePlayer>();
    player.effect = entry.effect;
    templates.push_back({entry.id, entry.sprite, &player});
  }
  return templates;
}

}  // namespace quorvix
