#include "data/GameDBJobs.h"

#include "data/ConstantsDB.h"
#include "data/GameDBLoader.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QuestDB.h"
#include "data/tables/RadarChartDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "data/tables/SkillDB.h"
#include "data/tables/SnsDB.h"
#include "data/tables/TutorialDB.h"

std::span<const GameDBJob> GameDBJobs()
{
    // The server tables in their loading order; the tables of later parts of the game join at
    // their places (league between field and product, quest after product).
    static const GameDBJob jobs[] = {
        TableJob<ItemDB>("item", &GameDB::item),
        TableJob<BattleDB>("battle", &GameDB::battle),
        TableJob<CharacterDB>("character", &GameDB::character),
        TableJob<MonsterDB>("monster", &GameDB::monster),
        TableJob<FieldTypeDB>("field", &GameDB::fieldType),
        TableJob<ProductDB>("product", &GameDB::product),
        TableJob<QuestDB>("quest", &GameDB::quest),
        TableJob<SkillDB>("skill", &GameDB::skill),
        TableJob<AttendanceEventDB>("attendanceEvent", &GameDB::attendanceEvent),
        TableJob<ResearchLevelDB>("researcherLevel", &GameDB::researcherLevel),
        TableJob<MiniLeagueDB>("miniLeague", &GameDB::miniLeague),
        TableJob<ConstantsDB>("constants", &GameDB::constants),
        TableJob<SnsDB>("sns", &GameDB::sns),
        TableJob<IlvennePassDB>("ilvennePass", &GameDB::ilvennePass),
        TableJob<PerkDB>("perk", &GameDB::perk),
        TableJob<RadarChartDB>("radarMinMax", &GameDB::radarChart),
        TableJob<CollectionDB>("collection", &GameDB::collection),
        TableJob<TutorialDB>("tutorial", &GameDB::tutorial),
    };
    return jobs;
}
