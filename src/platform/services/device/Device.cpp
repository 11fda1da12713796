/*
 * Answers questions about the machine the app runs on and opens web addresses through the desktop.
 * The identifier is read from the data directory, or created there, at the first request and then
 * kept in memory. Settings come before the system: a set language or the offline flag decides
 * without asking further. OpenURL checks the address first, then the setting that permits opening,
 * and only then calls the opener.
 */
#include "platform/services/device/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/device/Languages.h"
#include "platform/services/device/NetworkRoutes.h"

namespace qv {
namespace {

constexpr std::size_t kIdentifierLength = 32;
constexpr std::size_t kLoggedUrlLength = 200;

bool IsIdentifier(std::string_view text) {
  return text.size() == kIdentifierLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Joins four random words of eight hex digits each into 32 characters. The zero padding matters:
// 0x2a becomes "0000002a", and without it the text could be too short for IsIdentifier to accept
// on the next run.
std::string NewIdentifier() {
  std::random_device source;
  std::string identifier;
  for (int word = 0; word < 4; ++word) {
    std::array<char, 9> digits{};
    std::snprintf(digits.data(), digits.size(), "%08x", static_cast<unsigned>(source()));
    identifier += digits.data();
  }
  return identifier;
}

// A missing, unreadable or malformed file gives the same empty result, so the caller has to tell
// these cases apart itself.
std::optional<std::string> ReadIdentifier(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // For blank text the search returns npos, and adding 1 wraps it to 0. Everything is then erased,
  // and the empty text fails the check below.
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  if (!IsIdentifier(text)) return std::nullopt;
  return text;
}

// Written and synced before it is published, so no reader ever sees half an identifier.
bool WriteSynced(const std::filesystem::path& file, const std::string& text) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string line = text + "\n";
  // A short write counts as failure, and the sync runs only after a full write.
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
  // The close comes first in the condition so that the descriptor is released even when the write
  // failed.
  return close(fd) == 0 && written;
}

// Prepares an address for the log: at most 200 bytes, with control characters shown as '?', so a
// line break inside it cannot split the log line.
std::string Printable(std::string_view text) {
  std::string shown(text.substr(0, kLoggedUrlLength));
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
  return text.size() > kLoggedUrlLength ? shown + "..." : shown;
}

bool IsOpenableUrl(std::string_view url) {
  constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};
  std::string lower(url);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool allowedScheme = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
    return lower.starts_with(scheme) && lower.size() > scheme.size();
  });
  // The bound 0x20 takes in the space as well as the control characters. Reading bytes as unsigned
  // keeps those above 0x7f from looking negative and being refused.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
  return allowedScheme && clean;
}

