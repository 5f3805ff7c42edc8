// The movie's methods for packets, platform messages, sessions and reports.

#include <cstddef>
#include <utility>

#include "comm/hub_session.h"
#include "comm/openapi/envelope.h"
#include "comm/openapi/marshalling.h"
#include "comm/openapi/messages/game.h"
#include "comm/openapi/platform.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "core/web.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "game/balance/reserve_balance.h"
#include "game/hub/hub_game.h"
#include "game/hub/round_counter.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

/// The session's custom value that says that its movie already gets the platform's messages.
constexpr char kListeningValue[] = "listen_gmw";

constexpr std::pair<std::string_view, int> kTrackingKinds[] = {
    {"client", kTrackClient},
    {"game", kTrackGame},
    {"in game", kTrackInGame},
    {"in game - cu", kTrackInGameCustom},
};
/// Kind, category, action, label and value.
constexpr int kTrackedEventFields = 5;

CGSPacketOut ParseMoviePacket(std::string_view text) {
  CGSPacketOut packet;
  for (const std::string& field : CVector(text, "<CHS>")) packet.AddField(field);
  return packet;
}

bool SendWithoutSession(CHubHandle* hub, const CGSPacket& packet) {
  const CHubLock lock(hub);
  return hub && hub->SendPacket(nullptr, packet) == kHubOk;
}

void ListenToPlatformOnce(FlashCall& call) {
  CHubSession& session = call.game.GetSession();
  if (StringToInt(session.GetCustom(kListeningValue)) != 0) return;
  SetSessionCustom(session, kListeningValue, "1");
  openapi::IPlatform& platform = call.game.GetPlatform();
  platform.Subscribe(openapi::kEveryMessage, [&mini_game = call.mini_game](openapi::IIncoming& incoming) {
    mini_game.ForwardPlatformMessage(incoming);
  });
  platform.SubscribePlayerDialogs();
}

/// (the JSON of a whole envelope). Movies expect 1 even when the hub refuses the packet.
void OpenapiSend(FlashCall& call) {
  ListenToPlatformOnce(call);
  CGSPacketOut packet;
  packet.AddInt(openapi::kPlatformPacketId).AddText("").AddText(call.Text(0));
  SendWithoutSession(call.game.GetHubServices(), packet);
  call.answer = 1;
}

/// (packet): whether it was sent.
void SendGS(FlashCall& call) {
  call.answer = call.game.GetSession().Send(ParseMoviePacket(call.Text(0)));
}

/// (packet): whether it was sent.
void SendSessionGS(FlashCall& call) {
  if (CHubHandle* hub = call.game.GetHubServices()) {
    call.answer = SendWithoutSession(hub, ParseMoviePacket(call.Text(0)));
  }
}

/// The values by which a session says which of the movie's tables it serves.
CQMVar MakeTableValues(const std::string& table, const std::string& running) {
  return VarMap({{"custom", VarMap({{"qm", table}, {"running", running}})}});
}

/// (table): the module's own session the first time, and a new one for that table ever after.
void GetSessionId(FlashCall& call) {
  const std::string own_id = call.game.GetSession().GetSessionId();
  if (!std::exchange(call.state.requests.session_id_given, true)) {
    call.answer = own_id;
    return;
  }
  CHubHandle* hub = call.game.GetHubServices();
  if (!hub) return;
  const std::string id = call.game.CreateAdditionalSession();
  call.answer = id;
  hub->UpdateSessionVars(id.c_str(), MakeTableValues(call.Text(0), "1").Set("forward_packets_to_session", own_id));
}

/// (session id, table, running): the session id.
void SetTableRunning(FlashCall& call) {
  call.answer.Assign(call.Tree(0));
  if (CHubHandle* hub = call.game.GetHubServices()) {
    hub->UpdateSessionVars(call.Text(0).c_str(), MakeTableValues(call.Text(1), call.Text(2)));
  }
}

