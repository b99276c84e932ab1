/*
 * Carries field and potential skills from the optional cast through the request to the reply,
 * which is spread over match state, HUD and action log. StartCasting runs a callback once the cast
 * is over, and the robot, evolution and item-choice flows put their next step in that callback.
 * RequestUseFieldSkill finds the player's context for a skill, UseFieldSkill sends it, and
 * ApplyFieldSkillResult works through the reply. The steps share gameStatus, which moves from Idle
 * to FieldCasting or WaitingResponse and back, and leave it alone during a battle. Cast callbacks
 * hold a Ref to the socket and test it again, because the socket may be gone by then.
 */
#include "core/QeLogger.h"
#include "core/Skill.h"
#include "data/GameDB.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContextVariants.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/TeamRecords.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace M = Varnholt::Model;

// The skill rows; each tag is the text its refusals are reported under. The evolution and
// item-for-skill requests report as the skill use does, so an inventory-full refusal shows its
// extra line.
namespace IngameActions
{
inline constexpr IngameAction UseFieldSkill{IngameCatalogue::UseFieldSkill, "UseFieldSkill"};
inline constexpr IngameAction SelectRobotField{IngameCatalogue::SelectRobotField, "SelectRobotField"};
inline constexpr IngameAction CheckEvolutionCondition{IngameCatalogue::CheckEvolutionCondition,
                                                      "CheckEvolutionCondition"};
inline constexpr IngameAction EvolutionFieldItem{IngameCatalogue::EvolutionFiledItem, "UseFieldSkill"};
inline constexpr IngameAction SelectUseItemForSkill{IngameCatalogue::SelectUseItemForSkill, "UseFieldSkill"};
inline constexpr IngameAction FinishSkillDuration{IngameCatalogue::FinishSkillDuration,
                                                  "FinishSkillDuration"};
} // namespace IngameActions

namespace
{

// Only a player who has this skill gets the chest armour line in ApplyFieldSkillResult.
constexpr int32_t kHauteCoutureSkill = 2022;

// The flows that choose first test this and call EndRest before they start a cast of their own.
bool IsCastActive()
{
    return CastingUI::CurrentType() != CastingType::NONE;
}

// Drops the fraction for log lines: 12.9 becomes 12 and -12.9 becomes -12. The value must be
// finite and fit into 64 bits.
int64_t TowardZero(float value)
{
    return static_cast<int64_t>(std::trunc(value));
}

// A grey action-log line.
std::string Grey(const std::string& text)
{
    return "[C9C9C9]" + text + "[-]";
}

void PlaySkillVoice(QeE_CHARACTER_SITUATION situation)
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    // Without a field character the voice is still played, with the skin type and an empty voice
    // name.
    const std::string voiceName = player.fieldCharacter ? player.fieldCharacter->voiceName : std::string();
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(), situation, voiceName,
                                         false);
}

// The field-skill voice of a skill that is cast before it is used.
void PlayCastVoice(const SkillData& skill)
{
    // ApplyFieldSkillResult makes the same two checks but adds castingTime < 1. A field skill with
    // a casting time therefore speaks when its cast starts and not again when the reply arrives.
    if (skill.skillActivateType() == SkillActivateType::Field &&
        skill.skillLogNotiType != SkillLogNotiType::Cast_Effect)
        PlaySkillVoice(QeE_CHARACTER_SITUATION::SKILL_FIELD_1);
}

const ItemData* MotherItem(int32_t motherItemCode)
{
    // The lookup yields a row rather than a pointer; a row with code 0 counts as not found and
    // becomes nullptr, which is what callers test.
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(motherItemCode);
    return row.code != 0 ? &row : nullptr;
}

bool HasChild(const ItemData& mother, int32_t child)
{
    return std::find(mother.childItemList.begin(), mother.childItemList.end(), child) !=
           mother.childItemList.end();
}

std::string ItemColorName(int32_t itemCode)
{
    return GameDB::TableOf(GameDB::item).GetColorItemName(itemCode);
}

} // namespace

// ---- Casting ----

void Ingame_Socket::StartCasting(const SkillData& data, std::function<void()> callback,
                                 bool isActiveDelayCall)
{
    // With no casting time the callback runs at once, before this method returns, and neither the
    // status nor the casting UI is touched. A castingTime of 3 goes on to show the UI with 3.0.
    if (data.castingTime <= 0)
    {
        if (callback)
            callback();
        return;
    }
    // A battle keeps its own status while the cast runs.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Battle)
        Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
    IngameUIManager* ui = IngameUIManager::Instance();
    if (ui == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.StartCasting] no IngameUIManager");
        return;
    }
    ui->ShowCastingUI(
        data.skillId, static_cast<float>(data.castingTime), data.GetIconSprite(), data.GetName(),
        [callback = std::move(callback)]
        {
            // Reset before the callback, because the callback may lead to UseFieldSkill, which
            // moves to WaitingResponse only from Idle. The check for FieldCasting keeps a battle
            // that began during the cast from being set to Idle.
            if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
                Ingame::inst->game().gameStatus = IngameStatus::Idle;
            if (callback)
                callback();
        },
        isActiveDelayCall);
}