// The address goes to xdg-open as one argument; no shell ever sees it.
bool OpenWithDesktop(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  // The spawn call wants writable character pointers, hence the local string copies; the null
  // pointer ends the argument list.
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The error number is the return value, not errno. Success means only that the opener was
  // started, not that the address was shown.
  const int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (result != 0) {
    log::Warning("Could not start xdg-open for ", url, ": ", std::strerror(result));
    return false;
  }
  // Reaped on the side so the opener leaves no zombie behind, however long it runs.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace

namespace {
std::unique_ptr<Device>& CurrentDevice() {
  static std::unique_ptr<Device> device;
  return device;
}
}  // namespace

Device& Device::Current() {
  std::unique_ptr<Device>& device = CurrentDevice();
  if (!device) {
    DeviceSettings settings;
    // The fallback device only logs addresses, and its identifier file lies in the system's
    // temporary folder.
    settings.openUrls = false;
    device = std::make_unique<Device>(DataDirectory(std::filesystem::temp_directory_path() / "quorvix-device"), settings);
  }
  return *device;
}

void Device::SetCurrent(std::unique_ptr<Device> device) { CurrentDevice() = std::move(device); }

Device::Device(DataDirectory dataDirectory, DeviceSettings settings)
    : dataDirectory(std::move(dataDirectory)),
      settings(std::move(settings)),
      reachabilityProbe(SystemHasDefaultRoute),
      urlOpener(OpenWithDesktop) {}

const std::string& Device::UniqueIdentifier() const {
  // An empty string means "not loaded yet". LoadOrCreateIdentifier returns a non-empty text even
  // when storing fails, so the answer stays the same for this object's lifetime.
  if (uniqueIdentifier.empty()) uniqueIdentifier = LoadOrCreateIdentifier();
  return uniqueIdentifier;
}

std::string Device::LoadOrCreateIdentifier() const {
  std::filesystem::path file;
  try {
    file = dataDirectory.File(kIdentifierFileName);
  } catch (const std::runtime_error& error) {
    log::Warning(error.what(), "; the device identifier lasts for this run only");
    return NewIdentifier();
  }
  if (std::optional<std::string> stored = ReadIdentifier(file)) return *stored;

  const std::string fresh = NewIdentifier();
  std::filesystem::path pending = file;
  // The process id keeps two processes that start together from writing the same pending file. It
  // sits beside the final file, so the link or rename stays within one directory.
  pending += ".new-" + std::to_string(getpid());
  std::error_code ignored;
  if (!WriteSynced(pending, fresh)) {
    log::Warning("Cannot write ", pending.string(), ": ", std::strerror(errno),
                 "; the device identifier lasts for this run only");
    std::filesystem::remove(pending, ignored);
    return fresh;
  }
  std::string chosen = fresh;
  std::error_code error;
  // A hard link publishes the file only when none exists, so two first runs agree on one identifier.
  std::filesystem::create_hard_link(pending, file, error);
  if (error == std::errc::file_exists) {
    // An existing file is an expected result, so the error is cleared to keep the warning at the
    // end for real failures.
    error.clear();
    if (std::optional<std::string> stored = ReadIdentifier(file)) {
      // Another run published first, so its identifier is used and the fresh one is dropped.
      chosen = *stored;
    } else {
      log::Warning("The device identifier in ", file.string(), " is damaged; replacing it with a new one");
      // The rename replaces the damaged file in one step, and the fresh identifier stays chosen.
      std::filesystem::rename(pending, file, error);
    }
  } else if (error) {
    // File systems without hard links: a plain rename, which no reader sees half-done either.
    error.clear();
    std::filesystem::rename(pending, file, error);
  }
  if (error) {
    log::Warning("Cannot store the device identifier in ", file.string(), ": ", error.message(),
                 "; it lasts for this run only");
  }
  // After a hard link this removes only the second name and the stored file remains. After a
  // rename the pending name is already gone, which is no error.
  std::filesystem::remove(pending, ignored);
  return chosen;
}

std::string Device::Language() const {
  if (!settings.language.empty()) return LanguageForSetting(settings.language);
  return LanguageFromEnvironment(environment);
}

std::string Device::Version() { return QV_VERSION; }

// When offline is set, the probe is not run at all.
bool Device::InternetReachable() const { return !settings.offline && reachabilityProbe(); }

bool Device::OpenURL(const std::string& url) const {
  if (!IsOpenableUrl(url)) {
    // A refused address may be long or hold control characters, so it is logged through Printable.
    // The messages below can use the address directly because the check has ruled out control
    // characters.
    log::Warning("OpenURL refused \"", Printable(url), "\": only http, https and market addresses are opened");
    return false;
  }
  if (!settings.openUrls) {
    log::Info("OpenURL ", url, " (not opened: opening addresses is off)");
    // False covers every case in which nothing was opened, including this deliberate one.
    return false;
  }
  log::Info("OpenURL ", url);
  return urlOpener(url);
}

// Writes the call to the log in source form: class A, method b and arguments 1 and 2 appear as
// A.b(1, 2).
void Device::CallPlatformStatic(const std::string& className, const std::string& methodName,
                                const std::vector<std::string>& args) const {
  std::ostringstream call;
  call << className << "." << methodName << "(";
  for (std::size_t i = 0; i < args.size(); ++i) call << (i ? ", " : "") << args[i];
  call << ")";
  log::Info("CallPlatformStatic ", call.str(), ": no platform class on the desktop, nothing called");
}

}  // namespace qv
