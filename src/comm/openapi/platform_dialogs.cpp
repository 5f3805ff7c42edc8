/*
 * Turns the dialogs that the server pushes into message boxes, host messages, stored settings or
 * events. A notification arrives at OnPlayerDialog, which either withdraws a dialog or passes it
 * through the repeat check to ShowPlayerDialog, and that picks the presentation by the class of
 * the dialog's data. HandleError calls ShowPlayerDialog directly and so bypasses the repeat check.
 * A true result means that the dialog was handed on, and only then is its id recorded as shown.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "comm/comm_owner.h"
#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/player_message.h"
#include "comm/openapi/messages/responsible_gaming.h"
#include "comm/openapi/platform_client.h"
#include "comm/server_text.h"
#include "core/strings.h"
#include "host/engine_handle.h"
#include "host/object_group.h"
#include "os/clock.h"
#include "vendrel/hub_services.h"

namespace vendrel::openapi {
namespace {

/// The host setting that tells, by dialog id, until when a dialog counts as shown. All modules share it.
constexpr char kShownDialogsSetting[] = "canceled_gs_dialogs";
// Added to the wall clock when a dialog is shown: one shown at 1000 is dropped through 1009 and
// may appear again from 1010.
constexpr std::int64_t kRepeatSeconds = 10;

// Boxes are tagged with this key when shown and looked up by it when withdrawn, so both sides must
// use the same one.
constexpr char kDialogIdKey[] = "gs_dialog_id";
constexpr std::string_view kJackpotWinIds[] = {kJackpotWinDialog, "bravik_win_msg", "ulq_jp_won_someone"};

/// The "type" of a dialog, which chooses its buttons.
enum class DialogType { Notice = 0, Declinable = 3, Inputs = 6, ImageAndButtons = 8 };

CQMVar DialogParams(const PlayerDialogNotification& dialog, DialogType type) {
  return VarMap(
      {{"type", static_cast<int>(type)}, {kDialogIdKey, dialog.GetDialogId()}, {"messageId", dialog.GetMessageId()}});
}

CQMVar InputDialogParams(const PlayerDialogNotification& dialog, CQMVar buttons) {
  CQMVar params = DialogParams(dialog, DialogType::Inputs);
  params.Set("nomessageicon", 1).Set("input_buttons", std::move(buttons));
  return params;
}

CQMVar BonusParams(const PlayerDialogNotification& dialog, const BonusDialog& bonus,
                   const MarshallerRegistry& registry) {
  CQMVar params = DialogParams(dialog, bonus.GetDeclinable() ? DialogType::Declinable : DialogType::Notice);
  params.Set("bonusdialog", 1);
  if (bonus.HasBonusData()) {
    params.Set("show_game_list_popup", 1);
    params.Set("show_game_list_popup_data", MessageToJson(bonus.GetBonusData(), registry));
  }
  return params;
}

CQMVar ConfirmationParams(const PlayerDialogNotification& dialog, const ConfirmationDialog& confirmation) {
  CQMVar buttons = VarList();
  // Only the input's own name is put in capitals: "ok" becomes "input_OK".
  for (const std::string& input : confirmation.GetInputs()) buttons.Append("input_" + ToUpperCase(input));
  CQMVar params = InputDialogParams(dialog, std::move(buttons));
  params.Set("closable", confirmation.GetClosable());
  return params;
}

// The whole notification travels as JSON here, in place of the separate id entries that
// DialogParams would add.
CQMVar ImageDialogParams(const PlayerDialogNotification& dialog, const MarshallerRegistry& registry) {
  return VarMap({{"type", static_cast<int>(DialogType::ImageAndButtons)},
                 {"jsonPlayerDialogNotification", MessageToJson(dialog, registry)}});
}

// False without hub services. The caller then doesn't record the dialog as shown, so a repeat of
// it gets another chance.
bool ShowInHost(ICommOwner& owner, const std::string& text, const CQMVar& params) {
  CHubHandle* services = owner.GetHubServices();
  if (services) services->ShowMessage(text.c_str(), params);
  return services != nullptr;
}

/// Leaves the dialog in the host's settings, where the game's tick finds it once no round is being played.
bool ScheduleRealityCheck(ICommOwner& owner, const PlayerDialogNotification& dialog) {
  const CEngine engine(owner);
  if (!engine) return false;
  CQMVar params = InputDialogParams(dialog, VarList({"input_reset", "input_stopgaming"}));
  params.Set("removeSimilarDialogs", 1);
  engine->GetSetting(kScheduledCheckTextSetting).SetString(dialog.GetMessage().c_str());
  engine->GetSetting(kScheduledCheckParamsSetting).Assign(params);
  // The flag is raised last, when the text and the parameters that belong to it are already in
  // place.
  engine->GetSetting(kScheduledCheckSetting).SetInt(1);
  return true;
}

// A parameter named kCustomDialogKey ends the loop at once: its value and the unformatted message
// go to the owner, whose answer becomes the result, and the values gathered so far are dropped.
bool ShowTemplatedMessage(ICommOwner& owner, const PlayerDialogNotification& dialog, const PlayerMessageDialog& data) {
  TagValues values;
  for (const KeyValue& parameter : data.GetParameters()) {
    if (parameter.GetKey() == kCustomDialogKey) return owner.OnServerText(parameter.GetValue(), dialog.GetMessage());
    values[parameter.GetKey()] = parameter.GetValue();
  }
  const std::string text = FormatServerText(owner, dialog.GetMessage(), values);

  // These two are added after the text is formatted, so they can't act as tags in it. They replace
  // parameters of the same name, which otherwise serve as the fallback for the box's icon and
  // message id.
  if (data.HasDisplayType()) values["displayType"] = data.GetDisplayType();
  if (dialog.HasMessageId()) values["messageId"] = dialog.GetMessageId();
  CQMVar params = VarMap({{"messageicon", GetMessageIconCode(values["displayType"])},
                          {kDialogIdKey, dialog.GetDialogId()},
                          {"removeSimilarDialogs", 1}});
  if (values.contains("messageId")) params.Set("messageId", values["messageId"]);
  owner.ShowMessageBox(text, params);
  return true;
}

// Boxes are found by their id tag, while the event tells the objects of all modules, which may
// show the dialog in their own way.
void WithdrawDialog(ICommOwner& owner, const std::string& id) {
  owner.DismissMessageBoxes(kDialogIdKey, id);
  CObjects(owner, "ROOT", CObjects::kAllModules).SendEvent(Event::DialogWithdrawn, CQMVar(id));
}

}  // namespace

void CPlatform::SubscribePlayerDialogs() {
  if (!InPlatformMode()) return;
  PlayerDialogSubscribeRequest request;
  // The window id is read once, here, so it must be set before this call for the request to name
  // the window.
  request.SetWindowId(window_id_);
  SendSubscribe(request, [this](IIncoming& incoming) { OnPlayerDialog(incoming); });
}

void CPlatform::OnPlayerDialog(IIncoming& incoming) {
  const CMessage* message = &incoming.GetMessage();
  if (const auto* dialog = dynamic_cast<const PlayerDialogNotification*>(message)) return ShowUnlessRepeated(*dialog);
  const auto* closed = dynamic_cast<const PlayerDialogClosedNotification*>(message);
  // A closing notice without an id is ignored, since there is nothing to match the boxes by.
  if (closed && closed->HasDialogId()) WithdrawDialog(owner_, closed->GetDialogId());
}

void CPlatform::ShowUnlessRepeated(const PlayerDialogNotification& dialog) {
  const std::int64_t now = os::WallClock();
  const std::string& id = dialog.GetDialogId();
  // The setting is shared, so a dialog that one module has just shown is also held back in the
  // others. A dialog without an id skips this check.
  if (dialog.HasDialogId() && CEngine(owner_).GetSetting(kShownDialogsSetting).FindChild(id.c_str()).GetInt64() > now) {
    return;
  }
  // Recording comes after showing, so that a dialog that could not be shown isn't held back the
  // next time.
  if (!ShowPlayerDialog(dialog) || id.empty()) return;
  if (const CEngine engine{owner_}) {
    engine->GetSetting(kShownDialogsSetting).GetOrCreateChild(id.c_str()).SetInt64(now + kRepeatSeconds);
  }
}

bool CPlatform::ShowPlayerDialog(const PlayerDialogNotification& dialog) {
  // A jackpot win is recognised by its message id before the dialog's data is looked at. All of
  // the listed ids lead to the handlers filed under kJackpotWinDialog, which can tell them apart
  // by "messageid". The result is false because no dialog was shown, so the id isn't recorded and
  // a repeated win reaches the handlers again.
  if (std::ranges::find(kJackpotWinIds, dialog.GetMessageId()) != std::end(kJackpotWinIds)) {
    const CQMVar win = VarMap({{"messageid", dialog.GetMessageId()}, {"message", dialog.GetMessage()}});
    Tell(dialog_handlers_.Find(kJackpotWinDialog), win);
    return false;
  }

  const DialogData* data = &dialog.GetDialogData();
  if (const auto* bonus = dynamic_cast<const BonusDialog*>(data)) {
    return ShowInHost(owner_, dialog.GetMessage(), BonusParams(dialog, *bonus, marshallers_));
  }
  if (const auto* confirmation = dynamic_cast<const ConfirmationDialog*>(data)) {
    return ShowInHost(owner_, dialog.GetMessage(), ConfirmationParams(dialog, *confirmation));
  }
  if (dynamic_cast<const RealityCheckDialog*>(data)) return ScheduleRealityCheck(owner_, dialog);
  if (const auto* templated = dynamic_cast<const PlayerMessageDialog*>(data)) {
    return ShowTemplatedMessage(owner_, dialog, *templated);
  }
  if (dynamic_cast<const CustomImageAndButtonsDialogData*>(data)) {
    return ShowInHost(owner_, {}, ImageDialogParams(dialog, marshallers_));
  }
  // Data of an unknown class shows nothing and is not recorded.
  return false;
}

}  // namespace vendrel::openapi
