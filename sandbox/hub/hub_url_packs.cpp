// The hub's URL-pack queries.

#include "sandbox/hub/hub.h"

namespace vendrel::sandbox {

int Hub::RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) {
  Var tags = Var::Map();
  if (request) {
    for (const auto& [tag, value] : request->tags) tags.Set(tag, value);
  }
  if (!Effect("RequestUrlPack", name, tags)) return kHubFailed;
  *query_id = ++last_query_id_;
  url_queries_[*query_id] = {name, request};
  return kHubOk;
}

Hub::UrlQuery* Hub::LookUpQuery(int query_id) {
  UrlQuery* query = FindEntry(url_queries_, query_id);
  if (!query) calls.transcript().Fail("the URL-pack query " + std::to_string(query_id) + " is not open");
  return query;
}

int Hub::GetUrlPack(int query_id, const UrlPackData** pack) {
  UrlQuery* query = calls.AdmitLocked("GetUrlPack") ? LookUpQuery(query_id) : nullptr;
  const UrlPack* known = query ? FindEntry(url_packs, query->name) : nullptr;
  if (!known) return kHubFailed;
  if (known->pending_polls == UrlPack::kNever || query->polls++ < known->pending_polls) return kUrlPackPending;

  // The request is read only now, so that the sanitizer sees one that did not live long enough.
  if (query->request) query->answer.tags = query->request->tags;
  for (const auto& [tag, value] : known->tags) query->answer.tags[tag] = value;
  query->answer.urls = known->echo && query->request ? query->request->urls : known->urls;
  query->answer.numbers = known->numbers;
  query->answer.numbers.resize(query->answer.urls.size());
  query->answer.ranks = known->ranks;
  *pack = &query->answer;
  return kHubOk;
}

int Hub::ReleaseUrlPack(int query_id) {
  const UrlQuery* query = calls.Note("ReleaseUrlPack") ? LookUpQuery(query_id) : nullptr;
  if (!query) return kHubFailed;
  calls.transcript().Record("hub", "ReleaseUrlPack", query->name);
  url_queries_.erase(query_id);
  return kHubOk;
}

}  // namespace vendrel::sandbox
