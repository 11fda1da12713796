#pragma once
// The rules of every round type, one row per map: where its scene stands in the build, how it
// ranks, how many characters it starts with in each round of a match, where they stand at the
// start and what music plays. Everything that varies by round reads its row here; a new round type
// is a scene, a bot prefab, its own folder under src/rounds/ and one row.
#include <array>
#include <span>
#include <string_view>

#include "maps/Map.h"
#include "ui/sound/MusicTrack.h"

namespace quorvix {

// Race rounds place characters in the order they qualify (reach the goal, or last until the
// clock); survival rounds in the reverse order of their elimination.
enum class Ranking { Race, Survival };

enum class SpawnLayout {
  // Rows over the box of the object tagged "StartingGround", back row first (Pooler::GetSpawnPositions).
  Grid,
  // Five rows of ten from the ground's corner, `rowSpacing` apart across and `rowDepth` in from its edge.
  Rows,
  // Fifty random places on the ground, 4 units in from its edges.
  Scattered,
  // One unit above each child of the ground object.
  GroundChildren,
  // The objects tagged "StartingPoint", in scene order.
  TaggedPoints,
  // `places` of the objects tagged "StartingPoint" drawn at random, facing the arena's centre.
  TaggedPointsFacingCentre,
  // `places` evenly round a circle of `ringRadius` about the centre, facing it.
  Ring,
};

struct RoundRules {
  Map map;
  std::string_view scene;
  int buildIndex;
  Ranking ranking;
  // Characters that start the round, by round of the match (1 to 3); round 1 takes the rest of the
  // roster out before spawning.
  std::array<int, 3> characters{50, 20, 10};
  // Survival rounds only: the number the counters and banners count down from in round 1 (0: the
  // round keeps no survival counter). Rounds 2 and 3 count the characters that spawned.
  int survivalCap = 0;
  SpawnLayout spawn = SpawnLayout::Grid;
  // Grid: columns, by round of the match.
  std::array<int, 3> gridColumns{8, 5, 4};
  // Rows: spacing across, in units; depth of the first row from the ground's near edge, in units.
  float rowSpacing = 5;
  float rowDepth = 2;
  // TaggedPointsFacingCentre and Ring: how many places.
  int places = 0;
  // Ring: radius in units.
  float ringRadius = 0;
  // Two teams, split by the halfway line: the characters with places at z < 0 play for team 0.
  bool twoTeams = false;
  // A character below this height (units) has fallen off.
  float fallHeight = -116;
  // Below the floor lies water: a character that falls off splashes into it.
  bool splashOnFall = false;
  // Race rounds: the camera's spot at the finish stands on the course's centre line (x = 0), not
  // behind the finish.
  bool finishViewCentred = false;
  // The round's music: one of these, drawn at random when there are several.
  std::span<const MusicTrack> music;
};

// Every round type, in the order of the Map enumeration.
std::span<const RoundRules> RoundTable();
const RoundRules& RulesOf(Map map);
// Null when no round type uses that scene name or build index.
const RoundRules* RulesOfScene(std::string_view scene);
const RoundRules* RulesOfBuildIndex(int buildIndex);

// The scenes ahead of the round scenes in the build, in build order (start-up, lobby, loading,
// knock-out and result screens).
std::span<const std::string_view> ScreenSceneNames();
// Every scene of the build, by build index: the screen scenes, then each round type's.
std::span<const std::string_view> BuildSceneNames();

}  // namespace quorvix
