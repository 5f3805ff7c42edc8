#pragma once

#include <cstdlib>
#include <memory>
#include <string_view>

namespace vendrel {

/// A block of bytes that reports a failed allocation in place of throwing, for sizes that a server chooses. Move-only.
class CQMData {
 public:
  CQMData() = default;
  /// Moving leaves `other` empty.
  CQMData(CQMData&& other) noexcept;
  CQMData& operator=(CQMData&& other) noexcept;

  /// Resizes the block, keeping its contents up to the smaller size; a size of 0 or less releases it.
  /// Returns true when the buffer is EMPTY afterwards: it was released, or the allocation failed.
  bool Allocate(int size);

  /// Null while the buffer is empty.
  char* GetData() { return block_.get(); }
  const char* GetData() const { return block_.get(); }
  int GetSize() const { return size_; }

  /// All bytes, valid until the next Allocate.
  std::string_view View() const { return {block_.get(), static_cast<std::size_t>(size_)}; }

 private:
  struct Free {
    void operator()(char* block) const { std::free(block); }
  };

  std::unique_ptr<char, Free> block_;
  int size_ = 0;
};

}  // namespace vendrel
