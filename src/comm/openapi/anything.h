#pragma once

#include <memory>
#include <string_view>

#include "comm/openapi/message.h"
#include "comm/openapi/value.h"

namespace vendrel::openapi {

/// Holds a message of any class undecoded, as the tree of its fields and "_type". From the wire it takes any value.
class CAnything {
 public:
  /// The held "_type"; empty when there is none. Lives until the holder changes.
  std::string_view GetTypeName() const;

  CVar& GetVar() { return tree_; }
  const CVar& GetVar() const { return tree_; }

  /// Replaces the content by the message. False, with the content untouched, when its class is not registered.
  bool SetMessage(const CMessage& message, const MarshallerRegistry& registry);
  /// Decodes the held message. Null when "_type" names no registered class or the fields do not unmarshal.
  std::unique_ptr<CMessage> CreateMessage(const MarshallerRegistry& registry) const;
  /// Decodes into an existing message. False when "_type" names another class, the destination's class is not
  /// registered or the fields do not unmarshal.
  bool UnmarshalInto(CMessage& destination, const MarshallerRegistry& registry) const;

  /// Adds the message's fields, without "_type", to the content. With no registry, nested messages must be of their
  /// declared classes.
  bool MarshalWith(const CMessage& message, const IVarMarshaller& marshaller);
  /// UnmarshalInto without a registry: nested messages must be of their declared classes.
  bool UnmarshalWith(CMessage& destination, const IVarMarshaller& marshaller) const;

 private:
  bool MayHold(const CMessage& message) const;

  CVar tree_;
};

}  // namespace vendrel::openapi
