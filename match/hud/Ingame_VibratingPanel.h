#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <string>

// A match panel that can show a text as a red warning title and shake. This form keeps the last
// warning it showed and how many it showed.
template <class T> class Ingame_VibratingPanel : public Ingame_Panel<T>
{
public:
    void Vibration(const std::string& text)
    {
        _lastWarning = "[DD5817FF]" + text + "[-]";
        ++_warningCount;
    }
    [[nodiscard]] const std::string& p_lastWarning() const { return _lastWarning; }
    [[nodiscard]] int32_t p_warningCount() const { return _warningCount; }

private:
    std::string _lastWarning;
    int32_t _warningCount = 0;
};
