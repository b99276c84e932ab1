#pragma once

#include "input/BaseKeyController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CharacterCursorController;

// The character panel's key handling: what the bound keys do while the character panel is the
// match screen's state. Its take-off goes by the tag of the cursor node the key cursor stands on
// ("weapon", "arm", "trinket", "head", "cloth", "leg"), the same slots the panel's own release
// buttons take off. While the give-up question shows, the give-up and close keys answer it.
// Main thread only.
//
// Handlers answer whether the next handler of the controller may run: true when their key did
// not go down this frame, false when they acted.
class CharacterStateKeyController final : public BaseKeyController
{
public:
    enum class InnerState : int32_t
    {
        CHARACTER = 0,
        GIVEUP_POPUP = 1,
    };

    // Builds the panel's cursor graph from the character panel as it is now.
    CharacterStateKeyController();
    ~CharacterStateKeyController() override;

    // While the older popup shows, the cursor hides (once) and the state becomes the give-up
    // question's; then the item popup, the crafting book, the character panel, else BASIC.
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

    // The take-off key: with the panel in front (not the give-up question) the slot under the
    // cursor is taken off; a cursor on no slot takes nothing off. The click sounds in every case.
    bool OnCharacterUnEquip(bool keyDown, std::string_view cursorTag);

    [[nodiscard]] ICursorController* p_cursorController() const;

    InnerState state = InnerState::CHARACTER;
    // The tag the cursor stood on at the last select.
    std::string lastNode;

private:
    std::unique_ptr<CharacterCursorController> cursorController;
};