/// ("amount:amount:balance:details"). An empty balance stands for the present one.
void SetGameRecord(FlashCall& call) {
  const CVector parts(call.Text(0), ":");
  const auto part = [&parts](std::size_t index) { return index < parts.size() ? parts[index] : std::string(); };
  CHubSession& session = call.game.GetSession();
  CGameRoundInfo record = MakeGameRoundInfo();
  record.module_code = session.GetModuleCode();
  record.first_amount = StringToInt64(part(0));
  record.second_amount = StringToInt64(part(1));
  record.balance = part(2).empty() ? call.game.GetGameBalance()->GetBalance() : StringToInt64(part(2));
  record.details = UrlDecode(part(3));
  session.SetGameRecord(record);
}

/// 0 for an unknown name.
int GetTrackingKind(std::string_view name) {
  const std::string lower_case = ToLowerCase(name);
  for (const auto& [known, kind] : kTrackingKinds) {
    if (known == lower_case) return kind;
  }
  return 0;
}

/// (a list of events)
void ReportAnalytics(FlashCall& call) {
  const IQMVar& events = call.Tree(0);
  for (int i = 0; i < events.GetChildCount(); ++i) {
    const IQMVar& event = events.FindChildAt(i);
    if (event.GetChildCount() < kTrackedEventFields) continue;
    const auto field = [&event](int index) { return VarToExactText(event.FindChildAt(index)); };
    const std::string value = field(4);
    call.game.TrackEvent(GetTrackingKind(field(0)), field(1), field(2), field(3),
                         value.empty() ? kNoTrackValue : StringToInt64(value));
  }
}

/// On a platform connection (the JSON of an error message), else (error code, close the game).
void GenericError(FlashCall& call) {
  CHubHandle* hub = call.game.GetHubServices();
  if (!hub) return;
  if (hub->GetConnectionMode() == ConnectionMode::Platform) {
    openapi::IPlatform& platform = call.game.GetPlatform();
    if (const auto error = openapi::ParseMessageJson(call.Text(0), platform.GetMarshallers())) {
      platform.HandleError(*error, openapi::kSystemErrorCode);
    }
  } else if (call.Count() >= 2) {
    call.game.ReportIfSessionError(call.Int(0), call.Int(1) == 1);
  }
}

void OpenLogin(FlashCall& call) {
  if (CHubHandle* hub = call.game.GetHubServices()) hub->OpenLogin();
}

/// (two texts for the hub). The token follows in "flSetTempToken".
void GetTempToken(FlashCall& call) {
  call.game.AddHubRequest(call.Text(0), call.Text(1),
                          [&mini_game = call.mini_game](const IQMVar& answer) { mini_game.OnTempToken(answer); });
}

/// The features follow in "flSetGameFeatureSet".
void GetGameFeatureSet(FlashCall& call) {
  call.game.GetPlatform().Send(
      openapi::GetActivatedGameFeaturesRequest(),
      [&mini_game = call.mini_game](openapi::IIncoming& reply) { mini_game.OnGameFeatureSet(reply); });
}

/// (kind, line, detail). Any kind but kExternalLogOther goes as the game's.
void WriteExternalLog(FlashCall& call) {
  const int kind = call.Int(0) == kExternalLogOther ? kExternalLogOther : kExternalLogGame;
  call.game.WriteExternalLog(kind, call.Text(1), call.Text(2), EmptyVar());
}

constexpr FlashMethod kMethods[] = {
    {"dlOpenapiSend", OpenapiSend, FlashStage::Early},
    {"dlSendGS", SendGS, FlashStage::Early},
    {"dlSendSessionGS", SendSessionGS, FlashStage::Early},
    {"dlGetSessionID", GetSessionId, FlashStage::Early},
    {"dlSetTableRunning", SetTableRunning, FlashStage::Early},
    {"dlSetGameRecord", SetGameRecord},
    {"dlReportGoogleAnalytics", ReportAnalytics},
    {"dlGenericError", GenericError},
    {"dlOpenLogin", OpenLogin},
    {"dlGetTempToken", GetTempToken},
    {"dlGetGameFeatureSet", GetGameFeatureSet},
    {"dlExternalLog", WriteExternalLog},
};

}  // namespace

FlashMethods TrafficMethods() {
  return kMethods;
}

}  // namespace vendrel
