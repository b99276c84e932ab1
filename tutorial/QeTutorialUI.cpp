/*
 * Drives a tutorial's overlay: it moves from step to step, highlights real widgets and places the
 * arrow, cursor and dialogue. SetStartFunc must store the first step before StartTutorial hands it
 * to the tutorial manager; ChangeStep then hides the old step, and StepRoutine shows the new one
 * after the delay. A highlight is a clone of the real widget placed under the current step, whose
 * click can press the original before running the step's callback. _topPanelDepth ties the parts
 * together: it rises with each highlighted object and is passed on to the touch background and the
 * dialogue.
 */
#include "tutorial/QeTutorialUI.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "services/QeGameManager.h"
#include "story/AdTutorialStoryInfo.h"
#include "story/QeTutorialStoryManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <array>
#include <string_view>

namespace
{

// Children of the overlay that a step change leaves shown.
constexpr std::array<std::string_view, 4> kKeptChildren{"TutorialUI_TouchBackBG", "StepObject",
                                                        "Tutorial_Opening", "UIT_FadeInOut"};

// Matches by substring, so a name with a suffix, such as "StepObject(Clone)", is kept too, while
// "Step3" is not.
bool IsKeptChild(const std::string& name)
{
    for (std::string_view kept : kKeptChildren)
    {
        if (name.find(kept) != std::string::npos)
            return true;
    }
    return false;
}

// Touches only the colliders on the object itself; those of its children stay as they are.
void SetColliders(engine::SceneObject* go, bool enabled)
{
    if (go == nullptr)
        return;
    for (engine::ui::UIBoxCollider* collider : go->GetComponents<engine::ui::UIBoxCollider>())
        collider->SetEnabled(enabled);
}

// Reaches into the children as well, unlike SetColliders.
void DisableAllColliders(engine::SceneObject* go)
{
    if (go == nullptr)
        return;
    for (engine::ui::UIBoxCollider* collider : go->GetComponentsInChildren<engine::ui::UIBoxCollider>(true))
        collider->SetEnabled(false);
}

// The click of the real control: its game button, tab or tween button, whichever it has.
void ClickReal(engine::SceneObject& real)
{
    // The first control found wins, so an object with both a game button and an event trigger is
    // pressed once.
    if (auto* button = real.GetComponent<QeUIButton>())
        button->OnClick();
    else if (auto* tab = real.GetComponent<QeUITabButton>())
        tab->OnClick();
    else if (auto* tween = real.GetComponent<TessTweenButton>())
    {
        // A copy of the list: a handler may change it.
        const auto handlers = tween->onClick;
        for (const auto& handler : handlers)
        {
            if (handler)
                handler();
        }
    }
    // Panels that take taps through a plain event trigger (the corpse panel's slots and its take
    // button) are pressed the same way.
    else if (auto* trigger = real.GetComponent<engine::ui::UIEventTrigger>())
        trigger->OnClick();
}

} // namespace

// ---- Creation and the frame ----

void QeTutorialUI::Awake()
{
    // Touch background and step root are set before _Awake, which may therefore use them.
    _touchBG = QeUIManager::Instance().CreateUI<QeTutorialUI_TouchBackBG>(Owner(), "TutorialUI_TouchBackBG");
    _goStepRoot = QeObjectFinder::FindChild(Owner(), "StepObject");
    _Awake();
}

void QeTutorialUI::Update()
{
    if (_updateFunc)
    {
        // Runs a copy because the callback may replace _updateFunc, which would destroy the
        // function while it is still executing.
        const Callback update = _updateFunc;
        update();
    }
}

// ---- Made on first use ----

QeTutorialUI_Dialogue* QeTutorialUI::p_messageBox()
{
    // The template is chosen only when the box is made: an existing box is kept even if the battle
    // scene is loaded later. Once the box is gone, the next call makes a new one.
    if (!_messageBox)
    {
        const char* name = QeGameManager::Instance().IsLoadedBattleScene() ? "TutorialUI_DialogueInGame"
                                                                           : "TutorialUI_Dialogue";
        _messageBox = QeUIManager::Instance().CreateUI<QeTutorialUI_Dialogue>(Owner(), name);
    }
    return _messageBox.Get();
}

