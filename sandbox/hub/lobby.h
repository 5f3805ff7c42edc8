#pragma once

#include <map>
#include <memory>
#include <string>

#include "sandbox/hub/call_gate.h"
#include "vendrel/lobby_database.h"

namespace vendrel::sandbox {

/// The lobby's catalogue. Its lock is not re-entrant, and nothing in it may be read without that lock.
class LobbyDatabase final : public ILobbyDatabase, private ILobbyDatabaseView {
 public:
  explicit LobbyDatabase(CallGate& gate);
  ~LobbyDatabase();

  /// Replaces the catalogue by a description, in which everything is optional:
  ///
  ///     {"categories": [NODE], "games": [NODE], "special": {"KIND": ID}, "selected": {"category": ID, "game": ID}}
  ///     NODE = {"id", "name", "help", "state", "kinds": [NUMBER], "modules": [NAME], "fields": {}, "children": [NODE]}
  ///
  /// A game's code is its id. "games" holds those that are in no category. The view "lobby" has the selection.
  void Load(const Var& description);

  /// Calls OnEvent`slot` (2 to 14) of every enabled listener, with the node of that id where one is passed.
  /// Throws Error for another slot.
  void Notify(int slot, const std::string& node_id = {});

  bool locked() const { return locked_; }
  /// Breaks a rule for a lock or a listener that was left behind, and forgets it.
  void CheckBalanced();

  void Lock() override;
  void Unlock() override;
  ILobbyDatabaseNode* FindGame(const char* game_code) override;
  ILobbyDatabaseNodeList* GetCategories() override;
  const char* GetSpecialId(int kind) override;
  ILobbyDatabaseView* GetView(const char* name) override;
  void AddListener(ILobbyDatabaseEventListener* listener, const char* id) override;
  void RemoveListener(const char* id) override;

 private:
  class Node;

  ILobbyDatabaseNode* GetSelectedCategory() override;
  ILobbyDatabaseNode* GetSelectedGame() override;

  /// CallGate::Admit for a read of the catalogue.
  bool AdmitRead(std::string_view operation);
  Node* FindGameNode(const std::string& id);

  CallGate& gate_;
  Var description_;
  std::unique_ptr<Node> categories_;
  std::unique_ptr<Node> loose_games_;
  std::map<std::string, ILobbyDatabaseEventListener*> listeners_;
  bool locked_ = false;
};

}  // namespace vendrel::sandbox
