/*
 * Turns a fight record into the action log's text and answers what the fight means for the local
 * player. GetActionLog joins three parts: the attack sentence, the damage figure and the extra
 * notes of both sides, which are built from skills, effects and stat changes. A side is the
 * player's when its name equals the nickname from the match contexts, and that test picks wording,
 * colours and private notes. Sides are optional in the record; the functions answer a missing one
 * with an empty value, and Attacker and Defender also log an error. Nothing is kept between calls,
 * so each query walks the lists and tables again.
 */
#include "data/lookups/FightInfoLookups.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/MatchSeams.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnholt::Model
{

namespace
{

// Logged by Attacker and Defender on each query that finds the side missing, so one log line built
// from such a record can repeat them several times.
constexpr std::string_view kAttackerNull = "FightInfo:: Error!! attackerInfo is null!";
constexpr std::string_view kDefenderNull = "FightInfo:: Error!! defenderInfo is null!";

// The colours of the damage figure: the player's own blow, and a blow the player takes.
constexpr std::string_view kMyAttackColor = "FCF967";
constexpr std::string_view kEnemyAttackColor = "FF4500";

const SkillDB& Skills()
{
    return GameDB::TableOf(GameDB::skill);
}

// A figure cut toward zero to a whole number; a value beyond the range (or not a number) saturates
// rather than reaching an undefined conversion.
int64_t Whole(float value)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(static_cast<double>(value));
    // The largest int64_t has no exact double and rounds up to 2^63, one past the range. The test
    // must include equality, or that value would reach the cast.
    if (cut >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (cut <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cut);
}

void Join(std::string& text, std::string_view part)
{
    // The separator goes in only between parts: "A" joined to an empty text gives "A", and "B"
    // after it gives "A, B". Callers pass over empty parts themselves, as one would leave a stray
    // comma.
    if (!text.empty())
        text += ", ";
    text += part;
}

// Builds the skill notes of one side: the defence flag selects the defence skills, otherwise they
// are left out. Names keep the order of the hit list, and ids without a row are skipped.
std::string SkillNames(const FightUnitInfo& side, bool defence)
{
    if (!side.hitSkillList || side.hitSkillList->empty())
        return std::string();
    const SkillDB& skills = Skills();
    // Filled at the first skill that needs it. The player test asks the match contexts and perhaps
    // the monster table, so it runs at most once per list and not at all when no skill is private.
    std::optional<bool> mine;
    std::string text;
    for (int32_t id : *side.hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        if (defence)
        {
            if (!row->IsDefenceSkill(true))
                continue;
            // Such a defence skill is named only when this side is the player, so an opponent's
            // private skill does not appear in the log.
            if (row->skillLogNotiType == SkillLogNotiType::DefenceOnlyMe)
            {
                if (!mine)
                    mine = FightUnitInfoLookups::IsMyInfo(side);
                if (!*mine)
                    continue;
            }
        }
        else if (row->IsDefenceSkill(false))
        {
            continue;
        }
        // A nameless skill is left out so that no blank entry lands between two commas.
        if (row->GetName().empty())
            continue;
        Join(text, row->GetColorName());
    }
    return text;
}

// A side of the fight, or null with the error logged: a missing side reads as nothing.
const FightUnitInfo* Attacker(const FightInfo& fight)
{
    if (!fight.attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return nullptr;
    }
    // The pointer refers into the optional inside the record, so it is valid only while the fight
    // lives and that side is not replaced.
    return &*fight.attackerInfo;
}

const FightUnitInfo* Defender(const FightInfo& fight)
{
    if (!fight.defenderInfo)
    {
        QeLogger::LogError(kDefenderNull);
        return nullptr;
    }
    return &*fight.defenderInfo;
}

// The side the player's flags come from: the attacker when mine, else the defender when mine;
// null when a side is missing or neither is mine.
const FightUnitInfo* MySide(const FightInfo& fight)
{
    // Requires both sides, so a fight with a missing defender gives null even when the attacker is
    // the player. Unlike Attacker and Defender, this test logs nothing.
    if (!fight.attackerInfo || !fight.defenderInfo)
        return nullptr;
    // The attacker is asked first and wins if both sides carry the player's name.
    if (FightUnitInfoLookups::IsMyInfo(*fight.attackerInfo))
        return &*fight.attackerInfo;
    if (FightUnitInfoLookups::IsMyInfo(*fight.defenderInfo))
        return &*fight.defenderInfo;
    return nullptr;
}

} // namespace

// ---- The extensions ----

std::string FightAddtionalEffectLookups::GetAddActionLog(FightAddtionalEffect effect)
{
    // Gives the localised note for one effect. Effects without a case answer an empty text, which
    // FightUnitInfoLookups::GetAddActionLog takes as nothing to write.
    switch (effect)
    {
    case FightAddtionalEffect::UNSHAPENED:
        return LocalizationDB::IgnoreDynamic("actionlog/myattack/added_weapon_weak");
    case FightAddtionalEffect::HALF_BROKEN:
        return LocalizationDB::IgnoreDynamic("무기 파괴 위험");
    case FightAddtionalEffect::COMPLETE_BROKEN:
        return LocalizationDB::IgnoreDynamic("무기 완전 파괴");
    case FightAddtionalEffect::EXAUST_WEAPON:
        return LocalizationDB::IgnoreDynamic("actionlog/myattack/added_weapon_runout");
    case FightAddtionalEffect::WOUND_HEAD:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300030");
    case FightAddtionalEffect::WOUND_ARM:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300050");
    case FightAddtionalEffect::WOUND_CHEST:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300040");
    case FightAddtionalEffect::WOUND_LEG:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300060");
    default:
        return std::string();
    }
}

std::string FightAddtionalEffectLookups::SimpleTagText(FightAddtionalEffect effect)
{
    // Any wound, whatever the body part, shares one short text here, while GetAddActionLog has a
    // separate text for each part.
    if (FightAddtionalEffectExtension::GetWoundType(effect) != WoundType::NONE)
        return LocalizationDB::Dynamic("부상 당했다");
    if (effect == FightAddtionalEffect::HALF_BROKEN)
        return LocalizationDB::Dynamic("무기파괴 위험!");
    if (effect == FightAddtionalEffect::COMPLETE_BROKEN)
        return LocalizationDB::Dynamic("무기가 파괴되었다.");
    return std::string();
}

std::string StatTypeExtension::GetStatName(StatType type)
{
    // An increase and a decrease share one name, since ChangedStatLookups::log adds the sign. An
    // empty name has a meaning of its own: it keeps the stat out of the action log.
    switch (type)
    {
    case StatType::INCR_ATTACK_POINT:
    case StatType::DECR_ATTACK_POINT:
        return LocalizationDB::Dynamic("공격력");
    case StatType::INCR_DFENSE_POINT:
    case StatType::DECR_DFENSE_POINT:
        return LocalizationDB::Dynamic("방어력");
    case StatType::RECOVER_HEALTH_POINT:
        return LocalizationDB::Dynamic("회복");
    default:
        return std::string();
    }
}

// ---- ChangedStat ----

std::string ChangedStatLookups::log(const ChangedStat& stat)
{
    // The record stores the type as a plain value. One that matches no case falls to the default
    // and gives an empty text.
    const StatType type = static_cast<StatType>(stat.statType);
    switch (type)
    {
    case StatType::DAMAGE_HEALTH_POINT:
    case StatType::DAMAGE_STAMINA_POINT:
    case StatType::DECR_ATTACK_POINT:
    case StatType::DECR_DFENSE_POINT:
        // The sign is part of the pattern and the figure is cut toward zero: a DECR_ATTACK_POINT
        // of 12.7 ends in "[FF4500]-12[-]".
        return engine::Format("{0} [FF4500]-{1}[-]", StatTypeExtension::GetStatName(type), Whole(stat.value));
    case StatType::INCR_ATTACK_POINT:
    case StatType::INCR_DFENSE_POINT:
    case StatType::RECOVER_HEALTH_POINT:
    case StatType::RECOVER_STAMINA_POINT:
        return engine::Format("{0} [FCF967]+{1}[-]", StatTypeExtension::GetStatName(type), Whole(stat.value));
    default:
        return std::string();
    }
}

// ---- FightUnitInfo ----

std::string FightUnitInfoLookups::GetName(const FightUnitInfo& side)
{
    // A class other than 0 marks the side as a monster, named from the monster table; 0 means a
    // player, named by the record's nickname.
    if (side.monsterClass != 0)
        return GameDB::TableOf(GameDB::monster).GetName(side.monsterClass);
    return side.nickname;
}

std::string FightUnitInfoLookups::ColorName(const FightUnitInfo& side)
{
    // Uses the same monster test as GetName; the two must agree, or a monster's name would appear
    // in a player's colour.
    if (side.monsterClass != 0)
        return ActionLog::MakeLogColor(ColorType::MonsterName, GetName(side));
    return ActionLog::MakeLogColor(ColorType::UserNickname, side.nickname);
}

std::string FightUnitInfoLookups::WaeponName(const FightUnitInfo& side)
{
    return GameDB::TableOf(GameDB::item).GetColorItemName(side.attackWeapon);
}

std::shared_ptr<engine::TextureAsset> FightUnitInfoLookups::GetSkin(const FightUnitInfo& side)
{
    return CharacterDB::GetSkinTexture(side.charSkinType, false);
}

bool FightUnitInfoLookups::IsMyInfo(const FightUnitInfo& side)
{
    // Asks the match contexts for the nickname on each call. Callers that test many records can
    // fetch it once and use the overload below.
    return IsMyInfo(side, MatchSeams::Contexts().GetMyNickname());
}

bool FightUnitInfoLookups::IsMyInfo(const FightUnitInfo& side, std::string_view myNickname)
{
    // Compares the shown names, so a monster side is judged by its table name and not by the
    // nickname field.
    return GetName(side) == myNickname;
}

bool FightUnitInfoLookups::IsContainExceptionSkill(const FightUnitInfo& side, SkillLogNotiType logType)
{
    // An absent list counts as holding no such skill, and ids without a row are ignored in the
    // same way.
    if (!side.hitSkillList)
        return false;
    const SkillDB& skills = Skills();
    return std::any_of(side.hitSkillList->begin(), side.hitSkillList->end(),
                       [&](int32_t id)
                       {
                           const SkillData* row = skills.Find(id);
                           return row != nullptr && row->skillLogNotiType == logType;
                       });
}

std::string FightUnitInfoLookups::GetAddSkillsLog(const FightUnitInfo& side)
{
    return SkillNames(side, false);
}

std::string FightUnitInfoLookups::GetAddDefenceSkillLog(const FightUnitInfo& side)
{
    return SkillNames(side, true);
}

// Lists the effects first and the stat changes after them, parted by commas. Either list may be
// absent, and the result is empty when neither has anything to show.
std::string FightUnitInfoLookups::GetAddActionLog(const FightUnitInfo& side,
                                                  const std::function<void(const std::string&)>& callback)
{
    std::string text;
    if (side.fightAddtionalEffectList)
    {
        std::optional<bool> mine;
        for (FightAddtionalEffect effect : *side.fightAddtionalEffectList)
        {
            // The text is fetched before the player test, so effects without one never cause a
            // look at the match contexts.
            const std::string effectText = FightAddtionalEffectLookups::GetAddActionLog(effect);
            if (effectText.empty())
                continue;
            // These effects concern just the one who suffers them and are hidden when the side is
            // not the player. The answer is remembered for the rest of the list.
            if (FightAddtionalEffectExtension::OnlyMyLogView(effect))
            {
                if (!mine)
                    mine = IsMyInfo(side);
                if (!*mine)
                    continue;
            }
            Join(text, effectText);
        }
    }
    if (side.changedStatList)
    {
        for (const ChangedStat& stat : *side.changedStatList)
        {
            // ChangedStatLookups::log can format health damage and the stamina changes too, but
            // those have no name, so this test keeps them out. Giving them a name in GetStatName
            // would make them appear in the log.
            if (StatTypeExtension::GetStatName(static_cast<StatType>(stat.statType)).empty())
                continue;
            const std::string statText = ChangedStatLookups::log(stat);
            if (statText.empty())
                continue;
            Join(text, statText);
        }
    }
    // An empty std::function would throw when called, hence the test. The callback receives the
    // finished text even when that is empty.
    if (callback)
        callback(text);
    return text;
}

// ---- FightInfo ----

bool FightInfoLookups::IsMyAttack(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    // A missing attacker answers false, so callers cannot tell it apart from somebody else's
    // attack except by the logged error.
    return attacker != nullptr && FightUnitInfoLookups::IsMyInfo(*attacker);
}

bool FightInfoLookups::IsMyAttack(const FightInfo& fight, std::string_view myNickname)
{
    const FightUnitInfo* attacker = Attacker(fight);
    return attacker != nullptr && FightUnitInfoLookups::IsMyInfo(*attacker, myNickname);
}

bool FightInfoLookups::IsMyDefence(const FightInfo& fight)
{
    const FightUnitInfo* defender = Defender(fight);
    return defender != nullptr && FightUnitInfoLookups::IsMyInfo(*defender);
}

bool FightInfoLookups::IsMyDefence(const FightInfo& fight, std::string_view myNickname)
{
    const FightUnitInfo* defender = Defender(fight);
    return defender != nullptr && FightUnitInfoLookups::IsMyInfo(*defender, myNickname);
}

// Finds the attacker's combat skill, or 0 for none. The name and row functions below all start
// here, so each of them repeats the search.
int32_t FightInfoLookups::CombatSkillCode(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    // The attacker is fetched before the other tests, so its absence is logged even when the fight
    // used no combat skill.
    if (attacker == nullptr || !fight.useCombatSkill() || !attacker->hitSkillList)
        return 0;
    const SkillDB& skills = Skills();
    int32_t code = 0;
    for (int32_t id : *attacker->hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        const SkillActivateType activation = row->skillActivateType();
        // The loop runs on after a match, so the last fitting skill wins: for Combat, another
        // kind, Field it answers the third id. Stopping at the first match would change the
        // result.
        if (activation == SkillActivateType::Combat || activation == SkillActivateType::Field)
            code = id;
    }
    return code;
}

// Works like CombatSkillCode, but over the skills that mark a cast.
int32_t FightInfoLookups::CastSkillCode(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    if (attacker == nullptr || !fight.useCastSkill() || !attacker->hitSkillList)
        return 0;
    const SkillDB& skills = Skills();
    int32_t code = 0;
    for (int32_t id : *attacker->hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        // A skill counts as a cast by its own id or by either of two log kinds. As above, the last
        // match in the list decides.
        if (row->skillId == FightInfo::kCastSkillId || row->skillLogNotiType == SkillLogNotiType::Cast ||
            row->skillLogNotiType == SkillLogNotiType::Cast_Effect)
            code = id;
    }
    return code;
}

const SkillData* FightInfoLookups::CombatSkillData(const FightInfo& fight)
{
    const int32_t code = CombatSkillCode(fight);
    // The code 0 means that nothing was found and must not be searched as an id.
    return code != 0 ? Skills().Find(code) : nullptr;
}

const SkillData* FightInfoLookups::CastSkillData(const FightInfo& fight)
{
    const int32_t code = CastSkillCode(fight);
    // The search kept just the id, so the row is fetched a second time here.
    return code != 0 ? Skills().Find(code) : nullptr;
}

std::string FightInfoLookups::CombatSkillName(const FightInfo& fight)
{
    const SkillData* row = CombatSkillData(fight);
    // A null row covers a missing attacker, a fight without a combat skill and a list without a
    // fitting one; all of them give an empty name.
    return row != nullptr ? row->GetName() : std::string();
}

std::string FightInfoLookups::CastSkillName(const FightInfo& fight)
{
    const SkillData* row = CastSkillData(fight);
    return row != nullptr ? row->GetName() : std::string();
}

std::string FightInfoLookups::GetColorCombatSkillName(const FightInfo& fight)
{
    const SkillData* row = CombatSkillData(fight);
    return row != nullptr ? row->GetColorName() : std::string();
}

std::string FightInfoLookups::GetColorCastSkillName(const FightInfo& fight)
{
    const SkillData* row = CastSkillData(fight);
    return row != nullptr ? row->GetColorName() : std::string();
}

std::string FightInfoLookups::GetColorAttackName(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    return attacker != nullptr ? FightUnitInfoLookups::ColorName(*attacker) : std::string();
}

std::string FightInfoLookups::GetColorDefenceName(const FightInfo& fight)
{
    const FightUnitInfo* defender = Defender(fight);
    return defender != nullptr ? FightUnitInfoLookups::ColorName(*defender) : std::string();
}

std::shared_ptr<engine::TextureAsset> FightInfoLookups::GetAttackerSkin(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    return attacker != nullptr ? FightUnitInfoLookups::GetSkin(*attacker) : nullptr;
}

std::shared_ptr<engine::TextureAsset> FightInfoLookups::GetDefenderSkin(const FightInfo& fight)
{
    const FightUnitInfo* defender = Defender(fight);
    return defender != nullptr ? FightUnitInfoLookups::GetSkin(*defender) : nullptr;
}

std::string FightInfoLookups::attackWaeponName(const FightInfo& fight)
{
    const FightUnitInfo* attacker = Attacker(fight);
    // Uses the weapon recorded for the attacker; GetAttackType puts it into the sentence for a
    // trap.
    return attacker != nullptr ? FightUnitInfoLookups::WaeponName(*attacker) : std::string();
}

bool FightInfoLookups::weaponDestroyed(const FightInfo& fight)
{
    // Reports the player's own weapon, whichever side the player is on. A fight between two others
    // answers false, even if a weapon broke in it. The next two queries choose their side in the
    // same way.
    const FightUnitInfo* mine = MySide(fight);
    return mine != nullptr && mine->weaponDestroyed();
}

bool FightInfoLookups::weaponAlmostBroken(const FightInfo& fight)
{
    const FightUnitInfo* mine = MySide(fight);
    return mine != nullptr && mine->weaponAlmostBroken();
}

bool FightInfoLookups::HasWound(const FightInfo& fight)
{
    const FightUnitInfo* mine = MySide(fight);
    return mine != nullptr && mine->HasWound();
}

std::vector<WoundType> FightInfoLookups::woundList(const FightInfo& fight)
{
    const FightUnitInfo* mine = MySide(fight);
    if (mine == nullptr)
        return {};
    std::optional<std::vector<WoundType>> wounds = mine->woundList();
    // The optional is a local value, so its list can be moved out instead of copied. No side of
    // the player's and no list both give an empty vector.
    return wounds ? std::move(*wounds) : std::vector<WoundType>{};
}

std::string FightInfoLookups::GetActionLog(const FightInfo& fight)
{
    // The extra notes follow the bracket without a space, because each of them begins with its own
    // line break mark.
    return engine::Format("{0} ({1}){2}", GetAttackType(fight), GetDamage(fight),
                          GetTotalAddActionLog(fight));
}

std::string FightInfoLookups::GetAttackType(const FightInfo& fight)
{
    // When the player attacks, the sentence names the defender; in every other case it names the
    // attacker, even if the player is not in the fight at all. A missing attacker also takes the
    // second path, with an empty name.
    if (IsMyAttack(fight))
    {
        switch (fight.fightAttackType)
        {
        case FightAttackType::Skill:
            return LocalizationDB::StringFormat("{0}에게 [FF4500]발동![-]", GetColorDefenceName(fight),
                                                GetColorCastSkillName(fight));
        case FightAttackType::Combat:
            return LocalizationDB::StringFormat("{0}(을)를 [EE82EE]{1}[-] [FCF967]공격![-]",
                                                GetColorDefenceName(fight), CombatSkillName(fight));
        case FightAttackType::Normal:
            return LocalizationDB::StringFormat("{0}(을)를 [FCF967]공격![-]", GetColorDefenceName(fight));
        default:
            return std::string();
        }
    }
    switch (fight.fightAttackType)
    {
    case FightAttackType::Normal:
        return LocalizationDB::StringFormat("{0}의 [FF4500]공격![-]", GetColorAttackName(fight));
    case FightAttackType::Combat:
        return LocalizationDB::StringFormat("{0}의 [EE82EE]{1}[-] [FF4500]공격![-]",
                                            GetColorAttackName(fight), CombatSkillName(fight));
    case FightAttackType::Skill:
        return LocalizationDB::StringFormat("{0}의 [FF4500]발동![-]", GetColorAttackName(fight),
                                            GetColorCastSkillName(fight));
    // A trap is worded from the attacker's view with the weapon in place of a skill, since the
    // weapon field names what went off.
    case FightAttackType::Trap:
        return LocalizationDB::StringFormat("{0}의 {1} [FF4500]발동![-]", GetColorAttackName(fight),
                                            attackWaeponName(fight));
    default:
        return std::string();
    }
}

std::string FightInfoLookups::GetDamage(const FightInfo& fight)
{
    // These three results have no figure to show and return before a colour is chosen. The
    // remaining ones go on to the damage text.
    switch (fight.fightResultType)
    {
    case FightResultType::NONE:
        return "???";
    case FightResultType::NOT_ATTACKED:
        return LocalizationDB::Dynamic("빗나감");
    case FightResultType::NOT_DAMAGED:
        return LocalizationDB::Dynamic("회피");
    default:
        break;
    }
    // The yellow colour is kept for the player's own blows; a fight between two others gets the
    // same colour as a blow against the player.
    const std::string_view color = IsMyAttack(fight) ? kMyAttackColor : kEnemyAttackColor;
    // A blow that did not succeed but was not settled above counts as guarded and still shows its
    // figure: 12.8 from the player ends in "[FCF967] 12[-]". The critical mark is not looked at
    // here.
    if (!fight.hitSuccess)
        return LocalizationDB::Dynamic("가드") +
               engine::Format("[{0}] {1}[-]", color, Whole(fight.totalDamage));
    // The colour stands before the figure in the text but is the second argument, so the order of
    // the arguments must follow the placeholder numbers.
    std::string text = fight.isCritical() ? LocalizationDB::StringFormat("[FF4500]치명적 피해[-] [{1}]{0}[-]",
                                                                         Whole(fight.totalDamage), color)
                                          : LocalizationDB::StringFormat("피해 [{1}]{0}[-]",
                                                                         Whole(fight.totalDamage), color);
    // Stamina is added only when some was lost. Damage of 25.6 and stamina of 3.2 from the player
    // show 25 and 3, both in FCF967; a loss of 0.5 passes the test and shows 0.
    if (fight.totalStaminaDamage > 0.0f)
        text += LocalizationDB::StringFormat(", [FFFFFF]스태미너[-] [{1}]{0}[-]",
                                             Whole(fight.totalStaminaDamage), color);
    return text;
}

std::string FightInfoLookups::GetTotalAddActionLog(const FightInfo& fight)
{
    std::string text;
    // The attacker's notes come first, then the defender's. The flag travels with each pointer
    // because it decides which kind of skill is listed.
    for (const auto& [side, isAttacker] :
         {std::pair{fight.attacker(), true}, std::pair{fight.defender(), false}})
    {
        const std::string part = CreateAddLogBuilder(side, isAttacker);
        // A missing side gives an empty part, so this test also guards the dereference of the
        // side. The pattern holds a backslash and the letter n as two characters, not a real line
        // break.
        if (!part.empty())
            text += engine::Format("\\n({1}: {0})", part, FightUnitInfoLookups::GetName(*side));
    }
    return text;
}

std::string FightInfoLookups::CreateAddLogBuilder(const FightUnitInfo* side, bool isAttacker)
{
    // This null test is what allows GetTotalAddActionLog to pass both sides on unchecked.
    if (side == nullptr)
        return std::string();
    // The attacker is shown with its other skills and the defender with its defence skills, so a
    // skill from the wrong group does not reach the log.
    std::string text = isAttacker ? FightUnitInfoLookups::GetAddSkillsLog(*side)
                                  : FightUnitInfoLookups::GetAddDefenceSkillLog(*side);
    const std::string actions = FightUnitInfoLookups::GetAddActionLog(*side);
    // Joining an empty text would leave a comma at the end when skills were found. With skills "A,
    // B" and an action "C" the result is "A, B, C".
    if (!actions.empty())
        Join(text, actions);
    return text;
}

} // namespace Varnholt::Model
