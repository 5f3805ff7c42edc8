#include "host/strict_json.h"

#include <json/reader.h>

#include <memory>

namespace vendrel {

std::optional<Json::Value> ParseStrictJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = false;
  builder["strictRoot"] = true;
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    if (reader->parse(text.data(), text.data() + text.size(), &document, nullptr)) return document;
  } catch (const Json::Exception&) {
    // This is how the reader refuses a document that is nested too deeply.
    return std::nullopt;
  }
  return std::nullopt;
}

const Json::Value& JsonMember(const Json::Value& object, std::string_view name) {
  const Json::Value* member = object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
  return member ? *member : Json::Value::nullSingleton();
}

const Json::Value& JsonArray(const Json::Value& value) {
  return value.isArray() ? value : Json::Value::nullSingleton();
}

std::string JsonText(const Json::Value& value) {
  return value.isString() ? value.asString() : std::string();
}

int JsonInt(const Json::Value& value) {
  return value.isInt() ? value.asInt() : 0;
}

bool JsonBool(const Json::Value& value) {
  return value.isBool() && value.asBool();
}

}  // namespace vendrel
