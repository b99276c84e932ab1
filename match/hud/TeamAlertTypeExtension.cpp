/*
 * Turns a team alert's kind and options into its text, slide time and repeat rules, and reads the
 * seconds out of a revive text. The functions are static and keep no state; names come from the
 * item and skill tables, and wording from LocalizationDB. GetDesc sends lines that contain a name
 * through WithName, which inserts the name and then fits the particles, while fixed calls are
 * looked up directly. Input that can't be used yields an empty name, the unformatted text or
 * nullopt rather than an exception thrown here.
 */
#include "match/hud/TeamAlertTypeExtension.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"

#include <charconv>
#include <cmath>

namespace
{

// The table pointer is tested because a text can be asked for with no table loaded; the sentence
// then appears with an empty name.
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
    // The name goes in first because the particle depends on its last letter: (을)를 becomes 을 after
    // a final consonant, as in 검을, and 를 after a vowel, as in 사과를. If formatting fails, the
    // localised text is used with its {0} still in place.
    return engine::FixKoreanParticles(engine::TryFormat(text, name).value_or(text));
}

} // namespace

std::string TeamAlertTypeExtension::GetDesc(Varnholt::Model::TeamAlertType alertType, int32_t option1,
                                            const std::string& option2)
{
    using Varnholt::Model::TeamAlertType;
    // The Korean sentences are themselves the lookup keys, so changing one here also changes which
    // entry is found.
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
        // An option1 of 12 looks up "TEAM_HUD_12".
        return LocalizationDB::Dynamic("TEAM_HUD_" + std::to_string(option1));
    default:
        return {};
    }
}

float TeamAlertTypeExtension::GetMoveDuration(Varnholt::Model::TeamAlertType alertType)
{
    using Varnholt::Model::TeamAlertType;
    switch (alertType)
    {
    // The same three kinds for which TeamAlertEntry::Init plays an animation; keep the two
    // switches in step.
    case TeamAlertType::KIll_Monster:
    case TeamAlertType::Kill_Player:
    case TeamAlertType::Assist:
        return 2.0f;
    default:
        return 1.0f;
    }
}

bool TeamAlertTypeExtension::IsDelayAlert(Varnholt::Model::TeamAlertType alertType)
{
    using Varnholt::Model::TeamAlertType;
    return alertType == TeamAlertType::Enemy || alertType == TeamAlertType::Monster ||
           alertType == TeamAlertType::RunAway || alertType == TeamAlertType::Help;
}

bool TeamAlertTypeExtension::IsBlockRepeatedAlert(Varnholt::Model::TeamAlertType alertType)
{
    return alertType == Varnholt::Model::TeamAlertType::RequestItem;
}

std::optional<float> TeamAlertTypeExtension::ParseReviveSeconds(std::string_view text)
{
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so a single plus is removed here: "+7.45"
    // gives 7.45, while "++7" still fails.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    float seconds = 0.0f;
    // from_chars reads the decimal point whatever the locale, and nothing but the number.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The end check rejects trailing text such as "7.45s", which from_chars would read as 7.45.
    // The finite check is needed because from_chars also accepts "inf" and "nan", and a NaN would
    // pass the test for negative values.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(seconds) ||
        seconds < 0.0f)
    {
        QeLogger::LogError("[AllTeamView.ShowReviveTime] not a revive time: \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    // "-0" parses to negative zero, which is not below 0.0f and so gets this far; it is returned
    // as plain zero.
    return seconds == 0.0f ? 0.0f : seconds;
}
