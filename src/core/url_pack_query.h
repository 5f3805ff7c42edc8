#pragma once

#include <cstdint>
#include <string>

#include "core/url_pack.h"

namespace vendrel {

class IEngineSource;
class IHubUrlPacks;

/// Asks the hub for a named URL pack without blocking: Start, then Poll until it is true. Host thread only; it takes
/// the hub lock itself. It can be neither copied nor moved, as the hub points at its pack while a query is open.
class CUrlPackQuery {
 public:
  /// Copies the request. `hub` must outlive the query; when it is null, every query is over at once and not done.
  CUrlPackQuery(const CURLPack& request, IHubUrlPacks* hub);
  /// Cancels an open query.
  ~CUrlPackQuery();

  CUrlPackQuery(const CUrlPackQuery&) = delete;
  CUrlPackQuery& operator=(const CUrlPackQuery&) = delete;

  /// Opens a query in place of any that is open. A page, a movie or the skin may give the name, and the hub takes it
  /// as it is: so a name that is not plain (IsPlainName) opens none, and the refusal goes to the host's log through
  /// `log`, which may be null. The query is then over at once and not done.
  void Start(const std::string& name, IEngineSource* log);

  /// True when no query is open any more: it was answered, it failed, or 30 seconds have passed.
  bool Poll();

  /// Ends an open query.
  void Cancel();

  /// Whether the last query was answered.
  bool done() const { return done_; }

  /// The answer when done; before that, and after a failure, the request.
  const CURLPack& pack() const { return pack_; }
  CURLPack& pack() { return pack_; }

 private:
  static constexpr int kNoQuery = -1;

  CURLPack pack_;
  IHubUrlPacks* hub_;
  std::uint32_t start_ = 0;
  bool done_ = false;
  int query_id_ = kNoQuery;
};

}  // namespace vendrel
