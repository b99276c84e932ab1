#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "lobby/decoration/QeUIL_ResearchRoomItemViewer.h"
#include "model/records/Goods.h"
#include "model/records/LabGoods.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
namespace ui
{
class UIBoxCollider;
class UILabel;
class UIPanel;
class UISprite;
class UITable;
class UITexture;
} // namespace ui
} // namespace engine
class QeUIL_ResearchRoomItemViewer;
class QeUIL_SimpleComboBox;
struct FurnitureType;

VH_ENUM(QeE_AVATAR_ROOM_TYPE, int32_t, NONE = 0, ROOM_1 = 1, ROOM_2 = 2, ROOM_3 = 3, ROOM_4 = 4, ROOM_5 = 5,
        ROOM_6 = 6, ROOM_7 = 7, ROOM_8 = 8, ROOM_9 = 9, ROOM_EMPTY = 10)

// The avatar rooms screen (L_SDRoom, template "UIL_SDRoom"): up to nine rooms (labs of type
// AVATAR, in lab-number order), each with its background picture "Room", its furniture on the
// layers "BackwardFurniture" and "ForwardFurniture" and up to four avatars made by the
// SDCharacterManager of "Avatars". The navigation bar "NaviBar" holds "Avatar", "Furniture",
// "Screenshot" and the room combo box "RoomComboBox", whose last entry "+" sells one more room
// ("ALE001"). The item viewer "SDRoomItemViwer" places furniture and avatars; the room is saved
// when it closes. The avatar music plays while the screen is shown, unless match-making waits.
// Main thread only.
class QeUIL_SDRoom : public QeUIScene
{
public:
    static constexpr int32_t MAX_ROOM_COUNT = 9;
    static constexpr const char* kRoomProduct = "ALE001";

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override;

    void SetData(bool isInitSelect);
    void SetGoodsList();
    void UpdateCombobox(const std::vector<Varnholt::Model::LabGoods>& avatarGoods, bool isInitSelect,
                        size_t updateIndex);
    void InitLab(const Varnholt::Model::LabGoods& lab);
    void SetViewerInfoList();
    // The shown room: the room at _selectRoomType - 1, the first room when the selection is NONE,
    // above 9 or beyond the list; null without rooms. Valid until the room list changes.
    [[nodiscard]] const Varnholt::Model::LabGoods* GetCurrentLab() const;
    // Buys one more room.
    void AddLab();
    void RefreshViewer(QeE_VIEWER_TYPE type);

    void OnClickCloseButton();
    void OnClickAvatarButton();
    void OnClickFurnitureButton();
    void OnClickScreenShotButton();
    void OnClickComboBox(const QeDropDownValue& roomType);
    void OnClickReverseButton();
    void SetReverseButton(bool isActive);
    void SetActiveUI(bool isActive);

    // The layers of the shown room's furniture (pieces of panel 40 and above go in front).
    [[nodiscard]] engine::SceneObject* p_backwardFurniture() const { return _backwardFurniture.Get(); }
    [[nodiscard]] engine::SceneObject* p_forwardFurniture() const { return _forwardFurniture.Get(); }
    [[nodiscard]] QeE_AVATAR_ROOM_TYPE p_selectRoomType() const { return _selectRoomType; }
    [[nodiscard]] const std::vector<Varnholt::Model::LabGoods>& p_cacheLabGoodsList() const
    {
        return _cacheLabGoodsList;
    }
    [[nodiscard]] const std::vector<QeUIL_DropDown_Panel::DropDownData>& p_comboBoxItemList() const
    {
        return _comboBoxItemList;
    }
    [[nodiscard]] QeUIL_ResearchRoomItemViewer* p_itemViewer() const { return _itemViewer.Get(); }
    [[nodiscard]] QeUIL_SimpleComboBox* p_roomComboBox() const { return _roomComboBox.Get(); }
    [[nodiscard]] bool IsNaviShown() const;
    [[nodiscard]] bool IsRoomClickable() const;

    // For tests: a selection as the screen keeps it.
    void SelectForTest(QeE_AVATAR_ROOM_TYPE type) { _selectRoomType = type; }

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_SDRoom>(*this);
    }

private:
    [[nodiscard]] static bool IsMatchingWaiting(bool isShowPopup);
    void OpenPurchasePopup();

    engine::Ref<engine::SceneObject> _sdRoomNaviBar;
    std::vector<Varnholt::Model::LabGoods> _cacheLabGoodsList;
    engine::Ref<QeUIL_ResearchRoomItemViewer> _itemViewer;
    engine::Ref<engine::SceneObject> _reverseButton;
    engine::Ref<engine::SceneObject> _leftAnchor;
    engine::Ref<engine::SceneObject> _rightAnchor;
    engine::Ref<QeUIL_SimpleComboBox> _roomComboBox;
    std::vector<QeUIL_DropDown_Panel::DropDownData> _comboBoxItemList;
    engine::Ref<engine::ui::UITexture> _roomBackgroundTexture;
    engine::Ref<engine::ui::UIBoxCollider> _backgroundCollider;
    QeE_AVATAR_ROOM_TYPE _selectRoomType = QeE_AVATAR_ROOM_TYPE::NONE;
    std::vector<const FurnitureType*> _cacheFurnitureTypeList;
    std::vector<Varnholt::Model::InvenGoods> _cacheAvatarList;
    engine::Ref<engine::SceneObject> _backwardFurniture;
    engine::Ref<engine::SceneObject> _forwardFurniture;
    std::string _backwardName = "BackwardFurniture";
    std::string _forwardName = "ForwardFurniture";
};

// The price-and-buy popup of one more avatar room (template "UIL_SDRoom_Simple_Purchase_Popup"):
// the message "OnlyMessage/Label_Message", and the button "Button_Purchase" with the product's
// currency icon "Sprite_Icon" and price "Label" in its "Table"; "BTN_Close" closes without buying.
// Main thread only.
class QeUIL_SDRoomSimplePurchasePopup : public QeUIPopup
{
public:
    static constexpr int MIN_PANEL_DEPTH = 61;

    struct Data
    {
        Varnholt::Model::Product product;
        std::string message;
        std::function<void()> okCallback;
        std::function<void()> cancelCallback;
    };

    void _Awake() override;
    void _SetData(const std::any& data) override;
    // After the fade-out: the cancel action unless the player bought.
    void _Close() override;
    void OnClickPurchaseButton();

    [[nodiscard]] std::string PriceText() const;
    [[nodiscard]] std::string IconName() const;
    [[nodiscard]] std::string MessageText() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_SDRoomSimplePurchasePopup>(*this);
    }

private:
    engine::Ref<engine::ui::UILabel> _messageLabel;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UISprite> _assetSprite;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::ui::UIPanel> _mainPanel;
    bool _isOk = false;
    std::function<void()> _bindOkCallback;
    std::function<void()> _bindCancelCallback;
};
