#pragma once
// Network reachability the cheap way: a default route through a real interface means the system can
// reach beyond this machine. No request is made.
#include <istream>

namespace qv {

// The kernel's IPv4 table as /proc/net/route shows it (one header line, then one route per line).
bool HasIpv4DefaultRoute(std::istream& routeTable);

// The kernel's IPv6 table as /proc/net/ipv6_route shows it (no header). The kernel keeps an unreachable
// default route on lo; reject routes and routes over lo do not count.
bool HasIpv6DefaultRoute(std::istream& routeTable);

// Reads both tables of this machine; false when neither can be read.
bool SystemHasDefaultRoute();

}  // namespace qv
