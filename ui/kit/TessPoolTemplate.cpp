/*
 * Reuses copies of a template under a layout group instead of creating new ones each time.
 * GetPoolTemplate returns a free entry or makes one; the entry's Init marks it used and its Clear
 * makes it free again. The grid and table are looked up from their layout paths when first needed.
 * Sort gives the group a comparison that reads the entries' order numbers.
 */
#include "ui/kit/TessPoolTemplate.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITable.h"

namespace
{
// A child path below the pool's object first ("Grid", "Scroll/Grid"), else a layout path ("../Grid").
engine::SceneObject* FindByPath(engine::SceneObject& owner, const std::string& path)
{
    if (engine::SceneObject* child = owner.Find(path))
        return child;
    return engine::ui::ResolveObjectPath(owner, path);
}
} // namespace

// ---- TessPoolTemplateEntry ----

void TessPoolTemplateEntry::Init()
{
    // The order number is left alone here and in Clear, so a reused entry keeps its former one
    // until SetOrder is called.
    Owner()->SetActive(true);
    isDirty = true;
}

void TessPoolTemplateEntry::Clear()
{
    Owner()->SetActive(false);
    isDirty = false;
}

void TessPoolTemplateEntry::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("order", order);
}

// ---- TessPoolTemplate ----

TessPoolTemplate::TessPoolTemplate(const TessPoolTemplate& other)
    : engine::Component(other), poolTemplate(other.poolTemplate), _gridPath(other._gridPath),
      _tablePath(other._tablePath)
{
}

void TessPoolTemplate::ReadProperties(const engine::PropertyReader& read)
{
    read.Template("poolTemplate", poolTemplate);
    read.String("grid", _gridPath);
    read.String("table", _tablePath);
}

void TessPoolTemplate::ResolvePaths() const
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    // The path is kept after a successful lookup, so a grid that was destroyed is searched for
    // again. A failed lookup is silent and is repeated at the next call.
    if (!grid && !_gridPath.empty())
    {
        if (engine::SceneObject* found = FindByPath(*owner, _gridPath))
            grid = found->GetComponent<engine::ui::UIGrid>();
    }
    if (!table && !_tablePath.empty())
    {
        if (engine::SceneObject* found = FindByPath(*owner, _tablePath))
            table = found->GetComponent<engine::ui::UITable>();
    }
}

void TessPoolTemplate::SetGrid(engine::ui::UIGrid* value)
{
    grid = value;
    // Without this, ResolvePaths would bring the layout's grid back after a null is set here.
    _gridPath.clear();
}

void TessPoolTemplate::SetTable(engine::ui::UITable* value)
{
    table = value;
    _tablePath.clear();
}

engine::ui::UIGrid* TessPoolTemplate::Grid() const
{
    ResolvePaths();
    return grid.Get();
}

engine::ui::UITable* TessPoolTemplate::Table() const
{
    ResolvePaths();
    return table.Get();
}

std::vector<TessPoolTemplateEntry*> TessPoolTemplate::GetEntries() const
{
    // The result is a snapshot of plain pointers, for use at once; the references to destroyed
    // entries stay in the list and are skipped.
    std::vector<TessPoolTemplateEntry*> live;
    for (const auto& entry : entries)
    {
        if (TessPoolTemplateEntry* alive = entry.Get())
            live.push_back(alive);
    }
    return live;
}

TessPoolTemplateEntry* TessPoolTemplate::GetPoolTemplate()
{
    for (TessPoolTemplateEntry* entry : GetEntries())
    {
        // Returning an entry does not reserve it: two calls without an Init in between give the
        // same one.
        if (!entry->IsDirty())
            return entry;
    }
    engine::SceneObject* parent = nullptr;
    if (engine::ui::UIGrid* onGrid = Grid())
        parent = onGrid->Owner();
    else if (engine::ui::UITable* onTable = Table())
        parent = onTable->Owner();
    if (parent == nullptr)
    {
        QeLogger::LogError("[TessPoolTemplate] {0}: neither a grid nor a table to put copies under", Name());
        return nullptr;
    }
    if (!poolTemplate)
    {
        QeLogger::LogError("[TessPoolTemplate] {0}: no template to copy", Name());
        return nullptr;
    }
    engine::SceneObject* copy = poolTemplate->Instantiate(parent);
    // The copy drops the template's own placement and takes the parent's layer; its position among
    // the children is the layout group's business.
    copy->SetLocalPosition(engine::Vector3{});
    copy->SetLocalRotation(engine::Quaternion::Identity());
    copy->SetLocalScale(engine::Vector3::One());
    copy->SetLayer(parent->Layer());
    // A template may carry its own entry, whose order read from the layout then applies; an added
    // one starts at order 0.
    auto* entry = copy->GetComponent<TessPoolTemplateEntry>();
    if (entry == nullptr)
        entry = copy->AddComponent<TessPoolTemplateEntry>();
    entries.emplace_back(entry);
    return entry;
}

void TessPoolTemplate::Hide()
{
    for (TessPoolTemplateEntry* entry : GetEntries())
        entry->Owner()->SetActive(false);
}

void TessPoolTemplate::Show()
{
    // The in-use flag is not looked at, so the objects of free entries become active too and can
    // still be handed out.
    for (TessPoolTemplateEntry* entry : GetEntries())
        entry->Owner()->SetActive(true);
}

void TessPoolTemplate::Clear()
{
    for (TessPoolTemplateEntry* entry : GetEntries())
        entry->Clear();
}

IPoolTemplateOrder* TessPoolTemplate::GetOrder(engine::SceneObject* transform) const
{
    // A linear search, which Sort's comparison runs twice for each pair of children it compares.
    for (TessPoolTemplateEntry* entry : GetEntries())
    {
        if (entry->Owner() == transform)
            return entry;
    }
    QeLogger::LogError("[TessPoolTemplate] {0}: {1} is not an entry of the pool", Name(),
                       transform != nullptr ? transform->Name() : std::string("null"));
    return nullptr;
}

void TessPoolTemplate::Sort()
{
    engine::ui::UILayoutGroup* group = Table();
    if (group == nullptr)
        group = Grid();
    if (group == nullptr)
        return;
    // The group keeps the comparison beyond this call, so it holds the pool by a weak reference.
    // Once the pool is gone every child counts as order 0 and none sorts before another.
    engine::Ref<TessPoolTemplate> self(this);
    // A child that is not an entry (logged) sorts as order 0.
    auto orderOf = [self](engine::SceneObject* child)
    {
        TessPoolTemplate* pool = self.Get();
        IPoolTemplateOrder* entry = pool != nullptr ? pool->GetOrder(child) : nullptr;
        return entry != nullptr ? entry->GetOrder() : 0;
    };
    group->SetSorting(engine::ui::ChildSorting::Custom);
    // Orders are read during the comparison, not stored: entries with 3, 1, 2 end up as 1, 2, 3,
    // and a later SetOrder counts at the next sorting. The strict "less than" is needed for a
    // valid ordering when two orders are equal.
    group->SetCustomSort([orderOf](engine::SceneObject* a, engine::SceneObject* b)
                         { return orderOf(a) < orderOf(b); });
    group->Reposition();
}
