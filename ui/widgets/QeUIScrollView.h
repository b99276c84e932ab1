#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIScrollView.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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

class QeUIWrapContent;
class QeUI_CenterOnChild;

// The data-bound scroll view of the newer screens: hand it a list and it shows each element in
// a row copied from one row template (a QeUIScrollViewItem). The container under the view's
// first child decides the mode:
// - wrap mode (a QeUIWrapContent): only the rows that fit plus one or two (per line of a grid)
//   exist; rows leaving one edge move to the other and are re-bound to their new element;
// - plain mode (a grid or table only): one row per element, made on demand and kept; surplus
//   rows are hidden.
// A finger pressed on any collider of a row and moved scrolls the view, unless that collider
// drags something of its own (a slider, a draggable object).
// The view holds the bound list (shared), so the list lives as long as it is bound. Binding the
// same list object again re-binds in place; another list (or forcing) re-sorts and repositions.
// Main thread only.
class QeUIScrollView : public engine::ui::UIScrollView
{
public:
    QeUIScrollView() = default;
    // Copies the toolkit view's settings and the row template named in data only: the bound
    // list, rows and containers stay with the original.
    QeUIScrollView(const QeUIScrollView& other)
        : engine::ui::UIScrollView(other), _itemTemplate(other._itemTemplate)
    {
    }

    engine::ui::UIGrid* p_uiGrid() const { return _uiGrid.Get(); }

    template <class T>
    void SetData(std::shared_ptr<const std::vector<T>> data_list, bool isForceReposition = false)
    {
        if (!data_list)
        {
            BindList(nullptr, nullptr, isForceReposition);
            return;
        }
        const std::vector<T>* list = data_list.get();
        BindList(std::move(data_list),
                 std::make_shared<Accessor>([list] { return list->size(); }, [list](size_t index)
                                            { return std::any(static_cast<const T*>(&(*list)[index])); }),
                 isForceReposition);
    }
    template <class T> void SetData(std::shared_ptr<std::vector<T>> data_list, bool isForceReposition = false)
    {
        SetData(std::shared_ptr<const std::vector<T>>(std::move(data_list)), isForceReposition);
    }

    // The rows that are of row type T, in map order; nullopt when there are no rows at all.
    template <class T> std::optional<std::vector<T*>> GetItemList() const
    {
        if (_itemDic.empty())
            return std::nullopt;
        std::vector<T*> rows;
        for (const auto& row : _itemDic)
        {
            if (T* typed = dynamic_cast<T*>(row.Get()))
                rows.push_back(typed);
        }
        return rows;
    }

    // The row template becomes the object's row component. It takes the place of a row template
    // the layout names.
    void SetPrefab(engine::SceneObject* obj);
    // The row template becomes this template (its root carries the row component), in place of
    // a row object or the layout's template.
    void SetPrefab(std::shared_ptr<const engine::ObjectTemplate> rowTemplate);
    // The row template the layout names ("itemPrefab"), or null.
    const std::shared_ptr<const engine::ObjectTemplate>& ItemTemplate() const { return _itemTemplate; }
    // Destroys every row and forgets the list.
    void ClearData();
    // Lays the rows out again and scrolls back to the start.
    void RePosition();
    // Scrolls so that element idx comes to the start edge, at once or with a spring (strength 10
    // when 0 is given, weaker for far elements down to half).
    void MoveToItemPos(int idx, bool isSpring, float strength);
    // How many rows the view needs.
    int GetMaxCountOfScrollViewItem() const;
    // The wrap container's item handler.
    void OnInitializeItem(engine::SceneObject* go, int wrapIndex, int realIndex);

    // How many elements the bound list has (0 when none is bound).
    int ElementCount() const;
    size_t RowCount() const { return _itemDic.size(); }
    const engine::Vector3& DefaultLocalPos() const { return _defaultLocalPos; }
    QeUIWrapContent* WrapContents() const { return _wrapContents.Get(); }

    // The position of (x, y) for a layout pivot, as the container's start corner.
    static engine::Vector2 GetPosForPivot(engine::ui::Pivot pivot, engine::Vector2 pos);

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIScrollView>(*this);
    }
    // Reads the toolkit view's properties and "itemPrefab", the name of the row template: a
    // template whose root carries the row component (a QeUIScrollViewItem), copied for each row
    // unless code sets a row template of its own (SetPrefab).
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    struct Accessor
    {
        Accessor(std::function<size_t()> count_, std::function<std::any(size_t)> at_)
            : count(std::move(count_)), at(std::move(at_))
        {
        }
        std::function<size_t()> count;
        std::function<std::any(size_t)> at;
    };

    void BindList(std::shared_ptr<const void> list, std::shared_ptr<Accessor> accessor,
                  bool isForceReposition);
    void Init();
    void UpdateContainerPos();
    void CreateScrollViewItem();
    // A new row object under `parent` from the row template, inactive; null (logged) when there
    // is no template or its copy has no row.
    engine::SceneObject* CopyRowTemplate(engine::SceneObject* parent);
    // Every collider of a new row that has no drag of its own passes its presses and drags to
    // this view (a UIDragScrollView).
    void ForwardDrags(engine::SceneObject& row);
    engine::Vector3 GetLastPos() const;
    engine::Vector2 ViewSize() const;
    void Register(QeUIScrollViewItem* row);
    bool IsVerticalView() const { return Movement() != engine::ui::ScrollMovement::Horizontal; }

    engine::Ref<engine::ui::UIGrid> _uiGrid;
    engine::Ref<QeUIWrapContent> _wrapContents;
    engine::Ref<engine::ui::UITable> _uiTable;
    engine::Ref<QeUI_CenterOnChild> _centerOnChild;
    engine::Ref<QeUIScrollViewItem> _itemPrefab;
    std::shared_ptr<const engine::ObjectTemplate> _itemTemplate;
    // Every row, in insertion order; keyed by its object's identity.
    std::vector<engine::Ref<QeUIScrollViewItem>> _itemDic;
    std::shared_ptr<const void> _dataList;
    std::shared_ptr<Accessor> _accessor;
    engine::Vector3 _defaultLocalPos;
    bool _isInit = false;
    // While a list is bound: the rows bound so far (by object id) and the element each got last. The
    // wrap container binds every row where it sits when it collects its rows, again when they
    // are laid out and again when the content is placed; a row given the same element again in
    // one binding has it already.
    struct BindPass
    {
        bool active = false;
        std::vector<std::pair<uint64_t, int>> bound;
    };
    BindPass _bindPass;
};
