// Mentions of host and hub interfaces for the host-reach check. A line that the check must refuse ends with
// "refused:" and what it is refused as (several, separated by commas, where one line holds several mentions); every
// other line must pass. tests/lint/reach_test.py reads this file.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/graph_handle.h"
#include "host/graph_object_proxy.h"
#include "tests/lint/planted/handle.h"
#include "vendrel/game.h"
#include "vendrel/hub_services.h"
#include "vendrel/lobby_database.h"
#include "vendrel/session.h"

namespace vendrel::planted {

// The ways of keeping a raw interface that a text pattern over members named with "_" let through.
struct CKeeper {
  IGraphObject* target;             // refused: member
  std::vector<IGraphObject*> kept;  // refused: member
  struct CNested {
    IEngine* engine;  // refused: member
  } nested;
  std::unique_ptr<IGraphObject, void (*)(IGraphObject*)> owned;  // refused: member
  std::reference_wrapper<IEngine> engine;                        // refused: member
  std::pair<int, ISession*> session;                             // refused: member
  std::function<void(IWindowObject*)> on_window;                 // refused: member
  IEngine* const fixed = nullptr;                                // refused: member
  IGraphObject* children[4];                                     // refused: member
  static ILobbyDatabase* database;                               // refused: member

  // What may be kept: a pointer to const tells objects apart, and a handle reaches nothing once the module has left.
  const IGraphObject* seen = nullptr;
  std::vector<const IGraphObject*> seen_all;
  CGraphObject handle;
  CHostInterface<IButtonObject> button;
  const ISession* current = nullptr;
};

template <typename T>
struct CHolder {
  T* held = nullptr;
  IEffectChannel* channel = nullptr;  // refused: member
};

using EnginePointer = IEngine*;                      // refused: alias
typedef ITextObject* TextPointer;                    // refused: alias
using Holders = std::vector<CHolder<IGraphObject>>;  // refused: alias
using Handles = std::vector<CGraphObject>;

class CFakeObject : public IGraphObject {};  // refused: base
class CWidget : public CGraphObjectProxy {
 public:
  // Unqualified, through the widget's own IGraphObject.
  void* AskSeven() { return GetInterface(InterfaceId{7}); }  // refused: asks for an interface
};

void Keep(IGraphObject* object);                       // refused: parameter
void KeepNode(ILobbyDatabaseNode& node);               // refused: parameter
void KeepCallback(void (*callback)(IEngine* engine));  // refused: parameter
void Look(const IGraphObject* object, const ISession& session);
IEngine* Engine();  // refused: return type
const IEngine* LookAtEngine();
void Fill(IQMVar& value);  // The module's own interface.

template <typename Method>
void Take(Method) {}

// `leaky` stands for a handle that hands out the raw interface, as only the handle layer may.
void Use(const CGraphObject& handle, const CPlantedHandle& leaky, void* pointer) {
  IGraphObject* raw = leaky.get();  // refused: variable
  handle.SetVisible(true);
  raw->SetText("kept across a call out");
  auto deduced = leaky.get();  // refused: deduced variable
  handle.SetVisible(false);
  deduced->SetText("kept as well");
  handle->SetText("asked at each use");
  Take(&IGraphObject::GetInterface);                                // refused: asks for an interface
  (void)handle->GetInterface(InterfaceId::Button);                  // refused: asks for an interface
  (void)QueryInterface<IButtonObject>(leaky.get());                 // refused: asks for an interface
  (void)static_cast<IButtonObject*>(pointer);                       // refused: cast
  delete new std::vector<IGraphObject*>();                          // refused: new
  auto pick = [](IEditObject* edit) { return edit; };               // refused: parameter, lambda's return type
  auto give = [&leaky]() -> IGraphObject* { return leaky.get(); };  // refused: lambda's return type
  auto name = [&handle]() { return handle.GetName(); };
  (void)pick;
  (void)give;
  (void)name;
}

// The contract fixes the types of what overrides it.
class CListener : public ILobbyDatabaseEventListener {
 public:
  void OnEvent7(LobbyArgument, ILobbyDatabaseNode* node) override;
  void Watch(ILobbyDatabaseNode* node);  // refused: parameter
};

void CListener::OnEvent7(LobbyArgument, ILobbyDatabaseNode* node) {
  ILobbyDatabaseNode* copy = node;  // refused: variable
  Watch(copy);
}

class CGameLike : public IGame {
 public:
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) override;
  int OnModuleMessage(IGraphObject* source, const IQMVar& message) override;
};

// An export: the contract fixes its type, as it fixes an override's. A function of C++ linkage is no export.
extern "C" IGame* PlantedInitialize(IEngine* engine, const IQMVar* params);
IGame* PlantedMake(IEngine* engine, const IQMVar* params);  // refused: parameter

}  // namespace vendrel::planted
