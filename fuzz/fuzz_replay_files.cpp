// Replay files come from outside the game (a file passed on, a damaged disk): whatever the bytes,
// the reader gives a replay or refuses with a ReplayError, and a replay it gives writes back to a
// text that reads as the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string written = qv::WriteReplay(qv::ParseReplay(text, "input"));
    if (qv::WriteReplay(qv::ParseReplay(written, "written")) != written) std::abort();
  } catch (const qv::ReplayError&) {
  }
  return 0;
}
