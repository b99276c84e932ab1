#pragma once

#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"

#include <array>

namespace Varnholt::Model
{
struct Goods;
}

// The first-purchase page: the three characters of the first-purchase reward with their names,
// titles and gem prices; its button leads to the shop's real-money part. Whenever the page is
// hidden (another page shown, the queue closed, or made while another page is current) it writes
// today's day of the month as the day the offer was last shown, so that the lobby offers it again
// on another day only.
class QeUIL_Lobby_EventBannerPopup_FirstInApp : public QeUIL_Lobby_EventBannerPopup_Base
{
public:
    // One character cell ("CharacterInfo_01" to "_03").
    struct CharacterInfoItem
    {
        engine::Ref<engine::ui::UILabel> nameLabel;
        engine::Ref<engine::ui::UILabel> dialogueLabel;
        engine::Ref<engine::ui::UILabel> gemLabel;
        engine::Ref<engine::ui::UILabel> freeLabel;
        // Without goods the name, title and gem texts are emptied.
        void SetData(const Varnholt::Model::Goods* goods);
    };
    // The character classes of the three cells, in order.
    static constexpr std::array<int32_t, 3> kCellClasses{31, 33, 34};

    void SetData(const PopupInfo& info) override;
    void OnClick_Btn_Buy() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::array<CharacterInfoItem, 3> _characterItems;
};
