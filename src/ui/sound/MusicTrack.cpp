/*
 * Holds the name and the written score of each music loop. Both tables are indexed by the
 * MusicTrack value, so their rows must stay in the enum's order. MakeMusic picks a sheet and
 * passes it, with the matching name, to the platform's synthesiser, which returns the clip.
 */
#include "ui/sound/MusicTrack.h"

#include <array>
#include <string>

#include "platform/audio/MusicSynth.h"

namespace quorvix {

std::string_view MusicTrackName(MusicTrack track) {
  // The array's size is fixed by kMusicTrackCount: an extra name will not compile, but a forgotten
  // one leaves an empty name at the end. SoundCatalogue::Find looks clips up by these names, so
  // none may repeat an effect's name.
  static constexpr std::array<std::string_view, kMusicTrackCount> kNames = {
      "MusicLobby", "MusicRoundA", "MusicRoundB", "MusicKnockOut", "MusicPlanet", "MusicBlockParty"};
  // The checked access throws std::out_of_range for a value outside the enum instead of reading
  // past the table.
  return kNames.at(static_cast<size_t>(track));
}

qv::AudioClip MakeMusic(MusicTrack track) {
  using Lead = qv::MusicSheet::Lead;
  using Backing = qv::MusicSheet::Backing;
  using Backbeat = qv::MusicSheet::Backbeat;
  // Fields are given by position, so their order must match MusicSheet. Each sheet lists eight
  // chords and a melody of eight bars, eight steps to a bar, with "|" between bars; the melody's
  // two literals are joined by the compiler, so the first must end in "|". Every non-empty pattern
  // after it has sixteen steps. The table is static, so the sheets stay valid however late the
  // samples are read.
  static constexpr std::array<qv::MusicSheet, kMusicTrackCount> kSheets = {{
      // Lobby and matchmaking: unhurried, half-time drums under a plucked melody.
      {120.f, 65, Lead::Pluck, Backing::Pad, Backbeat::Rim, false, "1 6 4 5 1 6 2 5",
       "5 . 3 5 8 - 7 - | 6 - 5 3 1 - . . | 4 . 6 8 9 - 8 6 | 7 - 5 - 2 - . . |"
       "5 . 3 5 8 - 10 - | 9 - 8 6 8 - . . | 6 - 4 6 9 - 8 6 | 7 - 6 - 5 - . .",
       "r-----r-r-------", "", "x.........x.....", "........x.......", "..x...x...x...xo"},
      // Round music, bouncy.
      {132.f, 67, Lead::Square, Backing::Stabs, Backbeat::Snare, false, "1 5 6 4 1 5 4 5",
       "8 - 8 7 8 - 5 - | 7 - 7 6 7 - 5 - | 6 - 6 5 6 8 10 - | 8 - 6 - 4 - . . |"
       "3 5 8 5 3 5 8 10 | 9 - 7 - 5 - 7 - | 8 6 4 6 8 - 9 - | 7 - 5 - 2 - 5 -",
       "r.o.r.o.r.o.r.o.", "..x...x...x...x.", "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.xo"},
      // Round music, driving.
      {136.f, 62, Lead::Saw, Backing::Pad, Backbeat::Clap, false, "1 4 6 5 1 4 2 5",
       "1 3 5 . 5 - 3 5 | 6 - 4 6 8 - 6 . | 6 5 3 . 3 - 1 3 | 2 - 5 - 7 - 5 - |"
       "8 - 5 8 10 - 8 . | 8 6 4 6 8 - 11 - | 9 - 8 6 4 - 6 . | 7 - 5 - 7 - 9 -",
       "r.r.rfr.r.r.o.f.", "", "x.....x.x...x...", "....x.......x...", "xxxoxxxoxxxoxxxo"},
      // The knock-out screen: a proud march.
      {124.f, 70, Lead::Saw, Backing::Stabs, Backbeat::Snare, false, "1 4 1 5 6 4 2 5",
       "5 - 5 8 - - 7 8 | 9 - 8 6 - - 4 - | 5 - 5 8 - - 10 - | 9 - - - 7 - 5 - |"
       "6 - 8 - 10 - 8 - | 11 - 10 8 6 - 8 - | 9 - 8 6 4 - 6 - | 7 - - - 5 - . .",
       "r...f...r...f...", "x.....x.x.......", "x.......x.......", "....x.......x.xx", "x.x.x.x.x.x.x.x."},
      // Planet: long notes floating over chimes.
      {128.f, 64, Lead::Triangle, Backing::Pad, Backbeat::Snare, true, "1 3 4 5 1 3 4 5",
       "5 - - - 3 - 5 - | 7 - - - 5 - 3 - | 6 - - - 8 - 6 - | 5 - - - - - . . |"
       "8 - - - 10 - 8 - | 7 - - - 5 - 7 - | 8 - 6 - 4 - 6 - | 5 - - - 2 - . .",
       "r-------r---o---", "", "x.......x.......", "....x.......x...", "..x...x...x...x."},
      // Block Party: fast and funky, staccato.
      {140.f, 69, Lead::Bell, Backing::Stabs, Backbeat::Clap, false, "1 6 2 5 1 6 4 5",
       "1 . 3 . 5 . 3 5 | 6 . 5 . 3 . 1 . | 2 . 4 . 6 . 4 6 | 7 . 5 . 2 . 5 . |"
       "8 . 7 . 8 . 5 . | 6 . 8 . 10 . 8 . | 8 . 6 . 4 . 6 8 | 9 - 7 - 5 - . .",
       "r..ro..rr.r.o..r", "...x..x....x..x.", "x...x...x...x...", "....x.......x...", "x.xox.xox.xox.xo"},
  }};
  return qv::MusicSynth::MakeLoop(kSheets.at(static_cast<size_t>(track)), std::string(MusicTrackName(track)));
}

}  // namespace quorvix
