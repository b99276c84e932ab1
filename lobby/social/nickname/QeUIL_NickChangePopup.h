#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Goods.h"
#include "ui/screens/QeUIPopup.h"

#include <memory>
#include <optional>
#include <string>

struct RequestDelegateError;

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
// Confirming tests the name against the nickname rules (a broken rule: its box, then the popup
// again, empty), asks the server whether it is free, asks the player to confirm and then changes
// it; the inventory is asked again afterwards, as the ticket was used. A name the server refuses
// gets the "in use" box and the popup again; a failed connection has had the central handling's
// box already, so the popup then stays as it was.
class QeUIL_NickChangePopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes the ticket as an InvenGoods (or a pointer to one), or its Goods to open it again.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void OnClickButton();
    void OnClickCloseButton() { Close(); }
    // Empties the instruction line and the caption.
    void Reset();

    // What the change request's answer does: exactly one of the two is set. Public so that an
    // answer the central handling keeps (the 9133 shortage) can be handed to it.
    void OnChangeNickName(const std::shared_ptr<const std::string>& nickname,
                          const RequestDelegateError* error);

    const std::optional<Varnholt::Model::InvenGoods>& p_bindGoods() const { return _bindGoods; }
    [[nodiscard]] std::string p_inputText() const;

private:
    engine::Routine CheckExistNickName(std::string hopeNick);
    void ChangeNickName(const std::string& hopeNick);
    // The held ticket's popup again, input emptied.
    void ReopenEmpty();

    engine::Ref<engine::ui::UILabel> _textLabel;
    engine::Ref<engine::ui::UIInput> _nameInput;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    std::optional<Varnholt::Model::InvenGoods> _bindGoods;
};
