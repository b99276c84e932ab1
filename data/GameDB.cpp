/*
 * Empties the table holders and the speed flag. A reset drops only the holder's share, so a reader
 * that kept the pointer still has its rows, while TableOf answers with an empty table until a
 * later load fills the field.
 */
#include "data/GameDB.h"

#include "data/ConstantsDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QuestDB.h"
#include "data/tables/RadarChartDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "data/tables/ScenarioDB.h"
#include "data/tables/SkillDB.h"
#include "data/tables/SnsDB.h"
#include "data/tables/TutorialDB.h"

void GameDB::Clear()
{
    battle.reset();
    item.reset();
    character.reset();
    monster.reset();
    fieldType.reset();
    league.reset();
    scenario.reset();
    // Reset needs no complete type, since a shared_ptr fixes its deleter when it takes the object.
    navigation.reset();
    product.reset();
    quest.reset();
    skill.reset();
    attendanceEvent.reset();
    researcherLevel.reset();
    miniLeague.reset();
    constants.reset();
    sns.reset();
    ilvennePass.reset();
    perk.reset();
    radarChart.reset();
    tutorial.reset();
    collection.reset();
    isSpeedMode = false;
}
