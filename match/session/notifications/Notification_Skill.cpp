/*
 * Applies the server's skill, status effect, area and stat notices to the player's contexts and
 * tells the player about them in the action log, with sounds or effects. Most handlers follow one
 * path: check the record and the match, look up the skill row, change the context or pass the
 * notice to the event manager, then log a line if the tables give one. Skills held by an item and
 * skills held by the character live in separate contexts, so the row's holder decides the route.
 * Player() being non-null also proves that Ingame::inst is set, and several handlers rely on that.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MapRecordsLookups.h"
#include "data/lookups/MatchAnnouncementsLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/FieldType.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/TeamRecords.h"
#include "resources/sound/QeSoundManager.h"

#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

namespace M = Varnholt::Model;

namespace
{

// The grey of ordinary action-log lines.
constexpr std::string_view kGreyLog = "[C9C9C9]{0}[-]";
// A status effect the server has and the client shows no icon for.
constexpr int32_t kHiddenEffect = 5999;
// The burning area, which ends a rest.
constexpr int32_t kBurnSkill = 13503;
// The skill whose effect shows a stat buff.
constexpr int32_t kStatBuffSkill = 2014;

// The text goes in as an argument and not as the format itself, so braces inside it are not read
// as placeholders.
std::string Grey(const std::string& text)
{
    return engine::Format(kGreyLog, text);
}

// Returns null for an id without a row, so callers must test the result before they use it.
const SkillData* SkillRow(int32_t skillId)
{
    return GameDB::TableOf(GameDB::skill).Find(skillId);
}

// The player's context; null without a match root.
PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

// Needs the player's skin to choose the voice, so without a match root nothing is played.
void PlayCharacterVoice(QeE_CHARACTER_SITUATION situation)
{
    PlayerContext* player = Player();
    if (player == nullptr)
        return;
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player->SkinType(), situation, "", false);
}

// A text from the tables formatted a second time; a text that does not format is logged and kept.
std::string FormatAgain(const std::string& text, const std::string& arg0)
{
    std::string error;
    const std::array<engine::FormatArg, 1> args{engine::FormatArg(arg0)};
    // The one argument fills {0}: "{0} mastered" with "Bow" becomes "Bow mastered". A failure does
    // not reach the caller, which gets its text back as it was and can still log it.
    if (std::optional<std::string> formatted = engine::TryFormatList(text, args, &error))
        return *formatted;
    QeLogger::LogError("[Ingame_Socket_Notification.VeteranUpdated] \"{0}\" does not format: {1}", text,
                       error);
    return text;
}

} // namespace

// Sends an activation down one of three routes: a skill held by an item gets an item context and
// no log line, an EFFECT skill gets a log line and no context, and any other skill updates its own
// context with log, effect and voice.
void Ingame_Socket_Notification::SpecialtyActivated(const M::SkillStatusNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.SpecialtyActivated] skillStatusNoti is Null");
        return;
    }
    if (!noti->skillStatus)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.SpecialtyActivated] skillStatus is Null");
        return;
    }
    const M::SkillStatus& status = *noti->skillStatus;
    const SkillData* row = M::SkillStatusLookups::skillData(status);
    PlayerContext* player = Player();
    if (row == nullptr || player == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.SpecialtyActivated] no skill row or match for {0}",
                           status.skillId);
        return;
    }
    // The holder is tested before the skill type, so an EFFECT skill held by an item goes to the
    // item contexts and writes no passive log.
    if (row->holder == SkillHolder::ITEM)
    {
        player->AddItemSkillContext(status);
        return;
    }
    if (row->skillType == SkillType::EFFECT)
    {
        MakePassiveLog(*noti);
        return;
    }
    // The callback holds references to locals of this method, so it must run before the method
    // returns and must not be stored. Log, effect and voice sit inside it too, so they happen only
    // when a context is handed over.
    player->FindSkillContext(status.skillId,
                             [&](CharacterSkillContext& context)
                             {
                                 // The enemy's data is entered into the game state before the log
                                 // line is written. Ingame::inst needs no test here, since a
                                 // non-null player has already proved it.
                                 if (noti->enemyInformation)
                                     Ingame::inst->game().EnemyFindUpdated(*noti->enemyInformation);
                                 MakePassiveLog(*noti);
                                 if (row->skillActiveNotiType == SkillActiveNotiType::Activated)
                                     Ingame_Socket::ShowSkillEffect(context.GetEffectSkillName());
                                 QeLogger::Log("SpecialtyActivated: {0}, stack {1}, duration {2}",
                                               context.GetSkillName(), status.stackCount,
                                               status.remainDuration());
                                 // Update comes before Activate, the same order as in
                                 // SpecialtyUpdated, so Activate works on a context that already
                                 // has the new status.
                                 context.Update(status);
                                 context.Activate(status);
                                 // The voice belongs to the first activation of a passive skill's
                                 // notice; SpecialtyUpdated makes the same two context calls and
                                 // stays silent.
                                 if (context.GetActivateType() == SkillActivateType::Passive)
                                     PlayCharacterVoice(QeE_CHARACTER_SITUATION::SKILL_PASSIVE);
                             });
}

// Builds one grey log line from a table text chosen by the skill id. Everything the text might
// name is collected first, and a part that is not there stays empty instead of stopping the line.
void Ingame_Socket_Notification::MakePassiveLog(const M::SkillStatusNoti& noti)
{
    if (!noti.skillStatus)
        return;
    const int32_t skillId = noti.skillStatus->skillId;
    const SkillData* row = SkillRow(skillId);
    std::string skillName;
    // An EFFECT skill or an id without a row leaves the name empty, and the text is still looked
    // up by the id.
    if (row != nullptr && row->skillType != SkillType::EFFECT)
        skillName = row->GetName();
    std::string itemName;
    const ItemDB& items = GameDB::TableOf(GameDB::item);
    // The direct item wins over the result item: a notice with both names the direct one, while
    // the added count below still comes from the notice.
    if (noti.item)
        itemName = items.Find(*noti.item).GetItemColorName();
    else if (noti.resultItem)
        itemName = items.Find(noti.resultItem->item).GetItemColorName();
    PlayerContext* player = Player();
    const std::string areaName =
        player != nullptr ? GameDB::TableOf(GameDB::fieldType).GetFieldName(player->currentFieldType)
                          : std::string();
    // The order is fixed by the placeholders of the table text: {0} skill, {1} always empty, {2}
    // item, {3} area, {4} added count. The empty entry must stay, or the item would move to {1}
    // and the rest with it. For a result item added twice, {2} is its coloured name and {4} is 2.
    const std::array<engine::FormatArg, 5> args{
        engine::FormatArg(skillName), engine::FormatArg(std::string()),           engine::FormatArg(itemName),
        engine::FormatArg(areaName),  engine::FormatArg(noti.resultItemAddCount),
    };
    const std::string line = LocalizationDB::BattleActionLogger(4, std::to_string(skillId), args);
    // An empty result means there is nothing to say about this skill. It is tested before Grey, as
    // the colour tags would make even an empty text non-empty.
    if (!line.empty())
        Ingame_Socket::MakeActionLog(Grey(line));
}

void Ingame_Socket_Notification::SpecialtyUpdated(const M::SkillStatusNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.Notifications.SpecialtyUpdated] skillStatusNoti is null");
        return;
    }
    if (!noti->skillStatus)
    {
        QeLogger::LogError(
            "[Ingame_Socket.Notifications.SpecialtyUpdated] skillStatusNoti.skillStatus is null");
        return;
    }
    const M::SkillStatus& status = *noti->skillStatus;
    const SkillData* row = M::SkillStatusLookups::skillData(status);
    PlayerContext* player = Player();
    if (row == nullptr || player == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.Notifications.SpecialtyUpdated] no skill row or match for {0}",
                           status.skillId);
        return;
    }
    // Skills of the character refresh their context and write nothing to the action log. Skills
    // held by an item do the reverse of their activation: the context is updated and the row's own
    // line is logged.
    if (row->holder != SkillHolder::ITEM)
    {
        player->FindSkillContext(status.skillId,
                                 [&](CharacterSkillContext& context)
                                 {
                                     QeLogger::Log("SpecialtyUpdated: {0}, stack {1}, cooltime {2}",
                                                   context.GetSkillName(), status.stackCount,
                                                   status.remainCoolTime());
                                     context.Update(status);
                                     context.Activate(status);
                                 });
        return;
    }
    player->UpdateItemSkillContext(status);
    const std::string line = row->GetActionLog();
    if (!line.empty())
        Ingame_Socket::MakeActionLog(line);
}

void Ingame_Socket_Notification::SpecialtyDeactivated(const M::DeactivatedSkillResult* result)
{
    if (result == nullptr)
    {
        QeLogger::LogError("Error! [IngameSocket.Notification] SpecialtyDeactivated : Result is Null");
        return;
    }
    // Missing data is thrown as an exception so that all failures end in the one log line below,
    // including those raised inside the callback. The row is tested before the player, so when
    // both are missing the log speaks of the row.
    try
    {
        const SkillData* row = SkillRow(result->skillId);
        PlayerContext* player = Player();
        if (row == nullptr)
            throw std::runtime_error("no skill row");
        if (player == nullptr)
            throw std::runtime_error("no match");
        // Removing an item skill needs only its id, so this route works even when the result
        // carries no skill status.
        if (row->holder == SkillHolder::ITEM)
        {
            player->RemoveItemSkillContext(result->skillId);
            return;
        }
        player->FindSkillContext(result->skillId,
                                 [&](CharacterSkillContext& context)
                                 {
                                     QeLogger::Log("SpecialtyDeactivated");
                                     // Thrown before Deactivate, so the context is left as it was
                                     // when the status is missing.
                                     if (!result->skillStatus)
                                         throw std::runtime_error("skillStatus is null");
                                     context.Deactivate(*result->skillStatus);
                                 });
    }
    catch (const std::exception& error)
    {
        // The exception's text is added after the formatting, so braces in it are not taken for
        // placeholders.
        QeLogger::LogError(
            engine::Format("Error! [IngameSocket.Notification] SpecialtyDeactivated : {0}", result->skillId) +
            error.what());
    }
}

// Two independent parts: enableEffect controls the sound or effect alone, and the log line is
// written in both cases if there is one.
void Ingame_Socket_Notification::SpecialtyLogActivated(const M::SpecialtyEffects* effects)
{
    if (effects == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.SpecialtyLogActivated] specialtyEffects is null");
        return;
    }
    if (effects->enableEffect)
    {
        QeLogger::Log("ACTIVE");
        const SkillData* row = SkillRow(effects->skillId);
        // An id without a row counts as None and so takes the plain sound route below.
        const SkillLogNotiType type = row != nullptr ? row->skillLogNotiType : SkillLogNotiType::None;
        // These two types go to the event manager together with their duration, and without a
        // match they show nothing. All others are a sound chosen by skill id and activation count,
        // which needs no match.
        if (type == SkillLogNotiType::Cast_Effect || type == SkillLogNotiType::Standalone_Effect)
        {
            if (Ingame::inst != nullptr)
                Ingame::inst->eventManager().SpecialtyLogEffect(effects->skillId, effects->duration, type);
        }
        else
            QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::SPECIALTY, effects->skillId,
                                                       effects->activateCount);
    }
    const std::string line = M::SpecialtyEffectsLookups::GetActionLog(*effects);
    if (!line.empty())
        Ingame_Socket::MakeActionLog(line);
}

void Ingame_Socket_Notification::StatusEffectActivated(const M::StatusEffectStatus* status)
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("StatusEffectActivated:: Ingame is null");
        return;
    }
    if (status == nullptr || !status->statusEffect)
    {
        QeLogger::LogError("[StatusEffectActivated] statusEffect is null");
        return;
    }
    const M::StatusEffect& effect = *status->statusEffect;
    // The hidden effect leaves before the context is touched, so it gets neither an icon nor a log
    // line. The update and deactivation handlers make the same test and must keep agreeing with
    // this one.
    if (effect.skillId == kHiddenEffect)
    {
        QeLogger::Log("[StatusEffectActivated] can't show icon");
        return;
    }
    // The same call serves activation and update; what sets the activation apart is the log line
    // after it.
    Ingame::inst->player().UpdateEffectContext(effect);
    const std::string line = M::StatusEffectLookups::GetActionLog(effect);
    if (!line.empty())
        Ingame_Socket::MakeActionLog(line);
}

void Ingame_Socket_Notification::StatusEffectUpdated(const M::StatusEffectStatus* status)
{
    // The warning names the activation handler, as the update shares its checks.
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("StatusEffectActivated:: Ingame is null");
        return;
    }
    if (status == nullptr || !status->statusEffect)
    {
        QeLogger::LogError("[StatusEffectUpdated] statusEffect is null");
        return;
    }
    if (status->statusEffect->skillId == kHiddenEffect)
    {
        QeLogger::Log("[StatusEffectUpdated] can't show icon");
        return;
    }
    // Refreshes the context without a log line, so that a repeated update does not fill the action
    // log.
    Ingame::inst->player().UpdateEffectContext(*status->statusEffect);
}

void Ingame_Socket_Notification::StatusEffectDeactivated(const M::DeactivateStatusEffect* status)
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("StatusEffectActivated:: Ingame is null");
        return;
    }
    if (status == nullptr)
    {
        QeLogger::LogError("[StatusEffectDeactivated] deactivateStatusEffect is null");
        return;
    }
    if (status->skillId == kHiddenEffect)
    {
        QeLogger::Log("[StatusEffectDeactivated] can't show icon");
        return;
    }
    // The end of an effect goes through the event manager by skill id, not straight to the
    // player's context as activation and update do.
    Ingame::inst->eventManager().StatusEffectDeactivated(status->skillId);
}

void Ingame_Socket_Notification::FieldControlActivated(const M::FieldStatusNoti* noti)
{
    PlayerContext* player = Player();
    // A missing record and a missing match share this exit and its message, so the logged text can
    // also mean that there is no match.
    if (noti == nullptr || player == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.FieldControlActivated] fieldStatusNoti is null");
        return;
    }
    const int32_t area = player->currentFieldType;
    // In these two areas the whole notice is ignored: the event manager hears nothing, no line is
    // logged and a rest goes on.
    if (area == static_cast<int32_t>(FieldType::NONE) || area == static_cast<int32_t>(FieldType::POWCAMP))
        return;
    // The event manager gets the notice before the set is tested, so it is told even when the
    // notice has no set; only the log line and the end of a rest depend on one.
    Ingame::inst->eventManager().FieldStatusActivated(*noti);
    if (!noti->fieldStatusSet)
        return;
    const M::FieldStatusSet& set = *noti->fieldStatusSet;
    std::string line;
    // The lookup writes into the line and its result says whether there is something to log, so
    // the line must not be used when it returns false.
    if (M::FieldStatusSetLookups::GetActionLog(set, line))
        Ingame_Socket::MakeActionLog(line);
    // A burning area ends the rest the player is taking there.
    const SkillData* row = M::FieldStatusSetLookups::skillData(set);
    const CastingUI* casting = CastingUI::Instance();
    // All conditions must hold: a row, the burn skill, an open casting panel and a rest in
    // progress. The null tests stand before the members they protect, and any other cast is left
    // running.
    if (row != nullptr && row->skillId == kBurnSkill && casting != nullptr && casting->GetRestStatus(false))
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->EndCast();
}

void Ingame_Socket_Notification::FieldControlDeactivated(const M::FieldStatusNoti* noti)
{
    if (noti == nullptr || Ingame::inst == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.FieldControlDeactivated] fieldStatusNoti is null");
        return;
    }
    IngameEventManager& events = Ingame::inst->eventManager();
    // The status is ended first and the effect second, both from the same notice.
    events.FieldStatusDeactivated(*noti);
    events.FieldEffectDeactivated(*noti);
}

void Ingame_Socket_Notification::StatUpdated(const M::BuffStatNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.StatUpdated] buffStatNoti is null");
        return;
    }
    // Pairs the Korean text that serves as the translation key with its value; the views point at
    // string literals, which outlive the array.
    struct Part
    {
        std::string_view nameKey;
        int32_t value;
    };
    const std::array<Part, 4> parts{{
        {"공격력", noti->totalAttackPoint},
        {"방어력", noti->totalDefencePoint},
        {"체력", noti->maxHealth},
        {"스테미너", noti->maxStamina},
    }};
    std::string joined;
    // Joins the stats that went up, in the array's order. Attack 5, defence 0, health 100 and
    // stamina 0 give two parts, "+5" and "+100" after their translated names, with one comma
    // between them.
    for (const Part& part : parts)
    {
        // Zero and negative values are left out, so the line names gains only.
        if (part.value <= 0)
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += engine::Format("{0} +{1}", LocalizationDB::Dynamic(part.nameKey), part.value);
    }
    Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("두엔테발동") + "\n(" + joined + ")");
    // The effect name comes from the row of a fixed skill, not from the notice; without that row
    // the log line stands alone.
    if (const SkillData* row = SkillRow(kStatBuffSkill))
        Ingame_Socket::ShowSkillEffect(row->GetCaseByCaseName());
}

// The ability and the stat change are applied separately. A missing ability is logged and the
// stats are still applied; a missing stat change ends the method after the ability has been taken
// over.
void Ingame_Socket_Notification::CharacterAbilityUpdated(const M::CharacterAbilityUpdated* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.CharacterAbilityUpdated] result is null");
        return;
    }
    PlayerContext* player = Player();
    if (player == nullptr)
    {
        QeLogger::LogError("[Notification.CharacterAbilityUpdated] no match");
        return;
    }
    if (noti->characterAbility)
    {
        const M::CharacterAbility& ability = *noti->characterAbility;
        // The player may not have a field character yet; an empty one is created so that the
        // ability has somewhere to go. An existing one keeps its other members.
        if (!player->fieldCharacter)
            player->fieldCharacter.emplace();
        player->fieldCharacter->characterAbility = ability;
        player->UpdateLevelAndExp(ability.level, ability.exp);
        player->UpdateOffenceAndDeffence(ability.offence, ability.defence);
    }
    else
        QeLogger::LogError("[Notification.CharacterAbilityUpdated] characterAbility is null");
    if (!noti->characterStatUpdate)
    {
        QeLogger::LogError("[Notification.CharacterAbilityUpdated] characterStatUpdate is null");
        return;
    }
    const M::CharacterStatUpdate& stat = *noti->characterStatUpdate;
    // Health and stamina each go in together with their maximum, so both values of a pair come
    // from the same notice.
    player->AddHealth(stat.health, stat.maxHealth);
    player->AddStamina(stat.stamina, stat.maxStamina);
}

void Ingame_Socket_Notification::VeteranUpdated(const M::VeteranNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.VeteranUpdated] veteranNoti is null");
        return;
    }
    const auto grade = static_cast<VeteranGrade>(noti->veteranGrade);
    const std::string weaponName =
        WeaponTypeLookups::GetName(static_cast<QeE_WEAPON_TYPE>(noti->weaponType));
    const std::string gradeName = VeteranGradeExtension::GetName(grade);
    // The key is built from the grade's enum name, so renaming an enumerator also changes which
    // table text is found.
    const std::string key = "veteran/" + std::string(engine::Enum<VeteranGrade>::Name(grade));
    const std::string text = LocalizationDB::StringFormat(key, weaponName, gradeName);
    // The first formatting fills {0} with the weapon and {1} with the grade. Its result is
    // formatted once more with the weapon as {0}, which catches a placeholder that is still in the
    // text afterwards. The grey tags go on last, so they are not part of the second pass.
    Ingame_Socket::MakeActionLog(Grey(FormatAgain(text, weaponName)));
}

void Ingame_Socket_Notification::TimeTrailExp(const M::TimeTrailResult* result)
{
    if (result == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket_Notification.TimeTrailExp] timeTrailResult is null");
        return;
    }
    // Both ends are included, so the grade is 1, 2, 3 or 4. It is drawn here and does not come
    // from the result; it only selects one of four texts, for instance "나타폰3등급획득" for 3.
    const int grade = engine::Services::Random()->RangeInclusive(1, 4);
    const std::string key = engine::Format("나타폰{0}등급획득", grade);
    // The experience shows whole, cut toward zero.
    const auto exp = static_cast<int64_t>(std::trunc(result->exp));
    // An experience of 12.9 is shown as 12. Only the displayed number is cut; the result itself is
    // not changed.
    Ingame_Socket::MakeActionLog(LocalizationDB::StringFormat(key, exp));
    PlayCharacterVoice(QeE_CHARACTER_SITUATION::SKILL_FIELD_2);
}
