#pragma once

#include "match/hud/Ingame_Panel.h"

// The emoji choice beside the HUD's chat button. This form opens and closes the choice; the emoji
// themselves and their limit come with the panel's full form.
class Ingame_Emoji : public Ingame_Panel<Ingame_Emoji>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    // Opens the choice as a popup.
    void OpenSelectEmoji() { openPopup(); }
    void CloseSelectEmoji() { close(); }
    [[nodiscard]] bool IsOpen() const { return IsOpened(); }
};
