/*
 * Fades three marks in one by one and hides them together, driven by a routine that OnEnable
 * starts on hidden marks. Awake binds the marks and replaces an unusable alpha step, so it has to
 * run before the first pass.
 */
#include "match/hud/SleepLoopEffect.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"

void SleepLoopEffect::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Float("fChangeAlpha", fChangeAlpha);
    read.Float("fTime", fTime);
}

void SleepLoopEffect::Awake()
{
    ThisTransform = Owner();
    const hud_children::Binder bind(*this, "SleepLoopEffect");
    SleepObj[0] = bind.Get<engine::ui::UISprite>("Sleep_01");
    SleepObj[1] = bind.Get<engine::ui::UISprite>("Sleep_02");
    SleepObj[2] = bind.Get<engine::ui::UISprite>("Sleep_03");
    // Written as a negated test so that NaN, for which the > comparison is false, is replaced too.
    if (!(fChangeAlpha > 0.0f))
    {
        QeLogger::LogWarning("[SleepLoopEffect] '" + Owner()->Name() + "': an alpha step of " +
                             std::to_string(fChangeAlpha) + " never shows a mark; the default is used");
        fChangeAlpha = kDefaultChangeAlpha;
    }
}

void SleepLoopEffect::OnEnable()
{
    HideMarks();
    StartRoutine(Cycle());
}

void SleepLoopEffect::HideMarks()
{
    for (const auto& mark : SleepObj)
        if (engine::ui::UISprite* sprite = mark.Get())
            sprite->SetAlpha(0.0f);
}

engine::Routine SleepLoopEffect::Cycle()
{
    // The routine stops with the object's deactivation, so each pass begins on a shown object.
    for (;;)
    {
        for (const auto& mark : SleepObj)
        {
            float alpha = 0.0f;
            if (engine::ui::UISprite* sprite = mark.Get())
                sprite->SetAlpha(alpha);
            for (;;)
            {
                co_await engine::WaitForSeconds{fTime};
                // The sum is tested before it is shown: with a step of 0.25 the mark shows 0.25,
                // 0.5, 0.75 and 1, then 1.25 ends the loop unshown. A full mark thus gets one more
                // wait, and a missing mark takes the same time as a bound one.
                alpha += fChangeAlpha;
                if (alpha > 1.0f)
                    break;
                if (engine::ui::UISprite* sprite = mark.Get())
                    sprite->SetAlpha(alpha);
            }
            co_await engine::NextFrame{};
        }
        HideMarks();
    }
}