void Ingame_Socket::ShowSkillEffect(const std::string& skillName)
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SkillEffectPlay(skillName);
}

// ---- Using a field or potential skill ----

void Ingame_Socket::RequestUseFieldSkill(const SkillData* data)
{
    // Nothing is sent unless the skill is given, is of the Field or Potential type, and the player
    // has a context for it; the caller is not told of a refusal.
    if (data == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Socket.RequestUseFieldSkill] no skill");
        return;
    }
    const SkillActivateType type = data->skillActivateType();
    if (type != SkillActivateType::Field && type != SkillActivateType::Potential)
    {
        QeLogger::LogWarning(
            "[Ingame_Socket.RequestUseFieldSkill] skill {0} is neither a field nor a potential skill",
            data->skillId);
        return;
    }
    if (Ingame::inst == nullptr)
        return;
    CharacterSkillContext* ctx = Ingame::inst->player().FindSkillContext(data->skillId);
    if (ctx == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Socket.RequestUseFieldSkill] the player has no skill {0}",
                             data->skillId);
        return;
    }
    // For these two kinds the effect starts now, without waiting for the reply.
    if (data->skillActiveNotiType == SkillActiveNotiType::Activated ||
        data->skillActiveNotiType == SkillActiveNotiType::Activated_UseUI)
        ShowSkillEffect(ctx->GetEffectSkillName());
    // Passes shared ownership on, so that the context outlives the wait for the reply. The context
    // must already be held by a shared_ptr for this to work.
    UseFieldSkill(ctx->shared_from_this());
}

void Ingame_Socket::UseFieldSkill(const std::shared_ptr<CharacterSkillContext>& ctx)
{
    if (ctx == nullptr || Ingame::inst == nullptr)
        return;
    // Only Idle is replaced, so a skill used during a battle leaves the battle status in place.
    if (Ingame::inst->game().gameStatus == IngameStatus::Idle)
        Ingame::inst->game().gameStatus = IngameStatus::WaitingResponse;
    // Noted before sending, because the reply may bring another weapon; the difference is how a
    // promotion is recognised later.
    const int32_t weaponAtSend = Ingame::inst->player().GetEquipedItem(ItemType::WEAPON);
    // The activated id is fixed here, so the request, the log and the chat message name the same
    // skill even if the context changes while the reply is pending.
    const int32_t sentSkillId = ctx->GetActivatedSkillId();

    (void)IngameActions::UseFieldSkill.Send(
        *this,
        {.always =
             [](Ingame_Socket&)
         {
             // Undoes only the waiting status; any status set in the meantime stays.
             if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::WaitingResponse)
                 Ingame::inst->game().gameStatus = IngameStatus::Idle;
         },
         .succeeded = [ctx, weaponAtSend, sentSkillId](Ingame_Socket& facade, M::UseFieldSkillResult& result)
         { facade.ApplyFieldSkillResult(*ctx, weaponAtSend, sentSkillId, result); }},
        sentSkillId);
}

