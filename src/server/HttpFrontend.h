#pragma once
// cpp-httplib in front of the API: every route goes to LeaderboardApi; bodies past the cap are
// refused with 413 before they are read whole.
#include <cstddef>
#include <memory>
#include <string>

#include "server/LeaderboardApi.h"
#include "server/RequestParser.h"

namespace httplib {
class Server;
}

namespace quorvix::server {

class HttpFrontend {
 public:
  explicit HttpFrontend(LeaderboardApi& api);
  ~HttpFrontend();

  // The port it listens on (a free one for 0), or -1 when it cannot bind.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); call after Bind.
  void Serve();
  void Stop();

 private:
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace quorvix::server
