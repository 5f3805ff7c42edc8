#pragma once

#include <string>

#include "core/data.h"
#include "os/file.h"

namespace vendrel {

/// What an offset counts from.
enum class SeekOrigin { Start = 0, Current = 1, End = 2 };

/// A file on disk, and the base of everything that reads like one. Failures are results; only memory that runs out
/// throws (std::bad_alloc).
class CQMFile {
 public:
  /// The size that asks `ReadAll` for everything up to the end.
  static constexpr int kRest = -1;

  CQMFile() = default;
  CQMFile(const CQMFile&) = delete;
  CQMFile& operator=(const CQMFile&) = delete;
  virtual ~CQMFile() = default;

  /// Closes any open file, then opens a UTF-8 path with an `fopen` mode. 0 on success, 1 on failure.
  virtual int Open(const std::string& path, const std::string& mode);

  /// Always 0.
  virtual int Close();

  /// Reads exactly `size` bytes, or the rest for a negative size. 0 on success; -1 on failure, which may leave `out`
  /// resized but not filled. Throws std::bad_alloc when `out` cannot be made that large.
  int ReadAll(CQMData& out, int size = kRest);

  /// 0 when every byte was written, else -1.
  int WriteAll(const CQMData& in);

  /// The number of bytes read, which is short at the end; -1 when closed.
  virtual int Read(void* buffer, int count);

  /// The number of bytes written; -1 when closed.
  virtual int Write(const void* buffer, int count);

  /// 0 on success, else -1.
  virtual int Seek(int offset, SeekOrigin origin);

  /// The position; -1 when closed, or beyond what an `int` counts.
  virtual int Tell();

  /// True once a read has met the end, and when closed.
  virtual bool IsEof();

 private:
  int RemainingSize();

  os::Stream stream_;
};

/// A file over a block that the caller owns and keeps alive. The block never grows, and seeks stop at its ends.
class CQMMemoryFile final : public CQMFile {
 public:
  /// A block that may be read and written.
  CQMMemoryFile(void* data, int size);

  /// A block that may only be read: `Write` gives -1.
  CQMMemoryFile(const void* data, int size);

  /// Always -1.
  int Open(const std::string& path, const std::string& mode) override;

  /// Forgets the block.
  int Close() override;

  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, SeekOrigin origin) override;
  int Tell() override;

  /// True as soon as the position is at the end.
  bool IsEof() override;

 private:
  int Available(int count) const;

  const char* data_;
  char* writable_data_ = nullptr;
  int size_;
  int position_ = 0;
};

}  // namespace vendrel
