#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"
#include "ui/screens/QeUIPopup.h"

#include <optional>

namespace engine::ui
{
class UIInput;
class UILabel;
class UITable;
} // namespace engine::ui

// The nickname change popup (NickChange, "UIL_NickChangePopup"), opened with an owned nickname
// change ticket: it binds a copy of the ticket, asks for the new name and shows "확인" on the
// confirm button's caption, as the change is paid with the ticket. Opening it again with the
// ticket's goods keeps the bound ticket and empties the input. Main thread only.
//
// This is its first form: the confirm button does not yet test or send the name (the profile's
// nickname rules and requests complete it); it logs instead.
class QeUIL_NickChangePopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes the ticket as an InvenGoods (or a pointer to one), or its Goods to open it again.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void OnClickButton();
    // Empties the instruction line and the caption.
    void Reset();

    const std::optional<Varnholt::Model::InvenGoods>& p_bindGoods() const { return _bindGoods; }

private:
    engine::Ref<engine::ui::UILabel> _textLabel;
    engine::Ref<engine::ui::UIInput> _nameInput;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    std::optional<Varnholt::Model::InvenGoods> _bindGoods;
};
