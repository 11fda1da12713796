#include "server/HttpFrontend.h"

#include <httplib.h>

#include "server/ServerLog.h"

namespace quorvix::server {

HttpFrontend::HttpFrontend(LeaderboardApi& api) : server_(std::make_unique<httplib::Server>()) {
  auto handler = [&api](const httplib::Request& request, httplib::Response& response) {
    ApiRequest call;
    call.method = request.method;
    call.path = request.path;
    for (const auto& [key, value] : request.params) call.query[key] = value;
    call.body = request.body;
    call.authorization = request.get_header_value("Authorization");
    call.address = request.remote_addr;
    ApiResponse answer = api.Handle(call);
    response.status = answer.status;
    if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
    response.set_content(answer.body, "application/json");
  };
  for (auto route : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put, &httplib::Server::Patch,
                     &httplib::Server::Delete}) {
    (server_.get()->*route)(".*", handler);
  }
  server_->set_payload_max_length(kLargestBody);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  server_->set_keep_alive_max_count(1000);
  server_->set_tcp_nodelay(true);  // small answers go out at once, not after the peer's delayed ack
  server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    log::At(log::Level::Debug, request.method, " ", request.path, " ", response.status);
  });
}

HttpFrontend::~HttpFrontend() = default;

int HttpFrontend::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

void HttpFrontend::Serve() { server_->listen_after_bind(); }

void HttpFrontend::Stop() { server_->stop(); }

}  // namespace quorvix::server
