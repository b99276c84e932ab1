/*
 * Runs a match-making wait around one busy flag and one mode, with the clock, tips, music and
 * banners following them. Show, Close, ChangeScene and OnStartWaiting call Bind first, so the
 * widgets are looked up once, whichever comes first. A full wait begins in OnStartWaiting and ends
 * in OnSuccessMatching or OnDisableObjects, which both stop the clock, clear the flag and hide the
 * banners. CancelMatch reaches OnDisableObjects from a callback, by way of FinishCancel when there
 * is a socket. StartWaiting sets only the mode and the flag, so a wait begun that way has no clock
 * or banner of its own.
 */
#include "lobby/matchmaking/QeUIL_MatchingUI.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/MatchingAnimaton.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/LobbyApi.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cstdio>

namespace
{
// Takes a null root and passes the null on, so lookups can be chained under a parent that was not
// found.
engine::SceneObject* Find(engine::SceneObject* root, std::string_view name)
{
    return root != nullptr ? root->FindDescendant(name) : nullptr;
}

engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = Find(root, name);
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

// A looked-up text with one argument; a text with a broken pattern shows as it is.
std::string FormatKey(const char* key, const std::string& argument)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, argument).value_or(pattern);
}

std::string ModeName(PlayMode mode)
{
    return PlayModeLookups::GetName(mode);
}

void PlayChosenLobbyMusic()
{
    // Without an inventory there is no chosen track, and the music playing now goes on.
    if (const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager())
        QeSoundManager::Instance().PlayBgm(inventory->LobbyBGM());
}

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}
} // namespace

// ---- Pure parts ----

QeUIL_MatchingUI::TipPool QeUIL_MatchingUI::TipPoolOf(Varnholt::Model::League league)
{
    // The tests run upwards, so each one only needs its upper end: below 6 is Mouse, 6 to 10
    // Rabbit, 11 to 25 Herbivorous, and the rest Carnivorous. A value of 11 fails the second test
    // and stops at the third.
    const auto value = static_cast<int32_t>(league);
    if (value < 6)
        return {"Mouse/", MOUSE_COUNT};
    if (value <= 10)
        return {"Rabbit/", RABBIT_COUNT};
    if (value <= 25)
        return {"Herbivorous/", HERBIVOROUS_COUNT};
    return {"Carnivorous/", CARNIVOROUS_COUNT};
}

std::string QeUIL_MatchingUI::WaitingTimeText(std::chrono::seconds waited)
{
    // The minutes within the hour: past an hour the clock starts again from 00 : 00.
    const auto minutes = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(waited).count() % 60);
    // A wait of 3725 s is 62 whole minutes, shown as 62 % 60 = 2, and 3725 % 60 = 5 seconds: "02 :
    // 05".
    const auto seconds = static_cast<int>(waited.count() % 60);
    char buffer[16];
    // The wait is a difference of local times, which turns negative when the local clock is set
    // back; both parts are then held at 0.
    std::snprintf(buffer, sizeof buffer, "%02d : %02d", minutes < 0 ? 0 : minutes, seconds < 0 ? 0 : seconds);
    return buffer;
}

// ---- The busy guard ----

bool QeUIL_MatchingUI::IsWaiting(bool isShowPopup)
{
    // The notice does not change the answer: the flag is returned either way. IsMatching passes
    // false, so the match socket can ask without opening a box.
    if (_isWaiting && isShowPopup)
        ShowBlockingPopUp(nullptr);
    return _isWaiting;
}

void QeUIL_MatchingUI::ShowBlockingPopUp(std::function<void()> callback)
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        // Without a box there is nothing to close, so the caller is not kept waiting.
        if (callback)
            callback();
        return;
    }
    box->ShowMessage(FormatKey("{0}을 찾는 중엔\\n이용할 수 없습니다.", ModeName(_playMode)),
                     LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                     [callback = std::move(callback)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     {
                         // The callback runs on whatever answer closes the box; the answer itself
                         // is not looked at.
                         if (callback)
                             callback();
                     });
}

void QeUIL_MatchingUI::StartWaiting(PlayMode mode)
{
    SetPlayMode(mode);
    SetWaiting(true);
}

