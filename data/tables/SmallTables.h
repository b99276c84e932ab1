#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>
#include <string>

// The small records of the shop, the match's event banners and the avatar rooms.

VH_ENUM(BoosterIconType, int32_t, NONE = 0, BOOSTER = 1, BONUS = 2, BOOSTER_BONUS = 3)

namespace BoosterIconTypeExtension
{
// The icon of a booster state; the empty text for NONE and any other value.
[[nodiscard]] std::string GetIconName(BoosterIconType boosterType);
} // namespace BoosterIconTypeExtension

// The shop's categories.
VH_ENUM(QeE_CATEGORY_TYPE, int32_t, NONE = 0, BANNER = 1, DAILY = 2, SPECIAL = 3, NEW = 4, SALE_CHARACTER = 5,
        SALE_SKIN = 6, GEM = 7, GOLD = 8, ITEM = 9, POTENTIAL_NORMAL = 10, POTENTIAL_TEAM = 11)

namespace CategoryTypeExtension
{
// The looked-up category name; the empty text for NONE, BANNER and any other value.
[[nodiscard]] std::string GetCategoryName(QeE_CATEGORY_TYPE categoryType);
} // namespace CategoryTypeExtension

VH_ENUM(EventEffectType, int32_t, NONE = 0, ATTACKED = 1, ATTACKED_CRITICAL = 2, ATTACKED_SKILL = 3,
        ATTACKED_ITEMSKILL = 4, INJURY = 5, BROKEN_WEAPON = 6, ANYONE_DIE = 7, NOISY = 8, SCREAM = 9,
        GUN_SHOT_SOUND = 10, BAN_MAP_SIREN = 11, HALF_BROKEN_WEAPON = 12)

// One queued banner of the match's event effects (in memory only).
class EventEffectData
{
public:
    static constexpr int32_t NONE = 0;

    // No damage, no skill, a hit, no nickname.
    EventEffectData(EventEffectType type, int32_t charSkinType)
        : eventEffectType(type), eventCharSkinType(charSkinType)
    {
    }
    EventEffectData(EventEffectType type, int32_t charSkinType, std::optional<std::string> nickname,
                    int32_t damage, int32_t skillCode, bool hitSuccess)
        : eventEffectType(type), eventCharSkinType(charSkinType), nickname(std::move(nickname)),
          damage(damage), skillCode(skillCode), hitSuccess(hitSuccess)
    {
    }

    EventEffectType GetEventType() const { return eventEffectType; }
    const std::optional<std::string>& GetNickName() const { return nickname; }
    int32_t GetCharNum() const { return eventCharSkinType; }
    bool GetHitSuccess() const { return hitSuccess; }
    int32_t SkillCode() const { return skillCode; }

    // The empty text without a skill, else the skill table's name of it.
    std::string GetSkillName() const;
    // The empty text without a skill, else its name in the item-skill colour (the empty name for a
    // skill the table lacks).
    std::string GetItemSkillName() const;
    // The empty text below 1, else the damage in bold.
    std::string GetDamage() const;

    EventEffectType eventEffectType = EventEffectType::NONE;
    int32_t eventCharSkinType = 0;
    std::optional<std::string> nickname;
    int32_t damage = 0;
    int32_t skillCode = 0;
    bool hitSuccess = true;
};

// A place and facing in an avatar room.
struct DirectionData
{
    engine::Vector2 vector;
    engine::Quaternion rotation;

    DirectionData() = default;
    // Facing `rotationY` degrees about the vertical axis.
    DirectionData(float x, float y, float rotationY);
};
