/*
 * Runs each lobby guide as a chain of steps. _Awake registers the first step, a step highlights a
 * copy of a control through FocusUI, and the callback given there uses NextStep to start the
 * following one or EndTutorial to finish. Steps that only speak pass that callback to the message
 * box instead, through SpeakAtBottom. After a failed lookup a step returns without asking for a
 * successor. The class guide also keeps the game-ready screen in _root, which step 2 sets and
 * steps 3 and 4 search, so its steps depend on their order.
 */
#include "tutorial/guides/LobbyGuides.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/TutorialDB.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "tutorial/OverSpeech.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "ui/screens/QeUIManager.h"

namespace
{
bool Cleared(int32_t code)
{
    // Without the tutorial table nothing counts as cleared, so the guide is not skipped.
    return GameDB::tutorial != nullptr && GameDB::tutorial->IsClearTutorial(code);
}

QeTutorialUI_Dialogue::MessageInfo GuideLine(std::string key, std::function<void()> shown = nullptr)
{
    return {std::move(key), QeTutorialUI_ClassGuide::kSpeaker, QeTutorialUI_ClassGuide::kSpeakerPicture,
            std::move(shown)};
}

// The lines at the bottom of the screen. The box is placed after the lines are set, which put it
// back where its template has it.
void SpeakAtBottom(QeTutorialUI_Dialogue* box, std::vector<QeTutorialUI_Dialogue::MessageInfo> lines,
                   std::function<void()> end)
{
    // With no box both the lines and the end callback are dropped, so a step that goes on through
    // that callback stops here.
    if (box == nullptr)
        return;
    box->AddMessage(std::move(lines), std::move(end));
    box->SetPositionSide(E_DIRECTION::Bottom);
}

} // namespace

// ---- The class guides ----

