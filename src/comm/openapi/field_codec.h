#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "comm/openapi/declare.h"
#include "comm/openapi/value.h"

namespace vendrel::openapi {

// The kinds of field that hold no message. A reader answers false for a value of the wrong kind; only a list may then
// have changed.
bool ReadStringField(const IVal& value, std::string& out);
bool ReadInt32Field(const IVal& value, int& out);
bool ReadBoolField(const IVal& value, bool& out);
bool ReadDoubleField(const IVal& value, double& out);
bool ReadDecimalField(const IVal& value, CBigDecimal& out);
bool ReadDateField(const IVal& value, CDate& out);
bool ReadAnyField(const IVal& value, CAnything& out);
bool ReadStringVector(const IVal& value, StringList& out);
bool ReadDecimalVector(const IVal& value, DecimalList& out);

void WriteStringField(IVar& out, const std::string& value);
void WriteDecimalField(IVar& out, const CBigDecimal& value);
void WriteStringVector(const StringList& list, IVar& out);
void WriteDecimalVector(const DecimalList& list, IVar& out);

/// Fills the fields that it visits from the members of one object. Reading is strict: a value of the wrong kind,
/// null included, answers false and leaves the field present.
class FieldReader {
 public:
  FieldReader(const IVal& source, const MarshallerRegistry& registry) : source_(source), registry_(registry) {}

  template <class T>
  bool operator()(std::string_view key, Field<T>& field) const {
    const IVal* value = source_.Find(key);
    if (!value) {
      field.Clear();
      return true;
    }
    if constexpr (std::derived_from<T, CMessage>) {
      return ReadMessageField(*value, Marshaller<T>::Instance(), field.message_);
    } else {
      return Read(*value, *field.Mutable());
    }
  }

 private:
  static bool Read(const IVal& value, std::string& out) { return ReadStringField(value, out); }
  static bool Read(const IVal& value, int& out) { return ReadInt32Field(value, out); }
  static bool Read(const IVal& value, bool& out) { return ReadBoolField(value, out); }
  static bool Read(const IVal& value, double& out) { return ReadDoubleField(value, out); }
  static bool Read(const IVal& value, CBigDecimal& out) { return ReadDecimalField(value, out); }
  static bool Read(const IVal& value, CDate& out) { return ReadDateField(value, out); }
  static bool Read(const IVal& value, CAnything& out) { return ReadAnyField(value, out); }
  static bool Read(const IVal& value, StringList& out) { return ReadStringVector(value, out); }
  static bool Read(const IVal& value, DecimalList& out) { return ReadDecimalVector(value, out); }
  template <class M>
  bool Read(const IVal& value, MessageList<M>& out) const {
    return ReadMessageListField(value, Marshaller<M>::Instance(), out.elements_);
  }

  bool ReadMessageField(const IVal& value, const IVarMarshaller& declared, OwnedMessage& out) const;
  bool ReadMessageListField(const IVal& value, const IVarMarshaller& declared, std::vector<OwnedMessage>& out) const;

  const IVal& source_;
  const MarshallerRegistry& registry_;
};

/// Writes the present fields that it visits as members of one object. Only a nested message can fail.
class FieldWriter {
 public:
  FieldWriter(IVar& destination, const MarshallerRegistry& registry) : destination_(destination), registry_(registry) {}

  template <class T>
  bool operator()(std::string_view key, const Field<T>& field) const {
    if (!field.Has()) return true;
    IVar& member = destination_.Member(key);
    if constexpr (std::derived_from<T, CMessage>) {
      return WriteMessageField(member, Marshaller<T>::Instance(), field.Get());
    } else {
      Write(member, field.Get());
      return true;
    }
  }

  template <class M>
  bool operator()(std::string_view key, const Field<MessageList<M>>& field) const {
    return !field.Has() ||
           WriteMessageListField(destination_.Member(key), Marshaller<M>::Instance(), field.Get().elements_);
  }

 private:
  static void Write(IVar& out, const std::string& value) { WriteStringField(out, value); }
  static void Write(IVar& out, int value) { out.SetInt(value); }
  static void Write(IVar& out, bool value) { out.SetBool(value); }
  static void Write(IVar& out, double value) { out.SetDouble(value); }
  static void Write(IVar& out, const CBigDecimal& value) { WriteDecimalField(out, value); }
  static void Write(IVar& out, const CDate& value) { out.SetInt64(value.Get()); }
  static void Write(IVar& out, const CAnything& value) { out.Assign(value.GetVar()); }
  static void Write(IVar& out, const StringList& list) { WriteStringVector(list, out); }
  static void Write(IVar& out, const DecimalList& list) { WriteDecimalVector(list, out); }

  bool WriteMessageField(IVar& out, const IVarMarshaller& declared, const CMessage& message) const;
  bool WriteMessageListField(IVar& out, const IVarMarshaller& declared, const std::vector<OwnedMessage>& list) const;

  IVar& destination_;
  const MarshallerRegistry& registry_;
};

}  // namespace vendrel::openapi
