/*
 * Turns an ease and a progress into an eased progress, without keeping any state. Evaluate clamps
 * its input once and picks a formula; the helpers in EaseDetail count on that clamp and hold the
 * shapes that several eases share. In-out eases pass through 0.5 at the halfway point, with the in
 * shape before it and the out shape after it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <boost/describe/enum_from_string.hpp>

namespace Zentor::Engine {
namespace EaseDetail {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas that meet at 1. n is d squared, so the first reaches 1 at t = 1/d. The others are
// shifted to their own middle and bottom out at 0.75, 0.9375 and 0.984375; the second rises by
// 7.5625 * (0.5 / 2.75)^2 = 0.25 to reach 1 at its edges.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, float power) {
    return std::pow(t, power);
}

float OutPower(float t, float power) {
    return 1.0f - std::pow(1.0f - t, power);
}

// The factor 2^(power - 1) makes both halves give 0.5 in the middle. With power 2, t = 0.25 gives
// 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

float Elastic(float t, bool in) {
    // The ends are returned outright because the waves do not quite meet them: at 1 the out form
    // would give about 1.0005.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    constexpr float c = 2.0f * Pi / 3.0f;
    if (in) {
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

}  // namespace EaseDetail

float Evaluate(Ease ease, float t) {
    using namespace EaseDetail;
    // Also keeps the square roots of the Circ eases from getting a negative argument.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2.0f);
        case Ease::OutQuad:
            return OutPower(t, 2.0f);
        case Ease::InOutQuad:
            return InOutPower(t, 2.0f);
        case Ease::InCubic:
            return InPower(t, 3.0f);
        case Ease::OutCubic:
            return OutPower(t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InQuart:
            return InPower(t, 4.0f);
        case Ease::OutQuart:
            return OutPower(t, 4.0f);
        case Ease::InOutQuart:
            return InOutPower(t, 4.0f);
        case Ease::InQuint:
            return InPower(t, 5.0f);
        case Ease::OutQuint:
            return OutPower(t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5.0f);
        case Ease::InExpo:
            // Without the check, t = 0 would give 2^-10, about 0.001, instead of 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 before it rises: t = 0.5 gives 0.3377 - 0.4254, about -0.088.
            return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return Elastic(t, true);
        case Ease::OutElastic:
            return Elastic(t, false);
        case Ease::InOutElastic:
            return t < 0.5f ? Elastic(2.0f * t, true) / 2.0f : 0.5f + Elastic(2.0f * t - 1.0f, false) / 2.0f;
        case Ease::InBounce:
            // The out bounce turned round in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached just for a number cast to Ease that matches no enumerator; it then acts as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    Ease ease{};
    // A view need not end in a null character, which the C string lookup needs, hence the copy.
    // Case matters: "outquad" gives nothing.
    std::string text(name);
    if (boost::describe::enum_from_string(text.c_str(), ease)) {
        return ease;
    }
    return std::nullopt;
}

}  // namespace Zentor::Engine
