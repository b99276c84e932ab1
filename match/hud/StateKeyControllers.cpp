/*
 * Turns command input into HUD actions, with a separate controller for each screen state handled
 * here. A constructor registers the handlers with DefAction or DefPress; CheckState reads from the
 * panels which state should hold now and answers its own state to stay. Where a controller has a
 * cursor, EnterState and ExitState place and cancel it. Panels are mostly looked up when a key
 * arrives, so a handler has to cope with a missing one. The idle controller tests for the widest
 * set of panels, while the others test a few and commonly fall back to BASIC, which is idle's own
 * answer.
 */
#include "match/hud/StateKeyControllers.h"

#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "input/CommandOverlay.h"
#include "input/CursorNode.h"
#include "input/Ingame_Cursor.h"
#include "input/TessInputManager.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_Choices.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"

namespace
{

using A = TessActionCode;
using S = IngameState;

void ClickSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
}

void CloseOpenPanel()
{
    IngamePanelManager::Instance().closeOpenedPanel();
}

// A missing cursor counts as hidden, so callers need no null test of their own before they choose
// between moving the cursor and placing it.
bool CursorVisible()
{
    const Ingame_Cursor* cursor = Ingame_Cursor::Instance();
    return cursor != nullptr && cursor->isVisible();
}

void HideCursor()
{
    if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
        cursor->Hide();
}

bool OverlayUsesPad()
{
    const CommandOverlay* overlay = CommandOverlay::Instance();
    return overlay != nullptr && overlay->IsUsingPad();
}

// Works for a panel class with a static Instance() and an IsOpened(). A panel that does not exist
// counts as closed, which lets the CheckState methods run while the HUD is only partly built.
template <class Panel> bool Opened()
{
    const Panel* panel = Panel::Instance();
    return panel != nullptr && panel->IsOpened();
}

bool CastingOpened()
{
    const CastingUI* casting = CastingUI::Instance();
    return casting != nullptr && casting->IsOpened();
}

// Called before an action that cannot run beside a cast, such as resting or a remembered search.
// With no cast open it does nothing, so callers need not test first.
void EndCastingIfOpen()
{
    if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
        casting->OnEnd();
}

bool BannerOpened()
{
    return Opened<GameOverEffect>() || Opened<GameWinEffect>();
}

bool InBattle()
{
    return Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle;
}

bool NavigatorListShown()
{
    const Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    return navigator != nullptr && navigator->IsOpendTargetSelectPanel();
}

// Key handlers ask the button's collider whether the command is available, so a key follows the
// same switch as the button on screen. A null collider counts as disabled.
bool ColliderEnabled(const engine::ui::UIBoxCollider* collider)
{
    return collider != nullptr && collider->Enabled();
}

// A null root, a path that finds nothing and an object without a collider give the same null,
// which ColliderEnabled then reads as disabled.
engine::ui::UIBoxCollider* ColliderUnder(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UIBoxCollider>() : nullptr;
}

// A collider of the main match panel as it is now; null without the panel or the element.
engine::ui::UIBoxCollider* HudCollider(const std::string& path)
{
    Ingame_Basic* basic = Ingame_Basic::Instance();
    return ColliderUnder(basic != nullptr ? basic->Owner() : nullptr, path);
}

bool PopupBuilderShown()
{
    const PopUpControl* popup = PopUpControl::inst();
    // Stricter than IsOpen alone: a popup that is open below a hidden parent does not count as
    // shown. ClosePopupBuilder tests just IsOpen, so it also closes such a popup.
    return popup != nullptr && popup->IsOpen() && popup->Owner()->ActiveInHierarchy();
}

void ClosePopupBuilder()
{
    if (PopUpControl* popup = PopUpControl::inst(); popup != nullptr && popup->IsOpen())
        popup->ClosePopUp();
}

// The crafting book's answer, shared by the search and the recipe tree.
S BookState()
{
    const Ingame_MakeItem* book = Ingame_MakeItem::Instance();
    if (book == nullptr || !book->IsOpened())
        return S::BASIC;
    const engine::SceneObject* search = book->Owner()->Find("SearchParent");
    const auto* widget = search != nullptr ? search->GetComponent<engine::ui::UIWidget>() : nullptr;
    // The book has two faces, told apart by the alpha of its search part: at 0.9 the answer is
    // ITEM_DIC, at 0.5 it is MAKE_ITEM. While the alpha changes, the state switches as it crosses
    // 0.8. A missing search part or widget means the recipe tree.
    return widget != nullptr && widget->Alpha() >= 0.8f ? S::ITEM_DIC : S::MAKE_ITEM;
}

// Cancel the cursor when it shows, then close the open panel.
bool CancelAndClose(const TessInput& input, ICursorController* cursor)
{
    if (!input.isKeyDown())
        return true;
    // The cursor is cancelled while its panel is still open, and a hidden cursor is left alone.
    // The panel closes in both cases, so one press is enough to leave.
    if (CursorVisible() && cursor != nullptr)
        cursor->Cancel();
    CloseOpenPanel();
    return false;
}

} // namespace

// ---- Idle ----

