#pragma once

#include <string>

#include "comm/hub_handle.h"
#include "vendrel/lobby_database.h"

// Handles on the lobby database and what it hands out, as CHubPart describes them.

namespace vendrel {

class CLobbyNode;

class CLobbyField final : public CHubPart<ILobbyDatabaseField> {
 public:
  using CHubPart::CHubPart;
  const char* GetText() override { return Ask(&ILobbyDatabaseField::GetText, nullptr); }
  const IQMVar* GetValue() override { return Ask(&ILobbyDatabaseField::GetValue, nullptr); }
};

class CLobbyNodeList final : public CHubPart<ILobbyDatabaseNodeList> {
 public:
  using CHubPart::CHubPart;
  int GetCount() override { return Ask(&ILobbyDatabaseNodeList::GetCount, 0); }
  ILobbyDatabaseNode* GetAt(int index) override;
  /// GetAt as the node's handle.
  CLobbyNode* NodeAt(int index);
};

class CLobbyNode final : public CHubPart<ILobbyDatabaseNode> {
 public:
  using CHubPart::CHubPart;
  const std::string& GetId() override;
  const char* GetName() override { return Ask(&ILobbyDatabaseNode::GetName, ""); }
  const char* GetHelpTopic() override { return Ask(&ILobbyDatabaseNode::GetHelpTopic, ""); }
  bool HasField(const std::string& name) override { return Ask(&ILobbyDatabaseNode::HasField, false, name); }
  CLobbyField* GetField(const std::string& name) override {
    return hub().Wrap<CLobbyField>(Ask(&ILobbyDatabaseNode::GetField, nullptr, name));
  }
  CLobbyNodeList* GetChildren() override {
    return hub().Wrap<CLobbyNodeList>(Ask(&ILobbyDatabaseNode::GetChildren, nullptr));
  }
  bool TestState() override { return Ask(&ILobbyDatabaseNode::TestState, false); }
  bool Matches(int kind) override { return Ask<bool, int>(&ILobbyDatabaseNode::Matches, false, kind); }
  bool Matches(const char* module_name) override {
    return Ask<bool, const char*>(&ILobbyDatabaseNode::Matches, false, module_name);
  }
};

class CLobbyView final : public CHubPart<ILobbyDatabaseView> {
 public:
  using CHubPart::CHubPart;
  CLobbyNode* GetSelectedCategory() override {
    return hub().Wrap<CLobbyNode>(Ask(&ILobbyDatabaseView::GetSelectedCategory, nullptr));
  }
  CLobbyNode* GetSelectedGame() override {
    return hub().Wrap<CLobbyNode>(Ask(&ILobbyDatabaseView::GetSelectedGame, nullptr));
  }
};

/// The lobby database. Its lock is the module's as a whole: the first Lock takes the hub's lock and then the
/// database's, in that one order, so that nothing that runs under it takes the hub's lock anew, and a reader that runs
/// inside a call made under the lock (a lobby event that the hub delivers there) shares it in place of locking the
/// database a second time. The last Unlock lets go of both, the database's first.
class CLobbyHandle final : public CHubPart<ILobbyDatabase> {
 public:
  using CHubPart::CHubPart;
  void Lock() override;
  void Unlock() override;
  CLobbyNode* FindGame(const char* game_code) override {
    return hub().Wrap<CLobbyNode>(Ask(&ILobbyDatabase::FindGame, nullptr, game_code));
  }
  CLobbyNodeList* GetCategories() override {
    return hub().Wrap<CLobbyNodeList>(Ask(&ILobbyDatabase::GetCategories, nullptr));
  }
  const char* GetSpecialId(int kind) override { return Ask(&ILobbyDatabase::GetSpecialId, nullptr, kind); }
  CLobbyView* GetView(const char* name) override {
    return hub().Wrap<CLobbyView>(Ask(&ILobbyDatabase::GetView, nullptr, name));
  }
  void AddListener(ILobbyDatabaseEventListener* listener, const char* id) override {
    Tell(&ILobbyDatabase::AddListener, listener, id);
  }
  /// Balances an AddListener, so it goes also after the leave.
  void RemoveListener(const char* id) override { target().RemoveListener(id); }

 private:
  /// The levels that the module holds; only the outermost reached the database. Those taken after the leave did not.
  int depth_ = 0;
  bool passed_ = false;
};

}  // namespace vendrel
