/*
 * Shows the logos one after another, each with its own scale, background colour and time, then
 * ends the step. _Excute hides the logos, finds the background and fills the list, and ShowRoutine
 * works through its own copy of that list. Logos and background are found by name below the step's
 * object, and the show goes on without those that are missing.
 */
#include "startup/steps/QeUIS_Step_Logo.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"

void QeUIS_Step_Logo::_Excute()
{
    // Keeps a second run of the step from showing each logo twice.
    _LogoList.clear();
    if (engine::SceneObject* logos = QeObjectFinder::FindChild(Owner(), "Logos"))
    {
        for (engine::SceneObject* logo : logos->Children())
            logo->SetActive(false);
    }
    else
        QeLogger::LogError("Not found child in " + Name() + " : Logos");

    engine::SceneObject* background = QeObjectFinder::FindChild(Owner(), "BlackBG");
    _sprBG = engine::Ref<engine::ui::UISprite>(
        background != nullptr ? background->GetComponent<engine::ui::UISprite>() : nullptr);
    if (_sprBG)
        background->SetActive(true);
    else
        QeLogger::LogError("Not found child in " + Name() + " : BlackBG");

    // With both logos found, the step lasts about 3.5 + 2.5 = 6 s.
    _LogoList.emplace_back("PelloTitle", engine::Color(0, 0, 0, 1), engine::Vector3(1, 1, 1), 3.5f);
    _LogoList.emplace_back("HalVaneTitle", engine::Color(1, 1, 1, 1), engine::Vector3(1, 1, 1), 2.5f);
    (void)StartRoutine(ShowRoutine(_LogoList));
}

engine::Routine QeUIS_Step_Logo::ShowRoutine(std::vector<LogoInfo> logos)
{
    for (const LogoInfo& logo : logos)
    {
        if (engine::SceneObject* previous = _prevGo.Get())
            previous->SetActive(false);
        _prevGo = engine::Ref<engine::SceneObject>();

        engine::SceneObject* shown = QeObjectFinder::FindChild(Owner(), logo.logoName);
        // A missing logo costs no time, and the one before it is hidden already.
        if (shown == nullptr)
            continue;
        shown->SetLocalScale(logo.scale);
        shown->SetActive(true);
        _prevGo = engine::Ref<engine::SceneObject>(shown);
        if (auto* animator = shown->GetComponent<engine::Animator>())
            animator->Play("LogoTitle");
        SetBackground(logo.color);

        const engine::WaitForSeconds show{logo.showTime};
        co_await show;
        SetBackground(engine::Color(0, 0, 0, 1));
    }
    // The last logo is still active here; it disappears when End deactivates the step's object.
    End();
}

void QeUIS_Step_Logo::SetBackground(const engine::Color& color)
{
    if (engine::ui::UISprite* background = _sprBG.Get())
        background->SetColor(color);
}
