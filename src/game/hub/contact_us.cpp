// The ways to customer support: a page of the skin's choosing, or the channel that the server names.

#include "comm/hub_session.h"
#include "comm/packet_ids.h"
#include "core/strings.h"
#include "core/web.h"
#include "game/hub/hub_game.h"
#include "host/browser_object.h"
#include "host/object_content.h"

namespace vendrel {
namespace {

// The static window serves offline play and answers that name no channel. The other two show the
// server's answer: a message as text, or a page at an address.
constexpr char kStaticWindow[] = "window_contactus";
constexpr char kTextWindow[] = "window_onlinecontactus";
constexpr char kWebWindow[] = "window_onlinecontactus2";

// The server's answer.
constexpr int kChannelField = 2;
constexpr int kAddressField = 3;
constexpr int kMessageField = 4;
// Sent as a number in the channel field. OpenContactWindows ignores a number that is not listed
// here.
enum class Channel : int { Window = 0, OutsideBrowser = 1 };

// Whether the configuration has a page for this mode. In real mode "urlid" or "urlid_realmode"
// will do, while "urlid_funmode" alone does not count. In modes other than fun and real the answer
// is no, so the caller goes on to the static window or the server.
bool NamesPage(const IQMVar& configuration, GameMode mode) {
  if (mode != GameMode::Fun && mode != GameMode::Real) return false;
  return configuration.HasChild("urlid") ||
         configuration.HasChild(mode == GameMode::Real ? "urlid_realmode" : "urlid_funmode");
}

void ShowOnlineWindow(CBaseHubGame& game, const std::string& address, const std::string& message) {
  // The page is used only when there is an address and no message. If both came, the message wins;
  // if neither did, the text window opens with an empty message.
  if (!address.empty() && message.empty()) {
    // The window appears only after its browser has taken the address, so a refused one does not
    // leave an empty window.
    if (CChromiumBrowserObject(game, "onlinecontactus2_browser").OpenOutsideUrl(address)) {
      CObject(game, kWebWindow).SetVisible(true);
    }
  } else {
    SetBrowserMessageText(CObject(game, "onlinecontactus_browser"), message,
                          game.GetSetting("onlinecontactus_template"));
    CObject(game, kTextWindow).SetVisible(true);
  }
}

int CloseOnClick(CBaseHubGame& game, const char* window) {
  game.PlayClickSound();
  CObject(game, window).SetVisible(false);
  return kHandled;
}

int ServePageCommand(CBaseHubGame& game, const char* window, const IGraphObject* source, const IQMVar& param) {
  // "close" is handled here, as it concerns only the window that holds the page. Anything else the
  // page asks for goes to the module's general command handler.
  if (VarToString(param.FindChild("command")) == "close") {
    CObject(game, window).SetVisible(false);
  } else {
    game.OnCommand(source, param);
  }
  return kHandled;
}

}  // namespace

// Tries the skin's own page first. Without one, offline play gets the static window at once, and
// the other modes ask the server, whose answer OpenContactWindows turns into a window or an
// outside address.
int CBaseHubGame::OnContactUsButton(const IGraphObject* source, const IQMVar& param) {
  TrackEvent(kTrackClient, "Contact us", "Click", "", kNoTrackValue);
  // A menu entry brings its configuration along; the button has it in its properties.
  const CQMVar configuration(param.HasChild("action") ? param : CObject(*this, source).GetProperties());
  const GameMode mode = GetSession().GetGameMode();
  if (NamesPage(configuration, mode)) {
    OpenPage(configuration);
    return kHandled;
  }
  PlayClickSound();
  // Offline there is no server that could name a channel.
  if (mode == GameMode::Offline) {
    CObject(*this, kStaticWindow).SetVisible(true);
  } else {
    GetSession().Send(MakePacket(PacketId::ContactUs));
  }
  return kHandled;
}

void CBaseHubGame::OpenContactWindows(CGSPacketIn& packet) {
  // A non-zero sub id or an empty channel field leads to the static window, so the player still
  // gets some contact details. The empty field must be caught here, before it is converted to a
  // number below.
  if (packet.GetSubId() != 0 || packet.GetField(kChannelField).empty()) {
    CObject(*this, kStaticWindow).SetVisible(true);
    return;
  }
  // The cast does not check the range. The branches below compare with both known channels, so any
  // other number opens nothing.
  const auto channel = static_cast<Channel>(StringToInt(packet.GetField(kChannelField)));
  const std::string& address = packet.GetField(kAddressField);
  if (channel == Channel::Window) {
    ShowOnlineWindow(*this, address, packet.GetField(kMessageField));
  } else if (channel == Channel::OutsideBrowser) {
    // The channel may be a page or a mail address; the server must not be able to name a program.
    ShellOpenAnsi(*this, address, OutsideAddress::WebOrMail);
  }
}

int CBaseHubGame::OnContactUsClose(const IGraphObject*, const IQMVar&) {
  return CloseOnClick(*this, kStaticWindow);
}

int CBaseHubGame::OnOnlineContactUsOk(const IGraphObject*, const IQMVar&) {
  return CloseOnClick(*this, kTextWindow);
}

int CBaseHubGame::OnOnlineContactUs2Ok(const IGraphObject*, const IQMVar&) {
  return CloseOnClick(*this, kWebWindow);
}

// The two browser handlers differ only in the window that a "close" from the page hides, which
// must be the one its browser sits in.
int CBaseHubGame::OnOnlineContactUsBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  return ServePageCommand(*this, kTextWindow, source, param);
}

int CBaseHubGame::OnOnlineContactUs2BrowserCommand(const IGraphObject* source, const IQMVar& param) {
  return ServePageCommand(*this, kWebWindow, source, param);
}

}  // namespace vendrel
