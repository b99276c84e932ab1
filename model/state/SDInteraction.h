#pragma once

#include "data/tables/CosmeticTypes.h"

#include <functional>
#include <string>

namespace engine
{
class Component;
class SceneObject;
} // namespace engine

// What an avatar of an avatar room stands, sits or lies on. The lobby-decoration screens give the
// furniture behaviours (a bed, a stool) and the floor; this is the part of their interface that a
// furniture piece needs to place one. Main thread only.
class SDInteraction
{
public:
    virtual ~SDInteraction() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    // Places the interaction: (x, y) in the coordinates of the object it is attached to's parent.
    virtual void SetPosition(float x, float y) = 0;
    // Where an avatar lands on it, in room coordinates.
    [[nodiscard]] virtual float InteractPosX() const = 0;
    [[nodiscard]] virtual float InteractPosY() const = 0;
};

// The interaction behaviour of each kind of furniture. The lobby-decoration subsystem registers
// the component of each kind at start-up; until then (and for NONE or a value outside the
// enumeration) Interaction answers an empty behaviour, and a piece then gets no behaviour.
class InteractTypeExtension
{
public:
    // What attaching a behaviour made: the component (which the piece destroys when released)
    // and its interaction interface; both null when nothing was attached.
    struct Attached
    {
        engine::Component* component = nullptr;
        SDInteraction* interaction = nullptr;
    };
    // Adds the kind's behaviour component to the interaction spot.
    using Behaviour = std::function<Attached(engine::SceneObject& spot)>;

    [[nodiscard]] static Behaviour Interaction(InteractType type);
    // Replaces the behaviour of a kind; an empty one removes it.
    static void Register(InteractType type, Behaviour behaviour);
    // The usual registration: the kind's behaviour is a component T that is also an SDInteraction.
    template <class T, class Spot = engine::SceneObject> static void Register(InteractType type)
    {
        Register(type,
                 [](Spot& spot)
                 {
                     T* added = spot.template AddComponent<T>();
                     return Attached{added, added};
                 });
    }
    // Forgets every registration (tests).
    static void ResetForTests();
};
