/*
 * Drives the single-play screen part, which offers a basic tutorial (101), an advanced tutorial
 * with three steps (201, 202, 301) and a match against AI. Awake binds the scene objects and click
 * handlers, and _ChangePart resets the part and then selects the basic tutorial. The three mode
 * clicks go through the screen's CheckMode, and the visible selection changes inside its callback.
 * Tutorial selections end in SetScenarioData, which records the current tutorial and fills the
 * mission panel through SetRewardInfo. Progress is read from TutorialDB at each use, while open,
 * selected, cleared and locked states live in the active flags of scene objects.
 */
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/TutorialDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// Passed to ShowLoading by the basic and advanced tutorial clicks; their CheckMode callbacks call
// HideLoading themselves.
constexpr double kLoadingSeconds = 10.0;

// One tutorial's text keys together with its place in the unlock chain. The views point at string
// literals, so rows can be copied or referenced freely.
struct TutorialTexts
{
    int32_t code;
    // Localization key for the panel's title, set in SetRewardInfo.
    std::string_view descKey;
    // Localization key for the text that follows the condition heading on the first mission line.
    std::string_view requirementKey;
    // The step before, which must be cleared; 0 for the first.
    int32_t previous;
    // Localization key of the box OnClickStep shows while `previous` is not cleared.
    std::string_view deniedKey;
};
// The rows form a chain through `previous`: 202 needs 201, which needs 101. The codes must also
// rise along the chain, because OnClick_Btn_AT finds the current step with std::min and locks
// steps by comparing codes.
constexpr std::array<TutorialTexts, 4> kTutorials{{
    {101, "bt_mission_desc", "bt_mission_requirement", 0, ""},
    {201, "at1_mission_desc", "at1_mission_requirement", 101, "at1_mission_popup_denied"},
    {202, "at2_mission_desc", "at2_mission_requirement", 201, "at2_mission_popup_denied"},
    {301, "wt_mission_desc", "wt_mission_requirement", 202, "wt_mission_popup_denied"},
}};

// Returns a pointer into the constant table, so it stays valid for the whole run. A code without a
// row gives null, which callers must test.
const TutorialTexts* TextsOf(int32_t code)
{
    const auto found = std::find_if(kTutorials.begin(), kTutorials.end(), [code](const auto& row) { return row.code == code; });
    return found != kTutorials.end() ? &*found : nullptr;
}

using part_children::Find;
using part_children::FindObject;
using part_children::SetActive;

// A missing object counts as inactive, so the state getters built on this need no null tests of
// their own.
bool IsActive(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* found = object.Get();
    return found != nullptr && found->ActiveSelf();
}

// `button` is the result of EventClick in Awake. If no child label is found, the button keeps
// whatever text it has.
void SetButtonLabel(engine::SceneObject* button, std::string_view key)
{
    if (auto label = Find<engine::ui::UILabel>(button, "Label"); label.Get() != nullptr)
        label->SetText(LocalizationDB::Dynamic(key));
}

void ShowOkBox(std::string_view key)
{
    ApiBox box;
    box.message = LocalizationDB::Dynamic(key);
    box.kind = ApiBoxKind::OK;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

// Looked up on each use and not cached in the part, since callbacks run later than the click that
// started them. The result can be null, and callers test it.
const TutorialDB* Tutorials()
{
    return GameDB::tutorial.get();
}

// If the pattern cannot be formatted, the raw pattern is returned, so the label still gets a text.
std::string Filled(std::string_view pattern, const std::string& first, const std::string& second)
{
    return engine::TryFormat(pattern, first, second).value_or(std::string(pattern));
}

} // namespace

// ---- Step buttons ----

QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::TutorialStepButton(engine::SceneObject* button)
    : _button(button)
{
    // Logging does not stop the constructor: the remaining pieces are still looked up, and the
    // setters skip a label or icon that was not found.
    const auto missing = [button](std::string_view kind, std::string_view name)
    {
        QeLogger::LogError("[TutorialStepButton] NullReferenceException: the {0} \"{1}\" of {2} is missing", kind,
                           name, button != nullptr ? button->Name() : std::string("(none)"));
    };
    go_Selected_Bg = FindObject(button, "Sprite_Selected_Bg");
    if (go_Selected_Bg.Get() == nullptr)
        missing("object", "Sprite_Selected_Bg");
    // This is a direct call on `button`, so it needs the null test; Awake passes null when the
    // step grid was not found.
    if (button != nullptr)
        label_Title = engine::Ref<engine::ui::UILabel>(button->GetComponentInChildren<engine::ui::UILabel>(true));
    if (label_Title.Get() == nullptr)
        missing("label", "(the first label)");
    sprite_Icon = Find<engine::ui::UISprite>(button, "Sprite_Icon");
    if (sprite_Icon.Get() == nullptr)
        missing("sprite", "Sprite_Icon");
    go_Sprite_Lock = FindObject(button, "Sprite_LockIcon");
    if (go_Sprite_Lock.Get() == nullptr)
        missing("object", "Sprite_LockIcon");
    go_Sprite_Clear = FindObject(button, "Sprite_Clear");
    if (go_Sprite_Clear.Get() == nullptr)
        missing("object", "Sprite_Clear");
}

void QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::SetTitle(const std::string& text)
{
    if (engine::ui::UILabel* label = label_Title.Get())
        label->SetText(text);
}

// Replaces nothing in this object: the handler is handed to QeUIButton and no copy is kept here.
// Without a button the handler is dropped.
void QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::SetEvent(std::function<void()> click)
{
    if (engine::SceneObject* button = _button.Get())
        (void)QeUIButton::EventClick(button, std::move(click));
}

void QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::SetSelected(bool selected)
{
    SetActive(go_Selected_Bg, selected);
}

void QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::SetClear(bool clear)
{
    SetActive(go_Sprite_Clear, clear);
}

// Changes the look alone. Clicks are not blocked here; OnClickStep decides from the stored
// progress whether a step may be selected.
void QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::SetLock(bool locked)
{
    const float alpha = locked ? 0.1f : 1.0f;
    if (engine::ui::UISprite* icon = sprite_Icon.Get())
        icon->SetAlpha(alpha);
    if (engine::ui::UILabel* label = label_Title.Get())
        label->SetAlpha(alpha);
    SetActive(go_Sprite_Lock, locked);
}

// Reads the state back from the scene object, so there is no separate flag to keep in step with
// SetSelected. The two getters below work the same way.
bool QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::IsSelected() const
{
    return IsActive(go_Selected_Bg);
}
bool QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::IsClear() const
{
    return IsActive(go_Sprite_Clear);
}
bool QeUIL_GameReadyPart_SinglePlay::TutorialStepButton::IsLocked() const
{
    return IsActive(go_Sprite_Lock);
}

// ---- The part ----

