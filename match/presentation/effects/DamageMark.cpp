/*
 * Shows the damage of one action on a mark: SetDamage picks the text, sprite and flags at once,
 * and ShowMark reveals them after the delay. The three flags carry the decision across that wait,
 * and Clear resets them, stops the tweens and puts the parts back at rest. SetDamage only ever
 * turns addMarkEffect on, so without a Clear it carries over into the next show.
 */
#include "match/presentation/effects/DamageMark.h"

#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/effects/DamageUILabel.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"

#include <string>
#include <utility>

namespace
{

void SetMark(engine::ui::UISprite& mark, std::string_view atlas, std::string sprite, const int32_t (&size)[2])
{
    // Both a failed load and a loaded entry without an atlas end in setting the name alone.
    IAtlas* loaded = QeResourceManager::Instance().LoadAtlas(atlas);
    if (std::shared_ptr<const engine::ui::UIAtlas> found = loaded != nullptr ? loaded->Atlas() : nullptr)
        mark.SetAtlas(std::move(found));
    else
        mark.SetAtlasName(std::string(atlas));
    mark.SetSpriteName(std::move(sprite));
    mark.SetDimensions(size[0], size[1]);
}

} // namespace

std::unique_ptr<engine::Component> DamageMark::Clone() const
{
    // The references stay behind because they point at the original's children; Awake finds the
    // copy's own.
    auto copy = std::make_unique<DamageMark>();
    copy->SetEnabled(Enabled());
    return copy;
}

void DamageMark::Awake()
{
    engine::SceneObject* root = Owner();
    engine::SceneObject* label = root->Find("Label");
    damageUILabel = engine::Ref<DamageUILabel>(label != nullptr ? label->GetComponent<DamageUILabel>() : nullptr);
    engine::SceneObject* mark = root->Find("AddMark");
    addMark = engine::Ref<engine::ui::UISprite>(mark != nullptr ? mark->GetComponent<engine::ui::UISprite>() : nullptr);
    tween = engine::Ref<engine::TweenAlpha>(root->GetComponent<engine::TweenAlpha>());
}

void DamageMark::SetDamage(int32_t damage, bool isGuard, bool critical, std::function<void()> callback)
{
    // On an inactive object the call ends here, so the callback is not run either.
    if (!Owner()->ActiveInHierarchy())
        return;
    isActiveDamage = damage > 0;
    isActiveAddMark = isGuard || critical || damage < 1;
    if (DamageUILabel* label = damageUILabel.Get())
        label->SetText(std::to_string(damage));
    if (engine::ui::UISprite* mark = addMark.Get())
    {
        // Miss outranks critical and critical outranks guard: 0 with critical shows the miss
        // sprite, 50 with both shows the critical one.
        if (damage < 1)
            SetMark(*mark, "IngameUI_1st", "Ingame_Battle_Text_Miss", miss_demisions);
        else if (critical)
            SetMark(*mark, "IngameUI_1st", "Ingame_Battle_Text_Crit", critical_demisions);
        else if (isGuard)
            SetMark(*mark, "Common", "Ingame_Battle_Text_guard", guard_demisions);
    }
    if (damage >= 1 && (critical || isGuard))
        addMarkEffect = true;
    (void)StartRoutine(ShowMark(std::move(callback)));
}

engine::Routine DamageMark::ShowMark(std::function<void()> callback)
{
    engine::Ref<DamageMark> self(this);
    co_await engine::WaitForSeconds{kShowDelay};
    // The callback could destroy this mark, so it runs before the check, and no member is read
    // until self proves alive.
    if (callback)
        callback();
    if (self.Get() == nullptr)
        co_return;
    if (engine::TweenAlpha* fade = tween.Get())
        fade->ResetToBeginning();
    DamageUILabel* label = damageUILabel.Get();
    engine::ui::UISprite* mark = addMark.Get();
    if (label != nullptr && isActiveDamage)
        label->Owner()->SetActive(true);
    if (mark != nullptr && isActiveAddMark)
        mark->Owner()->SetActive(true);
    if (mark != nullptr && addMarkEffect)
        engine::Tweens::PunchScale(mark->Owner(), engine::Vector3(1.0f, 1.0f, 0.0f), 0.1, 10, 1.0f);
    if (label != nullptr)
        engine::Tweens::PunchPosition(label->Owner(), engine::Vector3(-5.0f, 0.0f, 0.0f), 0.63, 10, 2.0f);
    if (engine::TweenAlpha* fade = tween.Get())
        fade->PlayForward();
}

void DamageMark::Clear()
{
    // A show still in its delay reads these flags when it resumes, so after a Clear it activates
    // neither part.
    isActiveDamage = false;
    isActiveAddMark = false;
    addMarkEffect = false;
    if (DamageUILabel* label = damageUILabel.Get())
    {
        // Killed first, because a running punch would move the label off the position set below.
        engine::Tweens::Kill(label->Owner());
        label->Owner()->SetActive(false);
        label->Owner()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    if (engine::ui::UISprite* mark = addMark.Get())
    {
        engine::Tweens::Kill(mark->Owner());
        mark->Owner()->SetActive(false);
        mark->Owner()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (engine::TweenAlpha* fade = tween.Get())
        fade->ResetToBeginning();
}
