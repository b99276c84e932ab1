/*
 * Shows an item's coloured name and brief stats in a tooltip that fades in. Show binds the widgets
 * on first use, restarts the fade, writes both texts and activates the object last, if it is
 * inactive.
 */
#include "match/presentation/result/Result_Tooltip.h"

#include "core/QeLogger.h"
#include "data/tables/ItemDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/hud/HudChildren.h"

void Result_Tooltip::Bind()
{
    if (_bound || Owner() == nullptr)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "Result_Tooltip");
    itemName = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Name"));
    itemDesc = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Desc"));
    tween = engine::Ref<engine::TweenAlpha>(GetComponent<engine::TweenAlpha>());
}

void Result_Tooltip::Show(const ItemData* item, int32_t addPoint)
{
    Bind();
    // A missing item leaves the tooltip's text and visibility as they were.
    if (item == nullptr)
    {
        QeLogger::LogWarning("[Result_Tooltip.Show] no item to show");
        return;
    }
    if (engine::TweenAlpha* fade = tween.Get())
    {
        // Rewinding first makes the fade run again when the tooltip is already open for another
        // item.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    if (engine::ui::UILabel* name = itemName.Get())
        name->SetText(item->GetItemColorName());
    if (engine::ui::UILabel* desc = itemDesc.Get())
        desc->SetText(item->StatDescBrief(addPoint));
    if (Owner() != nullptr && !Owner()->ActiveSelf())
        Owner()->SetActive(true);
}
