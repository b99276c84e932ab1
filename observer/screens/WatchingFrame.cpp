/*
 * Runs the observer's outer frame: it binds labels and buttons, opens the first view, and then
 * follows the watching session's events until the user leaves. _Awake has to run before OnInit,
 * which uses the labels it found, starts the log replay and hooks the frame to the session. After
 * that, session events drive UpdateAll, ReceiveMessageAll and UpdateTime, while button clicks
 * drive the view switch, the alive list and the exit. Callbacks handed out hold the frame weakly
 * and do nothing once it is gone. AllPlayerUI, separate from this, maps the session's player list
 * onto a fixed row of icons.
 */
#include "observer/screens/WatchingFrame.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/hud/HudChildren.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/DeadReasonResult.h"
#include "model/state/QePlayerInfo.h"
#include "observer/WatchingBackground.h"
#include "observer/screens/OnePlayerPanel.h"
#include "observer/screens/OverviewPanel.h"
#include "observer/screens/WatchedPlayerLists.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "observer/session/SpectatorLogProcess.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupTypes.h"

#include <cmath>

namespace S = Varnholt::Model::Spectator;

namespace
{
// The views switch at most once a second.
constexpr float kToggleGuardSeconds = 1.0f;
} // namespace

void SpectateCommonUI::_Awake()
{
    SetOption(PanelOptions::Static);
    const hud_children::Binder parts(*this, "SpectateCommonUI");
    restrictionTimeLabel = parts.Get<RestrictionTimeLabel>("RestrictionTime");
    aliveLabel = parts.Get<engine::ui::UILabel>("Label_Alive");
    playTimeLabel = parts.Get<engine::ui::UILabel>("Label_PlayTime");
    toggleButtonLabel = parts.Get<engine::ui::UILabel>("Btn_Toggle/Label");
    messageBox = parts.Get<engine::TweenAlpha>("MessageBox");
    messageLabel = parts.Get<engine::ui::UILabel>("MessageBox/Label");
    fade = parts.Get<engine::TweenAlpha>("Fade", true);
    // The button callbacks share this weak reference; a raw `this` would dangle if a click arrived
    // after the frame was destroyed.
    engine::Ref<SpectateCommonUI> self(this);
    // Ties a button path to a member function. A path without a button is passed over, so the
    // other buttons still work.
    const auto bind = [&](std::string_view path, void (SpectateCommonUI::*action)())
    {
        if (TessTweenButton* button = parts.Get<TessTweenButton>(path))
            button->SetClickCallback(
                [self, action]
                {
                    if (SpectateCommonUI* frame = self.Get())
                        (frame->*action)();
                });
    };
    bind("Btn_Toggle", &SpectateCommonUI::OnClickToggle);
    bind("Btn_Alive", &SpectateCommonUI::OnClickAlive);
    bind("Btn_GiveUp", &SpectateCommonUI::OnClickGiveUp);
    bind("Btn_Chat", &SpectateCommonUI::OnClickChat);
    // The door manager found in the scene is registered here as the shared instance.
    if (DoorAnimationManager* door = engine::FindObjectOfType<DoorAnimationManager>())
        DoorAnimationManager::inst(door);
}

// Events() can already be null here, since ExitRoom ends the session before the room is left.
// OnUpdateTime is a single assigned callback, not a subscription, so clearing the list does not
// unhook it and it needs its own reset.
void SpectateCommonUI::_OnDestroy()
{
    _subscriptions.clear();
    if (SpectateEventManager* events = Spectator::Events())
        events->OnUpdateTime = nullptr;
}

