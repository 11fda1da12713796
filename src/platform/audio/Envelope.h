#pragma once

namespace qv {

// Attack, decay, sustain, release: how loud a note is over its life. Times in seconds, sustain as
// a level from 0 to 1. The release always ends at silence, so notes never end in a click.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;

  // The level t seconds after the key went down, for a key held for `held` seconds.
  float At(float t, float held) const;
  float Length(float held) const { return held + release; }
};

}  // namespace qv
