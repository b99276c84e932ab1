#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/panels/BigPopUpView.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TessComboBox;
class TessBroadcastTabButton;
namespace engine
{
class SceneObject;
}
namespace engine::ui
{
class UIBoxCollider;
class UIInput;
class UILabel;
class UIRect;
class UIScrollView;
class UISprite;
class UITable;
class UIWidget;
} // namespace engine::ui

// The big-popup view (category 14) in which a streamer sets up a ready room (title, solo or team,
// prize gems per place, the host watching, a password) and in which any player sees a listed
// room's settings, types its password and joins it. Its checks are a convenience: the server
// checks the password again. A typed or listed password reaches no log line. Made once and
// reused; each opening clears the manager's ready-room flags. Main thread only.
//
// Layout: "Title" with "Label_Head", "Label_Top", "Label_SubTitle", "Label_Count", "Input_Title"
// (its "Background"); "MasterName" with "Label_Name", "League", "LeagueCount"; "Label_Setting";
// the four combo boxes "ComboBox_Mode", "ComboBox_Reward", "ComboBox_Observer" (with
// "Label_Observer") and "ComboBox_Private" (each with "OpenDeco" and "CloseDeco");
// "PrivatePass" with "Background" and "Input_Pass"; "Reward" with "Label_Reward", "GemList" (one
// object per place with "Input", "Label" and "Background/InputBackground"), "DisablePanel",
// "Label_TotalJam", "Label_TotalNeedGem"; "Label_Bottom"; "Button_Confirm" with "Label".
class BroadcastReadyView : public BigPopUpView
{
public:
    static constexpr float ALPHA_ZERO = 0.0f;
    static constexpr float ALPHA_HALF = 0.5f;
    static constexpr float ALPHA_FULL = 1.0f;
    static constexpr int MAX_REWARD = 1000;
    static constexpr int CLASSIC_MAX_REWARD = 10;
    static constexpr int TEAM_MAX_REWARD = 2;
    static constexpr const char* REWARD_MAX = "1000";
    static constexpr const char* REWARD_ZERO = "0";
    static constexpr const char* REWARD_EMPTY = "-";
    static constexpr const char* TITLE_DEFAULT_FORMAT = "VHBC_CustomGameLobby_CGCreate_Title_Guide";
    static constexpr const char* PASS_DEFAULT_FORMAT = "VHBC_CustomGameLobby_CGCreate_Private_Password_Guide";

    // The option indexes, which are the combo boxes' box numbers.
    enum Option : int
    {
        MODE = 0,
        REWARD = 1,
        OBSERVER = 2,
        PRIVATE = 3,
    };

    void OnOpen() override;
    void OnClose() override;
    void RequestData(std::function<void(bool)> callback) override { callback(true); }

    // Sets the view up for creating (no room, false) or joining (the room, true).
    void SetRoomInformation(const std::optional<Varnholt::Model::BroadcastReadyRoom>& room,
                            bool isRoomInformation);
    void OnClickConfirmButton();
    // Recounts the prize total (every change and submit of a place).
    void OnChangeRewardInput();
    void OnSumbitRewardInput() { OnChangeRewardInput(); }
    // A password that holds "-" is emptied.
    void OnChangePassInput();
    // The same as a player's choice of the box's item.
    void SelectOption(Option option, int item);

    // Place index to gems: the active places with the prize on (an empty place 0), every place 0
    // with it off; none without places.
    [[nodiscard]] std::optional<std::map<int32_t, int32_t>> MakeRewardList() const;
    [[nodiscard]] int p_option(Option option) const { return _setOptionList[option]; }
    [[nodiscard]] bool p_isRoomInformation() const { return _isRoomInformation; }
    [[nodiscard]] int p_total() const { return _total; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<BroadcastReadyView>();
    }

protected:
    void Awake() override;

private:
    struct Place
    {
        engine::Ref<engine::ui::UIInput> input;
        engine::Ref<engine::ui::UIBoxCollider> collider;
        engine::Ref<engine::ui::UILabel> label;
        engine::Ref<engine::ui::UIWidget> background;
    };

