#include "comm/server_config.h"

#include "comm/hub_handle.h"

#include "core/hub_lock.h"

namespace vendrel {
namespace {

CQMVar CopyConfiguration(CHubHandle* services) {
  if (!services) return {};
  const CHubLock lock(services);
  const IQMVar* tree = nullptr;
  services->GetServerConfig(&tree);
  return tree ? CQMVar(*tree) : CQMVar();
}

}  // namespace

CServerConfigCopy::CServerConfigCopy(CHubHandle* services) : CServerConfig(CopyConfiguration(services)) {}

std::optional<std::string> CServerConfigCopy::ReplaceTag(const std::string& body) {
  if (!tree().HasChild(body.c_str())) return std::nullopt;
  return tree().FindChild(body.c_str()).GetString();
}

}  // namespace vendrel
