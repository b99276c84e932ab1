/*
 * Turns shop categories, booster states and match event banners into the texts and icon names that
 * screens show. Banner names come from the skill table in GameDB, while the damage number is only
 * formatted. A value with nothing to show gives an empty text.
 */
#include "data/tables/SmallTables.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/math/Vector3.h"
#include "engine/text/Format.h"

std::string BoosterIconTypeExtension::GetIconName(BoosterIconType boosterType)
{
    switch (boosterType)
    {
    case BoosterIconType::BOOSTER:
        return "Common_Icon_Booster";
    case BoosterIconType::BONUS:
        return "Common_Icon_Event";
    case BoosterIconType::BOOSTER_BONUS:
        return "Common_Icon_BnE";
    default:
        return {};
    }
}

std::string CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE categoryType)
{
    const char* key = nullptr;
    switch (categoryType)
    {
    case QeE_CATEGORY_TYPE::DAILY:
        key = "일일 특가";
        break;
    case QeE_CATEGORY_TYPE::SPECIAL:
        key = "기간 특별 상품";
        break;
    case QeE_CATEGORY_TYPE::NEW:
        key = "새로 도착한 상품";
        break;
    case QeE_CATEGORY_TYPE::SALE_CHARACTER:
        key = "캐릭터 세일";
        break;
    case QeE_CATEGORY_TYPE::SALE_SKIN:
        key = "스킨 세일";
        break;
    case QeE_CATEGORY_TYPE::GEM:
        key = "보석";
        break;
    case QeE_CATEGORY_TYPE::GOLD:
        key = "금화";
        break;
    case QeE_CATEGORY_TYPE::ITEM:
        key = "아이템";
        break;
    case QeE_CATEGORY_TYPE::POTENTIAL_NORMAL:
        key = "STORE_POTENTIAL_01";
        break;
    case QeE_CATEGORY_TYPE::POTENTIAL_TEAM:
        key = "STORE_POTENTIAL_02";
        break;
    default:
        return {};
    }
    // Some keys are Korean text and some are identifiers; both kinds take the same lookup.
    return LocalizationDB::Dynamic(key);
}

std::string EventEffectData::GetSkillName() const
{
    if (skillCode == 0)
        return {};
    // `skillCode` is matched against the row's `id`, not its `skillId`.
    return GameDB::TableOf(GameDB::skill).GetName(skillCode);
}

std::string EventEffectData::GetItemSkillName() const
{
    if (skillCode == 0)
        return {};
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillCode);
    // The tint is fixed and does not depend on the row's holder. A skill the table lacks gives
    // "[E0FFFF][-]", so the result is not an empty string.
    return engine::Format("[E0FFFF]{0}[-]", skill != nullptr ? skill->GetName() : std::string());
}

std::string EventEffectData::GetDamage() const
{
    if (damage < 1)
        return {};
    // A damage of 35 becomes "[b]35[/b]".
    return engine::Format("[b]{0}[/b]", damage);
}

DirectionData::DirectionData(float x, float y, float rotationY)
    : vector{x, y}, rotation(engine::Quaternion::Euler(engine::Vector3{0.0f, rotationY, 0.0f}))
{
}
