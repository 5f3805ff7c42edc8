#include "core/setting_name.h"

#include <algorithm>
#include <string>

#include "core/ascii.h"
#include "core/client_log.h"
#include "core/web.h"

namespace vendrel {

bool IsSettingNamePart(std::string_view text) {
  constexpr std::string_view kPunctuation = "_-.";
  return !text.empty() && std::ranges::all_of(text, [&](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || kPunctuation.find(c) != std::string_view::npos;
  });
}

bool AdmitSettingNamePart(std::string_view text, std::string_view what, IEngine* engine) {
  if (IsSettingNamePart(text)) return true;
  using Piece = CClientLog::Piece;
  const std::string label = "Not stored, no " + std::string(what) + ": ";
  CClientLog(engine).Write(kLogLevelError, {Piece{label, true}, Piece{LoggedRefusal(text)}});
  return false;
}

}  // namespace vendrel
