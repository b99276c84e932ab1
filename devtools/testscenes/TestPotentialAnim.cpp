/*
 * Runs a timed effect sequence from one button and resets its parts from another. Start finds the
 * three animated parts and binds the buttons; Play starts Sequence as a routine, which shows and
 * starts each part in turn, while Stop hides them. A part that was not found is skipped, but the
 * waits around it still run.
 */
#include "devtools/testscenes/TestPotentialAnim.h"

#include "devtools/testscenes/TestSceneParts.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/EffectControl.h"

void TestPotentialAnim::Start()
{
    engine::SceneObject* root = Owner();
    PotentialEffect = test_scene::ComponentOf<engine::KeyframeAnimation>(root, "PotentialEffect");
    newScale = test_scene::ComponentOf<engine::TweenScale>(root, "NewScale");
    effect = test_scene::ComponentOf<engine::ui::UISprite>(root, "Effect");
    const engine::Ref<TestPotentialAnim> self(this);
    test_scene::Bind(root, "Btn_Play",
                     [self]
                     {
                         if (TestPotentialAnim* test = self.Get())
                             test->Play();
                     });
    test_scene::Bind(root, "Btn_Stop",
                     [self]
                     {
                         if (TestPotentialAnim* test = self.Get())
                             test->Stop();
                     });
}

void TestPotentialAnim::Play()
{
    (void)StartRoutine(Sequence());
}

engine::Routine TestPotentialAnim::Sequence()
{
    if (engine::KeyframeAnimation* animation = PotentialEffect.Get())
    {
        // Stop leaves this object inactive, so a replay has to show it again before playing.
        animation->Owner()->SetActive(true);
        (void)animation->Play();
    }
    co_await engine::WaitForSeconds{0.5};
    // Each Ref is read again after a wait, because the object may have been destroyed while the
    // routine was suspended.
    if (engine::ui::UISprite* glow = effect.Get())
    {
        glow->Owner()->SetActive(true);
        (void)EffectControl::Play_Alpha_From_To(glow->Owner(), 0.5f, 0.0f, 1.0f);
    }
    co_await engine::WaitForSeconds{0.5};
    if (engine::ui::UISprite* glow = effect.Get())
        (void)EffectControl::Play_Alpha_From_To(glow->Owner(), 0.3f, 1.0f, 0.0f);
    co_await engine::WaitForSeconds{0.2};
    // The scale object appears 0.5 + 0.5 + 0.2 = 1.2 seconds after the start, and its tween begins
    // 0.1 seconds later, at 1.3.
    if (engine::TweenScale* scale = newScale.Get())
        scale->Owner()->SetActive(true);
    co_await engine::WaitForSeconds{0.1};
    if (engine::TweenScale* scale = newScale.Get())
        scale->PlayForward();
}

void TestPotentialAnim::Stop()
{
    if (engine::KeyframeAnimation* animation = PotentialEffect.Get();
        animation != nullptr && animation->IsPlaying())
    {
        animation->Stop();
        animation->Owner()->SetActive(false);
    }
    if (engine::ui::UISprite* glow = effect.Get())
        glow->Owner()->SetActive(false);
    if (engine::TweenScale* scale = newScale.Get())
    {
        // Rewound before hiding, because the next run shows the object 0.1 seconds before its
        // tween plays and would otherwise show the old scale.
        scale->ResetToBeginning();
        scale->Owner()->SetActive(false);
    }
}
