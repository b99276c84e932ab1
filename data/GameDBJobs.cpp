#include "data/GameDBJobs.h"

#include "data/ConstantsDB.h"
#include "data/GameDBLoader.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/QuestDB.h"
#include "data/tables/SkillDB.h"

std::span<const GameDBJob> GameDBJobs()
{
    // The server tables in their loading order; the tables of later parts of the game join at
    // their places (league follows field, then product and quest; attendanceEvent to sns after
    // skill; radarMinMax, collection and tutorial last).
    static const GameDBJob jobs[] = {
        TableJob<ItemDB>("item", &GameDB::item),
        TableJob<BattleDB>("battle", &GameDB::battle),
        TableJob<CharacterDB>("character", &GameDB::character),
        TableJob<MonsterDB>("monster", &GameDB::monster),
        TableJob<FieldTypeDB>("field", &GameDB::fieldType),
        TableJob<QuestDB>("quest", &GameDB::quest),
        TableJob<SkillDB>("skill", &GameDB::skill),
        TableJob<ConstantsDB>("constants", &GameDB::constants),
        TableJob<IlvennePassDB>("ilvennePass", &GameDB::ilvennePass),
        TableJob<PerkDB>("perk", &GameDB::perk),
    };
    return jobs;
}
