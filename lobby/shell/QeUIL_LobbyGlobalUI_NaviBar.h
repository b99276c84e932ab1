#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_GoodsItem.h"
#include "ui/screens/QeE_UI_SCENE.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class UISprite;
class UITable;
} // namespace engine::ui

namespace Varnholt::Model
{
struct UserAsset;
}

// The navigation bar of the lobby overlay: the player's profile line, a strip of currency cells
// chosen per screen, a drop-down list of every currency, a collapsed menu of ten entries with red
// dots, the back and home buttons and a record button. The cells follow the signed-in user: any
// change of its balance handed to the account (QePlayerInfo::UpdateUserData, as every currency
// header of an answer is) redraws them, pending previews kept. Screens that change the player's
// goods on the server may call GoodsListRefresh afterwards; a screen previewing a cost calls
// UpdateGoods.
// Children are found by name when the bar wakes (a missing one is logged and skipped). Main thread
// only.
class QeUIL_LobbyGlobalUI_NaviBar : public engine::Component
{
public:
    using GoodsType = QeUIL_LobbyGlobalUI_GoodsItem::QeE_GOODS_TYPE;

    // The per-screen set-up: buttons, profile line, background alpha, the strip's currencies, a
    // full refresh and the windows closed; the strip stays hidden while match-making waits.
    void ChangeScene(QeE_UI_SCENE type, QeE_UI_PART part);
    // Every drop-down cell, then every strip cell, shows the current amount again and drops its
    // pending change. The argument is not read: the cells read the signed-in user.
    void GoodsListRefresh(const Varnholt::Model::UserAsset* userAsset = nullptr);
    // Every cell of the kind adds the change to its pending change.
    void UpdateGoods(GoodsType goodsType, int32_t changeGoodsCount);
    // Every cell shows the stored amount again, its pending change kept.
    void ShowGoodsCounts();
    // Nickname, researcher title, league marks and points.
    void SetPlayerProfile();
    // Hides the menu and drop-down windows, then re-evaluates the menu red dots.
    void Close();
    // Mailbox (new post), settings (unread support messages), collection (a collection reward);
    // the menu button's dot when any of them shows.
    void RefreshRedDot();
    void ActiveGoods(bool isActive);
    void UIActive(bool active);
    void SetActiveProfile(bool isActive);
    // True when an open window was closed by the key.
    [[nodiscard]] bool OnBack();

    // Some attendance event of the event view runs: there are records, none of them is a season
    // vote, and one is not expired.
    [[nodiscard]] static bool IsExistAttendanceEvent();
    [[nodiscard]] static bool IsExistEvent();

    // The strip's currencies on a screen, left to right (empty: the strip is hidden).
    [[nodiscard]] static std::vector<GoodsType> GoodsForScene(QeE_UI_SCENE type, QeE_UI_PART part);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_LobbyGlobalUI_GoodsItem>>& p_listMainGoods() const
    {
        return _listMainGoods;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_LobbyGlobalUI_GoodsItem>>& p_listGoods() const
    {
        return _listGoods;
    }
    // The red dot of a menu entry, or null when the entry has none.
    [[nodiscard]] engine::SceneObject* MenuRedDot(const std::string& entry) const;

protected:
    void Awake() override;
    void Start() override;
    // A press of the primary pointer outside every collider tagged "Navibar_Box" closes an open
    // window.
    void Update() override;

private:
    void WireMenu();
    void OnClickMenu(const std::string& entry);
    void ToggleHamburger();
    void ToggleGoodsList();
    void MakeDropDownCells();
    void SetMainGoods(const std::vector<GoodsType>& goods);
    void SetObjectActive(const engine::Ref<engine::SceneObject>& object, bool active);
    [[nodiscard]] bool IsAnyWindowOpen() const;

    engine::Ref<engine::ui::UITable> _tbMainGoods;
    std::vector<engine::Ref<QeUIL_LobbyGlobalUI_GoodsItem>> _listMainGoods;
    std::vector<engine::Ref<QeUIL_LobbyGlobalUI_GoodsItem>> _listGoods;
    engine::Ref<engine::SceneObject> _buffUI;
    engine::Ref<engine::ui::UISprite> _sprBG;
    engine::Ref<engine::SceneObject> _goBtnBack;
    engine::Ref<engine::SceneObject> _goBtnHome;
    engine::Ref<engine::SceneObject> _goProfile;
    engine::Ref<engine::SceneObject> _goBtnRecord;
    engine::Ref<engine::SceneObject> _hamburgerBtnObj;
    engine::Ref<engine::SceneObject> _goHamburgerRedDot;
    engine::Ref<engine::SceneObject> _goHamburgerWinodw;
    engine::Ref<engine::SceneObject> _goodsListBtnObj;
    engine::Ref<engine::SceneObject> _goGoodsList;
    engine::Ref<engine::SceneObject> _goGoodsListWinodw;
    std::map<std::string, engine::Ref<engine::SceneObject>> _dicHamburgerRedDot;
    bool _isBuilt = false;
    bool _isStarted = false;
    engine::Subscription _onUserData;
};
