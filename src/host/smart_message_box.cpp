#include "host/smart_message_box.h"

namespace vendrel {

bool NotificationMatches(const IQMVar& params, const std::string& key, std::string_view value) {
  return params.HasChild(key.c_str()) && (value.empty() || value == params.FindChild(key.c_str()).GetString());
}

}  // namespace vendrel
