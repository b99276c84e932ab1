/*
 * Runs the first guided match as a chain of steps. The first frame makes the cursor and asks for
 * the saved step number, which StepFor turns into the step to run. A step mostly starts its texts
 * and a wait side by side: the wait's condition stays true while the goal is still open, and its
 * end calls GoToStep for the next step. The texts do not hold the wait back, so a quick player can
 * move on before they are over. Conditions and cursor targets are read from the live match when
 * needed, not stored.
 */
#include "tutorial/advanced/QeTutorialUI_Advanced_FirstClass.h"

#include "core/QeLogger.h"
#include "data/tables/SkillEnums.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/SkillButton.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/EnemyInfomation.h"
#include "tutorial/advanced/GuidedMatchState.h"

namespace M = Varnholt::Model;

namespace
{
constexpr const char* kKeys = "dialogue2_system_";
constexpr M::QeE_CharacterClass kFirstAI = M::QeE_CharacterClass::Halvi;
constexpr M::QeE_CharacterClass kSecondAI = M::QeE_CharacterClass::Edric;
constexpr M::QeE_CharacterClass kThirdAI = M::QeE_CharacterClass::Tamsin;

// A panel that does not exist counts as closed. A caller that needs the panel to be there has to
// test that as well, as Step_1 does with the map.
template <class Panel> bool IsOpen()
{
    Panel* panel = Panel::inst();
    return panel != nullptr && panel->IsOpened();
}

// Condition for the cursor updates, which have no end of their own: they repeat each frame until
// their routine is stopped from outside.
bool AlwaysTrue()
{
    return true;
}

void TargetNavigator(int32_t itemCode)
{
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::inst())
        navigator->OnClickTarget(itemCode);
    else
        QeLogger::LogError("Ingame_TreeNavigator is null.");
}

// An AI player that is not found counts as not alive, so it ends Step_7's first wait just as a
// dead one does.
bool FirstAIAlive()
{
    const M::EnemyInfomation* ai = QeTutorialUI_Advanced::FindAIPlayer(kFirstAI);
    return ai != nullptr && !ai->Dead;
}

// One living enemy is enough for true. Outside a match, or with nobody listed, the answer is
// false, which ends Step_10's wait.
bool AnyEnemyAlive()
{
    if (Ingame::inst == nullptr)
        return false;
    for (const M::EnemyInfomation* enemy : Ingame::inst->game().allEnemyInfomation.GetEnemies(true))
    {
        if (enemy != nullptr && !enemy->Dead)
            return true;
    }
    return false;
}

engine::SceneObject* AliveButton()
{
    return GuidedMatchState::HudObject("InfoCommand/Buttons/Btn_Alive", "Btn_Alive");
}
} // namespace