void QeTutorialUI_ClassGuide::_Awake()
{
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

// The wait for the press is spread over the lines: one line's callback highlights the game-ready
// button and the last line's callback lets it be pressed. Without lines nothing would ever
// highlight the button, hence the early return.
void QeTutorialUI_ClassGuide::_Step_1()
{
    std::vector<std::string> keys = FirstLines();
    if (keys.empty())
        return;
    const bool look = LookBeforePress();
    std::vector<QeTutorialUI_Dialogue::MessageInfo> lines;
    // Moving a key out empties that string but leaves keys.size() as it was, so the comparisons
    // with the size below stay right.
    for (size_t index = 0; index < keys.size(); ++index)
    {
        std::function<void()> shown;
        // This is the line before the last: of three lines, index 1. Adding to the index instead
        // of subtracting from the size keeps a single line from wrapping the unsigned value. A
        // guide that returns true from LookBeforePress needs at least two lines, or the button is
        // never highlighted.
        if (look && index + 2 == keys.size())
            // The button is shown before it may be pressed: the next line frees it.
            shown = [this]
            {
                HighlightGameReady();
                SetActiveColliderFocusUI(false);
            };
        else if (index + 1 == keys.size())
            shown = [this, look]
            {
                // Without the earlier look the button has no copy yet, so the last line makes it
                // and frees it in the same callback.
                if (!look)
                    HighlightGameReady();
                if (QeTutorialUI_Dialogue* box = p_messageBox())
                    box->DontTouch(true);
                SetActiveColliderFocusUI(true);
            };
        lines.push_back(GuideLine(std::move(keys[index]), std::move(shown)));
    }
    // There is no end callback, because the press on the highlighted copy is what leads to step 2.
    SpeakAtBottom(p_messageBox(), std::move(lines), nullptr);
}

void QeTutorialUI_ClassGuide::HighlightGameReady()
{
    engine::SceneObject* button = FindUI(nullptr, "Btn_GameReady");
    if (button == nullptr)
        return;
    engine::SceneObject* copy = FocusUI(
        button, [this] { NextStep([this] { _Step_2(); }, nullptr, 0.3f); }, E_DIRECTION::None);
    LocateGuideArrow(copy, E_DIRECTION::Top, 0.0f, 0.0f);
}

void QeTutorialUI_ClassGuide::_Step_2()
{
    QeUIL_GameReady* ready = QeUIManager::Instance().p_gameReadyUI();
    // Steps 3 and 4 look for their controls below this object. Without a game-ready screen it is
    // set to null, and the lookup then gets a null root.
    _root = ready != nullptr ? ready->Owner() : nullptr;
    engine::SceneObject* tab = FindUI(_root.Get(), "UIL_Tab_02");
    if (tab == nullptr)
        return;
    (void)FocusUI(
        tab, [this] { NextStep([this] { _Step_3(); }, nullptr, 0.8f); }, E_DIRECTION::Top, 0.0f, 0.0f);
}

void QeTutorialUI_ClassGuide::_Step_3()
{
    engine::SceneObject* button = FindUI(_root.Get(), "Btn_AdvancedTutorial");
    if (button == nullptr)
        return;
    (void)FocusUI(
        button, [this] { NextStep([this] { _Step_4(); }, nullptr, 0.3f); }, E_DIRECTION::Center, 0.0f, 50.0f);
}

void QeTutorialUI_ClassGuide::_Step_4()
{
    engine::SceneObject* grid = FindUI(_root.Get(), "Grid_Btn_Normal");
    if (grid == nullptr)
        return;
    // The start button is looked up inside the grid, not the whole screen, so a control of the
    // same name outside the grid is not picked up.
    engine::SceneObject* start = FindUI(grid, "Btn_Main_01");
    if (start == nullptr)
        return;
    // The copy is made before the box speaks and kept, because RaiseOverSpeech has to lift it once
    // the box is there. Pressing it ends the guide; the spoken line itself has no end callback.
    engine::SceneObject* copy = FocusUI(
        start, [this] { EndTutorial(nullptr); }, E_DIRECTION::Top, 0.0f, 20.0f);
    SpeakAtBottom(p_messageBox(),
                  {GuideLine(LastLine(),
                             [this]
                             {
                                 if (QeTutorialUI_Dialogue* box = p_messageBox())
                                     box->DontTouch(true);
                             })},
                  nullptr);
    // The start button sits at the bottom of the game-ready screen, under the box.
    RaiseOverSpeech(*this, copy);
}

bool QeTutorialUI_Advanced_FirstClassGuide::_SkipCondition()
{
    return Cleared(201);
}

std::vector<std::string> QeTutorialUI_Advanced_FirstClassGuide::FirstLines() const
{
    // Together with LookBeforePress returning true, the second line shows the button and the third
    // frees it.
    return {"tutorial2_lobby_guide_001", "tutorial2_lobby_guide_002", "tutorial2_lobby_guide_003"};
}

bool QeTutorialUI_Advanced_SecondClassGuide::_SkipCondition()
{
    return Cleared(202);
}

std::vector<std::string> QeTutorialUI_Advanced_SecondClassGuide::FirstLines() const
{
    // LookBeforePress is false here, so the second line both shows the button and frees it.
    return {"tutorial3_lobby_guide_001", "tutorial3_lobby_guide_002"};
}

// ---- The nickname ticket ----

void QeTutorialUI_NickNameItemGuide::_Awake()
{
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

// Nothing is highlighted in this step. It moves on from the box's end callback, once both lines
// are done.
void QeTutorialUI_NickNameItemGuide::_Step_1()
{
    SpeakAtBottom(
        p_messageBox(),
        {GuideLine("item_nickchange_lobby_guide_001"), GuideLine("item_nickchange_lobby_guide_002")},
        [this] { NextStep([this] { _Step_2(); }, nullptr, 0.0f); });
}

void QeTutorialUI_NickNameItemGuide::_Step_2()
{
    QeUIL_Lobby* lobby = QeUIManager::Instance().p_lobbyUI();
    engine::SceneObject* button = FindUI(lobby != nullptr ? lobby->Owner() : nullptr, "BTN_Collection");
    if (button == nullptr)
        return;
    (void)FocusUI(
        button, [this] { NextStep([this] { _Step_3(); }, nullptr, 0.5f); }, E_DIRECTION::Top, 0.0f, 0.0f);
}

void QeTutorialUI_NickNameItemGuide::_Step_3()
{
    // The screen is needed for the call below, so its absence is logged and the guide ended
    // explicitly instead of left waiting for a callback.
    QeUIL_Collection* collection = QeUIManager::Instance().p_collectionUI();
    if (collection == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_NickNameItemGuide] no collection screen: the guide ends");
        EndTutorial(nullptr);
        return;
    }
    // The collection calls back 0.25 s later, when this guide may be gone; a bag without the
    // ticket never calls back and the guide waits here.
    const engine::Ref<QeTutorialUI_NickNameItemGuide> self(this);
    collection->MoveScrollView(ProductName::NICKNAME_CHANGE_TICKET,
                               [self](engine::SceneObject* cell)
                               {
                                   if (QeTutorialUI_NickNameItemGuide* guide = self.Get())
                                       guide->HighlightTicket(cell);
                               });
}

// Runs from the collection's callback, some time after step 3, so the screen is fetched again and
// may be gone by now. The cell only supplies its name; the object to highlight is looked up under
// the collection by that name.
void QeTutorialUI_NickNameItemGuide::HighlightTicket(engine::SceneObject* cell)
{
    QeUIL_Collection* collection = QeUIManager::Instance().p_collectionUI();
    if (cell == nullptr || collection == nullptr)
        return;
    engine::SceneObject* found = FindUI(collection->Owner(), cell->Name());
    if (found == nullptr)
        return;
    (void)FocusUI(
        found, [this] { NextStep([this] { _Step_4(); }, nullptr, 0.3f); }, E_DIRECTION::Top, 0.0f, 0.0f);
}

void QeTutorialUI_NickNameItemGuide::_Step_4()
{
    SpeakAtBottom(p_messageBox(),
                  {GuideLine("item_nickchange_lobby_guide_003"), GuideLine("item_nickchange_lobby_guide_004"),
                   GuideLine("item_nickchange_lobby_guide_005")},
                  [this] { EndTutorial(nullptr); });
}

// ---- Combat training ----

void QeTutorialUI_CombatTrainingGuide::_Awake()
{
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

bool QeTutorialUI_CombatTrainingGuide::_SkipCondition()
{
    // Without a user record the guide is not skipped. An experience of 0 still shows it, and 1 is
    // enough to skip it.
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr && user->researcherExp > 0;
}

void QeTutorialUI_CombatTrainingGuide::_Step_1()
{
    if (engine::SceneObject* button = FindUI(nullptr, "Btn_GameReady"))
        (void)FocusUI(
            button, [this] { NextStep([this] { _Step_2(); }, nullptr, 0.3f); }, E_DIRECTION::Top);
}

void QeTutorialUI_CombatTrainingGuide::_Step_2()
{
    if (engine::SceneObject* tab = FindUI(nullptr, "UIL_Tab_02"))
        (void)FocusUI(
            tab, [this] { NextStep([this] { _Step_3(); }, nullptr, 0.3f); }, E_DIRECTION::Top);
}

// The last step: its press ends the guide, so what the real button opens is no longer accompanied.
void QeTutorialUI_CombatTrainingGuide::_Step_3()
{
    if (engine::SceneObject* button = FindUI(nullptr, "Btn_Combat"))
        (void)FocusUI(
            button, [this] { EndTutorial(nullptr); }, E_DIRECTION::Top);
}
