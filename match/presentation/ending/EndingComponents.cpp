/*
 * Makes the ending components known to the component factory under the names given here. Each name
 * is checked before it is registered, so repeated calls change nothing.
 */
#include "match/presentation/ending/EndingComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/ending/EndGameKeySound.h"
#include "match/presentation/ending/EndGameNext.h"
#include "match/presentation/ending/EndGameTypewriter.h"
#include "match/presentation/ending/EquipmentSlotType.h"
#include "match/presentation/ending/TvFilters.h"

namespace
{
// A name that is already taken keeps its first registration, even if T differs. The result of
// Register is dropped on purpose, as the check above it has ruled out a duplicate.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterEndingComponents()
{
    RegisterOnce<EndGameAnimation>("EndGameAnimation");
    RegisterOnce<EndGameKeySound>("EndGameKeySound");
    RegisterOnce<EndGameNext>("EndGameNext");
    RegisterOnce<EndGameTypewriter>("EndGameTypewriter");
    RegisterOnce<EquipmentSlotType>("EquipmentSlotType");
    RegisterOnce<OldTvTubeFilter>("OldTvTubeFilter");
    RegisterOnce<OldTvScreenFilter>("OldTvScreenFilter");
}