void SpectateCommonUI::OnInit()
{
    IngamePanelManager::Instance().deactiveAllPopupPanel();
    if (engine::SceneObject* parent = Owner()->Parent())
    {
        // The popup is a sibling of this frame, so it is looked up from the parent. It must be
        // registered as the shared instance for OnClickGiveUp to find it; without it the give-up
        // button does nothing.
        engine::SceneObject* popup = parent->Find("Panel_PopUp");
        PopUpControl* control = popup != nullptr ? popup->GetComponent<PopUpControl>() : nullptr;
        if (control != nullptr)
        {
            PopUpControl::inst(control);
            control->InitConnectObject();
        }
        else
        {
            QeLogger::LogError("[WatchingFrame.OnInit] no Panel_PopUp beside the frame");
        }
    }
    // `state` is still NONE here, so this call takes the second branch: the overview opens and the
    // state becomes DEFAULT. It also arms the guard, so the user's first switch has to wait a
    // second as well.
    OnClickToggle();
    open();
    QeSoundManager::Instance().PlayBgm(kCamp);
    engine::Ref<SpectateCommonUI> self(this);
    // The fade plays when the log process calls back, which may be after the frame or its fade is
    // gone; hence both tests.
    SpectatorLogProcess::Instance()->StartProgress(
        [self]
        {
            SpectateCommonUI* frame = self.Get();
            if (frame != nullptr && frame->fade.Get() != nullptr)
                frame->fade->PlayForward();
        });
    if (SpectateEventManager* events = Spectator::Events())
    {
        // The subscriptions are kept in a member because _OnDestroy ends them by clearing it.
        _subscriptions.push_back(events->OnUpdate.Subscribe(
            [self]
            {
                if (SpectateCommonUI* frame = self.Get())
                    frame->UpdateAll();
            }));
        _subscriptions.push_back(events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (SpectateCommonUI* frame = self.Get())
                    frame->ReceiveMessageAll(set);
            }));
        events->OnUpdateTime = [self](double ms)
        {
            if (SpectateCommonUI* frame = self.Get())
                frame->UpdateTime(ms);
        };
    }
    // Starts the countdown from the time left at this moment, so the label need not wait for the
    // next RESTRICT_FIELD message.
    if (RestrictionTimeLabel* restriction = restrictionTimeLabel.Get();
        restriction != nullptr && Spectator::Context())
        restriction->StartTime(
            static_cast<float>(Spectator::Context()->MapInformation().FieldRestrictRemainSec()));
    // Fills the alive label once now instead of leaving it as laid out until the first update
    // event.
    UpdateAll();
}

// Counts down only while positive, so the value settles at or just below zero, which OnClickToggle
// reads as free to switch.
void SpectateCommonUI::Update()
{
    if (_okToggleTime > 0.0f)
        _okToggleTime -= static_cast<float>(engine::Time::DeltaTime());
}

void SpectateCommonUI::OnClickToggle()
{
    if (_okToggleTime > 0.0f)
        return;
    SpectatorDetailPanel* detail = SpectatorDetailPanel::Instance();
    SpectatorDefaultPanel* overview = SpectatorDefaultPanel::Instance();
    // Leaves before the state or the guard is touched, so nothing is half switched and the next
    // click can try again at once.
    if (detail == nullptr || overview == nullptr)
    {
        QeLogger::LogError("[WatchingFrame.OnClickToggle] the detail or the overview panel is missing");
        return;
    }
    RestrictionTimeLabel* restriction = restrictionTimeLabel.Get();
    if (state == CurrentPanelState::DEFAULT)
    {
        state = CurrentPanelState::DETAIL;
        const SpectatorContext* context = Spectator::Context();
        // The place label gets the name of the watched player's current area. With nobody watched
        // it keeps its old text, but the view still switches.
        if (const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
            watched != nullptr && restriction != nullptr)
            restriction->SetPlaceLabel(
                GameDB::TableOf(GameDB::fieldType).GetFieldName(watched->info.currentFieldType));
        if (toggleButtonLabel.Get() != nullptr)
            toggleButtonLabel->SetText(LocalizationDB::Dynamic("HV_OM_009"));
        // The two views start hidden, unregistered with the panel manager until first shown:
        // they are opened and closed directly.
        overview->close();
        detail->open();
    }
    else
    {
        detail->CenterReset();
        if (restriction != nullptr)
            restriction->SetPlaceLabel(LocalizationDB::Dynamic("HV_OM_010"));
        if (toggleButtonLabel.Get() != nullptr)
            toggleButtonLabel->SetText(LocalizationDB::Dynamic("HV_OM_004"));
        overview->open();
        detail->close();
        state = CurrentPanelState::DEFAULT;
        if (restriction != nullptr)
            restriction->Default();
    }
    // Comes after both branches, so the background is refreshed with the new state set and the
    // views already swapped.
    if (Spectator_Background* background = Spectator_Background::Instance())
        background->UpdateBackground();
    _okToggleTime = kToggleGuardSeconds;
}

// Writes living over total players: 7 alive of 18 gives "7/18". Without a session it writes "0/0".
void SpectateCommonUI::UpdateAll()
{
    const SpectatorContext* context = Spectator::Context();
    const int32_t alive = context != nullptr ? context->GetAliveCount() : 0;
    const size_t players = context != nullptr ? context->AllPlayer().Count() : 0;
    if (aliveLabel.Get() != nullptr)
        aliveLabel->SetText(engine::Format("{0}/{1}", alive, static_cast<int64_t>(players)));
}

