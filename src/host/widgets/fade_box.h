#pragma once

#include "host/widgets/trigger_box.h"

namespace vendrel {

/// The widget "fader": a trigger box that fades in and out over "duration" milliseconds.
class CFadeBox : public CTriggerBox {
 public:
  CFadeBox(const IGraphObject& host, IHostOwner& owner);

  /// Starts the fade and runs the trigger lists, also when nothing changes. Without a timeline it acts at once.
  int SetVisible(bool visible) override;

 private:
  const int duration_;
};

}  // namespace vendrel
