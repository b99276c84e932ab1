/*
 * Plays and stops the experience coin's animation, sparkle and sound. Awake or the first Play() or
 * Stop() finds the parts; isPlaying stays set until Stop(), not until the animation ends.
 */
#include "match/presentation/effects/ExpEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

// Copies only the enabled flag. The references would point at the original's objects, so the copy
// starts unbound and finds its own.
std::unique_ptr<engine::Component> ExpEffect::Clone() const
{
    auto copy = std::make_unique<ExpEffect>();
    copy->SetEnabled(Enabled());
    return copy;
}

void ExpEffect::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    engine::Animator* own = root->GetComponent<engine::Animator>();
    animator = engine::Ref<engine::Animator>(own != nullptr ? own : root->GetComponentInChildren<engine::Animator>(true));
    particle = engine::Ref<engine::ParticleSystem>(root->GetComponentInChildren<engine::ParticleSystem>(true));
}

void ExpEffect::Play()
{
    if (!_bound)
        Bind();
    // Stop() hides the animator's object, and it is shown again below, so a repeated call starts
    // afresh.
    if (isPlaying)
        Stop();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH_EXP);
    if (engine::Animator* coin = animator.Get())
    {
        coin->Owner()->SetActive(true);
        coin->Play(PLAY);
    }
    if (engine::ParticleSystem* sparkle = particle.Get())
        sparkle->Play();
    isPlaying = true;
}

void ExpEffect::Stop()
{
    if (!_bound)
        Bind();
    isPlaying = false;
    if (engine::ParticleSystem* sparkle = particle.Get())
        sparkle->Stop();
    if (engine::Animator* coin = animator.Get())
        coin->Owner()->SetActive(false);
}