    void SetUp();
    void OnChooseItem(Option option, int item);
    void CheckPasswordRow();
    void CheckMode();
    void CheckRewardTable();
    void Join();
    void Create();
    [[nodiscard]] PlayMode ModeOfOption() const;
    [[nodiscard]] bool IsPlaceFaded(const Place& place) const;

    bool _setUp = false;
    std::array<int, 4> _setOptionList{0, 0, 0, 0};
    std::array<engine::Ref<TessComboBox>, 4> _comboBoxList;
    std::array<engine::Ref<engine::SceneObject>, 4> _openDecoList;
    std::array<engine::Ref<engine::SceneObject>, 4> _closeDecoList;
    std::vector<engine::Ref<engine::ui::UIBoxCollider>> _comboBoxColliderList;
    engine::Ref<engine::ui::UIBoxCollider> _observerComboBoxCollider;
    std::vector<Place> _places;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _topLabel;
    engine::Ref<engine::ui::UILabel> _subTitleLabel;
    engine::Ref<engine::ui::UILabel> _titleCountLabel;
    engine::Ref<engine::ui::UIInput> _titleInput;
    engine::Ref<engine::ui::UIWidget> _titleBackground;
    engine::Ref<engine::SceneObject> _masterName;
    engine::Ref<engine::ui::UILabel> _masterNameLabel;
    engine::Ref<engine::ui::UISprite> _masterLeague;
    engine::Ref<engine::ui::UISprite> _masterLeagueCount;
    engine::Ref<engine::ui::UILabel> _settingLabel;
    engine::Ref<engine::SceneObject> _privatePassInput;
    engine::Ref<engine::ui::UIWidget> _privateBackground;
    engine::Ref<engine::ui::UIInput> _passInput;
    engine::Ref<engine::ui::UIWidget> _observerLable;
    engine::Ref<engine::ui::UIWidget> _observerSelectBox;
    engine::Ref<engine::ui::UILabel> _rewardLabel;
    engine::Ref<engine::ui::UIWidget> _rewardDisablePanel;
    engine::Ref<engine::ui::UILabel> _totalJamLabel;
    engine::Ref<engine::ui::UILabel> _totalNeedGemLabel;
    engine::Ref<engine::ui::UILabel> _bottomLabel;
    engine::Ref<engine::ui::UILabel> _confirmLabel;
    std::vector<engine::Subscription> _inputEvents;
    std::optional<Varnholt::Model::BroadcastReadyRoom> _bindReadyRoom;
    bool _isRoomInformation = false;
    int _total = 0;
    // Setting an input's text from code raises its change event: that change is not acted on.
    bool _writing = false;
};

// The prize and warning box: two tabs, each showing its own text.
class RewardView : public engine::Component
{
public:
    void SelectReward();
    void SelectWarning();
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RewardView>(); }

protected:
    void Awake() override;

private:
    void Show(bool reward);
    engine::Ref<TessBroadcastTabButton> _rewardTab;
    engine::Ref<TessBroadcastTabButton> _warningTab;
    engine::Ref<engine::SceneObject> _rewardBackground;
    engine::Ref<engine::SceneObject> _rewardBox;
    engine::Ref<engine::SceneObject> _warningBackground;
    engine::Ref<engine::SceneObject> _warningText;
    engine::Ref<engine::ui::UITable> _warningTable;
};

// The general text view of the big popup (category 17): a title and a scrolled text.
class TextView : public BigPopUpView
{
public:
    void OnOpen() override;
    void OnClose() override;
    void RequestData(std::function<void(bool)> callback) override { callback(true); }
    void SetData(const std::string& title, const std::string& desc);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TextView>(); }

protected:
    void Awake() override;

private:
    void Bind();
    engine::Ref<engine::ui::UILabel> _title;
    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<engine::ui::UILabel> _desc;
};
