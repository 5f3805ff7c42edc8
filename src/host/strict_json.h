#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

// Reading JSON that comes from outside and is no platform traffic, and writing such JSON. jsoncpp throws on a value of
// an unexpected kind; the readers never do: such a value reads like a missing one, so that lookups chain. Where memory
// runs out, they throw std::bad_alloc or jsoncpp's exception, never give a document or a text in part.
//
//     if (const auto document = ParseStrictJson(text)) {
//       for (const Json::Value& item : JsonArray(JsonMember(*document, "items"))) Add(JsonInt(JsonMember(item, "id")));
//     }

namespace vendrel {

/// The document; nothing when it is malformed or nested too deeply (a value below the 1000th level, the root's being
/// the first), when a comment stands in the place of a value, or when its root is neither an object nor an array. A
/// parser that ran out of memory throws: it refuses nothing.
std::optional<Json::Value> ParseStrictJson(std::string_view text);

/// The value indented with tabs, one member to a line, and a line break at the end.
std::string StyledJsonText(const Json::Value& value);

/// The member of an object, which lives as long as that does; otherwise a null value.
const Json::Value& JsonMember(const Json::Value& object, std::string_view name);
/// The value when it is an array; otherwise a null value, which has no entries.
const Json::Value& JsonArray(const Json::Value& value);
/// The text of a string; otherwise the empty text.
std::string JsonText(const Json::Value& value);
/// A whole number within the range of an int; otherwise 0.
int JsonInt(const Json::Value& value);
/// Whether the value is the boolean true.
bool JsonBool(const Json::Value& value);

}  // namespace vendrel
