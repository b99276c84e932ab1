#pragma once

#include "match/hud/Ingame_Panel.h"

#include <string>

// The match's text alert: one warning line shown over the HUD until it is closed. This form keeps
// the line it shows.
class PanelTextAlert : public Ingame_Panel<PanelTextAlert>
{
public:
    void Show(std::string text)
    {
        _text = std::move(text);
        openPopup();
    }
    [[nodiscard]] const std::string& p_text() const { return _text; }

protected:
    void OnClose() override { _text.clear(); }

private:
    std::string _text;
};
