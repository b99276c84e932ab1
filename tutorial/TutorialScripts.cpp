/*
 * Drives tutorial overlays as chains of steps. Each overlay registers its first step through
 * SetStartFunc, and a step then hands lines to the dialogue box or shows a system message. The
 * lobby guides share one first step and supply just their line keys and, where they have one, a
 * skip test. The research tour points at live UI through copies made by FocusUI, so a step must
 * keep the copy and the real object apart. Control passes from step to step through message
 * callbacks, button handlers and, for the closing step, a routine.
 */
#include "tutorial/TutorialScripts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialOpening.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

namespace
{
constexpr const char* kGuideSpeaker = "마렌";
constexpr const char* kGuideSpeakerPicture = "GoodsTex_Thum_Marren";

// While GameDB::tutorial is null the answer is "not cleared", so a guide that asks then is not
// skipped.
bool Cleared(int32_t code)
{
    return GameDB::tutorial != nullptr && GameDB::tutorial->IsClearTutorial(code);
}

// Keeps the research tour's speaker and picture in one place; callers vary just the key and the
// callback. `shown` fills the last field of MessageInfo, which `_Step_6_2` uses to unlock the pick
// when its second line appears.
QeTutorialUI_Dialogue::MessageInfo ResearchLine(std::string key, std::function<void()> shown = nullptr)
{
    return {std::move(key), QeTutorialUI_Research::kSpeaker, QeTutorialUI_Research::kSpeakerPicture,
            std::move(shown)};
}
} // namespace

// ---- Guided matches ----

void QeTutorialUI_Advanced_FirstClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    // Nothing is shown from `_Awake` itself: the step is handed over as a callback for the base to
    // run.
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_FirstClass::_Step_1()
{
    ShowSystemMessage("tutorial2_ingame_system_001");
}

void QeTutorialUI_Advanced_SecondClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_SecondClass::_Step_1()
{
    ShowSystemMessage("tutorial3_ingame_system_001");
}

// ---- Lobby guides ----

