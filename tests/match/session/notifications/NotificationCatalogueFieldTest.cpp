/*
 * Checks that area, sound, skill, effect and stat notifications are read into the right record and
 * lead to the right handler, alike on the match and the team component. ExpectRows sends the test
 * server's payload for a name through DeserializeParam, writes the record back to compare it with
 * the payload, then looks the handler up by name and argument type. Handlers are only looked up,
 * not called.
 */
#include "CatalogueTable.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/TeamRecords.h"

namespace
{

using namespace catalogue_test;
namespace M = Varnholt::Model;

// Areas, restrictions, sounds, skills, effects and stats, on the match and the team component.
TEST_F(CatalogueTable, FieldAndSkillNotificationsReachTheirHandlersWithTheirRecords)
{
    // For "restrictField" the payload must become a RestrictFieldInfo and the handler
    // RestrictField must take that type. "clearMemoryFieldItems" is logged as unknown and gives no
    // payload, yet its handler exists and takes no argument. "forceChangeStance" is the reverse:
    // its record is read, but no handler may be found. A name without a fixture fails its own
    // check, and the rows after it still run.
    ExpectRows({
        Alike("restrictField", Handles<M::RestrictFieldInfo>("RestrictField")),
        Alike("hacked", Handles<M::RestrictFieldInfo>("Hacked")),
        Alike("enemyDetection", Handles<M::EnemyInformationNoti>("EnemyDetection")),
        Alike("alarmEncounterEnemy", Handles<M::EncounterEnemy>("AlarmEncounterEnemy")),
        Alike("noisySound", Handles<M::NoticeSound>("NoisySound")),
        Alike("screamSound", Handles<M::NoticeSound>("ScreamSound")),
        Alike("gunSound", Handles<M::NoticeSound>("GunSound")),
        Alike("monsterGen", Handles<M::monsterGenNotice>("MonsterGen")),
        Alike("trapBomb", Handles<M::TrapBombNoti>("TrapBomb")),
        Alike("fishingSuccess", Handles<M::FishingResult>("FishingSuccess")),
        Alike("clearMemoryFieldItems", AsUnknown("ClearMemoryFieldItems")),
        Alike("specialtyActivated", Handles<M::SkillStatusNoti>("SpecialtyActivated")),
        Alike("specialtyUpdated", Handles<M::SkillStatusNoti>("SpecialtyUpdated")),
        Alike("specialtyDeactivated", Handles<M::DeactivatedSkillResult>("SpecialtyDeactivated")),
        Alike("specialtyLogActivated", Handles<M::SpecialtyEffects>("SpecialtyLogActivated")),
        Alike("statusEffectActivated", Handles<M::StatusEffectStatus>("StatusEffectActivated")),
        Alike("statusEffectUpdated", Handles<M::StatusEffectStatus>("StatusEffectUpdated")),
        Alike("statusEffectDeactivated", Handles<M::DeactivateStatusEffect>("StatusEffectDeactivated")),
        Alike("fieldControlActivated", Handles<M::FieldStatusNoti>("FieldControlActivated")),
        Alike("fieldControlDeactivated", Handles<M::FieldStatusNoti>("FieldControlDeactivated")),
        Alike("statUpdated", Handles<M::BuffStatNoti>("StatUpdated")),
        Alike("characterAbilityUpdated", Handles<M::CharacterAbilityUpdated>("CharacterAbilityUpdated")),
        Alike("veteranUpdated", Handles<M::VeteranNoti>("VeteranUpdated")),
        Alike("timeTrailExp", Handles<M::TimeTrailResult>("TimeTrailExp")),
        Alike("forceChangeStance", ReadsAndDrops<M::ChangeStanceNoti>()),
    });
}

} // namespace
