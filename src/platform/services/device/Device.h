#pragma once
// Facts about the machine the game runs on, and the few things it asks of the platform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/device/DataDirectory.h"
#include "platform/services/device/DeviceSettings.h"
#include "platform/services/device/Environment.h"

namespace qv {

class Device {
 public:
  // Hands an accepted address to the desktop; returns whether it was launched.
  using UrlOpener = std::function<bool(const std::string& url)>;
  using ReachabilityProbe = std::function<bool()>;

  static constexpr const char* kIdentifierFileName = "device-id";

  explicit Device(DataDirectory dataDirectory, DeviceSettings settings = {});

  // The process-wide device, set by the app. Until then a device over a scratch folder in the
  // system's temporary directory serves, with URL opening off.
  static Device& Current();
  static void SetCurrent(std::unique_ptr<Device> device);

  DeviceSettings& Settings() { return settings; }
  void SetEnvironment(EnvironmentLookup lookup) { environment = std::move(lookup); }
  void SetReachabilityProbe(ReachabilityProbe probe) { reachabilityProbe = std::move(probe); }
  void SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

  // 32 hex digits, made once from std::random_device and kept in the data directory's device-id file.
  // A damaged file is replaced with a warning. When the directory cannot be written, the identifier
  // lasts for this process only (with a warning).
  const std::string& UniqueIdentifier() const;

  // An English language name ("English", "French"), or "Unknown".
  std::string Language() const;

  // The build's version, from the project version.
  static std::string Version();

  // Whether the system reports some reachability; false when offline is set.
  bool InternetReachable() const;

  // Opens http://, https:// and market:// addresses (scheme in any letter case) with the desktop's
  // opener; anything else is refused with a log line. Returns whether the address was launched.
  bool OpenURL(const std::string& url) const;

  // There is no platform class on the desktop: the call is logged and nothing else happens.
  void CallPlatformStatic(const std::string& className, const std::string& methodName,
                          const std::vector<std::string>& args) const;

 private:
  std::string LoadOrCreateIdentifier() const;

  DataDirectory dataDirectory;
  DeviceSettings settings;
  EnvironmentLookup environment = ProcessEnvironment;
  ReachabilityProbe reachabilityProbe;
  UrlOpener urlOpener;
  mutable std::string uniqueIdentifier;
};

}  // namespace qv
