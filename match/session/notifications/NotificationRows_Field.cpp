/*
 * Declares the rows for events around the player in a match, pairing each wire name with its
 * record type and its handler on the match component. The rows are appended after those of
 * MatchRoomAndFightRows, so if a name were listed in both, the lookup would keep the other one.
 * The handler name is derived from the wire name, so changing a wire name here also changes the
 * name under which its handler is called.
 */
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/TeamRecords.h"

namespace NotificationCatalogue
{

namespace M = Varnholt::Model;
using N = Ingame_Socket_Notification;

// What happens around the player during a match: areas, restrictions, sounds, skills, effects
// and stats.
std::vector<NotificationRow> MatchFieldRows()
{
    std::vector<NotificationRow> rows;
    rows.push_back(Handled<M::RestrictFieldInfo>("restrictField", &N::RestrictField));
    // Shares its record with "restrictField" because Hacked passes the whole record on to
    // RestrictField.
    rows.push_back(Handled<M::RestrictFieldInfo>("hacked", &N::Hacked));
    rows.push_back(Handled<M::EnemyInformationNoti>("enemyDetection", &N::EnemyDetection));
    rows.push_back(Handled<M::EncounterEnemy>("alarmEncounterEnemy", &N::AlarmEncounterEnemy));
    // The three sound names share one record; which sound it was is told only by the wire name,
    // and so by the handler reached.
    rows.push_back(Handled<M::NoticeSound>("noisySound", &N::NoisySound));
    rows.push_back(Handled<M::NoticeSound>("screamSound", &N::ScreamSound));
    rows.push_back(Handled<M::NoticeSound>("gunSound", &N::GunSound));
    rows.push_back(Handled<M::monsterGenNotice>("monsterGen", &N::MonsterGen));
    rows.push_back(Handled<M::TrapBombNoti>("trapBomb", &N::TrapBomb));
    rows.push_back(Handled<M::FishingResult>("fishingSuccess", &N::FishingSuccess));
    // Without a listed row the lookup misses, so no payload is read and the handler is called
    // without one.
    rows.push_back(Unlisted("clearMemoryFieldItems", &N::ClearMemoryFieldItems));

    rows.push_back(Handled<M::SkillStatusNoti>("specialtyActivated", &N::SpecialtyActivated));
    rows.push_back(Handled<M::SkillStatusNoti>("specialtyUpdated", &N::SpecialtyUpdated));
    rows.push_back(Handled<M::DeactivatedSkillResult>("specialtyDeactivated", &N::SpecialtyDeactivated));
    rows.push_back(Handled<M::SpecialtyEffects>("specialtyLogActivated", &N::SpecialtyLogActivated));
    rows.push_back(Handled<M::StatusEffectStatus>("statusEffectActivated", &N::StatusEffectActivated));
    rows.push_back(Handled<M::StatusEffectStatus>("statusEffectUpdated", &N::StatusEffectUpdated));
    rows.push_back(
        Handled<M::DeactivateStatusEffect>("statusEffectDeactivated", &N::StatusEffectDeactivated));
    rows.push_back(Handled<M::FieldStatusNoti>("fieldControlActivated", &N::FieldControlActivated));
    rows.push_back(Handled<M::FieldStatusNoti>("fieldControlDeactivated", &N::FieldControlDeactivated));
    rows.push_back(Handled<M::BuffStatNoti>("statUpdated", &N::StatUpdated));
    rows.push_back(
        Handled<M::CharacterAbilityUpdated>("characterAbilityUpdated", &N::CharacterAbilityUpdated));
    rows.push_back(Handled<M::VeteranNoti>("veteranUpdated", &N::VeteranUpdated));
    rows.push_back(Handled<M::TimeTrailResult>("timeTrailExp", &N::TimeTrailExp));
    // Listed so that the name is recognised and its payload read, but no handler is chained for
    // it.
    rows.push_back(Dropped<M::ChangeStanceNoti>("forceChangeStance"));
    return rows;
}

} // namespace NotificationCatalogue
