#include "profile/EmojiCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace quorvix {

namespace {

using nlohmann::json;

EmojiCatalog& ShippedCatalog() {
  static EmojiCatalog catalog;
  return catalog;
}

qv::Vec3 ReadVec3(const json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

qv::Color ReadColor(const json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
          value.size() > 3 ? value.at(3).get<float>() : 1.f};
}

// Every member is optional: what is left out keeps the effect's default.
qv::ParticleEffect ReadEffect(const json& value) {
  qv::ParticleEffect effect;
  if (value.contains("position")) effect.position = ReadVec3(value["position"]);
  if (value.contains("direction")) effect.direction = ReadVec3(value["direction"]);
  if (value.contains("gravity")) effect.gravity = ReadVec3(value["gravity"]);
  effect.spreadDegrees = value.value("spreadDegrees", effect.spreadDegrees);
  effect.count = value.value("count", effect.count);
  effect.emitDuration = value.value("emitDuration", effect.emitDuration);
  effect.lifetime = value.value("lifetime", effect.lifetime);
  effect.lifetimeVariation = value.value("lifetimeVariation", effect.lifetimeVariation);
  effect.speed = value.value("speed", effect.speed);
  effect.speedVariation = value.value("speedVariation", effect.speedVariation);
  effect.drag = value.value("drag", effect.drag);
  effect.startSize = value.value("startSize", effect.startSize);
  effect.endSize = value.value("endSize", effect.endSize);
  effect.seed = value.value("seed", effect.seed);
  if (value.contains("colors")) {
    effect.colors.clear();
    for (const json& color : value["colors"]) effect.colors.push_back(ReadColor(color));
    if (effect.colors.empty()) throw std::invalid_argument("an effect needs at least one colour");
  }
  if (value.contains("endTint")) effect.endTint = ReadColor(value["endTint"]);
  return effect;
}

}  // namespace

std::optional<EmojiCatalog> EmojiCatalog::Parse(std::string_view text) {
  static const std::regex twoDigits("[0-9]{2}");
  EmojiCatalog catalog;
  std::set<std::string> ids;
  std::string where = "the file";
  try {
    if (std::string problem = qv::JsonLimits{}.Check(text); !problem.empty()) throw std::invalid_argument(problem);
    const json document = json::parse(text);
    const json& emotes = document.at("emotes");
    for (size_t index = 0; index < emotes.size(); ++index) {
      where = "emote " + std::to_string(index);
      const json& emote = emotes.at(index);
      Entry entry{emote.at("id").get<std::string>(), emote.at("sprite").get<std::string>(),
                  ReadEffect(emote.at("effect"))};
      if (!std::regex_match(entry.id, twoDigits)) throw std::invalid_argument("the id must be two decimal digits");
      if (!ids.insert(entry.id).second) throw std::invalid_argument("the id " + entry.id + " is used twice");
      catalog.entries.push_back(std::move(entry));
    }
    if (catalog.entries.empty()) throw std::invalid_argument("the catalogue holds no emote");
  } catch (const std::exception& error) {
    qv::log::Error("EmojiCatalog: ", where, ": ", error.what());
    return std::nullopt;
  }
  return catalog;
}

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
