/*
 * Carries out the match component's notifications about areas, other players, sounds, animals,
 * traps, fishing and remembered items. A handler that takes a record first turns away a null one,
 * then writes action log lines, updates the game and player state held by Ingame::inst and
 * triggers effects or sounds. Ingame::inst and the effect objects may be absent, so they are
 * tested before use, and some handlers still write their log line without them. Hacked builds on
 * RestrictField and depends on running after it.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/MonsterExtension.h"
#include "match/state/PassiveAndFieldSkillActionLogger.h"
#include "match/state/PlayerContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldType.h"
#include "model/records/MapRecords.h"
#include "model/records/TeamRecords.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <cmath>
#include <string>

namespace M = Varnholt::Model;

namespace
{
std::string FieldNameOf(int32_t fieldType)
{
    return LocalizationDB::FieldName(static_cast<FieldType>(fieldType));
}

// The player's detection skill, whose row words the detection line.
constexpr int32_t kInfraredDetectSkill = 2009;

// Sounds that arrive once the mode is PLAYEND are no longer reported; ReportSound asks this first.
bool MatchEnded()
{
    return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND;
}

// What a restriction brings along for the player: level, experience, battle ability, health,
// stamina and a weapon's familiarity.
void ApplyRestrictionStats(const M::RestrictFieldInfo& f)
{
    // The caller must have checked both Ingame::inst and f.characterAbility, which are
    // dereferenced here without a test.
    PlayerContext& player = Ingame::inst->player();
    player.UpdateLevelAndExp(f.characterAbility->level, f.characterAbility->exp);
    player.UpdateBattleAbility(f.characterOffence, f.characterDefence);
    // This part of the record is optional; without it health and stamina stay as they are while
    // level and battle ability are still updated.
    if (f.characterStatUpdate)
    {
        player.AddHealth(f.characterStatUpdate->health, f.characterStatUpdate->maxHealth);
        player.AddStamina(f.characterStatUpdate->stamina, f.characterStatUpdate->maxStamina);
    }
    // NONE means the record names no weapon, so there is no familiarity to update.
    if (f.weaponType != QeE_WEAPON_TYPE::NONE)
        player.UpdateFamiliarity(f.weaponType, f.weaponValue);
}

// A trap went off on the player: health, health status, the hit voice and effects.
void ApplyTrapDamage(const M::TrapBombNoti& t)
{
    // Expects Ingame::inst to be set; TrapBomb returns before calling this when it is null.
    PlayerContext& player = Ingame::inst->player();
    // The damage arrives as a positive amount and is negated to be taken off: 12.3 becomes
    // AddHealth(-12.3, 0).
    player.AddHealth(-t.damage, 0.0f);
    player.UpdateHealthStatus(t.healthStatus);
    // With no field character present the voice is requested with an empty name instead of
    // dereferencing null.
    const std::string voice = player.fieldCharacter ? player.fieldCharacter->voiceName : std::string();
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(), QeE_CHARACTER_SITUATION::HIT,
                                         voice, false);
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartHitEffect(true);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->MoveUpDown(true);
}

void ReportSound(const M::NoticeSound& noti, const char* textKey, EventEffectType banner)
{
    // Field type 0 counts as no area, so there is nothing to name in the line, and neither the
    // line nor the banner appears.
    if (noti.fieldType == 0 || MatchEnded())
        return;
    // The text key's placeholder is filled with the area's name; the three sound handlers differ
    // only in the key and banner they pass.
    Ingame_Socket::MakeActionLog(LocalizationDB::StringFormat(textKey, FieldNameOf(noti.fieldType)));
    if (EventEffect* effect = EventEffect::Instance())
        effect->AddNewEventEffect(banner);
}

} // namespace

// ---- Restrictions and the hack that lifts them ----

void Ingame_Socket_Notification::RestrictField(const M::RestrictFieldInfo* info)
{
    if (info == nullptr)
    {
        QeLogger::LogWarning("[Notification.RestrictField] null parameter");
        return;
    }
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[Notification.RestrictField] null Ingame.inst");
        return;
    }
    const M::RestrictFieldInfo& f = *info;
    GameContext& game = Ingame::inst->game();
    PlayerContext& player = Ingame::inst->player();

    game.SetNight(f.isNight);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SetLeftTime(f.fieldRestrictRemainSec);
    // The game state must take in the new areas before the laboratory test below asks it which
    // fields are restricted.
    game.SetFieldInfo(f.restrictedFieldTypes, f.willRestrictFieldTypes, f.remainRestrictionCounts,
                      f.restrictionFieldStep);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetRestrictionAlert();

    // A restriction reaching the laboratory closes it, unless the player stands in the POW camp.
    if (player.currentFieldType != GameContext::kPowCamp && game.IsRestrictedField(GameContext::kLaboratory) &&
        game.IsOpenLab())
        game.SetIsOpenLab(false);

    // The round line and the stats line are gathered here and logged as one entry.
    std::string text;
    // The round shown is one less than the step: step 3 is announced as round 2, while step 1
    // writes no round line.
    if (f.restrictionFieldStep != 1)
        text = LocalizationDB::StringFormat("{0}회차 금지구역이 지정되었다.", f.restrictionFieldStep - 1);
    // The ability part may be missing from the record. Then the stats are left alone and a warning
    // is logged, but the areas set above stay in force and the rest of the announcement goes on.
    if (f.characterAbility)
    {
        ApplyRestrictionStats(f);
        text += "\n" + LocalizationDB::Dynamic("새로운 금지구역");
    }
    else
        QeLogger::LogWarning("[SceneState.RestrictField] characterAbility is null");
    Ingame_Socket::MakeActionLog(text);

    // Holds for a single step, the one the game state gives as its reopen step, so the line about
    // areas no longer reopening is tied to that step and not repeated at later ones.
    if (f.restrictionFieldStep == game.GetReopenFieldStep())
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("지금부터 금지구역은 재개방되지 않는다."));
    // Uses the same count as the text: step 1 gives 0 and plays nothing, step 2 plays the
    // announcement for 1.
    if (f.restrictionFieldStep - 1 > 0)
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->PlayAnnounceBan(f.restrictionFieldStep - 1);
    }
}

void Ingame_Socket_Notification::Hacked(const M::RestrictFieldInfo* info)
{
    // RestrictField would refuse null too, but the check has to come first here or the success
    // line would be logged for an empty message.
    if (info == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.Notifications.Hacked] result is null");
        return;
    }
    Ingame_Socket::MakeActionLog(
        LocalizationDB::Dynamic("누군가 해킹에 성공했습니다. 일정시간동안 모든 금지구역이 해제됩니다."));
    // Applies the record like an ordinary restriction, including its log lines and announcement.
    RestrictField(info);
    if (Ingame::inst == nullptr)
        return;
    // Must follow RestrictField, which can close the laboratory when the record restricts it;
    // opening it earlier could be undone by that call.
    Ingame::inst->game().SetIsOpenLab(true);
    Ingame::inst->eventManager().AnimationUpdate("E_surprise");
}

// ---- Other players found or near ----

void Ingame_Socket_Notification::EnemyDetection(const M::EnemyInformationNoti* noti)
{
    QeLogger::Log("[Notification.EnemyDetection]");
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.EnemyDetection] null parameter");
        return;
    }
    PassiveAndFieldSkillActionLogger logger;
    // The log line takes its wording from the skill's data, so without that data no detection line
    // is made, yet the found enemies are still passed on below.
    if (const SkillData* detection = Ingame_Basic::GetCurrentSkillData(kInfraredDetectSkill))
        logger.MakeDetectionLog(*noti, *detection);
    if (Ingame::inst != nullptr)
    {
        GameContext& game = Ingame::inst->game();
        // The record can carry one enemy, a list, both or neither; whichever parts are present are
        // applied, the single one first.
        if (noti->enemyInformation)
            game.EnemyFindUpdated(*noti->enemyInformation);
        if (noti->enemyInformations)
        {
            for (const M::EnemyInfomation& record : *noti->enemyInformations)
                game.EnemyFindUpdated(record);
        }
    }
    // Stands outside the Ingame::inst check, so the logger is flushed even when there is no game
    // to update.
    logger.FlushAll();
}

void Ingame_Socket_Notification::AlarmEncounterEnemy(const M::EncounterEnemy* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.AlarmEncounterEnemy] null parameter");
        return;
    }
    // Only types 1 and 2 have a line; a record with another type is ignored without a log entry.
    if (noti->encounterType == 1)
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("no_rush_alarm1"));
    else if (noti->encounterType == 2)
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("no_rush_alarm2"));
}

// ---- Sounds from other areas ----

void Ingame_Socket_Notification::NoisySound(const M::NoticeSound* noti)
{
    // The test must precede the trace below, which dereferences the record to write it out as
    // text.
    if (noti == nullptr)
    {
        QeLogger::LogWarning("[Notification.NoisySound] null parameter");
        return;
    }
    QeLogger::Log("[Notification.NoisySound] {0} ", engine::json::WriteText(*noti));
    ReportSound(*noti, "actionlog/notice/fuss", EventEffectType::NOISY);
}

void Ingame_Socket_Notification::ScreamSound(const M::NoticeSound* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogWarning("[Notification.ScreamSound] null parameter");
        return;
    }
    QeLogger::Log("[Notification.ScreamSound] {0} ", engine::json::WriteText(*noti));
    ReportSound(*noti, "actionlog/notice/scream", EventEffectType::SCREAM);
}

void Ingame_Socket_Notification::GunSound(const M::NoticeSound* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.GunSound] null parameter");
        return;
    }
    QeLogger::Log("[Notification.GunSound] {0} ", engine::json::WriteText(*noti));
    ReportSound(*noti, "actionlog/notice/gunshot", EventEffectType::GUN_SHOT_SOUND);
}

// ---- Animals, traps, fishing and the remembered items ----

void Ingame_Socket_Notification::MonsterGen(const M::monsterGenNotice* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.monsterGen] genNoti is Null");
        return;
    }
    if (!noti->genMonsterList)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.monsterGen] getnMonsterList is Null");
        return;
    }
    // One line is logged per entry, so two entries of the same monster give two lines.
    for (const M::FieldMonster& generated : *noti->genMonsterList)
    {
        // An entry whose value has no name in the enum is skipped, and the remaining ones are
        // still announced.
        if (engine::Enum<M::Monster>::Name(generated.monster).empty())
            continue;
        Ingame_Socket::MakeActionLog(MonsterExtension::GetMonsterGenActionLog(generated.monster));
    }
}

void Ingame_Socket_Notification::TrapBomb(const M::TrapBombNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogWarning("[Notification.TrapBomb] null parameter");
        return;
    }
    // Rounded up for display only: damage of 12.3 is shown as 13, while ApplyTrapDamage takes off
    // the exact 12.3.
    const auto shownDamage = static_cast<int32_t>(std::ceil(noti->damage));
    Ingame_Socket::MakeActionLog(LocalizationDB::StringFormat("{0}에서 {1}가 폭발했다! [FF4500]{2}[-]의 피해를 입었다.",
                                                              FieldNameOf(noti->fieldType),
                                                              LocalizationDB::ItemName(noti->trap), shownDamage));
    // The log line needs no running game, but the damage does, so the check sits between the two.
    if (Ingame::inst == nullptr)
        return;
    ApplyTrapDamage(*noti);
}

void Ingame_Socket_Notification::FishingSuccess(const M::FishingResult* result)
{
    if (result == nullptr)
    {
        QeLogger::LogError("[Notification.FishingSuccess] null parameter");
        return;
    }
    // The item table supplies the coloured name; when it is not loaded the plain localized name is
    // used, so the catch is logged either way.
    const std::string itemName = GameDB::item != nullptr ? GameDB::item->GetColorItemName(result->item)
                                                          : LocalizationDB::ItemName(result->item);
    // StringFormat fits the text's particles to the name filled in.
    Ingame_Socket::MakeActionLog(LocalizationDB::StringFormat("낚시성공", itemName));
}

void Ingame_Socket_Notification::ClearMemoryFieldItems()
{
    Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("아이템이 흩어져버렷"));
    // The message is logged even when no box exists; only the clearing depends on it.
    if (Ingame_RememberBox* box = Ingame_RememberBox::Instance())
        box->ClearRememberBox();
}