QeUIT_FadeInOut* QeTutorialUI::p_fadeInOut()
{
    if (!_fadeInOut)
        _fadeInOut = QeUIManager::Instance().CreateUI<QeUIT_FadeInOut>(Owner(), "UIT_FadeInOut");
    return _fadeInOut.Get();
}

engine::SceneObject* QeTutorialUI::p_goCusor()
{
    if (!_goCusor)
        _goCusor = QeUIManager::Instance().CreateUI(Owner(), "TutorialUI_Cursor");
    return _goCusor.Get();
}

// ---- Steps ----

void QeTutorialUI::StartTutorial()
{
    // With null no panel is raised; the call only passes the current top depth to the touch
    // background and the dialogue. The stored functions are copied into NextStep, so they remain
    // set.
    SetPanelDepth(nullptr);
    NextStep(_startFunc, _updateFunc, _delay);
}

void QeTutorialUI::SetStartFunc(Callback start, Callback update, float delay)
{
    _startFunc = std::move(start);
    _updateFunc = std::move(update);
    _delay = delay;
    // The overlay's own panel lies at _maxDepth and the top starts one above: with _maxDepth at
    // 100, the panel gets 100 and the touch background 101.
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetDepth(_maxDepth);
    _topPanelDepth = _maxDepth + 1;
    if (_touchBG)
        _touchBG->SetSkipDepth(_topPanelDepth);
}

void QeTutorialUI::NextStep(Callback start, Callback update, float delay)
{
    // Each step counts depths from _maxDepth again, so they do not grow from step to step.
    // Clearing the list only forgets the copies; they still exist under their step object.
    _topPanelDepth = _maxDepth;
    _focusUIList.clear();
    QeTutorialManager::Instance().NextStep(std::move(start), std::move(update), delay);
}

void QeTutorialUI::ChangeStep(Callback start, Callback update, float delay)
{
    // The accessor makes the box if there is none, so the first step change already creates it.
    if (QeTutorialUI_Dialogue* box = p_messageBox())
        box->Close();
    if (engine::SceneObject* step = _goStep.Get())
        step->SetActive(false);
    ++_step;
    // Hosted here, so an overlay deactivated meanwhile drops the pending step.
    StartRoutine(StepRoutine(std::move(start), std::move(update), delay));
}

// The callbacks are taken by value so that they live in the coroutine's frame; references would
// dangle once the caller returns during the wait.
engine::Routine QeTutorialUI::StepRoutine(Callback start, Callback update, float delay)
{
    const engine::WaitForSeconds wait{delay};
    co_await wait;
    engine::SceneObject* root = Owner();
    // Looks at direct children only. Steps under "StepObject" are not reached, and ChangeStep has
    // already hidden the last one.
    for (engine::SceneObject* child : root->Children())
    {
        if (child->ActiveSelf() && !IsKeptChild(child->Name()))
            child->SetActive(false);
    }
    const std::string name = "Step" + std::to_string(_step);
    // A step prepared in the template is used if its name fits: with _step at 2 that is "Step2".
    // Otherwise an empty one is made under the step root or, lacking that, beside the overlay.
    engine::SceneObject* step = QeObjectFinder::FindChild(root, name);
    if (step == nullptr)
    {
        engine::SceneObject* parent = _goStepRoot ? _goStepRoot.Get() : root->Parent();
        step = engine::SceneObject::Create(name, parent);
        step->SetLocalScale(engine::Vector3::One());
        step->SetLayer(root->Layer());
    }
    // Must precede start(), because FocusUI hangs its copies under _goStep.
    _goStep = step;
    step->SetActive(true);
    if (start)
        start();
    // Replaced last, so the new update cannot run before its step's start. Until then the earlier
    // update stays in place, through the delay as well.
    _updateFunc = std::move(update);
}

void QeTutorialUI::CloseTutorial()
{
    QeTutorialManager::Instance().Remove(p_key());
}