IdleStateKeyController::IdleStateKeyController()
    : cursorController(MakeCursorController<IdleCursorController>())
{
    // Read once, while the controller is built. Without the panel, or without one of the three
    // field buttons looked up below, the matching action is not registered at all, so the main
    // panel has to exist before this controller does.
    engine::SceneObject* basicPanel =
        Ingame_Basic::Instance() != nullptr ? Ingame_Basic::Instance()->Owner() : nullptr;
    DefAction(A::NONE,
              [](const TessInput&)
              {
                  // Answers false while a search is running or the main collider layer is shown,
                  // and true otherwise. A missing manager or layer does not block.
                  const SearchManager* search = SearchManager::Instance();
                  if (search != nullptr && search->GetSequence() == SearchManager::Sequence::Searching)
                      return false;
                  const Ingame_MainCollider* layer = Ingame_MainCollider::Instance();
                  return !(layer != nullptr && layer->IsShown());
              });
    DefAction(A::CASTRING_CANCLE,
              [](const TessInput& input)
              {
                  // With no cast open the press is answered with true, as input that this handler
                  // did not use. The test also guarantees that Instance() below is not null.
                  if (!input.isKeyDown() || !CastingOpened())
                      return true;
                  ClickSound();
                  CastingUI::Instance()->OnEnd();
                  return false;
              });
    DefAction(A::BASIC_SEARCH,
              [this](const TessInput& input)
              {
                  // The search needs a press, the panel and its readiness together. The cursor is
                  // reset before the search starts, so it does not stay on an inventory slot
                  // meanwhile.
                  Ingame_Basic* basic = Ingame_Basic::Instance();
                  if (!input.isKeyDown() || basic == nullptr || !basic->IsReadySearch())
                      return true;
                  ResetCursor();
                  if (SearchManager* search = SearchManager::Instance())
                      search->Search();
                  return false;
              });
    // Builds one handler per direction; the mover is captured by value because the handler
    // outlives this constructor. The first press only puts the cursor on the inventory, and later
    // ones move it: from outside, pressing UP twice selects "inven" and then moves up once.
    const auto slotMove = [this](CursorMover mover)
    {
        return [this, mover](const TessInput& input)
        {
            if (!input.isKeyDown())
                return true;
            if (cursorController->CheckNode("inven"))
                cursorController->Move(mover);
            else
                cursorController->SetNode("inven");
            return false;
        };
    };
    DefAction(A::BASIC_UP_ITEM_SLOT, slotMove(CursorMover::UP));
    DefAction(A::BASIC_DOWN_ITEM_SLOT, slotMove(CursorMover::DOWN));
    DefAction(A::BASIC_OPEN_MEMORY_BOX,
              [this](const TessInput& input)
              {
                  if (!input.isKeyDown())
                      return true;
                  // During a cast this key means cancel: the first press ends the cast and
                  // returns, and a second one is needed to open the memory box.
                  if (CastingOpened())
                  {
                      CastingUI::Instance()->OnEnd();
                      return false;
                  }
                  ResetCursor();
                  if (Ingame_Basic* basic = Ingame_Basic::Instance())
                      basic->OnClickRememberButton();
                  ClickSound();
                  return false;
              });
    DefPress(A::BASIC_OPEN_ALIVELIST,
             [this]
             {
                 ResetCursor();
                 if (Ingame_Basic* basic = Ingame_Basic::Instance())
                     basic->OnClickAliveList();
                 ClickSound();
             });
    if (engine::ui::UIBoxCollider* rest = ColliderUnder(basicPanel, "FieldCommand/Button_02"))
    {
        // The button is looked up once, but its collider is tested again at each press, since it
        // can be switched on and off during the match.
        engine::Ref<engine::ui::UIBoxCollider> collider(rest);
        DefAction(A::BASIC_OPEN_REST,
                  [this, collider](const TessInput& input)
                  {
                      if (!input.isKeyDown())
                          return true;
                      // Answers false although nothing happens: the press belongs to this command
                      // even while its button is disabled.
                      if (!ColliderEnabled(collider.Get()))
                          return false;
                      // A cast still open is ended before the rest panel is asked for. The map and
                      // stance handlers below leave a cast alone.
                      EndCastingIfOpen();
                      ResetCursor();
                      if (Ingame_Basic* basic = Ingame_Basic::Instance())
                          basic->OnClickRestBtn();
                      ClickSound();
                      return false;
                  });
    }
    if (engine::ui::UIBoxCollider* move = ColliderUnder(basicPanel, "FieldCommand/Button_01"))
    {
        engine::Ref<engine::ui::UIBoxCollider> collider(move);
        // DefPress takes a handler with no input and no result, so the key-down test and the
        // answer that the DefAction handlers write out are absent here.
        DefPress(A::BASIC_OPEN_MINIMAP,
                 [this, collider]
                 {
                     if (ColliderEnabled(collider.Get()))
                     {
                         ResetCursor();
                         if (Ingame_Basic* basic = Ingame_Basic::Instance())
                             basic->OnClickMoveBtn();
                         ClickSound();
                     }
                 });
    }
    if (engine::ui::UIBoxCollider* stance = ColliderUnder(basicPanel, "FieldCommand/Button_03"))
    {
        engine::Ref<engine::ui::UIBoxCollider> collider(stance);
        DefPress(A::BASIC_OPEN_STANCE,
                 [this, collider]
                 {
                     // The collider test encloses the sound as well, so a key for a disabled
                     // stance button gives no click and does not disturb the cursor.
                     if (ColliderEnabled(collider.Get()))
                     {
                         ResetCursor();
                         ClickSound();
                         if (Ingame_Basic* basic = Ingame_Basic::Instance())
                             basic->OnClickChangeStanceBtn();
                     }
                 });
    }
    DefPress(A::BASIC_OPEN_CHARACTER,
             [this]
             {
                 ResetCursor();
                 if (Ingame_Basic* basic = Ingame_Basic::Instance())
                     basic->OnClickMyInfo();
             });
    DefPress(A::BASIC_OPEN_NAVIGATION,
             [this]
             {
                 ResetCursor();
                 if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
                     navigator->OnOpenSelectPanel();
                 ClickSound();
             });
    // The skill buttons are made when the HUD sets the player's skills up, after this controller:
    // their colliders are looked up at the key.
    {
        DefAction(A::BASIC_USE_POTENTIAL,
                  [this](const TessInput& input)
                  {
                      if (!input.isKeyDown())
                          return true;
                      // Tested before the flag below is set, so a press on a disabled potential
                      // button cannot make the next field skill press go unused.
                      if (!ColliderEnabled(HudCollider("FieldCommand/Potential/Button")))
                          return false;
                      ResetCursor();
                      // Tells the field skill handler to skip one press. It is set before the
                      // potential is used, so it already holds if that key press reaches the other
                      // handler.
                      IsUsedPotential = true;
                      if (Ingame_Basic* basic = Ingame_Basic::Instance())
                          basic->OnUsePotential();
                      ClickSound();
                      return false;
                  });
    }
    {
        DefAction(A::BASIC_USE_FIELD_SKILL,
                  [this](const TessInput& input)
                  {
                      if (!input.isKeyDown())
                          return true;
                      if (!ColliderEnabled(HudCollider("FieldCommand/Skill/Button")))
                          return false;
                      // Ending the cast comes before the flag test, so it happens even for the
                      // press that is skipped. After a potential, the first field skill press
                      // clears the flag and plays the click, and the second one can use the skill.
                      EndCastingIfOpen();
                      // The potential's key press also reaches the field skill's button once.
                      if (IsUsedPotential)
                          IsUsedPotential = false;
                      else if (Ingame_Basic* basic = Ingame_Basic::Instance();
                               basic != nullptr && basic->IsReadySearch())
                      {
                          ResetCursor();
                          basic->OnUseFieldSkill();
                      }
                      ClickSound();
                      return false;
                  });
    }
}