// Almost every part of the reply is optional and handled by its own check, so a reply may carry
// any mix of them. The context is activated before the damage, equipment and tracking lines are
// logged, and ProcessActionResult comes after all of these.
void Ingame_Socket::ApplyFieldSkillResult(CharacterSkillContext& ctx, int32_t weaponAtSend,
                                          int32_t sentSkillId, M::UseFieldSkillResult& result)
{
    if (Ingame::inst == nullptr || ctx.skillData == nullptr)
        return;
    const SkillData& skill = *ctx.skillData;
    GameContext& game = Ingame::inst->game();
    PlayerContext& player = Ingame::inst->player();

    if (skill.skillActiveNotiType == SkillActiveNotiType::Activated_UseUI)
    {
        ShowSkillEffect(ctx.GetEffectSkillName());
        // A reply without a skill status counts as zero time left, so no duration display opens.
        const float remain = result.skillStatus ? result.skillStatus->remainDuration() : 0.0f;
        if (remain > 0.0f)
        {
            if (CastingUI* casting = CastingUI::Instance())
                casting->ShowPotentialUI(remain, skill.GetIconSprite());
        }
    }

    // The logger is told whether fights came with the reply; their own lines are added further
    // down. Flushing here puts its lines out before the MakeActionLog calls below.
    skillActionLogger.MakeFieldSkillLog(result, sentSkillId, result.fightInfoList.has_value());
    skillActionLogger.FlushAll();

    if (isTeamMode() && !result.eyeOfAzraelResult.Empty())
        game.EnableMinimapAzaelTeam(result.eyeOfAzraelResult);
    if (!result.charLocation.Empty())
        game.UseFieldRader(result.charLocation);
    if (result.openMap)
    {
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
            basic->ViewMap();
    }
    if (result.enemyInformations)
        for (const M::EnemyInfomation& enemy : *result.enemyInformations)
            game.EnemyFindUpdated(enemy);

    if (result.inventory)
    {
        // The player's record and the HUD get the same inventory, so the two stay in step.
        if (player.fieldCharacter)
            player.fieldCharacter->inventory = result.inventory;
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
            basic->SetItem(result.inventory->FieldItems);
    }

    if (result.me)
    {
        // Looked up by the id of the skill's table row, not by the id that was sent. The status is
        // copied in with Update before Activate and OnActivate run; without a matching status the
        // context stays as it was.
        if (M::SkillStatus* status = result.me->FindSkillStatus(skill.skillId))
        {
            ctx.Update(*status);
            ctx.Activate(*status);
            ctx.OnActivate();
        }
    }

    if (result.releaseDamage)
    {
        // A reply without an ability record counts as survived. For a releaseDamage of 30.7 and a
        // releaseResultDamage of 12.2, a survivor's line gets 30 and 12, while a dead character's
        // line gets only 30.
        const bool died = result.me && result.me->characterAbility && result.me->characterAbility->isDead();
        const std::string line =
            died ? LocalizationDB::StringFormat("release_suicide", TowardZero(*result.releaseDamage))
                 : LocalizationDB::StringFormat("release_damage", TowardZero(*result.releaseDamage),
                                                TowardZero(result.releaseResultDamage));
        MakeActionLog(Grey(line));
    }

    if (result.equipments)
    {
        const M::FieldItem* chest =
            result.equipments->GetEquipItem(static_cast<int32_t>(ItemType::CHEST_PROTECTOR));
        // The line needs a chest piece with added defence as well as the skill checked below.
        if (chest != nullptr && chest->defenceAdd > 0.0f)
        {
            if (player.FindSkillContext(kHauteCoutureSkill) != nullptr)
                MakeActionLog(LocalizationDB::StringFormat("오트쿠튀르사용", ItemColorName(chest->item),
                                                           TowardZero(chest->defenceAdd), skill.GetName()));
        }
        const M::FieldItem* newWeapon =
            result.equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON));
        // A weapon 101 at sending and 205 in the reply gives a promotion line from 101 to 205. The
        // same code twice, no weapon at sending (0) or none in the reply gives no line.
        if (weaponAtSend != 0 && newWeapon != nullptr && newWeapon->item != weaponAtSend)
            MakeActionLog(Grey(LocalizationDB::StringFormat("weapon_promotion", ItemColorName(weaponAtSend),
                                                            ItemColorName(newWeapon->item))));
    }

    if (result.lastMoveLocation)
    {
        // Three cases are told apart: an absent location means there is nothing to report, 0 means
        // the tracking failed, and any other value is the field where the target last moved.
        if (*result.lastMoveLocation != 0)
        {
            const FieldTypeDB& fields = GameDB::TableOf(GameDB::fieldType);
            // Either field may be missing from the table; its name is then left empty and the line
            // is still logged.
            const FieldTypeData* here = fields.Find(player.currentFieldType);
            const FieldTypeData* there = fields.Find(*result.lastMoveLocation);
            MakeActionLog(LocalizationDB::StringFormat("추적성공",
                                                       here != nullptr ? here->Name() : std::string(),
                                                       there != nullptr ? there->Name() : std::string()));
        }
        else
        {
            MakeActionLog(LocalizationDB::Dynamic("추적실패"));
        }
    }

    const std::string activeFieldName = M::UseFieldSkillResultLookups::activeFieldName(result);
    if (!activeFieldName.empty())
    {
        // The cast comes back null when the context is not of the item-using kind, and then the
        // field name is not logged.
        if (auto* useItem = ctx.Casting<CharacterSkillContext_UseItem>())
            MakeActionLog(useItem->GetCastingEndLog(activeFieldName));
    }

    if (result.fightInfoList)
        for (const M::FightInfo& fight : *result.fightInfoList)
            MakeActionLog(Grey(M::FightInfoLookups::GetActionLog(fight)));

    // Covers the skills that had no cast to speak during; Cast_Effect skills stay silent here as
    // well.
    if (skill.skillActivateType() == SkillActivateType::Field && skill.castingTime < 1 &&
        skill.skillLogNotiType != SkillLogNotiType::Cast_Effect)
        PlaySkillVoice(ctx.IsSpecialSound() ? QeE_CHARACTER_SITUATION::SKILL_FIELD_2
                                            : QeE_CHARACTER_SITUATION::SKILL_FIELD_1);

    ProcessActionResult(result);

    // The message is the enum name of the id that was sent, and it goes to the public chat of the
    // player's current field. The field is read after ProcessActionResult, so a change of field
    // made there counts.
    if (ctx.GetVarietyLocation() == M::VarietyLocation::PublicMark)
        SendChatMessage(std::string(engine::Enum<Skill>::Name(static_cast<Skill>(sentSkillId))),
                        ChatType::Public, player.currentFieldType);
}

