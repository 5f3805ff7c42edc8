#pragma once

#include <string>

namespace vendrel {

class CBaseHubGame;

/// What the regulator requires to be on screen during a table session.
struct RegulationCodes {
  std::string aams_code;
  std::string rop_code;
  std::string rop_timestamp;  ///< A date of the form YYYY-MM-DD is shown as DD-MM-YYYY, anything else as it is.
};

/// Fills the objects "text_GROUP_KEY" from the templates "txt_GROUP_KEY", and hides those that stay empty. The groups
/// are "tablebalance", "bringmoney" and "bringmoney2"; the keys, which are also the templates' tags, "aamscode",
/// "ropcode" and "roptimestamp".
void ShowRegulationTexts(CBaseHubGame& game, const RegulationCodes& codes);

}  // namespace vendrel