void IdleStateKeyController::ResetCursor()
{
    // With the cursor hidden there is nothing to undo, and the inventory frame keeps its alpha.
    // Otherwise the cursor goes back to the inventory, is cancelled there, and the frame is dimmed
    // to 0.3.
    if (!CursorVisible())
        return;
    cursorController->SetNode("inven");
    cursorController->Cancel();
    if (CommandOverlay* overlay = CommandOverlay::Instance())
        overlay->SetInvenFrameAlpha(0.3f);
}

IngameState IdleStateKeyController::CheckState()
{
    // The order of the tests is the priority, since several panels can be open together. An item
    // popup over the character panel gives ITEMPOPUP, and a map opened during a fight gives
    // MINI_MAP and not BATTLE. The end banners win over everything. Moving a line changes which
    // keys work when two panels overlap.
    if (BannerOpened())
        return S::GAME_OVER;
    if (Opened<Ingame_ItemPopup>())
        return S::ITEMPOPUP;
    if (Opened<Ingame_MiniMap>())
        return S::MINI_MAP;
    if (InBattle())
        return S::BATTLE;
    if (Opened<Ingame_RememberBox>())
        return S::REMAMBER_BOX;
    if (Opened<Ingame_AliveList>())
        return S::ALIVE_LIST;
    if (Opened<Ingame_CharInfo>())
        return S::CHARACTER;
    if (Opened<Ingame_Rest>())
        return S::REST;
    // The crafting book is reported as MAKE_ITEM whichever face it shows; the controller of that
    // state then moves on to ITEM_DIC through BookState.
    if (Opened<Ingame_MakeItem>())
        return S::MAKE_ITEM;
    if (NavigatorListShown())
        return S::NAVIGATOR;
    if (Opened<Ingame_Corpse>())
        return S::CORPSE;
    if (Opened<ChattingManager>())
        return S::CHAT;
    if (Opened<PanelSkillCasting>())
        return S::CASTRING;
    if (Opened<Ingame_Choices>())
        return S::HACKING;
    return S::BASIC;
}

void IdleStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- Battle ----

BattleStateKeyController::BattleStateKeyController()
    : cursorController(MakeCursorController<BattleCursorContorller>())
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        combatCommand = basic->Owner()->Find("CombatCommand");
    }
    // The key that started the fight is not an attack.
    DefAction(A::NONE, [this](const TessInput&)
              { return engine::Time::GameTime() - enterTime >= kEnterGuardSeconds; });
    BindCursor(cursorController.get());
    // Surprise and counter attacks run without the player's commands, so attack, flight and combat
    // skill ask this first. The mode is read at the press because it can change during a fight;
    // without a battle manager it counts as a normal attack.
    const auto normalFight = []
    {
        const BattleManager* battle = BattleManager::Instance();
        const BattleMode mode = battle != nullptr ? battle->GetBattleMode() : BattleMode::NormalAttack;
        return mode != BattleMode::SurpriseAttack && mode != BattleMode::CounterAttack;
    };
    DefAction(A::BATTLE_ATTACK,
              [normalFight](const TessInput& input)
              {
                  if (!input.isKeyDown() || !normalFight())
                      return true;
                  ClickSound();
                  if (Ingame_Basic* basic = Ingame_Basic::Instance())
                      basic->OnClickAttack1();
                  return false;
              });
    DefAction(A::BATTLE_RUNAWAY,
              [normalFight](const TessInput& input)
              {
                  if (!input.isKeyDown() || !normalFight())
                      return true;
                  ClickSound();
                  if (Ingame_Basic* basic = Ingame_Basic::Instance())
                      basic->OnClickRunAway();
                  return false;
              });
    DefAction(A::BATTLE_COMBAT_ATTACK,
              [normalFight](const TessInput& input)
              {
                  // Looked up at the press, because the skill button does not exist yet when this
                  // constructor runs. It has to be active in the hierarchy as well as enabled.
                  // Unlike the field skill, an unavailable button answers true here, so the press
                  // is not claimed.
                  const engine::ui::UIBoxCollider* collider = HudCollider("CombatCommand/Skill/Button");
                  if (!input.isKeyDown() || !normalFight() || collider == nullptr ||
                      !collider->Owner()->ActiveInHierarchy() || !collider->Enabled())
                      return true;
                  ClickSound();
                  if (Ingame_Basic* basic = Ingame_Basic::Instance())
                      basic->OnUseCombatSkill();
                  return false;
              });
}

