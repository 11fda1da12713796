#pragma once
// What the command line (and tests) may decide about the device instead of the system.
#include <string>

namespace qv {

struct DeviceSettings {
  // --language: an English name ("French") or a code or locale ("fr", "fr_FR.UTF-8"); empty: the
  // messages locale of the environment.
  std::string language;
  // --offline: the network is reported unreachable whatever the system says.
  bool offline = false;
  // Off in headless runs: accepted addresses are logged, nothing is launched.
  bool openUrls = true;
};

}  // namespace qv
