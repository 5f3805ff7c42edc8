// Reads texts, gives every form in which the log and the trackers would show them, and judges each form with the URL
// library's reader. The script beside it generates the texts, and judges the forms with a browser's reader.
//
// Input: a line per case, the hex of a text and the hex of a second one, which a line joins after the first.
// Output: a line per form, "FORM CASE KIND READING HEX", READING being "written" or "unescaped"; and a line per
// password that the library reads in a form, "CURL CASE KIND READING FLAGS HEX-OF-URL HEX-OF-PASSWORD".

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log_text.h"

namespace {

using vendrel::LoggableText;
using vendrel::WithoutJoinedPasswords;

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1]));
  return bytes;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& text, unsigned code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

/// The text with the log's escapes undone, as a reader of the log may undo them: "\r", "\n", "\t", "\xHH", "\uHHHH".
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char kind = text[i + 1];
    if (kind == 'r' || kind == 'n' || kind == 't') {
      plain += kind == 'r' ? '\r' : kind == 'n' ? '\n' : '\t';
      ++i;
      continue;
    }
    const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 0;
    unsigned value = 0;
    bool hex = digits > 0 && i + 2 + digits <= text.size();
    for (std::size_t d = 0; hex && d < digits; ++d) {
      const int digit = HexDigit(text[i + 2 + d]);
      hex = digit >= 0;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    if (!hex) {
      plain += text[i];
      continue;
    }
    if (kind == 'x') {
      plain += static_cast<char>(value);
    } else {
      AppendUtf8(plain, value);
    }
    i += 1 + digits;
  }
  return plain;
}

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

/// Where the library would take a URL to begin: at a scheme and its ":". Inside a long scheme, only the starts near its
/// ":" read differently from its first.
std::vector<bool> SchemeStarts(std::string_view text) {
  constexpr std::size_t kLongestDistinctScheme = 12;
  std::vector<bool> starts(text.size());
  std::size_t run_end = text.size();  // where the run of scheme characters from here on ends
  for (std::size_t at = text.size(); at-- > 0;) {
    if (!IsSchemeCharacter(text[at])) {
      run_end = at;
      continue;
    }
    const bool first = at == 0 || !IsSchemeCharacter(text[at - 1]);
    starts[at] = std::isalpha(static_cast<unsigned char>(text[at])) && run_end < text.size() && text[run_end] == ':' &&
                 (first || run_end - at <= kLongestDistinctScheme);
  }
  return starts;
}

bool IsJunk(char c) {
  return static_cast<unsigned char>(c) <= ' ' || c == '\x7F';
}

struct Finding {
  std::string url;
  std::string password;
  long flags;
};

/// Every password that the library reads in a URL that begins and ends anywhere in the text where one could: it takes
/// no blank nor control, and a host may end anywhere after its "@".
std::vector<Finding> PasswordsThatTheLibraryReads(CURLU* url, std::string_view text) {
  std::vector<Finding> found;
  const std::vector<bool> starts = SchemeStarts(text);
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (!starts[start]) continue;
    std::size_t junk = start;
    while (junk < text.size() && !IsJunk(text[junk])) ++junk;
    std::vector<std::size_t> ends = {junk};
    for (std::size_t at = start; at < junk; ++at) {
      if (text[at] != '@') continue;
      for (std::size_t host = 1; host <= 3 && at + host < junk; ++host) ends.push_back(at + 1 + host);
    }
    if (ends.size() == 1 && text.substr(start, junk - start).find('@') == std::string_view::npos) continue;
    for (const std::size_t end : ends) {
      const std::string candidate(text.substr(start, end - start));
      for (const long flags : {0L, static_cast<long>(CURLU_NON_SUPPORT_SCHEME)}) {
        if (curl_url_set(url, CURLUPART_URL, candidate.c_str(), static_cast<unsigned>(flags)) != CURLUE_OK) continue;
        char* password = nullptr;
        if (curl_url_get(url, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK && password && *password) {
          found.push_back({candidate, password, flags});
        }
        curl_free(password);
      }
    }
  }
  return found;
}

/// Every form in which a line of the log or a tracker shows the texts, by its kind.
std::vector<std::pair<std::string, std::string>> Forms(const std::string& text, const std::string& next) {
  std::vector<std::pair<std::string, std::string>> forms;
  forms.emplace_back("without-passwords", vendrel::WithoutPasswords(text));
  const std::string shown = LoggableText(text);
  forms.emplace_back("loggable", shown);
  for (const std::size_t cut : {std::size_t{100}, std::size_t{511}, shown.size() / 2, shown.size() - 1}) {
    if (cut < shown.size()) forms.emplace_back("cut-" + std::to_string(cut), LoggableText(text, cut));
  }
  for (const std::size_t size : {std::size_t{101}, std::size_t{512}}) {
    std::vector<char> line(size);
    LoggableText(text, line);
    forms.emplace_back("buffer-" + std::to_string(size), std::string(line.data()));
  }
  // As the trackers' line and a refusal's line join their pieces.
  std::string joined = "TrackEvent: " + shown + ", " + LoggableText(next) + ", 0";
  joined.resize(WithoutJoinedPasswords(joined));
  forms.emplace_back("joined", joined);
  std::string cut_joined = "Not opened: " + LoggableText(text, 100) + LoggableText(next);
  cut_joined.resize(WithoutJoinedPasswords(cut_joined));
  forms.emplace_back("cut-joined", cut_joined);
  // And as the line that allocates nothing joins them.
  std::array<char, 512> line{};
  constexpr std::string_view kOwn = "Unhandled exception in OnText: ";
  std::ranges::copy(kOwn, line.begin());
  LoggableText(text, std::span(line).subspan(kOwn.size()));
  std::size_t used = std::string_view(line.data()).size();
  LoggableText(next, std::span(line).subspan(used));
  used = std::string_view(line.data()).size();
  forms.emplace_back("buffer-joined", std::string(line.data(), WithoutJoinedPasswords(std::span(line).first(used))));
  return forms;
}

}  // namespace

int main() {
  curl_global_init(CURL_GLOBAL_NOTHING);
  CURLU* url = curl_url();
  std::string input;
  std::size_t number = 0;
  std::ios::sync_with_stdio(false);
  while (std::getline(std::cin, input)) {
    const std::size_t space = input.find(' ');
    const std::string text = FromHex(input.substr(0, space));
    const std::string next = space == std::string::npos ? "" : FromHex(input.substr(space + 1));
    for (const auto& [kind, form] : Forms(text, next)) {
      const std::pair<const char*, std::string> readings[] = {{"written", form}, {"unescaped", Unescaped(form)}};
      for (const auto& [reading, read] : readings) {
        std::cout << "FORM " << number << ' ' << kind << ' ' << reading << ' ' << Hex(read) << '\n';
        for (const Finding& finding : PasswordsThatTheLibraryReads(url, read)) {
          std::cout << "CURL " << number << ' ' << kind << ' ' << reading << ' ' << finding.flags << ' '
                    << Hex(finding.url) << ' ' << Hex(finding.password) << '\n';
        }
      }
    }
    ++number;
  }
  curl_url_cleanup(url);
  curl_global_cleanup();
  return 0;
}
