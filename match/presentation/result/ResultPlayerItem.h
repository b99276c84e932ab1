#pragma once

#include "match/presentation/result/PlayerListItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Varnholt::Model
{
struct FieldCharacterStatus;
}

class ButtonProperty;
class TessTweenButton;
struct RequestDelegateError;

// One row of the result screen's player list: the base row's fields, the outcome ("ParentView2":
// "WinLose/Label_Win", "WinLose/Label_Lose", "Label_DeadReason"), the season badge
// ("Spr_Season"), the damage and animal-kill labels, the add-friend button ("Btn_AddFriend"), and
// in the equipment view the last offence and defence ("ParentView1/Label_Offence",
// "ParentView1/Label_Defence"). The row's ButtonProperty holds the listed user's number and
// nickname for the add-friend request. Main thread only.
class ResultPlayerItem : public PlayerListItem
{
public:
    static constexpr engine::Color second_color = engine::Color::FromRgba32({225, 239, 251, 255});
    static constexpr engine::Color second_gradient = engine::Color::FromRgba32({50, 74, 93, 255});
    static constexpr engine::Color third_color = engine::Color::FromRgba32({228, 185, 143, 255});
    static constexpr engine::Color third_gradient = engine::Color::FromRgba32({116, 55, 42, 255});
    static constexpr engine::Color playing_gradient{0.5f, 0.5f, 0.5f, 1.0f};

    // The add-friend answers the row explains, by the server's code.
    static constexpr int32_t kAlreadyFriend = 10152;
    static constexpr int32_t kFullFriends = 10155;
    static constexpr int32_t kNoMoreRequests = 10156;
    static constexpr int32_t kRefusesRequests = 10158;
    static constexpr int32_t kSameRequest = 10159;
    static constexpr int32_t kCannotAddMyself = 10162;

    void Init() override;

    // Fills the row from a status entry in that play mode; the add-friend button leaves out the
    // player's own character.
    void SetResult(const Varnholt::Model::FieldCharacterStatus& entry, PlayMode mode);
    // The same, leaving out the add-friend button for that user number instead (the observer, who
    // has no character in the match, leaves out the signed-in user).
    void SetResult(const Varnholt::Model::FieldCharacterStatus& entry, PlayMode mode, int64_t withoutFriendButton);
    // The outcome labels of an entry (see the table in the .cpp).
    void SetDesc(PlayMode mode, int32_t team, int32_t rank, const Varnholt::Model::DeadReasonResult* deadReason,
                 const std::string& nickname);
    // Shows the equipment view, or the result view.
    void ChangeView(bool equipment);
    // The listed player left the room: the name turns grey.
    void UserLeft();
    // The add-friend button: asks the server to send the listed player a friend request from the
    // signed-in user; one request at a time.
    void OnClickAdd();

    // The user number of the player's own character in this match (0 outside one), and of the
    // signed-in user (0 before sign-in).
    [[nodiscard]] static int64_t OwnCharacterUserNum();
    [[nodiscard]] static int64_t SignedInUserNum();

    // Greys and disables the add-friend button (a request to the listed player went through).
    void MarkFriendRequested();

    // Told the user number of every friend request that went through.
    std::function<void(int64_t userNum)> onFriendRequested;

    // Whether the add-friend request is out.
    [[nodiscard]] bool p_isRequesting() const { return _requesting; }

    engine::Ref<engine::SceneObject> parentView2;
    engine::Ref<engine::SceneObject> winLose;
    engine::Ref<engine::ui::UILabel> win;
    engine::Ref<engine::ui::UILabel> lose;
    engine::Ref<engine::ui::UILabel> deadReason;
    engine::Ref<engine::ui::UILabel> offence;
    engine::Ref<engine::ui::UILabel> defence;
    engine::Ref<engine::ui::UISprite> seasonIcon;
    engine::Ref<engine::ui::UILabel> playerDamage;
    engine::Ref<engine::ui::UILabel> monsterDamage;
    engine::Ref<engine::ui::UILabel> monsterKillLabel;
    bool isInit = false;
    engine::Ref<ButtonProperty> property;
    engine::Ref<TessTweenButton> addButton;

private:
    void SetSeason(int32_t seasonTopPoint);
    void SetDamage(float toPlayer, float toMonster);
    void SetAddButton(const Varnholt::Model::FieldCharacterStatus& entry, PlayMode mode, int64_t excluded);
    void OnAddAnswered(const RequestDelegateError* error, int64_t userNum, const std::string& nickname);
    static void ShowLoading(bool shown);

    bool _requesting = false;
};
