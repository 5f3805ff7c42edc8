#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "comm/openapi/message.h"
#include "comm/openapi/message_list.h"

namespace vendrel::openapi {

/// One optional field of a message, behind the five accessors that OPENAPI_MESSAGE gives it.
template <class T>
class Field {
 public:
  using Argument = T;

  bool Has() const { return present_; }
  const T& Get() const { return value_; }
  void Clear() { *this = Field(); }
  void Set(T value) { *Mutable() = std::move(value); }
  T* Mutable() {
    present_ = true;
    return &value_;
  }

 private:
  T value_{};
  bool present_ = false;
};

/// A field that holds a message of class M or of a class derived from it.
template <std::derived_from<CMessage> M>
class Field<M> {
 public:
  using Argument = const M&;

  bool Has() const { return message_.Get() != nullptr; }
  const M& Get() const { return message_.GetOrDefault<M>(); }
  void Clear() { message_ = OwnedMessage(); }
  void Set(const M& value) { message_ = OwnedMessage(value.Clone()); }
  M* Mutable() {
    if (!Has()) Set(M::DefaultInstance());
    return static_cast<M*>(message_.Get());
  }

 private:
  friend class FieldReader;

  OwnedMessage message_;
};

}  // namespace vendrel::openapi
