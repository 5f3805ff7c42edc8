#pragma once

#include "host/smart_graph_object.h"
#include "host/widgets/slide_animation.h"
#include "vendrel/list_objects.h"

namespace vendrel {

/// The widget "smartscrollbar": a host scroll bar that shows itself, with the skin's animation descriptions, only while
/// there is more than a page. When the host object is no scroll bar, getters give 0 and setters -1.
class CSmartScrollBar : public CSmartGraphObject {
 public:
  CSmartScrollBar(const IGraphObject& host, IHostOwner& owner) : CSmartGraphObject(host, owner), bar_(*this) {}

  void* GetInterface(InterfaceId id) override;

 private:
  /// A member, not a base, because a scroll bar and a graph object each have their own GetPosition.
  class Bar final : public IScrollBarObject {
   public:
    explicit Bar(CSmartGraphObject& widget) : widget_(widget), animation_(widget.owner(), widget.host().get()) {}

    int GetPosition() override { return HostBar()->GetPosition(); }
    int GetPageSize() override { return HostBar()->GetPageSize(); }
    int GetRange() override { return HostBar()->GetRange(); }
    void Reserved3() override { HostBar()->Reserved3(); }
    int SetPosition(int position) override;
    int SetRange(int total) override;
    int SetPageSize(int page) override;
    int SetStep(int step) override;

   private:
    /// The host's scroll bar; none once the module has left.
    CScrollBarHandle HostBar() const { return widget_.GetHostInterface<CScrollBarHandle>(); }
    void UpdateVisibility();

    CSmartGraphObject& widget_;
    CSlideAnimationBase animation_;
  };

  Bar bar_;
};

}  // namespace vendrel
