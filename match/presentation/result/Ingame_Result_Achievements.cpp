/*
 * Turns match outcomes into achievement reports for the platform's game services. The ids sit in
 * one shared settings object, built from defaults on first use and replaceable as a whole.
 * CheckAchievement picks id families from the final rank and the character's weapon grades,
 * SuccessHacking from a won hack; both go through ReportFamily to GetAchievement, which drops the
 * report when no player is signed in.
 */
#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "engine/platform/SignInServices.h"
#include "engine/reflect/Enum.h"
#include "match/Ingame.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/state/PlayerContext.h"

#include <utility>

namespace M = Varnholt::Model;

namespace
{

// "first_place" gives "vh_achievement_first_place_1" to "vh_achievement_first_place_3".
Ingame_Result::AchievementSettings::Family Family(const std::string& name)
{
    return {"vh_achievement_" + name + "_1", "vh_achievement_" + name + "_2", "vh_achievement_" + name + "_3"};
}

// Built on the first call, so reading before configuring works too. DefaultAchievementSettings
// must not call back into this: re-entering a static's initialisation is undefined.
Ingame_Result::AchievementSettings& Settings()
{
    static Ingame_Result::AchievementSettings settings = Ingame_Result::DefaultAchievementSettings();
    return settings;
}

} // namespace

Ingame_Result::AchievementSettings Ingame_Result::DefaultAchievementSettings()
{
    AchievementSettings settings;
    settings.firstPlace = Family("first_place");
    settings.hackingWin = Family("hacking_win");
    // Slot i belongs to kAchievementWeapons[i] here and in CheckAchievement, so reordering that
    // array also shifts the meaning of settings given to ConfigureAchievements.
    for (size_t i = 0; i < kAchievementWeapons.size(); ++i)
    {
        const std::string weapon(engine::Enum<QeE_WEAPON_TYPE>::Name(kAchievementWeapons[i], "weapon"));
        settings.weaponA[i] = Family(weapon + "_a");
        settings.weaponSS[i] = Family(weapon + "_ss");
    }
    return settings;
}

void Ingame_Result::ConfigureAchievements(AchievementSettings settings)
{
    Settings() = std::move(settings);
}

const Ingame_Result::AchievementSettings& Ingame_Result::GetAchievementSettings()
{
    return Settings();
}

void Ingame_Result::CheckAchievement(const M::BattleResult& result)
{
    const AchievementSettings& settings = Settings();
    // Stands before the match checks, so a first place counts even without a match root or
    // character.
    if (result.rank == 1)
        ReportFamily(settings.firstPlace);
    if (Ingame::inst == nullptr || !Ingame::inst->player().fieldCharacter)
        return;
    const M::FieldCharacter& character = *Ingame::inst->player().fieldCharacter;
    if (!character.weaponVeteranGrades)
        return;
    for (size_t i = 0; i < kAchievementWeapons.size(); ++i)
    {
        const VeteranGrade grade = M::FieldCharacterLookups::GetVeteranGradeByWeaponType(character, kAchievementWeapons[i]);
        // Two separate tests: a grade that meets both reports both families.
        if (static_cast<int32_t>(grade) > static_cast<int32_t>(VeteranGrade::B_PLUS))
            ReportFamily(settings.weaponA[i]);
        if (grade == VeteranGrade::SS)
            ReportFamily(settings.weaponSS[i]);
    }
}

void Ingame_Result::SuccessHacking()
{
    ++_successHackingCount;
    ReportFamily(Settings().hackingWin);
}

void Ingame_Result::ReportFamily(const AchievementSettings::Family& family)
{
    for (const std::string& id : family)
        GetAchievement(id);
}

void Ingame_Result::GetAchievement(const std::string& achievementId)
{
    const std::shared_ptr<engine::IGameServices> services = engine::SignInServices::GameServices();
    // Without a signed-in player (always so on the desktop) nothing is asked and nothing shown.
    if (services == nullptr || !services->IsSignedIn() || achievementId.empty())
        return;
    // Holds its own copy of the id, since the answer may come after this call has returned. Both
    // requests share it, so one id can log two warnings.
    const auto logged = [achievementId](bool success)
    {
        if (!success)
            QeLogger::LogWarning("[Ingame_Result] the achievement {0} was not taken", achievementId);
    };
    services->IncrementAchievement(achievementId, 1, logged);
    services->ReportProgress(achievementId, 100.0, logged);
}
