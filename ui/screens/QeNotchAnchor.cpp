/*
 * Shifts the left and right anchors below its object by the notch value. Values arrive through the
 * manager's callback or are read from the manager on enable, and both ways end in SetDisplayNotch,
 * which starts one routine per living anchor. Offsets are counted from those recorded in Awake, so
 * repeated changes do not add up.
 */
#include "ui/screens/QeNotchAnchor.h"

#include "core/QeObjectFinder.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIAnchor.h"
#include "ui/screens/QeUIManager.h"

void QeNotchAnchor::Awake()
{
    std::vector<engine::ui::UIAnchor*> anchors;
    QeObjectFinder::FindComponentsInchild<engine::ui::UIAnchor>(Owner(), anchors);
    // Both lists grow together, because SetDisplayNotch pairs them by index.
    for (engine::ui::UIAnchor* anchor : anchors)
    {
        _uiAnchorList.emplace_back(anchor);
        _basePixelOffsets.push_back(anchor->PixelOffset());
    }
}

void QeNotchAnchor::OnEnable()
{
    // The callback holds a Ref instead of this, so a call that comes after the component is gone
    // does nothing.
    engine::Ref<QeNotchAnchor> self(this);
    _listenerToken = QeUIManager::Instance().AddUpdateNotchCallBack(
        [self](float value)
        {
            if (QeNotchAnchor* anchor = self.Get())
                anchor->SetDisplayNotch(value);
        });
    // The listener hears later changes only; this fetches a value set while the screen was
    // disabled.
    UpdateAnchor();
}

void QeNotchAnchor::OnDisable()
{
    QeUIManager::Instance().RemoveUpdateNotchCallBack(_listenerToken);
    _listenerToken = 0;
}

void QeNotchAnchor::UpdateAnchor()
{
    SetDisplayNotch(QeUIManager::Instance().displayNotchValue);
}

void QeNotchAnchor::SetDisplayNotch(float value)
{
    // A hidden screen keeps its old value, so entering it applies the new one.
    if (value == _notchValue || Owner() == nullptr || !Owner()->ActiveInHierarchy())
        return;
    _notchValue = value;
    // A value of 0.5 gives 50: a left anchor laid out at x 10 goes to 60, a right one at -10 to
    // -60.
    const float offset = value * DISPLAY_NOTCH_MAX;
    for (size_t i = 0; i < _uiAnchorList.size(); ++i)
        if (_uiAnchorList[i])
            StartRoutine(ReapplyAnchor(_uiAnchorList[i], _basePixelOffsets[i], offset));
}

engine::Routine QeNotchAnchor::ReapplyAnchor(engine::Ref<engine::ui::UIAnchor> anchor, engine::Vector2 base,
                                             float offset)
{
    using engine::ui::Pivot;
    if (engine::ui::UIAnchor* target = anchor.Get())
    {
        // The notch moves the anchor in from where its layout put it, at the edge's distance
        // the layout gave it.
        engine::Vector2 pixel = target->PixelOffset();
        switch (target->GetSide())
        {
        case Pivot::BottomLeft:
        case Pivot::Left:
        case Pivot::TopLeft:
            pixel.x = base.x + offset;
            break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            pixel.x = base.x - offset;
            break;
        default:
            break;
        }
        target->SetPixelOffset(pixel);
    }
    co_await engine::NextFrame{};
    // Looked up again, since the anchor may have been destroyed during the frame's wait.
    if (engine::ui::UIAnchor* target = anchor.Get())
    {
        target->SetEnabled(false);
        target->SetEnabled(true);
    }
}