IngameState BattleStateKeyController::CheckState()
{
    // The map and the skill casting panel can open during a fight and then take over the keys, so
    // they are tested before the battle itself. Other panels and the end banners are not looked
    // for here: when the fight ends the answer is BASIC, and the idle controller's longer list
    // finds them.
    if (Opened<Ingame_MiniMap>())
        return S::MINI_MAP;
    if (Opened<PanelSkillCasting>())
        return S::CASTRING;
    return InBattle() ? S::BATTLE : S::BASIC;
}

void BattleStateKeyController::EnterState()
{
    // Starting point of the guard registered in the constructor, in game time. Entering the state
    // again, for example after the map was open, starts the wait anew.
    enterTime = engine::Time::GameTime();
}

// ---- Casting ----

CastingStateKeyController::CastingStateKeyController()
{
    DefPress(A::CASTRING_CANCLE,
             []
             {
                 ClickSound();
                 if (PanelSkillCasting* casting = PanelSkillCasting::Instance())
                     casting->Hide();
             });
}

IngameState CastingStateKeyController::CheckState()
{
    return Opened<PanelSkillCasting>() ? S::CASTRING : S::BASIC;
}

// ---- Chat ----

IngameState ChatStateKeyController::CheckState()
{
    return Opened<ChattingManager>() ? S::CHAT : S::BASIC;
}

// ---- Corpse ----

CorpseStateKeyController::CorpseStateKeyController()
    : cursorController(MakeCursorController<CorpseCursorController>())
{
    // The handler reaches the cursor controller through this, so the controller object has to stay
    // at its address for as long as its handlers are registered.
    DefAction(A::CURSOR_CANCEL,
              [this](const TessInput& input) { return CancelAndClose(input, cursorController.get()); });
    BindCursor(cursorController.get());
    DefAction(A::CURSOR_SELECT,
              [](const TessInput& input)
              {
                  Ingame_Corpse* corpse = Ingame_Corpse::Instance();
                  // Acts on the release, not on the press. A negative index means that no item is
                  // selected, and the release is then left unused.
                  if (!input.isKeyUp() || corpse == nullptr || corpse->GetSelectedIndex() < 0)
                      return true;
                  // Called for its effect, taking the selected item; its name suggests a plain
                  // getter, but a result is not used here.
                  corpse->GetSelectedItem();
                  ClickSound();
                  return false;
              });
    DefPress(A::CORPSE_CLOSE,
             []
             {
                 ClickSound();
                 CloseOpenPanel();
             });
}

IngameState CorpseStateKeyController::CheckState()
{
    return Opened<Ingame_Corpse>() ? S::CORPSE : S::BASIC;
}

void CorpseStateKeyController::EnterState()
{
    // With a pad the cursor starts on the first slot at once. With other input it is not placed
    // until a cursor command does so.
    if (IsPlayerUsingPad())
        cursorController->SetNode("inven1");
}

void CorpseStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- GameOver ----

GameOverStateKeyController::GameOverStateKeyController()
{
    DefPress(A::GAMEOVER_CONFIRM,
             [this]
             {
                 ClickSound();
                 // The open banner's end button, as a tap on it: the victory banner's while it
                 // shows (the defeat banner's end does nothing on a win).
                 if (WinButtonShown())
                 {
                     if (GameWinEffect* win = GameWinEffect::Instance())
                         win->OnClickEnd();
                 }
                 else if (GameOverEffect* defeat = GameOverEffect::Instance())
                     defeat->OnClickEnd();
             });
}

namespace
{

bool EndButtonShown(engine::Component* banner)
{
    // The banner's own visibility is tested before its child. The button has to be active in the
    // hierarchy too, so a banner that is open but has not yet shown its button does not count.
    if (banner == nullptr || !banner->Owner()->ActiveInHierarchy())
        return false;
    const engine::SceneObject* button = banner->Owner()->Find("Button");
    return button != nullptr && button->ActiveInHierarchy();
}

} // namespace

bool GameOverStateKeyController::WinButtonShown() const
{
    GameWinEffect* win = GameWinEffect::Instance();
    return win != nullptr && win->IsOpened() && EndButtonShown(win);
}

bool GameOverStateKeyController::LoseButtonShown() const
{
    GameOverEffect* defeat = GameOverEffect::Instance();
    return defeat != nullptr && defeat->IsOpened() && EndButtonShown(defeat);
}

IngameState GameOverStateKeyController::CheckState()
{
    CommandOverlay* overlay = CommandOverlay::Instance();
    // This check also keeps the overlay up to date, so it has to keep running while a banner is
    // open. Both answers are taken once and used for the panel and the labels, so the two cannot
    // disagree within one pass.
    const bool win = WinButtonShown();
    const bool lose = LoseButtonShown();
    if (overlay != nullptr)
    {
        engine::ui::UIPanel* panel = overlay->GetPanel("OverlayWinLosePanel");
        // The panel is made transparent, not inactive, until an end button shows, so the hint for
        // the confirm key appears together with the button it stands for.
        if (panel != nullptr)
            panel->SetAlpha(win || lose ? 1.0f : 0.0f);
        if (win || lose)
        {
            // The other label is switched off first, then the right one on. On a win,
            // "result_lose" goes off and "result_win" on; if both buttons showed, the win would
            // decide. With neither shown, the labels keep their last state behind the transparent
            // panel.
            if (engine::ui::UILabel* label = overlay->GetLabel(win ? "result_lose" : "result_win"))
                label->Owner()->SetActive(false);
            if (engine::ui::UILabel* label = overlay->GetLabel(win ? "result_win" : "result_lose"))
                label->Owner()->SetActive(true);
        }
    }
    const Ingame_Result* result = Ingame_Result::Instance();
    // The result screen takes over once it has begun to show: an alpha of 0.05 still gives
    // GAME_OVER, 0.2 gives RESULT. BASIC is not an answer here, so this state does not lead back
    // to the field.
    return result != nullptr && result->getAlpha() > 0.1f ? S::RESULT : S::GAME_OVER;
}

