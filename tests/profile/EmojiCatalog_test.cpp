/*
 * Checks the emote catalogue on its way from JSON to scene objects. The shipped file and short
 * inline texts are parsed into entries, refused texts must give an empty result plus a log line,
 * and the shipped entries are built into particle templates under a parent. Since a failed load or
 * parse yields a false value, tests that expect success assert on it before dereferencing.
 */
#include "profile/EmojiCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "LogCapture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace quorvix::testing {
namespace {

const std::filesystem::path kShippedEmotes =
    std::filesystem::path(QV_SOURCE_DIR) / "assets" / "catalog" / "emotes.json";

TEST(EmojiCatalog, ShippedCatalogueHoldsTheDefaultSlotsAndEightEmotes) {
  const auto catalog = EmojiCatalog::LoadFile(kShippedEmotes);
  ASSERT_TRUE(catalog);
  ASSERT_GE(catalog->entries.size(), 8u);
  std::set<std::string> ids;
  for (const auto& entry : catalog->entries) {
    ids.insert(entry.id);
    EXPECT_FALSE(entry.sprite.empty()) << entry.id;
    EXPECT_GT(entry.effect.count, 0) << entry.id;
    // The 1e-4 slack lets an effect of 2.5 s pass when float rounding puts its duration slightly
    // above the limit.
    EXPECT_LE(entry.effect.Duration(), 2.5f + 1e-4f) << entry.id << " outlasts its 2.5 s on screen";
  }
  for (const char* slot : {"00", "01", "02", "03"}) EXPECT_EQ(ids.count(slot), 1u) << slot;
}

TEST(EmojiCatalog, EffectMembersLeftOutKeepTheirDefaults) {
  const auto catalog = EmojiCatalog::Parse(
      R"({"emotes": [{"id": "07", "sprite": "Star", "effect": {"count": 4, "colors": [[1, 0.5, 0]]}}]})");
  ASSERT_TRUE(catalog);
  const qv::ParticleEffect& effect = catalog->entries[0].effect;
  EXPECT_EQ(effect.count, 4);
  EXPECT_EQ(effect.lifetime, qv::ParticleEffect{}.lifetime);
  ASSERT_EQ(effect.colors.size(), 1u);
  // The text gives three colour components; the fourth, alpha, is expected to be filled in as 1.
  EXPECT_EQ(effect.colors[0], (qv::Color{1, 0.5f, 0, 1}));
}

TEST(EmojiCatalog, BadCataloguesAreRefusedWithTheEntryNamed) {
  // Each text breaks one rule: empty list, one-digit id, repeated id, missing sprite, empty colour
  // list, no JSON at all.
  const char* bad[] = {
      R"({"emotes": []})",
      R"({"emotes": [{"id": "7", "sprite": "A", "effect": {}}]})",
      R"({"emotes": [{"id": "01", "sprite": "A", "effect": {}}, {"id": "01", "sprite": "B", "effect": {}}]})",
      R"({"emotes": [{"id": "01", "effect": {}}]})",
      R"({"emotes": [{"id": "01", "sprite": "A", "effect": {"colors": []}}]})",
      "not json",
  };
  for (const char* text : bad) {
    // A new capture for each text, so a line logged for an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(EmojiCatalog::Parse(text)) << text;
    EXPECT_TRUE(log.Contains("EmojiCatalog")) << text;
  }
  LogCapture log;
  EmojiCatalog::Parse(
      R"({"emotes": [{"id": "01", "sprite": "A", "effect": {}}, {"id": "x1", "sprite": "B", "effect": {}}]})");
  // Entries are numbered from zero: "01" is emote 0 and the malformed "x1" is emote 1.
  EXPECT_TRUE(log.Contains("emote 1"));
}

TEST(EmojiCatalog, TemplatesAreInactiveChildrenInCatalogueOrder) {
  const auto catalog = EmojiCatalog::LoadFile(kShippedEmotes);
  ASSERT_TRUE(catalog);
  qv::World world;
  qv::GameObject& parent = world.CreateObject("EmojiManager");
  const std::vector<Emoji> templates = catalog->BuildTemplates(parent.transform());
  ASSERT_EQ(templates.size(), catalog->entries.size());
  for (size_t index = 0; index < templates.size(); ++index) {
    EXPECT_EQ(templates[index].id, catalog->entries[index].id);
    ASSERT_TRUE(templates[index].particleSystem);
    EXPECT_FALSE(templates[index].particleSystem->gameObject().activeSelf());
    EXPECT_EQ(templates[index].particleSystem->transform().parent(), &parent.transform());
  }
}

}  // namespace
}  // namespace quorvix::testing
