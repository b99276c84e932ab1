#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "lobby/panels/ContainerSubView.h"
#include "lobby/panels/Lobby_Panel.h"
#include "model/records/BroadcastReadyRoom.h"

#include <memory>
#include <string>
#include <vector>

class TessWrapContent;
class BroadcastReady;
namespace engine::ui
{
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UITexture;
} // namespace engine::ui

// The lobby panel of the ready-room list: its title, background and buttons, and the three
// events its list sub-view listens to while it shows. Nothing of the lobby opens it; the panel
// base opens it whenever its object becomes visible. Main thread only.
//
// Layout: "Background" (a texture), "Label_SubViewTitle", "CloseDeco", "OpenDeco",
// "SubView/Ready" (the list), "Button_Setting", "Button_Refresh".
class BroadcastPanel : public Lobby_Panel<BroadcastPanel>
{
public:
    // Nothing of this system raises it.
    engine::ui::EventList<int> OnClickComboBox;
    engine::ui::EventList<> OnClickSettingButton;
    engine::ui::EventList<> OnClickRefreshButton;

    void SettingButton() { OnClickSettingButton.Raise(); }
    void RefreshButton() { OnClickRefreshButton.Raise(); }
    // The title shows the first text (the second is not shown).
    void SetPanelUI(const std::string& subViewText, const std::string& createButtonText);
    // Shows or hides the title label's object.
    void SetButtonActive(bool isActive);
    [[nodiscard]] BroadcastReady* p_ready() const { return _ready.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BroadcastPanel>(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Ref<BroadcastReady> _ready;
    engine::Ref<engine::ui::UITexture> _backgroundShader;
    engine::Ref<engine::ui::UILabel> _subViewTitle;
    engine::Ref<engine::SceneObject> _closeDeco;
    engine::Ref<engine::SceneObject> _openDeco;
    bool _init = false;
};

// A list sub-view of rooms of type T, tied to the panel's events and the manager's update event
// while it shows. Its list ("ScrollView" with its panel) is hidden until the first refresh.
template <class T> class BroadcastRoomListSubView : public ContainerSubView
{
public:
    void OnShow() override;
    void OnClose() override;
    virtual void OnClickComboBoxItem(int language);
    virtual void OnClickCreateRoomButton() {}
    virtual void OnClickRefreshButton() {}
    virtual void RoomListRefresh();
    virtual void ListFiltering(bool filtering, int filteringLanguage);

    [[nodiscard]] const std::shared_ptr<std::vector<T>>& p_filteringItemList() const
    {
        return filteringItemList;
    }
    [[nodiscard]] bool IsListShown() const;

protected:
    void Awake() override { BindWidgets(); }
    // Binds the list's widgets once; the panel initialises the sub-view before it first wakes.
    void BindWidgets();
    BroadcastPanel* Panel() const;

    engine::Ref<engine::ui::UIScrollView> listScrollView;
    engine::Ref<engine::ui::UIPanel> listScrollViewPanel;
    engine::Ref<TessWrapContent> itemWrapContent;
    std::shared_ptr<std::vector<T>> filteringItemList = std::make_shared<std::vector<T>>();
    std::string SUBVIEW_TEXT;
    std::string CREATE_BUTTON_TEXT = "VHBC_VHLive_Main_BCSetting";

private:
    std::vector<engine::Subscription> _subscriptions;
};

class BroadcastReadyRoomItem;

// The ready-room list: the manager's rooms, newest first; a row opens the room in the
// ready-room view to join it, the create button (a streamer's) opens it empty.
class BroadcastReady : public BroadcastRoomListSubView<Varnholt::Model::BroadcastReadyRoom>
{
public:
    void OnInit() override;
    void OnShow() override;
    void OnClickComboBoxItem(int language) override;
    void OnClickCreateRoomButton() override;
    void OnClickRefreshButton() override;
    void ListFiltering(bool filtering, int filteringLanguage) override;
    void OnClickReadyItem(const Varnholt::Model::BroadcastReadyRoom* room);
    void SetItemFocus(int index);
    [[nodiscard]] int p_currentRoomIndex() const { return currentRoomIndex; }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BroadcastReady>(); }

private:
    std::vector<engine::Ref<BroadcastReadyRoomItem>> roomItemList;
    int currentRoomIndex = -1;
};

// One row of the ready-room list: host, title, league, mode, fill and the prize, observer and
// password marks, coloured as selected or not.
class BroadcastReadyRoomItem : public engine::Component
{
public:
    static constexpr const char* personnelCountFormat = "{0}/{1}";

    void SetInfo(const Varnholt::Model::BroadcastReadyRoom* room);
    void SetColor();
    [[nodiscard]] const std::optional<Varnholt::Model::BroadcastReadyRoom>& p_bindRoom() const
    {
        return bindRoom;
    }
    // Marks the shown room selected or not (the list keeps the marks in its records).
    void SetSelected(bool selected)
    {
        if (bindRoom)
            bindRoom->isSelect = selected;
    }
    [[nodiscard]] bool IsMarkActive(const char* mark) const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<BroadcastReadyRoomItem>();
    }

protected:
    void Awake() override;

private:
    struct Mark
    {
        engine::Ref<engine::ui::UISprite> active;
        engine::Ref<engine::ui::UISprite> deactive;
    };
    void Bind();
    void ShowMark(Mark& mark, bool active);

    engine::Ref<engine::ui::UISprite> rightBackground;
    engine::Ref<engine::ui::UISprite> leftBackground;
    engine::Ref<engine::ui::UISprite> sideBar;
    std::vector<engine::Ref<engine::ui::UISprite>> innerLine;
    engine::Ref<engine::ui::UILabel> masterNameLabel;
    engine::Ref<engine::ui::UILabel> roomTitleLabel;
    engine::Ref<engine::ui::UILabel> modeLabel;
    engine::Ref<engine::ui::UILabel> personnelLabel;
    engine::Ref<engine::ui::UISprite> leagueSprite;
    engine::Ref<engine::ui::UISprite> leagueCountSprite;
    Mark rewardMark;
    Mark observerMark;
    Mark privateMark;
    std::optional<Varnholt::Model::BroadcastReadyRoom> bindRoom;
    bool _bound = false;
};