void QeTutorialUI_LobbyGuide::_Awake()
{
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

// Turns the subclass's keys into one batch of lines under the guides' speaker, in the order given:
// the three keys of the first guide become three entries. A new guide therefore needs no step of
// its own, just its FirstLines.
void QeTutorialUI_LobbyGuide::_Step_1()
{
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
        return;
    std::vector<QeTutorialUI_Dialogue::MessageInfo> lines;
    // FirstLines returns by value, and the loop keeps that temporary alive until it ends. Its
    // strings belong to nobody else, so they can be moved out instead of copied.
    for (std::string& key : FirstLines())
        lines.push_back({std::move(key), kGuideSpeaker, kGuideSpeakerPicture, nullptr});
    box->AddMessage(std::move(lines), nullptr);
    box->SetPositionSide(E_DIRECTION::Bottom);
}

// Code 201 is the match this guide leads to, so once that is cleared the guide has nothing left to
// announce.
bool QeTutorialUI_Advanced_FirstClassGuide::_SkipCondition()
{
    return Cleared(201);
}

std::vector<std::string> QeTutorialUI_Advanced_FirstClassGuide::FirstLines() const
{
    return {"tutorial2_lobby_guide_001", "tutorial2_lobby_guide_002", "tutorial2_lobby_guide_003"};
}

// Tests 202 and not 201: clearing the first guided match alone must not skip the guide to the
// second.
bool QeTutorialUI_Advanced_SecondClassGuide::_SkipCondition()
{
    return Cleared(202);
}

std::vector<std::string> QeTutorialUI_Advanced_SecondClassGuide::FirstLines() const
{
    return {"tutorial3_lobby_guide_001", "tutorial3_lobby_guide_002"};
}

std::vector<std::string> QeTutorialUI_NickNameItemGuide::FirstLines() const
{
    return {"item_nickchange_lobby_guide_001", "item_nickchange_lobby_guide_002"};
}

// ---- Research tour ----

void QeTutorialUI_Research::_Awake()
{
    engine::SceneObject* root = Owner();
    _goPurchasePopup = QeObjectFinder::FindChild(root, "PurchasePopup");
    _goMessagePopup = QeObjectFinder::FindChild(root, "MessageBoxPopup");
    _sprMark = QeObjectFinder::FindChild(root, "Sprite_Mark");
    // These three start hidden. A child that was not found is passed over, so an overlay lacking
    // one of them still gets its first step.
    for (engine::SceneObject* hidden : {_goPurchasePopup.Get(), _goMessagePopup.Get(), _sprMark.Get()})
    {
        if (hidden != nullptr)
            hidden->SetActive(false);
    }
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

bool QeTutorialUI_Research::_SkipCondition()
{
    return !QePlayerInfo::Instance().p_isDefaultPerk;
}

void QeTutorialUI_Research::_Step_1()
{
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
        return;
    box->AddMessage({ResearchLine("Tutorial_Research_Perk_scene1_1_1"),
                     ResearchLine("Tutorial_Research_Perk_scene1_1_2"),
                     ResearchLine("Tutorial_Research_Perk_scene1_1_3")},
                    nullptr);
    box->SetPositionSide(E_DIRECTION::Bottom);
}

// Shows the choice popup as a copy while one line is spoken, then hands the real popup to
// `_Step_6_2`, because the pick has to reach the live items and not their copies.
void QeTutorialUI_Research::_Step_6_1()
{
    engine::SceneObject* popup = FindUI(nullptr, "UIL_Experiment_Perk_Edit_Select_Popup");
    if (popup == nullptr)
        return;
    engine::SceneObject* copy = FocusUI(popup, true);
    // The items sit just below the arrow and the speech box.
    for (auto* item : copy->GetComponentsInChildren<QeUIL_Experiment_Perk_Edit_Select_Item>(true))
        SetPanelDepth(item->Owner(), p_topPanelDepth() - 2);
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
        return;
    // The popup can be destroyed while the line is on screen, so the callback keeps a Ref and
    // takes the object only when it runs. A popup gone by then arrives as null, which `_Step_6_2`
    // checks.
    const engine::Ref<engine::SceneObject> real(popup);
    box->AddMessage(ResearchLine("Tutorial_Research_Perk_scene4_1_1"),
                    [this, real] { _Step_6_2(real.Get()); });
    box->SetPositionSide(E_DIRECTION::TopLeft);
}

// Offers a copy of the second perk to tap. The tap is passed on to the real item, so the popup's
// own handler does the selecting, and then the tour moves on. The focus copies of the step before
// are hidden first, even when the popup is gone.
void QeTutorialUI_Research::_Step_6_2(engine::SceneObject* popup)
{
    FocusUIAllHide();
    if (popup == nullptr)
        return;
    engine::SceneObject* main = QeObjectFinder::FindChild(popup, "Perk_Main");
    const auto items = main != nullptr
                           ? main->GetComponentsInChildren<QeUIL_Experiment_Perk_Edit_Select_Item>(true)
                           : std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*>{};
    // The pick is items[1], so at least two items are needed. A missing Perk_Main gives an empty
    // list and takes this branch too; the tutorial ends rather than waiting for a tap on something
    // that is not there.
    if (items.size() < 2)
    {
        EndTutorial(nullptr);
        return;
    }
    const engine::Ref<QeUIL_Experiment_Perk_Edit_Select_Item> item(items[1]);
    engine::SceneObject* copy = FocusUI(item->Owner(), false);
    AddButtonUI(
        copy, item->Owner(),
        [this, item]
        {
            // The item may be gone by the time of the tap. The click is then left out, but the
            // tour still goes on.
            if (QeUIL_Experiment_Perk_Edit_Select_Item* real = item.Get())
                real->OnClick_Btn();
            NextStep([this] { _Step_7_1(); }, nullptr, 0.0f);
        },
        true);
    // Untappable until the second line shows.
    SetActiveColliderFocusUI(false);
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
        return;
    box->AddMessage({ResearchLine("Tutorial_Research_Perk_scene4_1_2"),
                     ResearchLine("Tutorial_Research_Perk_scene4_1_3",
                                  [this]
                                  {
                                      // The box gives up touches at the moment the item's collider
                                      // comes on, so the next tap belongs to the item and not to
                                      // the dialogue.
                                      if (QeTutorialUI_Dialogue* shown = p_messageBox())
                                          shown->DontTouch(true);
                                      SetActiveColliderFocusUI(true);
                                  })},
                    nullptr);
    box->SetPositionSide(E_DIRECTION::TopLeft);
}

void QeTutorialUI_Research::_Step_7_1() {}

void QeTutorialUI_Research::_Step_21()
{
    StartRoutine(Co_Step21());
}

// Refreshes the copied screen twice, with a frame between: the first pass fills the copy, then the
// remembered preset is put back, and the second pass draws the copy with it. It is a routine
// because of that frame.
engine::Routine QeTutorialUI_Research::Co_Step21()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Must be read before the copy is made and refreshed. If the player had preset A and the
    // refresh selects B, A is set again after the frame and the second UpdateData shows A.
    const auto remembered = player.p_selectPerkPreset();
    QeUIL_GameReady* gameReady = QeUIManager::Instance().p_gameReadyUI();
    engine::Ref<engine::SceneObject> copy(gameReady != nullptr ? FocusUI(gameReady->Owner(), true) : nullptr);
    if (copy)
    {
        if (auto* screen = copy->GetComponent<QeUIL_GameReady>())
            screen->UpdateData();
    }
    co_await engine::NextFrame{};
    // The refresh may have chosen another preset: the player's choice stands.
    (void)player.SetSelectPerkPreset(remembered);
    // A frame has passed, so the copy is asked for again through its Ref. Without it the closing
    // lines still play.
    if (engine::SceneObject* shown = copy.Get())
    {
        if (auto* screen = shown->GetComponent<QeUIL_GameReady>())
            screen->UpdateData();
        if (engine::SceneObject* title = QeObjectFinder::FindChild(shown, "SingleTitle"))
            title->SetActive(false);
        // The copied screen is there to be looked at; with its box colliders off, a tap does not
        // press its controls.
        for (auto* collider : shown->GetComponentsInChildren<engine::ui::UIBoxCollider>(true))
            collider->SetEnabled(false);
    }
    if (auto* global = QeUIManager::Instance().p_lobbyGlobalUI())
    {
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            FocusUI(bar->Owner(), true);
    }
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
        co_return;
    // The tutorial's end hangs on this batch's callback, so it comes after the three lines and not
    // when they are queued.
    box->AddMessage({ResearchLine("Tutorial_Research_Perk_scene8_4_1"),
                     ResearchLine("Tutorial_Research_Perk_scene8_4_2"),
                     ResearchLine("Tutorial_Research_Perk_scene8_4_3")},
                    [this] { EndTutorial(nullptr); });
    box->SetPositionSide(E_DIRECTION::BottomLeft);
}
