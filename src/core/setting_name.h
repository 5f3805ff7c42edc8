#pragma once

#include <string_view>

// What of a host setting's name a text from outside may choose.

namespace vendrel {

class IEngine;

/// Whether a text from outside may stand in the name of a host setting, or of a node in one: one letter, digit, "_",
/// "-" or "." at least, and nothing else. So the text cannot choose the rest of the name, reach another node of the
/// host's registry or break a line of the host's files.
bool IsSettingNamePart(std::string_view text);

/// IsSettingNamePart; a text that fails it is logged to `engine`, which may be null, as "Not stored, no WHAT: " and
/// the text in the form of a refusal (LoggedRefusal). Host thread only when an engine is given.
bool AdmitSettingNamePart(std::string_view text, std::string_view what, IEngine* engine);

}  // namespace vendrel
