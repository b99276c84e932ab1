/*
 * Binds a list of template paths to particle systems and lets animation events drive them by
 * position. ReadProperties stores the paths, Awake resolves them into fx in the same order, and
 * the named calls reach a particle through At, which turns a bad index or a missing particle into
 * a null that the callers skip.
 */
#include "match/presentation/effects/indexed_fx_effect.h"

#include "core/QeLogger.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

std::unique_ptr<engine::Component> indexed_fx_effect::Clone() const
{
    auto copy = std::make_unique<indexed_fx_effect>();
    copy->SetEnabled(Enabled());
    // Only the paths are copied: the bound references belong to this object's children, and the
    // copy resolves its own in Awake.
    copy->_paths = _paths;
    return copy;
}

void indexed_fx_effect::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("fx", _paths);
}

const engine::NamedCallTable* indexed_fx_effect::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("fxstart_target", &indexed_fx_effect::fxstart_target),
                                               engine::NamedCall("fxstop_target", &indexed_fx_effect::fxstop_target),
                                               engine::NamedCall("fxclear_target", &indexed_fx_effect::fxclear_target)}};
    return &table;
}

void indexed_fx_effect::Awake()
{
    if (_paths.empty())
        return;
    fx.clear();
    for (const std::string& path : _paths)
    {
        engine::SceneObject* object = Owner()->Find(path);
        engine::ParticleSystem* particle = object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr;
        if (particle == nullptr)
            QeLogger::LogWarning("[indexed_fx_effect.Awake] no particle system at '" + path + "'");
        // A missing particle still takes its slot as an empty reference, so later indices keep
        // matching the template: with the second of three paths missing, index 2 still plays the
        // third.
        fx.emplace_back(particle);
    }
}

engine::ParticleSystem* indexed_fx_effect::At(int num) const
{
    if (num < 0 || static_cast<size_t>(num) >= fx.size())
        return nullptr;
    return fx[static_cast<size_t>(num)].Get();
}

void indexed_fx_effect::fxstart_target(int num)
{
    if (engine::ParticleSystem* particle = At(num))
        particle->Play();
}

void indexed_fx_effect::fxstop_target(int num)
{
    if (engine::ParticleSystem* particle = At(num))
        particle->Stop();
}

void indexed_fx_effect::fxclear_target(int num)
{
    if (engine::ParticleSystem* particle = At(num))
    {
        particle->Stop();
        particle->Clear();
    }
}
