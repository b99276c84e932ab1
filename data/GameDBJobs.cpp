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

namespace
{

// Runs within the frame that starts it. A file that is missing or unusable leaves the job open and
// its failure in the failure queue: the load shows its failure box at the next frame and stops.
void QueueScenarioJob(GameDBLoader& loader)
{
    engine::Ref<GameDBLoader> self(&loader);
    loader.AddEntry(
        [self]
        {
            if (!self)
                return;
            std::shared_ptr<const Varnholt::Model::ScenarioDB> table;
            try
            {
                table = std::make_shared<const Varnholt::Model::ScenarioDB>(Varnholt::Model::ScenarioDB::LoadBuiltIn());
            }
            catch (const std::exception& error)
            {
                // Through the cache's failure queue, so that the load reports it once and stops as
                // for a failed table (a report from here would leave the routine starting jobs).
                if (self->persist)
                    self->persist->EnqueueException(
                        engine::Error(std::string("[GameDB] cannot build the scenario table: ") + error.what()));
                return;
            }
            GameDB::scenario = std::move(table);
            self->CompleteJob();
        });
}

} // namespace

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
        TableJob<LeagueDB>("league", &GameDB::league),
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
        // The scenario table is built from the built-in scenario files, last of all.
        GameDBJob{{}, QueueScenarioJob},
    };
    return jobs;
}
