#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/url_download_handler.h"
#include "features/game_master/game_master_page.h"
#include "vendrel/events.h"
#include "vendrel/var.h"

namespace vendrel {

class CBaseHubGame;
class IGraphObject;

/// A page of recommended games that the player can open over the module. Its template is fetched once, from the web or
/// from a local file; the recommendations are asked of the hub at each opening. The settings are the properties of
/// "window_gamemaster_browser". Host thread only, but for the end of the download.
class CGameMaster final : public CUrlDownloadHandler {
 public:
  /// Null unless the skin has "window_gamemaster".
  static std::unique_ptr<CGameMaster> Create(CBaseHubGame& game);

  /// Waits for a template that is still downloading.
  ~CGameMaster() override;

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The periodic turn: takes the downloaded template, and shows the page once the hub has the recommendations.
  int Update(const IGraphObject* source, const IQMVar& param);
  /// Answers "GameMasterOpen" and "GameMasterOpenGame", from whichever page or feature; kNotHandled for any other.
  int OnGameMasterCommand(const IGraphObject* source, const IQMVar& command);
  /// Opening only asks the hub; without a template the player gets an error instead, and the answer is kNotHandled.
  int SetOpen(bool open);

 private:
  /// How the template's download ended.
  struct Arrival {
    std::string url;
    std::string body;  ///< Empty after a failure.
  };

  explicit CGameMaster(CBaseHubGame& game);

  void LoadGameMasterSource(const std::string& source);
  /// On the download's thread.
  void OnUrlDownloaded(const char* url, const CQMData& data, DownloadStatus status) override;
  void TakeDownload();
  void OnDataReceived();

  int OnOpenButton(const IGraphObject* source, const IQMVar& param);
  int OnCloseButton(const IGraphObject* source, const IQMVar& param);
  int OnBrowserCommand(const IGraphObject* source, const IQMVar& param);
  void Track(const std::string& action, const std::string& label);

  CBaseHubGame& game_;
  GameMasterDesign design_;
  bool downloading_ = false;        ///< Spares the later ticks the mutex.
  std::optional<Arrival> arrival_;  ///< Guarded by the handler's mutex.
};

}  // namespace vendrel
