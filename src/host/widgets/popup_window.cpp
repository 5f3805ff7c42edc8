/*
 * Answers page commands and the close event for a popup window that the skin supplies.
 * OnObjectEvent picks events by the name of their source and hands commands to OnBrowserCommand,
 * where a request to open ends in Open. Once a page has loaded, a script sends its title back as a
 * further command, which names the window. Window and browser are looked up by name at each use,
 * so nothing is remembered between calls.
 */
#include "host/widgets/popup_window.h"

#include <cstdint>
#include <string>

#include "core/case_map.h"
#include "core/numbers.h"
#include "core/scale_point.h"
#include "core/web.h"
#include "host/browser_object.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

constexpr char kWindowName[] = "window_popup";
constexpr char kBrowserName[] = "popup_browser";
constexpr char kReportTitleScript[] =
    "location.href='htcmd:settitle?title=' + document.getElementsByTagName('title')[0].innerHTML";

/// The screen position at which the window lies in the middle of its parent.
Point CenteredPosition(const CObject& window, const CObject& root) {
  Point offset;
  if (const CGraphObject parent = window.HostParent()) {
    const Size outer = parent.GetSize();
    const Size inner = window.GetSize();
    // A popup of 400 x 300 in a parent of 800 x 600 leaves 400 x 300 to spare and gets the offset
    // 200, 150; with the main window at 100, 50 it lands at 300, 200. A popup larger than its
    // parent gets a negative offset.
    const Point spare{ClampToInt(std::int64_t{outer.width} - inner.width),
                      ClampToInt(std::int64_t{outer.height} - inner.height)};
    offset = ScalePoint(spare, 0.5f);
  }
  const auto main_window = root.GetWindowObject();
  const Point origin = main_window ? main_window->GetWindowPosition() : Point{};
  return {ClampToInt(std::int64_t{origin.x} + offset.x), ClampToInt(std::int64_t{origin.y} + offset.y)};
}

}  // namespace

std::unique_ptr<CPopupWindow> CreatePopupWindow(IHostOwner& owner) {
  return CObject(owner, kWindowName) ? std::make_unique<CPopupWindow>(owner) : nullptr;
}

int CPopupWindow::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (event == Event::PageCommand && NameOf(owner_, source) == kBrowserName) return OnBrowserCommand(source, param);
  if (event == Event::Close && NameOf(owner_, source) == kWindowName) return OnClose();
  return OnUnhandled(source, param);
}

int CPopupWindow::OnBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  const std::string command = Utf8ToLower(param.FindChild("command").GetString());
  const IQMVar& arguments = param.FindChild("params");
  // Stands before the test of the source, which would drop the requests of other pages.
  if (command == "openpopup") Open(arguments);
  if (NameOf(owner_, source) != kBrowserName) return kNotHandled;

  if (command == "closepopup") {
    CObject(owner_, kWindowName).SetVisible(false);
    return kHandled;
  }
  if (command == "loaded") {
    const CObject browser(owner_, source);
    // The title comes back as "settitle". On a page without a title element the script fails, and
    // the window keeps the text that Open gave it.
    browser.ExecuteScript(kReportTitleScript);
    browser.SetVisible(true);
    return kHandled;
  }
  if (command == "settitle") {
    const std::string title = VarToExactText(arguments.FindChild("title"));
    CObject(owner_, kWindowName).SetText(title + " - " + CObject(owner_, kRootName).GetText());
  }
  return kNotHandled;
}

int CPopupWindow::OnClose() {
  const CObject window(owner_, kWindowName);
  window.SetVisible(false);
  // Replaces the page, which could otherwise go on running in the hidden window.
  CChromiumBrowserObject(owner_, kBrowserName, window.host()).OpenUrl("about:blank");
  return kHandled;
}

void CPopupWindow::Open(const IQMVar& request) {
  const CObject window(owner_, kWindowName);
  const CChromiumBrowserObject browser(owner_, kBrowserName, window.host());
  if (!browser) return;

  const std::string address = UrlDecode(VarToExactText(request.FindChild("src")));
  if (address.empty()) {
    browser.SetText(UrlDecode(VarToExactText(request.FindChild("contents"))));
  } else if (!browser.OpenOutsideUrl(address)) {
    return;
  }

  const Size size{request.FindChild("width").GetInt(), request.FindChild("height").GetInt()};
  const Point position{request.FindChild("left").GetInt(), request.FindChild("top").GetInt()};
  const CObject root(owner_, kRootName);
  if (size != Size{}) window.SetSize(size);
  // The size has to be set first, because centering reads it. Position 0, 0 counts as none given,
  // so it centers the popup too.
  window.SetPosition(position == Point{} ? CenteredPosition(window, root) : position);
  // Takes the title of an earlier page away until the new page reports its own.
  window.SetText(root.GetText());
  window.SetVisible(true);
}

}  // namespace vendrel
