/*
 * Decides whether the machine has a default route by scanning the kernel's route tables as text.
 * Each table has its own parser because the columns differ, but both apply the same tests: an
 * all-zero destination, an all-zero mask or prefix length, and an interface and flags that make
 * the route usable. Lines that do not parse are skipped, and the first match ends the scan.
 */
#include "platform/services/device/NetworkRoutes.h"

#include <fstream>
#include <sstream>
#include <string>

namespace qv {
namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT

// True only if the whole text is one hexadecimal number: "0003" gives 3, while "12xy" stops after
// two characters and is refused.
bool ParseHex(const std::string& text, unsigned long& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stoul(text, &used, 16);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size();
}

bool IsAllZeros(const std::string& hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string::npos; }

bool IsUsableDefault(const std::string& interface, unsigned long flags) {
  return interface != "lo" && (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0;
}

}  // namespace

bool HasIpv4DefaultRoute(std::istream& routeTable) {
  std::string line;
  std::getline(routeTable, line);
  while (std::getline(routeTable, line)) {
    std::istringstream fields(line);
    std::string interface, destination, gateway, flagsText, referenceCount, use, metric, mask;
    if (!(fields >> interface >> destination >> gateway >> flagsText >> referenceCount >> use >> metric >> mask)) {
      continue;
    }
    unsigned long flags = 0;
    if (!ParseHex(flagsText, flags)) continue;
    // The mask matters as well as the destination: a route to the lower half of the address space
    // also has destination 00000000, but its mask is not zero.
    if (IsAllZeros(destination) && IsAllZeros(mask) && IsUsableDefault(interface, flags)) return true;
  }
  return false;
}

bool HasIpv6DefaultRoute(std::istream& routeTable) {
  std::string line;
  while (std::getline(routeTable, line)) {
    std::istringstream fields(line);
    std::string destination, prefixLength, source, sourcePrefixLength, nextHop, metric, referenceCount, use,
        flagsText, interface;
    if (!(fields >> destination >> prefixLength >> source >> sourcePrefixLength >> nextHop >> metric >>
          referenceCount >> use >> flagsText >> interface)) {
      continue;
    }
    unsigned long flags = 0;
    if (!ParseHex(flagsText, flags)) continue;
    if (IsAllZeros(destination) && IsAllZeros(prefixLength) && IsUsableDefault(interface, flags)) return true;
  }
  return false;
}

bool SystemHasDefaultRoute() {
  std::ifstream ipv4("/proc/net/route");
  // The IPv6 table is opened only when IPv4 gives no usable route.
  if (ipv4 && HasIpv4DefaultRoute(ipv4)) return true;
  std::ifstream ipv6("/proc/net/ipv6_route");
  return ipv6 && HasIpv6DefaultRoute(ipv6);
}

}  // namespace qv
