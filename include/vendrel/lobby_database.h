#pragma once

#include <cstdint>
#include <string>

#include "vendrel/var.h"

namespace vendrel {

// The lobby's catalogue of categories and games. The host owns all of it. Host thread only, and only between
// ILobbyDatabase::Lock and Unlock; nothing that it returns may be used after the lock is let go.

class ILobbyDatabaseNode;

/// One named value of a node.
class ILobbyDatabaseField {
 public:
  virtual const char* GetText() = 0;
  /// The value as a tree, or null.
  virtual const IQMVar* GetValue() = 0;

 protected:
  ~ILobbyDatabaseField() = default;
};

/// Nodes in lobby order.
class ILobbyDatabaseNodeList {
 public:
  virtual int GetCount() = 0;
  /// The node, or null.
  virtual ILobbyDatabaseNode* GetAt(int index) = 0;

 protected:
  ~ILobbyDatabaseNodeList() = default;
};

/// A category, a game or a variant of a game.
class ILobbyDatabaseNode {
 public:
  virtual const std::string& GetId() = 0;
  /// The name shown to the player.
  virtual const char* GetName() = 0;
  /// Empty when the node has none.
  virtual const char* GetHelpTopic() = 0;
  virtual bool HasField(const std::string& name) = 0;
  /// Null when the node has no such field.
  virtual ILobbyDatabaseField* GetField(const std::string& name) = 0;
  /// The games of a category or the variants of a game; null counts as none.
  virtual ILobbyDatabaseNodeList* GetChildren() = 0;
  /// A yes-or-no state whose meaning is the host's.
  virtual bool TestState() = 0;
  /// Whether the node is of that kind.
  virtual bool Matches(int kind) = 0;
  /// Whether the node holds that module.
  virtual bool Matches(const char* module_name) = 0;

 protected:
  ~ILobbyDatabaseNode() = default;
};

/// What a window of the lobby has selected.
class ILobbyDatabaseView {
 public:
  /// Null without a selection.
  virtual ILobbyDatabaseNode* GetSelectedCategory() = 0;
  /// Null without a selection.
  virtual ILobbyDatabaseNode* GetSelectedGame() = 0;

 protected:
  ~ILobbyDatabaseView() = default;
};

/// An argument of a lobby notification that the module does not look at: a number or a pointer of the host's.
using LobbyArgument = std::uintptr_t;

/// Implemented by the module to hear of changes. The host calls it on the host thread, possibly with the database
/// locked, but never so for OnEvent11, in which the module may take the lock. It gives its notifications no names, so
/// they go by their slots.
class ILobbyDatabaseEventListener {
 public:
  /// A flag that the listener keeps for the host; it starts true.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() = 0;
  virtual void OnEvent2(LobbyArgument) = 0;
  virtual void OnEvent3(LobbyArgument) = 0;
  virtual void OnEvent4(LobbyArgument) = 0;
  virtual void OnEvent5(LobbyArgument, LobbyArgument) = 0;
  virtual void OnEvent6(LobbyArgument, LobbyArgument) = 0;
  /// The node is valid during the call.
  virtual void OnEvent7(LobbyArgument, ILobbyDatabaseNode* node) = 0;
  virtual void OnEvent8(LobbyArgument, LobbyArgument) = 0;
  virtual void OnEvent9(LobbyArgument, LobbyArgument) = 0;
  virtual void OnEvent10() = 0;
  virtual void OnEvent11() = 0;
  virtual void OnEvent12() = 0;
  virtual void OnEvent13(LobbyArgument) = 0;
  virtual void OnEvent14(LobbyArgument) = 0;
  virtual ~ILobbyDatabaseEventListener() = default;
};

/// Implemented by the module to hear of changes to a view, under the same rules. The database is unlocked for
/// OnViewEvent4 and OnViewEvent5.
class ILobbyDatabaseViewListener {
 public:
  virtual void OnViewEvent0(LobbyArgument, LobbyArgument, LobbyArgument) = 0;
  virtual void OnViewEvent1(LobbyArgument) = 0;
  virtual void OnViewEvent2(LobbyArgument) = 0;
  virtual void OnViewEvent3(LobbyArgument, LobbyArgument) = 0;
  virtual void OnViewEvent4() = 0;
  virtual void OnViewEvent5() = 0;

 protected:
  ~ILobbyDatabaseViewListener() = default;
};

/// The database itself, from IHubServices::GetLobbyDatabase.
class ILobbyDatabase {
 public:
  /// Takes the database for the caller alone. Not re-entrant; who needs the hub lock too takes that first.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  /// The record of a game, or null.
  virtual ILobbyDatabaseNode* FindGame(const char* game_code) = 0;
  /// Null counts as none.
  virtual ILobbyDatabaseNodeList* GetCategories() = 0;
  /// The id of the special category or game of that kind; null counts as empty.
  virtual const char* GetSpecialId(int kind) = 0;
  /// The view of that name, or null.
  virtual ILobbyDatabaseView* GetView(const char* name) = 0;
  /// Registers a listener, which stays the module's and must be removed before it dies.
  virtual void AddListener(ILobbyDatabaseEventListener* listener, const char* id) = 0;
  /// The listener of that id is called no more. An unknown id is ignored.
  virtual void RemoveListener(const char* id) = 0;

 protected:
  ~ILobbyDatabase() = default;
};

}  // namespace vendrel