void QeTutorialUI::EndTutorial(Callback cb)
{
    QeTutorialManager& manager = QeTutorialManager::Instance();
    // Stored first, since the manager's EndTutorial takes only the key. A null callback overwrites
    // one set earlier.
    manager.p_endCallBack(std::move(cb));
    manager.EndTutorial(p_key());
}

// ---- Finding and highlighting ----

engine::SceneObject* QeTutorialUI::FindUI(engine::SceneObject* parent, const std::string& ui)
{
    engine::SceneObject* found = nullptr;
    if (parent == nullptr)
    {
        found = engine::FindActiveObject(ui);
        // A childless object of the same name is a stand-in, never the widget meant.
        if (found != nullptr && found->ChildCount() == 0)
        {
            found->SetActive(false);
            found = engine::FindActiveObject(ui);
        }
    }
    else
    {
        found = QeObjectFinder::FindChild(parent, ui);
    }
    // A failed search ends the whole tutorial, so a caller that gets null must stop its step.
    if (found == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI.FindUI] no {0}: the tutorial ends", ui);
        EndTutorial(nullptr);
    }
    return found;
}

namespace
{
// Cloned inactive so that position, scale and layer are right before it is first shown; FocusUI
// activates it. The layer comes from the step, or from the original if there is none.
engine::SceneObject* MakeCopy(engine::SceneObject* orgUI, engine::SceneObject* step)
{
    engine::SceneObject* copy = orgUI->Clone(step, {.name = orgUI->Name(), .active = false});
    copy->SetPosition(orgUI->Position());
    copy->SetLocalScale(orgUI->LocalScale());
    copy->SetLayerRecursively(step != nullptr ? step->Layer() : orgUI->Layer());
    return copy;
}
} // namespace

engine::SceneObject* QeTutorialUI::FocusUI(engine::SceneObject* orgUI, bool deleteCollider)
{
    if (orgUI == nullptr)
        return nullptr;
    engine::SceneObject* copy = MakeCopy(orgUI, _goStep ? _goStep.Get() : Owner());
    SetPanelDepth(copy);
    copy->SetActive(true);
    // Remembered for FocusUIAllHide until the next NextStep.
    _focusUIList.emplace_back(copy);
    if (deleteCollider)
        DisableAllColliders(copy);
    return copy;
}

engine::SceneObject* QeTutorialUI::FocusUI(engine::SceneObject* orgUI, Callback endCall, E_DIRECTION arrowDir,
                                           float addX, float addY)
{
    // Colliders are kept here because the copy has to take the click.
    engine::SceneObject* copy = FocusUI(orgUI, false);
    if (copy == nullptr)
        return nullptr;
    AddButtonUI(copy, orgUI, std::move(endCall), false);
    if (arrowDir != E_DIRECTION::None)
        LocateGuideArrow(copy, arrowDir, addX, addY);
    return copy;
}

