#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vendrel::openapi {

class IVal;
class IVar;
class IVarMarshaller;

/// The base of every platform message. Classes are declared with OPENAPI_MESSAGE (declare.h), and a message's class is
/// tested with dynamic_cast.
class CMessage {
 public:
  virtual ~CMessage() = default;

  /// The dotted wire type name of the object's class. It lives as long as the library.
  virtual std::string_view GetTypeName() const = 0;
  /// A deep copy of the same class.
  virtual std::unique_ptr<CMessage> Clone() const = 0;

 protected:
  CMessage() = default;
  CMessage(const CMessage&) = default;
  CMessage& operator=(const CMessage&) = default;
};

/// CMessage::Clone that keeps the static type: the copy is an M, and of the message's own class.
template <class M>
std::unique_ptr<M> CloneAs(const M& message) {
  return std::unique_ptr<M>(static_cast<M*>(message.Clone().release()));
}

/// The classes that can travel, by wire type name. The marshallers are not owned, and the names are those of their
/// default instances, so that entering a class copies nothing.
using MarshallerRegistry = std::map<std::string_view, const IVarMarshaller*, std::less<>>;

/// Moves the fields of one message class between its objects and value trees. Marshallers are stateless constants.
class IVarMarshaller {
 public:
  /// The class's one object with every field absent.
  virtual const CMessage& GetDefaultInstance() const = 0;
  /// The marshaller of the base class; null for a direct child of CMessage.
  virtual const IVarMarshaller* GetBaseMarshaller() const = 0;
  /// Sets the fields whose keys the source has and clears the others; unknown members are ignored. False, with the
  /// destination partly filled, when a value is of the wrong kind or the destination is not of the class.
  virtual bool Unmarshal(CMessage& destination, const IVal& source, const MarshallerRegistry& registry) const = 0;
  /// Adds the present fields to the destination, which is not emptied first. False, with the destination partly
  /// written, when a nested message's class is not registered or the source is not of the class.
  virtual bool Marshal(const CMessage& source, IVar& destination, const MarshallerRegistry& registry) const = 0;

 protected:
  ~IVarMarshaller() = default;
};

}  // namespace vendrel::openapi
