#pragma once

#include "data/tables/CosmeticTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class Component;
class SceneObject;
} // namespace engine

namespace engine::physics2d
{
class CapsuleCollider2D;
} // namespace engine::physics2d

class SDCharacter;

// What an avatar of an avatar room stands, sits or lies on: its own floor, or a piece of
// furniture (a bed, a stool). The lobby-decoration screens give the behaviours; a furniture piece
// only places one. Avatars are named by their avatar codes (never 0). Main thread only.
class SDInteraction
{
public:
    virtual ~SDInteraction() = default;

    // The sorting order an avatar takes while it is on this interaction.
    [[nodiscard]] virtual int32_t SortingOrder() const = 0;
    // Where an avatar lands on it, in room coordinates.
    [[nodiscard]] virtual float InteractPosX() const = 0;
    [[nodiscard]] virtual float InteractPosY() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    // Places the interaction: (x, y) in the coordinates of the object it is attached to's parent.
    virtual void SetPosition(float x, float y) = 0;
    // The avatar's motions for falling onto it and landing on it.
    [[nodiscard]] virtual std::string Falling() const = 0;
    [[nodiscard]] virtual std::string Landing() const = 0;
    // Gives a landed avatar's body the shape that fits this interaction.
    virtual void SetCollider(engine::physics2d::CapsuleCollider2D& capsule) = 0;
    // An avatar is dragged over it, or leaves it.
    virtual void OnColliderEnter(int32_t code) = 0;
    virtual void OnColliderExit(int32_t code) = 0;
    // The avatars on it: a newcomer that finds it full sends one of them back first.
    virtual void Enqueue(SDCharacter* avatar) = 0;
    virtual void Dequeue() = 0;
    virtual void ClearQueue() = 0;
    virtual void Remove(int32_t skinCode) = 0;
    // The z an avatar takes on it: 0, -1, ... by its place in the queue.
    [[nodiscard]] virtual int32_t GetDepth(int32_t skinCode) const = 0;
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
