#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Ref.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine::physics2d
{

class Collider2D;

enum class ContactPhase
{
    Begin = 0,
    Stay = 1,
    End = 2,
};

// The 2D trigger world: every enabled collider on an active object. At each fixed step (after
// FixedUpdate) it finds the overlapping pairs of colliders of different bodies (an object and the
// objects below it are one body, as a figure and its own triggers are) and tells both objects'
// listeners that a contact began, went on or ended. A pair whose collider was switched off ends
// at that step for both sides; one whose collider was destroyed is dropped unheard. One per
// process, main thread only; the runtime steps it.
class TriggerWorld
{
public:
    static TriggerWorld& Instance();

    // One step: finds the overlaps and delivers the contacts. A listener may switch colliders on
    // or off or destroy objects; the step works on a snapshot and skips what is gone.
    void Step();

    // Delivers one contact between two colliders at once, as a step would (tests, tools). An
    // injected begin is remembered, so the next step goes on with stay or end from it.
    void Inject(Collider2D& a, Collider2D& b, ContactPhase phase);

    // The colliders taking part and the pairs in contact, for tests and diagnostics.
    [[nodiscard]] size_t ColliderCount() const { return _colliders.size(); }
    [[nodiscard]] size_t ContactCount() const { return _contacts.size(); }
    [[nodiscard]] bool InContact(const Collider2D& a, const Collider2D& b) const;

private:
    friend class Collider2D;

    struct Pair
    {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        const Collider2D* keyA = nullptr;
        const Collider2D* keyB = nullptr;
    };

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    static void Deliver(Collider2D& self, Collider2D& other, ContactPhase phase);
    void ForgetDestroyed();
    [[nodiscard]] int FindContact(const Collider2D* a, const Collider2D* b) const;

    struct Entry
    {
        Collider2D* collider;
        SceneObject* object;
        TriggerShape shape;
    };

    std::vector<Ref<Collider2D>> _colliders;
    std::vector<Pair> _contacts;
    // The step's own lists, kept for their room.
    std::vector<Entry> _entries;
    std::vector<Pair> _now;
    std::vector<Pair> _previous;
    std::vector<std::pair<Pair, ContactPhase>> _deliveries;
};

} // namespace engine::physics2d
