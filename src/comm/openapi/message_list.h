#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "comm/openapi/message.h"

namespace vendrel::openapi {

/// Owns a message of any class, or none. Copying clones it, so it keeps its class.
class OwnedMessage {
 public:
  OwnedMessage() = default;
  explicit OwnedMessage(std::unique_ptr<CMessage> message) : message_(std::move(message)) {}
  OwnedMessage(const OwnedMessage& other) : message_(other.message_ ? other.message_->Clone() : nullptr) {}
  OwnedMessage(OwnedMessage&&) noexcept = default;
  OwnedMessage& operator=(OwnedMessage other) noexcept {
    message_.swap(other.message_);
    return *this;
  }
  ~OwnedMessage() = default;

  const CMessage* Get() const { return message_.get(); }
  CMessage* Get() { return message_.get(); }

  /// The message, which must be an M, or M's default instance when there is none.
  template <class M>
  const M& GetOrDefault() const {
    return message_ ? static_cast<const M&>(*message_) : M::DefaultInstance();
  }

 private:
  std::unique_ptr<CMessage> message_;
};

/// A list of messages of class M or of classes derived from it. It owns them, and copying it clones them.
/// A null element reads as M's default instance and is written as {}.
template <class M>
class MessageList {
 public:
  class Iterator {
   public:
    explicit Iterator(const OwnedMessage* element) : element_(element) {}
    const M& operator*() const { return element_->GetOrDefault<M>(); }
    Iterator& operator++() {
      ++element_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const OwnedMessage* element_;
  };

  bool empty() const { return elements_.empty(); }
  std::size_t size() const { return elements_.size(); }
  Iterator begin() const { return Iterator(elements_.data()); }
  Iterator end() const { return Iterator(elements_.data() + elements_.size()); }
  const M& operator[](std::size_t index) const { return elements_[index].template GetOrDefault<M>(); }

  /// Appends a clone of the message.
  void Add(const M& message) { elements_.emplace_back(message.Clone()); }
  /// Appends the message itself, which may be null.
  void Add(std::unique_ptr<M> message) { elements_.emplace_back(std::move(message)); }
  /// Removes the elements from `first` up to, but not including, `last`. Both must lie within the list.
  void Erase(std::ptrdiff_t first, std::ptrdiff_t last) {
    elements_.erase(elements_.begin() + first, elements_.begin() + last);
  }
  void Clear() { elements_.clear(); }

 private:
  friend class FieldReader;
  friend class FieldWriter;

  std::vector<OwnedMessage> elements_;
};

}  // namespace vendrel::openapi
