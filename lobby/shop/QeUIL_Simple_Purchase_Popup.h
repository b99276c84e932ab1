#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/PurchaseMethod.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// The generic buy confirmation: a ready message (with or without a picture), a price button with
// the currency's icon (or an OK button when there is no price) and the caller's action, run when
// the price or OK button is pressed, after which the popup closes. The close button and the back
// key close it without the action. Main thread only.
class QeUIL_Simple_Purchase_Popup : public QeUIPopup
{
public:
    struct PopupData
    {
        // Shown as it stands: the caller localises it.
        std::string message;
        // The atlas of the picture; none selects the message-only layout.
        std::optional<std::string> atlas;
        std::string spriteName;
        Varnholt::Model::PurchaseMethod purchaseMethod = Varnholt::Model::PurchaseMethod::NONE;
        // Empty shows the OK button in place of the price button.
        std::string price;
        bool isShowToolTip = false;
        std::string toolTipKey;
        std::function<void()> callback;
        bool isShowGrpTag = false;
        // The price button without a currency icon.
        bool isFree = false;
    };

    void _Awake() override;
    // Takes a PopupData; anything else leaves the popup cleared.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    // The price and OK buttons: the action (when given), then the popup closes.
    void OnClick_Btn_Purchase();
    void OnClick_Btn_ToolTip();

    [[nodiscard]] const PopupData& p_data() const { return _data; }

private:
    void Clear();
    void UpdateImgData();
    void UpdateOnlyMsgData();
    void UpdateButtonData();

    PopupData _data;
    engine::Ref<engine::SceneObject> _grpTag;
    engine::Ref<engine::SceneObject> _includeImage;
    engine::Ref<engine::ui::UISprite> _imageSprite;
    engine::Ref<engine::SceneObject> _toolTipButton;
    engine::Ref<engine::ui::UILabel> _imageMessage;
    engine::Ref<engine::SceneObject> _onlyMessage;
    engine::Ref<engine::ui::UILabel> _onlyMessageLabel;
    engine::Ref<engine::SceneObject> _purchaseButton;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UISprite> _priceIcon;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::SceneObject> _okButton;
};
