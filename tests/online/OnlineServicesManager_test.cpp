/*
 * Checks the order and number of notifications from the start-up manager, on success and on
 * failure. A check is started with two callbacks, its work finishes in the background, and results
 * reach the test only once the world is stepped. The tests record calls in lists or counters and
 * compare them after Settle.
 */
#include "online/OnlineServicesManager.h"

#include <gtest/gtest.h>

#include "OnlineFixture.h"

namespace quorvix {
namespace {

using OnlineServicesManagerTest = testing::OnlineFixture;

TEST_F(OnlineServicesManagerTest, SuccessBringsAnalyticsUpThenRunsOnSuccessThenRaisesTheEventOnce) {
  OnlineServicesManager& manager = StartRun();
  std::vector<std::string> order;
  manager.EventInitSuccessful().Add([&] { order.push_back(manager.IsInitSuccessful() ? "event:ready" : "event"); });
  auto removed = manager.EventInitSuccessful().Add([&] { order.push_back("removed"); });
  manager.EventInitSuccessful().Remove(removed);

  manager.CheckAndFixDependenciesAsync(
      [&] {
        // The recorded text shows that analytics is ready here while the manager does not yet
        // report success; the event that follows sees it as true.
        order.push_back(std::string("success:") + (qv::AnalyticsService::Current().IsReady() ? "analytics" : "none") +
                        (manager.IsInitSuccessful() ? ":ready" : ""));
      },
      [&] { order.push_back("fail"); });
  // The background work is finished but no frame has been stepped, so nothing may have been
  // reported yet.
  service->WaitForPendingWork();
  EXPECT_FALSE(manager.IsInitSuccessful());
  EXPECT_TRUE(order.empty());

  Settle();
  EXPECT_TRUE(manager.IsInitSuccessful());
  EXPECT_EQ(order, (std::vector<std::string>{"success:analytics", "event:ready"}));
}

TEST_F(OnlineServicesManagerTest, LaterCallsNeitherCheckAgainNorCallTheirCallbacks) {
  OnlineServicesManager& manager = StartRun();
  int firstCalls = 0;
  int laterCalls = 0;
  int events = 0;
  manager.EventInitSuccessful().Add([&] { ++events; });
  manager.CheckAndFixDependenciesAsync([&] { ++firstCalls; });
  // Made while the first check is still pending; the call after Settle covers the case where it
  // has already succeeded.
  manager.CheckAndFixDependenciesAsync([&] { ++laterCalls; }, [&] { ++laterCalls; });
  Settle();
  manager.CheckAndFixDependenciesAsync([&] { ++laterCalls; }, [&] { ++laterCalls; });
  Settle();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(events, 1);
}

TEST_F(OnlineServicesManagerTest, FailureRunsOnFailAndStaysUnsuccessful) {
  std::ofstream(folder / "plain-file") << "x";
  // A directory cannot be created beneath a regular file, so storage set-up fails.
  settings.dataDirectory = folder / "plain-file" / "data";
  OnlineServicesManager& manager = StartRun();
  int failures = 0;
  int events = 0;
  manager.EventInitSuccessful().Add([&] { ++events; });
  manager.CheckAndFixDependenciesAsync([] { ADD_FAILURE() << "no success expected"; }, [&] { ++failures; });
  Settle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(manager.IsInitSuccessful());
  EXPECT_FALSE(qv::AnalyticsService::Current().IsReady());
  EXPECT_TRUE(Logged("Could not resolve all online service dependencies: StorageUnavailable"));
}

}  // namespace
}  // namespace quorvix
