/*
 * Passes gauge requests from the match to the casting, hacking and revive panels. Each call looks
 * its panel up again through the panel's own Instance, so no pointer is kept between calls. The
 * panels run the progress and own the callbacks handed to them; this code only gathers the
 * arguments.
 */
#include "core/QeLogger.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"

namespace
{
// Day until the game context keeps the day-and-night state.
bool IsNightInMatch(const GameContext& game)
{
    (void)game;
    return false;
}
} // namespace

PanelSkillCasting* IngameUIManager::panelSkillCasting()
{
    // May be null, so callers test the result before each use.
    return PanelSkillCasting::Instance();
}

PanelHacking* IngameUIManager::panelHacking()
{
    return PanelHacking::Instance();
}

PanelReviveGage* IngameUIManager::panelReviveGage()
{
    return PanelReviveGage::Instance();
}

void IngameUIManager::ShowCastingUI(int32_t skillId, float castingTime, std::string icon, std::string text,
                                    std::function<void()> callback, bool isActiveDelayCall)
{
    PanelSkillCasting* panel = panelSkillCasting();
    if (panel == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.ShowCastingUI] no panelSkillCasting");
        // The callback is dropped here without being called, so a caller waiting for it hears
        // nothing.
        return;
    }
    // The strings and the callback were taken by value, so moving them hands this call's own
    // copies to the panel.
    panel->StartProgress(skillId, castingTime, std::move(icon), std::move(text), std::move(callback),
                         isActiveDelayCall);
}

void IngameUIManager::HideCastingUI()
{
    PanelSkillCasting* panel = panelSkillCasting();
    if (panel == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.HideCastingUI] no panelSkillCasting");
        return;
    }
    // Goes straight to the panel, which holds the callback given to ShowCastingUI.
    panel->Hide();
}

void IngameUIManager::ShowHackingUI(std::function<void()> callback)
{
    PanelHacking* panel = panelHacking();
    if (panel == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.ShowHackingUI] no panelHacking");
        return;
    }
    // The play mode and field type below come from the match, so a hack cannot start without one.
    // The panel is tested first, so when both are missing only the panel error is logged.
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.ShowHackingUI] no match");
        return;
    }
    const GameContext& game = Ingame::inst->game();
    const bool isNight = IsNightInMatch(game);
    const PlayMode playMode = game.p_PlayMode();
    // Read once at the start: the panel gets the field type of this moment, and a later change in
    // the player context is not passed on by this call.
    const int32_t currentFieldType = Ingame::inst->player().currentFieldType;
    panel->StartProgress(static_cast<float>(PlayModeExtension::GetHackingCastingTime(playMode)),
                         static_cast<float>(PlayModeExtension::GetHackingWarningTime(playMode, isNight)), isNight,
                         PlayModeExtension::GetHackingWarningMessage(playMode, isNight), currentFieldType,
                         std::move(callback));
}

void IngameUIManager::HideHackingUI(bool isShowActionLog)
{
    PanelHacking* panel = panelHacking();
    if (panel == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.HideHackingUI] no panelHacking");
        return;
    }
    // The flag only travels through; the panel itself decides what to log.
    panel->CancelHacking(isShowActionLog);
}

void IngameUIManager::ShwoReviveGage(float duration, std::string text, std::function<void()> callback)
{
    PanelReviveGage* panel = panelReviveGage();
    if (panel == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.ShwoReviveGage] no panelReviveGage");
        return;
    }
    // The second argument is null because this method takes nothing from its callers to fill it.
    panel->StartProgress(duration, nullptr, std::move(text), std::move(callback));
}
