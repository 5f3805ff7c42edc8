#pragma once

#include <string>

#include "host/browser_object.h"

namespace vendrel {

class CBaseHubGame;

/// The testers' window: a page that lists the test cases of the game and sends the chosen one as a cheat command. The
/// browser first loads the game's list, whose text is kept, and then the page, which asks for it. Without
/// "browser_tests" in the skin nothing is loaded. Host thread only.
class CCheatApplication final : private CChromiumBrowserHandler {
 public:
  /// The lists of Flash games lie in a folder of their own, which `virtual_flash` chooses. The game must outlive this.
  CCheatApplication(CBaseHubGame& game, bool virtual_flash);

  void ShowWindow();
  void HideWindow();
  /// Gives the browser its turn at each tick, and hides the window at any click. Always kNotHandled.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);

 private:
  void OnBrowserCreated() override;
  void OnLoadEnd(const std::u16string& url, int http_status) override;
  void OnTextPair(const std::u16string& which, const std::u16string& text) override;
  void OnFunctionCall(const CChromiumBrowserFunction& call) override;
  void OnTick();

  /// Empty once the module is closed.
  CChromiumBrowserObject Browser() const;

  CBaseHubGame& game_;
  const CGraphObject browser_;  ///< Empty when the skin has none.
  bool window_open_ = false;
  std::string data_url_;
  std::string test_data_;  ///< A JSON object; empty until it has arrived.
};

}  // namespace vendrel
