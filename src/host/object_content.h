#pragma once

#include <string>
#include <string_view>

#include "host/graph_handle.h"

// Putting content into skin objects.

namespace vendrel {

/// Enters a text into an edit field unit by unit, as if it were typed. Does nothing for a null field.
void TypeText(std::string_view text, const CEditHandle& edit);

/// Shows the skin's bitmap `bitmap`_`suffix` when there is one, else `bitmap`. Answers whether the object got a size
/// from either.
bool SetObjectBitmap(const CGraphObject& object, const std::string& bitmap, const std::string& suffix = {});

/// Hands a message to the setText function of a browser's page. Unless `page_template` is empty the message is first
/// put into it; its tags are [message], [customersupport], [downloadurl] and [datadir]. Answers whether the script ran.
bool SetBrowserMessageText(const CGraphObject& browser, const std::string& message, const std::string& page_template);

}  // namespace vendrel
