/*
 * Carries out the calls of a handle that go through to the host's object. The plain setters share
 * one path: reach() asks the flag and yields the object, null ends the call with false, and
 * otherwise the host is called and its own result dropped. Button and browser calls go through a
 * CHostInterface instead, which asks the flag again at the call itself.
 */
#include "host/graph_handle.h"

#include "host/smart_message_box.h"

namespace vendrel {

// engine_ is declared before object_, so it is already set when the second initialiser tests it;
// the order of the two members must stay. The name is looked up once, here.
CGraphObject::CGraphObject(IHostOwner& owner, const TextArg& name)
    : engine_(owner), object_(engine_ ? engine_->FindObject(name.c_str()) : nullptr) {}

CGraphObject::CGraphObject(IHostOwner& owner, const IGraphObject* object)
    : engine_(owner), object_(engine_ ? const_cast<IGraphObject*>(object) : nullptr) {}

bool CGraphObject::SetVisible(bool visible) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetVisible(visible);
  return true;
}

bool CGraphObject::SetEnabled(bool enabled) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetEnabled(enabled);
  return true;
}

bool CGraphObject::SetText(const TextArg& text) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetText(text.c_str());
  return true;
}

bool CGraphObject::SetFont(const TextArg& font) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetFont(font.c_str());
  return true;
}

bool CGraphObject::SetColor(Color color) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetColor(color);
  return true;
}

bool CGraphObject::SetSize(int width, int height) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetSize(width, height);
  return true;
}

bool CGraphObject::SetPosition(int x, int y) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetPosition(x, y);
  return true;
}

bool CGraphObject::SetProperties(const IQMVar& properties) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetProperties(properties);
  return true;
}

bool CGraphObject::SetTimer(int milliseconds) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetTimer(milliseconds);
  return true;
}

bool CGraphObject::SetFocus() const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SetFocus();
  return true;
}

bool CGraphObject::SendEvent(Event event, const IQMVar& param) const {
  IGraphObject* object = reach();
  if (!object) return false;
  object->SendEvent(event, param);
  return true;
}

const IQMVar& CGraphObject::GetProperties() const {
  IGraphObject* object = reach();
  // A reference has to come back even without an object, and GetProperty searches it without a
  // test.
  if (!object) return EmptyVar();
  return object->GetProperties();
}

bool CGraphObject::SetChecked(bool checked) const {
  const auto button = GetButtonObject();
  if (!button) return false;
  button->SetChecked(checked);
  return true;
}

bool CGraphObject::IsChecked() const {
  const auto button = GetButtonObject();
  return button && button->IsChecked();
}

bool CGraphObject::ExecuteScript(const TextArg& script) const {
  const auto browser = GetBrowserObject();
  // Only 0 counts as success. Should the module leave between the test and the call, `->` leads to
  // the inert browser, whose -1 makes this false.
  return browser && browser->ExecuteScript(script.c_str()) == 0;
}

CGraphObject CGraphObject::HostParent() const {
  const IGraphObject* parent = GetParent();
  // A parent is found only while engine_ tests true, so the owner can be dereferenced here.
  return parent ? CGraphObject(*engine_.owner(), parent) : CGraphObject();
}

CGraphObject CGraphObject::HostChild(int index) const {
  const IGraphObject* child = GetChild(index);
  return child ? CGraphObject(*engine_.owner(), child) : CGraphObject();
}

ISmartMessageBox* CGraphObject::GetMessageBoxObject() const {
  return QueryInterface<ISmartMessageBox>(reach());
}

IGraphObject* CGraphObject::operator->() const {
  IGraphObject* object = reach();
  // Asked anew at each `->`: of two calls in a row, the first may reach the host and the second
  // the inert object.
  return object ? object : &InertObject();
}

}  // namespace vendrel
