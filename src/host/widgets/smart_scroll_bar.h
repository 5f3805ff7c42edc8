#pragma once

#include "host/smart_graph_object.h"
#include "host/widgets/slide_animation.h"
#include "vendrel/list_objects.h"

namespace vendrel {

/// The widget "smartscrollbar": a host scroll bar that shows itself, with the skin's animation descriptions, only while
/// there is more than a page. When the host object is no scroll bar, getters give 0 and setters -1.
class CSmartScrollBar : public CSmartGraphObject {
 public:
  CSmartScrollBar(IGraphObject& host, IHostOwner& owner) : CSmartGraphObject(host, owner), bar_(host) {}

  void* GetInterface(InterfaceId id) override;

 private:
  /// A member, not a base, because a scroll bar and a graph object each have their own GetPosition.
  class Bar final : public IScrollBarObject {
   public:
    explicit Bar(IGraphObject& host)
        : host_(host), host_bar_(QueryInterface<IScrollBarObject>(&host)), animation_(&host) {}

    int GetPosition() override { return host_bar_ ? host_bar_->GetPosition() : 0; }
    int GetPageSize() override { return host_bar_ ? host_bar_->GetPageSize() : 0; }
    int GetRange() override { return host_bar_ ? host_bar_->GetRange() : 0; }
    void Reserved3() override;
    int SetPosition(int position) override { return host_bar_ ? host_bar_->SetPosition(position) : -1; }
    int SetRange(int total) override;
    int SetPageSize(int page) override;
    int SetStep(int step) override { return host_bar_ ? host_bar_->SetStep(step) : -1; }

   private:
    void UpdateVisibility();

    IGraphObject& host_;
    IScrollBarObject* const host_bar_;
    CSlideAnimationBase animation_;
  };

  Bar bar_;
};

}  // namespace vendrel
