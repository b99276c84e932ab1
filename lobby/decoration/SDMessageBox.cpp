/*
 * Binds the two speech bubbles under the owner and places them over a speaking avatar. Awake fills
 * six handles, and one stays empty when the layout lacks its object, so the later methods test
 * each handle before use. ShowMessage moves the whole box, sets the depths and then picks a side
 * from the avatar's rotation; Clear restores the hidden state that Awake also starts from.
 */
#include "lobby/decoration/SDMessageBox.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

void SDMessageBox::Awake()
{
    engine::SceneObject* self = Owner();
    // Each tuple points at the three handles of one side, so one loop body fills both. A missing
    // side is logged and skipped, and the other is still bound.
    for (auto [name, bubble, label, animator] : {std::tuple{"Left", &left, &left_label, &left_anim},
                                                 std::tuple{"Right", &right, &right_label, &right_anim}})
    {
        engine::SceneObject* side = self->Find(name);
        if (side == nullptr)
        {
            QeLogger::LogError(std::string("[SDMessageBox] no bubble ") + name + " under " + self->Name());
            continue;
        }
        *bubble = side->GetComponent<engine::ui::UIWidget>();
        *animator = side->GetComponent<engine::Animator>();
        if (engine::SceneObject* text = side->Find("Label"))
            *label = text->GetComponent<engine::ui::UILabel>();
        if (label->Get() == nullptr)
            QeLogger::LogError(std::string("[SDMessageBox] no label under ") + self->Name() + "/" + name);
    }
    Clear();
}

void SDMessageBox::Clear()
{
    for (engine::ui::UILabel* label : {left_label.Get(), right_label.Get()})
    {
        if (label == nullptr)
            continue;
        label->SetText("");
        label->SetDepth(default_label_depth);
        label->Owner()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        label->Owner()->SetActive(false);
    }
    for (engine::ui::UIWidget* bubble : {left.Get(), right.Get()})
    {
        if (bubble != nullptr)
        {
            bubble->SetDepth(default_sprite_depth);
            // A bubble with nothing to say is not drawn over the room.
            bubble->SetAlpha(0.0f);
        }
    }
}

void SDMessageBox::ShowMessage(const std::string& message, engine::SceneObject* target, bool isTalk)
{
    if (target == nullptr)
        return;
    // A smaller z gives a larger depth, ten steps per unit with the fraction cut off: z 1.25 gives
    // a lift of 12, so bubbles go to 488 and labels to 489, while z -3 gives 530 and 531. Both
    // take the same lift, which keeps the text one step above its bubble.
    const int lift = static_cast<int>(std::trunc(target->LocalPosition().z * 10.0f));
    for (engine::ui::UIWidget* bubble : {left.Get(), right.Get()})
    {
        if (bubble != nullptr)
            bubble->SetDepth(default_sprite_depth - lift);
    }
    for (engine::ui::UILabel* label : {left_label.Get(), right_label.Get()})
    {
        if (label != nullptr)
            label->SetDepth(default_label_depth - lift);
    }
    engine::SceneObject* self = Owner();
    // The world position is taken first and the height added in local space, so HEIGHT counts in
    // the units of the box's parent.
    self->SetPosition(target->Position());
    engine::Vector3 local = self->LocalPosition();
    local.y += HEIGHT;
    self->SetLocalPosition(local);

    // No rotation counts as facing right; a different rotation picks the right bubble.
    const bool facingRight = target->LocalRotation() == engine::Quaternion::Identity();
    if (engine::ui::UILabel* label = left_label.Get())
        label->Owner()->SetActive(facingRight);
    if (engine::ui::UILabel* label = right_label.Get())
        label->Owner()->SetActive(!facingRight);
    // Only the bubble of the shown label is drawn.
    if (engine::ui::UIWidget* bubble = left.Get())
        bubble->SetAlpha(facingRight ? 1.0f : 0.0f);
    if (engine::ui::UIWidget* bubble = right.Get())
        bubble->SetAlpha(facingRight ? 0.0f : 1.0f);
    for (engine::ui::UILabel* label : {left_label.Get(), right_label.Get()})
    {
        if (label != nullptr)
            label->SetText(message);
    }
    // Without isTalk the box still appears with its text, but no animation plays.
    if (!isTalk)
        return;
    if (facingRight)
    {
        if (engine::Animator* animator = left_anim.Get())
            animator->Play("TalkBox");
    }
    else if (engine::Animator* animator = right_anim.Get())
        animator->Play("TalkBox_Later");
}
