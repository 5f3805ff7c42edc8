#include "core/socklib/transfer_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

namespace vendrel::socklib {
namespace {

constexpr std::int64_t kMaxMemorySize = std::numeric_limits<int>::max();

/// An announced length up to this is believed at once, so that a false one costs at most this much, for a while.
constexpr std::int64_t kBelievedLength = std::int64_t{16} << 20;

/// A longer one once 1 / kProofShare of it has arrived. The buffer, which doubles as it grows, then holds less than a
/// quarter of the body, so that its last move holds less than 1.25 times the body.
constexpr std::int64_t kProofShare = 8;

[[noreturn]] void fail_out_of_memory() {
  throw transfer_error{transfer_code::OutOfMemory, "Out of memory"};
}

[[noreturn]] void fail_file(int error) {
  throw transfer_error{transfer_code::File, std::strerror(error)};
}

}  // namespace

std::size_t memory_growth::end_of(std::int64_t position, std::size_t count) {
  if (position < 0 || count > static_cast<std::size_t>(kMaxMemorySize) ||
      position > kMaxMemorySize - static_cast<std::int64_t>(count)) {
    fail_out_of_memory();
  }
  return static_cast<std::size_t>(position) + count;
}

std::size_t memory_growth::capacity_for(std::size_t capacity, std::size_t end) const {
  if (end <= capacity) return capacity;
  const auto reach = static_cast<std::int64_t>(end);
  const std::int64_t announced = std::clamp<std::int64_t>(announced_, 0, kMaxMemorySize);
  if (reach <= announced && announced <= std::max(kBelievedLength, reach * kProofShare)) {
    return static_cast<std::size_t>(announced);
  }
  const std::int64_t most = std::min(limit_.value_or(kMaxMemorySize), kMaxMemorySize);
  return std::max(end, static_cast<std::size_t>(std::min(static_cast<std::int64_t>(capacity) * 2, most)));
}

void memory_transfer_copy::write(std::string_view data, std::int64_t position) {
  const std::size_t end = memory_growth::end_of(position, data.size());
  try {
    buffer_.reserve(growth_.capacity_for(buffer_.capacity(), end));
    buffer_.resize(std::max(buffer_.size(), end));
  } catch (const std::exception&) {
    fail_out_of_memory();
  }
  data.copy(buffer_.data() + static_cast<std::size_t>(position), data.size());
}

void memory_transfer_copy::finish(std::int64_t size) {
  if (size < std::ssize(buffer_)) buffer_.resize(static_cast<std::size_t>(size));
}

void data_transfer_copy::write(std::string_view data, std::int64_t position) {
  const std::size_t end = memory_growth::end_of(position, data.size());
  const std::size_t capacity = growth_.capacity_for(this->capacity(), end);
  if (capacity != this->capacity() && block_.Allocate(static_cast<int>(capacity))) {
    size_ = 0;  // The block and the bytes in it are gone.
    fail_out_of_memory();
  }
  char* const bytes = block_.GetData();
  const auto start = static_cast<std::size_t>(position);
  if (start > size_) std::fill(bytes + size_, bytes + start, '\0');
  data.copy(bytes + start, data.size());
  size_ = std::max(size_, end);
}

void data_transfer_copy::finish(std::int64_t size) {
  if (size < static_cast<std::int64_t>(size_)) size_ = static_cast<std::size_t>(size);
}

CQMData data_transfer_copy::take() {
  const bool shrinks = size_ != capacity();
  if (shrinks && block_.Allocate(static_cast<int>(size_)) && size_ > 0) fail_out_of_memory();
  size_ = 0;
  return std::move(block_);
}

bounded_transfer_copy::bounded_transfer_copy(std::optional<std::int64_t> max_bytes) : max_bytes_(max_bytes) {
  if (max_bytes_) body_.limit(*max_bytes_);
}

void bounded_transfer_copy::expect(std::int64_t size) {
  check(size);
  body_.expect(size);
}

void bounded_transfer_copy::write(std::string_view data, std::int64_t position) {
  check(position + std::ssize(data));
  body_.write(data, position);
}

void bounded_transfer_copy::finish(std::int64_t size) {
  check(size);
  body_.finish(size);
}

void bounded_transfer_copy::check(std::int64_t end) {
  refused_ = refused_ || (max_bytes_ && end > *max_bytes_);
  if (refused_) throw transfer_error{transfer_code::OutOfMemory, "Body too large"};
}

file_transfer_copy::file_transfer_copy(const std::string& path) : path_(std::u8string(path.begin(), path.end())) {}

bool file_transfer_copy::open_existing() {
  if (!open(std::ios::ate)) return false;
  size_ = file_.tellp();
  return true;
}

void file_transfer_copy::write(std::string_view data, std::int64_t position) {
  if (!file_.is_open() && !open(std::ios::trunc)) fail_file(errno);
  file_.clear();
  const auto known = static_cast<std::size_t>(std::clamp<std::int64_t>(size_ - position, 0, std::ssize(data)));
  if (known > 0) compare(data.substr(0, known), position);
  if (known < data.size()) append(data.substr(known), position + static_cast<std::int64_t>(known));
}

void file_transfer_copy::finish(std::int64_t size) {
  if (size >= size_) return;
  std::error_code error;
  std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(size), error);
  if (error) fail_file(error.default_error_condition().value());
  size_ = size;
}

bool file_transfer_copy::open(std::ios::openmode mode) {
  // Unbuffered, so that a full disk fails the write that meets it instead of going unnoticed at the close.
  file_.rdbuf()->pubsetbuf(nullptr, 0);
  file_.open(path_, mode | std::ios::in | std::ios::out | std::ios::binary);
  return file_.is_open();
}

void file_transfer_copy::compare(std::string_view data, std::int64_t position) {
  std::string present(data.size(), '\0');
  if (!file_.seekg(position).read(present.data(), std::ssize(present))) fail_file(file_.eof() ? EIO : errno);
  if (present != data) throw transfer_error{transfer_code::File, "Files are not identical for REGET operation"};
}

void file_transfer_copy::append(std::string_view data, std::int64_t position) {
  if (!file_.seekp(position).write(data.data(), std::ssize(data))) fail_file(errno);
  size_ = position + std::ssize(data);
}

}  // namespace vendrel::socklib
