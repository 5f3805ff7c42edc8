#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vendrel {

class CGSPacketIn;

/// A game-server packet: a list of text fields with a read cursor. Field 0 is the id, numbers travel as decimal text,
/// and a missing field reads as the empty text or 0. Packets cross to and from the hub library as objects, so the class
/// is defined wholly here. A packet belongs to one thread at a time.
class CGSPacket {
 public:
  CGSPacket() = default;
  CGSPacket(const CGSPacket&) = default;
  CGSPacket& operator=(const CGSPacket&) = default;
  virtual ~CGSPacket() = default;

  /// Removes all fields.
  virtual void Clear() {
    fields_.clear();
    cursor_ = 0;
  }

  /// Copies the source's fields and cursor.
  virtual CGSPacket& Assign(const CGSPacket& source) { return *this = source; }

  virtual int GetFieldCount() const { return static_cast<int>(fields_.size()); }
  virtual void Reserved() {}

  /// The fields joined by " + ", for logs and error reports.
  virtual std::string ToString() const {
    std::string text;
    for (std::size_t i = 0; i < fields_.size(); ++i) text.append(i == 0 ? "" : " + ").append(fields_[i]);
    return text;
  }

  virtual int GetId() const { return ToInt(GetField(0)); }
  virtual int GetSubId() const { return ToInt(GetField(1)); }

  /// Appends a field. The cursor moves along, so a packet just built reads nothing until it is copied for reading.
  virtual bool AddField(const std::string& text) {
    fields_.push_back(text);
    ++cursor_;
    return true;
  }

  /// Valid until the packet changes.
  const std::string& GetField(int index) const {
    return index >= 0 && index < GetFieldCount() ? fields_[static_cast<std::size_t>(index)] : empty_;
  }

  CGSPacket& AddText(const std::string& text) {
    AddField(text);
    return *this;
  }

  CGSPacket& AddInt(int value) { return AddText(std::to_string(value)); }

  /// Reads the field at the cursor and moves on; at the end the cursor stays.
  CGSPacket& ReadString(std::string& text) {
    text = NextField();
    return *this;
  }

  /// Like ReadString, for the field's leading number.
  CGSPacket& ReadInt(int& value) {
    value = ToInt(NextField());
    return *this;
  }

  /// A copy of the fields for reading from the start.
  std::unique_ptr<CGSPacketIn> ToPacketIn() const;

 protected:
  void Rewind() { cursor_ = 0; }

 private:
  const std::string& NextField() { return cursor_ < GetFieldCount() ? GetField(cursor_++) : empty_; }

  /// The leading decimal number after any white space, saturated; 0 when there is none.
  static int ToInt(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const std::int64_t limit = std::int64_t{INT_MAX} + (negative ? 1 : 0);
    std::int64_t value = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789"))) {
      value = std::min(value * 10 + (digit - '0'), limit);
    }
    return static_cast<int>(negative ? -value : value);
  }

  std::vector<std::string> fields_;
  std::string empty_;
  int cursor_ = 0;
};

/// A packet being built for sending.
class CGSPacketOut : public CGSPacket {};

/// A received packet.
class CGSPacketIn : public CGSPacket {
 public:
  /// A whole copy for reading from the start.
  std::unique_ptr<CGSPacketIn> Clone() const {
    auto copy = std::make_unique<CGSPacketIn>(*this);
    copy->Rewind();
    return copy;
  }

  /// Becomes a whole copy of the other packet, cursor included.
  CGSPacketIn& CopyFrom(const CGSPacketIn& other) { return *this = other; }

  int hub_value = 0;           ///< The hub's own; the module only copies it.
  std::string source_session;  ///< The additional session that the packet came from; empty for the module's own.
};

inline std::unique_ptr<CGSPacketIn> CGSPacket::ToPacketIn() const {
  auto copy = std::make_unique<CGSPacketIn>();
  CGSPacket& fields = *copy;
  fields.Assign(*this).Rewind();
  return copy;
}

}  // namespace vendrel
