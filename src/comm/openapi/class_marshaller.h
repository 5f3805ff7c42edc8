#pragma once

#include <concepts>

#include "comm/openapi/declare.h"
#include "comm/openapi/field_codec.h"
#include "comm/openapi/message.h"

namespace vendrel::openapi {

/// Calls visit(key, field) for every field of the message class M, those of its bases first, until one answers false.
template <class M, class Self, class Visitor>
bool VisitFields(Self& message, Visitor& visit) {
  if constexpr (std::same_as<M, CMessage>) {
    return true;
  } else {
    return VisitFields<typename M::Base>(message, visit) && M::VisitOwnFields(message, visit);
  }
}

/// The marshaller of the message class M. Most code needs none by name and goes through a MarshallerRegistry.
template <class M>
class Marshaller final : public IVarMarshaller {
 public:
  static const Marshaller& Instance() {
    static constexpr Marshaller kInstance{};
    return kInstance;
  }

  const CMessage& GetDefaultInstance() const override { return M::DefaultInstance(); }

  const IVarMarshaller* GetBaseMarshaller() const override {
    if constexpr (std::same_as<typename M::Base, CMessage>) {
      return nullptr;
    } else {
      return &Marshaller<typename M::Base>::Instance();
    }
  }

  bool Unmarshal(CMessage& destination, const IVal& source, const MarshallerRegistry& registry) const override {
    M* message = dynamic_cast<M*>(&destination);
    const FieldReader reader(source, registry);
    return message && VisitFields<M>(*message, reader);
  }

  bool Marshal(const CMessage& source, IVar& destination, const MarshallerRegistry& registry) const override {
    const M* message = dynamic_cast<const M*>(&source);
    const FieldWriter writer(destination, registry);
    return message && VisitFields<M>(*message, writer);
  }
};

}  // namespace vendrel::openapi