// ---- Skills that choose first ----

void Ingame_Socket::UseRobotFieldSkill(const SkillData& skillData, int32_t fieldType,
                                       const std::string& fieldItemCode)
{
    // Copied because the reply and the cast end after this call returns, when the caller's
    // reference may no longer be valid. Both callbacks share the one copy.
    auto skill = std::make_shared<const SkillData>(skillData);
    (void)IngameActions::SelectRobotField.Send(
        *this,
        {.succeeded =
             [skill](Ingame_Socket& facade, M::SelectRobotFieldResult& result)
         {
             // The player's record is brought up to date before any cast begins.
             if (result.me)
                 facade.UpdateMe(*result.me);
             if (IsCastActive())
                 facade.EndRest();
             // A skill with castingTime 0 stops here: the field has been selected, and no cast or
             // use request follows from this method.
             if (skill->castingTime < 1)
                 return;
             PlayCastVoice(*skill);
             facade.StartCasting(
                 *skill,
                 [self = engine::Ref<Ingame_Socket>(&facade), skill]
                 {
                     // RequestUseFieldSkill receives a plain pointer, which stays valid because
                     // this callback holds the shared copy during the call.
                     if (Ingame_Socket* owner = self.Get())
                         owner->RequestUseFieldSkill(skill.get());
                 },
                 false);
         }},
        fieldType, fieldItemCode);
}

void Ingame_Socket::CheckEvolutionCondition(int32_t motherItemCode, int32_t childItemCode,
                                            std::function<void()> callback)
{
    // The item table is consulted first, so a pair that cannot evolve costs no request. In that
    // case the callback is not called either.
    const ItemData* mother = MotherItem(motherItemCode);
    if (mother == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.CheckEvolutionCondition] no item {0}", motherItemCode);
        return;
    }
    if (mother->childItemList.empty())
    {
        QeLogger::Log("[Ingame_Socket.CheckEvolutionCondition] item {0} evolves into nothing",
                      motherItemCode);
        return;
    }
    // For a mother item with children 11 and 12, asking for 13 ends here without a log line.
    if (!HasChild(*mother, childItemCode))
        return;
    (void)IngameActions::CheckEvolutionCondition.Send(
        *this,
        {.succeeded =
             [callback = std::move(callback)](Ingame_Socket&, M::EvolutionFieldItemResult& result)
         {
             // A successful reply is not yet a yes: the callback runs only when isEvolution is
             // set.
             if (result.isEvolution && callback)
                 callback();
         },
         .failed = [](Ingame_Socket&)
         { QeLogger::LogError("[Ingame_Socket.CheckEvolutionCondition] no result"); }},
        motherItemCode, childItemCode);
}

