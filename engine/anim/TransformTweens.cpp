/*
 * Implements the position, rotation and scale tweens, which share one pattern. Begin gets or adds
 * the tween on the object, takes the current value as the start and calls Restart; OnUpdate then
 * blends between _from and _to by the eased progress and writes the result through SetValue.
 * Without an owner, reading gives a neutral value and writing does nothing.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

// Deliberately has no clamp on t, because the Back eases go outside 0 to 1: from 0 to 10, a t of
// 1.1 gives 11.
Vector3 Lerp(const Vector3& from, const Vector3& to, float t)
{
    return from + (to - from) * t;
}

// Euler angles as a template gives them: three numbers, or one number about z.
void ReadEuler(const PropertyReader& reader, std::string_view key, Quaternion& out)
{
    // An absent key keeps the current rotation, and the check must come first because the result
    // of Raw is dereferenced below.
    if (!reader.Has(key))
        return;
    float aboutZ = 0.0f;
    // A lone number such as 90 becomes the angles (0, 0, 90).
    if (reader.Raw(key)->is_number())
    {
        if (reader.Float(key, aboutZ))
            out = Quaternion::Euler({0.0f, 0.0f, aboutZ});
        return;
    }
    Vector3 degrees;
    // Two angles are refused here, not filled up with a default z. A text or boolean value has
    // size 1 in nlohmann::json, so it is turned away here as well.
    if (reader.Raw(key)->size() != 3)
    {
        reader.Bad(key, "must be three angles, or one about z");
        return;
    }
    if (reader.Vec3(key, degrees))
        out = Quaternion::Euler(degrees);
}

} // namespace

// ---- TweenPosition ----

Vector3 TweenPosition::Value() const
{
    SceneObject* owner = Owner();
    if (owner == nullptr)
        return {};
    return _worldSpace ? owner->Position() : owner->LocalPosition();
}

void TweenPosition::SetValue(const Vector3& position)
{
    SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    if (_worldSpace)
        owner->SetPosition(position);
    else
        owner->SetLocalPosition(position);
}

TweenPosition* TweenPosition::Begin(SceneObject& object, double duration, const Vector3& to, bool worldSpace)
{
    TweenPosition* tween = GetOrAddTween<TweenPosition>(object);
    // Must be set before Value is called, which reads the position in the space this flag selects;
    // otherwise a reused tween could start from coordinates of the wrong space.
    tween->_worldSpace = worldSpace;
    tween->_from = tween->Value();
    tween->_to = to;
    tween->Restart(duration);
    return tween;
}

void TweenPosition::OnUpdate(float eased, bool)
{
    SetValue(Lerp(_from, _to, eased));
}

void TweenPosition::ReadValues(const PropertyReader& reader)
{
    // The positions are stored as given and not converted; "worldSpace" only decides which space
    // they are read and written in.
    reader.Vec3("from", _from);
    reader.Vec3("to", _to);
    reader.Bool("worldSpace", _worldSpace);
}

// ---- TweenRotation ----

Quaternion TweenRotation::Value() const
{
    SceneObject* owner = Owner();
    return owner != nullptr ? owner->LocalRotation() : Quaternion::Identity();
}

void TweenRotation::SetValue(const Quaternion& rotation)
{
    if (SceneObject* owner = Owner())
        owner->SetLocalRotation(rotation);
}

TweenRotation* TweenRotation::Begin(SceneObject& object, double duration, const Quaternion& to)
{
    TweenRotation* tween = GetOrAddTween<TweenRotation>(object);
    // Starting from the current rotation means that a tween reused halfway through turns on from
    // where the object is, without a jump.
    tween->_from = tween->Value();
    tween->_to = to;
    tween->Restart(duration);
    return tween;
}

void TweenRotation::OnUpdate(float eased, bool)
{
    SetValue(Quaternion::Slerp(_from, _to, eased));
}

void TweenRotation::ReadValues(const PropertyReader& reader)
{
    ReadEuler(reader, "from", _from);
    ReadEuler(reader, "to", _to);
}

// ---- TweenScale ----

Vector3 TweenScale::Value() const
{
    SceneObject* owner = Owner();
    // The fallback is one, not zero, so it stands for an unscaled object.
    return owner != nullptr ? owner->LocalScale() : Vector3::One();
}

void TweenScale::SetValue(const Vector3& scale)
{
    if (SceneObject* owner = Owner())
        owner->SetLocalScale(scale);
}

TweenScale* TweenScale::Begin(SceneObject& object, double duration, const Vector3& to)
{
    TweenScale* tween = GetOrAddTween<TweenScale>(object);
    tween->_from = tween->Value();
    tween->_to = to;
    tween->Restart(duration);
    return tween;
}

void TweenScale::OnUpdate(float eased, bool)
{
    // An ease that overshoots carries the scale past its ends as well: from 1 to 2, a progress of
    // -0.1 gives 0.9.
    SetValue(Lerp(_from, _to, eased));
}

void TweenScale::ReadValues(const PropertyReader& reader)
{
    // A missing z is 1, so [2, 2] gives (2, 2, 1) and doesn't flatten the object along z.
    reader.Vec3("from", _from, 1.0f);
    reader.Vec3("to", _to, 1.0f);
}

} // namespace engine
