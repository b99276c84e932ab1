/*
 * Plays the opening of a match as two chained routines: FadeOut makes the sound and waits, then
 * starts FadeIn, which thins the shade and hands over to the HUD. OnInit picks the path: a lobby
 * start runs the chain at once, while a rejoin first asks the socket and lets OnReady either start
 * the chain through WaitOtherPlayers or enter the running match. Clear can cut in at any point, so
 * both routine handles are kept for StopSequence. _Awake has to come before these steps, because
 * it finds the shade and registers the door that they reach through DoorAnimationManager::inst().
 */
#include "match/presentation/IntroEffect.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelStartWeapon.h"
#include "match/hud/PanelTooltip.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace
{

// The door beside the intro: a sibling under the screen, else one inside the intro's own object.
DoorAnimationManager* FindDoor(engine::SceneObject& intro)
{
    if (engine::SceneObject* parent = intro.Parent())
    {
        // Looks only at components on the direct children of the parent. The intro itself is
        // skipped here, so a door on its own object or below it is left to the second search.
        for (engine::SceneObject* sibling : parent->Children())
            if (sibling != &intro)
                if (auto* door = sibling->GetComponent<DoorAnimationManager>())
                    return door;
    }
    const std::vector<DoorAnimationManager*> inside =
        intro.GetComponentsInChildren<DoorAnimationManager>(true);
    return inside.empty() ? nullptr : inside.front();
}

} // namespace

void IntroEffect::_Awake()
{
    if (engine::SceneObject* shade = Owner()->FindDescendant("Shade"))
        _shade = engine::Ref<engine::ui::UIWidget>(shade->GetComponent<engine::ui::UIWidget>());
    DoorAnimationManager* door = FindDoor(*Owner());
    if (door == nullptr)
        QeLogger::LogWarning("[IntroEffect] no door beside the intro");
    // Passed on even when null, which is why each later use checks inst() first.
    DoorAnimationManager::inst(door);
}

void IntroEffect::OnInit()
{
    // The screen opens on the area whichever way play starts.
    if (MoveMapEffect* move = MoveMapEffect::Instance())
        move->SetupDarkScreen();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // A scripted match that does have a socket goes on to the lobby and rejoin checks below.
    if (GuidedMatch::isScripted && socket == nullptr)
    {
        // The tutorial drives the scene itself.
        _playing = false;
        return;
    }
    if (socket != nullptr && socket->IsStartedFromLobby())
    {
        if (DoorAnimationManager* door = DoorAnimationManager::inst())
            door->PlayIdle();
        ShowPanel();
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_BGM);
        _fadeOut = StartRoutine(FadeOut());
        return;
    }
    // A rejoin: the server says at once whether the match runs. Without a socket there is nobody
    // to ask; the intro waits for the HUD's start to clear it.
    QeLogger::Log("IntroEffect Ready");
    _playing = false;
    if (socket == nullptr)
        return;
    // The reply can come after the intro is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<IntroEffect> self(this);
    socket->Ready(
        [self](bool wasStarted)
        {
            if (IntroEffect* intro = self.Get())
                intro->OnReady(wasStarted);
        });
}

engine::Routine IntroEffect::FadeOut()
{
    _playing = true;
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_START);
    const engine::WaitForSeconds delay{kFadeOutDelay};
    co_await delay;
    // FadeOut ends here while FadeIn runs on under its own handle; stopping only _fadeOut would
    // leave the fade running.
    _fadeIn = StartRoutine(FadeIn());
}

engine::Routine IntroEffect::FadeIn()
{
    // From 1.0 in steps of 0.01 this takes about 100 frames, so its length follows the frame rate:
    // roughly 1.7 s at 60 frames a second. At zero alpha the loop is skipped and the HUD is asked
    // straight away.
    while (_shadeAlpha > 0.0f)
    {
        // The clamp keeps rounding in the repeated subtraction from giving a negative alpha.
        SetShadeAlpha(std::max(0.0f, _shadeAlpha - kShadeStep));
        co_await engine::NextFrame{};
    }
    if (DoorAnimationManager* door = DoorAnimationManager::inst())
        door->ChangeLabel(LocalizationDB::Dynamic("다른 플레이어들을 기다리고 있습니다."));
    // Dropped before the HUD call, so code reached through ReadyGame already sees IsPlaying as
    // false.
    _playing = false;
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->ReadyGame();
    // The routine stays until the intro is cleared, so a clear can tell it apart from a new fade.
    while (!_ended)
        co_await engine::NextFrame{};
}

