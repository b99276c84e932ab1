#include "match/presentation/IntroEffect.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"

#include <algorithm>

void IntroEffect::_Awake()
{
    if (engine::SceneObject* shade = Owner()->FindDescendant("Shade"))
        _shade = engine::Ref<engine::ui::UIWidget>(shade->GetComponent<engine::ui::UIWidget>());
    if (engine::SceneObject* label = Owner()->FindDescendant("Label_Door"))
        _doorLabel = engine::Ref<engine::ui::UILabel>(label->GetComponent<engine::ui::UILabel>());
}

void IntroEffect::OnInit()
{
    // The screen opens on the area whichever way play starts.
    if (MoveMapEffect* move = MoveMapEffect::Instance())
        move->SetupDarkScreen();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (QeTutorialManager::isTutorial && socket == nullptr)
    {
        // The tutorial drives the scene itself.
        _playing = false;
        return;
    }
    if (socket != nullptr && socket->IsStartedFromLobby())
    {
        SetShadeAlpha(1.0f);
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_BGM);
        _fadeOut = StartRoutine(FadeOut());
        return;
    }
    // A rejoin: the server says at once whether the match runs.
    QeLogger::Log("IntroEffect Ready");
    _playing = false;
    if (socket == nullptr)
        return;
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
    _fadeIn = StartRoutine(FadeIn());
}

engine::Routine IntroEffect::FadeIn()
{
    while (_shadeAlpha > 0.0f)
    {
        SetShadeAlpha(std::max(0.0f, _shadeAlpha - kShadeStep));
        co_await engine::NextFrame{};
    }
    if (engine::ui::UILabel* label = _doorLabel.Get())
        label->SetText(LocalizationDB::Dynamic("다른 플레이어들을 기다리고 있습니다."));
    _playing = false;
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->ReadyGame();
    // The routine stays until the intro is cleared, so a clear can tell it apart from a new fade.
    while (!_ended)
        co_await engine::NextFrame{};
}

void IntroEffect::OnReady(bool wasStarted)
{
    if (!wasStarted)
    {
        WaitOtherPlayers();
        return;
    }
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->StartGame(true);
    SetShadeAlpha(0.0f);
}

void IntroEffect::WaitOtherPlayers()
{
    _waiting = true;
    if (_ended)
        return;
    StopSequence();
    SetShadeAlpha(1.0f);
    if (Owner() != nullptr && Owner()->ActiveInHierarchy())
        _fadeOut = StartRoutine(FadeOut());
}

void IntroEffect::Clear(bool fromTitle)
{
    QeLogger::Log("Clear");
    _ended = true;
    _playing = false;
    _waiting = false;
    _clearedImmediately = fromTitle;
    StopSequence();
    if (engine::ui::UIWidget* shade = _shade.Get())
        shade->Owner()->SetActive(false);
    if (QeTutorialManager::isTutorial || fromTitle)
        return;
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_game_start, 0);
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    if (player.fieldCharacter)
        sound.PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.fieldCharacter->activeCharacterSkinType,
                        QeE_CHARACTER_SITUATION::START, player.fieldCharacter->voiceName, true);
    // An empty watch word would be an empty shout in everyone's chat.
    const std::string watchWord = player.fieldCharacter ? player.fieldCharacter->userWatchword : std::string();
    if (Ingame_Socket* socket = Ingame_Socket::Instance(); socket != nullptr && !watchWord.empty())
        socket->SendChatMessage(watchWord, ChatType::SHOUT, 0);
}

void IntroEffect::SetShadeAlpha(float alpha)
{
    _shadeAlpha = alpha;
    if (engine::ui::UIWidget* shade = _shade.Get())
        shade->SetAlpha(alpha);
}

void IntroEffect::StopSequence()
{
    if (_fadeOut)
        StopRoutine(_fadeOut);
    if (_fadeIn)
        StopRoutine(_fadeIn);
    _fadeOut = {};
    _fadeIn = {};
}
