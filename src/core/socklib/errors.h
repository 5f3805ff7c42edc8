#pragma once

#include <stdexcept>
#include <string>

namespace vendrel::socklib {

enum class transfer_code { File = 0, Network = 1, OutOfMemory = 2 };

/// What a failed transfer throws. A plain value: it is no `std::exception`.
struct transfer_error {
  transfer_code code;
  const char* message;  ///< A static text; for `File` errors usually the C runtime's.
};

/// What the address functions throw.
class socket_error : public std::runtime_error {
 public:
  explicit socket_error(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}

  int code() const { return code_; }

 private:
  int code_;
};

/// A host or a port that cannot be resolved.
class dns_error : public socket_error {
 public:
  using socket_error::socket_error;
};

}  // namespace vendrel::socklib
