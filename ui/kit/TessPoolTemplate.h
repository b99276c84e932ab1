#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
}

namespace engine::ui
{
class UIGrid;
class UITable;
} // namespace engine::ui

// An entry that can be ordered and freed.
class IPoolTemplateOrder
{
public:
    virtual ~IPoolTemplateOrder() = default;
    virtual void SetOrder(int order) = 0;
    virtual int GetOrder() const = 0;
    virtual void Clear() = 0;
};

// The pool's mark on each instance: its sort key and whether it is in use.
class TessPoolTemplateEntry : public engine::Component, public IPoolTemplateOrder
{
public:
    TessPoolTemplateEntry() = default;
    TessPoolTemplateEntry(const TessPoolTemplateEntry& other)
        : engine::Component(other), order(other.order), isDirty(other.isDirty)
    {
    }

    // The object active and in use.
    void Init();
    // The object inactive and free.
    void Clear() override;
    void SetOrder(int value) override { order = value; }
    int GetOrder() const override { return order; }
    bool IsDirty() const { return isDirty; }

    // Reads "order".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessPoolTemplateEntry>(*this);
    }

private:
    int order = 0;
    bool isDirty = false;
};

// A pool of copies of one object template, kept as children of a toolkit grid (or, without one,
// a table): hands out free copies, hides or shows them all and sorts them by order number.
// Copies are made on demand and never destroyed by the pool. Main thread only.
class TessPoolTemplate : public engine::Component
{
public:
    TessPoolTemplate() = default;
    // Copies the template and the layout paths of grid and table; the entries stay with the
    // original.
    TessPoolTemplate(const TessPoolTemplate& other);

    void SetPoolTemplate(std::shared_ptr<const engine::ObjectTemplate> objectTemplate)
    {
        poolTemplate = std::move(objectTemplate);
    }
    void SetGrid(engine::ui::UIGrid* value);
    void SetTable(engine::ui::UITable* value);
    engine::ui::UIGrid* Grid() const;
    engine::ui::UITable* Table() const;

    // The entries in the order they were made (destroyed ones left out).
    std::vector<TessPoolTemplateEntry*> GetEntries() const;
    // The first entry not in use, else a new copy under the grid's (or table's) object (given an
    // entry when its template has none). The caller then calls the entry's Init: until then it
    // stays free. Null (logged) without a grid or table, or without a template.
    TessPoolTemplateEntry* GetPoolTemplate();
    // Deactivate or activate every entry's object; in-use flags stay.
    void Hide();
    void Show();
    // Frees every entry.
    void Clear();
    // Lays the grid's (or table's) children out by their entries' order numbers, ascending.
    void Sort();
    // The entry on the object of that transform; null, logged, when it has none.
    IPoolTemplateOrder* GetOrder(engine::SceneObject* transform) const;

    // Reads "poolTemplate" (a template name) and "grid" and "table": the objects that carry them,
    // as a child path below this object ("Grid") or a layout path ("../Grid").
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessPoolTemplate>(*this);
    }

private:
    void ResolvePaths() const;

    std::shared_ptr<const engine::ObjectTemplate> poolTemplate;
    mutable engine::Ref<engine::ui::UIGrid> grid;
    mutable engine::Ref<engine::ui::UITable> table;
    std::string _gridPath;
    std::string _tablePath;
    std::vector<engine::Ref<TessPoolTemplateEntry>> entries;
};
