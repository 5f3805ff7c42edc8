#pragma once

// How message classes are declared. A header under messages/ names its wire prefix and then each class, once:
//
//   OPENAPI_NAMESPACE("com.qm.casino.platform.balance.");
//
//   OPENAPI_MESSAGE(BalanceNotification, CMessage,
//                   (std::string, WindowId, "windowId"),
//                   (MessageList<BalanceData>, Balance, "balance"));
//
// A field is (type, name, JSON key), and every field is optional. The types and their form on the wire:
//
//   std::string, bool, double    string, true or false, any number
//   int                          integer, of which the low 32 bits are kept
//   CBigDecimal, CDate           string, any number
//   CAnything                    any value
//   a message class M            object: an M, or the derived class that its "_type" names
//   StringList, DecimalList      array of strings
//   MessageList<M>               array of objects
//
// The class is copyable, and besides GetTypeName and Clone it has:
//
//   static constexpr std::string_view kTypeName;    the prefix followed by the class name
//   static const Class& DefaultInstance();          the one object with every field absent
//   void Assign(const Class& source);               a deep copy of every field
//
// and for each field:
//
//   bool HasName() const;
//   const Type& GetName() const;    when absent, the type's empty value or default instance
//   void ClearName();
//   void SetName(Type value);       a message is cloned, so it keeps its class
//   Type* MutableName();            first makes the field present
//
// The marshaller of a class X is Marshaller<X> (class_marshaller.h), also named XMarshaller, and its namespace's
// function in catalogue.h registers it. All marshalling code is instantiated there, so a file that only uses messages
// does not pay for it. For the same reason Clone avoids make_unique, which would be instantiated for every class.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comm/openapi/anything.h"
#include "comm/openapi/big_decimal.h"
#include "comm/openapi/date.h"
#include "comm/openapi/field.h"
#include "comm/openapi/message.h"
#include "comm/openapi/message_list.h"

namespace vendrel::openapi {

using StringList = std::vector<std::string>;
using DecimalList = std::vector<CBigDecimal>;

template <class M>
class Marshaller;

namespace detail {

/// A wire type name, joined at compile time.
class TypeName {
 public:
  constexpr TypeName(std::string_view prefix, std::string_view name) {
    for (const char letter : prefix) text_[size_++] = letter;
    for (const char letter : name) text_[size_++] = letter;
  }
  constexpr std::string_view View() const { return {text_, size_}; }

 private:
  static constexpr std::size_t kCapacity = 96;

  char text_[kCapacity] = {};
  std::size_t size_ = 0;
};

// The classes of a namespace form a chain that registration walks. The n-th class declares an overload
// `Class LastDeclared(Position<n>)`. A position converts to every lower one and overload resolution prefers the
// nearest, so `LastDeclared(AnyPosition())` has the type of the latest class declared so far.
template <int N>
struct Position : Position<N - 1> {};
template <>
struct Position<0> {};

inline constexpr int kMaxClassesPerNamespace = 48;
using AnyPosition = Position<kMaxClassesPerNamespace>;

struct ChainStart {
  static constexpr int kPosition = 0;
};

}  // namespace detail
}  // namespace vendrel::openapi

#define OPENAPI_NAMESPACE(wire_prefix)                  \
  detail::ChainStart LastDeclared(detail::Position<0>); \
  inline constexpr std::string_view kWirePrefix = wire_prefix

#define OPENAPI_MESSAGE(Class, BaseClass, ...)                                                  \
  class Class : public BaseClass {                                                              \
    static constexpr detail::TypeName kJoinedName{kWirePrefix, #Class};                         \
                                                                                                \
   public:                                                                                      \
    using Base = BaseClass;                                                                     \
    using Previous = decltype(LastDeclared(detail::AnyPosition()));                             \
    static constexpr int kPosition = Previous::kPosition + 1;                                   \
    static_assert(kPosition <= detail::kMaxClassesPerNamespace);                                \
                                                                                                \
    static constexpr std::string_view kTypeName = kJoinedName.View();                           \
    static const Class& DefaultInstance() {                                                     \
      static const Class kInstance{};                                                           \
      return kInstance;                                                                         \
    }                                                                                           \
    std::string_view GetTypeName() const override {                                             \
      return kTypeName;                                                                         \
    }                                                                                           \
    std::unique_ptr<CMessage> Clone() const override {                                          \
      return std::unique_ptr<CMessage>(static_cast<CMessage*>(new Class(*this)));               \
    }                                                                                           \
    void Assign(const Class& source) {                                                          \
      *this = source;                                                                           \
    }                                                                                           \
    OPENAPI_EACH_FIELD(OPENAPI_FIELD_ACCESSORS, __VA_ARGS__)                                    \
                                                                                                \
    /* Calls visit(key, field) for the class's own fields in order, until one answers false. */ \
    template <class Self, class Visitor>                                                        \
    static bool VisitOwnFields([[maybe_unused]] Self& self, [[maybe_unused]] Visitor& visit) {  \
      OPENAPI_EACH_FIELD(OPENAPI_FIELD_VISIT, __VA_ARGS__)                                      \
      return true;                                                                              \
    }                                                                                           \
                                                                                                \
   private:                                                                                     \
    OPENAPI_EACH_FIELD(OPENAPI_FIELD_MEMBER, __VA_ARGS__)                                       \
  };                                                                                            \
  Class LastDeclared(detail::Position<Class::kPosition>);                                       \
  using Class##Marshaller = Marshaller<Class>

#define OPENAPI_FIELD_ACCESSORS(Type, Name, key) \
  bool Has##Name() const {                       \
    return Name##_.Has();                        \
  }                                              \
  const Type& Get##Name() const {                \
    return Name##_.Get();                        \
  }                                              \
  void Clear##Name() {                           \
    Name##_.Clear();                             \
  }                                              \
  void Set##Name(Field<Type>::Argument value) {  \
    Name##_.Set(std::move(value));               \
  }                                              \
  auto* Mutable##Name() {                        \
    return Name##_.Mutable();                    \
  }
#define OPENAPI_FIELD_VISIT(Type, Name, key) \
  if (!visit(key, self.Name##_)) return false;
#define OPENAPI_FIELD_MEMBER(Type, Name, key) Field<Type> Name##_;

// Applies a macro to each of up to eight parenthesised fields.
#define OPENAPI_EACH_FIELD(apply, ...) __VA_OPT__(OPENAPI_FIELD_1(apply, __VA_ARGS__))
#define OPENAPI_FIELD_1(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_2(apply, __VA_ARGS__))
#define OPENAPI_FIELD_2(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_3(apply, __VA_ARGS__))
#define OPENAPI_FIELD_3(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_4(apply, __VA_ARGS__))
#define OPENAPI_FIELD_4(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_5(apply, __VA_ARGS__))
#define OPENAPI_FIELD_5(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_6(apply, __VA_ARGS__))
#define OPENAPI_FIELD_6(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_7(apply, __VA_ARGS__))
#define OPENAPI_FIELD_7(apply, field, ...) apply field __VA_OPT__(OPENAPI_FIELD_8(apply, __VA_ARGS__))
#define OPENAPI_FIELD_8(apply, field) apply field