void QeUIL_MatchingUI::StopWaiting()
{
    SetWaiting(false);
}

// ---- Binding and showing ----

engine::SceneObject* QeUIL_MatchingUI::OverlayRoot() const
{
    // The matching area lies in the overlay and not under the indicator, so the search has to
    // start higher up. Without an overlay component it falls back to the parent, then to the
    // indicator itself.
    if (auto* overlay = GetComponentInParent<QeUIL_LobbyGlobalUI>(true))
        return overlay->Owner();
    return Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
}

void QeUIL_MatchingUI::BindBanner(Banner& banner, const char* panelName, const char* iconName)
{
    engine::SceneObject* panel = Find(Owner(), panelName);
    banner.panel = panel;
    if (panel == nullptr)
    {
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : " + panelName);
        // The banner's other references stay empty, and ShowBanner and HideBanners pass over empty
        // ones.
        return;
    }
    banner.tween = panel->GetComponent<engine::TweenAlpha>();
    banner.label = LabelOf(panel, "Label");
    if (engine::SceneObject* icon = Find(panel, iconName))
    {
        auto* animation = icon->GetComponent<MatchingAnimaton>();
        // An icon that has no MatchingAnimaton yet gets one here, so a banner whose icon was found
        // can be animated.
        banner.animation = animation != nullptr ? animation : icon->AddComponent<MatchingAnimaton>();
    }
    panel->SetLocalPosition({0.0f, 0.0f, 0.0f});
    panel->SetActive(false);
}

void QeUIL_MatchingUI::Bind()
{
    if (_InputData)
        return;
    // Set before the lookups, so they run once even when the area is not found; a later call does
    // not try again.
    _InputData = true;
    // With a null area the lookups below give null too, and the setters used on them do nothing.
    engine::SceneObject* area = Find(OverlayRoot(), "MatchingUI_Info");
    _goNaviMathchUI = area;
    if (area == nullptr)
        QeLogger::LogError("Not found child in " + OverlayRoot()->Name() + " : MatchingUI_Info");
    _goTipUI = Find(area, "TipUI");
    _desc = LabelOf(area, "Label_WaitingMatch");
    _timeDesc = LabelOf(area, "Label_WaitingTime");
    _lblTip = LabelOf(area, "Label_Tip");
    if (area != nullptr)
        (void)QeUIButton::EventClick(area, "Btn_MatchingClose", [this] { OnClickStopWaitingMatching(); });
    BindBanner(_matching, "Anim_Panel", "matching_icon");
    BindBanner(_tournament, "Anim_Panel_Tournament", "tournament_icon");
    // A first use while waiting (a wait begun before any screen change) keeps what is shown.
    if (!_isWaiting)
    {
        Owner()->SetActive(false);
        SetActive(_goNaviMathchUI, false);
    }
}

void QeUIL_MatchingUI::Show()
{
    // Bind has to come before the activation: on a first use outside a wait it hides both objects,
    // and would undo the showing if it ran later.
    Bind();
    SetTip();
    Owner()->SetActive(true);
    SetActive(_goNaviMathchUI, true);
}

void QeUIL_MatchingUI::Close()
{
    // Closing hides widgets only; the flag and the clock are left to the caller, as
    // OnDisableObjects does before it calls this.
    Bind();
    Owner()->SetActive(false);
    SetActive(_goNaviMathchUI, false);
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->ActiveGoods(true);
}

void QeUIL_MatchingUI::ChangeScene(int type, int part)
{
    (void)part;
    Bind();
    if (_isWaiting)
        SetActive(_goTipUI, static_cast<QeE_UI_SCENE>(type) == QeE_UI_SCENE::L_Lobby);
}

bool QeUIL_MatchingUI::IsTipAreaShown() const
{
    const engine::SceneObject* tips = _goTipUI.Get();
    // The tip area can be active itself under a hidden matching area, so the whole chain of
    // parents counts.
    return tips != nullptr && tips->ActiveInHierarchy();
}

// ---- The wait ----

