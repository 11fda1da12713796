#pragma once

namespace qv {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

}  // namespace qv
