#include "match/hud/TeamAlertTypeExtension.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"

namespace
{

std::string ItemName(int32_t itemCode)
{
    return GameDB::item != nullptr ? GameDB::item->Find(itemCode).GetItemColorName() : std::string();
}

std::string SkillName(int32_t skillId)
{
    return GameDB::skill != nullptr ? GameDB::skill->GetName(skillId) : std::string();
}

// The localised text of the key with the name in place of {0}, the particles fitted to it.
std::string WithName(std::string_view key, const std::string& name)
{
    const std::string text = LocalizationDB::Dynamic(key);
    return engine::FixKoreanParticles(engine::TryFormat(text, name).value_or(text));
}

} // namespace

std::string TeamAlertTypeExtension::GetDesc(Varnholt::Model::TeamAlertType alertType, int32_t option1,
                                            const std::string& option2)
{
    using Varnholt::Model::TeamAlertType;
    switch (alertType)
    {
    case TeamAlertType::Enemy:
        return LocalizationDB::Dynamic("여기 적이 있어!");
    case TeamAlertType::Monster:
        return LocalizationDB::Dynamic("여기 야생동물이 있어!");
    case TeamAlertType::RunAway:
        return LocalizationDB::Dynamic("흩어져");
    case TeamAlertType::Help:
        return LocalizationDB::Dynamic("도와줘");
    case TeamAlertType::MadeItem:
        return WithName("{0}(을)를 만들었어!", ItemName(option1));
    case TeamAlertType::Installed_Trap:
    {
        const std::string trapName = ItemName(option1);
        QeLogger::Debug("[PanelSelectTeamAlert.GetDesc] trapName = " + trapName);
        // Fitted like the other named lines, so no particle marker is left in the text.
        return WithName("여기에 {0}(을)를 설치했어!", trapName);
    }
    case TeamAlertType::GetBuff:
        return WithName("팀버프 {0}(을)를 차지했습니다.", SkillName(option1));
    case TeamAlertType::UsePotentialSkill:
        return WithName("잠재력 {0}(을)를 사용했습니다.", SkillName(option1));
    case TeamAlertType::DeadTeamPlayer:
        return LocalizationDB::Dynamic("으윽.. 더는 힘들것 같아..");
    case TeamAlertType::ReviveStart:
        return option2;
    case TeamAlertType::SkillUse:
        return LocalizationDB::Dynamic("TEAM_HUD_" + std::to_string(option1));
    default:
        return {};
    }
}
