#pragma once
// The game's music loops, numbered as its music list is, each written out as a sheet the platform's
// synthesiser plays.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace quorvix {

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
// The loop, synthesised when its samples are first read (a moment's work).
qv::AudioClip MakeMusic(MusicTrack track);

}  // namespace quorvix
