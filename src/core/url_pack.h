#pragma once

#include <cstddef>
#include <string>

#include "core/var.h"
#include "vendrel/url_pack.h"

namespace vendrel {

class IEngineSource;

/// A web page to show: address templates with a priority each, and the tags that fill them. Host thread only.
class CURLPack : public UrlPackData {
 public:
  CURLPack() = default;
  /// A copy of a pack of the hub's.
  explicit CURLPack(const UrlPackData& data) : UrlPackData(data) {}

  /// Replaces all but the tags. `url_list` is a text or a list of texts, of which the empty ones are skipped.
  /// `number_list` is an integer or a list; a URL for which no number is left gets 100.
  void Load(const IQMVar& url_list, const IQMVar& number_list);

  /// Sets a tag to the URL-encoded value.
  void SetTag(const std::string& name, const std::string& value);

  /// The URL at `index` with its tags filled; empty when there is none.
  std::string GetUrl(std::size_t index) const;

  /// The same without the form data that may follow a "|", which is no part of the address: what the system's opener
  /// is given, and what it may refuse and log.
  std::string GetAddress(std::size_t index) const;

  /// The first URL as stored, its tags not filled; empty when there is none.
  std::string GetFirstUrl() const;

  /// The place of the URL at `index` in the order of priority; 0 when the pack has no rank for it.
  int GetRank(std::size_t index) const;

  /// What a browser is to navigate to: the URLs that AdmitBrowserAddress admits, a list for each rank of
  /// {"url", "post"}, the form data apart. Writes each, without its form data, to the host's log through `log`, which
  /// also tells each refusal and may be null. Empty when no URL is left.
  CQMVar AdmittedPages(IEngineSource* log) const;

  /// An HTML listing of the templates and tags, each written with XML entities.
  std::string DumpHtml() const;
};

}  // namespace vendrel