// Casts first and evolves afterwards. The item pair is checked when the cast is over, so an
// impossible pair still goes through the cast but sends nothing. With no casting time all of this
// happens within the call.
void Ingame_Socket::EvolutionFieldItem(int32_t motherItemCode, int32_t childItemCode,
                                       const SkillData& skillData, std::function<void()> callback)
{
    if (IsCastActive())
        EndRest();
    // Spoken before StartCasting, so the voice comes ahead of the callback even when there is no
    // casting time.
    PlayCastVoice(skillData);
    StartCasting(
        skillData,
        [self = engine::Ref<Ingame_Socket>(this), motherItemCode, childItemCode,
         callback = std::move(callback)]
        {
            Ingame_Socket* facade = self.Get();
            if (facade == nullptr)
                return;
            const ItemData* mother = MotherItem(motherItemCode);
            if (mother == nullptr)
            {
                QeLogger::LogError("[Ingame_Socket.EvolutionFieldItem] no item {0}", motherItemCode);
                return;
            }
            if (mother->childItemList.empty() || !HasChild(*mother, childItemCode))
                return;
            (void)IngameActions::EvolutionFieldItem.Send(
                *facade,
                {.succeeded =
                     [callback](Ingame_Socket& owner, M::EvolutionFieldItemResult& result)
                 {
                     // For a dead character neither the record nor the caller is updated.
                     if (result.me && result.me->isDead)
                     {
                         QeLogger::LogError("[Ingame_Socket.EvolutionFieldItem] the character is dead");
                         return;
                     }
                     if (result.me)
                         owner.UpdateMe(*result.me);
                     // The caller hears of the evolution after UpdateMe, so it finds the new
                     // record in place.
                     if (callback)
                         callback();
                 }},
                motherItemCode, childItemCode);
        },
        false);
}

// Casts, sends the chosen item and, once that is accepted, goes on to use the skill itself. The
// second step does not cast again, because RequestUseFieldSkill sends directly.
void Ingame_Socket::SelectUseItemForSkill(int32_t typeCode, int32_t skillCode, const std::string& itemCode,
                                          std::function<void()> callback)
{
    if (IsCastActive())
        EndRest();
    const SkillData* found = GameDB::TableOf(GameDB::skill).Find(skillCode);
    if (found == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.SelectUseItemForSkill] no skill {0}", skillCode);
        return;
    }
    // The callbacks share one copy of the skill, which lives until the last of them is released.
    auto skill = std::make_shared<const SkillData>(*found);
    // Of the casts started in this code, this is the one that passes true for isActiveDelayCall.
    StartCasting(
        *skill,
        [self = engine::Ref<Ingame_Socket>(this), typeCode, skillCode, itemCode, skill,
         callback = std::move(callback)]
        {
            Ingame_Socket* facade = self.Get();
            if (facade == nullptr)
                return;
            (void)IngameActions::SelectUseItemForSkill.Send(
                *facade,
                {.succeeded =
                     [skillCode, skill, callback](Ingame_Socket& owner, M::UseItemForSkillResult& result)
                 {
                     if (result.me && result.me->isDead)
                     {
                         QeLogger::LogError("[Ingame_Socket.SelectUseItemForSkill] the character is dead");
                         return;
                     }
                     // Stored under the skill code before the use request goes out below.
                     FieldSkillPanel::AddOptionParam(skillCode, result.upgradeEquipment);
                     if (result.me)
                         owner.UpdateMe(*result.me);
                     if (PanelSkillCasting* casting = IngameUIManager::panelSkillCasting())
                         casting->SetEndDelay(true);
                     owner.RequestUseFieldSkill(skill.get());
                     // Runs once the use request has been handed over, without waiting for its
                     // reply.
                     if (callback)
                         callback();
                 }},
                typeCode, skillCode, itemCode);
        },
        true);
}

// ---- Durations ----

void Ingame_Socket::FinishSkillDuration(int32_t skillId,
                                        std::function<void(const std::optional<M::SkillStatus>&)> callback)
{
    QeLogger::Log("[Ingame_Socket.FinishSkillDuration] skill {0}", skillId);
    const QeE_GAME_MODE mode = QeGameManager::Instance().p_modeStatus();
    // In these two modes no request is sent and the callback is not called, so a caller must not
    // count on hearing back.
    if (mode == QeE_GAME_MODE::PLAYEND || mode == QeE_GAME_MODE::PASSCODE)
        return;
    // Both handlers need the callback but only one could take it by move, so they share a single
    // copy.
    auto shared =
        std::make_shared<std::function<void(const std::optional<M::SkillStatus>&)>>(std::move(callback));
    (void)IngameActions::FinishSkillDuration.Send(
        *this,
        {.succeeded =
             [shared](Ingame_Socket& facade, M::FinishSkillDuration& result)
         {
             // The caller is told before the player's record is updated, so during the callback
             // the context still holds the old figures. The status may be empty even on success.
             if (*shared)
                 (*shared)(result.skillStatus);
             if (Ingame_Basic* basic = Ingame_Basic::Instance())
                 basic->LockChangeInventoryTypeForSetItem();
             if (result.me)
                 facade.UpdateMe(*result.me);
         },
         .failed =
             [shared](Ingame_Socket&)
         {
             // A failure is passed on as nullopt, so a caller that waits for the end of the skill
             // is still released.
             if (*shared)
                 (*shared)(std::nullopt);
         }},
        skillId);
}
