#include "game/page/page_script.h"

#include "core/format_text.h"
#include "core/web.h"

namespace vendrel {
namespace {

constexpr unsigned char kFirstNonAsciiByte = 0x80;

std::string TextLiteral(std::string_view text) {
  return "'" + EscapeJsString(text) + "'";
}

/// One character to a byte. Scripts are UTF-8, which raw bytes beyond ASCII would break, and as text they would be
/// read as characters of several bytes each.
std::string ByteLiteral(std::string_view bytes) {
  std::string literal = "'";
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    literal += byte < kFirstNonAsciiByte ? EscapeJsString({&character, 1}) : FormatText("\\x%02x", int{byte});
  }
  return literal + "'";
}

std::string CallIfDefined(const std::string& function, const std::string& literals) {
  return "if (typeof(" + function + ") != 'undefined') " + function + "(" + literals + ");";
}

}  // namespace

std::string SwitchPageScript(std::string_view page_id) {
  // The host catches every "htcmd:" path, so the address's host name is never looked up.
  return CallIfDefined("SwitchPage", TextLiteral(page_id)) +
         "else window.navigate('http://a/htcmd:switchpagenotfound');";
}

std::string SetBalanceScript(std::string_view amount) {
  return CallIfDefined("SetBalance", TextLiteral(amount));
}

std::string SetSubBalanceScript(std::string_view name, std::string_view amount) {
  return CallIfDefined("SetSubBalance", TextLiteral(name) + ", " + TextLiteral(amount));
}

std::string SetPasswordScript(std::string_view password) {
  return CallIfDefined("SetPassword", TextLiteral(password));
}

std::string SetPwdHashScript(const PageHash& hash) {
  return "if (typeof(PlayerTransfer)!='undefined' && typeof(PlayerTransfer.SetPwdHash)!='undefined') "
         "PlayerTransfer.SetPwdHash(" +
         (hash.raw_bytes ? ByteLiteral(hash.value) : TextLiteral(hash.value)) + ");";
}

}  // namespace vendrel
