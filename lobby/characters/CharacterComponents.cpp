#include "lobby/characters/CharacterComponents.h"

#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/characters/MatchingAnimaton.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/characters/QeUIL_Share.h"
#include "lobby/characters/SkinRenderer.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCharacterComponents()
{
    engine::model2d::RegisterModelComponents();
    RegisterOnce<SkinRenderer>("SkinRenderer");
    RegisterOnce<ShaderLinker>("ShaderLinker");
    RegisterOnce<QeUIL_CharacterDetail>("QeUIL_CharacterDetail");
    RegisterOnce<QeUIL_CharacterDetail_Skin>("QeUIL_CharacterDetail_Skin");
    RegisterOnce<QeUIL_Share>("QeUIL_Share");
    RegisterOnce<QeUIL_DeadMark>("QeUIL_DeadMark");
    RegisterOnce<MatchingAnimaton>("MatchingAnimaton");
}
