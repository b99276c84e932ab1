/*
 * Drives one alive-list row on top of the base row: whether the player shown is muted, and when
 * and where they were last met. Init binds the child widgets once; SetInfo then refreshes the row
 * from match data or, for a spectator's player, blanks the match-only parts. A click only sends a
 * request, and the look changes in a later MuteUpdate, which looks currentNick up in the player
 * context's mute list. Widgets are checked before use, so a missing one is skipped.
 */
#include "match/hud/AliveListItem.h"

#include "data/GlobalConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/HudChildren.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/TessTweenButton.h"

namespace
{
namespace M = Varnholt::Model;

constexpr engine::Color kDeadColor = engine::Color::FromRgba32(GlobalConfig::color32_AliveList_1);
constexpr engine::Color kNormalColor = engine::Color::FromRgba32(GlobalConfig::color32_AliveList_Init);

PlayMode MatchPlayMode()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

void SetActiveOf(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

template <class T> void SetColorOf(const engine::Ref<T>& widget, const engine::Color& color)
{
    if (T* alive = widget.Get())
        alive->SetColor(color);
}
} // namespace

void AliveListItem::Init()
{
    // Read before the base Init, which may set the flag; a later call then stops before binding
    // and subscribing again.
    const bool first = !init;
    PlayerListItem::Init();
    if (!first || Owner() == nullptr)
        return;
    const hud_children::Binder bind(*this, "AliveListItem");
    tagSlayer = engine::Ref<engine::SceneObject>(bind.Object("tagSlayer"));
    muteIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Mute_Icon"));
    muteButton = engine::Ref<TessTweenButton>(bind.Get<TessTweenButton>("Mute_Icon/Mute_Button"));
    lbLastTime = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Time"));
    currentNick.clear();
    // The match must exist by this first call for the row to follow mute changes, since later
    // calls do not reach this line. The row holds the subscription because the handler captures
    // this.
    if (Ingame::inst != nullptr)
        _muteUpdates = Ingame::inst->eventManager().OnMuteUpdate.Subscribe([this] { MuteUpdate(); });
}

void AliveListItem::InitConfig()
{
    PlayerListItem::InitConfig();
    SetColorOf(lbLastTime, kNormalColor);
}

void AliveListItem::SetInfo(const M::EnemyInfomation* enemy)
{
    PlayerListItem::SetInfo(enemy);
    if (enemy == nullptr)
        return;
    SetMuteButton(enemy->userNickname, MatchPlayMode());
    SetLabelMeetInfo(enemy->userNickname, enemy->GetLastTime(), ShowMap, enemy->Dead);
    SetSlayer(enemy->isSlayer);
}

void AliveListItem::SetInfo(const M::Spectator::PlayerInformation* player)
{
    PlayerListItem::SetInfo(player);
    if (player == nullptr)
        return;
    if (engine::ui::UISprite* icon = muteIcon.Get())
        icon->Owner()->SetActive(false);
    if (TessTweenButton* button = muteButton.Get())
        button->Owner()->SetActive(false);
    if (engine::ui::UILabel* label = lbLastTime.Get())
        label->SetText({});
    SetActiveOf(tagSlayer.Get(), false);
}

void AliveListItem::SetMuteButton(const std::string& nick, PlayMode mode)
{
    if (PlayModeExtension::IsTeamMode(mode))
    {
        if (engine::ui::UISprite* icon = muteIcon.Get())
            icon->Owner()->SetActive(false);
        if (TessTweenButton* button = muteButton.Get())
            button->Owner()->SetActive(false);
        return;
    }
    // The handler captures only the row and reads currentNick at click time, so it follows a
    // reused row to its new player. An empty nick equals the cleared currentNick, so a fresh row
    // gets no handler from it.
    if (nick != currentNick)
    {
        if (TessTweenButton* button = muteButton.Get())
            button->SetClickCallback([this] { OnClickMute(); });
        currentNick = nick;
    }
    // Runs even for an unchanged nickname, as the mute list may differ since the last refresh.
    MuteUpdate();
}

void AliveListItem::MuteUpdate()
{
    // Without a match or a nickname the row shows as not muted.
    const bool muted = Ingame::inst != nullptr && !currentNick.empty() && Ingame::inst->player().IsMuteUser(currentNick);
    if (TessTweenButton* button = muteButton.Get())
    {
        button->GrayScale(muted, false);
        button->Owner()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, muted ? 180.0f : 0.0f));
    }
    if (engine::ui::UISprite* icon = muteIcon.Get())
        icon->SetSpriteName(muted ? kChatOffSprite : kChatOnSprite);
}

void AliveListItem::OnClickMute()
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || Ingame::inst == nullptr || currentNick.empty())
        return;
    // Sends 2 for a player already muted and 1 otherwise.
    socket->MuteChat(currentNick, Ingame::inst->player().IsMuteUser(currentNick) ? 2 : 1);
}

// The checks run in order and the first match wins, so the own player without a place still gets
// the never-met text. The literal word null counts as no place.
void AliveListItem::SetLabelMeetInfo(const std::string& nickName, int64_t seconds, const std::string& place,
                                     bool isDead)
{
    engine::ui::UILabel* label = lbLastTime.Get();
    if (label == nullptr)
        return;
    if (isDead)
    {
        label->SetText({});
        return;
    }
    if (place.empty() || place == "null")
    {
        label->SetText(LocalizationDB::StringFormat("만난적없음"));
        return;
    }
    if (Ingame::inst != nullptr && nickName == Ingame::inst->player().GetMyNickname())
    {
        label->SetText(place);
        return;
    }
    if (PlayModeExtension::IsTeamMode(MatchPlayMode()))
    {
        const TeamGameContext* teamContext =
            Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
        if (teamContext == nullptr)
        {
            label->SetText({});
            return;
        }
        if (teamContext->IsMyTeamPlayer(nickName))
        {
            label->SetText(place);
            return;
        }
    }
    // 59 seconds takes the first format, which prints only the place; 60 gives 1 minute and 150
    // gives 2, as the division drops the rest.
    label->SetText(seconds < 60 ? LocalizationDB::StringFormat("조금전 [{1}]", seconds, place)
                                : LocalizationDB::StringFormat("{0}분전 [{1}]", seconds / 60, place));
}

void AliveListItem::SetSlayer(bool isOn)
{
    SetActiveOf(tagSlayer.Get(), isOn && PlayModeExtension::IsTeamMode(MatchPlayMode()));
}

// Going back to living restores the colours and the icon but not the last-met text, which stays
// empty until SetLabelMeetInfo writes it again.
void AliveListItem::SetAliveList(bool isDead)
{
    PlayerListItem::SetAliveList(isDead);
    const engine::Color& text = isDead ? kDeadColor : kNormalColor;
    SetColorOf(deadCount, text);
    SetColorOf(assistCount, text);
    SetColorOf(lbLastTime, text);
    if (isDead)
        if (engine::ui::UILabel* label = lbLastTime.Get())
            label->SetText({});
    if (engine::ui::UISprite* icon = muteIcon.Get())
        icon->Owner()->SetActive(!isDead);
}
