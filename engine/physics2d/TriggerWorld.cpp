#include "engine/physics2d/TriggerWorld.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/SceneObject.h"

#include <algorithm>
#include <array>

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
    // A snapshot with weak handles (a listener may add, remove or destroy components), held in
    // place for the few listeners an object has.
    constexpr size_t kHeld = 8;
    std::array<Ref<Component>, kHeld> held;
    size_t count = 0;
    std::vector<Ref<Component>> more;
    for (size_t i = 0; i < object->ComponentCount(); ++i)
    {
        Component* component = object->ComponentAt(i);
        if (component->As<ITriggerListener>() == nullptr)
            continue;
        if (count < kHeld)
            held[count++] = Ref<Component>(component);
        else
            more.emplace_back(component);
    }
    const Ref<Collider2D> otherRef(&other);
    const auto tell = [&](const Ref<Component>& ref)
    {
        Component* component = ref.Get();
        Collider2D* peer = otherRef.Get();
        if (component == nullptr || peer == nullptr || !component->IsActiveAndEnabled())
            return;
        auto* listener = component->As<ITriggerListener>();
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
    };
    for (size_t i = 0; i < count; ++i)
        tell(held[i]);
    for (const Ref<Component>& ref : more)
        tell(ref);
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

    // The overlaps of this step, from a snapshot of the shapes. The step's lists keep their room
    // from step to step: a room of figures allocates nothing here once it has run a while.
    _entries.clear();
    for (const Ref<Collider2D>& ref : _colliders)
    {
        Collider2D* collider = ref.Get();
        if (collider != nullptr && collider->IsActiveAndEnabled())
            _entries.push_back(Entry{collider, collider->Owner(), collider->WorldShape()});
    }
    _now.clear();
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        for (size_t j = i + 1; j < _entries.size(); ++j)
        {
            if (OneBody(_entries[i].object, _entries[j].object) ||
                !_entries[i].shape.Overlaps(_entries[j].shape))
                continue;
            const Collider2D* keyA = _entries[i].collider;
            const Collider2D* keyB = _entries[j].collider;
            Order(keyA, keyB);
            _now.push_back(Pair{Ref<Collider2D>(_entries[i].collider), Ref<Collider2D>(_entries[j].collider),
                                keyA, keyB});
        }
    }

    // What was in contact and is no longer: the end; what goes on: the stay; what is new: the begin.
    _previous.swap(_contacts);
    _contacts.assign(_now.begin(), _now.end());
    _deliveries.clear();
    const auto same = [](const Pair& x, const Pair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; };
    for (const Pair& old : _previous)
    {
        if (std::none_of(_now.begin(), _now.end(), [&](const Pair& p) { return same(p, old); }))
            _deliveries.emplace_back(old, ContactPhase::End);
    }
    for (const Pair& pair : _now)
    {
        const bool known =
            std::any_of(_previous.begin(), _previous.end(), [&](const Pair& p) { return same(p, pair); });
        _deliveries.emplace_back(pair, known ? ContactPhase::Stay : ContactPhase::Begin);
    }
    _previous.clear();
    // Listeners run from here on: they may inject contacts or switch colliders, never step.
    for (const auto& [pair, phase] : _deliveries)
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
