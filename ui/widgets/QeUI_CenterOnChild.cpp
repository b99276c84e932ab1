/*
 * Tracks how far each child of this object sits from the centre of the scroll panel and turns that
 * distance into scale and alpha. Start looks up the scroll view, its panel and the grid, then
 * recentres; Update runs ChangeInfo while either effect is switched on. ChangeInfo, GetSize and
 * GetLocalOffset_FromCenter share those references. Clicking a row by index goes through a
 * separate list of click components.
 */
#include "ui/widgets/QeUI_CenterOnChild.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

void QeUI_CenterOnChild::Cache()
{
    _scrollView = Owner()->GetComponentInParent<engine::ui::UIScrollView>(true);
    engine::ui::UIPanel* panel = _scrollView ? _scrollView->Panel() : nullptr;
    _panel_tr = panel != nullptr ? panel->Owner() : nullptr;
    _grid = GetComponent<engine::ui::UIGrid>();
}

void QeUI_CenterOnChild::Start()
{
    Cache();
    Recenter();
}

void QeUI_CenterOnChild::Update()
{
    if (_useChangeScaleByPos || _useChangeAlphaByPos)
        ChangeInfo();
}

float QeUI_CenterOnChild::GetSize() const
{
    // The result is zero until Cache has found a grid, so callers that divide by it must check
    // first.
    engine::ui::UIGrid* grid = _grid.Get();
    if (grid == nullptr)
        return 0.0f;
    const bool vertical = _scrollView && _scrollView->Movement() == engine::ui::ScrollMovement::Vertical;
    return vertical ? grid->CellHeight() : grid->CellWidth();
}

engine::Vector3 QeUI_CenterOnChild::GetLocalOffset_FromCenter(engine::SceneObject* tr) const
{
    engine::SceneObject* panelObject = _panel_tr.Get();
    engine::ui::UIScrollView* view = _scrollView.Get();
    if (tr == nullptr || panelObject == nullptr || view == nullptr)
        return {};
    // Corners 0 and 2 are opposite, so their midpoint is the panel's centre. Both points are taken
    // into panel space before subtracting, which keeps the offset in the same units as the grid's
    // cells.
    const auto corners = view->Panel()->WorldCorners();
    const engine::Vector3 center = panelObject->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const engine::Vector3 child = panelObject->InverseTransformPoint(tr->Position());
    engine::Vector3 offset = child - center;
    if (!view->CanMoveHorizontally())
        offset.x = 0.0f;
    if (!view->CanMoveVertically())
        offset.y = 0.0f;
    offset.z = 0.0f;
    return offset;
}

void QeUI_CenterOnChild::ChangeInfo()
{
    // The lookup is retried on each pass while there is no scroll view.
    if (!_scrollView)
        Cache();
    engine::ui::UIScrollView* view = _scrollView.Get();
    engine::ui::UIGrid* grid = _grid.Get();
    if (view == nullptr || grid == nullptr)
        return;
    const size_t count = Owner()->ChildCount();
    // The two caches grow together and never shrink, so entries past the current child count may
    // be left over; the loop stops at count.
    if (_cachedChildTrs.size() < count)
    {
        _cachedChildTrs.resize(count);
        _cachedChildWidgets.resize(count);
    }
    for (size_t i = 0; i < count; ++i)
    {
        engine::SceneObject* child = Owner()->Child(i);
        // The widget lookup is repeated only when a different child occupies this index, for
        // example after a reorder.
        if (!_cachedChildTrs[i] || _cachedChildTrs[i].Get() != child)
        {
            _cachedChildTrs[i] = child;
            _cachedChildWidgets[i] = child->GetComponent<engine::ui::UIWidget>();
        }
        const engine::Vector3 offset = GetLocalOffset_FromCenter(child);
        // Stays 0 for any other movement mode, giving every row the smallest scale and alpha.
        float t = 0.0f;
        if (view->Movement() == engine::ui::ScrollMovement::Horizontal)
        {
            const float c = grid->CellWidth() * child->LocalScale().x;
            // Falls from 1 at the centre to 0 one scaled cell away. With a cell width of 100,
            // scale 1 and offset 25, t is 0.75, so scale becomes 0.95 and alpha 0.85. A zero scale
            // would otherwise divide by zero.
            t = c != 0.0f ? std::clamp((c - std::fabs(offset.x)) / c, 0.0f, 1.0f) : 0.0f;
        }
        else if (view->Movement() == engine::ui::ScrollMovement::Vertical)
        {
            const float c = grid->CellHeight() * child->LocalScale().y;
            t = c != 0.0f ? std::clamp((c - std::fabs(offset.y)) / c, 0.0f, 1.0f) : 0.0f;
        }
        if (_useChangeScaleByPos)
        {
            const float s = 0.8f + 0.2f * t;
            child->SetLocalScale(engine::Vector3{s, s, s});
        }
        if (_useChangeAlphaByPos)
        {
            if (engine::ui::UIWidget* widget = _cachedChildWidgets[i].Get())
                widget->SetAlpha(0.4f + 0.6f * t);
        }
    }
}

void QeUI_CenterOnChild::ShowItemIdxForCenterOnClick(int idx)
{
    const size_t count = Owner()->ChildCount();
    if (_uiCenterOnClicks.size() != count)
    {
        _uiCenterOnClicks.clear();
        // A child without the component still gets an entry, keeping list indices equal to child
        // indices.
        for (engine::SceneObject* child : Owner()->Children())
            _uiCenterOnClicks.emplace_back(child->GetComponent<engine::ui::UICenterOnClick>());
    }
    if (idx < 0 || static_cast<size_t>(idx) >= _uiCenterOnClicks.size())
        return;
    if (engine::ui::UICenterOnClick* click = _uiCenterOnClicks[static_cast<size_t>(idx)].Get())
        click->OnClick();
}

void QeUI_CenterOnChild::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("useChangeScaleByPos", _useChangeScaleByPos);
    read.Bool("useChangeAlphaByPos", _useChangeAlphaByPos);
    read.Float("springStrength", springStrength);
}