// ---- Hacking ----

HackingStateKeyController::HackingStateKeyController()
{
    // Both keys answer the panel by number, 1 to use the code and 2 to close, so closing is itself
    // a choice passed to the panel and not just hiding it.
    DefPress(A::HACKING_USE_CODE,
             []
             {
                 if (Ingame_Choices* choices = Ingame_Choices::Instance())
                     choices->ExcuteSelect(1);
             });
    DefPress(A::HACKING_CLOSE,
             []
             {
                 if (Ingame_Choices* choices = Ingame_Choices::Instance())
                     choices->ExcuteSelect(2);
             });
}

IngameState HackingStateKeyController::CheckState()
{
    // An open choice panel is tested first and keeps the state. Once it has closed, the PASSCODE
    // game mode leads to GAME_OVER and not back to the field.
    if (Opened<Ingame_Choices>())
        return S::HACKING;
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PASSCODE)
        return S::GAME_OVER;
    return S::BASIC;
}

// ---- ItemDic ----

ItemDicStateKeyController::ItemDicStateKeyController()
    : cursorController(MakeCursorController<ItemDicCursorController>())
{
    BindCursor(cursorController.get());
    DefPress(A::ITEM_BOOK_CLOSE,
             []
             {
                 ClickSound();
                 CloseOpenPanel();
             });
}

IngameState ItemDicStateKeyController::CheckState()
{
    // The same answer as in the MakeItem controller, so the two states hand over to each other as
    // the search part appears or fades, and both leave for BASIC when the book closes.
    return BookState();
}

void ItemDicStateKeyController::EnterState()
{
    if (IsPlayerUsingPad())
        cursorController->SetNode("category");
}

void ItemDicStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- ItemPopup ----

namespace
{

using PopupType = Ingame_ItemPopup::PopupType;

bool GradePropertiesShown(const Ingame_ItemPopup& popup)
{
    // While these properties show, the make and abandon handlers swallow their key without acting.
    // A popup without that child counts as not showing them.
    const engine::SceneObject* grade = popup.Owner()->Find("ItemFrameBasic/GradeProperties");
    return grade != nullptr && grade->ActiveInHierarchy();
}

} // namespace

ItemPopupStateKeyController::ItemPopupStateKeyController()
    : cursorController(MakeCursorController<ItemPopupCursorController>())
{
    // Released over several found items: take the focused one.
    DefAction(A::ITEM_POPUP_USE,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  if (!input.isKeyUp() || popup == nullptr ||
                      popup->GetItemPopupType() != PopupType::FindMultipleItem)
                      return true;
                  // The focus index counts from 0 and GetFocusItem from 1, as the select keys
                  // below do: focus 0 takes item 1. A negative focus means that none is chosen.
                  const int32_t focus = popup->GetFocusIndex();
                  if (focus < 0)
                      return true;
                  popup->GetFocusItem(focus + 1);
                  return false;
              });
    DefAction(A::CURSOR_CANCEL,
              [this](const TessInput& input) { return CancelAndClose(input, cursorController.get()); });
    BindCursor(cursorController.get());
    DefPress(A::ITEM_POPUP_CLOSE,
             []
             {
                 ClickSound();
                 if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
                     popup->OnClickClosePopup();
             });
    // A second handler for the same action, for the press where the first one acts on the release.
    // Over several found items the press falls to the default case and just clicks; the item is
    // then taken when the key is released.
    DefAction(A::ITEM_POPUP_USE,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  // With the character panel open this action is not a use. ITEM_POPUP_UNEQUIP
                  // makes the opposite test, so at most one of the two acts on an open popup.
                  if (!input.isKeyDown() || popup == nullptr || Opened<Ingame_CharInfo>())
                      return true;
                  switch (popup->GetItemPopupType())
                  {
                  case PopupType::FindItem:
                      popup->OnClickGetNewItem();
                      break;
                  case PopupType::Inventory:
                      // A disabled button stops the use but not the click below, and the press
                      // still counts as handled.
                      if (ColliderEnabled(ColliderUnder(popup->Owner(), "ItemFrameBasic/Btn_01")))
                          popup->CheckVeteranAlertOpen();
                      break;
                  case PopupType::TeamInventory:
                      popup->OnClickDownloadItem();
                      break;
                  default:
                      break;
                  }
                  ClickSound();
                  return false;
              });
    DefAction(A::ITEM_POPUP_UNEQUIP,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  if (!input.isKeyDown() || popup == nullptr || !Opened<Ingame_CharInfo>() ||
                      popup->GetItemPopupType() != PopupType::CharacterEquipment)
                      return true;
                  popup->OnClickUnEquipItem();
                  ClickSound();
                  return false;
              });
    DefAction(A::ITEM_POPUP_MAKE,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  if (!input.isKeyDown() || popup == nullptr)
                      return true;
                  // Tested before the popup type, so the press is swallowed with false for
                  // whatever item shows its grade properties. A type that cannot be made from
                  // answers true instead.
                  if (GradePropertiesShown(*popup))
                      return false;
                  const PopupType type = popup->GetItemPopupType();
                  if (type != PopupType::CharacterEquipment && type != PopupType::Inventory)
                      return true;
                  popup->OnClickMakeItemPopup();
                  ClickSound();
                  return false;
              });
    DefAction(A::ITEM_POPUP_ABANDON,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  if (!input.isKeyDown() || popup == nullptr ||
                      popup->GetItemPopupType() == PopupType::CharacterEquipment)
                      return true;
                  if (GradePropertiesShown(*popup))
                      return false;
                  // An inventory item is dropped; a type other than that, such as a newly found
                  // item, goes to OnClickDumpItem. Worn equipment was turned away above and has to
                  // be taken off first.
                  if (popup->GetItemPopupType() == PopupType::Inventory)
                      popup->OnClickDropItem();
                  else
                      popup->OnClickDumpItem();
                  ClickSound();
                  return false;
              });
    DefAction(A::ITEM_POPUP_SHARE,
              [](const TessInput& input)
              {
                  Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                  if (!input.isKeyDown() || popup == nullptr)
                      return true;
                  // For other popup types nothing is uploaded, yet the press still counts as
                  // handled.
                  if (popup->GetItemPopupType() == PopupType::Inventory)
                      popup->OnClickUploadItem();
                  return false;
              });
    // The action is computed from ITEM_POPUP_SELECT_1, so the three select codes have to stay
    // consecutive in the enum: n = 3 gives SELECT_1 + 2 and takes item 3. The number is captured
    // by value because the loop variable ends with the loop.
    for (int32_t n = 1; n <= 3; ++n)
        DefAction(static_cast<A>(static_cast<int32_t>(A::ITEM_POPUP_SELECT_1) + n - 1),
                  [n](const TessInput& input)
                  {
                      Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
                      if (!input.isKeyDown() || popup == nullptr ||
                          popup->GetItemPopupType() != PopupType::FindMultipleItem)
                          return true;
                      popup->GetFocusItem(n);
                      return false;
                  });
}

