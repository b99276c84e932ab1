#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/UIWrapContent.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class ObjectTemplate;
}

// A list that shows any number of data items with a fixed set of row objects (its children) in a
// scroll view: rows that scroll out of view move to the other end and are filled again from the
// item of their new place. Rows sit itemSize apart, downwards in a vertical view, rightwards in a
// horizontal one; the row at -k * itemSize (or k * itemSize) shows item k.
//
// The fill callback gets the row and the item as a pointer to the element of the list it was
// given, in a std::any (`std::any_cast<const Item*>(item)`); the pointer is valid during the
// call only. Main thread only.
class TessWrapContent : public engine::ui::UIWrapContent
{
public:
    using UpdateItemFunc = std::function<void(engine::SceneObject* row, const std::any& item)>;

    TessWrapContent() = default;
    // Copies the layout's settings and row template; rows, list and callback stay with the
    // original.
    TessWrapContent(const TessWrapContent& other);

    // Finds the panel and scroll view above, takes the children as rows and, with a row
    // template, adds rows until the view is covered plus one. Runs when enabled.
    void Init();
    // Shows the items: rows for the first of them, the index range limited to the list, and
    // wrapping on only when there are more items than rows (otherwise the view is kept within
    // its panel). Ignored (logged) without a fill callback.
    template <class T> void SetItemList(std::shared_ptr<const std::vector<T>> items)
    {
        if (!items)
        {
            BindList(nullptr, nullptr, 0);
            return;
        }
        const std::vector<T>* list = items.get();
        BindList(
            std::shared_ptr<const void>(std::move(items)),
            [list](size_t index) { return std::any(static_cast<const T*>(&(*list)[index])); }, list->size());
    }
    template <class T> void SetItemList(std::shared_ptr<std::vector<T>> items)
    {
        SetItemList(std::shared_ptr<const std::vector<T>>(std::move(items)));
    }
    // Shows rows for n items and limits the index range to them, then resets.
    void SetRealItemCount(int n);
    // Lays the rows out from the start, fills them and brings the scroll view back to its start.
    void Reset();

    void SetRowTemplate(std::shared_ptr<const engine::ObjectTemplate> rowTemplate)
    {
        _rowTemplate = std::move(rowTemplate);
    }
    void SetUpdateItem(UpdateItemFunc onUpdateItem) { _onUpdateItem = std::move(onUpdateItem); }
    // The row objects (destroyed ones read as null).
    const std::vector<engine::Ref<engine::SceneObject>>& Rows() const { return _objList; }
    size_t ItemCount() const { return _count; }
    bool IsVertical() const;

    // Fills a row that the wrapping moved: the item of its place, when the list has one.
    void UpdateItem(engine::SceneObject* item, int index) override;
    // Disabled, the list does not wrap while the view scrolls.
    void WrapContent() override;

    // Reads the wrap container's properties and "rowTemplate" (a template name).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessWrapContent>(*this);
    }

protected:
    void OnEnable() override;

private:
    using ItemAt = std::function<std::any(size_t)>;
    void BindList(std::shared_ptr<const void> list, ItemAt at, size_t count);

    std::shared_ptr<const engine::ObjectTemplate> _rowTemplate;
    std::vector<engine::Ref<engine::SceneObject>> _objList;
    UpdateItemFunc _onUpdateItem;
    std::shared_ptr<const void> _list;
    ItemAt _at;
    size_t _count = 0;
};