// Only a RESTRICT_FIELD action matters here. The message serves just as the signal: the seconds
// are read from the session's map information, not from `set`.
void SpectateCommonUI::ReceiveMessageAll(const S::BattleActionSet& set)
{
    if (set.battleActionType != S::BattleActionType::RESTRICT_FIELD)
        return;
    if (RestrictionTimeLabel* restriction = restrictionTimeLabel.Get();
        restriction != nullptr && Spectator::Context())
        restriction->StartTime(
            static_cast<float>(Spectator::Context()->MapInformation().FieldRestrictRemainSec()));
}

std::string SpectateCommonUI::PlayTimeText(double matchMilliseconds)
{
    // Zero and negative times both read as 0, and part seconds are dropped. For example 3725000 ms
    // is 3725 seconds, or 62 minutes and 5 seconds; the minutes wrap to 2, giving "02 : 05 " with
    // its trailing space.
    const int64_t seconds =
        matchMilliseconds > 0.0 ? static_cast<int64_t>(std::floor(matchMilliseconds / 1000.0)) : 0;
    const int64_t minutes = (seconds / 60) % 60;
    return engine::Format("{0:00} : {1:00} ", minutes, seconds % 60);
}

void SpectateCommonUI::UpdateTime(double matchMilliseconds)
{
    if (playTimeLabel.Get() != nullptr)
        playTimeLabel->SetText(PlayTimeText(matchMilliseconds));
}

void SpectateCommonUI::OnClickAlive()
{
    if (Ingame_AliveList* list = Ingame_AliveList::Instance())
        IngamePanelManager::Instance().openPopupPanel(list);
}

void SpectateCommonUI::ShowMessageBox(const std::string& message)
{
    if (messageLabel.Get() != nullptr)
        messageLabel->SetText(message);
    if (engine::TweenAlpha* strip = messageBox.Get())
    {
        // Rewinding first gives a message that arrives during the fade of an earlier one its full
        // showing.
        strip->ResetToBeginning();
        strip->PlayForward();
    }
}

// Asks before leaving. "Yes" sends the exit to the server through the socket, and ExitRoom runs
// only when the answer comes back; "no" just resets the back-key state, which is QUIT while the
// question is open.
void SpectateCommonUI::OnClickGiveUp()
{
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
        return;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::QUIT;
    engine::Ref<SpectateCommonUI> self(this);
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("이 실험은 실패야..."),
        LocalizationDB::Dynamic("게임을 종료하시겠습니까?"), "예", "아니오",
        [self]
        {
            SpectateCommonUI* frame = self.Get();
            Ingame_Socket* socket = Ingame_Socket::Instance();
            // Checked when the button is pressed, not when the popup opens, because the frame or
            // the socket may have gone in between. Nothing is counted or sent then.
            if (frame == nullptr || socket == nullptr)
                return;
            ++frame->_exitsSent;
            socket->ExitObserver(
                Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::Observer),
                [self]
                {
                    if (SpectateCommonUI* still = self.Get())
                        still->ExitRoom();
                });
        },
        [] { QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE; });
}

void SpectateCommonUI::ExitRoom()
{
    // Both steps are tested separately: with no session the room is still left, and with no socket
    // the session is still ended.
    if (Spectator::inst != nullptr)
        Spectator::Destroy();
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->LeftRoom(false);
}

// ---- AllPlayerUI ----

void AllPlayerUI::Awake()
{
    // Only direct children carrying a PlayerIcon become slots; their order decides which player
    // each one shows. Init relies on this list, so it has no effect before Awake has run.
    for (engine::SceneObject* child : Owner()->Children())
        if (PlayerIcon* icon = child->GetComponent<PlayerIcon>())
            playerIcons.emplace_back(icon);
}

// Slot i shows player i. With 20 slots and 18 players, slots 0 to 17 are filled and 18 and 19 are
// hidden; players beyond the last slot are not shown. Without a session the list is empty and the
// whole row is hidden.
void AllPlayerUI::Init()
{
    const SpectatorContext* context = Spectator::Context();
    const std::vector<const SpectatorPlayer*> players =
        context != nullptr ? context->AllPlayer().playerList() : std::vector<const SpectatorPlayer*>{};
    for (size_t i = 0; i < playerIcons.size(); ++i)
    {
        PlayerIcon* icon = playerIcons[i].Get();
        if (icon == nullptr)
            continue;
        const bool shown = i < players.size();
        icon->Owner()->SetActive(shown);
        if (shown)
            icon->Init(players[i]);
    }
}