void QeUIL_MatchingUI::OnStartWaiting(PlayMode mode)
{
    if (_isWaiting)
    {
        QeLogger::LogError("[QeUIL_MatchingUI] OnStartWaiting while waiting already");
        return;
    }
    Bind();
    // The start time and the mode are set before the first UpdateClock call: the flag is still off
    // there, so without a start time that call would return at once, and the mode picks which text
    // it writes.
    _waitStartTime = engine::Services::WallClock()->LocalNow();
    _playMode = mode;
    const bool tournament = mode == PlayMode::TOURNURMENT;
    SetText(_desc, tournament ? LocalizationDB::Dynamic("TOURNAMENT_28") : FormatKey("{0}을 찾고 있습니다.", ModeName(mode)));
    // A clock left from an earlier wait is cancelled before its id is overwritten; otherwise it
    // could no longer be stopped. The direct update fills the label now, since the first repeat
    // comes only after one second.
    StopClock();
    UpdateClock();
    _clock = InvokeRepeating([this] { UpdateClock(); }, CHECK_TIME_UNIT, CHECK_TIME_UNIT);

    QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_enterCharacter)
    {
        const int32_t characterClass = player.p_enterCharacter->characterClass;
        const std::shared_ptr<QeInvenManager>& inventory = player.p_invenManager();
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, characterClass,
                                             QeE_CHARACTER_SITUATION::ABILITY,
                                             inventory ? inventory->GetVoicePack(characterClass) : std::string(),
                                             false);
    }
    QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::RANK);

    _isWaiting = true;
    player.p_IsMatcing = true;

    if (tournament)
        ShowBanner(_tournament, _matching, LocalizationDB::Dynamic("TOURNAMENT_19"));
    else
        ShowBanner(_matching, _tournament, FormatKey("매칭시작", ModeName(mode)));
}

void QeUIL_MatchingUI::ShowBanner(Banner& shown, Banner& hidden, const std::string& text)
{
    SetText(shown.label, text);
    SetActive(hidden.panel, false);
    SetActive(shown.panel, true);
    engine::TweenAlpha* tween = shown.tween.Get();
    if (tween == nullptr)
        return;
    // The icon starts once the banner has faded in.
    engine::Ref<MatchingAnimaton> animation = shown.animation;
    // The callback holds its own reference to the icon and checks it when the fade ends, because
    // the icon may be gone by then. It is set before the tween plays, so the end of this fade
    // finds it in place.
    tween->SetOnFinished({engine::TweenFinish::Call(
        [animation]
        {
            if (MatchingAnimaton* icon = animation.Get())
                icon->StartAnim();
        })});
    tween->ResetToBeginning();
    tween->PlayForward();
}

void QeUIL_MatchingUI::HideBanners()
{
    for (Banner* banner : {&_matching, &_tournament})
    {
        if (engine::TweenAlpha* tween = banner->tween.Get())
        {
            // The finish callback goes first, so that a fade cut short cannot start the icon of a
            // hidden banner. Rewinding and disabling then leave the tween at its start for the
            // next ShowBanner.
            tween->ClearOnFinished();
            tween->ResetToBeginning();
            tween->SetEnabled(false);
        }
        SetActive(banner->panel, false);
    }
}

void QeUIL_MatchingUI::UpdateClock()
{
    // Nothing to show before any wait. With the flag set but no start time, value_or(now) below
    // gives a wait of zero.
    if (!_isWaiting && _waitStartTime == std::nullopt)
        return;
    const engine::LocalTime now = engine::Services::WallClock()->LocalNow();
    _waitingTime = std::chrono::duration_cast<std::chrono::seconds>(now - _waitStartTime.value_or(now));
    if (_playMode == PlayMode::TOURNURMENT)
        SetText(_timeDesc, FormatKey("TOURNAMENT_29",
                                     QeTournamentManager::Instance().GetRemainTimeToString_For_EnterDeadLine(true)));
    else
        SetText(_timeDesc, WaitingTimeText(_waitingTime));
}

void QeUIL_MatchingUI::StopClock()
{
    // A default id means that no clock runs, so stopping twice is harmless.
    if (_clock != engine::TimedCallId{})
        CancelInvoke(_clock);
    _clock = {};
}

