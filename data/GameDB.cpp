#include "data/GameDB.h"

#include "data/ConstantsDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QuestDB.h"
#include "data/tables/ScenarioDB.h"
#include "data/tables/SkillDB.h"

void GameDB::Clear()
{
    battle.reset();
    item.reset();
    character.reset();
    monster.reset();
    fieldType.reset();
    league.reset();
    scenario.reset();
    product.reset();
    quest.reset();
    skill.reset();
    constants.reset();
    ilvennePass.reset();
    perk.reset();
    collection.reset();
    isSpeedMode = false;
}
