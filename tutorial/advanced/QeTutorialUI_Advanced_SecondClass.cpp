/*
 * Leads the second guided match from choosing a crafting target, through a group of AI players, to
 * a last one. The first frame makes the cursor and resumes at the saved step. In the first two
 * steps, the end of the texts sets off an action, the cursor hint or the calls to the AI players,
 * while a separate wait decides when to move on. The last step has no such wait and leads to no
 * other. Helper conditions read the panels and the match afresh each time.
 */
#include "tutorial/advanced/QeTutorialUI_Advanced_SecondClass.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "model/records/EnemyInfomation.h"
#include "tutorial/advanced/GuidedMatchState.h"

namespace M = Varnholt::Model;

namespace
{
constexpr const char* kKeys = "dialogue3_system_";
constexpr M::QeE_CharacterClass kLastAI = M::QeE_CharacterClass::Arden;
constexpr int32_t kSecondRestriction = 2;

template <class Panel> bool IsOpen()
{
    Panel* panel = Panel::inst();
    return panel != nullptr && panel->IsOpened();
}

// Any of the panels over the field, or the move between areas, keeps the cursor away.
bool FieldCovered()
{
    // The move effect can exist with no move under way, so it is asked for isMovingMap and not
    // merely for its presence. A missing one counts as no move.
    const MoveMapEffect* move = MoveMapEffect::inst();
    return IsOpen<Ingame_MiniMap>() || IsOpen<Ingame_Corpse>() || IsOpen<Ingame_AliveList>() ||
           IsOpen<Ingame_ItemPopup>() || IsOpen<Ingame_RememberBox>() || IsOpen<Ingame_Rest>() ||
           IsOpen<Ingame_CharInfo>() || IsOpen<Ingame_MakeItem>() || (move != nullptr && move->isMovingMap());
}

// Without a navigator the list counts as closed, so Co_NavigatorCursor keeps looping.
bool TargetListOpen()
{
    const Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::inst();
    return navigator != nullptr && navigator->IsOpendTargetSelectPanel();
}

// Someone other than the last AI player still lives.
bool OthersAlive()
{
    if (Ingame::inst == nullptr)
        return false;
    const std::string last = QeTutorialUI_Advanced::ClassName(kLastAI);
    for (const M::EnemyInfomation* enemy : Ingame::inst->game().allEnemyInfomation.GetEnemies(true))
    {
        // The last AI player is recognised by its class name anywhere in the nickname and left
        // out. It is called only in Step_3, so counting it here would hold Step_2 open.
        if (enemy != nullptr && enemy->userNickname.find(last) == std::string::npos && !enemy->Dead)
            return true;
    }
    return false;
}
} // namespace

void QeTutorialUI_Advanced_SecondClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    // No start action: the manager's first step only counts, the first frame resumes.
    SetStartFunc(nullptr, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_SecondClass::Start()
{
    (void)MakePointingCursor();
    StartRoutine(Co_Resume([this](int32_t saved) { return StepFor(saved); }));
}

// Anything but 2 or 3 begins at the start: 0, 1 and 4 all give Step_1.
QeTutorialUI::Callback QeTutorialUI_Advanced_SecondClass::StepFor(int32_t savedStep)
{
    if (savedStep == 3)
        return [this] { Step_3(); };
    if (savedStep == 2)
        return [this] { Step_2(); };
    return [this] { Step_1(); };
}

// Choose a crafting target, then play on until the match's second restriction.
void QeTutorialUI_Advanced_SecondClass::Step_1()
{
    // The cursor waits for the texts to end or be skipped, but the wait below does not. The
    // restriction can therefore end the step before a target has been chosen.
    StartSkippableMessages(MessageKeys(kKeys, 1, 2), [this] { SetCursor(); });
    StartRoutine(Co_WaitAction(
        []
        {
            const GameContext* game = GuidedMatchState::Game();
            // Without match state the wait goes on. At 0 or 1 the step stays; 2 or more passes, so
            // a value that jumps beyond 2 is not missed.
            return game == nullptr || game->GetRestrictionFieldStep() < kSecondRestriction;
        },
        [this] { GoToStep([this] { Step_2(); }, 0.5f); }));
}

// Points at the navigator's select button, or at its description when there is no such button.
// With neither there is no cursor, and the step's wait carries on regardless.
void QeTutorialUI_Advanced_SecondClass::SetCursor()
{
    Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::inst();
    engine::SceneObject* choice =
        navigator != nullptr ? GuidedMatchState::ChildOr(navigator->Owner(), "btn_select", "TargetDesc")
                             : nullptr;
    if (choice == nullptr)
    {
        QeLogger::LogError("Ingame_TreeNavigator is null.");
        return;
    }
    SetCursorUI(choice, 0.0f, 0.0f);
    StartRoutine(Co_NavigatorCursor());
}

engine::Routine QeTutorialUI_Advanced_SecondClass::Co_NavigatorCursor()
{
    // Once the player has looked at the target list, the cursor has done its work for good.
    while (!TargetListOpen())
    {
        co_await engine::WaitForEndOfFrame{};
        // Asked again because the list may have opened during the frame just waited for; otherwise
        // the cursor could be switched on once more over it.
        if (TargetListOpen())
            break;
        const Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::inst();
        // Having a target hides the cursor but does not end the loop, so it can return if the
        // target is dropped before the list has been looked at.
        if (engine::SceneObject* cursor = p_goCusor())
            cursor->SetActive(!FieldCovered() && navigator != nullptr && !navigator->IsExistTarget());
    }
    if (engine::SceneObject* cursor = p_goCusor())
        cursor->SetActive(false);
}

// Beat the three AI players the server sends; the last one waits.
void QeTutorialUI_Advanced_SecondClass::Step_2()
{
    StartSkippableMessages(MessageKeys(kKeys, 3, 11), [this] { Ready2FindAIWithoutVenna(); });
    StartRoutine(Co_WaitAction(OthersAlive, [this] { GoToStep([this] { Step_3(); }, 0.0f); }));
}

void QeTutorialUI_Advanced_SecondClass::Ready2FindAIWithoutVenna()
{
    Ready2Find(M::QeE_CharacterClass::Maren, nullptr);
    Ready2Find(M::QeE_CharacterClass::Jesper, nullptr);
    Ready2Find(M::QeE_CharacterClass::Niko, nullptr);
    // One search covers all three and starts without waiting for the server's answers, whereas
    // Step_3 starts its search from the answer.
    StartRoutine(Co_FindAI(
        {M::QeE_CharacterClass::Maren, M::QeE_CharacterClass::Niko, M::QeE_CharacterClass::Jesper}));
}

// The last AI player; the step keeps its marks until the match ends and saves nothing.
void QeTutorialUI_Advanced_SecondClass::Step_3()
{
    // The last text of Step_2, shown again so that a match resumed at this step has it too.
    ShowSystemMessage(std::string(kKeys) + "011");
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || socket->p_ingameClient() == nullptr)
    {
        QeLogger::LogError("IngameClient is null.");
        return;
    }
    // The answer may come after the overlay is gone; the Ref is then empty and no search is
    // started.
    const engine::Ref<QeTutorialUI_Advanced_SecondClass> self(this);
    Ready2Find(kLastAI,
               [self]
               {
                   if (QeTutorialUI_Advanced_SecondClass* overlay = self.Get())
                       overlay->StartRoutine(overlay->Co_FindAI({kLastAI}));
               });
}
