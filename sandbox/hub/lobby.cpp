#include "sandbox/hub/lobby.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vendrel::sandbox {
namespace {

class Field final : public ILobbyDatabaseField {
 public:
  explicit Field(const Var& value) : value_(value) {}

  const char* GetText() override { return value_.GetString(); }
  const IQMVar* GetValue() override { return &value_; }

 private:
  const Var& value_;
};

bool ListHas(const Var& list, const std::string& text) {
  return std::any_of(list.children().begin(), list.children().end(),
                     [&text](const auto& entry) { return entry.second.GetString() == text; });
}

void Deliver(ILobbyDatabaseEventListener& listener, int slot, ILobbyDatabaseNode* node) {
  // clang-format off
  switch (slot) {
    case 2: return listener.OnEvent2(0);
    case 3: return listener.OnEvent3(0);
    case 4: return listener.OnEvent4(0);
    case 5: return listener.OnEvent5(0, 0);
    case 6: return listener.OnEvent6(0, 0);
    case 7: return listener.OnEvent7(0, node);
    case 8: return listener.OnEvent8(0, 0);
    case 9: return listener.OnEvent9(0, 0);
    case 10: return listener.OnEvent10();
    case 11: return listener.OnEvent11();
    case 12: return listener.OnEvent12();
    case 13: return listener.OnEvent13(0);
    case 14: return listener.OnEvent14(0);
    default: throw Error("the lobby has no notification " + std::to_string(slot));
  }
  // clang-format on
}

}  // namespace

/// A view of one node of the description, and the list of its children.
class LobbyDatabase::Node final : public ILobbyDatabaseNode, public ILobbyDatabaseNodeList {
 public:
  Node(const Var& description, const Var& children)
      : description_(description), id_(description.FindChild("id").GetString()) {
    for (const auto& [name, value] : description.FindChild("fields").children()) fields_.emplace(name, value);
    for (int i = 0; i < children.GetChildCount(); ++i) {
      const Var& child = children.FindChildAt(i);
      children_.push_back(std::make_unique<Node>(child, child.FindChild("children")));
    }
  }

  /// The first node of that id that lies at least `depth` levels below this one.
  Node* Find(const std::string& id, int depth) {
    if (depth <= 0 && id == id_) return this;
    for (const auto& child : children_) {
      if (Node* found = child->Find(id, depth - 1)) return found;
    }
    return nullptr;
  }

  const std::string& GetId() override { return id_; }
  const char* GetName() override { return description_.FindChild("name").GetString(); }
  const char* GetHelpTopic() override { return description_.FindChild("help").GetString(); }
  bool HasField(const std::string& name) override { return fields_.contains(name); }
  ILobbyDatabaseField* GetField(const std::string& name) override { return FindEntry(fields_, name); }
  ILobbyDatabaseNodeList* GetChildren() override { return this; }
  bool TestState() override { return description_.FindChild("state").GetInt() != 0; }
  bool Matches(int kind) override { return ListHas(description_.FindChild("kinds"), std::to_string(kind)); }
  bool Matches(const char* module_name) override { return ListHas(description_.FindChild("modules"), module_name); }

  int GetCount() override { return static_cast<int>(children_.size()); }
  ILobbyDatabaseNode* GetAt(int index) override {
    return index >= 0 && index < GetCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
  }

 private:
  const Var& description_;
  std::string id_;
  std::map<std::string, Field> fields_;
  std::vector<std::unique_ptr<Node>> children_;
};

LobbyDatabase::LobbyDatabase(CallGate& gate) : gate_(gate) {
  Load(Var::Null());
}

LobbyDatabase::~LobbyDatabase() = default;

void LobbyDatabase::Load(const Var& description) {
  description_ = description;
  categories_ = std::make_unique<Node>(Var::Null(), description_.FindChild("categories"));
  loose_games_ = std::make_unique<Node>(Var::Null(), description_.FindChild("games"));
}

void LobbyDatabase::Notify(int slot, const std::string& node_id) {
  Node* node = categories_->Find(node_id, 1);
  if (!node) node = FindGameNode(node_id);
  for (const auto& [id, listener] : std::map(listeners_)) {
    if (listeners_.contains(id) && listener->IsEnabled()) Deliver(*listener, slot, node);
  }
}

void LobbyDatabase::CheckBalanced() {
  if (std::exchange(locked_, false)) gate_.transcript().Fail("the lobby database is still locked");
  for (const auto& [id, listener] : std::exchange(listeners_, {})) {
    gate_.transcript().Fail("the lobby listener " + Quote(id) + " was not removed");
  }
}

void LobbyDatabase::Lock() {
  if (gate_.Note("lobby Lock") && std::exchange(locked_, true)) {
    gate_.transcript().Fail("the lobby database was locked twice");
  }
}

void LobbyDatabase::Unlock() {
  if (gate_.Note("lobby Unlock") && !std::exchange(locked_, false)) {
    gate_.transcript().Fail("the lobby database was unlocked without being locked");
  }
}

ILobbyDatabaseNode* LobbyDatabase::FindGame(const char* game_code) {
  return AdmitRead("FindGame") ? FindGameNode(game_code) : nullptr;
}

ILobbyDatabaseNodeList* LobbyDatabase::GetCategories() {
  return AdmitRead("GetCategories") ? categories_.get() : nullptr;
}

const char* LobbyDatabase::GetSpecialId(int kind) {
  return AdmitRead("GetSpecialId") ? description_.FindChild("special").FindChildAt(kind).GetString() : nullptr;
}

ILobbyDatabaseView* LobbyDatabase::GetView(const char* name) {
  if (!AdmitRead("GetView") || std::string_view(name) != "lobby") return nullptr;
  return this;
}

void LobbyDatabase::AddListener(ILobbyDatabaseEventListener* listener, const char* id) {
  if (!gate_.Note("AddListener")) return;
  gate_.transcript().Record("lobby", "AddListener", id);
  listeners_[id] = listener;
}

void LobbyDatabase::RemoveListener(const char* id) {
  if (!gate_.Note("RemoveListener")) return;
  gate_.transcript().Record("lobby", "RemoveListener", id);
  listeners_.erase(id);
}

ILobbyDatabaseNode* LobbyDatabase::GetSelectedCategory() {
  if (!AdmitRead("GetSelectedCategory")) return nullptr;
  return categories_->Find(description_.FindChild("selected").FindChild("category").GetString(), 1);
}

ILobbyDatabaseNode* LobbyDatabase::GetSelectedGame() {
  if (!AdmitRead("GetSelectedGame")) return nullptr;
  return FindGameNode(description_.FindChild("selected").FindChild("game").GetString());
}

bool LobbyDatabase::AdmitRead(std::string_view operation) {
  if (!gate_.Admit(operation)) return false;
  if (!locked_) gate_.transcript().Fail("the lobby's " + std::string(operation) + " was called without its lock");
  return true;
}

LobbyDatabase::Node* LobbyDatabase::FindGameNode(const std::string& id) {
  Node* game = categories_->Find(id, 2);
  return game ? game : loose_games_->Find(id, 1);
}

}  // namespace vendrel::sandbox
