#include "comm/openapi/field_codec.h"

#include <memory>
#include <utility>

#include "comm/openapi/marshalling.h"

namespace vendrel::openapi {
namespace {

template <class T>
bool ReadVector(const IVal& value, std::vector<T>& out, bool (*read_item)(const IVal&, T&)) {
  if (!value.IsArray()) return false;
  out.clear();
  for (const IVal& element : value.Elements()) {
    T item;
    if (!read_item(element, item)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

template <class T>
void WriteVector(const std::vector<T>& list, IVar& out, void (*write_item)(IVar&, const T&)) {
  out.Assign(MakeArrayVar());
  for (const T& item : list) write_item(out.Element(IVar::kAppend), item);
}

}  // namespace

bool ReadStringField(const IVal& value, std::string& out) {
  if (!value.IsString()) return false;
  out = ValueToString(value);
  return true;
}

bool ReadInt32Field(const IVal& value, int& out) {
  if (!value.IsInt()) return false;
  out = value.AsInt();
  return true;
}

bool ReadBoolField(const IVal& value, bool& out) {
  if (!value.IsTrue() && !value.IsFalse()) return false;
  out = value.AsBool();
  return true;
}

bool ReadDoubleField(const IVal& value, double& out) {
  if (!value.IsDouble() && !value.IsInt()) return false;
  out = value.AsDouble();
  return true;
}

bool ReadDecimalField(const IVal& value, CBigDecimal& out) {
  if (!value.IsString()) return false;
  out.Set(std::string(ValueToString(value)));
  return true;
}

bool ReadDateField(const IVal& value, CDate& out) {
  if (!value.IsInt() && !value.IsDouble()) return false;
  out.Set(value.AsInt64());
  return true;
}

bool ReadAnyField(const IVal& value, CAnything& out) {
  out.GetVar().Assign(value);
  return true;
}

bool ReadStringVector(const IVal& value, StringList& out) {
  return ReadVector(value, out, ReadStringField);
}

bool ReadDecimalVector(const IVal& value, DecimalList& out) {
  return ReadVector(value, out, ReadDecimalField);
}

void WriteStringField(IVar& out, const std::string& value) {
  out.SetString(value);
}

void WriteDecimalField(IVar& out, const CBigDecimal& value) {
  out.SetString(value.Get());
}

void WriteStringVector(const StringList& list, IVar& out) {
  WriteVector(list, out, WriteStringField);
}

void WriteDecimalVector(const DecimalList& list, IVar& out) {
  WriteVector(list, out, WriteDecimalField);
}

bool FieldReader::ReadMessageField(const IVal& value, const IVarMarshaller& declared, OwnedMessage& out) const {
  std::unique_ptr<CMessage> message = ReadTypedMessageAs(declared, value, registry_);
  const bool read = message != nullptr;
  out = OwnedMessage(read ? std::move(message) : declared.GetDefaultInstance().Clone());
  return read;
}

bool FieldReader::ReadMessageListField(const IVal& value, const IVarMarshaller& declared,
                                       std::vector<OwnedMessage>& out) const {
  if (!value.IsArray()) return false;
  out.clear();
  out.reserve(value.Elements().size());
  for (const IVal& element : value.Elements()) {
    std::unique_ptr<CMessage> message = ReadTypedMessageAs(declared, element, registry_);
    if (!message) return false;
    out.emplace_back(std::move(message));
  }
  return true;
}

bool FieldWriter::WriteMessageField(IVar& out, const IVarMarshaller& declared, const CMessage& message) const {
  return MarshalNestedMessage(out, declared, message, registry_);
}

bool FieldWriter::WriteMessageListField(IVar& out, const IVarMarshaller& declared,
                                        const std::vector<OwnedMessage>& list) const {
  out.Assign(MakeArrayVar());
  for (const OwnedMessage& element : list) {
    const CMessage& message = element.Get() ? *element.Get() : declared.GetDefaultInstance();
    if (!WriteMessageField(out.Element(IVar::kAppend), declared, message)) return false;
  }
  return true;
}

}  // namespace vendrel::openapi