void QeTutorialUI::AddButtonUI(engine::SceneObject* target, engine::SceneObject* orgTarget, Callback endCall,
                               bool ClearSet)
{
    if (target == nullptr)
        return;
    // Dragging the copy must move nothing.
    if (auto* drag = target->GetComponent<engine::ui::UIDragScrollView>())
        engine::DestroyImmediate(drag);
    // Without a callback the copy gets no click handling, and _focusBtn still points to the
    // earlier target.
    if (!endCall)
        return;
    // The original may be gone by the time of the click; then its press is skipped and endCall
    // still runs. When it exists it is pressed first, so endCall sees the effect.
    const engine::Ref<engine::SceneObject> original(orgTarget);
    if (auto* button = target->GetComponent<QeUIButton>())
    {
        if (ClearSet)
            button->EventClick(endCall, QeE_SOUND_FX_TYPE::UI_BTN);
        else
            button->EventClick(
                [original, endCall]
                {
                    if (engine::SceneObject* real = original.Get())
                    {
                        if (auto* realButton = real->GetComponent<QeUIButton>())
                            realButton->OnClick();
                    }
                    endCall();
                },
                QeE_SOUND_FX_TYPE::UI_BTN);
    }
    else if (auto* tab = target->GetComponent<QeUITabButton>())
    {
        Callback click = endCall;
        if (!ClearSet)
            click = [original, endCall]
            {
                if (engine::SceneObject* real = original.Get())
                {
                    if (auto* realTab = real->GetComponent<QeUITabButton>())
                        realTab->OnClick();
                }
                endCall();
            };
        tab->SetTabButtonUI(QeE_TOOGLE_GROUP::None, std::move(click), QeE_SOUND_FX_TYPE::UI_BTN);
    }
    else if (auto* tween = target->GetComponent<TessTweenButton>())
    {
        // This branch does not forward to the original. Unless ClearSet empties the list, handlers
        // already on the copy stay ahead of endCall.
        if (ClearSet)
            tween->onClick.clear();
        tween->onClick.push_back(endCall);
    }
    else
    {
        // A copy whose control could not be cloned along (a tab, say) still presses the real one.
        Callback click = endCall;
        if (!ClearSet)
            click = [original, endCall]
            {
                if (engine::SceneObject* real = original.Get())
                    ClickReal(*real);
                endCall();
            };
        target->AddComponent<QeUIButton>()->EventClick(std::move(click), QeE_SOUND_FX_TYPE::UI_BTN);
    }
    // The latest target becomes the focused button, and its own colliders are switched on in case
    // FocusUI had disabled them.
    _focusBtn = target;
    SetActiveColliderFocusUI(true);
}

void QeTutorialUI::FocusUIAllHide()
{
    for (const auto& copy : _focusUIList)
    {
        if (engine::SceneObject* object = copy.Get())
            object->SetActive(false);
    }
}

void QeTutorialUI::SetActiveColliderFocusUI(bool active)
{
    SetColliders(_focusBtn.Get(), active);
}

void QeTutorialUI::RemoveCollider(engine::SceneObject* go)
{
    if (go == nullptr)
        return;
    // Disables colliders and destroys none. Objects inactive in the hierarchy are left alone, and
    // at most one collider per object is switched off.
    go->ForEachInSubtree(
        [](engine::SceneObject& object)
        {
            if (!object.ActiveInHierarchy())
                return engine::SceneObject::Visit::Continue;
            if (auto* collider = object.GetComponent<engine::ui::UIBoxCollider>())
                collider->SetEnabled(false);
            return engine::SceneObject::Visit::Continue;
        });
}

// ---- Depths ----

void QeTutorialUI::SetPanelDepth(engine::SceneObject* go)
{
    // With the top at 100 and three panels, they get 101, 102 and 103 and the top ends at 104,
    // which the touch background and dialogue receive. The next object's panels start at 105.
    if (go != nullptr)
    {
        std::vector<engine::ui::UIPanel*> panels;
        QeObjectFinder::FindComponentsInchild(go, panels);
        for (engine::ui::UIPanel* panel : panels)
            panel->SetDepth(++_topPanelDepth);
        ++_topPanelDepth;
    }
    if (_touchBG)
        _touchBG->SetSkipDepth(_topPanelDepth);
    if (_messageBox)
        _messageBox->SetMessageBoxDepth(_topPanelDepth);
}

// Counts on its own copy of depth and leaves _topPanelDepth alone: depth 10 with two panels gives
// 11 and 12.
void QeTutorialUI::SetPanelDepth(engine::SceneObject* go, int depth)
{
    if (go == nullptr)
        return;
    std::vector<engine::ui::UIPanel*> panels;
    QeObjectFinder::FindComponentsInchild(go, panels);
    for (engine::ui::UIPanel* panel : panels)
        panel->SetDepth(++depth);
}

// ---- Arrow and cursor ----