void QeUIL_MatchingUI::Update()
{
    // Time counts only while the tip area is visible. A hidden area keeps the time reached, and
    // the count goes on from there unless Show draws a new tip.
    if (!IsTipAreaShown())
        return;
    _timer += static_cast<float>(engine::Time::DeltaTime());
    if (_timer > COOL_TIME)
        SetTip();
}

void QeUIL_MatchingUI::SetTip()
{
    _timer = 0.0f;
    const auto& user = QePlayerInfo::Instance().p_user();
    const TipPool pool = TipPoolOf(user ? user->league : Varnholt::Model::League::NONE);
    // The bound is exclusive: the Mouse pool with 9 draws 1 to 8. A draw of 3 gives the suffix
    // "Mouse/3", which picks the title "Tiptype/Title/Mouse/3" and the text "Tiptype/Mouse/3", so
    // both belong to the same tip.
    const int32_t number = engine::Services::Random()->Range(1, pool.bound);
    const std::string suffix = std::string(pool.name) + std::to_string(number);
    _tipText = "Tip, " + LocalizationDB::Dynamic("Tiptype/Title/" + suffix) + "         " +
               LocalizationDB::Dynamic("Tiptype/" + suffix);
    SetText(_lblTip, _tipText);
}

void QeUIL_MatchingUI::OnSuccessMatching()
{
    if (!_isWaiting)
    {
        QeLogger::LogError("[QeUIL_MatchingUI] OnSuccessMatching while not waiting");
        return;
    }
    if (QeUserConfig::Instance().GetMatchingVibration())
        if (const std::shared_ptr<engine::IDevice> device = engine::Services::Device())
            device->Vibrate();
    QeUIManager& ui = QeUIManager::Instance();
    if (QeUIL_LobbyGlobalUI* overlay = ui.p_lobbyGlobalUI())
        if (engine::SceneObject* background = overlay->p_lobbyBackground(); background != nullptr && !background->ActiveSelf())
            background->SetActive(true);
    StopClock();

    // The mode the indicator matched; one started without a mode goes by the player's choice.
    const PlayMode mode = _playMode != PlayMode::NONE ? _playMode : QePlayerInfo::Instance().p_PlayMode;
    // Either mode is enough: a player whose own choice is a team mode goes to the team room even
    // when the indicator holds another mode.
    const bool team = PlayModeExtension::IsTeamMode(QePlayerInfo::Instance().p_PlayMode) ||
                      PlayModeExtension::IsTeamMode(mode);
    // The room gets its mode before the screen change and its status after it. It is looked up
    // again for the status, so a room that was null before the change is still served if it exists
    // afterwards.
    if (QeUIL_GameWaiting* room = ui.p_gameWaitingUI<QeUIL_GameWaiting>())
        room->SetPlayMode(mode);
    ui.ChangeScene(QeE_UI_SCENE::L_GameWaiting,
                   team ? QeE_UI_PART::L_GameWaiting_TeamRoom : QeE_UI_PART::L_GameWaiting_Normal);
    // The room starts where the match found: the team pick, or the countdown.
    if (QeUIL_GameWaiting* room = ui.p_gameWaitingUI<QeUIL_GameWaiting>())
        room->p_waitRoomStatus(team ? QeE_STATE::SELECT_CHARACTER : QeE_STATE::COUNT_DOWN);

    // Cleared only after the screen change: ChangeScene hides the tip area for a screen other than
    // the lobby only while the flag is set.
    _isWaiting = false;
    HideBanners();
}

// ---- Cancelling ----

void QeUIL_MatchingUI::OnClickStopWaitingMatching()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_MatchingUI] no message box to ask for the cancel");
        return;
    }
    // The answer comes later, when the indicator may be gone, so the box holds a checked reference
    // and not a bare pointer. Any answer but OK leaves the wait running.
    engine::Ref<QeUIL_MatchingUI> self(this);
    const auto onAnswer = [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
    {
        if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
            if (QeUIL_MatchingUI* indicator = self.Get())
                indicator->CancelMatch();
    };
    if (_playMode == PlayMode::TOURNURMENT)
        box->ShowMessageFromGameText("TOURNAMENT_SP_10_DESC", "TOURNAMENT_SP_10_TITLE",
                                     QeE_MESSAGE_BOX_TYPE::OK_CANCEL, onAnswer);
    else
        box->ShowMessage(FormatKey("LOBBY_START_BTN_SP_02", ModeName(_playMode)), LocalizationDB::Dynamic("나가기"),
                         QeE_MESSAGE_BOX_TYPE::OK_CANCEL, onAnswer);
}

