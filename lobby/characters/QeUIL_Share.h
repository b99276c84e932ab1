#pragma once

#include "engine/runtime/Ref.h"
#include "match/presentation/result/QeUI_Share.h"

namespace engine::ui
{
class UILabel;
}

// The lobby's share card of a character: the skin chosen in the character detail screen's skin
// strip, drawn by the card's renderer, with the player's nickname, title and the skin's name.
// Layout beside the base's: "Label_Name", "Label_Skin", "Sprite_Title", "Sprite_Title_Label".
// Main thread only.
class QeUIL_Share : public QeUI_Share
{
public:
    // Fills the card from the detail screen's selected skin; without the screen or its strip
    // only the texts of the player are filled (logged).
    void SetInfo() override;
    void _Awake() override;
    // Refused (false) while a capture runs; otherwise the card closes and the key is taken.
    bool _OnBack() override;

    engine::ui::UILabel* SkinLabel() const { return _skinLabel.Get(); }

private:
    engine::Ref<engine::ui::UILabel> _skinLabel;
};
