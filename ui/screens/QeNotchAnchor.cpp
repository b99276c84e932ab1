#include "ui/screens/QeNotchAnchor.h"

#include "core/QeObjectFinder.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIAnchor.h"
#include "ui/screens/QeUIManager.h"

void QeNotchAnchor::Awake()
{
    std::vector<engine::ui::UIAnchor*> anchors;
    QeObjectFinder::FindComponentsInchild<engine::ui::UIAnchor>(Owner(), anchors);
    for (engine::ui::UIAnchor* anchor : anchors)
        _uiAnchorList.emplace_back(anchor);
}

void QeNotchAnchor::OnEnable()
{
    engine::Ref<QeNotchAnchor> self(this);
    _listenerToken = QeUIManager::Instance().AddUpdateNotchCallBack(
        [self](float value)
        {
            if (QeNotchAnchor* anchor = self.Get())
                anchor->SetDisplayNotch(value);
        });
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
    const float offset = value * DISPLAY_NOTCH_MAX;
    for (const auto& anchor : _uiAnchorList)
        if (anchor)
            StartRoutine(ReapplyAnchor(anchor, offset));
}

engine::Routine QeNotchAnchor::ReapplyAnchor(engine::Ref<engine::ui::UIAnchor> anchor, float offset)
{
    using engine::ui::Pivot;
    if (engine::ui::UIAnchor* target = anchor.Get())
    {
        engine::Vector2 pixel = target->PixelOffset();
        switch (target->GetSide())
        {
        case Pivot::BottomLeft:
        case Pivot::Left:
        case Pivot::TopLeft:
            pixel.x = offset;
            break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            pixel.x = -offset;
            break;
        default:
            break;
        }
        target->SetPixelOffset(pixel);
    }
    co_await engine::NextFrame{};
    if (engine::ui::UIAnchor* target = anchor.Get())
    {
        target->SetEnabled(false);
        target->SetEnabled(true);
    }
}