void QeUIL_GameReadyPart_SinglePlay::Awake()
{
    engine::SceneObject* root = Owner();
    _modeTitleObj = FindObject(root, "SingleTitle");
    _modeTitleLabel = Find<engine::ui::UILabel>(_modeTitleObj.Get(), "Label_Title");

    engine::SceneObject* basic = QeUIButton::EventClick(root, "Btn_Tutorial", [this] { OnClick_Btn_TutorialMode(); });
    SetButtonLabel(basic, "LOBBY_START_SINGLE_NAME_01");
    // Searched below the button and not below root, because the three mode buttons each have a
    // child with this same name.
    _tutorialBtnSelectedObj = FindObject(basic, "Sprite_Selected");
    _tutoriaBtnClearObj = FindObject(basic, "Sprite_Clear");

    engine::SceneObject* advanced = QeUIButton::EventClick(root, "Btn_AdvancedTutorial", [this] { OnClick_Btn_AT(); });
    SetButtonLabel(advanced, "LOBBY_START_SINGLE_NAME_02");
    _advancedTutorialBtnSelectedObj = FindObject(advanced, "Sprite_Selected");
    _advancedTutorialBtnClearObj = FindObject(advanced, "Sprite_AllClear");
    _advancedTutorialBtnArrowTweenRotation = Find<engine::TweenRotation>(advanced, "Sprite_Arrow");

    _advancedTutorialModeTable = Find<engine::ui::UITable>(root, "Table_SinglePlay");
    _advancedTutorialBtnGridObj = FindObject(root, "Grid_Btns");
    engine::SceneObject* grid = _advancedTutorialBtnGridObj.Get();
    // The optionals are filled even when the grid or the button is missing; such a step logs its
    // missing pieces. That is why the calls below dereference them without a test, while methods
    // that could run before Awake test them first.
    _firstClass.emplace(grid != nullptr ? QeObjectFinder::FindChild(grid, "Btn_FirstClass") : nullptr);
    _secondClass.emplace(grid != nullptr ? QeObjectFinder::FindChild(grid, "Btn_SecondClass") : nullptr);
    _combatClass.emplace(grid != nullptr ? QeObjectFinder::FindChild(grid, "Btn_CombatClass") : nullptr);
    _firstClass->SetTitle(LocalizationDB::Dynamic("LOBBY_START_SINGLE_NAME_02_1"));
    _secondClass->SetTitle(LocalizationDB::Dynamic("LOBBY_START_SINGLE_NAME_02_2"));
    _combatClass->SetTitle(LocalizationDB::Dynamic("LOBBY_START_SINGLE_NAME_02_3"));
    _firstClass->SetEvent([this] { OnClick_AT_FirstClass(); });
    _secondClass->SetEvent([this] { OnClick_AT_SecondClass(); });
    _combatClass->SetEvent([this] { OnClick_AT_CombatClass(); });

    engine::SceneObject* single = QeUIButton::EventClick(root, "Btn_Single", [this] { OnClick_Btn_SingleMode(); });
    SetButtonLabel(single, "LOBBY_START_SINGLE_NAME_03");
    _singleBtnSelectedObj = FindObject(single, "Sprite_Selected");

    _tutorialInfoObj = FindObject(root, "TutorialInfo");
    _tutorialInfoTitleLabel = Find<engine::ui::UILabel>(_tutorialInfoObj.Get(), "Label_Main");
    for (size_t i = 0; i < kMissionLines; ++i)
    {
        // The names count from 1 while the arrays count from 0, so i = 0 looks up the label
        // numbered 1.
        const std::string name = engine::Format("Label_Mission_{0:00}", static_cast<int>(i + 1));
        _tutorialInfoMissionLabels[i] = Find<engine::ui::UILabel>(_tutorialInfoObj.Get(), name);
        // The line's deco and clear sprite are looked up under the label's own object, since both
        // lines use the same child names.
        engine::SceneObject* line =
            _tutorialInfoMissionLabels[i].Get() != nullptr ? _tutorialInfoMissionLabels[i]->Owner() : nullptr;
        _tutorialInfoMissionDecoObjs[i] = FindObject(line, "Sprite_Deco");
        _tutorialInfoMissionClearSpriteObjs[i] = FindObject(line, "Sprite_Clear");
    }
    // Must come after the two clear-mark objects have been bound above.
    RefreshClearMarks();
}

// Gives null when the scene is not a QeUIL_GameReady. Callbacks call this again rather than keep
// the pointer from the time of the click.
QeUIL_GameReady* QeUIL_GameReadyPart_SinglePlay::Screen() const
{
    return dynamic_cast<QeUIL_GameReady*>(p_scene());
}

// The basic mark follows 101 alone; the advanced mark needs 201, 202 and 301 all cleared. With 201
// and 202 cleared but not 301 it stays off. Without a TutorialDB both marks are left as they are.
void QeUIL_GameReadyPart_SinglePlay::RefreshClearMarks()
{
    const TutorialDB* tutorials = Tutorials();
    if (tutorials == nullptr)
    {
        QeLogger::LogError("TutorialDB is null.");
        return;
    }
    SetActive(_tutoriaBtnClearObj, tutorials->IsClearTutorial(101));
    SetActive(_advancedTutorialBtnClearObj, tutorials->IsClearTutorial(201) && tutorials->IsClearTutorial(202) &&
                                                tutorials->IsClearTutorial(301));
}

