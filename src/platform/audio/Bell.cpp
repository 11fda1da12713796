/*
 * Builds a bell by mixing four decaying tones, pitched at multiples of the fundamental, into one
 * buffer.
 */
#include "platform/audio/Bell.h"

#include "platform/audio/Tone.h"

namespace qv {

SampleBuffer Bell::Render() const {
  struct Partial {
    float ratio;
    float level;
  };
  static constexpr Partial kPartials[] = {{1.f, 1.f}, {2.f, 0.45f}, {3.f, 0.2f}, {4.2f, 0.08f}};
  SampleBuffer out(1, 0);
  for (const Partial& partial : kPartials) {
    // Higher partials fade sooner: a ring of 0.5 gives the second one 0.25 seconds.
    const float ring = this->ring / partial.ratio;
    out.Mix(Tone{.startHz = frequencyHz * partial.ratio, .held = 0.01f, .envelope = {0.002f, ring, 0.f, ring},
                 .gain = gain * partial.level}
                .Render(),
            0.f);
  }
  return out;
}

}  // namespace qv
