/*
 * Fills the component factory with the character screens' kinds and then tells the screen manager
 * which class serves which scene. RegisterCharacterComponents first calls the model runtimes' own
 * registration, then runs through RegisterOnce for its own list and hands over to
 * RegisterEffectScripts for the effect scripts. The factory is the shared state here: a kind
 * already present under a name is left as it is, which lets several registration functions list
 * the same kind.
 */
#include "lobby/characters/CharacterComponents.h"

#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/characters/EffectScripts.h"
#include "lobby/characters/MatchingAnimaton.h"
#include "lobby/characters/QeUIL_Character.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Mastery_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Ani_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Recover_Ani_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_SkillTooltip.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Story_Popup.h"
#include "lobby/characters/QeUIL_CharacterParts.h"
#include "lobby/characters/QeUIL_Character_Item.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/characters/QeUIL_Share.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "lobby/shop/StarterPackItem.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// T is the class to create and name is the key it is found under. Nothing ties the two together,
// so a mistyped name compiles and registers the class under the wrong key.
template <class T> void RegisterOnce(const char* name)
{
    // The first registration of a name wins. If another function has already registered
    // "SkinRenderer", for example, the call for it below does nothing, even if its T were a
    // different class.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCharacterComponents()
{
    engine::model2d::RegisterModelComponents();
    // From here on each string is the name that templates use for the class. Renaming a class
    // therefore must not change its string unless the templates change with it.
    RegisterOnce<SkinRenderer>("SkinRenderer");
    RegisterOnce<ShaderLinker>("ShaderLinker");
    RegisterOnce<QeUIL_CharacterDetail>("QeUIL_CharacterDetail");
    RegisterOnce<QeUIL_CharacterDetail_Skin>("QeUIL_CharacterDetail_Skin");
    RegisterOnce<QeUIL_CharacterDetail_Item>("QeUIL_CharacterDetail_Item");
    RegisterOnce<QeUIL_CharacterDetail_Stat>("QeUIL_CharacterDetail_Stat");
    RegisterOnce<QeUIL_CharacterDetail_Stat_Item>("QeUIL_CharacterDetail_Stat_Item");
    RegisterOnce<QeUIL_CharacterDetail_Mastery_Item>("QeUIL_CharacterDetail_Mastery_Item");
    RegisterOnce<QeUIL_CharacterDetail_Stat_Popup>("QeUIL_CharacterDetail_Stat_Popup");
    RegisterOnce<QeUIL_CharacterDetail_Story_Popup>("QeUIL_CharacterDetail_Story_Popup");
    RegisterOnce<QeUIL_CharacterDetail_Story_Item>("QeUIL_CharacterDetail_Story_Item");
    RegisterOnce<QeUIL_CharacterDetail_Promotion_Popup>("QeUIL_CharacterDetail_Promotion_Popup");
    RegisterOnce<QeUIL_CharacterDetail_Promotion_Ani_Popup>("QeUIL_CharacterDetail_Promotion_Ani_Popup");
    RegisterOnce<QeUIL_CharacterDetail_SkillTooltip>("QeUIL_CharacterDetail_SkillTooltip");
    RegisterOnce<QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem>(
        "QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem");
    RegisterOnce<QeUIL_CharacterDetail_Recover_Ani_Popup>("QeUIL_CharacterDetail_Recover_Ani_Popup");
    RegisterOnce<QeUIL_Character>("QeUIL_Character");
    RegisterOnce<QeUIL_Character_Item>("QeUIL_Character_Item");
    RegisterOnce<QeUIL_CharacterPart_All>("QeUIL_CharacterPart_All");
    RegisterOnce<QeUIL_CharacterPart_Punch>("QeUIL_CharacterPart_Punch");
    RegisterOnce<QeUIL_CharacterPart_Blunt>("QeUIL_CharacterPart_Blunt");
    RegisterOnce<QeUIL_CharacterPart_Blade>("QeUIL_CharacterPart_Blade");
    RegisterOnce<QeUIL_CharacterPart_Stab>("QeUIL_CharacterPart_Stab");
    RegisterOnce<QeUIL_CharacterPart_Throw>("QeUIL_CharacterPart_Throw");
    RegisterOnce<QeUIL_CharacterPart_Gun>("QeUIL_CharacterPart_Gun");
    RegisterOnce<QeUIL_CharacterPart_Bow>("QeUIL_CharacterPart_Bow");
    RegisterOnce<QeUIL_Share>("QeUIL_Share");
    RegisterOnce<QeUIL_DeadMark>("QeUIL_DeadMark");
    RegisterOnce<MatchingAnimaton>("MatchingAnimaton");
    RegisterOnce<Live2D_Effect>("Live2D_Effect");
    RegisterOnce<Live2DComponent>("Live2DComponent");
    RegisterOnce<Live2DPositionForTest>("Live2DPositionForTest");
    RegisterOnce<Live2DPopup>("Live2DPopup");
    RegisterOnce<Live2D_Title_Resize>("Live2D_Title_Resize");
    RegisterOnce<Live2D_VertexPosition>("Live2D_VertexPosition");
    // This list lives in EffectScripts.cpp and has the same check per name, so it may also be
    // called on its own, before or after this function.
    RegisterEffectScripts();
    RegisterOnce<QeUIL_Purchase_Popup>("QeUIL_Purchase_Popup");
    RegisterOnce<StarterPackItem>("StarterPackItem");
    QeUIManager& ui = QeUIManager::Instance();
    // The scene name differs from the component name registered above: "UIL_Character" here,
    // "QeUIL_Character" in the factory. These two calls do not pass through RegisterOnce, so a
    // repeated run hands them to the manager again.
    ui.RegisterSceneUI<QeUIL_Character>(QeE_UI_SCENE::L_Character, "UIL_Character");
    // This is the screen whose answers the detail parts look up through
    // FindCharacterDetailSelection.
    ui.RegisterSceneUI<QeUIL_CharacterDetail>(QeE_UI_SCENE::L_Character_Detail, "UIL_CharacterDetail");
}
