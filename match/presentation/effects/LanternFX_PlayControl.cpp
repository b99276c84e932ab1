/*
 * Runs the search lantern's animator and particles at a common speed and, for spectators, reports
 * back after a delay. Play and Play_Spectator both go through Show, which collects the parts if
 * Awake hasn't run yet. The pending delay is a single routine held in _wait, which Stop and each
 * new spectator play cancel before going on.
 */
#include "match/presentation/effects/LanternFX_PlayControl.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

std::unique_ptr<engine::Component> LanternFX_PlayControl::Clone() const
{
    return std::make_unique<LanternFX_PlayControl>(*this);
}

const engine::NamedCallTable* LanternFX_PlayControl::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("stopfx", &LanternFX_PlayControl::stopfx)}};
    return &table;
}

void LanternFX_PlayControl::Awake()
{
    TakeParts();
    ChangeSpeed(1.0f);
}

void LanternFX_PlayControl::TakeParts()
{
    // Lets Show skip the lookup once the parts are known.
    _partsTaken = true;
    engine::SceneObject* root = Owner();
    engine::Animator* own = root->GetComponent<engine::Animator>();
    // An animator on the object itself is preferred over one found below it.
    animator = engine::Ref<engine::Animator>(own != nullptr ? own : root->GetComponentInChildren<engine::Animator>(true));
    particles.clear();
    for (engine::ParticleSystem* system : root->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles.emplace_back(system);
}

void LanternFX_PlayControl::Show(float timeScale)
{
    if (!_partsTaken)
        TakeParts();
    Owner()->SetActive(true);
    if (engine::Animator* clips = animator.Get())
        clips->SetSpeed(timeScale);
    ChangeSpeed(timeScale);
}

void LanternFX_PlayControl::Play(float timeScale)
{
    Show(timeScale);
}

void LanternFX_PlayControl::Stop()
{
    // Cancelled before hiding, so the pending callback won't arrive for a lantern that was
    // stopped.
    if (_wait.IsValid())
        StopRoutine(_wait);
    _wait = {};
    Owner()->SetActive(false);
}

// Changes the particles only; the animator's speed is set in Show.
void LanternFX_PlayControl::ChangeSpeed(float timeScale)
{
    _timeScale = timeScale;
    for (const engine::Ref<engine::ParticleSystem>& system : particles)
        if (engine::ParticleSystem* live = system.Get())
            live->SetSimulationSpeed(timeScale);
}

void LanternFX_PlayControl::Play_Spectator(float timeScale, std::function<void()> callback, bool trap)
{
    Show(timeScale);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH);
    if (_wait.IsValid())
        StopRoutine(_wait);
    _wait = {};

    float seconds = kTrapCallbackSeconds;
    if (!trap)
    {
        const engine::Animator* clips = animator.Get();
        if (clips == nullptr || clips->CurrentState(0).empty())
        {
            // Nothing swings, so nothing would ever end the wait: show the result now.
            if (callback)
                callback();
            return;
        }
        // A clip of 2 seconds waits 2 seconds at speed 1, 1 second at 1.5 and 3 seconds at 0.5.
        seconds = clips->ClipLength(0) * (2.0f - timeScale);
    }
    _wait = StartRoutine(WaitAndCall(seconds, std::move(callback)));
}

// Both parameters are taken by value so that the coroutine owns them across the wait, after the
// caller has returned.
engine::Routine LanternFX_PlayControl::WaitAndCall(float seconds, std::function<void()> callback)
{
    co_await engine::WaitForSeconds{seconds};
    if (callback)
        callback();
}

void LanternFX_PlayControl::stopfx()
{
    for (const engine::Ref<engine::ParticleSystem>& system : particles)
        if (engine::ParticleSystem* live = system.Get())
            live->Stop(true, engine::ParticleStop::StopEmitting);
}
