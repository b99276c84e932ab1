/*
 * Drives a purchase confirmation from a single PopupData record. _Awake binds the widgets and
 * wires the buttons, and it has to run before _SetData can show anything. Each _SetData hides the
 * switchable objects and turns on what the record calls for: first the picture or message-only
 * layout, then the price or OK button. Both buttons end in OnClick_Btn_Purchase, which hands
 * control to the record's callback and then closes the popup.
 */
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/widgets/QeUIButton.h"

namespace ew = experiment_widgets;

void QeUIL_Simple_Purchase_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_Simple_Purchase_Popup> self(this);
    // Wraps a handler in a click action that holds a reference to the popup, so a click that
    // arrives after the popup is gone does nothing.
    auto bind = [self](void (QeUIL_Simple_Purchase_Popup::*handler)())
    {
        return [self, handler]
        {
            if (QeUIL_Simple_Purchase_Popup* popup = self.Get())
                (popup->*handler)();
        };
    };
    SetCloseButton("BTN_Close");
    _grpTag = engine::Ref<engine::SceneObject>(ew::Find(root, "GRP"));
    _includeImage = engine::Ref<engine::SceneObject>(ew::Find(root, "IncludeImage"));
    _imageSprite = engine::Ref<engine::ui::UISprite>(ew::Sprite(_includeImage.Get(), "Sprite_Icon"));
    _toolTipButton = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(_includeImage.Get(), "Button_ToolTip", bind(&QeUIL_Simple_Purchase_Popup::OnClick_Btn_ToolTip)));
    // Both layouts have a child called Label_Message, so each is looked up under its own parent; a
    // search from the root could not tell them apart.
    _imageMessage = engine::Ref<engine::ui::UILabel>(ew::Label(_includeImage.Get(), "Label_Message"));
    _onlyMessage = engine::Ref<engine::SceneObject>(ew::Find(root, "OnlyMessage"));
    _onlyMessageLabel = engine::Ref<engine::ui::UILabel>(ew::Label(_onlyMessage.Get(), "Label_Message"));
    _purchaseButton = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Button_Purchase", bind(&QeUIL_Simple_Purchase_Popup::OnClick_Btn_Purchase)));
    // Without a table _priceTable stays empty, and UpdateButtonData skips the layout step.
    if (engine::SceneObject* table = ew::Find(_purchaseButton.Get(), "Table"))
        _priceTable = engine::Ref<engine::ui::UITable>(table->GetComponent<engine::ui::UITable>());
    _priceIcon = engine::Ref<engine::ui::UISprite>(ew::Sprite(_purchaseButton.Get(), "Sprite_Icon"));
    _priceLabel = engine::Ref<engine::ui::UILabel>(ew::Label(_purchaseButton.Get(), "Label"));
    _okButton = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Button_OK", bind(&QeUIL_Simple_Purchase_Popup::OnClick_Btn_Purchase)));
    ew::SetText(ew::Label(_okButton.Get(), "Label"), LocalizationDB::Dynamic("확인"));
}

// The update methods mostly switch objects on, so anything left visible by an earlier record would
// remain beside the new one.
void QeUIL_Simple_Purchase_Popup::Clear()
{
    for (const engine::Ref<engine::SceneObject>* object :
         {&_grpTag, &_includeImage, &_toolTipButton, &_onlyMessage, &_purchaseButton, &_okButton})
        ew::SetActive(object->Get(), false);
}

void QeUIL_Simple_Purchase_Popup::_SetData(const std::any& data)
{
    Clear();
    // The pointer form of any_cast gives null for an empty any or another type, where the
    // reference form would throw.
    const PopupData* popupData = std::any_cast<PopupData>(&data);
    if (popupData == nullptr)
    {
        // Drops the earlier record together with its callback, so that action can no longer be run
        // from this popup.
        _data = PopupData{};
        return;
    }
    _data = *popupData;
    // Tests whether an atlas was given, not its text: an empty string still selects the picture
    // layout.
    if (_data.atlas)
        UpdateImgData();
    else
        UpdateOnlyMsgData();
    UpdateButtonData();
}

// Needs _data.atlas to be set, as it is dereferenced without a test; _SetData ensures this.
void QeUIL_Simple_Purchase_Popup::UpdateImgData()
{
    ew::SetActive(_grpTag.Get(), _data.isShowGrpTag);
    ew::SetActive(_includeImage.Get(), true);
    if (engine::ui::UISprite* sprite = _imageSprite.Get())
    {
        sprite->SetAtlasName(*_data.atlas);
        sprite->SetSpriteName(_data.spriteName);
    }
    ew::SetText(_imageMessage.Get(), _data.message);
    ew::SetActive(_toolTipButton.Get(), _data.isShowToolTip);
}

// isShowGrpTag and isShowToolTip have no effect in this layout, as Clear has hidden their objects.
void QeUIL_Simple_Purchase_Popup::UpdateOnlyMsgData()
{
    ew::SetActive(_onlyMessage.Get(), true);
    ew::SetText(_onlyMessageLabel.Get(), _data.message);
}

// The price text decides the button, not isFree. A price of "0" with isFree set shows the price
// button with an empty icon name, while an empty price shows the OK button whatever isFree says.
void QeUIL_Simple_Purchase_Popup::UpdateButtonData()
{
    if (_data.price.empty())
    {
        ew::SetActive(_okButton.Get(), true);
    }
    else
    {
        ew::SetActive(_purchaseButton.Get(), true);
        if (engine::ui::UISprite* icon = _priceIcon.Get())
            icon->SetSpriteName(_data.isFree ? std::string() : PurcharseMethodExtension::GetSpriteName(_data.purchaseMethod));
    }
    ew::SetText(_priceLabel.Get(), _data.price);
    // Laid out after the icon and the label have changed, so the row is arranged for the new
    // content.
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
}

void QeUIL_Simple_Purchase_Popup::OnClick_Btn_Purchase()
{
    // The popup may be reused by the action (another confirmation), so it is taken first.
    std::function<void()> callback = std::move(_data.callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; another
    // press then finds nothing to run.
    _data.callback = nullptr;
    if (callback)
        callback();
    Close();
}

// Passes on a text key, unlike the message, which is ready text. Without a tooltip box the click
// does nothing.
void QeUIL_Simple_Purchase_Popup::OnClick_Btn_ToolTip()
{
    if (auto* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText(_data.toolTipKey, _toolTipButton.Get(), E_DIRECTION::BottomLeft);
}
