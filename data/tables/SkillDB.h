#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/json/RecordInfo.h"
#include "engine/ui/Color.h"
#include "model/records/MapType.h"
#include "resources/QeResourceEnums.h"
#include "resources/TessSprite.h"

#include <cstdint>
#include <string>
#include <vector>

// One skill row: a character, item or potential skill, or a status effect a skill leaves. Texts
// are looked up by `skillId` on every call, so they follow the current language.
class SkillData
{
public:
    int32_t id = 0;
    int32_t skillId = 0;
    SkillType skillType = SkillType::NONE;
    SkillHolder holder = SkillHolder::NONE;
    StackType stackType = StackType::NONE;
    int32_t maxStack = 0;
    DurationType durationType = DurationType::NONE;
    int32_t duration = 0;
    int32_t coolTime = 0;
    int32_t castingTime = 0;
    bool criticalHappen = false;
    bool alwaysHit = false;
    SkillActiveTarget skillActiveTarget = SkillActiveTarget::NONE;
    bool isShowEffect = false;
    SkillLogNotiType skillLogNotiType = SkillLogNotiType::None;
    SkillActiveNotiType skillActiveNotiType = SkillActiveNotiType::None;
    std::vector<int32_t> statusEffects;
    SkillColor skillColor = SkillColor::NONE;
    MapType mapType = MapType::NONE;
    bool allowSameCharacterClass = false;

    std::string GetName() const;
    // The name tinted by the skill's holder.
    std::string GetColorName() const;
    std::string GetName_EnableEmpty() const;
    std::string GetCaseByCaseName() const;
    std::string GetDesc() const;
    std::string GetDescAdd() const;
    std::string GetActionLog() const;
    std::string GetDescCondition() const;
    // "타입: " and the type's text for the passive, field and combat skills; empty otherwise.
    std::string GetSkillTypeDesc() const;
    std::string getCooltimeDesc() const;
    std::string GetCooltimeTooltipLabel() const;

    SkillActivateType skillActivateType() const;
    // The skill number whose icon stands for this skill.
    int32_t UISkillId() const;
    std::string GetIconSprite() const;
    static std::string GetIconSprite(int32_t iconSkillId);
    // The atlas the icon's sprite is taken from: potential icons for potential skills and 14009.
    QeE_ATLAS_TYPE GetTessSpriteAtlas() const;
    // The atlas screens load for the skill: the status icons unless a potential skill other than
    // 14009 (which GetTessSpriteAtlas gives the potential atlas; the two differ only there).
    QeE_ATLAS_TYPE GetAtlas() const;
    std::string GetFieldEffectIcon() const;
    // The icon's sprite in its atlas (GetTessSpriteAtlas).
    TessSprite GetTessSprite() const;
    // The colour of the skill's frame.
    engine::Color GetFrameColor() const;

    bool IsTeamStimuli() const { return skillId == 15001; }
    bool IsTeamUnstoppable() const { return skillId == 15002; }
    bool IsBuffEffect() const { return skillType == SkillType::EFFECT && skillColor == SkillColor::GREEN; }
    bool IsRecoveryDeduff() const { return skillId == 10008 || skillId == 10009 || skillId == 10010; }
    bool PlayerTarget() const { return skillActiveTarget == SkillActiveTarget::CHARACTER; }
    // Whether the fight log shows the skill among the defence skills: the log types Defence and
    // Both always; DefenceOnlyMe only when containBoth is set (the log then shows it on the
    // player's own side only).
    bool IsDefenceSkill(bool containBoth) const;

private:
    static constexpr std::string_view kIconFormat = "SkillIcon_{0}";
};
VH_JSON_RECORD(SkillData, (id, "rid"), (skillId, "sid"), (skillType, "stp"), (holder, "shd"), (stackType, "stt"),
               (maxStack, "mst"), (durationType, "drt"), (duration, "drs"), (coolTime, "cot"),
               (castingTime, "cat"), (criticalHappen, "crh"), (alwaysHit, "alh"), (skillActiveTarget, "sat"),
               (isShowEffect, "ise"), (skillLogNotiType, "slnt"), (skillActiveNotiType, "sant"),
               (statusEffects, "sei"), (skillColor, "scol"), (mapType, "mtp"), (allowSameCharacterClass, "asc"))
VH_JSON_RECORD_EXTERN(SkillData)

// The skill table ("skill"), in payload order.
class SkillDB
{
public:
    struct Model
    {
        std::vector<SkillData> skillData;
        VH_JSON_FRIEND_RECORD(Model, (skillData, "skillData"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<SkillData> skillData;

    SkillDB() = default;
    explicit SkillDB(Model model) : skillData(std::move(model.skillData)) {}

    // The first row whose `id` (not `skillId`) is the argument; null when none.
    const SkillData* Find(int32_t id) const;
    std::string GetName(int32_t id) const;
    std::string GetColorName(int32_t id) const;
    std::string GetTooltipName(int32_t id) const;
    std::string GetDesc(int32_t id) const;
    std::string GetIconSprite(int32_t id) const;
    SkillHolder GetHolder(int32_t id) const;
    // A row chosen uniformly at random; null for an empty table.
    const SkillData* GetRandom() const;
};
