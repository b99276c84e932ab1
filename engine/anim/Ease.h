#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{

// Named easing functions: each maps the linear progress t in [0, 1] to an eased progress that
// is 0 at t = 0 and 1 at t = 1. The Back eases overshoot (below 0 or above 1) on the way.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

// The eased progress; t is clamped to [0, 1] first.
float EvaluateEase(Ease ease, float t);
// The ease of that name ("Linear", "InExpo", "OutBack", ...), exact case; none for an unknown one.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// One key of an AnimationCurve: the value at a time, with the slopes on either side.
struct CurveKey
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A timing curve for tweens and clips: either a named ease or a curve through keys, between
// which it runs as a cubic Hermite spline built from the keys' tangents. Before the first key
// it holds the first value and after the last key the last value. The default is Linear.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(Ease ease) : _ease(ease) {}
    // An empty key list gives the linear ease; keys are sorted by time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (0, 0) to (1, 1) given as keys, as a keyed curve.
    static AnimationCurve LinearKeys();

    float Evaluate(float t) const;

    bool IsKeyed() const { return !_keys.empty(); }
    Ease GetEase() const { return _ease; }
    const std::vector<CurveKey>& Keys() const { return _keys; }

    // Reads a curve from a template value: an ease name ("OutBack"), or an object with "ease"
    // or with "keys" (an array of [time, value] or [time, value, inTangent, outTangent] entries,
    // or objects with those member names). False, with `error` set, when the value does not fit.
    static bool FromJson(const nlohmann::json& value, AnimationCurve& curve, std::string& error);

private:
    Ease _ease = Ease::Linear;
    std::vector<CurveKey> _keys;
};

} // namespace engine
