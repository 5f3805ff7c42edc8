// The queue of message boxes, and the texts that the server sends for them.

#include <algorithm>
#include <utility>

#include "comm/hub_session.h"
#include "comm/server_text.h"
#include "core/hub_lock.h"
#include "core/log_text.h"
#include "core/strings.h"
#include "core/time_text.h"
#include "game/base/base_game.h"
#include "host/object_content.h"
#include "host/object_group.h"
#include "host/skin_values.h"
#include "os/clock.h"
#include "vendrel/hub_objects.h"
#include "vendrel/hub_services.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

constexpr char kMessageBoxName[] = "window_messagebox";

/// The local time that lies an offset away from the start of the present minute.
std::string FormatTimeFromNow(std::int64_t offset_ms, const std::string& pattern) {
  constexpr int kSecondsPerMinute = 60;
  constexpr int kMsPerSecond = 1000;
  // Whole division drops the seconds: a clock at 125 gives 120, and an offset of 90000 ms then
  // makes 210.
  const std::int64_t minute = os::WallClock() / kSecondsPerMinute * kSecondsPerMinute;
  return FormatLocalTime(pattern.empty() ? "%Y-%m-%d %H:%M" : pattern, minute + offset_ms / kMsPerSecond);
}

}  // namespace

void CBaseGame::QueueMessageBox(MessageBoxParams message) {
  message_queue_.push_back(std::move(message));
}

// Gives the first queued message that finds a box to that box, and returns what its Show answers.
// A message leaves the queue before a box is sought, so one that finds none is dropped and the
// next is tried.
bool CBaseGame::ServeMessageBoxQueue() {
  while (!message_queue_.empty()) {
    MessageBoxParams message = std::move(message_queue_.front());
    message_queue_.pop_front();
    if (ISmartMessageBox* box = FindMessageBox(message.params)) {
      box->Enqueue(std::move(message));
      return box->Show();
    }
  }
  return false;
}

// A message without "gamearea" goes to the common box. One with an area goes to the first window
// whose box claims it, and the windows after that are not asked; null means that none did.
ISmartMessageBox* CBaseGame::FindMessageBox(const IQMVar& params) {
  if (!params.HasChild("gamearea")) return CObject(*this, kMessageBoxName).GetMessageBoxObject();
  const Rect area = VarToRect(params.FindChild("gamearea"));
  for (const IGraphObject* window : CObjects(*this, "window_messagebox_mgv")) {
    ISmartMessageBox* box = CObject(*this, window).GetMessageBoxObject();
    if (box && box->ClaimArea(area, /*match_only=*/false)) return box;
  }
  return nullptr;
}

void CBaseGame::DismissMessageBoxes(const std::string& key, const std::string& value) {
  const CObjectLN windows(*this, kMessageBoxName);
  const CGraphObject window(*this, windows.Get());
  if (!window) return;

  // Both waiting lists, this queue and the box's own, are cleared of matches before the shown
  // message is closed. Otherwise the calls at the end could bring up a message that was just
  // dismissed.
  std::erase_if(message_queue_,
                [&](const MessageBoxParams& message) { return NotificationMatches(message.params, key, value); });
  ISmartMessageBox* box = CObject(*this, kMessageBoxName).GetMessageBoxObject();
  if (box) box->RemoveMatching(key, value);
  // A visible box that shows some other message stays as it is.
  if (!window.IsVisible() || !NotificationMatches(window.GetProperties(), key, value)) return;

  windows.SetVisible(false);
  if (box) box->ForgetShown();
  SetBrowserMessageText(CObject(*this, "messagebox_browser"), "", GetStringOption("messagebox_template"));
  // The queue goes first. The box is asked to show what it still holds only when serving the queue
  // answered false.
  if (!ServeMessageBoxQueue() && box) box->Show();
}

