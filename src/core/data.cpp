/*
 * Keeps pointer and size in step: whenever the block is null, the size is 0.
 */
#include "core/data.h"

#include <utility>

namespace vendrel {

CQMData::CQMData(CQMData&& other) noexcept : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}

CQMData& CQMData::operator=(CQMData&& other) noexcept {
  block_ = std::move(other.block_);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

bool CQMData::Allocate(int size) {
  char* const old_block = block_.release();
  block_.reset(size > 0 ? static_cast<char*>(std::realloc(old_block, static_cast<std::size_t>(size))) : nullptr);
  // A failed realloc leaves the old block allocated, and a size of 0 never reaches realloc, so
  // both free it here.
  if (!block_) std::free(old_block);
  size_ = block_ ? size : 0;
  return !block_;
}

}  // namespace vendrel
