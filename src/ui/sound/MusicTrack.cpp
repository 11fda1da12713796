#include "platform/audio/MusicTrack.h"

#include <array>

namespace qv {

std::string_view MusicTrackName(MusicTrack track) {
  static constexpr std::array<std::string_view, kMusicTrackCount> kNames = {
      "MusicLobby", "MusicRoundA", "MusicRoundB", "MusicKnockOut", "MusicPlanet", "MusicBlockParty"};
  return kNames.at(static_cast<size_t>(track));
}

}  // namespace qv
