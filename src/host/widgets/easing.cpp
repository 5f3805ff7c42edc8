/*
 * Turns an easing name from a skin into a function of time, start, change and duration. Each
 * family is a curve over the range 0 to 1; Out and InOut derive its mirrored forms at compile
 * time, and Ease scales the result to the caller's units. FindEasingFunction looks the name up in
 * a constant table of these instances, so the pointer it returns stays valid for the whole run.
 */
#include "host/widgets/easing.h"

#include <cmath>
#include <numbers>

namespace vendrel {
namespace {

/// Maps the elapsed part of the time, from 0 to 1, to the part of the way that has been covered.
using Curve = double (*)(double x);

constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = kElasticPeriod * 1.5;
constexpr double kBackOvershoot = 1.70158;
// InOut halves the curve, so the overshoot is raised to make up for it: the halved curve still
// dips about 0.1 below 0, as Back does with kBackOvershoot.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

// Each family is written once, as the curve that starts slowly; Out and InOut mirror it.

template <int kExponent>
double Power(double x) {
  return std::pow(x, kExponent);
}

double Sine(double x) {
  return 1 - std::cos(x * std::numbers::pi / 2);
}

double Expo(double x) {
  // exp2 alone would give 1/1024 at x = 0, and the change would not begin exactly at its start
  // value.
  return x == 0 ? 0 : std::exp2(10 * (x - 1));
}

double Circ(double x) {
  return 1 - std::sqrt(1 - x * x);
}

template <const double& kPeriod>
double Elastic(double x) {
  if (x == 0 || x == 1) return x;
  // The shift by a quarter period puts the sine at -1 when x is 1, so the growing swings end at 1.
  return -Expo(x) * std::sin((x - 1 - kPeriod / 4) * 2 * std::numbers::pi / kPeriod);
}

template <const double& kOvershoot>
double Back(double x) {
  // Negative while x is below kOvershoot / (kOvershoot + 1), about 0.63 for 1.70158: the value
  // first backs away from its goal.
  return x * x * ((kOvershoot + 1) * x - kOvershoot);
}

/// A fall and three ever lower hops. This family alone is written as the curve that ends slowly.
double BounceOut(double x) {
  constexpr double kSpan = 2.75;
  // Neighbouring arcs meet at 1: at x = 1 / kSpan the first gives 1 and the second 0.25 + 0.75.
  const auto arc = [x](double middle, double apex) { return kSpan * kSpan * Power<2>(x - middle / kSpan) + apex; };
  if (x < 1 / kSpan) return arc(0, 0);
  if (x < 2 / kSpan) return arc(1.5, 0.75);
  if (x < 2.5 / kSpan) return arc(2.25, 0.9375);
  return arc(2.625, 0.984375);
}

template <Curve kIn>
double Out(double x) {
  // Mirroring twice gives the first curve back, so Out<BounceOut> is the bounce that starts
  // slowly.
  return 1 - kIn(1 - x);
}

template <Curve kIn>
double InOut(double x) {
  // Each half runs the curve at double speed and half height. Power<2> at x = 0.75 gives 1 - 0.5 *
  // 0.5 / 2 = 0.875.
  return x < 0.5 ? kIn(2 * x) / 2 : 1 - kIn(2 - 2 * x) / 2;
}

template <Curve kCurve>
double Ease(double t, double b, double c, double d) {
  // `d` must not be 0, since it divides the time.
  return b + c * kCurve(t / d);
}

struct NamedEasing {
  std::string_view name;
  EasingFunction function;
};

constexpr NamedEasing kEasingFunctionTable[] = {
    {"linear", Ease<Power<1>>},
    {"swing", Ease<InOut<Sine>>},
    {"easeInQuad", Ease<Power<2>>},
    {"easeOutQuad", Ease<Out<Power<2>>>},
    {"easeInOutQuad", Ease<InOut<Power<2>>>},
    {"easeInCubic", Ease<Power<3>>},
    {"easeOutCubic", Ease<Out<Power<3>>>},
    {"easeInOutCubic", Ease<InOut<Power<3>>>},
    {"easeInQuart", Ease<Power<4>>},
    {"easeOutQuart", Ease<Out<Power<4>>>},
    {"easeInOutQuart", Ease<InOut<Power<4>>>},
    {"easeInQuint", Ease<Power<5>>},
    {"easeOutQuint", Ease<Out<Power<5>>>},
    {"easeInOutQuint", Ease<InOut<Power<5>>>},
    {"easeInSine", Ease<Sine>},
    {"easeOutSine", Ease<Out<Sine>>},
    {"easeInOutSine", Ease<InOut<Sine>>},
    {"easeInExpo", Ease<Expo>},
    {"easeOutExpo", Ease<Out<Expo>>},
    {"easeInOutExpo", Ease<InOut<Expo>>},
    {"easeInCirc", Ease<Circ>},
    {"easeOutCirc", Ease<Out<Circ>>},
    {"easeInOutCirc", Ease<InOut<Circ>>},
    {"easeInElastic", Ease<Elastic<kElasticPeriod>>},
    {"easeOutElastic", Ease<Out<Elastic<kElasticPeriod>>>},
    {"easeInOutElastic", Ease<InOut<Elastic<kElasticInOutPeriod>>>},
    {"easeInBack", Ease<Back<kBackOvershoot>>},
    {"easeOutBack", Ease<Out<Back<kBackOvershoot>>>},
    {"easeInOutBack", Ease<InOut<Back<kBackInOutOvershoot>>>},
    {"easeInBounce", Ease<Out<BounceOut>>},
    {"easeOutBounce", Ease<BounceOut>},
    {"easeInOutBounce", Ease<InOut<Out<BounceOut>>>},
};

}  // namespace

EasingFunction FindEasingFunction(std::string_view name) {
  for (const auto& [known, function] : kEasingFunctionTable) {
    if (known == name) return function;
  }
  return nullptr;
}

}  // namespace vendrel