void QeTutorialUI_Advanced_FirstClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    // No start action: the manager's first step only counts, the first frame resumes.
    SetStartFunc(nullptr, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_FirstClass::Start()
{
    // The cursor is made before the resume routine starts, because the step it resumes may want to
    // point at something.
    if (engine::SceneObject* cursor = MakePointingCursor())
    {
        if (auto* panel = cursor->GetComponent<engine::ui::UIPanel>())
            panel->SetSortingOrder(11);
    }
    StartRoutine(Co_Resume([this](int32_t saved) { return StepFor(saved); }));
}

QeTutorialUI::Callback QeTutorialUI_Advanced_FirstClass::StepFor(int32_t savedStep)
{
    using Step = void (QeTutorialUI_Advanced_FirstClass::*)();
    static constexpr Step kSteps[] = {
        &QeTutorialUI_Advanced_FirstClass::Step_2, &QeTutorialUI_Advanced_FirstClass::Step_3,
        &QeTutorialUI_Advanced_FirstClass::Step_4, &QeTutorialUI_Advanced_FirstClass::Step_5,
        &QeTutorialUI_Advanced_FirstClass::Step_6, &QeTutorialUI_Advanced_FirstClass::Step_7,
        &QeTutorialUI_Advanced_FirstClass::Step_8, &QeTutorialUI_Advanced_FirstClass::Step_9,
        &QeTutorialUI_Advanced_FirstClass::Step_10};
    // The table begins with Step_2, hence the offset: a saved 2 reads kSteps[0], and 10 reads
    // kSteps[8], its last entry. The range is tested before the index is used, so 0, 1, 11 or a
    // negative number falls to Step_1. A step added to the table needs the upper bound raised with
    // it.
    const Step step =
        savedStep >= 2 && savedStep <= 10 ? kSteps[savedStep - 2] : &QeTutorialUI_Advanced_FirstClass::Step_1;
    return [this, step] { (this->*step)(); };
}

// Both ends of the range are included, so 8 and 12 stand for five texts. A null `then` means
// nothing follows them.
engine::Routine QeTutorialUI_Advanced_FirstClass::StartMessages(int first, int last, Callback then)
{
    return StartSkippableMessages(MessageKeys(kKeys, first, last), std::move(then));
}

// Leave the starting area; the move button is pointed at only if the player has not moved in ten
// seconds, and never over the open map.
void QeTutorialUI_Advanced_FirstClass::Step_1()
{
    ShowSystemMessage(std::string(kKeys) + "001");
    StartRoutine(Co_Action(
        10.0,
        [this]
        {
            // Looked up when the ten seconds are over and not when the step starts, so the cursor
            // goes to the button the HUD has at that time.
            engine::SceneObject* button = GuidedMatchState::HudObject("FieldCommand/Button_01", "Button_01");
            if (button == nullptr)
                return;
            SetCursorUI(button, 0.0f, 0.0f);
            // The map can be opened and closed again at any moment, so the cursor's visibility is
            // decided anew every frame; setting it once would leave it over a map opened later.
            StartRoutine(Co_WhileAction(AlwaysTrue, engine::WaitForEndOfFrame{},
                                        [this]
                                        {
                                            if (engine::SceneObject* cursor = p_goCusor())
                                                cursor->SetActive(Ingame_MiniMap::inst() != nullptr &&
                                                                  !IsOpen<Ingame_MiniMap>());
                                        }));
        }));
    StartRoutine(Co_WaitAction(
        []
        {
            const PlayerContext* player = GuidedMatchState::Player();
            // The goal is just to be somewhere else: whichever area the player enters, a field
            // type other than kStartArea ends the wait.
            return player != nullptr && player->currentFieldType == kStartArea;
        },
        [this] { GoToStep([this] { Step_2(); }, 0.5f); }));
}

// Use the potential skill; its button is pointed at ten seconds after the texts, or after a skip,
// and only while no fight covers the field commands.
void QeTutorialUI_Advanced_FirstClass::Step_2()
{
    // These two are made here but started further down. Named handles let the skip handler stop or
    // start the same routines that the normal path uses.
    const engine::Routine messages = Co_ShowSystemMessage(MessageKeys(kKeys, 2, 7));
    const engine::Routine cursorRoutine = Co_Action(
        10.0,
        [this]
        {
            Ingame_Basic* hud = Ingame_Basic::inst();
            SkillButton* potential = hud != nullptr ? hud->p_potentialButton() : nullptr;
            engine::SceneObject* target =
                potential != nullptr ? GuidedMatchState::ChildOr(potential->Owner(), "PotentialBtn", "Button")
                                     : nullptr;
            if (target == nullptr)
                return;
            SetCursorUI(target, 0.0f, 0.0f);
            StartRoutine(Co_WhileAction(
                AlwaysTrue, engine::WaitForEndOfFrame{},
                [this]
                {
                    engine::SceneObject* cursor = p_goCusor();
                    engine::SceneObject* combat = GuidedMatchState::HudObject("CombatCommand");
                    auto* widget = combat != nullptr ? combat->GetComponent<engine::ui::UIWidget>() : nullptr;
                    // Alpha must be exactly 0, so the cursor goes as soon as the combat commands
                    // begin to show, even at 0.1. If the cursor or the widget is missing, the
                    // cursor's state is left as it was.
                    if (cursor != nullptr && widget != nullptr)
                        cursor->SetActive(widget->Alpha() == 0.0f);
                }));
        });
    // Set before the texts start, so a skip in the first half second is handled too. Both routines
    // are stopped first: the texts must not go on, and a countdown already under way must not run
    // beside the new one. The last text, 007, is then left on display, and the cursor follows ten
    // seconds after the skip.
    SetSystemMessageEvent(
        [this, messages, cursorRoutine]
        {
            messages.Stop();
            cursorRoutine.Stop();
            StartRoutine(cursorRoutine);
            ShowSystemMessage(std::string(kKeys) + "007");
        });
    StartRoutine(Co_Action(0.5,
                           [this, messages, cursorRoutine]
                           {
                               StartRoutine(messages);
                               // Chained to the end of the texts and not to a fixed time, so the
                               // ten seconds count from the last text however long the reading
                               // took.
                               StartRoutine(Co_Action(messages, [this, cursorRoutine]
                                                      { StartRoutine(cursorRoutine); }));
                           }));
    StartRoutine(Co_WaitAction(
        []
        {
            const PlayerContext* player = GuidedMatchState::Player();
            const CharacterSkillContext* potential =
                player != nullptr ? player->FindSkillContextByType(SkillActivateType::Potential) : nullptr;
            // The skill's going on cooldown is the sign that the player has used it; until then
            // the condition holds the step.
            return potential != nullptr && potential->skillStatus != QeE_SkillStatus::Cooldown;
        },
        [this] { GoToStep([this] { Step_3(); }, 0.5f); }));
}

// Equip the two items the searches give, in either order.
void QeTutorialUI_Advanced_FirstClass::Step_3()
{
    StartMessages(8, 12, nullptr);
    // Negating the pair is what leaves the order free: with just one of the two equipped the
    // condition is still true, and the wait ends when both are equipped at once. Without a player
    // IsEquipped is false, so the wait goes on.
    StartRoutine(Co_WaitAction(
        []
        { return !(GuidedMatchState::IsEquipped(kFirstItem) && GuidedMatchState::IsEquipped(kSecondItem)); },
        [this] { GoToStep([this] { Step_4(); }, 0.5f); }));
}

// The navigator is given its target when the texts end or are skipped, while the wait for the
// crafted item runs from the start. A player who has the item on already moves on without it.
void QeTutorialUI_Advanced_FirstClass::Step_4()
{
    StartMessages(13, 16, [] { TargetNavigator(kFirstCraft); });
    StartRoutine(Co_WaitAction([] { return !GuidedMatchState::IsEquipped(kFirstCraft); },
                               [this] { GoToStep([this] { Step_5(); }, 0.5f); }));
}

void QeTutorialUI_Advanced_FirstClass::Step_5()
{
    StartMessages(17, 20, [] { TargetNavigator(kSecondCraft); });
    // Checks that the item is equipped, not merely made, as Step_4 does: one left in the bag does
    // not finish the step.
    StartRoutine(Co_WaitAction([] { return !GuidedMatchState::IsEquipped(kSecondCraft); },
                               [this] { GoToStep([this] { Step_6(); }, 0.0f); }));
}

// The server sends the first AI player the player's way; without its answer the step stays.
void QeTutorialUI_Advanced_FirstClass::Step_6()
{
    // The answer comes later, when the overlay may already be gone. The callback therefore holds a
    // Ref and does nothing once that is empty; a bare `this` could point at a destroyed object.
    const engine::Ref<QeTutorialUI_Advanced_FirstClass> self(this);
    Ready2Find(kFirstAI,
               [self]
               {
                   if (QeTutorialUI_Advanced_FirstClass* overlay = self.Get())
                       overlay->GoToStep([overlay] { overlay->Step_7(); }, 0.0f);
               });
}

// Beat the first AI player and open its corpse; the siren keeps calling it meanwhile.
void QeTutorialUI_Advanced_FirstClass::Step_7()
{
    StartMessages(21, 23, nullptr);
    StartRoutine(Co_FindAI({kFirstAI}));
    StartRoutine(Co_Siren());
    StartRoutine(Co_WaitAction(FirstAIAlive,
                               [this]
                               {
                                   // Nested so that the order counts: the corpse wait begins only
                                   // after the first AI player is down, and a corpse opened and
                                   // closed before that does not finish the step.
                                   StartRoutine(Co_WaitAction([] { return !IsOpen<Ingame_Corpse>(); },
                                                              [this]
                                                              {
                                                                  // The empty argument clears the AI position from the
                                                                  // map, since the one it showed has been beaten.
                                                                  if (Ingame_MiniMap* map =
                                                                          Ingame_MiniMap::inst())
                                                                      map->SetAiPosition({});
                                                                  GoToStep([this] { Step_8(); }, 0.5f);
                                                              }));
                               }));
}

// Has no exit of its own and runs until the routine is stopped. The pause stands at the top of the
// loop, so each `continue` still waits 4.5 seconds before the next try instead of spinning and
// flooding the log. It also puts the first call 4.5 seconds after the step begins.
engine::Routine QeTutorialUI_Advanced_FirstClass::Co_Siren()
{
    const engine::WaitForSeconds interval{kSirenSeconds};
    while (true)
    {
        co_await interval;
        if (Ingame::inst == nullptr)
        {
            QeLogger::LogError("EnemyInfomation is null.");
            continue;
        }
        // A dead AI player still listed is called too: the step waits for its corpse.
        const M::EnemyInfomation* ai = FindAIPlayer(kFirstAI);
        if (ai == nullptr)
        {
            QeLogger::LogError("Failed to find EnemyInfomation[{0}].", ClassName(kFirstAI));
            continue;
        }
        Ingame_Socket* socket = Ingame_Socket::Instance();
        if (socket == nullptr)
        {
            QeLogger::LogError("IngameClient is null.");
            continue;
        }
        // Copied because the callback may run after the enemy record has changed or gone; it
        // captures these values and not `ai`.
        const std::string nickname = ai->userNickname;
        const int64_t userNumber = ai->userNumber;
        socket->UseSiren(userNumber, [nickname, userNumber]
                         { QeLogger::Debug("[UseSiren] {0} / {1}", nickname, userNumber); });
    }
}

// The list of the living: its texts wait for the corpse to close.
void QeTutorialUI_Advanced_FirstClass::Step_8()
{
    const engine::Routine messages = Co_ShowSystemMessage(MessageKeys(kKeys, 24, 29));
    // Shared by the skip and the normal end of the texts, so both leave the cursor on the same
    // button. The button is looked up when this is called.
    const auto pointAtList = [this] { SetCursorUI(AliveButton(), 0.0f, 0.0f); };
    // A skip jumps to where the texts would have led: they stop, the last one, 029, is shown, and
    // the cursor is placed at once.
    SetSystemMessageEvent(
        [this, messages, pointAtList]
        {
            messages.Stop();
            ShowSystemMessage(std::string(kKeys) + "029");
            pointAtList();
        });
    StartRoutine(Co_WaitAction([] { return IsOpen<Ingame_Corpse>(); },
                               [this, messages, pointAtList]
                               {
                                   StartRoutine(messages);
                                   StartRoutine(Co_Action(messages, pointAtList));
                               }));
    // Runs beside the corpse wait and not after it, so opening the list finishes the step even if
    // its texts have not begun.
    StartRoutine(Co_WaitAction(
        []
        {
            Ingame_AliveList* list = Ingame_AliveList::inst();
            return list != nullptr && !list->IsOpened();
        },
        [this] { GoToStep([this] { Step_9(); }, 0.0f); }));
}

// Calls both remaining AI players while the list may still be open, then waits for it to close.
// The null callbacks mean that no answer is waited for, unlike in Step_6, where the answer itself
// leads on.
void QeTutorialUI_Advanced_FirstClass::Step_9()
{
    Ready2Find(kSecondAI, nullptr);
    Ready2Find(kThirdAI, nullptr);
    StartRoutine(Co_WaitAction(
        []
        {
            Ingame_AliveList* list = Ingame_AliveList::inst();
            return list != nullptr && list->IsOpened();
        },
        [this] { GoToStep([this] { Step_10(); }, 0.0f); }));
}

// The last two; no step follows, the match's end ends the tutorial.
void QeTutorialUI_Advanced_FirstClass::Step_10()
{
    StartMessages(30, 34, nullptr);
    StartRoutine(Co_FindAI({kSecondAI, kThirdAI}));
    // Counts every enemy in the match and not just the two called here, so the step is over when
    // none of them lives.
    StartRoutine(Co_WaitAction(AnyEnemyAlive, [this] { Exit_Step(); }));
}
