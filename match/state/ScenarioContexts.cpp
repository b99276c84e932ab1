/*
 * Gives scripted play its starting state and lets a script write the game and player contexts
 * directly. The constructors clear what the base classes hold and set tutorial mode, level 1 and
 * bare hands. SetFieldCharacter stores the base offence and defence, the two setters below it
 * store an addition to each, and UpdateBattleAbility passes the sums on to the base class.
 */
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"

ScenarioGameContext::ScenarioGameContext(std::shared_ptr<IngameEventManager> eventManager)
    : GameContext(std::move(eventManager))
{
    _playMode = PlayMode::TUTORIAL;
    // No map until the scene's match information names one: the areas reset to the camp alone.
    mapType = MapType::NONE;
    allEnemyInfomation = {};
    fieldInformation = {};
    restrictedFieldTypes.clear();
    reservedRestrictFieldTypes.clear();
    ResetFieldInformation();
    actionResultStack.clear();
}

void ScenarioGameContext::SetFieldInfo(int32_t type, int32_t status)
{
    // A type without an entry is ignored. The status must already be a FieldStatus number, since
    // the cast accepts whatever it is given.
    if (Varnholt::Model::MiniMapData* entry = fieldInformation.GetFieldData(type))
        entry->status = static_cast<Varnholt::Model::FieldStatus>(status);
}

ScenarioPlayerContext::ScenarioPlayerContext(std::shared_ptr<IngameEventManager> eventManager)
    : PlayerContext(std::move(eventManager))
{
    characterSkillContextList.clear();
    itemSkillContextList.clear();
    ability.level = 1;
    if (fieldCharacter && fieldCharacter->characterAbility)
        fieldCharacter->characterAbility->level = 1;
    myWeaponType = QeE_WEAPON_TYPE::PUNCH;
}

void ScenarioPlayerContext::SetFieldCharacter(const Varnholt::Model::FieldCharacter& character)
{
    fieldCharacter = character;
    currentOffence = character.CharacterOffence;
    currentDefence = character.CharacterDefence;
    // Additions made for the previous character must not carry over to the new one. The new base
    // values enter the ability with the next UpdateBattleAbility call.
    addOffence = 0.0f;
    addDefence = 0.0f;
}

void ScenarioPlayerContext::UpdateFieldCharacter(Varnholt::Model::FieldCharacter* next)
{
    // The base update runs first so that the bare-hands fallback below has the last word on
    // myWeaponType.
    PlayerContext::UpdateFieldCharacter(next);
    // A scripted record may name no weapon at all; bare hands keep the fight panels drawable.
    if (next == nullptr || next->myWeaponType != QeE_WEAPON_TYPE::NONE)
        return;
    if (!equipments || equipments->GetAllItems().empty())
        myWeaponType = QeE_WEAPON_TYPE::PUNCH;
}

void ScenarioPlayerContext::UpdateBattleAbility()
{
    PlayerContext::UpdateBattleAbility(currentOffence + addOffence, currentDefence + addDefence);
}

void ScenarioPlayerContext::UpdateBattleAbilityOffence(float offence)
{
    // The value replaces the earlier addition and does not pile up: on a base of 10, a call with 5
    // and then one with 3 give 13.
    addOffence = offence;
    UpdateBattleAbility();
}

void ScenarioPlayerContext::UpdateBattleAbilityDefence(float defence)
{
    addDefence = defence;
    UpdateBattleAbility();
}
