/*
 * Accepts connections on one thread and serves each on a thread of its own: read a request, log it
 * under the mutex, call the handler, write the reply, and go round again if the reply keeps the
 * connection open. Waits for input poll a shared stop flag, and so do the loops that write long or
 * slow replies. The destructor relies on this: it sets the flag and joins the acceptor, which
 * first joins the connections, and then closes the listening socket.
 */
#include "tests/support/loopback_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vendrel {
namespace {

#ifdef _WIN32
using NativeSocket = SOCKET;
constexpr int kSendFlags = 0;
constexpr auto CloseSocket = [](NativeSocket socket) { closesocket(socket); };

// Winsock must be started before the first socket call, so static initialisation does it here.
[[maybe_unused]] const int kSocketsStarted = [] {
  WSADATA sockets;
  return WSAStartup(MAKEWORD(2, 2), &sockets);
}();
#else
using NativeSocket = int;
// Without this flag, writing to a connection that the peer has closed would raise SIGPIPE and
// could end the whole test process. With it, send just fails.
constexpr int kSendFlags = MSG_NOSIGNAL;
constexpr auto CloseSocket = [](NativeSocket socket) { close(socket); };

// A developer's proxy could not reach this machine's loopback address.
[[maybe_unused]] const int kProxyBypassed = setenv("no_proxy", "127.0.0.1,localhost", 1);
#endif

// The longest that one wait lasts before the stop flag is looked at again: 10 ms.
constexpr int kStopCheckMicroseconds = 10'000;

NativeSocket Native(std::intptr_t socket) {
  return static_cast<NativeSocket>(socket);
}

/// False when the peer is gone.
bool SendAll(NativeSocket socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only part of the bytes, so the loop goes on with the rest.
    const auto sent = send(socket, bytes.data(), static_cast<int>(bytes.size()), kSendFlags);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

std::string LoopbackServer::Request::Header(const std::string& name) const {
  // The line break in front ties the name to the start of a line: "Length" does not match within
  // "Content-Length".
  const std::string key = "\r\n" + name + ": ";
  const std::size_t found = head.find(key);
  if (found == std::string::npos) return "";
  const std::size_t start = found + key.size();
  return head.substr(start, head.find("\r\n", start) - start);
}

LoopbackServer::Reply LoopbackServer::Answer(const std::string& status, const std::string& body,
                                             const std::string& headers) {
  return {"HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
          headers + "\r\n" + body};
}

int LoopbackServer::UnusedPort() {
  // The temporary server is destroyed as the statement ends, which frees its port again. Nothing
  // reserves the number afterwards.
  return LoopbackServer(Reply{}).port();
}

LoopbackServer::LoopbackServer(const Reply& reply) : LoopbackServer([reply](const Request&) { return reply; }) {}

LoopbackServer::LoopbackServer(Handler handler)
    : handler_(std::move(handler)), listener_(static_cast<Socket>(socket(AF_INET, SOCK_STREAM, 0))) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The port in the address is still 0, so bind picks a free one and getsockname writes it back.
  if (bind(Native(listener_), generic, size) != 0 || listen(Native(listener_), SOMAXCONN) != 0 ||
      getsockname(Native(listener_), generic, &size) != 0) {
    // The destructor does not run for a constructor that throws, so the socket is closed here.
    CloseSocket(Native(listener_));
    throw std::runtime_error("cannot listen on the loopback address");
  }
  port_ = ntohs(address.sin_port);
  // Comes last because the new thread uses the listening socket at once.
  acceptor_ = std::thread(&LoopbackServer::Accept, this);
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  acceptor_.join();
  CloseSocket(Native(listener_));
}

std::string LoopbackServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::Accept() {
  std::vector<std::thread> connections;
  while (WaitUntilReadable(listener_)) {
    const auto accepted = static_cast<Socket>(accept(Native(listener_), nullptr, nullptr));
    if (accepted == -1) continue;
    // Finished threads stay in the list until the stop, so its size is the number of connections
    // accepted before this one.
    connections.emplace_back(&LoopbackServer::Serve, this, accepted, static_cast<int>(connections.size()));
  }
  for (std::thread& connection : connections) connection.join();
}

void LoopbackServer::Serve(Socket socket, int connection) {
  for (Request request; ReadRequest(socket, request); request = {}) {
    {
      // One lock covers both the numbering and the append, so a request's number is also its index
      // in the log.
      const std::lock_guard lock(mutex_);
      request.number = static_cast<int>(requests_.size());
      request.connection = connection;
      requests_.push_back(request);
    }
    // Called without the lock, so a handler may block or ask for Requests() while other
    // connections go on.
    const Reply reply = handler_(request);
    bool connected = SendAll(Native(socket), reply.bytes);
    // A reply without end ends with the server.
    for (std::int64_t sent = 0; connected && sent < reply.repeat_count && !stopping_; ++sent) {
      connected = SendAll(Native(socket), reply.repeated);
    }
    for (std::size_t sent = 0; connected && !stopping_ && sent < reply.slow_bytes.size(); ++sent) {
      std::this_thread::sleep_for(reply.pause);
      connected = SendAll(Native(socket), {&reply.slow_bytes[sent], 1});
    }
    if (!reply.keep_open) break;
  }
  CloseSocket(Native(socket));
}

bool LoopbackServer::ReadRequest(Socket socket, Request& request) const {
  std::string bytes;
  std::size_t head_end = 0;
  while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
    if (!Receive(socket, bytes)) return false;
  }
  // The first 2 bytes of the blank line's mark stay, so that the last header also ends in a line
  // break. Whatever arrived after all 4 already belongs to the body.
  request.head = bytes.substr(0, head_end + 2);
  request.body = bytes.substr(head_end + 4);
  request.method = bytes.substr(0, bytes.find(' '));
  const std::size_t target = request.method.size() + 1;
  request.target = bytes.substr(target, bytes.find(' ', target) - target);

  // The leading zero makes a missing header read as 0 instead of throwing, and leaves others
  // alone: "012" is still decimal 12.
  const std::size_t length = std::stoul("0" + request.Header("Content-Length"));
  while (request.body.size() < length) {
    if (!Receive(socket, request.body)) return false;
  }
  return true;
}

bool LoopbackServer::Receive(Socket socket, std::string& bytes) const {
  if (!WaitUntilReadable(socket)) return false;
  std::array<char, 4096> buffer;
  const auto count = recv(Native(socket), buffer.data(), static_cast<int>(buffer.size()), 0);
  if (count <= 0) return false;
  bytes.append(buffer.data(), static_cast<std::size_t>(count));
  return true;
}

bool LoopbackServer::WaitUntilReadable(Socket socket) const {
  while (!stopping_) {
    // select overwrites the set, and on some systems the timeout too, so both are made afresh each
    // round.
    fd_set sockets;
    FD_ZERO(&sockets);
    FD_SET(Native(socket), &sockets);
    timeval wait{0, kStopCheckMicroseconds};
    if (select(static_cast<int>(socket) + 1, &sockets, nullptr, nullptr, &wait) > 0) return true;
  }
  return false;
}

}  // namespace vendrel
