#pragma once

#include <string>
#include <vector>

namespace vendrel {

/// The usual platform traffic: the JSON texts of balance notifications of one to four entries, in their envelopes.
/// Every protocol benchmark works through all of them in one iteration, and the long play plays them in turn.
inline std::vector<std::string> BalanceEnvelopes() {
  const char* const kEntries[] = {
      R"({"_type":"com.qm.casino.platform.balance.MonetaryBalanceData","amount":"1234.56","delta":"-2.50"})",
      R"({"_type":"com.qm.casino.platform.balance.FunBonusBalanceData","amount":"40.00","delta":"0.00"})",
      R"({"_type":"com.qm.casino.platform.balance.FreespinBalanceData","amount":12})",
      R"({"_type":"com.qm.casino.platform.balance.VennabrixBalanceData","bonusId":"88213","vennabrixsCount":3})",
  };
  std::vector<std::string> texts;
  std::string entries;
  for (const char* entry : kEntries) {
    entries.append(entries.empty() ? "" : ",").append(entry);
    texts.push_back(R"({"data":{"_type":"com.qm.casino.platform.balance.BalanceNotification","balance":[)" + entries +
                    R"(],"windowId":"S1"},"qualifier":"com.qm.casino.platform","subscriptionId":"client-S1-0"})");
  }
  return texts;
}

}  // namespace vendrel
