/*
 * Plays the hit effect and sound for a weapon type. Bind finds one particle child per type and
 * files them in particleList, which Play, Stop and Destroy work from. Play binds on demand, so it
 * can be called before any other setup.
 */
#include "match/presentation/effects/ParticleScaleManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

namespace
{
// Accepts a null root, and gives an empty Ref when the child or its particle system is missing.
engine::Ref<engine::ParticleSystem> Child(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? root->Find(name) : nullptr;
    return engine::Ref<engine::ParticleSystem>(child != nullptr ? child->GetComponent<engine::ParticleSystem>()
                                                                : nullptr);
}

// The silencer matters for GUN alone. PUNCH has no case of its own and shares the default sound
// with types not listed.
QeE_SOUND_FX_TYPE WeaponSound(QeE_WEAPON_TYPE type, bool useSilencer)
{
    switch (type)
    {
    case QeE_WEAPON_TYPE::BLADE:
        return QeE_SOUND_FX_TYPE::WEAPON_BLADE;
    case QeE_WEAPON_TYPE::BOW:
        return QeE_SOUND_FX_TYPE::WEAPON_BOW;
    case QeE_WEAPON_TYPE::BLUNT:
        return QeE_SOUND_FX_TYPE::WEAPON_BLUNT;
    case QeE_WEAPON_TYPE::GUN:
        return useSilencer ? QeE_SOUND_FX_TYPE::USE_SILENCER : QeE_SOUND_FX_TYPE::WEAPON_GUN;
    case QeE_WEAPON_TYPE::STAB:
        return QeE_SOUND_FX_TYPE::WEAPON_PIERCE;
    case QeE_WEAPON_TYPE::THROW:
        return QeE_SOUND_FX_TYPE::WEAPON_THROW;
    default:
        return QeE_SOUND_FX_TYPE::WEAPON_PUNCH;
    }
}
} // namespace

std::unique_ptr<engine::Component> ParticleScaleManager::Clone() const
{
    // Only the enabled flag is carried over; the copy finds its own children when it binds,
    // instead of pointing at this object's.
    auto copy = std::make_unique<ParticleScaleManager>();
    copy->SetEnabled(Enabled());
    return copy;
}

void ParticleScaleManager::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    eff_gun = Child(root, "eff_gun");
    eff_bow = Child(root, "eff_bow");
    eff_hand = Child(root, "eff_hand");
    eff_blunt = Child(root, "eff_blunt");
    eff_cut = Child(root, "eff_cut");
    eff_throw = Child(root, "eff_throw");
    eff_stab = Child(root, "eff_stab");
    // Lookups go through this map, so assigning an eff_ field later doesn't change what Play
    // shows. A new weapon type needs an entry here and, unless the punch sound suits it, a case in
    // WeaponSound.
    particleList = {{QeE_WEAPON_TYPE::GUN, eff_gun},     {QeE_WEAPON_TYPE::BOW, eff_bow},
                    {QeE_WEAPON_TYPE::PUNCH, eff_hand},  {QeE_WEAPON_TYPE::BLUNT, eff_blunt},
                    {QeE_WEAPON_TYPE::BLADE, eff_cut},   {QeE_WEAPON_TYPE::THROW, eff_throw},
                    {QeE_WEAPON_TYPE::STAB, eff_stab}};
}

engine::ParticleSystem* ParticleScaleManager::Particle(QeE_WEAPON_TYPE type) const
{
    // Null both for a type without an entry and for an entry whose particle system is absent or
    // gone.
    const auto found = particleList.find(type);
    return found != particleList.end() ? found->second.Get() : nullptr;
}

void ParticleScaleManager::Play(QeE_WEAPON_TYPE type, bool useSilencer)
{
    if (!_bound)
        Bind();
    // Sounds before the particle lookup, so a type without a particle is still heard.
    QeSoundManager::Instance().PlayFx(WeaponSound(type, useSilencer));
    if (engine::ParticleSystem* particle = Particle(type))
        particle->Play();
}

void ParticleScaleManager::Stop()
{
    for (const auto& [type, particle] : particleList)
        if (engine::ParticleSystem* live = particle.Get())
            live->Stop();
}

void ParticleScaleManager::Destroy()
{
    // Clears the particle systems but keeps particleList and the binding, so a later Play uses the
    // same children.
    for (const auto& [type, particle] : particleList)
        if (engine::ParticleSystem* live = particle.Get())
            live->Clear();
}
