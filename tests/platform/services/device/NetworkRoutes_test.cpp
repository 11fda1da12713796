/*
 * Feeds hand-written routing tables in the layout of Linux's /proc/net/route and
 * /proc/net/ipv6_route to the two default-route checks through string streams. No real network
 * state is read, so the results are the same on any machine.
 */
#include "platform/services/device/NetworkRoutes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

// The IPv4 table starts with a title row and the IPv6 one has none, so just the Ipv4 helper
// prepends a header. An empty routes string there still means a table with its title row.
constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

bool Ipv4(const std::string& routes) {
  std::istringstream table(kIpv4Header + routes);
  return HasIpv4DefaultRoute(table);
}

bool Ipv6(const std::string& routes) {
  std::istringstream table(routes);
  return HasIpv6DefaultRoute(table);
}

TEST(NetworkRoutesTest, Ipv4DefaultRouteNeedsAnUpRouteOverARealInterface) {
  // A default route has destination and mask 00000000, and the lowest flag bit marks it as up:
  // 0003 passes and 0002 fails. The lo row is up but is loopback, and the row cut off after its
  // destination must be rejected without trouble.
  const std::pair<const char*, bool> cases[] = {
      {"eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       true},
      {"eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"eth0\t00000000\n", false},
      {"", false},
  };
  for (const auto& [routes, expected] : cases) EXPECT_EQ(Ipv4(routes), expected) << routes;
}

TEST(NetworkRoutesTest, Ipv6IgnoresTheKernelsUnreachableDefaultOnLo) {
  const std::string unreachableOnLo =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
  const std::string linkLocal =
      "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";
  const std::string viaGateway =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";

  // The default on lo has a zero destination and prefix length 00, just like the real one, so the
  // destination alone cannot decide.
  EXPECT_FALSE(Ipv6(unreachableOnLo + linkLocal));
  // The usable route sits between two rows that do not count, so neither the first nor the last
  // row may settle the result.
  EXPECT_TRUE(Ipv6(linkLocal + viaGateway + unreachableOnLo));
}

}  // namespace
}  // namespace qv
