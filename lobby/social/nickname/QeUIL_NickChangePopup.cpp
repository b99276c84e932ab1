#include "lobby/social/nickname/QeUIL_NickChangePopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

using Varnholt::Model::Goods;
using Varnholt::Model::InvenGoods;

void QeUIL_NickChangePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "TextLabel", _textLabel);
    (void)QeOverlayChildren::Find(root, "NameInput", _nameInput);
    (void)QeOverlayChildren::Find(root, "PriceTable", _priceTable);
    (void)QeOverlayChildren::Find(root, "PriceLabel", _priceLabel);
    const engine::Ref<QeUIL_NickChangePopup> me(this);
    (void)QeUIButton::EventClick(root, "ConfirmButton",
                                 [me]
                                 {
                                     if (QeUIL_NickChangePopup* popup = me.Get())
                                         popup->OnClickButton();
                                 });
}

void QeUIL_NickChangePopup::_SetData(const std::any& data)
{
    if (const auto* ticket = std::any_cast<const InvenGoods*>(&data); ticket != nullptr && *ticket != nullptr)
        _bindGoods = **ticket;
    else if (const auto* held = std::any_cast<InvenGoods>(&data))
        _bindGoods = *held;
    else if (const auto* goods = std::any_cast<Goods>(&data))
    {
        // Opened again after a box: the bound ticket stays when it is that goods.
        if (!_bindGoods || _bindGoods->goodsCode != goods->goodsCode)
            QeLogger::LogError("[QeUIL_NickChangePopup] reopened with goods it does not hold: " +
                               goods->goodsCode.value_or(""));
    }
    else
        QeLogger::LogError("[QeUIL_NickChangePopup] SetData expects a nickname ticket");

    if (engine::ui::UILabel* label = _textLabel.Get())
        label->SetText(LocalizationDB::Dynamic("변경할 이름을 입력해주세요."));
    if (engine::ui::UIInput* input = _nameInput.Get())
        input->SetValue("", false);
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText(LocalizationDB::Dynamic("확인"));
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
}

void QeUIL_NickChangePopup::OnClickButton()
{
    if (!_bindGoods)
    {
        QeLogger::LogError("_bindGoods is Null");
        return;
    }
    QeLogger::LogWarning("[QeUIL_NickChangePopup] changing the nickname is not available yet");
}

void QeUIL_NickChangePopup::Reset()
{
    if (engine::ui::UILabel* label = _textLabel.Get())
        label->SetText("");
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText("");
}

void QeUIL_NickChangePopup::_Close()
{
    Reset();
}
