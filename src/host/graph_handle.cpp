#include "host/graph_handle.h"

#include "host/smart_message_box.h"

namespace vendrel {

CGraphObject::CGraphObject(IHostOwner& owner, const TextArg& name)
    : engine_(owner), object_(engine_ ? engine_->FindObject(name.c_str()) : nullptr) {}

CGraphObject::CGraphObject(IHostOwner& owner, IGraphObject* object)
    : engine_(owner), object_(engine_ ? object : nullptr) {}

bool CGraphObject::SetVisible(bool visible) const {
  if (!object_) return false;
  object_->SetVisible(visible);
  return true;
}

bool CGraphObject::SetEnabled(bool enabled) const {
  if (!object_) return false;
  object_->SetEnabled(enabled);
  return true;
}

bool CGraphObject::SetText(const TextArg& text) const {
  if (!object_) return false;
  object_->SetText(text.c_str());
  return true;
}

bool CGraphObject::SetFont(const TextArg& font) const {
  if (!object_) return false;
  object_->SetFont(font.c_str());
  return true;
}

bool CGraphObject::SetColor(Color color) const {
  if (!object_) return false;
  object_->SetColor(color);
  return true;
}

bool CGraphObject::SetSize(int width, int height) const {
  if (!object_) return false;
  object_->SetSize(width, height);
  return true;
}

bool CGraphObject::SetPosition(int x, int y) const {
  if (!object_) return false;
  object_->SetPosition(x, y);
  return true;
}

bool CGraphObject::SetProperties(const IQMVar& properties) const {
  if (!object_) return false;
  object_->SetProperties(properties);
  return true;
}

bool CGraphObject::SetTimer(int milliseconds) const {
  if (!object_) return false;
  object_->SetTimer(milliseconds);
  return true;
}

bool CGraphObject::SetFocus() const {
  if (!object_) return false;
  object_->SetFocus();
  return true;
}

bool CGraphObject::SendEvent(Event event, const IQMVar& param) const {
  if (!object_) return false;
  object_->SendEvent(event, param);
  return true;
}

const IQMVar& CGraphObject::GetProperties() const {
  if (!object_) return EmptyVar();
  return object_->GetProperties();
}

bool CGraphObject::SetChecked(bool checked) const {
  IButtonObject* button = GetButtonObject();
  if (!button) return false;
  button->SetChecked(checked);
  return true;
}

bool CGraphObject::IsChecked() const {
  IButtonObject* button = GetButtonObject();
  return button && button->IsChecked();
}

bool CGraphObject::ExecuteScript(const TextArg& script) const {
  IBrowserObject* browser = GetBrowserObject();
  return browser && browser->ExecuteScript(script.c_str()) == 0;
}

ISmartMessageBox* CGraphObject::GetMessageBoxObject() const {
  return QueryInterface<ISmartMessageBox>(object_);
}

}  // namespace vendrel
