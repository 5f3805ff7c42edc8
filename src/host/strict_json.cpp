#include "host/strict_json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <charconv>
#include <memory>
#include <new>
#include <string>

#include "core/stream_text.h"

namespace vendrel {

namespace {

constexpr std::string_view kNotANumber = "' is not a number.";

/// Whether the reader refused a number that is well formed. It reads a number with a fraction or an exponent through
/// a stream of the C++ library, which meets a failed allocation by failing the conversion; with memory the stream
/// reads every well-formed number, and one out of range as the largest.
bool RefusedAWellFormedNumber(std::string_view errors) {
  for (std::size_t end = errors.find(kNotANumber); end != std::string_view::npos;
       end = errors.find(kNotANumber, end + 1)) {
    const std::string_view before = errors.substr(0, end);
    const std::size_t start = before.rfind('\'');
    if (start == std::string_view::npos) continue;
    const std::string_view number = before.substr(start + 1);
    const char* const number_end = number.data() + number.size();
    double value = 0;
    if (!number.empty() && std::from_chars(number.data(), number_end, value).ptr == number_end) return true;
  }
  return false;
}

}  // namespace

std::optional<Json::Value> ParseStrictJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = false;
  builder["strictRoot"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value document;
  std::string errors;
  try {
    if (reader->parse(text.data(), text.data() + text.size(), &document, &errors)) return document;
  } catch (const Json::RuntimeError&) {
    // This is how the reader refuses a document that is nested too deeply. What else it throws is no fault of the
    // document's, as the Json::LogicError for a text that it could not allocate, and goes on to the caller.
    return std::nullopt;
  }
  if (RefusedAWellFormedNumber(errors)) throw std::bad_alloc();
  return std::nullopt;
}

std::string StyledJsonText(const Json::Value& value) {
  const Json::StreamWriterBuilder builder;
  const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
  return WriteText([&](std::ostream& stream) {
    if (value.hasComment(Json::commentBefore)) stream << '\n';
    writer->write(value, &stream);
    stream << '\n';
  });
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
