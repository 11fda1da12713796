/*
 * Holds one constant row of rules per map and answers lookups by enumerator, scene name and build
 * index. The enumerator lookup indexes the table directly, which is why a compile-time check ties
 * row order to the Map values; the other two scan the rows. The scene list of the whole build is
 * derived from the same rows, so a build index is written down in one place.
 */
#include "maps/RoundRules.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_ENUM(Map, {"DoorDash", Map::DoorDash}, {"SeeSaw", Map::SeeSaw}, {"BlockParty", Map::BlockParty},
        {"Hexagon", Map::Hexagon}, {"JumpClub", Map::JumpClub}, {"MemoryMatching", Map::MemoryMatching},
        {"Planet", Map::Planet}, {"Race1", Map::Race1}, {"Race2", Map::Race2}, {"Race3", Map::Race3},
        {"Soccer", Map::Soccer}, {"TileFall", Map::TileFall}, {"CrownSteal", Map::CrownSteal},
        {"StatuesGame", Map::StatuesGame}, {"Race4", Map::Race4});

namespace {


// Rows hold spans over these arrays and do not own the tracks. The arrays therefore need static
// storage, and a row with a single track still needs an array of one.
constexpr MusicTrack kRoundMusic[] = {MusicTrack::RoundA, MusicTrack::RoundB};
constexpr MusicTrack kPlanetMusic[] = {MusicTrack::Planet};
constexpr MusicTrack kBlockPartyMusic[] = {MusicTrack::BlockParty};

// Falling past this ends a race character's run (it respawns at its checkpoint).
constexpr float kRaceFallHeight = -60;

// A field left out of a row takes its default from RoundRules: Race1 names neither characters nor
// spawn, so it starts 50, 20 and 10 characters on a grid of 8, 5 and 4 columns, and Hexagon falls
// at -116. Designators must follow the order in which the struct declares its fields. Rows follow
// the enumeration, not the build: DoorDash comes first yet has build index 10.
constexpr RoundRules kTable[] = {
    {.map = Map::DoorDash, .scene = "DoorDash", .buildIndex = 10, .ranking = Ranking::Race,
     .spawn = SpawnLayout::Rows, .rowSpacing = 5, .rowDepth = 4, .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    {.map = Map::SeeSaw, .scene = "SeeSaw", .buildIndex = 12, .ranking = Ranking::Race,
     .spawn = SpawnLayout::Rows, .rowSpacing = 4.3f, .rowDepth = 6, .fallHeight = kRaceFallHeight,
     .music = kRoundMusic},
    {.map = Map::BlockParty, .scene = "BlockParty", .buildIndex = 18, .ranking = Ranking::Survival,
     .characters = {40, 20, 10}, .survivalCap = 40, .spawn = SpawnLayout::Scattered, .fallHeight = -30,
     .music = kBlockPartyMusic},
    {.map = Map::Hexagon, .scene = "Hexagon", .buildIndex = 8, .ranking = Ranking::Survival,
     .survivalCap = 20, .spawn = SpawnLayout::GroundChildren, .splashOnFall = true, .music = kRoundMusic},
    {.map = Map::JumpClub, .scene = "JumpClub", .buildIndex = 16, .ranking = Ranking::Survival,
     .survivalCap = 50, .spawn = SpawnLayout::Rows, .rowSpacing = 5, .rowDepth = 2, .music = kRoundMusic},
    {.map = Map::MemoryMatching, .scene = "MemoryMatching", .buildIndex = 7, .ranking = Ranking::Survival,
     .characters = {40, 20, 10}, .survivalCap = 40, .spawn = SpawnLayout::Grid, .fallHeight = -55,
     .music = kRoundMusic},
    {.map = Map::Planet, .scene = "Planet", .buildIndex = 17, .ranking = Ranking::Survival,
     .survivalCap = 50, .spawn = SpawnLayout::TaggedPoints, .music = kPlanetMusic},
    {.map = Map::Race1, .scene = "Race1", .buildIndex = 5, .ranking = Ranking::Race,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    {.map = Map::Race2, .scene = "Race2", .buildIndex = 6, .ranking = Ranking::Race,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    {.map = Map::Race3, .scene = "Race3", .buildIndex = 9, .ranking = Ranking::Race,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    // Two teams of five: the rest of the roster sits the round out. It keeps no survival counter.
    {.map = Map::Soccer, .scene = "Soccer", .buildIndex = 14, .ranking = Ranking::Survival,
     .characters = {10, 10, 10}, .spawn = SpawnLayout::Ring, .places = 10, .ringRadius = 12, .twoTeams = true,
     .music = kRoundMusic},
    {.map = Map::TileFall, .scene = "TileFall", .buildIndex = 11, .ranking = Ranking::Race,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    {.map = Map::CrownSteal, .scene = "CrownSteal", .buildIndex = 19, .ranking = Ranking::Race,
     .characters = {40, 20, 10}, .spawn = SpawnLayout::TaggedPointsFacingCentre, .places = 40,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
    {.map = Map::StatuesGame, .scene = "StatuesGame", .buildIndex = 13, .ranking = Ranking::Race,
     .gridColumns = {17, 10, 4}, .fallHeight = kRaceFallHeight, .finishViewCentred = true,
     .music = kRoundMusic},
    {.map = Map::Race4, .scene = "Race4", .buildIndex = 15, .ranking = Ranking::Race,
     .fallHeight = kRaceFallHeight, .music = kRoundMusic},
};

// Position is the build index: "Startup" is 0 and "GameFinish" 4, so round scenes begin at 5. A
// name inserted here shifts the scenes after it, and the buildIndex of the rows must move with
// them; StartupSceneManager also relies on "Menu" being 1.
constexpr std::string_view kScreenScenes[] = {"Startup", "Menu", "LoadingScreen", "KnockOut", "GameFinish"};

constexpr bool TableFollowsTheEnumeration() {
  for (size_t i = 0; i < std::size(kTable); ++i) {
    // Swapping the SeeSaw and BlockParty rows, for example, would put value 2 at position 1 and
    // stop the build.
    if (static_cast<size_t>(kTable[i].map) != i) return false;
  }
  return true;
}
static_assert(TableFollowsTheEnumeration(), "one row per map, in the order of the Map enumeration");

}  // namespace

std::span<const RoundRules> RoundTable() { return kTable; }

// The value is used as an index without a range check, so it must be a declared enumerator:
// Map::Hexagon is 3 and yields the fourth row.
const RoundRules& RulesOf(Map map) { return kTable[static_cast<size_t>(map)]; }

const RoundRules* RulesOfScene(std::string_view scene) {
  // Searching a plain array yields a pointer to the row, which can be returned as it is and stays
  // valid for the whole run. The match is exact and case-sensitive; "Menu" gives null because
  // screen scenes have no row.
  const auto row = std::ranges::find(kTable, scene, &RoundRules::scene);
  return row == std::end(kTable) ? nullptr : row;
}

const RoundRules* RulesOfBuildIndex(int buildIndex) {
  // A scan is needed because build order differs from row order: index 12 finds SeeSaw in the
  // second row, while 0 to 4 are screen scenes and give null.
  const auto row = std::ranges::find(kTable, buildIndex, &RoundRules::buildIndex);
  return row == std::end(kTable) ? nullptr : row;
}

std::span<const std::string_view> ScreenSceneNames() { return kScreenScenes; }

std::span<const std::string_view> BuildSceneNames() {
  // Built once, on the first call; the returned span stays valid because the vector is static and
  // is not changed afterwards.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all(std::begin(kScreenScenes), std::end(kScreenScenes));
    all.resize(std::size(kScreenScenes) + std::size(kTable));
    // Five screens and fifteen rows make 20 slots, so the rows must use each index from 5 to 19
    // exactly once. A duplicate would overwrite one name and leave another slot empty; an index of
    // 20 or more makes at() throw.
    for (const RoundRules& row : kTable) all.at(static_cast<size_t>(row.buildIndex)) = row.scene;
    return all;
  }();
  return names;
}

}  // namespace quorvix
