/*
 * Chooses the data folder and builds paths inside it. Locate only works out where the folder is;
 * creating it is left to File, which makes sure it exists on each call.
 */
#include "platform/services/device/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace qv {
namespace {

std::filesystem::path HomeDirectory(const EnvironmentLookup& environment) {
  if (std::optional<std::string> home = NonEmptyVariable(environment, "HOME")) return *home;
  // Services started without a login shell may lack HOME; the password database still knows it.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir) {
    return entry->pw_dir;
  }
  throw std::runtime_error("No data directory: HOME is not set and the user has no home directory; "
                           "set QUORVIX_HOME or pass --data-dir");
}

std::filesystem::path ChooseRoot(const std::string& overridePath, const EnvironmentLookup& environment) {
  // The override and QUORVIX_HOME name the folder itself, while the later choices add a subfolder:
  // XDG_DATA_HOME=/data gives /data/quorvix.
  if (!overridePath.empty()) return overridePath;
  if (std::optional<std::string> home = NonEmptyVariable(environment, "QUORVIX_HOME")) return *home;
  std::optional<std::string> xdgDataHome = NonEmptyVariable(environment, "XDG_DATA_HOME");
  // A relative value is passed over and the search goes on to the home directory.
  if (xdgDataHome && std::filesystem::path(*xdgDataHome).is_absolute()) {
    return std::filesystem::path(*xdgDataHome) / "quorvix";
  }
  return HomeDirectory(environment) / ".local" / "share" / "quorvix";
}

}  // namespace

DataDirectory DataDirectory::Locate(const std::string& overridePath, const EnvironmentLookup& environment) {
  // A relative choice is resolved against the current working directory: "save" chosen in /games
  // becomes /games/save.
  return DataDirectory(std::filesystem::absolute(ChooseRoot(overridePath, environment)));
}

DataDirectory::DataDirectory(std::filesystem::path root) : root(std::move(root)) {}

std::filesystem::path DataDirectory::File(const std::string& name) const {
  std::error_code error;
  // An existing directory is no error here. The overload with an error code does not throw on file
  // system errors, so the exception below can name the folder.
  std::filesystem::create_directories(root, error);
  if (error || !std::filesystem::is_directory(root)) {
    throw std::runtime_error("Cannot create the data directory " + root.string() + ": " +
                             (error ? error.message() : std::string("a file of that name is in the way")));
  }
  // Only the directory is sure to exist; the file itself may not.
  return root / name;
}

}  // namespace qv
