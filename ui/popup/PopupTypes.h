#pragma once

#include "engine/reflect/Enum.h"
#include "engine/ui/Color.h"
#include "model/records/PopupButtonStyle.h"

#include <cstdint>
#include <string>

// How many buttons a popup of the older builder shows.
VH_ENUM(ButtonCountType, int32_t, NONE = 0, ONE = 1, TWO = 2)
// How a popup's title line looks; NOTITLE shows none in the content.
VH_ENUM(PopupTitleType, int32_t, DEFAULT = 0, NOTITLE = 1, ERROR = 2)

struct PopupTitleTypeExtension
{
    // The title's colour as six hex digits for the label markup; white for any other value.
    static std::string GetFontColor(PopupTitleType titleType);
};

// The look of each button style. Battle scenes (match, observer, story, prologue) give every style
// the in-match sprite and colours; the size always follows the style. A style outside the table
// is white.
struct PopupButtonStyleExtention
{
    struct Size
    {
        int width = 0;
        int height = 0;
    };
    static std::string GetSpriteName(PopupButtonStyle style, bool battleScene);
    static Size GetSize(PopupButtonStyle style);
    static engine::Color GetButtonColor(PopupButtonStyle style, bool battleScene);
    static engine::Color GetLabelEffectColor(PopupButtonStyle style, bool battleScene);
    static engine::Color GetLabelColor(PopupButtonStyle style, bool battleScene);
    // POSITIVE_SMALL and NEGATIVE_SMALL show a plain label; the buy styles an icon and a price.
    static bool IsPlain(PopupButtonStyle style);
};

// Which scene the popup parts dress for: the scene loaded now, not the one last asked for.
namespace PopupScene
{
// Match, observer, story or prologue.
[[nodiscard]] bool IsBattle();
[[nodiscard]] bool IsLobby();
[[nodiscard]] bool IsStart();
} // namespace PopupScene
