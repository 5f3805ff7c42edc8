// Fills the amount formats from the hub's settings.

#include "core/amount_format.h"
#include "core/hub_lock.h"

namespace vendrel {
namespace {

struct FormatSetting {
  const char* key;
  std::string CFormatAmountStruct::*field;
};

constexpr FormatSetting kNumberFormats[] = {
    {"integer", &CFormatAmountStruct::integer},
    {"compact", &CFormatAmountStruct::compact},
    {"compact_cents", &CFormatAmountStruct::compact_cents},
    {"long", &CFormatAmountStruct::long_leading},
    {"long_cents", &CFormatAmountStruct::long_cents},
    {"long_thousands", &CFormatAmountStruct::long_thousands},
    {"coinsize", &CFormatAmountStruct::coinsize},
    {"coinsize_cent", &CFormatAmountStruct::coinsize_cent},
};

/// Replaces `field` by the currency's own setting or, when that does not exist, by the general one. An empty setting
/// changes nothing, so it exempts a currency from the general one. The caller holds the hub lock.
void ReadFormatSetting(std::string& field, IHubSettings& hub, const std::string& currency_code,
                       const std::string& key) {
  const char* value = nullptr;
  const auto read = [&](const std::string& name) { return hub.GetSetting(name.c_str(), &value) == kHubOk; };
  const std::string general = "format_" + key;
  const bool found = (!currency_code.empty() && read(general + "_" + currency_code)) || read(general);
  if (found && value && *value) field = value;
}

}  // namespace

CCurrencyFormatAmountStruct::CCurrencyFormatAmountStruct(IHubSettings* hub, const std::string& currency_code,
                                                         const std::string& currency_key) {
  if (!hub) return;
  const CHubLock lock(hub);
  ReadFormatSetting(currency, *hub, currency_code, "currency");
  if (!currency_key.empty()) ReadFormatSetting(currency, *hub, currency_code, currency_key);
  for (const auto& [key, field] : kNumberFormats) ReadFormatSetting(this->*field, *hub, currency_code, key);
}

CHubFormatAmountStruct::CHubFormatAmountStruct(IHubSettings* hub, const std::string& currency_code)
    : CCurrencyFormatAmountStruct(hub, currency_code, "balance") {}

}  // namespace vendrel
