/*
 * Quotes and escapes each argument and joins them with commas into one call.
 */
#include "features/side_bar/js_creator.h"

#include "core/web.h"

namespace vendrel {

JSCreator& JSCreator::AddArgument(std::string_view value) {
  if (!arguments_.empty()) arguments_ += ',';
  arguments_ += '"' + EscapeJsString(value) + '"';
  return *this;
}

}  // namespace vendrel