void CBaseGame::OnDialogShown(const std::string& box_name, const std::string& message_id, int type) {
  CHubHandle* hub = GetHubServices();
  CHubSession* session = GetHubSession();
  if (!hub || !session) return;
  // Held until the function returns, so the observer is both fetched and called under the lock.
  const CHubLock lock(hub);
  if (CHubDialogObserver* observer = hub->DialogObserver()) {
    // The id is the server's, and the observer may log it or pass it to a tracker, so it takes the trackers' rule.
    observer->OnDialogShown(session->GetSessionId(), box_name.c_str(), LoggableText(message_id).c_str(), type);
  }
}

// Field `first` is the text, and names and values follow in pairs. With first 2 and count 5 the
// end is 7: field 2 is the text, and 3 with 4 and 5 with 6 are the pairs. A negative count takes
// in the rest of the packet.
void CBaseGame::ShowServerDialog(const CGSPacket& packet, int first, int count) {
  // The sum is made in 64 bits and then clamped, so a large count cannot overflow. The loop also
  // stops at the packet's own field count.
  const int end = count < 0 ? packet.GetFieldCount() : ClampToInt(std::int64_t{first} + count);
  const std::string& text = packet.GetField(first);
  TagValues values;
  for (int i = first + 1; i < std::min(end, packet.GetFieldCount()); i += 2) {
    // This key ends the reading at once: its value goes to OnServerText together with the text,
    // and no ordinary box follows, whatever the answer.
    if (packet.GetField(i) == kCustomDialogKey) {
      OnServerText(packet.GetField(i + 1), text);
      return;
    }
    values[packet.GetField(i)] = packet.GetField(i + 1);
  }

  const std::string message = FormatServerText(*this, text, values);
  // Indexing adds an empty "displayType" when none was sent. The message has been formatted by
  // then, so the added entry cannot affect it.
  CQMVar params = VarMap({{"messageicon", GetMessageIconCode(values["displayType"])}});
  if (const auto id = values.find("messageId"); id != values.end()) params.Set("messageId", id->second);
  ShowMessageBox(message, params);
}

bool CBaseGame::OnServerText(const std::string&, const std::string&) {
  return false;
}

// [gamename;module code], and [starttime;server's text;milliseconds from now] or the same with "endtime".
std::optional<std::string> CBaseGame::ReplaceTag(const std::string& tag) {
  constexpr std::size_t kArgumentPart = 1;
  constexpr std::size_t kOffsetPart = 2;
  const CVector parts(tag, ";");
  if (parts.size() <= kArgumentPart) return std::nullopt;

  if (parts[0] == "gamename") return GetGameName(parts[kArgumentPart], /*short_name=*/false);
  if (parts[0] != "starttime" && parts[0] != "endtime") return std::nullopt;
  // For "starttime;18:30;5400000" the answer is "18:30" when "server_time" is set and not 0.
  // Otherwise it is the start of this minute plus 5400 seconds, and only that way needs the third
  // part.
  if (GetInt64Option("server_time", 0) != 0) return parts[kArgumentPart];
  if (parts.size() <= kOffsetPart) return std::nullopt;
  return FormatTimeFromNow(StringToInt64(parts[kOffsetPart]), GetStringOption("format_localtime"));
}

void CBaseGame::LoadMessageTypes() {
  const CEngine host{*this};
  const IQMVar& types = host.GetSetting("messagetypes_error");
  for (int i = 0; i < types.GetChildCount(); ++i) {
    const char* type = types.GetChildName(i);
    const IQMVar& codes = types.FindChild(type);
    // The setting lists codes under each type, and this turns it round to find a type by its code.
    // A code listed under two types keeps the later one.
    for (int j = 0; j < codes.GetChildCount(); ++j) message_types_[codes.FindChildAt(j).GetInt()] = type;
  }
}

std::string CBaseGame::GetMessageTypeForCode(int code) {
  const auto found = message_types_.find(code);
  return found != message_types_.end() ? found->second : GetStringOption("messagetypes_default");
}

}  // namespace vendrel
