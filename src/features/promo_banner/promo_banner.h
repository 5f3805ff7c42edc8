#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/engine_time.h"
#include "core/var.h"
#include "vendrel/events.h"

namespace vendrel {

class CBaseHubGame;
class CObject;
class CUrlDownloadThread;
class IGraphObject;

/// The host's content package that the banners and the game master draw on.
inline constexpr char kPromoPackage[] = "promobanners";

/// Shows the casino's promotion banners between rounds, one at a time, moving on by one position of the hub's list for
/// each finished round. A banner goes to the game's own movie when there is one; otherwise its image is downloaded into
/// "window_promobanners" or, when it has none, the banner movie in "promobanners_flash" plays it. Host thread only.
class CPromoBanner {
 public:
  /// Null unless the skin has "window_promobanners".
  static std::unique_ptr<CPromoBanner> Create(CBaseHubGame& game);

  /// Asks the hub for the banners and the host for their package.
  explicit CPromoBanner(CBaseHubGame& game);
  /// Waits for an image that is still downloading.
  ~CPromoBanner();

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// The periodic turn: brings up the next banner when it is due, and closes an image whose time is over.
  int Update(const IGraphObject* source, const IQMVar& param);
  /// The banner movie, or the game's own, has ended its banner. `reason` is the number of an ExitReason.
  void OnBannerExit(const IQMVar& reason);

 private:
  enum class ExitReason : int { Play = 1, Close = 2, HideForever = 3, TimeOut = 4 };

  /// One record of the hub's list.
  struct Banner {
    /// The type of a banner that leads to the game master. All others are ordinary.
    static constexpr int kGameMasterType = 2;

    int type = 0;
    std::string game_code;
    std::string text;
    std::string image_url;  ///< Empty for one that the banner movie plays.
    std::string action_url;
  };

  static constexpr char kWindowName[] = "window_promobanners";
  static constexpr char kMovieName[] = "promobanners_flash";
  static constexpr char kTextName[] = "promobanners_text";
  static constexpr char kCategory[] = "Promotion banner";
  static constexpr char kGameMasterCategory[] = "Game master promo banner";

  // Choosing a banner and acting on it: promo_banner.cpp.
  bool IsNextBannerDue();
  /// False when the list has nothing at that position.
  bool ShowBanner(int position);
  std::optional<Banner> PickBanner(int position);
  /// What a movie is told of the current banner.
  CQMVar MakeMovieRecord(const std::string& banner_url);
  /// What OpenBannerTarget needs of the current banner, which another may have replaced by the time that runs.
  CQMVar MakeTarget() const;
  void ScheduleTarget(int delay_ms, const IQMVar& target);
  void OpenBannerTarget(const IQMVar& target);
  void ScheduleNextBanner();
  void AllowNextBanner() { showing_ = false; }
  void DisableBanners();
  /// How long a banner stays, and how long the pause after one lasts.
  std::int64_t GetHideTimeoutMs();
  /// The action that is tracked when the player takes up the current banner.
  const char* GetPlayAction() const { return banner_.action_url.empty() ? "Open game" : "Click"; }
  void TrackBannerEvent(const std::string& category, const std::string& action);

  // The window: banner_window.cpp.
  /// Shows the current banner, or calls itself again later while its image or the end of the round is awaited.
  void ShowBannerWindow();
  void ShowImage(const CUrlDownloadThread& download);
  void HideWindow(const std::string& action);
  int OnPlayButton(const IGraphObject* source, const IQMVar& param);
  int OnCloseButton(const IGraphObject* source, const IQMVar& param);
  int OnHideButton(const IGraphObject* source, const IQMVar& param);
  int OnHideForeverButton(const IGraphObject* source, const IQMVar& param);
  int OnPointerEnter(const IGraphObject* source, const IQMVar& param);
  int OnPointerLeave(const IGraphObject* source, const IQMVar& param);

  // The banner movie: banner_movie.cpp.
  void LoadMovie();
  void HideMovie();
  int OnMovieCall(const IGraphObject* source, const IQMVar& param);
  void OnMovieReady(const CObject& movie);
  void OnMovieExit(const IQMVar& reason);
  void TrackMovieEvent(const std::string& action);

  CBaseHubGame& game_;
  /// The position that came up last, counted from 1; absent until the hub has the list.
  std::optional<int> position_;
  /// A banner is up or on its way, or the pause after one has not run out.
  bool showing_ = false;
  Banner banner_;
  bool hovered_ = false;
  /// When the window closes by itself. Set exactly while the window is up.
  std::optional<EngineTime> deadline_;
  std::unique_ptr<CUrlDownloadThread> download_;
};

}  // namespace vendrel
