/*
 * Gives the component factory a name for each component class that the match's effect templates
 * use, so that the factory knows the class by that string. The public function is a flat list of
 * calls to one helper, and the helper skips names the factory already has. The only state is the
 * factory's own.
 */
#include "match/presentation/effects/EffectComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/hud/Ingame_Monologue.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/presentation/effects/DamageMark.h"
#include "match/presentation/effects/DamageNumber.h"
#include "match/presentation/effects/DamageUILabel.h"
#include "match/presentation/effects/EffectAutoHide.h"
#include "match/presentation/effects/ExpEffect.h"
#include "match/presentation/effects/FindItemEffect.h"
#include "match/presentation/effects/KillEffect.h"
#include "match/presentation/effects/LandEffectPosition.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/presentation/effects/LanternFx_Linker.h"
#include "match/presentation/effects/indexed_fx_effect.h"
#include "match/presentation/effects/CastSkillEffect.h"
#include "match/presentation/effects/FieldSkillEffect.h"
#include "match/presentation/effects/ParticleScaleManager.h"
#include "match/presentation/effects/StatusSelfEffect.h"

namespace
{
// Checks the name, not the type: if the factory already holds the name, that earlier registration
// stays, even if it was made for another class. The factory's result is dropped on purpose, hence
// the cast to void.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterMatchEffectComponents()
{
    // The string is written apart from the type, so the compiler cannot notice a mismatch between
    // them; keep both the same when adding a line.
    RegisterOnce<LanternFX_PlayControl>("LanternFX_PlayControl");
    RegisterOnce<LanternFx_Linker>("LanternFx_Linker");
    RegisterOnce<LandEffectPosition>("LandEffectPosition");
    RegisterOnce<DamageEffect>("DamageEffect");
    RegisterOnce<DamageNumber>("DamageNumber");
    RegisterOnce<DamageMark>("DamageMark");
    RegisterOnce<DamageUILabel>("DamageUILabel");
    RegisterOnce<KillEffect>("KillEffect");
    RegisterOnce<ExpEffect>("ExpEffect");
    RegisterOnce<FindItemEffect>("FindItemEffect");
    RegisterOnce<indexed_fx_effect>("indexed_fx_effect");
    RegisterOnce<EffectAutoHide>("EffectAutoHide");
    RegisterOnce<FieldSkillEffect>("FieldSkillEffect");
    RegisterOnce<CastSkillEffect>("CastSkillEffect");
    RegisterOnce<StatusSelfEffect>("StatusSelfEffect");
    RegisterOnce<ParticleScaleManager>("ParticleScaleManager");
    RegisterOnce<Ingame_Monologue>("Ingame_Monologue");
}
