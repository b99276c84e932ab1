#include "engine/physics2d/TriggerWorld.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/SceneObject.h"

#include <algorithm>

namespace engine::physics2d
{

namespace
{

// Pairs are kept with the lower address first, so (a, b) and (b, a) are one contact.
void Order(const Collider2D*& a, const Collider2D*& b)
{
    if (b < a)
        std::swap(a, b);
}

// Colliders on one object, or on an object and one below it, move as one body and never touch.
bool OneBody(const SceneObject* a, const SceneObject* b)
{
    return a == b || a->IsChildOf(b) || b->IsChildOf(a);
}

} // namespace

TriggerWorld& TriggerWorld::Instance()
{
    static TriggerWorld world;
    return world;
}

void TriggerWorld::Add(Collider2D& collider)
{
    for (const Ref<Collider2D>& known : _colliders)
    {
        if (known.Get() == &collider)
            return;
    }
    _colliders.emplace_back(&collider);
}

void TriggerWorld::Remove(Collider2D& collider)
{
    std::erase_if(_colliders, [&](const Ref<Collider2D>& known)
                  { return known.Get() == &collider || known.Get() == nullptr; });
}

int TriggerWorld::FindContact(const Collider2D* a, const Collider2D* b) const
{
    Order(a, b);
    for (size_t i = 0; i < _contacts.size(); ++i)
    {
        // A pair whose collider is gone is no contact, even when a new collider took its address.
        if (_contacts[i].keyA == a && _contacts[i].keyB == b && _contacts[i].a && _contacts[i].b)
            return static_cast<int>(i);
    }
    return -1;
}

void TriggerWorld::ForgetDestroyed()
{
    // A destroyed side can hear nothing more and the other side cannot be told of it (nothing
    // stands for the destroyed collider in the call), so the pair is dropped.
    std::erase_if(_contacts, [](const Pair& pair) { return !pair.a || !pair.b; });
}

bool TriggerWorld::InContact(const Collider2D& a, const Collider2D& b) const
{
    const int found = FindContact(&a, &b);
    return found >= 0 && _contacts[static_cast<size_t>(found)].a && _contacts[static_cast<size_t>(found)].b;
}

void TriggerWorld::Deliver(Collider2D& self, Collider2D& other, ContactPhase phase)
{
    SceneObject* object = self.Owner();
    if (object == nullptr)
        return;
    // A snapshot with weak handles: a listener may add, remove or destroy components.
    std::vector<Ref<Component>> listeners;
    for (Component* component : object->Components())
    {
        if (dynamic_cast<ITriggerListener*>(component) != nullptr)
            listeners.emplace_back(component);
    }
    Ref<Collider2D> otherRef(&other);
    for (const Ref<Component>& ref : listeners)
    {
        Component* component = ref.Get();
        Collider2D* peer = otherRef.Get();
        if (component == nullptr || peer == nullptr || !component->IsActiveAndEnabled())
            continue;
        auto* listener = dynamic_cast<ITriggerListener*>(component);
        switch (phase)
        {
        case ContactPhase::Begin:
            listener->OnTriggerEnter2D(*peer);
            break;
        case ContactPhase::Stay:
            listener->OnTriggerStay2D(*peer);
            break;
        case ContactPhase::End:
            listener->OnTriggerExit2D(*peer);
            break;
        }
    }
}

void TriggerWorld::Inject(Collider2D& a, Collider2D& b, ContactPhase phase)
{
    ForgetDestroyed();
    const int found = FindContact(&a, &b);
    if (phase == ContactPhase::Begin && found < 0)
    {
        const Collider2D* keyA = &a;
        const Collider2D* keyB = &b;
        Order(keyA, keyB);
        _contacts.push_back(Pair{Ref<Collider2D>(&a), Ref<Collider2D>(&b), keyA, keyB});
    }
    else if (phase == ContactPhase::End && found >= 0)
    {
        _contacts.erase(_contacts.begin() + found);
    }
    Ref<Collider2D> refB(&b);
    Deliver(a, b, phase);
    if (Collider2D* still = refB.Get())
        Deliver(*still, a, phase);
}

void TriggerWorld::Step()
{
    std::erase_if(_colliders, [](const Ref<Collider2D>& known) { return known.Get() == nullptr; });
    ForgetDestroyed();
    if (_colliders.empty() && _contacts.empty())
        return;

    // The overlaps of this step, from a snapshot of the shapes.
    struct Entry
    {
        Collider2D* collider;
        SceneObject* object;
        TriggerShape shape;
    };
    std::vector<Entry> entries;
    entries.reserve(_colliders.size());
    for (const Ref<Collider2D>& ref : _colliders)
    {
        Collider2D* collider = ref.Get();
        if (collider != nullptr && collider->IsActiveAndEnabled())
            entries.push_back(Entry{collider, collider->Owner(), collider->WorldShape()});
    }
    std::vector<Pair> now;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        for (size_t j = i + 1; j < entries.size(); ++j)
        {
            if (OneBody(entries[i].object, entries[j].object) || !entries[i].shape.Overlaps(entries[j].shape))
                continue;
            const Collider2D* keyA = entries[i].collider;
            const Collider2D* keyB = entries[j].collider;
            Order(keyA, keyB);
            now.push_back(
                Pair{Ref<Collider2D>(entries[i].collider), Ref<Collider2D>(entries[j].collider), keyA, keyB});
        }
    }

    // What was in contact and is no longer: the end, to the sides still there.
    std::vector<Pair> previous = std::move(_contacts);
    _contacts = now;
    std::vector<std::pair<Pair, ContactPhase>> deliveries;
    for (const Pair& old : previous)
    {
        const bool goesOn = std::any_of(
            now.begin(), now.end(), [&](const Pair& p) { return p.keyA == old.keyA && p.keyB == old.keyB; });
        if (!goesOn)
            deliveries.emplace_back(old, ContactPhase::End);
    }
    for (const Pair& pair : now)
    {
        const bool known =
            std::any_of(previous.begin(), previous.end(),
                        [&](const Pair& p) { return p.keyA == pair.keyA && p.keyB == pair.keyB; });
        deliveries.emplace_back(pair, known ? ContactPhase::Stay : ContactPhase::Begin);
    }
    for (const auto& [pair, phase] : deliveries)
    {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        // A side destroyed by a listener earlier in this pass is skipped, as ForgetDestroyed does.
        if (a == nullptr || b == nullptr)
            continue;
        Deliver(*a, *b, phase);
        if ((b = pair.b.Get()) != nullptr && (a = pair.a.Get()) != nullptr)
            Deliver(*b, *a, phase);
    }
}

} // namespace engine::physics2d
