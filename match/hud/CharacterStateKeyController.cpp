/*
 * Binds the character panel's keys to handlers and tells the match screen which state its panels
 * call for. The constructor registers the handlers, which read the inner state at the moment of a
 * press, so the same key can answer the give-up question or act on the panel. CheckState moves the
 * inner state to the question while the popup shows, and EnterState puts it back to CHARACTER. The
 * cursor's visibility follows along: the question hides it, and closing the question by key shows
 * it again.
 */
#include "match/hud/CharacterStateKeyController.h"

#include "input/CommandOverlay.h"
#include "input/Ingame_Cursor.h"
#include "input/TessInputManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/MatchCursorControllers.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/popup/PopUpControl.h"

namespace
{

using A = TessActionCode;

void ClickSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
}

bool CursorVisible()
{
    const Ingame_Cursor* cursor = Ingame_Cursor::Instance();
    return cursor != nullptr && cursor->isVisible();
}

bool PopupShown()
{
    // An open popup under an inactive parent does not count as shown. ClosePopup asks for less and
    // also closes one that is open but out of sight.
    const PopUpControl* popup = PopUpControl::inst();
    return popup != nullptr && popup->IsOpen() && popup->Owner()->ActiveInHierarchy();
}

void ClosePopup()
{
    if (PopUpControl* popup = PopUpControl::inst(); popup != nullptr && popup->IsOpen())
        popup->ClosePopUp();
}

} // namespace

CharacterStateKeyController::CharacterStateKeyController()
    : cursorController(MakeCursorController<CharacterCursorController>())
{
    DefAction(A::CURSOR_CANCEL,
              [this](const TessInput& input)
              {
                  // With the cursor hidden the press is not used up: true lets the next handler
                  // have it.
                  if (!input.isKeyDown() || !CursorVisible())
                      return true;
                  cursorController->Cancel();
                  IngamePanelManager::Instance().closeOpenedPanel();
                  return false;
              });
    DefAction(A::CURSOR_SELECT,
              [this](const TessInput& input)
              {
                  if (!input.isKeyDown() || !CursorVisible())
                      return true;
                  // The tag is read before Select() acts, so lastNode names the node the press was
                  // made on even if selecting moves the cursor.
                  lastNode = cursorController->GetCurrentNodeTag();
                  cursorController->Select();
                  return false;
              });
    // The base class gets a plain pointer, while the unique_ptr member stays the owner.
    BindCursor(cursorController.get());
    DefPress(A::CHARACTER_SELECT_GIVE_UP,
             []
             {
                 ClickSound();
                 if (Ingame_Basic* basic = Ingame_Basic::Instance())
                     basic->OnPopupGiveup();
             });
    DefPress(A::CHARACTER_GIVE_UP,
             [this]
             {
                 // The key works only as the answer to the question; in the CHARACTER state a
                 // press does nothing, not even a click sound.
                 if (state == InnerState::GIVEUP_POPUP)
                 {
                     ClickSound();
                     if (Ingame_Basic* basic = Ingame_Basic::Instance())
                         basic->OnClickGiveUp();
                     ClosePopup();
                 }
             });
    DefAction(A::CHARACTER_UNEQUIP, [this](const TessInput& input)
              { return OnCharacterUnEquip(input.isKeyDown(), cursorController->GetCurrentNodeTag()); });
    DefPress(A::CHARACTER_CLOSE,
             [this]
             {
                 if (state == InnerState::GIVEUP_POPUP)
                 {
                     ClosePopup();
                     if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
                         cursor->Show();
                 }
                 else
                     IngamePanelManager::Instance().closeOpenedPanel();
                 ClickSound();
             });
}

// Defined here because the header only forward-declares CharacterCursorController, and unique_ptr
// needs the complete type to delete it.
CharacterStateKeyController::~CharacterStateKeyController() = default;

ICursorController* CharacterStateKeyController::p_cursorController() const
{
    return cursorController.get();
}

bool CharacterStateKeyController::OnCharacterUnEquip(bool keyDown, std::string_view cursorTag)
{
    if (!keyDown)
        return true;
    if (state == InnerState::CHARACTER)
        if (Ingame_CharInfo* panel = Ingame_CharInfo::Instance())
            panel->ReleaseItemByKeyNode(cursorTag);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN);
    return false;
}

IngameState CharacterStateKeyController::CheckState()
{
    if (PopupShown())
    {
        // Tested before the state is overwritten, so the cursor is hidden on the change only and
        // not again on later calls while the popup stays up.
        if (state != InnerState::GIVEUP_POPUP)
            if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
                cursor->Hide();
        state = InnerState::GIVEUP_POPUP;
    }
    // The popup check above does not return: the question is an inner state only, and the match
    // state still comes from the panels. The order is the priority, so an item popup opened over
    // the character panel wins.
    const Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    if (popup != nullptr && popup->IsOpened())
        return IngameState::ITEMPOPUP;
    const Ingame_MakeItem* book = Ingame_MakeItem::Instance();
    if (book != nullptr && book->IsOpened())
        return IngameState::MAKE_ITEM;
    const Ingame_CharInfo* panel = Ingame_CharInfo::Instance();
    return panel != nullptr && panel->IsOpened() ? IngameState::CHARACTER : IngameState::BASIC;
}

void CharacterStateKeyController::EnterState()
{
    state = InnerState::CHARACTER;
    if (IsPlayerUsingPad())
    {
        cursorController->SetNode("weapon");
        if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
            cursor->Show();
    }
    // This check runs last and has the final say: a pad player whose overlay is absent or not in
    // pad use ends with the cursor on "weapon" but hidden.
    const CommandOverlay* overlay = CommandOverlay::Instance();
    if (overlay == nullptr || !overlay->IsUsingPad())
        if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
            cursor->Hide();
}

void CharacterStateKeyController::ExitState()
{
    cursorController->Cancel();
}
