#include "core/web.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/case_map.h"
#include "core/client_log.h"
#include "core/desktop.h"
#include "core/encoding.h"
#include "core/log_text.h"
#include "core/strings.h"
#include "os/http_url.h"
#include "os/library.h"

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

constexpr std::string_view kReplacementEscape = "\\uFFFD";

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

constexpr bool IsPrintableAscii(char c) {
  constexpr char kDelete = 0x7F;
  return c > ' ' && c < kDelete;
}

/// Without the blanks and C0 control characters at either end, which a browser also cuts off an address.
std::string_view TrimBlanksAndControls(std::string_view text) {
  const auto blank_or_control = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank_or_control(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank_or_control(text.back())) text.remove_suffix(1);
  return text;
}

bool IsMailAddress(std::string_view address) {
  return ToLowerCase(address).starts_with("mailto:");
}

/// A mail link with only the fields that write a message. Others, such as an attachment that some mail programs
/// honour, are dropped; a field's name is compared once decoded and in any case.
std::string WithMessageFieldsOnly(std::string_view mail) {
  static constexpr std::string_view kMessageFields[] = {"to", "cc", "bcc", "subject", "body"};
  const std::size_t query = mail.find('?');
  if (query == std::string_view::npos) return std::string(mail);
  std::string kept(mail.substr(0, query));
  char separator = '?';
  for (const std::string& field : CVector(mail.substr(query + 1), "&")) {
    const std::string name = ToLowerCase(UrlDecode(field.substr(0, field.find('='))));
    if (std::ranges::find(kMessageFields, name) == std::end(kMessageFields)) continue;
    kept += separator + field;
    separator = '&';
  }
  return kept;
}

bool HasAdmittedScheme(std::string_view address, OutsideAddress kind) {
  return IsHttpUrl(address) || (kind == OutsideAddress::WebOrMail && IsMailAddress(address));
}

/// Whether an address that has no admitted scheme can still lead to one, to a drive or to a share once a browser
/// resolves it against the page that it shows. The address is encoded already, so no tab or line break that a browser
/// would drop can hide a ":" or a second slash.
bool CanNameSchemeDriveOrShare(std::string_view address) {
  const std::string_view before_path = address.substr(0, address.find('/'));
  if (before_path.find(':') != std::string_view::npos) return true;
  if (address.size() >= 2 && IsSlash(address[0]) && IsSlash(address[1])) return true;
  return address.size() >= 2 && IsAsciiLetter(address[0]) && address[1] == '|';
}

void LogRefusal(IEngineSource* log, std::string_view why, std::string_view address) {
  using Piece = CClientLog::Piece;
  const std::string label = "Not opened, " + std::string(why) + ": ";
  CClientLog(log).Write(kLogLevelError, {Piece{label, true}, Piece{LoggedRefusal(address)}});
}

}  // namespace

std::string EscapeJsString(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Sequence> sequence = DecodeWellFormedUtf8(text, at);
    if (!sequence) {
      // A host's lenient decoder could take the next byte, a quote or a backslash, into the broken sequence.
      result += kReplacementEscape;
      ++at;
      continue;
    }
    const char32_t code_point = sequence->code_point;
    // Line ends to some engines, which would end the literal.
    if (code_point == kLineSeparator || code_point == kParagraphSeparator) {
      result += code_point == kLineSeparator ? "\\u2028" : "\\u2029";
    } else if (sequence->length == 1) {
      AppendEscaped(result, text[at], kScriptEscapes);
    } else {
      result += text.substr(at, sequence->length);
    }
    at += sequence->length;
  }
  return result;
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
  std::string argument;
  for (const char c : address) {
    argument += IsPrintableAscii(c) && c != '"' ? std::string(1, c) : UrlEncode({&c, 1});
  }
  return argument;
}

std::string LoggedRefusal(std::string_view text) {
  constexpr std::size_t kLoggedBytes = 100;
  return LoggableText(AsOneArgument(text), kLoggedBytes);
}

bool HasUrlScheme(std::string_view text) {
  constexpr std::ptrdiff_t kShortestScheme = 2;
  const auto in_scheme = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; };
  const auto end = std::find_if_not(text.begin(), text.end(), in_scheme);
  return end - text.begin() >= kShortestScheme && end != text.end() && *end == ':' && IsAsciiLetter(text.front());
}

std::optional<std::string> AdmitOutsideAddress(std::string_view text, OutsideAddress kind, IEngineSource* log) {
  const std::string_view address = TrimBlanksAndControls(text);
  if (address.empty()) return std::nullopt;
  if (!HasAdmittedScheme(address, kind)) {
    LogRefusal(log, kind == OutsideAddress::Web ? "no web address" : "no web or mail address", address);
    return std::nullopt;
  }
  std::string argument = AsOneArgument(address);
  if (IsMailAddress(argument)) argument = WithMessageFieldsOnly(argument);
  if (argument.size() > kLongestOpenedAddress) {
    LogRefusal(log, "longer than the longest web address", address);
    return std::nullopt;
  }
  return argument;
}

std::optional<std::string> AdmitBrowserAddress(std::string_view text, IEngineSource* log) {
  const std::string_view address = TrimBlanksAndControls(text);
  std::string argument = AsOneArgument(address);
  if (IsHttpUrl(argument) || ToLowerCase(argument) == "about:blank" || !CanNameSchemeDriveOrShare(argument)) {
    return argument;
  }
  LogRefusal(log, "no web address", address);
  return std::nullopt;
}

bool ShellOpenFile(IEngineSource& module, std::string_view path, std::string_view parameters) {
  const bool beside_module = path.starts_with('.') && !path.starts_with("..");
  std::string file = beside_module ? GetModuleDirectory() : std::string();
  file += HasUrlScheme(path) ? AsOneArgument(path) : path;
  return OpenWithSystem(module, {.file = file, .parameters = std::string(parameters), .verb = "open"});
}

bool ShellOpenAnsi(IEngineSource& module, std::string_view address, OutsideAddress kind) {
  std::optional<std::string> admitted =
      AdmitOutsideAddress(WideToUtf8(CodepageToWide(address, kCodepageAnsi)), kind, &module);
  if (!admitted || module.HasLeft()) return false;
  OpenWithSystem(module, {.file = std::move(*admitted)});
  return true;
}

bool IsHttpUrl(std::string_view url) {
  // The reader of the addresses that the module asks for tests the bytes themselves, where the lenient decoder would
  // take an overlong form for a letter of the scheme.
  const auto parts = os::SplitUrl(url);
  return parts && (SameLetters(parts->scheme, "http") || SameLetters(parts->scheme, "https"));
}

bool OpenHttpUrl(IEngineSource& module, std::string_view url) {
  const std::optional<std::string> admitted = AdmitOutsideAddress(url, OutsideAddress::Web, &module);
  if (!admitted || module.HasLeft()) return false;
  ShellOpenFile(module, *admitted);
  return true;
}

}  // namespace vendrel
