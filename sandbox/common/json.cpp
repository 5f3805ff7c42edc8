#include "sandbox/common/json.h"

#include <algorithm>
#include <charconv>

#include "sandbox/common/utf16.h"

namespace vendrel::sandbox {
namespace {

constexpr std::string_view kEscapeLetters = "\"\\bfnrt/";
constexpr std::string_view kEscapedChars = "\"\\\b\f\n\r\t/";
constexpr int kMaxDepth = 200;

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < ' ';
}

class Reader {
 public:
  Reader(std::string_view& text, std::string_view whole) : rest_(text), whole_(whole), line_start_(text.data()) {}

  Var Value(int depth = 0) {
    if (depth > kMaxDepth) Fail("the value is nested too deeply");
    SkipSpace();
    const int line = line_;
    Var value = Take("{") ? Object(depth) : Take("[") ? Array(depth) : Scalar();
    value.set_line(line);
    return value;
  }

  void End() {
    SkipSpace();
    if (!rest_.empty()) Fail("unexpected text after the value");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { FailAt(what, rest_.data()); }

  /// For a fault at that place of the current line.
  [[noreturn]] void FailAt(const std::string& what, const char* at) const {
    const bool ended = at == rest_.data() && rest_.empty();
    const int column = static_cast<int>(at - line_start_) + 1;
    throw Error(ended ? what + ", but the " + std::string(whole_) + " ends" : what, line_, column);
  }

  std::string_view Advance(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    line_ += static_cast<int>(std::count(taken.begin(), taken.end(), '\n'));
    if (const std::size_t last = taken.rfind('\n'); last != taken.npos) line_start_ = taken.data() + last + 1;
    rest_.remove_prefix(taken.size());
    return taken;
  }

  void SkipSpace() {
    Advance(rest_.find_first_not_of(" \t\r\n"));
    while (rest_.starts_with("//")) {
      Advance(rest_.find('\n'));
      Advance(rest_.find_first_not_of(" \t\r\n"));
    }
  }

  bool Take(std::string_view token) {
    SkipSpace();
    if (!rest_.starts_with(token)) return false;
    Advance(token.size());
    return true;
  }

  Var Object(int depth) {
    Var object = Var::Map();
    if (Take("}")) return object;
    do {
      if (!Take("\"")) Fail("expected a member's name in double quotes");
      const std::string name = Text();
      if (!Take(":")) Fail("expected ':' after " + Quote(name));
      object.Set(name, Value(depth + 1));
    } while (Take(","));
    if (!Take("}")) Fail("expected ',' or '}'");
    return object;
  }

  Var Array(int depth) {
    Var array = Var::Map();
    if (Take("]")) return array;
    do {
      array.Append(Value(depth + 1));
    } while (Take(","));
    if (!Take("]")) Fail("expected ',' or ']'");
    return array;
  }

  Var Scalar() {
    if (Take("\"")) return Text();
    if (Take("`")) return RawText();
    if (Take("null")) return {};
    if (Take("true")) return 1;
    if (Take("false")) return 0;
    const std::string_view digits = Advance(rest_.find_first_not_of("+-.0123456789eE"));
    return digits.find_first_of(".eE") == digits.npos ? Var(Number<std::int64_t>(digits)) : Var(Number<double>(digits));
  }

  template <typename T, typename... Base>
  T Number(std::string_view digits, Base... base) const {
    T number{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base...);
    if (error != std::errc() || end != digits.data() + digits.size()) FailAt("expected a value", digits.data());
    return number;
  }

  std::string RawText() {
    const std::size_t end = rest_.find('`');
    if (end == rest_.npos) FailAt("a text has no closing back quote", rest_.data() - 1);
    return std::string(Advance(end + 1).substr(0, end));
  }

  std::string Text() {
    const char* opening = rest_.data() - 1;
    std::string text;
    for (;;) {
      text += Advance(rest_.find_first_of("\"\\\n"));
      if (rest_.empty() || rest_.front() == '\n') FailAt("a text has no closing quote", opening);
      if (rest_.front() == '"') break;
      text += Escape();
    }
    Advance(1);
    return text;
  }

  std::string Escape() {
    std::u16string units;
    while (rest_.starts_with("\\u")) units += static_cast<char16_t>(Number<std::uint16_t>(Advance(6).substr(2), 16));
    if (!units.empty()) return ToUtf8(units);
    const std::size_t index = rest_.size() < 2 ? rest_.npos : kEscapeLetters.find(rest_[1]);
    if (index == rest_.npos) Fail("unknown escape in a text");
    Advance(2);
    return {kEscapedChars[index]};
  }

  std::string_view& rest_;
  std::string_view whole_;
  int line_ = 1;
  const char* line_start_;
};

bool IsList(const IQMVar& map) {
  for (int i = 0; i < map.GetChildCount(); ++i) {
    if (!map.HasChild(std::to_string(i).c_str())) return false;
  }
  return map.GetChildCount() > 0;
}

std::string Escaped(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    if (const std::size_t index = kEscapedChars.find(c); index != text.npos && c != '/') {
      out += {'\\', kEscapeLetters[index]};
    } else if (IsControl(c)) {
      out += {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace

Var ParseJson(std::string_view text, std::string_view whole) {
  Reader reader(text, whole);
  Var value = reader.Value();
  reader.End();
  return value;
}

Var TakeJson(std::string_view& text, std::string_view whole) {
  return Reader(text, whole).Value();
}

std::string ToJson(const IQMVar& value) {
  if (value.IsNull()) return "null";
  if (value.GetType() == VarType::String) return Quote(value.GetString());
  if (value.GetType() != VarType::Map) return value.GetString();
  const bool list = IsList(value);
  std::string out = list ? "[" : "{";
  for (int i = 0; i < value.GetChildCount(); ++i) {
    if (i > 0) out += ',';
    const char* name = value.GetChildName(i);
    out += list ? ToJson(value.FindChildAt(i)) : Escaped(name) + ':' + ToJson(value.FindChild(name));
  }
  return out + (list ? ']' : '}');
}

std::string Quote(std::string_view text) {
  const bool raw = text.find_first_of("\"\\") != text.npos && text.find('`') == text.npos &&
                   std::none_of(text.begin(), text.end(), IsControl);
  return raw ? '`' + std::string(text) + '`' : Escaped(text);
}

}  // namespace vendrel::sandbox