void QeUIL_GameReadyPart_SinglePlay::RepositionTable()
{
    if (engine::ui::UITable* table = _advancedTutorialModeTable.Get())
        table->Reposition();
}

void QeUIL_GameReadyPart_SinglePlay::ShowTitle(std::string_view key)
{
    SetActive(_modeTitleObj, true);
    if (engine::ui::UILabel* label = _modeTitleLabel.Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

// The grid object's active flag is the sole record of open or folded. It changes when the arrow's
// turn completes, or at once in Clear, not when a turn starts.
bool QeUIL_GameReadyPart_SinglePlay::p_isStepGridOpen() const
{
    return IsActive(_advancedTutorialBtnGridObj);
}

// Does nothing on a grid that is already folded, so the mode clicks can call it unconditionally.
void QeUIL_GameReadyPart_SinglePlay::FoldStepGrid()
{
    if (p_isStepGridOpen())
        TweenRotation_Arrow(true, nullptr);
}

// Clear comes first, so the grid is already hidden when the tutorial click tries to fold it and no
// arrow turn starts. RefreshClearMarks must come after Clear, which switches both clear marks off.
void QeUIL_GameReadyPart_SinglePlay::_ChangePart()
{
    Clear();
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TUTORIAL;
    RepositionTable();
    OnClick_Btn_TutorialMode();
    RefreshClearMarks();
}

void QeUIL_GameReadyPart_SinglePlay::_ClosePart()
{
    Clear();
}

bool QeUIL_GameReadyPart_SinglePlay::_OnBack()
{
    return false;
}

// Returns the part to its folded, unselected state without animation. The clear marks go off too,
// so a caller that keeps the part visible has to call RefreshClearMarks afterwards.
void QeUIL_GameReadyPart_SinglePlay::Clear()
{
    SetActive(_modeTitleObj, true);
    SetActive(_tutoriaBtnClearObj, false);
    SetActive(_advancedTutorialBtnClearObj, false);
    ClearButtonInfo();
    if (engine::TweenRotation* tween = _advancedTutorialBtnArrowTweenRotation.Get())
    {
        // Dropping the callbacks first keeps an unfinished turn from completing later and
        // activating the grid again.
        tween->ClearOnFinished();
        tween->SetEnabled(false);
        // Factor 0 is the folded position, the one from which TweenRotation_Arrow starts an
        // opening turn.
        tween->SetFactor(0.0f);
    }
    SetActive(_advancedTutorialBtnGridObj, false);
    // The table is laid out again after the grid has been hidden, so the layout reflects the
    // folded state.
    RepositionTable();
}

// Each mode callback calls this before it sets its own mark, which keeps at most one mode button
// marked. Clear and lock marks on the steps are not touched.
void QeUIL_GameReadyPart_SinglePlay::ClearButtonInfo()
{
    SetActive(_tutorialBtnSelectedObj, false);
    SetActive(_advancedTutorialBtnSelectedObj, false);
    SetActive(_singleBtnSelectedObj, false);
    // Goes through pointers to the optionals so that steps not yet created by Awake are skipped.
    for (auto* step : {&_firstClass, &_secondClass, &_combatClass})
        if (*step)
            (*step)->SetSelected(false);
}

void QeUIL_GameReadyPart_SinglePlay::OnClick_Btn_TutorialMode()
{
    FoldStepGrid();
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    QeUIL_GameReady* screen = Screen();
    if (screen == nullptr)
        return;
    // Selection marks, title and panel change inside the callback, so they stay as they were until
    // CheckMode calls it. The callback holds a Ref, not `this`, because the part may be gone by
    // then.
    screen->CheckMode(PlayMode::TUTORIAL,
                      [self = engine::Ref<QeUIL_GameReadyPart_SinglePlay>(this)]
                      {
                          QeUIL_GameReadyPart_SinglePlay* part = self.Get();
                          // Hidden before the null test, so the loading display goes away even if
                          // the part no longer exists.
                          IApiErrorPresenter::Current().HideLoading();
                          if (part == nullptr)
                              return;
                          part->ClearButtonInfo();
                          part->ShowTitle("LOBBY_START_SINGLE_NAME_01");
                          SetActive(part->_tutorialBtnSelectedObj, true);
                          SetActive(part->_tutorialInfoObj, true);
                          if (QeUIL_GameReady* ready = part->Screen())
                              ready->UpdateData();
                          part->SetScenarioData(101);
                      });
}

// Toggles the step grid and preselects the step to play next. The basic tutorial is the entry
// condition: a missing progress record is logged, an uncleared one brings up a box, and in both
// cases nothing on the part changes.
void QeUIL_GameReadyPart_SinglePlay::OnClick_Btn_AT()
{
    const TutorialDB* tutorials = Tutorials();
    const M::UserTutorial* basic = tutorials != nullptr ? tutorials->Find_UserTutorial(101) : nullptr;
    if (basic == nullptr)
    {
        QeLogger::LogError("UserTutorial[{0}] is null.", 101);
        return;
    }
    if (!basic->cleared)
    {
        ShowOkBox("at1_mission_popup_denied");
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    QeUIL_GameReady* screen = Screen();
    if (screen == nullptr)
        return;
    screen->CheckMode(
        PlayMode::TUTORIAL,
        [self = engine::Ref<QeUIL_GameReadyPart_SinglePlay>(this)]
        {
            QeUIL_GameReadyPart_SinglePlay* part = self.Get();
            // As in the basic tutorial's callback, this runs before the test for a vanished part.
            IApiErrorPresenter::Current().HideLoading();
            if (part == nullptr)
                return;
            part->ClearButtonInfo();
            part->ShowTitle("LOBBY_START_SINGLE_NAME_02");
            SetActive(part->_advancedTutorialBtnSelectedObj, true);
            SetActive(part->_tutorialInfoObj, true);
            if (QeUIL_GameReady* ready = part->Screen())
                ready->UpdateData();
            // The lowest step not cleared yet; the last one once all are.
            int32_t current = 301;
            // Example: with 201 cleared and 202 and 301 open, min(301, 202) gives 202 and min(202,
            // 301) keeps it. 101 is skipped because its lower number would win. Without a table or
            // list the value stays 301.
            if (const TutorialDB* table = Tutorials(); table != nullptr && table->lstUserTutorial())
                for (const M::UserTutorial& progress : *table->lstUserTutorial())
                    if (progress.tutorialNum != 101 && !progress.cleared)
                        current = std::min(current, progress.tutorialNum);
            // The present open state is passed as `reverse`, so an open grid folds and a folded
            // one opens. The completion runs in both directions, so the steps and the panel are
            // refreshed either way.
            part->TweenRotation_Arrow(part->p_isStepGridOpen(),
                                      [self, current]
                                      {
                                          QeUIL_GameReadyPart_SinglePlay* shown = self.Get();
                                          if (shown == nullptr)
                                              return;
                                          const TutorialDB* table = Tutorials();
                                          // Holds addresses of the part's own members, which is
                                          // fine because the array lives no longer than this
                                          // callback run.
                                          const std::array<std::pair<int32_t, std::optional<TutorialStepButton>*>, 3>
                                              steps{{{201, &shown->_firstClass},
                                                     {202, &shown->_secondClass},
                                                     {301, &shown->_combatClass}}};
                                          // Example with current = 202: 201 is neither selected
                                          // nor locked, 202 is selected and unlocked, and 301 is
                                          // locked because 202 < 301. With current = 301 no step
                                          // is locked.
                                          for (const auto& [code, button] : steps)
                                          {
                                              if (!*button)
                                                  continue;
                                              (*button)->SetSelected(code == current);
                                              (*button)->SetClear(table != nullptr && table->IsClearTutorial(code));
                                              (*button)->SetLock(current < code);
                                          }
                                          shown->SetScenarioData(current);
                                      });
        });
}

// A forward turn runs the factor from 0 to 1, a reverse one from 1 to 0. The grid's visibility
// changes at the end of the turn; without a tween the completion runs immediately, so opening and
// folding still work.
void QeUIL_GameReadyPart_SinglePlay::TweenRotation_Arrow(bool reverse, std::function<void()> onComplete)
{
    auto finish = [self = engine::Ref<QeUIL_GameReadyPart_SinglePlay>(this), reverse,
                   onComplete = std::move(onComplete)]
    {
        // Runs before the grid is shown, so the steps already carry their marks when they appear.
        // It may be empty, as when FoldStepGrid passes nullptr, and it runs even if the part is
        // gone, so it must do its own check.
        if (onComplete)
            onComplete();
        QeUIL_GameReadyPart_SinglePlay* part = self.Get();
        if (part == nullptr)
            return;
        SetActive(part->_advancedTutorialBtnGridObj, !reverse);
        // Needed after the visibility change, so that the table makes or removes room for the
        // grid.
        part->RepositionTable();
    };
    engine::TweenRotation* tween = _advancedTutorialBtnArrowTweenRotation.Get();
    if (tween == nullptr)
    {
        finish();
        return;
    }
    // A turn that is still running loses its completion here, so a new click does not trigger the
    // old one's callback as well.
    tween->ClearOnFinished();
    // Sets the starting end explicitly, so the turn covers the full way even if an earlier one
    // stopped in between.
    tween->SetFactor(reverse ? 1.0f : 0.0f);
    tween->AddOnFinished(engine::TweenFinish::Call(
        [tweenRef = engine::Ref<engine::TweenRotation>(tween), finish = std::move(finish)]
        {
            // One play, one completion: a later play sets its own.
            if (engine::TweenRotation* played = tweenRef.Get())
                played->ClearOnFinished();
            finish();
        }));
    // Started last, once the factor and the completion are in place.
    tween->Play(!reverse);
}

// The stored progress decides, not the lock icon. Clicking 301 looks up row 301, finds previous =
// 202 and goes on if 202 is cleared.
void QeUIL_GameReadyPart_SinglePlay::OnClickStep(int32_t code)
{
    const TutorialTexts* texts = TextsOf(code);
    const TutorialDB* tutorials = Tutorials();
    const M::UserTutorial* previous =
        texts != nullptr && tutorials != nullptr ? tutorials->Find_UserTutorial(texts->previous) : nullptr;
    // Covers three cases at once: an unknown code, no TutorialDB, and no progress record for the
    // previous step. For an unknown code the log shows 0.
    if (previous == nullptr)
    {
        QeLogger::LogError("UserTutorial[{0}] is null.", texts != nullptr ? texts->previous : 0);
        return;
    }
    if (!previous->cleared)
    {
        ShowOkBox(texts->deniedKey);
        return;
    }
    // Reached after the check has passed, so a denied click leaves the former selection and panel
    // in place.
    MarkStep(code);
    SetScenarioData(code);
}

// Sets all three steps on each call, so marking one also unmarks the others.
void QeUIL_GameReadyPart_SinglePlay::MarkStep(int32_t code)
{
    if (_firstClass)
        _firstClass->SetSelected(code == 201);
    if (_secondClass)
        _secondClass->SetSelected(code == 202);
    if (_combatClass)
        _combatClass->SetSelected(code == 301);
}

void QeUIL_GameReadyPart_SinglePlay::OnClick_AT_FirstClass()
{
    OnClickStep(201);
}
void QeUIL_GameReadyPart_SinglePlay::OnClick_AT_SecondClass()
{
    OnClickStep(202);
}
void QeUIL_GameReadyPart_SinglePlay::OnClick_AT_CombatClass()
{
    OnClickStep(301);
}

// Unlike the tutorial clicks this shows no loading display. Its callback hides the title and the
// tutorial panel, which the tutorial callbacks switch on again.
void QeUIL_GameReadyPart_SinglePlay::OnClick_Btn_SingleMode()
{
    FoldStepGrid();
    QeUIL_GameReady* screen = Screen();
    if (screen == nullptr)
        return;
    screen->CheckMode(PlayMode::AI,
                      [self = engine::Ref<QeUIL_GameReadyPart_SinglePlay>(this)]
                      {
                          QeUIL_GameReadyPart_SinglePlay* part = self.Get();
                          if (part == nullptr)
                              return;
                          part->ClearButtonInfo();
                          SetActive(part->_modeTitleObj, false);
                          SetActive(part->_singleBtnSelectedObj, true);
                          SetActive(part->_tutorialInfoObj, false);
                          if (QeUIL_GameReady* ready = part->Screen())
                              ready->UpdateData();
                      });
}

// The play mode and p_curTutorialData are set before the reward is looked up. If there is no
// reward or no text row, the method returns early with the selection already changed and the panel
// still showing its former text.
void QeUIL_GameReadyPart_SinglePlay::SetScenarioData(int32_t code)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TUTORIAL;
    const TutorialDB* tutorials = Tutorials();
    const M::UserTutorial* progress = tutorials != nullptr ? tutorials->Find_UserTutorial(code) : nullptr;
    // Stores a copy, so the selection does not depend on the table's record staying in place. A
    // code without progress empties the selection.
    p_curTutorialData = progress != nullptr ? std::optional<M::UserTutorial>(*progress) : std::nullopt;
    const TutorialTransmit* reward = tutorials != nullptr ? tutorials->Find_TutorialReward(code) : nullptr;
    if (reward == nullptr)
        return;
    std::string rewardText;
    // Name and amount are joined directly and each entry ends with a space: goods A with 100 and B
    // with 5 give "A100 B5 ".
    for (const M::Goods& goods : reward->goods)
        rewardText += M::GoodsLookups::GetName(goods) + std::to_string(goods.amount) + " ";
    const TutorialTexts* texts = TextsOf(code);
    if (texts == nullptr)
    {
        QeLogger::LogError("Invalid Tutorial code. [{0}]", code);
        return;
    }
    // A tutorial without a progress record counts as not cleared.
    SetRewardInfo(std::string(texts->descKey), std::string(texts->requirementKey), rewardText,
                  progress != nullptr && progress->cleared);
}

void QeUIL_GameReadyPart_SinglePlay::SetRewardInfo(const std::string& descKey, const std::string& missionKey,
                                                   const std::string& reward, bool clear)
{
    if (engine::ui::UILabel* title = _tutorialInfoTitleLabel.Get())
        title->SetText(LocalizationDB::Dynamic(descKey));
    // For a cleared tutorial the whole line, heading included, is wrapped in [s] tags. `clear`
    // applies to both lines alike, as do the clear sprites below.
    const std::string_view format = clear ? "[s]{0} {1}[/s]" : "{0} {1}";
    // The index ties each text to its label: 0 is the condition, 1 the reward. Changing
    // kMissionLines means changing this list and the labels looked up in Awake as well.
    const std::array<std::string, kMissionLines> lines{
        Filled(format, LocalizationDB::Dynamic("달성조건타이틀"), LocalizationDB::Dynamic(missionKey)),
        Filled(format, LocalizationDB::Dynamic("보상타이틀"), reward)};
    for (size_t i = 0; i < kMissionLines; ++i)
    {
        if (engine::ui::UILabel* label = _tutorialInfoMissionLabels[i].Get())
            label->SetText(lines[i]);
        SetActive(_tutorialInfoMissionClearSpriteObjs[i], clear);
    }
}

// Null for any code other than the three steps, including 101, and also before Awake has created
// the buttons. The pointer refers to a member of this part, so it must not outlive it.
const QeUIL_GameReadyPart_SinglePlay::TutorialStepButton* QeUIL_GameReadyPart_SinglePlay::p_stepButton(int32_t code) const
{
    const std::optional<TutorialStepButton>* step =
        code == 201 ? &_firstClass : code == 202 ? &_secondClass : code == 301 ? &_combatClass : nullptr;
    return step != nullptr && *step ? &**step : nullptr;
}

// An out-of-range line gives an empty string, the same result as a missing label.
std::string QeUIL_GameReadyPart_SinglePlay::p_missionText(size_t line) const
{
    const engine::ui::UILabel* label = line < kMissionLines ? _tutorialInfoMissionLabels[line].Get() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

bool QeUIL_GameReadyPart_SinglePlay::p_isMissionClearShown(size_t line) const
{
    // The range test has to stand first, because the short circuit keeps a bad index from reaching
    // the array.
    return line < kMissionLines && IsActive(_tutorialInfoMissionClearSpriteObjs[line]);
}
