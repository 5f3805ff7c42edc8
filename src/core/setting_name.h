#pragma once

#include <string_view>

// What of a host setting's name a text from outside may choose.

namespace vendrel {

class IEngine;

/// Whether a text from outside may stand in the name of a host setting, or of a node in one: only a plain name
/// (IsPlainName), which can neither choose the rest of the name, nor reach another node of the host's registry, nor
/// break a line of the host's files. Another is logged to `engine`, which may be null, as "Not stored, no WHAT: " and
/// the text in the form of a refusal (LoggedRefusal). Host thread only when an engine is given.
bool AdmitSettingName(std::string_view text, std::string_view what, IEngine* engine);

}  // namespace vendrel
