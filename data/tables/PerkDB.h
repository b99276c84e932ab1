#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One perk: a main perk fixes a group (category / 10000) and the normal perks of that group are
// chosen with it. Texts are looked up on every call.
class PerkData
{
public:
    int32_t id = 0;
    int32_t category = 0;
    int32_t level = 0;
    int32_t skill_id = 0;

    // category / 10000.
    int32_t Group() const { return category / 10000; }
    // The group written with the numeric format ("00": two digits at least; empty: plain).
    std::string GetCategoryNum(std::string_view format) const;

    std::string GetPerkTitle_Main() const;
    std::string GetPerkFeaturedText_Main() const;
    std::string GetPerkFlavorText_Main() const;
    std::string GetPerkTitle_Special() const;
    std::string GetPerkFlavorText_Special() const;
    std::string GetPerkDesc_Special() const;
    std::string GetPerkTitle_Normal() const;
    std::string GetPerkFlavorText_Normal() const;
    std::string GetPerkDesc_Normal() const;

    // "PerkIcon_{group:00}" in the lobby scene, "PerkIcon_InGame_{group:00}" elsewhere.
    std::string GetPerkIconName_Main() const;
    // "SkillIcon_70" + the group + "1" (group 3: SkillIcon_7031).
    std::string GetPerkIconName_Speical() const;
    std::string GetPerkIconName_Normal() const;

    // RRGGBBAA texts by group; white ("ffffffff") for a group other than 1 to 4.
    std::string GetPerkTitleColor() const;
    std::string GetPerkTilteOutLine8Color() const;
    std::string GetLobbyExperimentPerkItemEffectColor() const;
    std::string GetSelectViewPerkItemEffectColor() const;

    bool isBasePerk() const { return level == 1; }

private:
    std::string Text(std::string_view format) const;
};
VH_JSON_RECORD(PerkData, (id, "rid"), (category, "pcg"), (level, "plv"), (skill_id, "ski"))
VH_JSON_RECORD_EXTERN(PerkData)

// The perk table ("perk"), in payload order.
class PerkDB
{
public:
    VH_NESTED_ENUM(QeE_PERK_TYPE, int32_t, None = 0, Main = 1, Normal_1 = 100, Normal_2 = 200)

    struct Model
    {
        std::vector<PerkData> perkData;
        VH_JSON_FRIEND_RECORD(Model, (perkData, "perkData"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<PerkData> data_list;

    PerkDB() = default;
    explicit PerkDB(Model model) : data_list(std::move(model.perkData)) {}

    // The first row with that id; null when none. A main perk's id is its category.
    const PerkData* GetPerkData(int32_t id) const;
    // The main perks (level 1) by category, ascending; equal categories keep table order.
    std::vector<const PerkData*> GetPerkDatas() const;
    // The rows of the preset's category at that level, by skill_id ascending (equal ones in table
    // order). `Preset` is a perk preset record (its `category`).
    template <typename Preset> std::vector<const PerkData*> GetPerkNormalDatas(const Preset& perk, QeE_PERK_TYPE type) const
    {
        return GetPerkNormalDatas(perk.category, type);
    }
    std::vector<const PerkData*> GetPerkNormalDatas(int32_t category, QeE_PERK_TYPE type) const;
    // The level itself when it lies in 0 to 200, None otherwise.
    static QeE_PERK_TYPE GetPerkType(int32_t level);
    bool isPerkSkill(int32_t skillId) const;
    std::string GetPerkTitleMain(int32_t category) const;
};
