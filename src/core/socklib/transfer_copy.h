#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/data.h"
#include "core/socklib/file_transfer.h"

// The library's own sinks.

namespace vendrel::socklib {

/// How a buffer that collects a body in memory grows, up to 2 GiB. A body of the announced size gets a buffer of that
/// size, so that the buffer and its moves never hold 1.25 times the body; without an announcement the buffer grows
/// geometrically, so that it never holds twice the body.
class memory_growth {
 public:
  /// The server says that the body will be `size` bytes long. It may be wrong.
  void expect(std::int64_t size) { announced_ = size; }

  /// The buffer grows no further than `size` bytes, unless a write needs more. Unlike `expect`, no size is believed.
  void limit(std::int64_t size) { limit_ = size; }

  /// Where a write of `count` bytes at `position` ends. Raises `transfer_code::OutOfMemory` past 2 GiB.
  static std::size_t end_of(std::int64_t position, std::size_t count);

  /// The capacity that a buffer of `capacity` bytes needs to reach `end`, which lies within 2 GiB: `capacity` itself
  /// when it suffices.
  std::size_t capacity_for(std::size_t capacity, std::size_t end) const;

 private:
  std::int64_t announced_ = 0;
  std::optional<std::int64_t> limit_;
};

/// Collects a body in a string.
class memory_transfer_copy final : public transfer_copy {
 public:
  void write(std::string_view data, std::int64_t position) override;
  void finish(std::int64_t size) override;
  void expect(std::int64_t size) override { growth_.expect(size); }

  /// The bytes held, which may be more than the body's size.
  std::size_t capacity() const { return buffer_.capacity(); }

  /// Hands the bytes over.
  std::string take() { return std::move(buffer_); }

 private:
  memory_growth growth_;
  std::string buffer_;
};

/// Collects a body in a `CQMData`, which grows as the string of `memory_transfer_copy` does.
class data_transfer_copy final : public transfer_copy {
 public:
  void write(std::string_view data, std::int64_t position) override;
  void finish(std::int64_t size) override;
  void expect(std::int64_t size) override { growth_.expect(size); }

  /// See `memory_growth::limit`.
  void limit(std::int64_t size) { growth_.limit(size); }

  /// The bytes held, which may be more than the body's size.
  std::size_t capacity() const { return static_cast<std::size_t>(block_.GetSize()); }

  /// Hands the bytes over in a block of the body's size. Raises `transfer_code::OutOfMemory` when the block cannot
  /// shrink to it.
  CQMData take();

 private:
  memory_growth growth_;
  CQMData block_;         ///< All of it is the capacity...
  std::size_t size_ = 0;  ///< ...and this much of it the body.
};

/// Collects a body as `data_transfer_copy` does, and fails the transfer with `transfer_code::OutOfMemory` once the body
/// is known to pass `max_bytes` (from its announced length, or once that many bytes have come); it never holds more
/// than that. It stays failed: the body would be no shorter at a second try.
class bounded_transfer_copy final : public transfer_copy {
 public:
  /// Without a bound the body may be as long as memory allows.
  explicit bounded_transfer_copy(std::optional<std::int64_t> max_bytes);

  void expect(std::int64_t size) override;
  void write(std::string_view data, std::int64_t position) override;
  void finish(std::int64_t size) override;

  /// The bytes held, which may be more than the body's size.
  std::size_t capacity() const { return body_.capacity(); }

  /// See `data_transfer_copy::take`.
  CQMData take() { return body_.take(); }

 private:
  void check(std::int64_t end);

  const std::optional<std::int64_t> max_bytes_;
  // Straight into a block of the body's size: a copy of a large body would hold it twice.
  data_transfer_copy body_;
  bool refused_ = false;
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