engine::SceneObject* QeTutorialUI::LocateGuideArrow(engine::SceneObject* target, E_DIRECTION dir,
                                                    float addPosX, float addPosY)
{
    if (target == nullptr)
        return nullptr;
    // Measured in the target's own space, so the offsets below are local to it. For a target 200
    // by 80, Top with addPosY 10 puts the arrow at y = 50, and BottomRight without offsets at
    // (100, -40).
    const engine::Rect bounds = engine::ui::CalculateRelativeWidgetBounds(*target, *target, true);
    const float halfW = 0.5f * bounds.Width();
    const float halfH = 0.5f * bounds.Height();
    if (!_goGuideArrow)
        _goGuideArrow = QeUIManager::Instance().CreateUI(Owner(), "TutorialUI_GuideArrow");
    engine::SceneObject* arrow = _goGuideArrow.Get();
    if (arrow == nullptr)
        return nullptr;
    arrow->SetActive(true);
    // One arrow serves all targets and moves from one to the next.
    arrow->SetParent(target, false);
    struct Place
    {
        float x, y, turn;
    };
    Place place{};
    switch (dir)
    {
    case E_DIRECTION::Top:
        place = {addPosX, addPosY + halfH, 0.0f};
        break;
    case E_DIRECTION::Center:
        place = {addPosX, addPosY, 0.0f};
        break;
    case E_DIRECTION::Bottom:
        place = {addPosX, addPosY - halfH, 180.0f};
        break;
    case E_DIRECTION::Left:
        place = {addPosX - halfW, addPosY, -90.0f};
        break;
    case E_DIRECTION::Right:
        place = {addPosX + halfW, addPosY, 90.0f};
        break;
    case E_DIRECTION::TopLeft:
        place = {addPosX - halfW, addPosY + halfH, 45.0f};
        break;
    case E_DIRECTION::TopRight:
        place = {addPosX + halfW, addPosY + halfH, -45.0f};
        break;
    case E_DIRECTION::BottomLeft:
        place = {addPosX - halfW, addPosY - halfH, 135.0f};
        break;
    case E_DIRECTION::BottomRight:
        place = {addPosX + halfW, addPosY - halfH, -135.0f};
        break;
    default:
        // Shown where it was last placed.
        return arrow;
    }
    arrow->SetLocalPosition({place.x, place.y, 0.0f});
    arrow->SetLocalEulerAngles({0.0f, 0.0f, place.turn});
    return arrow;
}

void QeTutorialUI::SetCursorUI(engine::SceneObject* target, float x, float y)
{
    engine::SceneObject* cursor = p_goCusor();
    if (cursor == nullptr || target == nullptr)
        return;
    cursor->SetActive(true);
    cursor->SetParent(target, false);
    cursor->SetLocalPosition(engine::Vector3::Zero());
    cursor->SetLocalScale(engine::Vector3::One());
    // The order matters: the cursor is already a child of the target, so raising the target first
    // and the cursor second leaves the cursor's panels on top.
    SetPanelDepth(target);
    SetPanelDepth(cursor);
    SetCursorUIPosition(x, y);
}

void QeTutorialUI::SetCursorUIPosition(float x, float y)
{
    // Reads the field, not the accessor, so a move never creates a cursor.
    if (engine::SceneObject* cursor = _goCusor.Get())
        cursor->SetLocalPosition({x, y, 0.0f});
}

// ---- Back key and story ----

void QeTutorialUI::TutorialOnBack()
{
    // Holds its own share of the tutorial, because OnBack may end it and the lock is still written
    // afterwards.
    const std::shared_ptr<QeTutorial> current = QeTutorialManager::Instance().p_curTutorial();
    if (!current)
        return;
    // The lock goes back to what the tutorial's row made it: a tutorial that never held the back
    // key (a guided match) must not start holding it after one step.
    const bool locked = current->p_isLockOnBack();
    current->SetLockOnBack(false);
    QeUIManager::Instance().OnBack();
    current->SetLockOnBack(locked);
}

void QeTutorialUI::StartStory(const std::string& tutorialCode, Callback storyEndCallback, bool isEndDestroy,
                              std::vector<std::pair<std::string, std::string>> variables)
{
    // The overlay keeps nothing of the story; callback and variables are moved to the story
    // manager.
    QeTutorialStoryManager::Instance().StartStory(
        AdTutorialStoryInfo(tutorialCode), std::move(storyEndCallback), isEndDestroy, std::move(variables));
}