IngameState ItemPopupStateKeyController::CheckState()
{
    // The book is tested before the popup, because it can be opened from a popup that still counts
    // as open. The idle controller tests them the other way round, so with both open it comes here
    // first and then goes on to MAKE_ITEM.
    if (Opened<Ingame_MakeItem>())
        return S::MAKE_ITEM;
    return Opened<Ingame_ItemPopup>() ? S::ITEMPOPUP : S::BASIC;
}

void ItemPopupStateKeyController::EnterState()
{
    const Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    const PopupType type = popup != nullptr ? popup->GetItemPopupType() : PopupType::None;
    popupType = static_cast<int32_t>(type);
    // The starting node depends on what the popup offers, and a missing popup is treated as a
    // single item. With a pad this choice is replaced just below by "firstSlot", and the cursor is
    // shown.
    cursorController->SetNode(type == PopupType::FindMultipleItem ? "multiItem" : "singleItem");
    if (IsPlayerUsingPad())
    {
        cursorController->SetNode("firstSlot");
        if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
            cursor->Show();
    }
}

void ItemPopupStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- MakeItem ----

MakeItemStateKeyController::MakeItemStateKeyController()
    : cursorController(MakeCursorController<MakeItemCursorController>())
{
    DefPress(A::CURSOR_SELECT,
             [this]
             {
                 // A hidden cursor has nothing under it to select, so the first press places it on
                 // the high-rank list and the next one selects there. The click sounds both times.
                 if (CursorVisible())
                     cursorController->Select();
                 else
                     cursorController->SetNode("hiRankList");
                 ClickSound();
             });
    DefAction(A::CURSOR_CANCEL,
              [this](const TessInput& input) { return CancelAndClose(input, cursorController.get()); });
    BindCursor(cursorController.get());
    DefPress(A::ITEM_MAKE_CLOSE,
             []
             {
                 ClickSound();
                 CloseOpenPanel();
             });
    DefAction(A::ITEM_MAKE_CONFIRM,
              [](const TessInput& input)
              {
                  Ingame_MakeItem* book = Ingame_MakeItem::Instance();
                  if (!input.isKeyDown() || book == nullptr)
                      return true;
                  // The make button is looked up at the press and its collider tested, so a key
                  // cannot make what the button refuses. The press is handled either way; the
                  // click tells the player that it worked.
                  if (ColliderEnabled(ColliderUnder(book->Owner(), "MakeParent/CurrentItem/Btn_Make")))
                  {
                      ClickSound();
                      book->OnClickMakeSelectItem();
                  }
                  return false;
              });
    DefPress(A::ITEM_MAKE_BACK_SELECT_GOAL,
             []
             {
                 ClickSound();
                 if (Ingame_MakeItem* book = Ingame_MakeItem::Instance())
                     book->OnClickSelectTarget();
             });
    // As with the inventory slots in the idle state, a press from outside the list enters it, and
    // presses inside it move: RIGHT for the next entry, LEFT for the one before.
    const auto listMove = [this](CursorMover mover)
    {
        return [this, mover](const TessInput& input)
        {
            if (!input.isKeyDown())
                return true;
            if (cursorController->CheckNode("hiRankList"))
                cursorController->Move(mover);
            else
                cursorController->SetNode("hiRankList");
            return false;
        };
    };
    DefAction(A::ITEM_MAKE_NEXT_SELECT, listMove(CursorMover::RIGHT));
    DefAction(A::ITEM_MAKE_BACK_SELECT, listMove(CursorMover::LEFT));
    // Here the list index counts from 0, unlike the popup's select keys: ITEM_MAKE_SELECT_1 gives
    // 0 and the fourth key gives 3. The four codes have to be consecutive in the enum.
    for (int32_t n = 0; n < 4; ++n)
        DefAction(static_cast<A>(static_cast<int32_t>(A::ITEM_MAKE_SELECT_1) + n),
                  [n](const TessInput& input)
                  {
                      if (!input.isKeyDown())
                          return true;
                      if (Ingame_MakeItem* book = Ingame_MakeItem::Instance())
                          book->UpdateHighRankItem(n);
                      return false;
                  });
}

