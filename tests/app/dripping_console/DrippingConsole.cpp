// A remote-values server that never finishes its answer: it sends one byte every two seconds for
// as long as the reader stays. Prints "listening on 127.0.0.1:PORT" once it accepts connections.
//   dripping_console
#include <chrono>
#include <cstdio>
#include <thread>

#include <httplib.h>

int main() {
  httplib::Server server;
  server.Get("/console.json", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      return sink.write(" ", 1);
    });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "dripping_console: cannot bind a port on 127.0.0.1\n");
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
