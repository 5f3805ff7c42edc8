#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/tags.h"
#include "core/var.h"

namespace vendrel {

class CHubHandle;

/// A read-only view of the client's server configuration. A missing key reads as the empty text.
class CServerConfig {
 public:
  explicit CServerConfig(CQMVar tree) : tree_(std::move(tree)) {}
  virtual ~CServerConfig() = default;

  std::string GetCasino() const { return Text("casino"); }
  std::string GetCasinoShort() const { return Text("casino_short"); }
  std::string GetLanguage() const { return Text("language"); }
  std::string GetClientPlatform() const { return Text("clientplatform"); }
  std::string GetClientType() const { return Text("clienttype"); }
  std::string GetEntityName() const { return Text("entityname"); }
  std::string GetSkin() const { return Text("skin"); }
  std::string GetSecret() const { return Text("secret"); }
  std::string GetSerial() const { return Text("serial"); }
  std::string GetHardwareSerial() const { return Text("hardwareserial"); }
  std::string GetRemoteIp() const { return Text("remoteip"); }
  std::string GetCurrency() const { return Text("currency"); }
  std::string GetSystemId() const { return Text("systemid"); }
  /// The servers for real or for play money. They live as long as the view.
  const IQMVar& GetServers(bool real) const { return tree_.FindChild(real ? "realservers" : "funservers"); }
  bool IsEnginePreview() const { return tree_.FindChild("engine_ispreview").GetInt() != 0; }

 protected:
  const CQMVar& tree() const { return tree_; }

 private:
  std::string Text(const char* key) const { return tree_.FindChild(key).GetString(); }

  CQMVar tree_;
};

/// A copy of the hub's configuration as it was when the object was made. It fills the tags that name its keys.
class CServerConfigCopy final : public CServerConfig, public ITagReplacer {
 public:
  /// The configuration is empty when `services` is null or has none.
  explicit CServerConfigCopy(CHubHandle* services);

  const IQMVar& GetTree() const { return tree(); }
  std::optional<std::string> ReplaceTag(const std::string& body) override;
};

}  // namespace vendrel