IngameState MakeItemStateKeyController::CheckState()
{
    return BookState();
}

void MakeItemStateKeyController::EnterState()
{
    if (IsPlayerUsingPad())
        cursorController->SetNode("hiRankList");
    // Comes after the cursor has been placed, so that the hiding has the last word. A missing
    // overlay counts as no pad, and the cursor is then hidden.
    if (!OverlayUsesPad())
        HideCursor();
}

void MakeItemStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- MiniMap ----

MiniMapStateKeyController::MiniMapStateKeyController()
    : cursorController(MakeCursorController<MiniMapCursorController>())
{
    DefAction(A::MINI_MAP_HORIZONTAL,
              [this](const TessInput& h)
              {
                  // One handler serves both axes: it is registered for the horizontal action and
                  // fetches the vertical input from the manager, so that a diagonal push makes one
                  // move and not two. Without the manager or that input the vertical part counts
                  // as 0.
                  const TessInputManager* manager = TessInputManager::Existing();
                  const TessInput* v = manager != nullptr ? manager->GetInput(A::MINI_MAP_VERTICAL) : nullptr;
                  const bool vPressed = v != nullptr && v->isPressed();
                  const bool anyPressed = h.isPressed() || vPressed;
                  // One area per push: the stick comes back to rest before the next move.
                  if (preAxiPressed || !anyPressed)
                  {
                      // The latch opens again only when neither axis is pressed; letting go of one
                      // axis of a diagonal push is not enough for a second move.
                      if (!anyPressed)
                          preAxiPressed = false;
                      return true;
                  }
                  const engine::Vector2 push(h.GetAxi(), v != nullptr ? v->GetAxi() : 0.0f);
                  // The length of the whole push is compared, not each axis: (0.3, 0.4) counts as
                  // 0.5. A push that is too weak leaves the latch open, so the same push still
                  // moves the cursor once it grows strong enough.
                  if (push.Length() < kPushLength)
                      return true;
                  preAxiPressed = true;
                  cursorController->Move(push);
                  return false;
              });
    DefPress(A::CURSOR_CANCEL,
             [this]
             {
                 // With the cursor hidden this key does nothing; MINI_MAP_CLOSE closes the map in
                 // both cases. The cursor is put back on the player's own area before it is
                 // hidden, so it does not keep the area last pointed at.
                 if (CursorVisible())
                 {
                     cursorController->SetNode(currentFieldTag);
                     HideCursor();
                     CloseOpenPanel();
                 }
             });
    BindCursor(cursorController.get());
    DefPress(A::MINI_MAP_CLOSE, [] { CloseOpenPanel(); });
}

IngameState MiniMapStateKeyController::CheckState()
{
    return Opened<Ingame_MiniMap>() ? S::MINI_MAP : S::BASIC;
}

void MiniMapStateKeyController::EnterState()
{
    const int32_t field = Ingame::inst != nullptr ? Ingame::inst->player().currentFieldType : 0;
    // Kept as a string of its own because the cancel handler needs it later, while the map is
    // open. Without a match, field 0 is used.
    currentFieldTag = std::string(FieldTypeData::MapCodeOf(field));
    cursorController->SetNode(currentFieldTag);
    // A stick held while the map opens moves nothing.
    preAxiPressed = true;
    if (!OverlayUsesPad())
        HideCursor();
}

void MiniMapStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- Navigator ----

NavigatorStateKeyController::NavigatorStateKeyController()
    : cursorController(MakeCursorController<NavigatorCursorController>())
{
    // Closes the navigator's target list, not the navigator itself; NavigatorListShown then turns
    // false and CheckState leads back to BASIC.
    DefPress(A::CURSOR_CANCEL,
             []
             {
                 if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
                     navigator->CloseTargetSelectPanel();
             });
    BindCursor(cursorController.get());
}

IngameState NavigatorStateKeyController::CheckState()
{
    return NavigatorListShown() ? S::NAVIGATOR : S::BASIC;
}

void NavigatorStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- Remember ----

RememberStateKeyController::RememberStateKeyController()
    : cursorController(MakeCursorController<RememberCursorController>())
{
    // The four colliders are looked up once, when the controller is built: index 0 is "Box_01",
    // index 3 is "Box_04". If the panel is missing at that time the references stay empty, and the
    // select keys find their boxes disabled.
    if (Ingame_RememberBox* panel = Ingame_RememberBox::Instance())
        for (size_t index = 0; index < box.size(); ++index)
            box[index] =
                ColliderUnder(panel->Owner(), "Remember_Box_Grid/Box_0" + std::to_string(index + 1) + "/BG");
    DefAction(A::CURSOR_CANCEL,
              [this](const TessInput& input) { return CancelAndClose(input, cursorController.get()); });
    BindCursor(cursorController.get());
    DefPress(A::REMEMBER_BOX_CLOSE,
             []
             {
                 CloseOpenPanel();
                 ClickSound();
             });
    // Three numberings meet here. For n = 3 the action is REMEMBER_BOX_SELECT_1 + 2, the collider
    // is box[2], which is "Box_03", and the search gets index 2. The four action codes have to be
    // consecutive in the enum.
    for (int32_t n = 1; n <= 4; ++n)
        DefAction(static_cast<A>(static_cast<int32_t>(A::REMEMBER_BOX_SELECT_1) + n - 1),
                  [this, n](const TessInput& input)
                  {
                      if (!input.isKeyDown() || !ColliderEnabled(box[static_cast<size_t>(n - 1)].Get()))
                          return true;
                      // A cast in progress is ended before the search begins, so that it cannot
                      // end a cast that the search itself may start. The panel closes after the
                      // search has been asked for.
                      EndCastingIfOpen();
                      if (Ingame_RememberBox* panel = Ingame_RememberBox::Instance())
                      {
                          panel->RememberSearch(n - 1);
                          panel->close();
                      }
                      return false;
                  });
}

