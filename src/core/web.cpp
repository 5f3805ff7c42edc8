#include "core/web.h"

#include <algorithm>
#include <span>

#include "core/case_map.h"
#include "core/encoding.h"
#include "core/strings.h"
#include "os/library.h"
#include "os/shell.h"

namespace vendrel {
namespace {

struct Escape {
  char byte;
  std::string_view written;
};

// Scripts reach the browser as C strings, which a raw NUL would cut off inside the literal.
constexpr Escape kScriptEscapes[] = {
    {'\n', "\\n"}, {'\r', "\\r"}, {'"', "\\\""}, {'\'', "\\'"}, {'\\', "\\\\"}, {'\0', "\\x00"},
};

constexpr Escape kXmlEntities[] = {
    {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"},
};

constexpr std::string_view kUrlSafePunctuation = "-_.";
constexpr std::size_t kHexDigitsPerByte = 2;

void AppendEscaped(std::string& out, char byte, std::span<const Escape> escapes) {
  for (const Escape& escape : escapes) {
    if (escape.byte != byte) continue;
    out += escape.written;
    return;
  }
  out += byte;
}

std::string EscapeBytes(std::string_view text, std::span<const Escape> escapes) {
  std::string result;
  for (const char byte : text) AppendEscaped(result, byte, escapes);
  return result;
}

/// Cuts one entity or one plain byte off a text that is not empty.
char TakeXmlCharacter(std::string_view& text) {
  for (const Escape& entity : kXmlEntities) {
    if (TakePrefix(text, entity.written)) return entity.byte;
  }
  const char byte = text.front();
  text.remove_prefix(1);
  return byte;
}

std::string StripTags(std::string_view html) {
  std::string text;
  while (!html.empty()) {
    text += TakeUntil(html, "<>");
    const std::string_view tag = TakePrefix(html, "<") ? TakeUntil(html, "<>") : "";
    if (TakePrefix(html, ">") && Utf8ToLower(Trim(tag)) == "br") text += '\n';
  }
  return text;
}

}  // namespace

std::string EscapeJsString(std::string_view text) {
  return EscapeBytes(text, kScriptEscapes);
}

std::string EscapeXmlEntities(std::string_view text) {
  return EscapeBytes(text, kXmlEntities);
}

std::string HtmlToPlainText(std::string_view html) {
  const std::string encoded = StripTags(html);
  std::string text;
  for (std::string_view rest = encoded; !rest.empty();) text += TakeXmlCharacter(rest);
  return Trim(text);
}

std::string UrlEncode(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || kUrlSafePunctuation.find(c) != std::string_view::npos) {
      result += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      result += {'%', kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
    }
  }
  return result;
}

std::string UrlDecode(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + kHexDigitsPerByte >= text.size()) {
      result += text[i] == '+' ? ' ' : text[i];
    } else if (const int byte = HexTextToInt(std::string{AsciiToUpper(text[i + 1]), AsciiToUpper(text[i + 2])});
               byte >= 0) {
      result += static_cast<char>(byte);
      i += kHexDigitsPerByte;
    }
  }
  return result;
}

std::optional<std::string> ExtractKeywordValue(std::string& text, std::string_view keyword) {
  for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
    std::string_view rest = std::string_view(text).substr(at + keyword.size());
    std::string value(TakeUntil(rest, kWhiteSpace));
    if (value.empty()) continue;
    TakeRun(rest, kWhiteSpace);
    text.erase(at, text.size() - rest.size() - at);
    return value;
  }
  return std::nullopt;
}

std::string GetModuleDirectory() {
  return os::ModuleDirectory();
}

std::string AsOneArgument(std::string_view address) {
  constexpr char kDelete = 0x7F;
  std::string argument;
  for (const char c : address) {
    const bool unsafe = static_cast<unsigned char>(c) <= ' ' || c == '"' || c == kDelete;
    argument += unsafe ? UrlEncode({&c, 1}) : std::string(1, c);
  }
  return argument;
}

bool HasUrlScheme(std::string_view text) {
  constexpr std::ptrdiff_t kShortestScheme = 2;
  const auto in_scheme = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; };
  const auto end = std::find_if_not(text.begin(), text.end(), in_scheme);
  return end - text.begin() >= kShortestScheme && end != text.end() && *end == ':' && IsAsciiLetter(text.front());
}

bool ShellOpenFile(std::string_view path, std::string_view parameters) {
  const bool beside_module = path.starts_with('.') && !path.starts_with("..");
  std::string file = beside_module ? GetModuleDirectory() : std::string();
  file += HasUrlScheme(path) ? AsOneArgument(path) : path;
  return os::ShellOpen({.file = file, .parameters = std::string(parameters), .verb = "open"});
}

void ShellOpenAnsi(std::string_view address) {
  os::ShellRequest request;
  request.file = WideToUtf8(CodepageToWide(address, kCodepageAnsi));
  if (HasUrlScheme(request.file)) request.file = AsOneArgument(request.file);
  os::ShellOpen(request);
}

bool IsHttpUrl(std::string_view url) {
  // The bytes themselves are tested: the lenient decoder would take an overlong form for a letter of the scheme.
  const std::string lowered = ToLowerCase(url);
  return lowered.starts_with("http://") || lowered.starts_with("https://");
}

void OpenHttpUrl(std::string_view url) {
  if (IsHttpUrl(url)) ShellOpenFile(url);
}

}  // namespace vendrel
