#pragma once

namespace vendrel {

class CSmartObjectRegistry;

/// The registry group of the toolkit's own component types.
inline constexpr char kBaseComponentGroup[] = "basegame";

/// Registers every widget of the toolkit under the "component-type" by which a skin asks for it.
void RegisterBaseComponentTypes(CSmartObjectRegistry& registry);

}  // namespace vendrel