IngameState RememberStateKeyController::CheckState()
{
    return Opened<Ingame_RememberBox>() ? S::REMAMBER_BOX : S::BASIC;
}

void RememberStateKeyController::EnterState()
{
    if (IsPlayerUsingPad())
        cursorController->SetNode("box1");
    if (!OverlayUsesPad())
        HideCursor();
}

void RememberStateKeyController::ExitState()
{
    cursorController->Cancel();
}

// ---- Rest ----

RestStateKeyController::RestStateKeyController()
{
    DefPress(A::REST_CLOSE,
             []
             {
                 ClickSound();
                 CloseOpenPanel();
             });
    // Ties each rest key to the kind of cast it starts. The handlers copy the kind, because this
    // array is gone once the constructor returns.
    const std::pair<A, CastingType> kinds[] = {{A::REST_SELECT_SLEEP, CastingType::ST_CURE},
                                               {A::REST_SELECT_RECOVERY, CastingType::HP_CURE},
                                               {A::REST_SELECT_FIRST_AID, CastingType::BANDAGE}};
    for (const auto& entry : kinds)
        DefPress(entry.first,
                 [kind = entry.second]
                 {
                     ClickSound();
                     if (Ingame_Rest* rest = Ingame_Rest::Instance())
                         rest->StartRest(kind);
                 });
}

IngameState RestStateKeyController::CheckState()
{
    return Opened<Ingame_Rest>() ? S::REST : S::BASIC;
}

// ---- Result ----

ResultStateKeyController::ResultStateKeyController()
{
    DefAction(
        A::ALIVELIST_SCROLL_VERTICAL,
        [this](const TessInput& input)
        {
            const Ingame_Result_Players* players = Ingame_Result_Players::Instance();
            // Short lists do not scroll: below limitScrollCount characters the input is left
            // unused.
            if (!input.isPressed() || players == nullptr || players->FieldCharacterCount() < limitScrollCount)
                return true;
            // The list's scroll bar when the layout has one, else its scroll view.
            engine::SceneObject* bar = players->Owner()->Find("Scrollbar");
            // Both ways add the axis times scrollSpeed, so an axis of -0.5 moves half a step
            // backwards. For the bar that is a change of its value, for the view a vertical shift,
            // so the same speed need not look the same in the two layouts.
            if (auto* scroll = bar != nullptr ? bar->GetComponent<engine::ui::UIProgressBar>() : nullptr)
                scroll->SetValue(scroll->Value() + input.GetAxi() * scrollSpeed);
            else if (auto view =
                         engine::ComponentAt<engine::ui::UIScrollView>(players->Owner(), "Panel_Rank"))
                view->MoveRelative(engine::Vector3(0.0f, input.GetAxi() * scrollSpeed, 0.0f));
            return true;
        });
    DefPress(A::RESULT_CONFIRM,
             [this]
             {
                 ClickSound();
                 if (Ingame_Result* result = Ingame_Result::Instance())
                 {
                     // The key follows what is on screen: with the popup shown it confirms
                     // leaving, otherwise it acts as the back key. The inner state comes from the
                     // last CheckState, so a popup opened since then is not noticed until the next
                     // check.
                     if (state == InnerState::EXIT)
                         result->OnClickLeft();
                     else
                         result->OnClickBackKey();
                 }
             });
    DefPress(A::RESULT_CLOSE,
             [this]
             {
                 // Closes the popup just while it is the one in front; on the bare result screen
                 // the key has no effect and makes no sound.
                 if (state == InnerState::EXIT)
                 {
                     ClickSound();
                     ClosePopupBuilder();
                 }
             });
    DefPress(A::RESULT_VIEW,
             []
             {
                 ClickSound();
                 // The player list is opened first and then told to show its details. Its instance
                 // is looked up after the opening, so a list that comes into being there is found
                 // as well.
                 if (Ingame_Result* result = Ingame_Result::Instance())
                     result->OnOpenPlayers();
                 if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
                     players->OnClickDetail();
             });
}

IngameState ResultStateKeyController::CheckState()
{
    if (CommandOverlay* overlay = CommandOverlay::Instance())
        if (engine::ui::UIPanel* panel = overlay->GetPanel("OverlayResultPanel"))
        {
            // The overlay's key hints follow the end button: visible while "Buttons/End" is active
            // in the hierarchy, transparent before that or without a result screen.
            const Ingame_Result* result = Ingame_Result::Instance();
            const engine::SceneObject* end =
                result != nullptr ? result->Owner()->Find("Buttons/End") : nullptr;
            panel->SetAlpha(end != nullptr && end->ActiveInHierarchy() ? 1.0f : 0.0f);
        }
    // Refreshed at each check, because the confirm and close handlers choose their action by it.
    // The popup is an inner state and not a screen state of its own, so the answer stays RESULT
    // and this controller does not lead to another one.
    state = PopupBuilderShown() ? InnerState::EXIT : InnerState::RESULT;
    return S::RESULT;
}
