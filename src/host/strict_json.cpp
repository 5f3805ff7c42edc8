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

/// How deep a value of a document may lie, the root at 1. The reader's own bound throws the exception that it also
/// throws when memory runs out, so the depth is looked at first and the reader is given a bound that never binds.
constexpr int kMaxDepth = 1000;
constexpr int kReaderDepth = kMaxDepth + 1;

/// Whether a value lies deeper than kMaxDepth, up to the end of the root, where the reader stops reading.
bool NestedTooDeeply(std::string_view text) {
  int open = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      in_string = c != '"';
      continue;
    }
    if (c == ']' || c == '}') {
      if (--open <= 0) return false;
    } else if (c != ',' && c != ':' && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      // The first byte of a value, or one within a number or a literal, which lie as deep.
      if (open >= kMaxDepth) return true;
      open += c == '[' || c == '{' ? 1 : 0;
      in_string = c == '"';
    }
  }
  return false;
}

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
  if (text.empty() || NestedTooDeeply(text)) return std::nullopt;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = false;
  builder["strictRoot"] = true;
  builder["stackLimit"] = kReaderDepth;
  // From here on, what the reader throws (as for a text that it could not allocate) is no fault of the document's.
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value document;
  std::string errors;
  if (reader->parse(text.data(), text.data() + text.size(), &document, &errors)) return document;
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
