#include "core/url_pack.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "core/client_log.h"
#include "core/numbers.h"
#include "core/tags.h"
#include "core/var.h"
#include "core/web.h"
#include "vendrel/graph_object.h"

namespace vendrel {
namespace {

constexpr int kDefaultNumber = 100;

/// The entries of a list; the value alone when it is of the kind `single`; else nothing.
std::vector<const IQMVar*> Entries(const IQMVar& value, VarType single) {
  if (value.GetType() == single) return {&value};
  std::vector<const IQMVar*> entries;
  for (int i = 0; i < value.GetChildCount(); ++i) entries.push_back(&value.FindChildAt(i));
  return entries;
}

/// The place of each of the first `count` numbers in ascending order.
std::vector<int> Rank(const std::vector<int>& numbers, std::size_t count) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // No standard sort would do: these very exchanges decide which of two equal URLs the browser tries first.
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (numbers[order[j]] > numbers[order[i]]) std::swap(order[j], order[i]);
    }
  }
  std::vector<int> ranks(count);
  for (std::size_t place = 0; place < count; ++place) ranks[order[place]] = static_cast<int>(place);
  return ranks;
}

/// A pack of the hub's may have fewer numbers and ranks than URLs.
int AtOr(const std::vector<int>& values, std::size_t index, int fallback) {
  return index < values.size() ? values[index] : fallback;
}

}  // namespace

void CURLPack::Load(const IQMVar& url_list, const IQMVar& number_list) {
  urls.clear();
  for (const IQMVar* entry : Entries(url_list, VarType::String)) {
    if (std::string url = VarToString(*entry); !url.empty()) urls.push_back(std::move(url));
  }
  numbers.clear();
  for (const IQMVar* entry : Entries(number_list, VarType::Int)) numbers.push_back(entry->GetInt());
  if (numbers.size() < urls.size()) numbers.resize(urls.size(), kDefaultNumber);
  ranks = Rank(numbers, urls.size());
}

void CURLPack::SetTag(const std::string& name, const std::string& value) {
  tags[name] = UrlEncode(value);
}

std::string CURLPack::GetUrl(std::size_t index) const {
  return index < urls.size() ? FormatWithTags(urls[index], tags) : std::string();
}

std::string CURLPack::GetAddress(std::size_t index) const {
  std::string url = GetUrl(index);
  url.resize(std::min(url.find('|'), url.size()));
  return url;
}

std::string CURLPack::GetFirstUrl() const {
  return urls.empty() ? std::string() : urls.front();
}

int CURLPack::GetRank(std::size_t index) const {
  return AtOr(ranks, index, 0);
}

CQMVar CURLPack::AdmittedPages(IEngineSource* log) const {
  CQMVar pages;
  for (std::size_t i = 0; i < urls.size(); ++i) {
    const std::string filled = GetUrl(i);
    const std::size_t bar = filled.find('|');
    // The hub's packs and a page's own addresses come from outside alike.
    const std::optional<std::string> url = AdmitBrowserAddress(filled.substr(0, bar), log);
    if (!url) continue;
    const std::string form_data = bar == std::string::npos ? std::string() : filled.substr(bar + 1);
    CClientLog(log).LogUrlAccess(*url);
    pages.GetOrCreateChildAt(GetRank(i)).Append(VarMap({{"url", *url}, {"post", form_data}}));
  }
  return pages;
}

std::string CURLPack::DumpHtml() const {
  std::string html;
  const auto add_line = [&html](const std::string& line) { html += line + "\t<br>\n"; };

  // The templates and tags come from the hub, and the dump is HTML.
  add_line("URLs:");
  for (std::size_t i = 0; i < urls.size(); ++i) {
    add_line("(" + FormatInt64(AtOr(numbers, i, kDefaultNumber)) + ") " + EscapeXmlEntities(urls[i]));
  }
  add_line("");
  add_line("Tags:");
  for (const auto& [name, value] : tags) add_line(EscapeXmlEntities(name) + " = " + EscapeXmlEntities(value));
  return html;
}

}  // namespace vendrel
