// The window that shows a banner's image, and its buttons.

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/download_bounds.h"
#include "core/file.h"
#include "core/png_decoder.h"
#include "core/url_download_thread.h"
#include "features/promo_banner/promo_banner.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr int kRetryDelayMs = 1000;
constexpr int kPlayDelayMs = 1000;

/// Fills a buffer of that size from the image's top left corner. What the image does not cover is transparent.
void CopyPixels(const DecodedImage& image, std::uint32_t* buffer, Size size) {
  if (size.width <= 0 || size.height <= 0) return;
  const auto width = static_cast<std::size_t>(size.width);
  std::fill_n(buffer, width * static_cast<std::size_t>(size.height), 0U);

  const auto image_width = static_cast<std::size_t>(image.width);
  const auto rows = static_cast<std::size_t>(std::min(size.height, image.height));
  for (std::size_t row = 0; row < rows; ++row) {
    std::memcpy(buffer + row * width, image.pixels.GetData() + row * image_width * DecodedImage::kBytesPerPixel,
                std::min(width, image_width) * DecodedImage::kBytesPerPixel);
  }
}

/// Gives the target the size and the pixels of a PNG. False when the one cannot be painted or the other not be read,
/// and when the module left on the way.
bool PaintImage(const CObject& target, CQMFile& file) {
  const auto canvas = target.GetImageObject();
  if (!canvas) return false;
  const std::optional<DecodedImage> image = DecodePngFromMemory(file);
  if (!image) return false;
  target.SetSize(image->width, image->height);
  // The host need not grant the size.
  const Size size = target.GetSize();
  const CPixelLock lock(canvas);
  if (!lock.pixels()) return false;
  CopyPixels(*image, lock.pixels(), size);
  return true;
}

}  // namespace

void CPromoBanner::ShowBannerWindow() {
  if (!banner_.image_url.empty() && !download_) {
    download_ = std::make_unique<CUrlDownloadThread>(banner_.image_url, DownloadBounds::kImageBytes);
  }
  const DownloadStatus status = download_ ? download_->GetStatus() : DownloadStatus::Done;
  if (status == DownloadStatus::Failed) {
    download_.reset();
  } else if (status == DownloadStatus::Running || !game_.IsIdle()) {
    game_.AddCallback(kRetryDelayMs, [this](const IQMVar&) { ShowBannerWindow(); });
  } else if (const std::unique_ptr<CUrlDownloadThread> download = std::move(download_)) {
    ShowImage(*download);
  } else {
    LoadMovie();
  }
}

void CPromoBanner::ShowImage(const CUrlDownloadThread& download) {
  CQMMemoryFile file(download.GetData().GetData(), download.GetData().GetSize());
  if (!PaintImage(CObject(game_, "promobanners_blackboard"), file)) return;
  const CObject text(game_, kTextName);
  text.SetText(banner_.text);
  text.SetVisible(!banner_.text.empty());
  CObject(game_, kWindowName).SetVisible(true);
  const CEngine engine(game_);
  // The module may have left while the window was being shown; then nothing was displayed.
  if (!engine) return;
  deadline_ = TimeAfter(engine.GetTime(), GetHideTimeoutMs());
  TrackBannerEvent(kCategory, "Display");
}

void CPromoBanner::HideWindow(const std::string& action) {
  deadline_.reset();
  showing_ = false;
  CObject(game_, kWindowName).SetVisible(false);
  TrackBannerEvent(kCategory, action);
}

int CPromoBanner::OnPlayButton(const IGraphObject*, const IQMVar&) {
  const CQMVar target = MakeTarget();
  game_.PlayClickSound();
  HideWindow(GetPlayAction());
  ScheduleTarget(kPlayDelayMs, target);
  return kHandled;
}

int CPromoBanner::OnCloseButton(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  const CObject confirmation(game_, "promobanners_close_dialog");
  if (confirmation.IsVisible()) {
    HideWindow("Close");
  } else {
    confirmation.SetVisible(true);
  }
  position_ = 1;
  return kHandled;
}

int CPromoBanner::OnHideButton(const IGraphObject*, const IQMVar&) {
  ScheduleNextBanner();
  game_.PlayClickSound();
  HideWindow("Close");
  return kHandled;
}

int CPromoBanner::OnHideForeverButton(const IGraphObject*, const IQMVar&) {
  game_.PlayClickSound();
  HideWindow("Don't display");
  DisableBanners();
  return kHandled;
}

int CPromoBanner::OnPointerEnter(const IGraphObject*, const IQMVar&) {
  hovered_ = true;
  return kHandled;
}

int CPromoBanner::OnPointerLeave(const IGraphObject*, const IQMVar&) {
  hovered_ = false;
  return kHandled;
}

}  // namespace vendrel
