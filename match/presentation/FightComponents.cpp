/*
 * Puts the fight stage's component types into the engine's component factory, starting with the
 * model components that the picture needs to load opponents' models.
 */
#include "match/presentation/FightComponents.h"

#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ComponentFactory.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/BattleCharacterEffect.h"
#include "match/presentation/IngameSkinRenderer.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // A name already in the factory is skipped, so repeated calls keep the first registration.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterFightComponents()
{
    // The picture loads the opponents' models.
    engine::model2d::RegisterModelComponents();
    RegisterOnce<BattleCharacter>("BattleCharacter");
    RegisterOnce<BattleCharacterEffect>("BattleCharacterEffect");
    RegisterOnce<IngameSkinRenderer>("IngameSkinRenderer");
}
