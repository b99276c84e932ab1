#pragma once

#include "engine/anim/Tweener.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{

class PropertyReader;

// Moves its object between two positions: local ones by default, world ones with WorldSpace.
class TweenPosition final : public Tweener
{
public:
    const Vector3& From() const { return _from; }
    void SetFrom(const Vector3& from) { _from = from; }
    const Vector3& To() const { return _to; }
    void SetTo(const Vector3& to) { _to = to; }
    bool WorldSpace() const { return _worldSpace; }
    void SetWorldSpace(bool world) { _worldSpace = world; }

    // The object's position in the tween's space.
    Vector3 Value() const;
    void SetValue(const Vector3& position);

    // Gets or adds the position tween on the object and starts it from the object's current
    // position to `to` over `duration` (see Tweener::Restart for what is reset).
    static TweenPosition* Begin(SceneObject& object, double duration, const Vector3& to,
                                bool worldSpace = false);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenPosition>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    void ReadValues(const PropertyReader& reader) override;

private:
    Vector3 _from;
    Vector3 _to;
    bool _worldSpace = false;
};

// Turns its object's local rotation from one rotation to another along the shorter arc.
class TweenRotation final : public Tweener
{
public:
    const Quaternion& From() const { return _from; }
    void SetFrom(const Quaternion& from) { _from = from; }
    const Quaternion& To() const { return _to; }
    void SetTo(const Quaternion& to) { _to = to; }

    Quaternion Value() const;
    void SetValue(const Quaternion& rotation);

    static TweenRotation* Begin(SceneObject& object, double duration, const Quaternion& to);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenRotation>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    // "from" and "to" are Euler angles in degrees (three numbers, or one about z).
    void ReadValues(const PropertyReader& reader) override;

private:
    Quaternion _from;
    Quaternion _to;
};

// Scales its object's local scale between two values.
class TweenScale final : public Tweener
{
public:
    const Vector3& From() const { return _from; }
    void SetFrom(const Vector3& from) { _from = from; }
    const Vector3& To() const { return _to; }
    void SetTo(const Vector3& to) { _to = to; }

    Vector3 Value() const;
    void SetValue(const Vector3& scale);

    static TweenScale* Begin(SceneObject& object, double duration, const Vector3& to);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenScale>(*this); }

protected:
    void OnUpdate(float eased, bool finished) override;
    // "from" and "to": two or three numbers (a missing z is 1).
    void ReadValues(const PropertyReader& reader) override;

private:
    Vector3 _from = Vector3::One();
    Vector3 _to = Vector3::One();
};

} // namespace engine
