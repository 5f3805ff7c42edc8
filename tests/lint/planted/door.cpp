// A door for the host-reach check: widgets that answer a contract interface themselves. The test lists this file as
// a door, so that a contract interface as a base class passes, and so does an override of GetInterface that calls on
// to its base's where it hands the widget out through AsOwnInterface; everything else is checked as anywhere. Lines
// are marked as in mentions.cpp.

#include "host/host_interface.h"
#include "host/smart_graph_object.h"
#include "vendrel/control_objects.h"

namespace vendrel::planted {

class CDoorButton : public CSmartGraphObject, public IButtonObject {
 public:
  using CSmartGraphObject::CSmartGraphObject;

  void* GetInterface(InterfaceId id) override {
    return id == InterfaceId::Button ? AsOwnInterface<CButtonHandle>(this) : CSmartGraphObject::GetInterface(id);
  }

  // A raw interface kept or asked for inside a door is still refused.
  void Remember() {
    IGraphObject* raw = nullptr;  // refused: variable
    (void)raw;
  }
  void* Peek() { return CSmartGraphObject::GetInterface(InterfaceId::Button); }  // refused: asks for an interface
};

// A GetInterface that hands nothing of its own out may not ask on.
class CDoorPanel : public CSmartGraphObject {
 public:
  using CSmartGraphObject::CSmartGraphObject;
  void* GetInterface(InterfaceId id) override {
    return CSmartGraphObject::GetInterface(id);  // refused: asks for an interface
  }
};

// Only a contract interface itself passes as a base; one inside a template argument does not.
template <typename T>
class CDoorBase {};
class CDoorHolder : public CDoorBase<IGraphObject*> {};  // refused: base

}  // namespace vendrel::planted
