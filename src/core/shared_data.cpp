#include "core/shared_data.h"

namespace vendrel {

void CSharedData::SetBool(std::string_view name, bool value) {
  const CQMLockGuard guard(lock_);
  if (value) {
    raised_.emplace(name);
  } else {
    raised_.erase(std::string(name));
  }
}

bool CSharedData::GetBool(std::string_view name) const {
  const CQMLockGuard guard(lock_);
  return raised_.contains(name);
}

}  // namespace vendrel
