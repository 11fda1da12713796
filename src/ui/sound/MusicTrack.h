#pragma once
// The music loops, numbered as the game's music list is.
#include <string_view>

namespace qv {

enum class MusicTrack {
  Lobby = 0,  // lobby and matchmaking
  RoundA = 1,
  RoundB = 2,
  KnockOut = 3,
  Planet = 4,
  BlockParty = 5,
};

inline constexpr int kMusicTrackCount = 6;

std::string_view MusicTrackName(MusicTrack track);

}  // namespace qv
