#include <cstddef>
#include <optional>
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub_session.h"
#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/messages/italy.h"
#include "comm/openapi/messages/responsible_gaming.h"
#include "comm/openapi/messages/vexomir.h"
#include "comm/openapi/platform_client.h"
#include "comm/server_text.h"
#include "core/numbers.h"
#include "vendrel/hub_services.h"

namespace vendrel::openapi {
namespace {

constexpr int kNoErrorCode = 0;
/// Like kSystemErrorCode, it ends the game when a game command reports it.
constexpr int kFatalGameErrorCode = 105;
/// The parameter of a string game command that holds the error code: the sub id of the packet inside.
constexpr std::size_t kErrorCodeParameter = 4;

/// By exact class: one that derives from these has no code of its own.
constexpr std::pair<std::string_view, int> kErrorCodes[] = {
    {SystemError::kTypeName, kSystemErrorCode},   {SilentSystemError::kTypeName, kSilentErrorCode},
    {OpenGameSessionExistsError::kTypeName, 147}, {LowBalanceError::kTypeName, 501},
    {GameUnavailableError::kTypeName, 610},       {RealModeOnlyError::kTypeName, 615},
    {SingleInstanceGameError::kTypeName, 650},
};

/// What follows an error's message. When anything does, the message goes to the host's display, because the module's
/// own box would not outlast it.
enum class Sequel { None, CloseGame, OpenLogin };

Sequel ChooseSequel(ICommOwner& owner, const std::string& action) {
  if (action == "openLogin" || action == "logout") return Sequel::OpenLogin;
  if (action != kCloseGameAction) return Sequel::None;
  CHubSession* session = owner.GetHubSession();
  const bool has_game = session && std::string_view(session->GetModuleName()) != "lobby";
  return has_game ? Sequel::CloseGame : Sequel::OpenLogin;
}

int ChooseCode(const ErrResponse& error, int default_code) {
  if (const auto* login_error = dynamic_cast<const BreltLoginError*>(&error)) return login_error->GetBreltErrorCode();
  for (const auto& [type_name, code] : kErrorCodes) {
    if (type_name == error.GetTypeName()) return code;
  }
  return default_code;
}

void ShowCustomMessage(ICommOwner& owner, const ErrResponse& error, Sequel sequel) {
  CQMVar params = VarMap({{"messageicon", GetMessageIconCode(error.GetDisplayType())}});
  if (error.HasMessageId()) params.Set("messageId", error.GetMessageId());
  if (sequel == Sequel::None) {
    owner.ShowMessageBox(error.GetCustomMessage(), params);
  } else if (CHubHandle* services = owner.GetHubServices()) {
    services->ShowMessage(error.GetCustomMessage().c_str(), params);
  }
}

void ShowErrorText(ICommOwner& owner, int code, Sequel sequel) {
  if (code == kNoErrorCode || code == kSilentErrorCode) return;
  if (sequel == Sequel::None) {
    owner.ShowErrorMessage(code, {}, {}, EmptyVar());
  } else if (CHubHandle* services = owner.GetHubServices()) {
    const CQMVar params = VarMap({{"err_code", code}, {"messageicon", owner.GetMessageTypeForCode(code)}});
    services->ShowMessage(owner.FormatErrorMessage(code, {}, {}).c_str(), params);
  }
}

void CarryOut(ICommOwner& owner, Sequel sequel) {
  if (sequel == Sequel::CloseGame) {
    MarkForcedShutdown(*owner.GetHubSession());
    owner.LeaveTo({}, EmptyVar(), {});
  } else if (CHubHandle* services = owner.GetHubServices(); services && sequel == Sequel::OpenLogin) {
    services->OpenLogin();
  }
}

/// The error code in the classic packet that a game command carries.
std::optional<int> CarriedErrorCode(const GameCommand& command, const MarshallerRegistry& registry) {
  const std::unique_ptr<CMessage> game_data = command.GetGameData().CreateMessage(registry);
  const auto* packet = dynamic_cast<const StringGameCommand*>(game_data.get());
  if (!packet || packet->GetParameters().size() <= kErrorCodeParameter) return std::nullopt;
  return StringToInt(packet->GetParameters()[kErrorCodeParameter]);
}

}  // namespace

bool CPlatform::HandleError(const CMessage& error, int default_code) {
  if (const auto* reality_check = dynamic_cast<const RealityCheckError*>(&error)) {
    if (reality_check->HasRealityCheckDialog()) ShowPlayerDialog(reality_check->GetRealityCheckDialog());
    return true;
  }
  if (dynamic_cast<const ResponsibleGamingError*>(&error)) {
    if (CHubHandle* services = owner_.GetHubServices()) {
      services->ProcessServerMessage(MessageToJson(error, marshallers_).c_str());
    }
    return true;
  }

  // A message that is no error at all counts as an error without details.
  const auto* response = dynamic_cast<const ErrResponse*>(&error);
  const ErrResponse& details = response ? *response : ErrResponse::DefaultInstance();
  const Sequel sequel = ChooseSequel(owner_, details.GetAction());
  const int code = details.HasCustomMessage() ? kSilentErrorCode : ChooseCode(details, default_code);
  if (details.HasCustomMessage()) ShowCustomMessage(owner_, details, sequel);
  ShowErrorText(owner_, code, sequel);
  CarryOut(owner_, sequel);
  return code != kNoErrorCode;
}

void CPlatform::HandleGameCommandError(bool close_game) {
  if (!InPlatformMode()) return;
  const auto command = failed_command_ ? std::move(failed_command_) : std::make_unique<GameCommand>();
  ErrResponse& error = *command->MutableError();

  int code = CarriedErrorCode(*command, marshallers_).value_or(kSystemErrorCode);
  if (code == kSystemErrorCode || code == kFatalGameErrorCode) close_game = true;
  if (code == kSilentErrorCode && error.GetCustomMessage().empty()) {
    // The server meant its own text to be shown and gave none. An empty one would take the place of the general text.
    error.ClearCustomMessage();
    code = kSystemErrorCode;
  }
  if (close_game && !error.HasAction()) error.SetAction(kCloseGameAction);
  HandleError(error, code);
}

}  // namespace vendrel::openapi
