#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/socklib/errors.h"
#include "tests/support/loopback_server.h"

namespace vendrel::socklib {

/// Bytes of every value whose pattern does not line up with any chunk size.
inline std::string SampleBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

inline void SaveBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary) << bytes;
}

inline std::string LoadBytes(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary).rdbuf();
  return bytes.str();
}

/// A 200 answer with just these header lines.
inline LoopbackServer::Reply RawOk(const std::string& headers, const std::string& body, bool keep_open = false) {
  return {"HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body, keep_open};
}

/// A 302 to `location`, with a body.
inline LoopbackServer::Reply Redirect(const std::string& location) {
  return LoopbackServer::Answer("302 Found", "moved", "Location: " + location + "\r\n");
}

/// What `action` throws, as "code: message".
std::string ErrorOf(const auto& action) {
  try {
    action();
    return "no error";
  } catch (const transfer_error& error) {
    return std::to_string(static_cast<int>(error.code)) + ": " + error.message;
  } catch (const dns_error& error) {
    return std::string("dns: ") + error.what();
  } catch (const socket_error& error) {
    return std::string("socket: ") + error.what();
  }
}

}  // namespace vendrel::socklib
