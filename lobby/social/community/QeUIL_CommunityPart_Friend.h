#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIScrollView;
namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One friend of the friend list (row template "UIL_Community_FriendItem"); the whole row is a
// button that selects the friend in the info box.
class QeUIL_Community_FriendItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a FriendInformation (marker hidden); anything else leaves the row without a friend.
    void SetData(const std::any& data) override;
    void SelectUI(bool active);
    void OnClick_Btn_Touch();

    [[nodiscard]] const std::optional<FriendInformation>& p_info() const { return _info; }
    [[nodiscard]] bool p_selected() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_FriendItem>(*this);
    }

private:
    engine::Ref<engine::SceneObject> _selected;
    engine::Ref<engine::ui::UILabel> _nickname;
    engine::Ref<engine::ui::UILabel> _lastLogin;
    engine::Ref<engine::ui::UISprite> _title;
    engine::Ref<engine::ui::UISprite> _league;
    std::optional<FriendInformation> _info;
};

// One fixed row of the delete list: a selected friend's nickname and the button that unselects it.
class QeUIL_Community_RemoveUserItem : public engine::Component
{
public:
    using Callbcak_Long = std::function<void(int64_t)>;

    void Init();
    void SetData(int64_t userNum, const std::string& nickname, Callbcak_Long callback);
    void OnClick_Btn_Delete();

    [[nodiscard]] int64_t p_userNum() const { return _userNum; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_RemoveUserItem>(*this);
    }

private:
    engine::Ref<engine::ui::UILabel> _nickname;
    int64_t _userNum = 0;
    Callbcak_Long _callback;
    bool _initialised = false;
};

// The details box of the info box: the chosen friend and the button that deletes that friend.
// It keeps the chosen friend's user number, not only the row: the pooled row may be bound to
// another friend by the time the button is pressed.
class QeUIL_Community_FriendInfoBox_InfoBox : public engine::Component
{
public:
    void Init();
    void Show();
    void InitData();
    void Close() { InitData(); }
    void AddFriend(QeUIL_Community_FriendItem* item);
    void OnClick_Btn_Delete();

    [[nodiscard]] std::optional<int64_t> p_friendUserNum() const { return _friendUserNum; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_FriendInfoBox_InfoBox>(*this);
    }

private:
    engine::Ref<engine::SceneObject> _noData;
    engine::Ref<engine::SceneObject> _info;
    engine::Ref<QeUIL_Community_FriendItem> _item;
    std::optional<int64_t> _friendUserNum;
    bool _initialised = false;
};

// The delete list of the info box: up to REMOVE_COUNT friends gathered and deleted at once.
class QeUIL_Community_FriendInfoBox_DeleteBox : public engine::Component
{
public:
    static constexpr size_t REMOVE_COUNT = 5;

    void Init();
    void Show();
    void InitData();
    void Close() { InitData(); }
    // Toggles the row's friend in the selection; a sixth friend is ignored.
    void AddFriend(QeUIL_Community_FriendItem* item);
    void SetTitle(size_t count);
    void SetRemoveUI();
    void RemoveItem(int64_t num);
    void OnClick_Btn_DeleteAll();

    // The selected friends' user numbers, in selection order.
    [[nodiscard]] std::vector<int64_t> p_selection() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_FriendInfoBox_DeleteBox>(*this);
    }

private:
    struct Selected
    {
        int64_t userNum = 0;
        std::string nickname;
        engine::Ref<QeUIL_Community_FriendItem> row;
    };
    static void HideMarker(const Selected& selected);

    engine::Ref<engine::ui::UILabel> _title;
    engine::Ref<engine::SceneObject> _noData;
    engine::Ref<engine::SceneObject> _list;
    std::vector<engine::Ref<QeUIL_Community_RemoveUserItem>> _rows;
    std::vector<Selected> _selection;
    bool _initialised = false;
};

// The info box beside the friend list: the details tab and the delete tab.
class QeUIL_Community_FriendInfoBox : public engine::Component
{
public:
    void Init();
    void SetFriendItem(QeUIL_Community_FriendItem* item);
    void OnClick_Btn_Tab_1();
    void OnClick_Btn_Tab_2();

    [[nodiscard]] QeUIL_Community_FriendInfoBox_InfoBox* p_infoBox() const { return _infoBox.Get(); }
    [[nodiscard]] QeUIL_Community_FriendInfoBox_DeleteBox* p_deleteBox() const { return _deleteBox.Get(); }
    [[nodiscard]] bool p_deleteShown() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_FriendInfoBox>(*this);
    }

private:
    void Bind();

    engine::Ref<QeUIL_Community_FriendInfoBox_InfoBox> _infoBox;
    engine::Ref<QeUIL_Community_FriendInfoBox_DeleteBox> _deleteBox;
    bool _bound = false;
};

// The friend tab of the community screen: the friend list, loaded each time the tab is shown, and
// the info box. Deleting needs no confirmation.
class QeUIL_CommunityPart_Friend : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
    // Fills the list from QePlayerInfo::p_listFriends.
    void SetUI();
    void SelectItem(QeUIL_Community_FriendItem* item);

    [[nodiscard]] QeUIL_Community_FriendInfoBox* p_infoBox() const { return _infoBox.Get(); }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    // The rows that show a friend now.
    [[nodiscard]] std::vector<QeUIL_Community_FriendItem*> p_rows() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_CommunityPart_Friend>(*this);
    }

private:
    void Bind();

    engine::Ref<engine::ui::UILabel> _title;
    engine::Ref<engine::ui::UILabel> _noData;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<QeUIL_Community_FriendInfoBox> _infoBox;
    std::shared_ptr<std::vector<FriendInformation>> _shown =
        std::make_shared<std::vector<FriendInformation>>();
    bool _shownOnce = false;
    bool _bound = false;
};
