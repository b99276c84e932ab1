/*
 * Guides the player through tutorial steps with a cursor, explanation and advice boxes, an
 * introduction, a warning frame and waits on the state of the match. Cursor, Explain, Introduce
 * and TutoAssertEffect each share one overlay among their jobs through file-level statics:
 * construction makes it if needed, Start drives its widget, and Release destroys it for all of
 * them. Advice instead makes its own box in Start. ContextWait has no overlay; it polls the match
 * in Update and can report the outcome through a scenario switch. The table at the end hands out
 * the factories of these methods.
 */
#include "scenario/methods/TutorialGuidanceMethods.h"

#include "core/QeLogger.h"
#include "core/QeXmlNode.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"
#include "resources/QeResourceManager.h"
#include "scenario/JobContext.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ScenarioManager.h"
#include "scenario/methods/SharedOverlay.h"
#include "scenario/ui/GuidanceWidgets.h"
#include "ui/widgets/CursorUI.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Scenario::ScenarioMethods::Tutorial
{

namespace
{

// One shared overlay object (made, managed and destroyed as every tutorial method's overlay is)
// and the widget on it, held weakly.
template <class Widget> struct SharedWidget
{
    SharedOverlay overlay;
    engine::Ref<Widget> widget;

    // Asks the overlay first, so an object that is being destroyed counts as gone even while the
    // widget reference still answers.
    [[nodiscard]] Widget* Get() const { return overlay.Get() != nullptr ? widget.Get() : nullptr; }
    void Destroy()
    {
        overlay.Destroy();
        widget = nullptr;
    }
};

// These four slots last as long as the program, but the objects they refer to go with a release or
// when the scenario is cleared, so read them through Get.
SharedWidget<CursorUI> s_cursor{
    SharedOverlay(Cursor::kTemplate, Cursor::kObjectName, engine::Vector3{0.0f, 0.0f, 0.0f}), {}};
SharedWidget<ScenarioUI::ExplainUI> s_explain{
    SharedOverlay(Explain::kTemplate, Explain::kObjectName, std::nullopt), {}};
SharedWidget<ScenarioUI::IntroduceUI> s_introduce{
    SharedOverlay(Introduce::kTemplate, Introduce::kObjectName, engine::Vector3{0.0f, 0.0f, 0.0f}), {}};
SharedWidget<ScenarioUI::AssertUI> s_assert{SharedOverlay(TutoAssertEffect::kTemplate,
                                                          TutoAssertEffect::kObjectName,
                                                          engine::Vector3{-640.0f, 360.0f, 0.0f}),
                                            {}};

template <class Widget> Widget* TakeShared(SharedWidget<Widget>& shared, ScenarioManager& manager)
{
    if (Widget* alive = shared.Get())
        return alive;
    // Also reached when the object lives but its widget was not found before; Ensure then returns
    // the same object and the search is repeated.
    engine::SceneObject* made = shared.overlay.Ensure(manager);
    if (made == nullptr)
        return nullptr;
    // The root is tried first, then the children, so a template may carry its widget on either.
    Widget* widget = made->GetComponent<Widget>();
    if (widget == nullptr)
        widget = made->GetComponentInChildren<Widget>(true);
    if (widget == nullptr)
        QeLogger::LogError("[TutorialGuidance] the template of {0} carries no widget", made->Name());
    shared.widget = widget;
    return widget;
}

engine::Vector3 LocalOf(const engine::SceneObject* object)
{
    // A missing object gives the default vector, which lets MoveTo work out a point first and
    // report the missing control afterwards.
    return object != nullptr ? object->LocalPosition() : engine::Vector3{};
}

// The control's size: its widget's, else its touch area's; none without either.
std::optional<engine::Vector2> SizeOf(const engine::SceneObject* object)
{
    if (object == nullptr)
        return std::nullopt;
    if (const auto* widget = object->GetComponent<engine::ui::UIWidget>())
        return widget->LocalSize();
    if (const auto* collider = object->GetComponent<engine::ui::UIBoxCollider>())
        return collider->Size();
    return std::nullopt;
}

engine::SceneObject* Under(const engine::Component* panel, std::string_view path)
{
    // Accepts a missing panel, so the cursor can be constructed in a scene that lacks that part of
    // the HUD.
    return panel != nullptr ? panel->Owner()->Find(path) : nullptr;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

engine::ui::Pivot ReadPivot(const JobContext& context)
{
    const std::string name = context.GetValue<std::string>("pivot");
    if (const std::optional<engine::ui::Pivot> pivot = engine::ui::ParsePivot(name))
        return *pivot;
    throw ScenarioError("the pivot \"" + name + "\" is no widget pivot");
}

template <class E> E ReadMember(const JobContext& context, std::string_view key)
{
    const std::string name = context.GetValue<std::string>(key);
    if (const std::optional<E> member = engine::Enum<E>::FromName(name))
        return *member;
    throw ScenarioError("the " + std::string(key) + " \"" + name + "\" is no member of " +
                        std::string(engine::Enum<E>::TypeName()));
}

const PlayerContext& Player()
{
    if (Ingame::inst == nullptr)
        throw ScenarioError("no match root");
    return Ingame::inst->player();
}

template <class T> std::string OpenState()
{
    const T* panel = T::inst();
    // A panel that does not exist counts as closed, so a wait with "not" is met at once without
    // it.
    return panel != nullptr && panel->IsOpened() ? "open" : "close";
}

int32_t ItemCodeOf(const std::optional<std::string>& value)
{
    if (!value)
        throw ScenarioError("no value to compare");
    const std::optional<int32_t> code = qe_xml_detail::ParseInteger<int32_t>(*value);
    if (!code)
        throw ScenarioError("the value \"" + *value + "\" is no item code");
    return *code;
}

} // namespace

// ---- contextWait ----

void ContextWait::Start(JobContext& context)
{
    // Without ms, endTime is not set here and the wait has no limit. The limit runs on game time:
    // ms 2500 started at 10.0 ends at 12.5.
    if (context.IsContainsValue("ms"))
    {
        duration = context.GetValue<float>("ms") / 1000.0f;
        endTime = engine::Time::GameTime() + static_cast<double>(duration);
    }
    type = context.GetValue<std::string>("type");
    condition = context.GetValue<std::string>("condition");
    value = context.GetValue("value");
}

// Each check reads the match into value2 as text, tests the time limit, compares, and reports
// through the switch. The reading comes first, so a job whose time is up can still fail there, for
// instance on a missing value.
bool ContextWait::Update(JobContext& context)
{
    // 1. What the match shows now, and what it is compared with.
    std::optional<std::string> expected = value;
    // Called by the types that compare with the job's own value. The equip and item types get the
    // same check from ItemCodeOf, while healthLow, staminaLow and the panel states supply their
    // own expected text.
    auto needExpected = [&]
    {
        if (!expected)
            throw ScenarioError("contextWait " + type + " has no value");
    };
    if (type == "equip")
    {
        const PlayerContext& player = Player();
        const int32_t code = ItemCodeOf(value);
        // When the item is worn, the job's own text is repeated, so the comparison below holds
        // however the number was written; "0" stands for not worn.
        value2 = player.equipments && player.equipments->HaveItem(code) ? *value : "0";
    }
    else if (type == "unequip")
    {
        needExpected();
        // Upper-cased before the lookup, so the letter case used in the scenario does not matter
        // here.
        const std::optional<ItemType> slot = engine::Enum<ItemType>::FromName(Upper(*value));
        if (!slot)
            throw ScenarioError("the value \"" + *value + "\" names no item type");
        // Turned round compared with equip: an empty slot, code 0, repeats the value and so
        // satisfies "equal".
        value2 = Player().GetEquipedItem(*slot) == 0 ? *value : "0";
    }
    else if (type == "item")
    {
        const PlayerContext& player = Player();
        const int32_t code = ItemCodeOf(value);
        value2 = player.inventory && player.inventory->HaveItem(code) ? *value : "0";
    }
    else if (type == "curField")
    {
        needExpected();
        value2 = std::to_string(Player().currentFieldType);
    }
    else if (type == "isSafeField")
    {
        needExpected();
        const int32_t field = Player().currentFieldType;
        // Player() has already thrown if there is no match, so inst can be used without a test.
        const GameContext& game = Ingame::inst->game();
        // Either a restriction or a warning is enough for "false"; "true" needs the field to be
        // free of both.
        value2 = game.IsRestrictedField(field) || game.IsWarningField(field) ? "false" : "true";
    }
    else if (type == "gameStatus")
    {
        needExpected();
        if (Ingame::inst == nullptr)
            throw ScenarioError("no match root");
        // Lower-cased here while the comparison is exact, so the job must give the status in lower
        // case.
        value2 = Lower(engine::Enum<IngameStatus>::Name(Ingame::inst->game().gameStatus));
    }
    else if (type == "healthMax")
    {
        needExpected();
        value2 = Player().IsFullHealth() ? "true" : "false";
    }
    else if (type == "healthLow")
    {
        // The job needs no value for this type. With "not" it waits until health is at or above
        // the threshold.
        expected = "true";
        value2 = Player().GetHealth() < ScenarioUI::AssertUI::kHealthThreshold ? "true" : "false";
    }
    else if (type == "staminaLow")
    {
        expected = "true";
        value2 = Player().GetStamina() < ScenarioUI::AssertUI::kStaminaThreshold ? "true" : "false";
    }
    else if (type == "handItem")
    {
        needExpected();
        const Ingame_ItemPopup* popup = Ingame_ItemPopup::inst();
        const std::optional<Varnholt::Model::FieldItem> hand =
            popup != nullptr ? popup->GetHandItem(std::string()) : std::nullopt;
        // A missing popup and an empty hand end the same way, with an error and not with further
        // waiting.
        if (!hand)
            throw ScenarioError("nothing in hand");
        value2 = std::to_string(hand->item);
    }
    else if (type == "switch")
    {
        needExpected();
        value2 = Manager().GetSwitch(context.GetValue<std::string>("id"));
    }
    else if (type == "itemPopupState" || type == "makeItemPopupState" || type == "miniMapState" ||
             type == "characterInfoState" || type == "enemyKill")
    {
        // Waiting for the panel to open with "equal" and to close with "not", whatever the value.
        expected = "open";
        // The type enemyKill takes the last branch: it is judged by the corpse panel being open,
        // not by a count of kills.
        if (type == "itemPopupState")
            value2 = OpenState<Ingame_ItemPopup>();
        else if (type == "makeItemPopupState")
            value2 = OpenState<Ingame_MakeItem>();
        else if (type == "miniMapState")
            value2 = OpenState<Ingame_MiniMap>();
        else if (type == "characterInfoState")
            value2 = OpenState<Ingame_CharInfo>();
        else
            value2 = OpenState<Ingame_Corpse>();
    }
    else
    {
        QeLogger::LogError("[ContextWait] 적합하지 않은 타입 {0}", type);
        return true;
    }

    // 2. The time limit.
    const std::string switchKey = context.GetValue<std::string>("switch");
    // Tested before the comparison: once the time is up the switch becomes "false", even if the
    // condition would hold at this very check. The job ends in both cases, so the switch is what
    // tells the outcomes apart.
    if (endTime && engine::Time::GameTime() >= *endTime)
    {
        if (context.IsContainsValue("switch"))
            Manager().SetSwitch(switchKey, "false");
        return true;
    }

    // 3. The comparison, letter case counting.
    if (condition == "equal")
    {
        if (expected != value2)
            return false;
    }
    else if (condition == "not")
    {
        if (expected == value2)
            return false;
    }
    else
    {
        QeLogger::LogError("[ContextWait] 적합하지 않은 비교자 {0}", condition);
        // An unknown comparison ends the job and leaves the switch as it was.
        return true;
    }

    // 4. It holds. A watched switch is the scenario's own: its job writes no other.
    if (type != "switch" && context.IsContainsValue("switch"))
        Manager().SetSwitch(switchKey, "true");
    return true;
}

// ---- cursor ----

Cursor::Cursor(ScenarioManager& manager) : ScenarioMethod(manager)
{
    cursorUI = TakeShared(s_cursor, manager);
    // The controls are looked up once, here, and kept as references. A panel that appears only
    // later is not picked up by this instance, and its targets are then reported as missing.
    const Ingame_Basic* hud = Ingame_Basic::inst();
    fieldButton = Under(hud, "FieldCommand/Button_01");
    searchArea = Under(hud, "SearchCollider");
    lighthouse = Under(Ingame_MiniMap::inst(), "Map/22");
    const Ingame_ItemPopup* popup = Ingame_ItemPopup::inst();
    popupConfirm = Under(popup, "ItemFrameBasic/Btn_01");
    popupCreate = Under(popup, "ItemFrameBasic/Btn_02");
    const Ingame_Corpse* corpse = Ingame_Corpse::inst();
    corpseParent = Under(corpse, "ItemParent");
    corpseItems[0] = Under(corpse, "ItemParent/Inven_01");
    corpseItems[1] = Under(corpse, "ItemParent/Inven_02");
    corpseItems[2] = Under(corpse, "ItemParent/Inven_03");
}

CursorUI* Cursor::SharedCursor()
{
    return s_cursor.Get();
}

void Cursor::Start(JobContext& context)
{
    type = context.GetValue<std::string>("type");
    CursorUI* cursor = cursorUI.Get();
    if (cursor == nullptr)
    {
        QeLogger::LogError("[Cursor] no cursor for {0}", type);
        // Update finds the same empty reference and ends the job.
        return;
    }
    const double now = engine::Time::GameTime();
    // Only move, show and hide set an end time, taken from ms or from the cursor's fade time. A
    // click waits for the cursor to report its end, and the remaining types are over at the first
    // Update.
    if (type == "move")
    {
        const float seconds = context.GetValue<float>("ms") / 1000.0f;
        MoveTo(context.GetValue<std::string>("target"), seconds);
        endTime = now + seconds;
    }
    else if (type == "click")
        cursor->ClickReady();
    else if (type == "show" || type == "hide")
    {
        cursor->SetAlpha(type == "show" ? 1.0f : 0.0f);
        endTime = now + CursorUI::kFadeTime;
    }
    else if (type == "size")
        cursor->SetSize(context.GetValue<int32_t>("width"), context.GetValue<int32_t>("height"));
    else if (type == "caption")
        cursor->SetCaption(context.GetValue<std::string>("text"));
    else if (type == "effect")
        cursor->PlayEffect();
    else if (type == "visualOnly")
        cursor->DisableCollider();
}

void Cursor::MoveTo(const std::string& target, float seconds)
{
    // Start has already returned if there was no cursor, so the pointer is used below without a
    // test.
    CursorUI* cursor = cursorUI.Get();
    engine::Vector3 point;
    const engine::SceneObject* control = nullptr;
    bool box = false;
    bool missing = false;
    if (target == "popupConfirm" || target == "popupCreate")
    {
        control = (target == "popupConfirm" ? popupConfirm : popupCreate).Get();
        point = LocalOf(control);
        missing = control == nullptr;
    }
    else if (target == "search")
    {
        control = searchArea.Get();
        point = LocalOf(control);
        box = true;
        missing = control == nullptr;
    }
    else if (target == "lighthouse")
    {
        // The control stays null for this target, so the cursor keeps its present size, as it also
        // does for positions that come from the manager.
        point = LocalOf(lighthouse.Get());
        missing = !lighthouse;
    }
    else if (target == "fieldBtn1")
    {
        // The button sits deep in the HUD: its own point, brought into the cursor's space.
        control = fieldButton.Get();
        if (control != nullptr)
            point = cursor->Owner()->InverseTransformPoint(control->Position());
        missing = control == nullptr;
    }
    else if (target == "corpseitem1" || target == "corpseitem2" || target == "corpseitem3")
    {
        // The last digit picks the slot: for "corpseitem2", '2' - '1' gives index 1. The exact
        // names tested above keep the index within 0 to 2.
        control = corpseItems[target.back() - '1'].Get();
        const engine::Vector3 parent = LocalOf(corpseParent.Get());
        const engine::Vector3 slot = LocalOf(control);
        // A slot's position is relative to its parent, so the two are added: a parent at (100, 50)
        // and a slot at (-20, 10) give (80, 60).
        point = {parent.x + slot.x, parent.y + slot.y, 0.0f};
        missing = control == nullptr || !corpseParent;
    }
    else
    {
        const engine::Vector2 marker = Manager().GetTargetPosition(target, true);
        point = {marker.x, marker.y, 0.0f};
    }
    // A missing control is logged but does not stop the move, so the job still takes its full
    // time.
    if (missing)
        QeLogger::LogError("[Cursor] the HUD has no control for the target {0}", target);
    if (const std::optional<engine::Vector2> size = SizeOf(control))
    {
        // The cast cuts fractions off: a width of 120.8 becomes 120.
        const int width = static_cast<int>(size->x);
        const int height = static_cast<int>(size->y);
        cursor->SetSize(width, height);
        // Only the search target asks for the box form, and it gets the same whole-number size as
        // the cursor.
        if (box)
            cursor->ChangeToBox(width, height);
    }
    cursor->Move(point.x, point.y, seconds);
}

bool Cursor::Update(JobContext&)
{
    CursorUI* cursor = cursorUI.Get();
    // A cursor destroyed in the meantime ends the job, which would otherwise have nothing left to
    // wait for.
    if (cursor == nullptr)
        return true;
    if (type == "click")
        return cursor->ClickEnd();
    if (type == "move" || type == "show" || type == "hide")
        return engine::Time::GameTime() >= endTime;
    return true;
}

void Cursor::Release()
{
    s_cursor.Destroy();
}

// ---- explain ----

Explain::Explain(ScenarioManager& manager) : ScenarioMethod(manager)
{
    explainUI = TakeShared(s_explain, manager);
}

ScenarioUI::ExplainUI* Explain::SharedExplain()
{
    return s_explain.Get();
}

void Explain::Start(JobContext& context)
{
    ScenarioUI::ExplainUI* box = explainUI.Get();
    const std::string type = context.GetValue<std::string>("type");
    if (box == nullptr)
    {
        QeLogger::LogError("[Explain] no explanation box for {0}", type);
        return;
    }
    // An unknown type is passed over without a message, while a bad pivot or state name throws out
    // of Start.
    if (type == "show")
        box->Show();
    else if (type == "hide")
        box->Hide();
    else if (type == "setText")
    {
        const engine::Vector2 at = Manager().GetTargetPosition(context.GetValue<std::string>("target"), true);
        box->SetText(context.GetValue<std::string>("text"), at.x, at.y);
    }
    else if (type == "pivot")
        box->SetPivot(ReadPivot(context));
    else if (type == "ui")
        box->SetUIState(ReadMember<ScenarioUI::ExplainUI::UIState>(context, "state"));
}

void Explain::Release()
{
    s_explain.Destroy();
}

// ---- advice ----

void Advice::Start(JobContext& context)
{
    // This box is not among the manager's managed objects, so the method destroys it itself on
    // each way out: a failed set-up, a normal finish and a release.
    engine::SceneObject* made =
        MakeOverlayObject(Manager(), kTemplate, kObjectName, engine::Vector3{0.0f, 0.0f, 0.0f});
    ScenarioUI::AdviceUI* box = made != nullptr ? made->GetComponent<ScenarioUI::AdviceUI>() : nullptr;
    if (box == nullptr)
    {
        if (made != nullptr)
        {
            QeLogger::LogError("[Advice] the template {0} carries no advice box", kTemplate);
            // Destroyed directly, because adviceUI has not been set yet and DestroyBox would find
            // nothing.
            engine::Destroy(made);
        }
        _failed = true;
        return;
    }
    // Stored before the set-up, as the catch block reaches the box through this reference.
    adviceUI = box;
    try
    {
        const engine::Vector2 at = Manager().GetTargetPosition(context.GetValue<std::string>("target"), true);
        const engine::ui::Pivot pivot = ReadPivot(context);
        const auto trigger = ReadMember<ScenarioUI::ExplainUI::AdviceTrigger>(context, "trigger");
        box->SetAdviceUI(context.GetValue<std::string>("text"), at.x, at.y,
                         context.GetValue<float>("ms") / 1000.0f, pivot, trigger,
                         context.GetValue<float>("offset"));
    }
    catch (const std::exception& error)
    {
        // An advice that cannot be set up would wait hidden for good and hold its line: it ends.
        QeLogger::LogError("[Advice] {0}; the advice ends", error.what());
        DestroyBox();
        _failed = true;
    }
}

bool Advice::Update(JobContext&)
{
    ScenarioUI::AdviceUI* box = adviceUI.Get();
    // The owner is checked as well, so the job also ends when something else has begun to destroy
    // the box.
    if (_failed || box == nullptr || box->Owner()->IsDestroying())
        return true;
    if (!box->Finished())
        return false;
    DestroyBox();
    return true;
}

void Advice::Release()
{
    // Matters for a release before the end. After a normal finish adviceUI is already empty, and
    // neither the hiding nor DestroyBox has anything to do.
    if (ScenarioUI::AdviceUI* box = adviceUI.Get())
        box->Hide();
    DestroyBox();
}

void Advice::DestroyBox()
{
    if (ScenarioUI::AdviceUI* box = adviceUI.Get())
        engine::Destroy(box->Owner());
    // Cleared so that a second call does not destroy the same object again.
    adviceUI = nullptr;
}

// ---- introduce ----

Introduce::Introduce(ScenarioManager& manager) : ScenarioMethod(manager)
{
    introduceUI = TakeShared(s_introduce, manager);
}

ScenarioUI::IntroduceUI* Introduce::SharedIntroduce()
{
    return s_introduce.Get();
}

void Introduce::Start(JobContext& context)
{
    if (ScenarioUI::IntroduceUI* introduction = introduceUI.Get())
        introduction->ShowType(context.GetValue<std::string>("type"),
                               context.GetValue<std::string>("target"));
    else
        QeLogger::LogError("[Introduce] no introduction");
}

bool Introduce::Update(JobContext&)
{
    const ScenarioUI::IntroduceUI* introduction = introduceUI.Get();
    // Without an introduction the job ends at once; Start has already logged its absence.
    return introduction == nullptr || introduction->Finished();
}

void Introduce::Release()
{
    s_introduce.Destroy();
}

// ---- tutoAssertEffect ----

TutoAssertEffect::TutoAssertEffect(ScenarioManager& manager) : ScenarioMethod(manager)
{
    assertUI = TakeShared(s_assert, manager);
}

ScenarioUI::AssertUI* TutoAssertEffect::SharedAssert()
{
    return s_assert.Get();
}

void TutoAssertEffect::Start(JobContext& context)
{
    const std::string type = context.GetValue<std::string>("type");
    if (type != "health")
    {
        QeLogger::LogError("[TutoAssertEffect] 적합하지 않은 타입 {0}", type);
        return;
    }
    // Only the exact text "true" turns the health warning on; other text turns it off.
    if (ScenarioUI::AssertUI* frame = assertUI.Get())
        frame->SetHealthAssert(context.GetValue<std::string>("enable") == "true");
}

void TutoAssertEffect::Release()
{
    // Hidden before the overlay is destroyed, as the shared slot is empty afterwards and the frame
    // could no longer be reached through it.
    if (ScenarioUI::AssertUI* frame = s_assert.Get())
        frame->Hide();
    s_assert.Destroy();
}

} // namespace Scenario::ScenarioMethods::Tutorial

namespace Scenario
{

std::span<const MethodFactory> TutorialGuidanceMethods()
{
    using namespace ScenarioMethods::Tutorial;
    // Static because the returned span only points at the array; a local one would be gone when
    // the caller reads it. A new method of this group must be added here to be handed out.
    static constexpr std::array kTable{
        &MakeMethod<Advice>,  &MakeMethod<ContextWait>, &MakeMethod<Cursor>,
        &MakeMethod<Explain>, &MakeMethod<Introduce>,   &MakeMethod<TutoAssertEffect>,
    };
    return kTable;
}

} // namespace Scenario
