#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The character panel's key handling: what the bound keys do while the character panel is the
// match screen's state. Its take-off goes by the tag of the cursor node the key cursor stands on
// ("weapon", "arm", "trinket", "head", "cloth", "leg"), the same slots the panel's own release
// buttons take off. Main thread only.
//
// Handlers answer whether the next handler of the controller may run: true when their key did
// not go down this frame, false when they acted.
class CharacterStateKeyController
{
public:
    enum class InnerState : int32_t
    {
        CHARACTER = 0,
        GIVEUP_POPUP = 1,
    };

    // The take-off key: with the panel in front (not the give-up question) the slot under the
    // cursor is taken off; a cursor on no slot takes nothing off. The click sounds in every case.
    bool OnCharacterUnEquip(bool keyDown, std::string_view cursorTag);

    InnerState state = InnerState::CHARACTER;
    // The tag the cursor stood on at the last select.
    std::string lastNode;
};
