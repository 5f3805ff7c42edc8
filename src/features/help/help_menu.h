#pragma once

#include <string>
#include <string_view>

// The menu of the help pages: categories, their games, and a topic for each variant of a game.

namespace vendrel {

class CLobbyHandle;

/// The casino's templates, from which all of the menu's markup comes. Any other brackets in them stay as written.
struct HelpMenuTemplates {
  std::string category;  ///< For a category, and for a game among others: [name], [id], [items].
  std::string game;      ///< For one topic: [helptopic], [name].
};

/// The menu of the whole catalogue. The caller holds the database's lock.
std::string WriteHelpMenu(CLobbyHandle& database, const HelpMenuTemplates& templates);

/// Whether this is the special category at which the menu never opens. The caller holds the database's lock.
bool IsUnselectableCategory(CLobbyHandle& database, std::string_view category_id);

/// The id of a category or a game as the page knows it: with "-" for every space.
std::string ToMenuId(std::string_view id);

}  // namespace vendrel