// Rejoin only. A match not yet started gets the same fade as a lobby start, but without INTRO_BGM,
// which OnInit alone plays.
void IntroEffect::OnReady(bool wasStarted)
{
    if (!wasStarted)
    {
        WaitOtherPlayers();
        return;
    }
    // A rejoin into a running match: no door to open.
    if (DoorAnimationManager* door = DoorAnimationManager::inst())
        door->Delete();
    if (MoveMapEffect* move = MoveMapEffect::Instance())
        move->SetupDarkScreen();
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->StartGame(true);
    SetShadeAlpha(0.0f);
}

void IntroEffect::WaitOtherPlayers()
{
    _waiting = true;
    if (_ended)
        return;
    ShowPanel();
    // Stops the old chain before starting a new one, otherwise two fades would lower the same
    // alpha and ReadyGame would be called twice.
    StopSequence();
    if (Owner() != nullptr && Owner()->ActiveInHierarchy())
        _fadeOut = StartRoutine(FadeOut());
}

void IntroEffect::Clear(bool fromTitle)
{
    QeLogger::Log("Clear");
    // Set for good: nothing here resets it, so a later WaitOtherPlayers only marks _waiting and
    // returns.
    _ended = true;
    _playing = false;
    _waiting = false;
    _clearedImmediately = fromTitle;
    // Both steps: a fade-out still waiting would otherwise start a fade that asks the server again.
    StopSequence();
    if (engine::ui::UIWidget* shade = _shade.Get())
        shade->Owner()->SetActive(false);
    if (DoorAnimationManager* door = DoorAnimationManager::inst())
        door->PlayEnd();
    const PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
    // The announcement needs no player data, but the start line and the shout need a field
    // character. A rejoin skips all three yet still reaches the weapon tooltip below.
    if (!GuidedMatch::isScripted && !fromTitle)
    {
        QeSoundManager& sound = QeSoundManager::Instance();
        sound.PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_game_start, 0);
        if (player != nullptr && player->fieldCharacter)
        {
            sound.PlayVoice(QeE_VOICE_TYPE::CHARACTER, player->SkinType(), QeE_CHARACTER_SITUATION::START,
                            player->fieldCharacter->voiceName, true);
            // An empty watch word would be an empty shout in everyone's chat.
            const std::string& watchWord = player->fieldCharacter->userWatchword;
            if (Ingame_Socket* socket = Ingame_Socket::Instance(); socket != nullptr && !watchWord.empty())
                socket->SendChatMessage(watchWord, ChatType::SHOUT, 0);
        }
    }
    if (PanelTooltip* tooltip = PanelTooltip::Instance(); tooltip != nullptr && tooltip->IsOpened())
        return;
    if (Ingame_Socket::Instance() == nullptr)
        return;
    ShowStartWeaponTooltip();
}

void IntroEffect::ShowStartWeaponTooltip()
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    const QeE_TUTORIAL_CODE tutorial = GuidedMatch::code;
    // Without a field character the class counts as 0, which differs from 44, so the tooltip is
    // still shown in area 23, with NONE as the top weapon type.
    const int32_t characterClass = player.fieldCharacter ? player.fieldCharacter->characterClass : 0;
    if (player.currentFieldType != kStartArea || characterClass == kNoTooltipCharacterClass ||
        tutorial == QeE_TUTORIAL_CODE::AT_First || tutorial == QeE_TUTORIAL_CODE::AT_Second)
        return;
    PanelStartWeapon* panel = PanelStartWeapon::Instance();
    if (panel == nullptr)
        return;
    const QeE_WEAPON_TYPE top =
        player.fieldCharacter ? player.fieldCharacter->GetTopFamiliarityType() : QeE_WEAPON_TYPE::NONE;
    panel->ShowToolTip(player.GetEquipedFieldItem(ItemType::WEAPON), static_cast<int32_t>(top));
}

void IntroEffect::SetShadeAlpha(float alpha)
{
    // Stored even when there is no shade widget, since FadeIn counts down on this value and would
    // never finish otherwise.
    _shadeAlpha = alpha;
    if (engine::ui::UIWidget* shade = _shade.Get())
        shade->SetAlpha(alpha);
}

void IntroEffect::ShowPanel()
{
    if (engine::ui::UIPanel* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(1.0f);
}

// Leaves _playing and the shade's alpha as they are: Clear resets the flag itself, and a new
// FadeOut sets it again.
void IntroEffect::StopSequence()
{
    if (_fadeOut)
        StopRoutine(_fadeOut);
    if (_fadeIn)
        StopRoutine(_fadeIn);
    _fadeOut = {};
    _fadeIn = {};
}
