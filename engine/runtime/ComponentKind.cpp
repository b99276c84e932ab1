#include "engine/runtime/ComponentKind.h"

#include "engine/runtime/Component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail
{

namespace
{

struct Kinds
{
    // Every kind, in the order learnt; the kinds own themselves here for the life of the process.
    std::vector<std::unique_ptr<ComponentKind>> owned;
    std::vector<ComponentKind*> all;
    // By the address of the class's type_info (fast), and by the type itself: one class may show
    // two type_info objects across shared libraries, and both must give its one kind.
    std::unordered_map<const std::type_info*, ComponentKind*> byAddress;
    std::unordered_map<std::type_index, ComponentKind*> byType;
};

// Never destroyed: components torn down while the process exits (the runtime's own objects, in
// its static destructor) still leave their kinds' lists.
Kinds& TheKinds()
{
    static Kinds* kinds = new Kinds;
    return *kinds;
}

uint32_t g_lookupTypes = 0;

// Per lookup type, the kinds known to be of it and those not asked yet for want of a component.
struct KindsOfOneType
{
    size_t seen = 0;
    std::vector<ComponentKind*> matching;
    std::vector<ComponentKind*> unanswered;
};

std::vector<KindsOfOneType>& TypeTable()
{
    static auto* table = new std::vector<KindsOfOneType>;
    return *table;
}

} // namespace

ComponentKind& KindOf(const Component& component)
{
    Kinds& kinds = TheKinds();
    const std::type_info& type = typeid(component);
    if (auto found = kinds.byAddress.find(&type); found != kinds.byAddress.end())
        return *found->second;
    ComponentKind*& kind = kinds.byType[std::type_index(type)];
    if (kind == nullptr)
    {
        kinds.owned.push_back(std::make_unique<ComponentKind>(type));
        kind = kinds.owned.back().get();
        kinds.all.push_back(kind);
    }
    kinds.byAddress.emplace(&type, kind);
    return *kind;
}

const std::vector<ComponentKind*>& AllKinds()
{
    return TheKinds().all;
}

uint32_t NewLookupType()
{
    return g_lookupTypes++;
}

int16_t ComponentKind::Learn(uint32_t type, const Component* component, const void* typed)
{
    int16_t offset = kNotOfType;
    if (typed != nullptr)
    {
        const auto distance = static_cast<const char*>(typed) - reinterpret_cast<const char*>(component);
        offset = distance > kFar && distance <= std::numeric_limits<int16_t>::max()
                     ? static_cast<int16_t>(distance)
                     : kFar;
    }
    if (type >= _offsets.size())
        _offsets.resize(type + 1, kUnknown);
    _offsets[type] = offset;
    return offset;
}

void AttachToKind(Component& component)
{
    ComponentKind* kind = component._kind;
    if (kind == nullptr || component._kindSlot != Component::kNoSlot)
        return;
    component._kindSlot = kind->_attached.size();
    kind->_attached.push_back(&component);
}

void DetachFromKind(Component& component)
{
    ComponentKind* kind = component._kind;
    const size_t slot = component._kindSlot;
    if (kind == nullptr || slot == Component::kNoSlot)
        return;
    component._kindSlot = Component::kNoSlot;
    std::vector<Component*>& attached = kind->_attached;
    if (slot >= attached.size() || attached[slot] != &component)
        return;
    attached[slot] = attached.back();
    attached[slot]->_kindSlot = slot;
    attached.pop_back();
}

const std::vector<ComponentKind*>& KindsOfType(uint32_t type, KindCaster cast)
{
    std::vector<KindsOfOneType>& table = TypeTable();
    if (type >= table.size())
        table.resize(type + 1);
    KindsOfOneType& entry = table[type];
    const std::vector<ComponentKind*>& all = AllKinds();
    for (; entry.seen < all.size(); ++entry.seen)
        entry.unanswered.push_back(all[entry.seen]);
    // A kind is asked once one of its components is at hand; until then it has none to find.
    size_t kept = 0;
    for (ComponentKind* kind : entry.unanswered)
    {
        int16_t offset = kind->OffsetTo(type);
        if (offset == ComponentKind::kUnknown && !kind->Attached().empty())
        {
            Component* sample = kind->Attached().front();
            offset = kind->Learn(type, sample, cast(sample));
        }
        if (offset == ComponentKind::kUnknown)
            entry.unanswered[kept++] = kind;
        else if (offset != ComponentKind::kNotOfType)
            entry.matching.push_back(kind);
    }
    entry.unanswered.resize(kept);
    return entry.matching;
}

} // namespace engine::detail
