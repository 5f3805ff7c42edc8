#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/socklib/file_transfer.h"

// The library's own two sinks.

namespace vendrel::socklib {

/// Collects a body in memory, up to 2 GiB. A body of the announced size gets a buffer of that size, so that the buffer
/// and its moves never hold 1.25 times the body; without an announcement the buffer grows geometrically.
class memory_transfer_copy final : public transfer_copy {
 public:
  void write(std::string_view data, std::int64_t position) override;
  void finish(std::int64_t size) override;
  void expect(std::int64_t size) override { announced_ = size; }

  /// The bytes held, which may be more than the body's size.
  std::size_t capacity() const { return buffer_.capacity(); }

  /// Hands the bytes over.
  std::string take() { return std::move(buffer_); }

 private:
  void make_room(std::size_t end);

  std::string buffer_;
  std::int64_t announced_ = 0;
};

/// Writes a body into a file. Bytes that the file is known to hold already are compared, never overwritten.
class file_transfer_copy final : public transfer_copy {
 public:
  /// Unless `open_existing` is called, the first write creates the file at the UTF-8 `path`, or empties it.
  explicit file_transfer_copy(const std::string& path);

  /// Opens the file as it is, to be completed; false when that fails.
  bool open_existing();

  /// How far the file's content is known to reach.
  std::int64_t size() const { return size_; }

  void write(std::string_view data, std::int64_t position) override;
  void finish(std::int64_t size) override;

 private:
  bool open(std::ios::openmode mode);
  void compare(std::string_view data, std::int64_t position);
  void append(std::string_view data, std::int64_t position);

  std::filesystem::path path_;
  std::fstream file_;
  std::int64_t size_ = 0;
};

}  // namespace vendrel::socklib
