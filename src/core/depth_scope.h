#pragma once

namespace vendrel {

/// Counts one level of nesting for as long as it lives, also when an exception ends the scope.
class DepthScope {
 public:
  explicit DepthScope(int& depth) : depth_(++depth) {}
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
  ~DepthScope() { --depth_; }

 private:
  int& depth_;
};

}  // namespace vendrel