void QeUIL_MatchingUI::CancelMatch()
{
    // Counts the request on both routes, before either has answered.
    ++_cancelCount;
    engine::Ref<QeUIL_MatchingUI> self(this);
    if (MatchingSocket* socket = MatchingSocket::inst())
    {
        // The take-down waits for the socket's callback, so the indicator stays busy until then.
        // This route ends in FinishCancel, with its notice and screen refresh; the route without a
        // socket ends in OnDisableObjects alone.
        socket->ExitMatching(
            [self]
            {
                if (QeUIL_MatchingUI* indicator = self.Get())
                    indicator->FinishCancel();
            });
        return;
    }
    LobbyApi::RequestCheckRunningBattle(
        [self]
        {
            if (QeUIL_MatchingUI* indicator = self.Get())
                indicator->OnDisableObjects();
        });
}

void QeUIL_MatchingUI::OnDisableObjects()
{
    // A match may be found between the cancel request and its answer. OnSuccessMatching has then
    // cleared the flag, and this return keeps the late answer from changing the screen or the
    // music.
    if (!_isWaiting)
    {
        QeLogger::LogError("[QeUIL_MatchingUI] take-down while not waiting");
        return;
    }
    QeUIManager& ui = QeUIManager::Instance();
    if (_playMode == PlayMode::TOURNURMENT)
        ui.ChangeScene(QeE_UI_SCENE::L_Tournament);
    engine::Component* avatarRoom = ui.p_sdRoom<engine::Component>();
    // The avatar room has its own music, so the player's chosen track is played only when that
    // room is not visible.
    if (avatarRoom != nullptr && avatarRoom->Owner()->ActiveInHierarchy())
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::AVATAR);
    else
        PlayChosenLobbyMusic();
    StopClock();
    _isWaiting = false;
    QePlayerInfo::Instance().p_IsMatcing = false;
    HideBanners();
    Close();
}

void QeUIL_MatchingUI::FinishCancel()
{
    OnDisableObjects();
    QeUIManager& ui = QeUIManager::Instance();
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
    // The screen is read after the take-down, which may have changed it for a tournament. The
    // notice is shown on the lobby only; the game-ready screen goes back to its Team_Together view
    // instead.
    if (ui.p_curUIScene() == QeE_UI_SCENE::L_Lobby)
    {
        if (QeUIL_Lobby* lobby = ui.p_lobbyUI())
            lobby->UpdateData();
        if (QeUIG_MessageBox* box = ui.p_messageBox())
            box->ShowMessageFromGameText("LOBBY_START_BTN_SP_03", QeE_MESSAGE_BOX_TYPE::OK);
    }
    else if (ui.p_curUIScene() == QeE_UI_SCENE::L_GameReady)
    {
        if (QeUIL_GameReady* ready = ui.p_gameReadyUI())
            ready->ShowMultyPlayMode(QeUIL_GameReady::MultiPlayMode::Team_Together);
    }
    PlayChosenLobbyMusic();
    QePlayerInfo::Instance().p_listInvitedFriends.clear();
}

bool QeUIL_MatchingUI::OnBack()
{
    // All three conditions must hold before the key is taken; false leaves it to the caller.
    if (!Owner()->ActiveInHierarchy() || !QePlayerInfo::Instance().p_IsMatcing ||
        QeUIManager::Instance().p_curUIScene() != QeE_UI_SCENE::L_Lobby)
        return false;
    OnClickStopWaitingMatching();
    return true;
}

// ---- Lifecycle ----

void QeUIL_MatchingUI::Awake()
{
    _current = this;
}

void QeUIL_MatchingUI::OnDestroy()
{
    // A newer indicator may have taken the place in its Awake before this one is destroyed; the
    // check keeps that newer one registered.
    if (_current.Get() == this)
        _current = {};
}
