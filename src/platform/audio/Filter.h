#pragma once
// A resonant state-variable filter (trapezoidal form), stable while its cutoff sweeps. Resonance
// narrows the band-pass and makes the other modes ring at the cutoff.

namespace qv {

class Filter {
 public:
  enum class Mode { LowPass, HighPass, BandPass };

  Filter(Mode mode, float cutoffHz, float resonance = 0.707f);

  void SetCutoff(float cutoffHz);
  float Process(float input);

 private:
  Mode mode;
  float damping;
  float a1 = 0.f, a2 = 0.f, a3 = 0.f;
  float state1 = 0.f, state2 = 0.f;
};

}  // namespace qv
