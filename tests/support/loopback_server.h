#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vendrel {

/// An HTTP server on a free port of 127.0.0.1 that answers with whatever bytes a test tells it to, lies included.
///
///     LoopbackServer server([](const auto& request) { return LoopbackServer::Ok("body of " + request.target); });
///     Download(server.Url("/feed"));
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;  ///< Path and query, as sent.
    std::string head;    ///< The request line and the header lines, each ending in "\r\n".
    std::string body;
    int number = 0;      ///< Counts the server's requests from 0.
    int connection = 0;  ///< Counts the server's connections from 0.

    /// The value of the header that is spelt exactly so; empty when there is none.
    std::string Header(const std::string& name) const;
  };

  struct Reply {
    std::string bytes;       ///< All that goes on the wire, the head included.
    bool keep_open = false;  ///< Wait for another request afterwards. After an incomplete answer that is a stall.
    std::string repeated;    ///< Follows `bytes`, `repeat_count` times over: a long body that the server need not hold.
    std::int64_t repeat_count = 0;
    std::string slow_bytes;  ///< Follow `bytes` one at a time, each after `pause`, until the client or the server goes.
    std::chrono::milliseconds pause{};
  };

  /// Runs on the connection's own thread and may block, though not beyond the start of the server's destructor.
  using Handler = std::function<Reply(const Request&)>;

  /// A complete answer that closes the connection. `status` reads like "404 Not Found"; each header ends in "\r\n".
  static Reply Answer(const std::string& status, const std::string& body = "", const std::string& headers = "");
  static Reply Ok(const std::string& body) { return Answer("200 OK", body); }

  /// A port on which nothing listens at the moment.
  static int UnusedPort();

  /// Listens at once; throws `std::runtime_error` when it cannot.
  explicit LoopbackServer(Handler handler);

  /// Gives every request the same reply.
  explicit LoopbackServer(const Reply& reply);

  ~LoopbackServer();

  int port() const { return port_; }
  std::string Url(const std::string& target = "/") const;

  /// The requests received so far, oldest first.
  std::vector<Request> Requests() const;

 private:
  using Socket = std::intptr_t;

  void Accept();
  void Serve(Socket socket, int connection);
  bool ReadRequest(Socket socket, Request& request) const;
  bool Receive(Socket socket, std::string& bytes) const;
  bool WaitUntilReadable(Socket socket) const;

  const Handler handler_;
  Socket listener_;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread acceptor_;
};

}  // namespace vendrel
