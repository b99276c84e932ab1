/*
 * Maps a time to a value, either by a named easing formula or by interpolating between keys.
 * AnimationCurve::Evaluate makes the choice: a curve without keys goes to EvaluateEase, any other
 * blends the two keys around the time. That lookup is a binary search and depends on the
 * constructor having sorted the keys. FromJson builds either kind, using the same name table that
 * turns an ease back into its name.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine
{

namespace
{

constexpr float kPi = 3.14159265358979323846f;
// The usual overshoot of the Back eases (about 10 %).
constexpr float kBack = 1.70158f;

// Searched in both directions, by name and by value, with the first match winning. The size is
// written out, so a new row needs a larger count to compile.
constexpr std::array<std::pair<Ease, std::string_view>, 16> kEaseNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

// Accepts both written forms of a key. Tangents that are left out keep the values CurveKey starts
// with.
bool ReadKey(const nlohmann::json& entry, CurveKey& key)
{
    auto number = [](const nlohmann::json& v, float& out)
    {
        if (!v.is_number())
            return false;
        out = v.get<float>();
        return true;
    };
    if (entry.is_array())
    {
        // Tangents come as a pair, so an array of three is refused.
        if (entry.size() != 2 && entry.size() != 4)
            return false;
        if (!number(entry[0], key.time) || !number(entry[1], key.value))
            return false;
        if (entry.size() == 4)
            return number(entry[2], key.inTangent) && number(entry[3], key.outTangent);
        return true;
    }
    if (entry.is_object())
    {
        if (!entry.contains("time") || !entry.contains("value"))
            return false;
        if (!number(entry["time"], key.time) || !number(entry["value"], key.value))
            return false;
        if (entry.contains("inTangent") && !number(entry["inTangent"], key.inTangent))
            return false;
        if (entry.contains("outTangent") && !number(entry["outTangent"], key.outTangent))
            return false;
        return true;
    }
    return false;
}

} // namespace

float EvaluateEase(Ease ease, float t)
{
    // Times outside the range hold the end values: -0.5 acts as 0 and 3 acts as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // The two halves meet at 0.5: 2 * 0.25 gives 0.5, and so does 1 - 1 * 0.5. At t = 0.75 the
        // second half gives 1 - 0.25 * 0.5 = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InExpo:
        // The power alone would start at 2^-10, about 0.001, so zero is returned explicitly.
        // OutExpo does the same at its end.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InBack:
        // Dips below 0 before rising: t = 0.5 gives about -0.088. Callers must accept results
        // outside 0 to 1 from the Back eases.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
    {
        float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
    {
        // The larger constant deepens the overshoot, as each half is scaled by 0.5.
        constexpr float c = kBack * 1.525f;
        float u = 2.0f * t;
        if (t < 0.5f)
            return u * u * ((c + 1.0f) * u - c) * 0.5f;
        // Shifts u to run from -1 to 0, so the second half starts at 0.5 and ends at exactly 1.
        u -= 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    }
    }
    return t;
}

// Case-sensitive; an unknown name gives nullopt, which FromJson reports as an error.
std::optional<Ease> EaseFromName(std::string_view name)
{
    for (const auto& [ease, easeName] : kEaseNames)
    {
        if (easeName == name)
            return ease;
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease)
{
    for (const auto& [value, easeName] : kEaseNames)
    {
        if (value == ease)
            return easeName;
    }
    // Reached for a value without a row in the table.
    return "Linear";
}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys))
{
    // Evaluate needs ascending times. The stable sort keeps keys of equal time in the order given,
    // which decides the values before and after a jump.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::LinearKeys()
{
    // With both tangents at 1 the cubic terms cancel and the curve returns t between 0 and 1.
    return AnimationCurve(std::vector<CurveKey>{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

float AnimationCurve::Evaluate(float t) const
{
    if (_keys.empty())
        return EvaluateEase(_ease, t);
    if (t <= _keys.front().time)
        return _keys.front().value;
    if (t >= _keys.back().time)
        return _keys.back().value;
    // With t strictly between the first and last times, this finds the first key later than t, and
    // the key before it exists. For keys at times 0, 1, 1 and 2, t = 1 picks the last of the equal
    // pair as k0, so the jump has already happened.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                 [](float time, const CurveKey& key) { return time < key.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f)
        return k1.value;
    // An infinite tangent holds the value until the next key (a stepped curve).
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;
    float s = (t - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Cubic Hermite weights. The tangents are slopes per unit of time, so they are multiplied by
    // span to fit s, which runs from 0 to 1. From (0, 0) to (2, 4) with zero tangents, t = 1 gives
    // s = 0.5 and the value 2; an outTangent of 2 on the first key adds 0.125 * 2 * 2 = 0.5.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

// Writes to curve only on success. An object with both "ease" and "keys" is read as an ease.
bool AnimationCurve::FromJson(const nlohmann::json& value, AnimationCurve& curve, std::string& error)
{
    const nlohmann::json* easeValue = nullptr;
    if (value.is_string())
        easeValue = &value;
    else if (value.is_object() && value.contains("ease"))
        easeValue = &value["ease"];
    if (easeValue != nullptr)
    {
        if (!easeValue->is_string())
        {
            error = "an ease is named by a string";
            return false;
        }
        auto ease = EaseFromName(easeValue->get<std::string>());
        if (!ease)
        {
            error = "unknown ease '" + easeValue->get<std::string>() + "'";
            return false;
        }
        curve = AnimationCurve(*ease);
        return true;
    }
    if (!value.is_object() || !value.contains("keys") || !value["keys"].is_array())
    {
        error = "a curve is an ease name or an object with \"ease\" or \"keys\"";
        return false;
    }
    std::vector<CurveKey> keys;
    for (const auto& entry : value["keys"])
    {
        CurveKey key;
        if (!ReadKey(entry, key))
        {
            error = "a curve key is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        keys.push_back(key);
    }
    // The keys may be listed in any order, as the constructor sorts them. An empty list is
    // accepted and leaves a curve that Evaluate runs through its ease.
    curve = AnimationCurve(std::move(keys));
    return true;
}

} // namespace engine
