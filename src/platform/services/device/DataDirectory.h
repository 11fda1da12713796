#pragma once
// The folder that holds everything kept between runs (preferences, device id, analytics lines).
#include <filesystem>
#include <string>

#include "platform/services/device/Environment.h"

namespace qv {

class DataDirectory {
 public:
  // The first that applies: the override (the app's --data-dir), QUORVIX_HOME, $XDG_DATA_HOME/quorvix
  // (an absolute XDG_DATA_HOME only, as the XDG rules say), ~/.local/share/quorvix. Empty values count
  // as unset. The result is made absolute, so a later change of working directory does not move it.
  // Throws std::runtime_error when no home directory can be found for the last choice.
  static DataDirectory Locate(const std::string& overridePath = "",
                              const EnvironmentLookup& environment = ProcessEnvironment);

  explicit DataDirectory(std::filesystem::path root);

  // The directory itself; it may not exist yet.
  const std::filesystem::path& Root() const { return root; }

  // The path of a file in the directory, creating the directory first when it is missing.
  // Throws std::runtime_error (naming the directory) when it cannot be created.
  std::filesystem::path File(const std::string& name) const;

 private:
  std::filesystem::path root;
};

}  // namespace qv
