#pragma once

#include "engine/runtime/Subscription.h"
#include "match/presentation/result/PlayerListItem.h"

#include <cstdint>
#include <string>

class TessTweenButton;

// One row of the alive list: the base row's fields, the slayer tag ("tagSlayer"), the chat mute
// icon ("Mute_Icon") with its button ("Mute_Icon/Mute_Button") and the last-met text
// ("Label_Time"). The mute button is bound to the nickname the row shows; every row follows the
// player context's mute list through the match's mute event. Main thread only.
class AliveListItem : public PlayerListItem
{
public:
    static constexpr const char* kChatOnSprite = "Ingame_Chat_Icon_On";
    static constexpr const char* kChatOffSprite = "Ingame_Chat_Icon_Off";

    void Init() override;
    void InitConfig() override;
    void SetInfo(const Varnholt::Model::EnemyInfomation* enemy) override;
    void SetInfo(const Varnholt::Model::Spectator::PlayerInformation* player) override;
    void SetAliveList(bool isDead) override;

    // Team modes have no mute: the icon and button hide. Otherwise the button is bound to nick.
    void SetMuteButton(const std::string& nick, PlayMode mode);
    // The icon and button after the player context's mute list.
    void MuteUpdate();
    // The last-met text: empty for the dead, "never met" without a place, the place alone for the
    // own player and team-mates, else how long ago and where.
    void SetLabelMeetInfo(const std::string& nickName, int64_t seconds, const std::string& place, bool isDead);
    // Shown only in team modes and only when isOn.
    void SetSlayer(bool isOn);
    // Asks the server to mute the bound player, or to unmute one already muted; the icon changes
    // only when the answer arrives. Nothing without a match socket.
    void OnClickMute();

    engine::Ref<engine::SceneObject> tagSlayer;
    engine::Ref<engine::ui::UISprite> muteIcon;
    engine::Ref<TessTweenButton> muteButton;
    engine::Ref<engine::ui::UILabel> lbLastTime;
    std::string currentNick;

private:
    engine::Subscription _muteUpdates;
};
