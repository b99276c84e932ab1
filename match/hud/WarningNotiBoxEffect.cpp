#include "match/hud/WarningNotiBoxEffect.h"

#include "engine/anim/Tween.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

void WarningNotiBoxEffect::_Awake()
{
    if (engine::SceneObject* line = Owner()->Find("Label1"))
        lbNotiMapInfo1 = line->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* line = Owner()->Find("Label2"))
        lbNotiMapInfo2 = line->GetComponent<engine::ui::UILabel>();
}

void WarningNotiBoxEffect::SetNotiMapInfoLabel(const std::string& text)
{
    if (engine::ui::UILabel* label = lbNotiMapInfo1.Get())
        label->SetText(text);
}

void WarningNotiBoxEffect::SetNotiMapInfoLabel2(const std::string& text)
{
    if (engine::ui::UILabel* label = lbNotiMapInfo2.Get())
        label->SetText(text);
}

void WarningNotiBoxEffect::OnEnable()
{
    // A size tween left from before (the box was shown and hidden by others) gives way.
    engine::Tweens::Kill(Owner());
    Pulse();
}

void WarningNotiBoxEffect::OnDisable()
{
    engine::Tweens::Kill(Owner());
}

void WarningNotiBoxEffect::Pulse()
{
    engine::SceneObject* box = Owner();
    // The next pulse starts from the end of this one; a box hidden or destroyed meanwhile has
    // its tweens killed, so no pulse outlives it.
    engine::Ref<WarningNotiBoxEffect> self(this);
    auto next = [self]
    {
        if (WarningNotiBoxEffect* effect = self.Get())
            effect->Pulse();
    };
    if (!isNotiBox_Scale_Up)
    {
        isNotiBox_Scale_Up = true;
        engine::Tweens::Scale(box, kSmallScale, 0.3).OnComplete(next);
    }
    else
    {
        isNotiBox_Scale_Up = false;
        engine::Tweens::Scale(box, kLargeScale, 0.8).SetDelay(0.5).OnComplete(next);
    }
}
