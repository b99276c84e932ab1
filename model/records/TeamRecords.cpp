/*
 * Resolves a skill effect's number to its entry in the skill table, and holds the JSON
 * instantiations of the match records. The templates behind them come from Record.h, which is
 * included here, while the records' header includes the lighter RecordInfo.h and declares the
 * instantiations extern. Code that uses the records therefore shares what is built here.
 */
#include "model/records/TeamRecords.h"

#include "engine/json/Record.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

// Looks the skill up on every call and stores nothing in the record, so the result follows
// `specialty` when that changes. Callers must expect null.
const SkillData* SkillEffectResult::skillData() const
{
    // 0 is the field's default and stands for no skill, so it gives null without a search; 7, say,
    // goes on to Find.
    if (specialty == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(specialty);
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

// A record that gains a VH_JSON_RECORD_EXTERN line in the header needs its line here too, inside
// the namespace that declares it.
VH_JSON_RECORD_INSTANTIATE(AlertTeamNoti)
VH_JSON_RECORD_INSTANTIATE(AppearNewSlayerNoti)
VH_JSON_RECORD_INSTANTIATE(DisappearSlayerNoti)
VH_JSON_RECORD_INSTANTIATE(ChangeTeamResult)
VH_JSON_RECORD_INSTANTIATE(ChangeTeamUserNoti)
VH_JSON_RECORD_INSTANTIATE(ChangedTeamCharacterNoti)
VH_JSON_RECORD_INSTANTIATE(DamagedTeamPlayerNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamEquipmentsNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamExpNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamInfraredDetectNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamInventoryResultNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamPlayerNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamReadyNoti)
VH_JSON_RECORD_INSTANTIATE(UpdateTeamScoreNoti)
VH_JSON_RECORD_INSTANTIATE(WinTeamNoti)
VH_JSON_RECORD_INSTANTIATE(TeamPlayerLog)
VH_JSON_RECORD_INSTANTIATE(ReviveProgressNoti)
VH_JSON_RECORD_INSTANTIATE(TeamLoseNoti)
VH_JSON_RECORD_INSTANTIATE(ReviveNoti)
VH_JSON_RECORD_INSTANTIATE(ReviveTeamPlayerNoti)
VH_JSON_RECORD_INSTANTIATE(ReviveTeamPlayerReusult)
VH_JSON_RECORD_INSTANTIATE(ReviveForPracticeResult)
VH_JSON_RECORD_INSTANTIATE(SkillStatusNoti)
VH_JSON_RECORD_INSTANTIATE(DeactivatedSkillResult)
VH_JSON_RECORD_INSTANTIATE(FinishSkillDuration)
VH_JSON_RECORD_INSTANTIATE(StatusEffectStatus)
VH_JSON_RECORD_INSTANTIATE(DeactivateStatusEffect)
VH_JSON_RECORD_INSTANTIATE(BuffStatNoti)
VH_JSON_RECORD_INSTANTIATE(CharacterAbilityUpdated)
VH_JSON_RECORD_INSTANTIATE(ChangeStanceNoti)
VH_JSON_RECORD_INSTANTIATE(VeteranNoti)
VH_JSON_RECORD_INSTANTIATE(SkillEffectResult)
VH_JSON_RECORD_INSTANTIATE(StartResetResult)
VH_JSON_RECORD_INSTANTIATE(HotComboResult)
VH_JSON_RECORD_INSTANTIATE(RefreshStatus)
VH_JSON_RECORD_INSTANTIATE(RestResult)
VH_JSON_RECORD_INSTANTIATE(EvolutionFieldItemResult)
VH_JSON_RECORD_INSTANTIATE(UseItemForSkillResult)
VH_JSON_RECORD_INSTANTIATE(SelectRobotFieldResult)
VH_JSON_RECORD_INSTANTIATE(FishingResult)
VH_JSON_RECORD_INSTANTIATE(TimeTrailResult)

} // namespace Varnholt::Model
