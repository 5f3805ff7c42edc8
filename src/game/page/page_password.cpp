// The hash of the login password, which the page sends on in place of the password.

#include <optional>

#include "comm/hub_session.h"
#include "core/case_map.h"
#include "core/numbers.h"
#include "core/password_hash.h"
#include "game/page/page_script.h"
#include "game/page/vendrel_game.h"

namespace vendrel {
namespace {

/// What the schemes that are MD5 over the player's code and the password hash; nothing for any other scheme.
std::optional<std::string> CombineForMd5(const std::string& scheme, const std::string& code,
                                         const std::string& password) {
  if (scheme == "md5extended") return Utf8ToUpper(code) + password;
  if (scheme == "md5uppercase") return Utf8ToUpper(code) + Utf8ToUpper(password);
  if (scheme == "md5reversed") return Utf8ToUpper(password) + Utf8ToUpper(code);
  return std::nullopt;
}

}  // namespace

int CVendrelGame::SendPasswordHash(const PageCommand& command) {
  RunInPage(SetPwdHashScript(HashPassword(command.Param("password"))));
  return kHandled;
}

PageHash CVendrelGame::HashPassword(const std::string& password) {
  const std::string scheme = GetModeSetting("login_password_hash");
  const std::string player_code = GetHubSession()->GetPlayerCode();
  const std::optional<std::string> combined = CombineForMd5(scheme, player_code, password);
  const CQMVar request = VarMap({
      {"type", combined ? "md5" : scheme},
      {"codepage", StringToInt(GetModeSetting("login_password_codepage"))},
      {"padding", StringToInt(GetModeSetting("login_password_padding"))},
      {"paddingchar", GetModeSetting("login_password_paddingchar")},
      {"maxlength", StringToInt(GetModeSetting("login_password_maxlength"))},
      {"username", player_code},
      {"password", password},
      {"salt", GetModeSetting("login_password_salt")},
  });
  return {ComputePasswordHash(request, combined.value_or(password)), /*raw_bytes=*/scheme == "sha512"};
}

}  // namespace vendrel
