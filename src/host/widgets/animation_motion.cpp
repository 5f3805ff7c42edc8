#include "host/widgets/animation_motion.h"

#include <cstdint>
#include <string_view>

#include "core/numbers.h"
#include "core/var.h"
#include "host/skin_values.h"

namespace vendrel {
namespace {

using enum EffectChannel;

float FloatAt(const IQMVar& pair, int index) {
  return static_cast<float>(pair.FindChildAt(index).GetDouble());
}

std::string_view TextAt(const IQMVar& pair, int index) {
  return pair.FindChildAt(index).GetString();
}

template <typename Pair>
CQMVar ToVar(Pair pair) {
  const auto [first, second] = pair;
  return CQMVarPoint(first, second);
}

/// An attribute of the content that an "animation" can move.
struct Attribute {
  const char* key;
  AnimationChannel first;
  AnimationChannel second;  ///< The same as `first` for a single number.
  CQMVar (*get)(const CGraphObject& content);
  void (*set)(const CGraphObject& content, const IQMVar& value);
};

constexpr Attribute kAttributes[] = {
    {"pos", X, Y, [](const CGraphObject& content) { return ToVar(content.GetPosition()); },
     [](const CGraphObject& content, const IQMVar& value) { content.SetPosition(IntAt(value, 0), IntAt(value, 1)); }},
    {"size", Width, Height, [](const CGraphObject& content) { return ToVar(content.GetSize()); },
     [](const CGraphObject& content, const IQMVar& value) { content.SetSize(IntAt(value, 0), IntAt(value, 1)); }},
    {"scale", ScaleX, ScaleY, [](const CGraphObject& content) { return ToVar(content->GetScale()); },
     [](const CGraphObject& content, const IQMVar& value) { content->SetScale(FloatAt(value, 0), FloatAt(value, 1)); }},
    {"transparency", Transparency, Transparency,
     [](const CGraphObject& content) { return CQMVar(double{content->GetTransparency()}); },
     [](const CGraphObject& content, const IQMVar& value) {
       content->SetTransparency(static_cast<float>(value.GetDouble()));
     }},
    {"scaling", ScalingX, ScalingY, [](const CGraphObject& content) { return ToVar(content->GetScaling()); },
     [](const CGraphObject& content, const IQMVar& value) {
       content->SetScaling(FloatAt(value, 0), FloatAt(value, 1));
     }},
};

struct ValueRange {
  const IQMVar& start;
  const IQMVar& end;
};

/// Between the hidden end and the value at rest; without one at rest, from the current value in both directions.
ValueRange ReadAnimationValue(const MotionRequest& request, const char* key, const IQMVar& current) {
  const IQMVar& described = request.description.FindChild(key);
  if (!request.properties.HasChild(key)) return {current, described};
  const IQMVar& resting = request.properties.FindChild(key);
  return request.show ? ValueRange{described, resting} : ValueRange{resting, described};
}

void AddValueChannel(ChannelRangeMap& channels, const IQMVar& start, const IQMVar& end, AnimationChannel channel) {
  channels.emplace(channel, ChannelRange{start.GetDouble(), end.GetDouble()});
}

void AddPointChannels(ChannelRangeMap& channels, const IQMVar& start, const IQMVar& end, AnimationChannel x,
                      AnimationChannel y) {
  AddValueChannel(channels, start.FindChildAt(0), end.FindChildAt(0), x);
  AddValueChannel(channels, start.FindChildAt(1), end.FindChildAt(1), y);
}

/// Where the content has to lie so that its anchor stays in place when it takes the new scaling.
Point GetAnchoredPosition(const CGraphObject& content, const IQMVar& anchor, Scale scaling) {
  const auto window = content.GetWindowObject();
  const Point position = window ? window->GetPosition() : content.GetPosition();
  const Size size = content.GetSize();
  const Scale current = content->GetScaling();
  const auto place = [](int origin, int length, float from, float to, std::string_view side, std::string_view end) {
    if (from == 0) return origin;
    const std::int64_t growth = std::int64_t{TruncateToInt(double{to} / from * length)} - length;
    if (side == "center") return ClampToInt(origin - growth / 2);
    return side == end ? ClampToInt(origin - growth) : origin;
  };
  return {place(position.x, size.width, current.x, scaling.x, TextAt(anchor, 0), "right"),
          place(position.y, size.height, current.y, scaling.y, TextAt(anchor, 1), "bottom")};
}

void PlanAttribute(const MotionRequest& request, const Attribute& attribute, const CGraphObject& content,
                   Motion& motion) {
  if (request.instant) {
    attribute.set(content, request.description.FindChild(attribute.key));
    return;
  }
  const CQMVar current = attribute.get(content);
  const auto [start, end] = ReadAnimationValue(request, attribute.key, current);
  if (attribute.first != Transparency) {
    AddPointChannels(motion.channels, start, end, attribute.first, attribute.second);
    return;
  }
  AddValueChannel(motion.channels, start, end, Transparency);
  motion.visibility_keys = (request.show ? start : end).GetDouble() == 1.0;
}

Motion PlanAnimation(const MotionRequest& request, const CGraphObject& content) {
  Motion motion;
  for (const Attribute& attribute : kAttributes) {
    if (request.description.HasChild(attribute.key)) PlanAttribute(request, attribute, content, motion);
  }
  if (!request.properties.HasChild("anchor") || request.description.HasChild("pos")) return motion;

  const IQMVar& scaling = request.description.FindChild("scaling");
  const Point target =
      GetAnchoredPosition(content, request.properties.FindChild("anchor"), {FloatAt(scaling, 0), FloatAt(scaling, 1)});
  if (request.instant) {
    content.SetPosition(target.x, target.y);
  } else {
    AddPointChannels(motion.channels, ToVar(content.GetPosition()), ToVar(target), X, Y);
  }
  return motion;
}

/// A slide along one axis.
struct SlideAxis {
  AnimationChannel position;
  AnimationChannel extent;
  std::string_view far_anchor;
  std::string_view toward_origin;
  std::string_view away_from_origin;
};

constexpr SlideAxis kSlideAxes[] = {{X, Width, "right", "left", "right"}, {Y, Height, "bottom", "up", "down"}};

/// A "slide" comes to rest at home when it shows; a "slideout" leaves home. `window` is the content if that is a
/// native window, which grows and shrinks instead of crossing its near edge.
Motion PlanSlide(const MotionRequest& request, bool slide_out, const CGraphObject& window) {
  Size size = request.effect_object.GetSize();
  if (size == Size{}) size = VarToSize(request.properties.FindChild("size"));
  const std::string_view direction = request.description.FindChild("direction").GetString();
  const auto directed = [&request](double hidden, double shown) {
    return request.show ? ChannelRange{hidden, shown} : ChannelRange{shown, hidden};
  };

  Motion motion;
  for (const int index : {0, 1}) {
    const SlideAxis& axis = kSlideAxes[index];
    const double length = SelectAxis(size, index == 1);
    double home = IntAt(request.properties.FindChild("pos"), index);
    if (TextAt(request.properties.FindChild("anchor"), index) == axis.far_anchor) home -= length;

    const int heading = int{direction == axis.toward_origin} - int{direction == axis.away_from_origin};
    const int step = request.show ? heading : -heading;
    const double offset = window && step < 0 ? 0 : step * length;
    motion.channels[axis.position] = slide_out ? directed(home, home - offset) : directed(home + offset, home);
    if (window) motion.channels[axis.extent] = directed(heading != 0 ? 0 : length, length);
  }
  if (window && !request.show) SetObjectProperty(window, "size", ToVar(size));
  return motion;
}

}  // namespace

Motion PlanMotion(const MotionRequest& request) {
  const std::string_view type = request.description.FindChild("type").GetString();
  const CGraphObject content = request.effect_object.HostChild(0);
  if (type == "animation" && content) return PlanAnimation(request, content);
  if ((type == "slide" || type == "slideout") && request.description.HasChild("direction")) {
    return PlanSlide(request, type == "slideout", content.GetWindowObject() ? content : CGraphObject());
  }
  return {};
}

void SetObjectProperty(const CGraphObject& object, const char* name, const IQMVar& value) {
  object.SetProperties(CQMVar(object.GetProperties()).Set(name, value));
}

}  // namespace vendrel
