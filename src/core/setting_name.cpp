#include "core/setting_name.h"

#include <string>

#include "core/ascii.h"
#include "core/client_log.h"
#include "core/web.h"

namespace vendrel {

bool AdmitSettingName(std::string_view text, std::string_view what, IEngine* engine) {
  if (IsPlainName(text)) return true;
  using Piece = CClientLog::Piece;
  const std::string label = "Not stored, no " + std::string(what) + ": ";
  CClientLog(engine).Write(kLogLevelError, {Piece{label, true}, Piece{LoggedRefusal(text)}});
  return false;
}

}  // namespace vendrel
