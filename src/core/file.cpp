#include "core/file.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace vendrel {
namespace {

constexpr int kFailed = -1;
constexpr int kCannotOpen = 1;
constexpr int kLargestWrite = 40960;

static_assert(static_cast<int>(SeekOrigin::Start) == SEEK_SET && static_cast<int>(SeekOrigin::Current) == SEEK_CUR &&
              static_cast<int>(SeekOrigin::End) == SEEK_END);

}  // namespace

int CQMFile::Open(const std::string& path, const std::string& mode) {
  Close();
  stream_ = os::OpenFile(path, mode);
  return stream_ ? 0 : kCannotOpen;
}

int CQMFile::Close() {
  stream_.reset();
  return 0;
}

int CQMFile::RemainingSize() {
  const int position = Tell();
  if (position < 0 || Seek(0, SeekOrigin::End) != 0) return kFailed;
  const int end = Tell();
  if (Seek(position, SeekOrigin::Start) != 0 || end < 0) return kFailed;
  return std::max(end - position, 0);
}

int CQMFile::ReadAll(CQMData& out, int size) {
  if (size < 0) size = RemainingSize();
  if (size < 0) return kFailed;
  // Memory that runs out is no unreadable file: the operation ends through the guard rather than go on without it.
  if (out.Allocate(size) && size > 0) throw std::bad_alloc();
  return Read(out.GetData(), size) == size ? 0 : kFailed;
}

int CQMFile::WriteAll(const CQMData& in) {
  if (Write(in.GetData(), in.GetSize()) != in.GetSize()) return kFailed;
  // A full disk shows only when the stream's buffer is written out.
  return stream_ && std::fflush(stream_.get()) != 0 ? kFailed : 0;
}

int CQMFile::Read(void* buffer, int count) {
  if (!stream_) return kFailed;
  return count > 0 ? static_cast<int>(std::fread(buffer, 1, count, stream_.get())) : 0;
}

int CQMFile::Write(const void* buffer, int count) {
  if (!stream_) return kFailed;
  int total = 0;
  while (total < count) {
    const int piece = std::min(count - total, kLargestWrite);
    const int written =
        static_cast<int>(std::fwrite(static_cast<const char*>(buffer) + total, 1, piece, stream_.get()));
    total += written;
    if (written < piece) break;
  }
  return total;
}

int CQMFile::Seek(int offset, SeekOrigin origin) {
  return stream_ && std::fseek(stream_.get(), offset, static_cast<int>(origin)) == 0 ? 0 : kFailed;
}

int CQMFile::Tell() {
  if (!stream_) return kFailed;
  const auto position = std::ftell(stream_.get());
  return std::in_range<int>(position) ? static_cast<int>(position) : kFailed;
}

bool CQMFile::IsEof() {
  return !stream_ || std::feof(stream_.get()) != 0;
}

CQMMemoryFile::CQMMemoryFile(const void* data, int size)
    : data_(static_cast<const char*>(data)), size_(data ? std::max(size, 0) : 0) {}

CQMMemoryFile::CQMMemoryFile(void* data, int size) : CQMMemoryFile(static_cast<const void*>(data), size) {
  writable_data_ = static_cast<char*>(data);
}

int CQMMemoryFile::Open(const std::string& /*path*/, const std::string& /*mode*/) {
  return kFailed;
}

int CQMMemoryFile::Close() {
  data_ = writable_data_ = nullptr;
  size_ = position_ = 0;
  return 0;
}

int CQMMemoryFile::Available(int count) const {
  return std::clamp(count, 0, size_ - position_);
}

int CQMMemoryFile::Read(void* buffer, int count) {
  if (data_ == nullptr) return kFailed;
  count = Available(count);
  std::copy_n(data_ + position_, count, static_cast<char*>(buffer));
  position_ += count;
  return count;
}

int CQMMemoryFile::Write(const void* buffer, int count) {
  if (writable_data_ == nullptr) return kFailed;
  count = Available(count);
  std::copy_n(static_cast<const char*>(buffer), count, writable_data_ + position_);
  position_ += count;
  return count;
}

int CQMMemoryFile::Seek(int offset, SeekOrigin origin) {
  if (data_ == nullptr) return kFailed;
  std::int64_t target = offset;
  if (origin == SeekOrigin::Current) {
    target += position_;
  } else if (origin == SeekOrigin::End) {
    target += size_;
  } else if (origin != SeekOrigin::Start) {
    return kFailed;
  }
  position_ = static_cast<int>(std::clamp<std::int64_t>(target, 0, size_));
  return 0;
}

int CQMMemoryFile::Tell() {
  return data_ ? position_ : kFailed;
}

bool CQMMemoryFile::IsEof() {
  return position_ >= size_;
}

}  // namespace vendrel
