// Writes whole-number preferences into a data folder's store before a scenario starts, as an
// earlier run of the game would have left them: prefs_seed DIR KEY=VALUE...
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/services/device/DataDirectory.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: prefs_seed DIR KEY=VALUE...\n");
    return 2;
  }
  const qv::DataDirectory directory{argv[1]};
  qv::SqlitePrefsStore store(directory);
  for (int i = 2; i < argc; ++i) {
    const std::string pair = argv[i];
    const size_t equals = pair.find('=');
    int32_t value = 0;
    const char* end = pair.data() + pair.size();
    if (equals == std::string::npos || std::from_chars(pair.data() + equals + 1, end, value).ptr != end) {
      std::fprintf(stderr, "prefs_seed: \"%s\" is not KEY=NUMBER\n", argv[i]);
      return 2;
    }
    store.SetInt(pair.substr(0, equals), value);
  }
  return 0;
}
