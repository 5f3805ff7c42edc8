#pragma once

#include <json/value.h>

// The hub's feed of recommendations:
//
//     {"likeTreshold": 5, "categories": [{"id", "title", "games": [{"sh": GAME CODE}], "likedGames": [...]}]}
//
// A list may also come as an object. A member of the wrong kind counts as absent, and unknown ones are passed on.

namespace vendrel {

class CLobbyHandle;
struct GameMasterDesign;

/// The number of rounds below which the liked games are preferred; 0 when the feed has no usable one.
int GetLikeThreshold(const Json::Value& feed);

/// The array of the feed's categories that have at least three games known to the lobby, with only those games, each
/// given its "title", jackpot "jp" and code "sh" from its record. The caller holds the database's lock.
Json::Value SelectCategories(const Json::Value& feed, bool prefer_liked, CLobbyHandle& lobby,
                             const GameMasterDesign& design);

}  // namespace vendrel
