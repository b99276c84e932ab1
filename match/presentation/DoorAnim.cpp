/*
 * Ties animation key frames to effects: the table in NamedCalls maps names to member functions,
 * which show or hide a particle object or play a door sound. Awake fills the two particle
 * references, and the fx hooks pass them to Show or Hide. Until Awake has run, those hooks have
 * nothing to act on, while the sound hooks don't depend on it.
 */
#include "match/presentation/DoorAnim.h"

#include "core/QeLogger.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

namespace
{

// The result is null both when no descendant has the name and when the one found lacks the
// component; the warning is the same for both. `root` must not be null.
engine::Ref<engine::ParticleSystem> FindParticles(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* object = root->FindDescendant(name);
    engine::ParticleSystem* particles =
        object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr;
    if (particles == nullptr)
        QeLogger::LogWarning("[DoorAnim] no particle system {0}", name);
    return engine::Ref<engine::ParticleSystem>(particles);
}

void Show(engine::ParticleSystem* particles)
{
    if (particles == nullptr)
        return;
    // Hide leaves the owning object inactive, so it is activated again before Play.
    particles->Owner()->SetActive(true);
    particles->Play();
}

void Hide(engine::ParticleSystem* particles)
{
    if (particles != nullptr)
        particles->Owner()->SetActive(false);
}

} // namespace

const engine::NamedCallTable* DoorAnim::NamedCalls() const
{
    // Built on the first call and shared by all instances, so the returned pointer stays valid.
    // The strings are the lookup keys: renaming a method must not change its string.
    static const engine::NamedCallTable table{{engine::NamedCall("fxstart", &DoorAnim::fxstart),
                                               engine::NamedCall("fxstart_02", &DoorAnim::fxstart_02),
                                               engine::NamedCall("fxend", &DoorAnim::fxend),
                                               engine::NamedCall("fxend_02", &DoorAnim::fxend_02),
                                               engine::NamedCall("PlayOpenSound", &DoorAnim::PlayOpenSound),
                                               engine::NamedCall("PlayCloseSound", &DoorAnim::PlayCloseSound),
                                               engine::NamedCall("Exit", &DoorAnim::Exit)}};
    return &table;
}

void DoorAnim::Awake()
{
    _doorWheelParticleSystem = FindParticles(Owner(), kWheelParticles);
    _doorCloseParticleSystem = FindParticles(Owner(), kCloseParticles);
}

void DoorAnim::fxstart()
{
    Show(_doorWheelParticleSystem.Get());
}

void DoorAnim::fxstart_02()
{
    Show(_doorCloseParticleSystem.Get());
}

void DoorAnim::fxend()
{
    Hide(_doorWheelParticleSystem.Get());
}

void DoorAnim::fxend_02()
{
    Hide(_doorCloseParticleSystem.Get());
}

void DoorAnim::PlayOpenSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::DOOR_OPEN);
}

void DoorAnim::PlayCloseSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::DOOR_CLOSE);
}
