/*
 * Drives the guidance overlays of a tutorial match: speech boxes, timed advice, a full-screen
 * introduction and a health warning. Each widget finds its parts by path in Awake and holds them
 * as Refs that are tested before use, so a missing child costs that part of the display. Speech
 * boxes compare their state with the open HUD panels each frame and fade on a change; advice adds
 * a start and a clear condition read from the player through Ingame::inst. The introduction turns
 * HUD areas into a mask rectangle for its backdrop material and waits for a tap. Advice and the
 * health warning share the thresholds kept in AssertUI.
 */
#include "scenario/ui/GuidanceWidgets.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "scenario/ScenarioManager.h"
#include "ui/kit/EffectControl.h"
#include "ui/widgets/LobbyCustomAnchor.h"

#include <cmath>

namespace ScenarioUI
{

namespace
{

using engine::ui::Pivot;

// Looks a component up by child path. A null root, a missing child and a missing component all
// give null, so callers can chain lookups and test once at the end.
template <class T> T* Part(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// A panel with no instance counts as closed, so the visibility rules also work before the HUD
// panels exist.
template <class T> bool IsOpen()
{
    const T* panel = T::inst();
    return panel != nullptr && panel->IsOpened();
}

bool IsItemPopupOpen()
{
    return IsOpen<Ingame_ItemPopup>();
}

bool IsCraftOpen()
{
    return IsOpen<Ingame_MakeItem>();
}

// The HUD is free for an explanation: no panel over it, no fight and no rest.
bool IsHudFree()
{
    if (IsItemPopupOpen() || IsCraftOpen() || IsOpen<Ingame_MiniMap>() || IsOpen<Ingame_CharInfo>() ||
        IsOpen<Ingame_AliveList>())
        return false;
    // With no match root the fight test is skipped, and the panels alone decide.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
        return false;
    return !IsOpen<Ingame_Rest>();
}

// Tolerates null because areas and captions may not have been found; callers pass lookup results
// straight in.
void SetRectAlpha(engine::ui::UIRect* rect, float alpha)
{
    if (rect != nullptr)
        rect->SetAlpha(alpha);
}

} // namespace

// ---- ExplainUI ----

void ExplainUI::Awake()
{
    FindParts();
}

void ExplainUI::FindParts()
{
    engine::SceneObject* root = Owner();
    position = root->Find("Position");
    // Of the parts looked up here only the anchor is reported when missing. The box, label and
    // arrow are null-checked where they are used.
    if (!position)
        QeLogger::LogError("[ExplainUI] {0} has no Position", root->Name());
    label = Part<engine::ui::UILabel>(root, "Position/Label_Text");
    bg = Part<engine::ui::UISprite>(root, "Position/Spr_Bg");
    if (engine::SceneObject* arrowObject = root->Find("Position/Spr_Bg/Spr_Arrow"))
    {
        // Sprite and tween sit on the same object: SetPivot places and turns the sprite, then
        // gives the tween matching end points.
        arrow = arrowObject->GetComponent<engine::ui::UISprite>();
        arrowTween = arrowObject->GetComponent<engine::TweenPosition>();
    }
}

// The flag makes this cheap to call every frame: FollowState does so while the condition holds,
// and the fade starts once instead of restarting at each call.
void ExplainUI::Show()
{
    if (show)
        return;
    EffectControl::Play_Alpha(Owner(), kFadeTime, 1.0f);
    show = true;
}

void ExplainUI::InternalHide()
{
    if (!show)
        return;
    EffectControl::Play_Alpha(Owner(), kFadeTime, 0.0f);
    show = false;
}

// Unlike InternalHide, this fades without looking at the flag. Setting the state to None matters
// as well: with Basic, Item or Craft left in place, the next FollowState could fade the box back
// in.
void ExplainUI::Hide()
{
    EffectControl::Play_Alpha(Owner(), kFadeTime, 0.0f);
    show = false;
    state = UIState::None;
}

// The order matters: the pivot is switched to the centre, the box resized, and the old pivot put
// back last. With a missing label the box keeps its size but is still moved and shown. The box
// appears at once whatever the HUD state; a following FollowState hides it if its condition does
// not hold.
void ExplainUI::SetText(const std::string& text, float x, float y)
{
    engine::ui::UISprite* box = bg.Get();
    const Pivot before = box != nullptr ? box->GetPivot() : Pivot::Center;
    // Sized about its centre, so that a box pointing any way grows evenly around its text.
    if (box != nullptr)
        box->SetPivotKeepingRect(Pivot::Center);
    if (engine::SceneObject* anchor = position.Get())
        anchor->SetLocalPosition({x, y, 0.0f});
    if (engine::ui::UILabel* shown = label.Get())
    {
        shown->SetText(LocalizationDB::Dynamic(text));
        // Lays the text out now, so that the width and height read next belong to the new text. A
        // label of 200 by 40 gives a box of 225 by 65.
        shown->ProcessText();
        if (box != nullptr)
            box->SetDimensions(shown->Width() + kTextMargin, shown->Height() + kTextMargin);
    }
    if (box != nullptr)
        box->SetPivotKeepingRect(before);
    Show();
}

// Resets alpha, rotation and tween end points before the switch, so that each case changes just
// what differs and nothing remains from an earlier pivot. Reads arrowOffset, which must therefore
// be set before the call.
void ExplainUI::SetPivot(Pivot pivot)
{
    if (engine::ui::UISprite* box = bg.Get())
        box->SetPivotKeepingRect(pivot);
    engine::ui::UISprite* pointer = arrow.Get();
    if (pointer == nullptr)
        return;
    engine::SceneObject* arrowObject = pointer->Owner();
    pointer->SetAlpha(1.0f);
    arrowObject->SetLocalRotation(engine::Quaternion::Identity());
    // End points for an arrow bobbing vertically. With an arrowOffset of 10 it moves between y =
    // -10 and y = -15; the sideways cases replace both points with x = 10 and x = 15.
    engine::Vector3 from{0.0f, -arrowOffset, 0.0f};
    engine::Vector3 to{0.0f, -(arrowOffset + kArrowBob), 0.0f};
    switch (pivot)
    {
    case Pivot::TopLeft:
    case Pivot::Top:
    case Pivot::TopRight:
        // Flipped upwards, at the matching corner of the box's top.
        pointer->SetPivot(pivot);
        arrowObject->SetLocalScale({1.0f, -1.0f, 1.0f});
        break;
    // For the bottom pivots the arrow sprite hangs from its own top edge, hence the Top variants:
    // bottom-left of the box pairs with top-left of the arrow. The scale is written back to 1
    // because an earlier top or left pivot may have left it mirrored.
    case Pivot::BottomLeft:
        pointer->SetPivot(Pivot::TopLeft);
        arrowObject->SetLocalScale({1.0f, 1.0f, 1.0f});
        break;
    case Pivot::Bottom:
        pointer->SetPivot(Pivot::Top);
        arrowObject->SetLocalScale({1.0f, 1.0f, 1.0f});
        break;
    case Pivot::BottomRight:
        pointer->SetPivot(Pivot::TopRight);
        arrowObject->SetLocalScale({1.0f, 1.0f, 1.0f});
        break;
    case Pivot::Left:
    case Pivot::Right:
        // Turned on its side and bobbing sideways.
        pointer->SetPivot(Pivot::Top);
        arrowObject->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, 90.0f}));
        // Left and Right share the quarter turn; the sign of the y scale mirrors the arrow so that
        // the two sides point opposite ways.
        arrowObject->SetLocalScale({1.0f, pivot == Pivot::Left ? -1.0f : 1.0f, 1.0f});
        from = {arrowOffset, 0.0f, 0.0f};
        to = {arrowOffset + kArrowBob, 0.0f, 0.0f};
        break;
    case Pivot::Center:
        // Center has no side to point from, so the arrow is made transparent. The alpha of 1 set
        // at the start of the method brings it back for the next pivot.
        pointer->SetAlpha(0.0f);
        break;
    }
    if (engine::TweenPosition* bob = arrowTween.Get())
    {
        bob->SetFrom(from);
        bob->SetTo(to);
    }
}

// Touches only x on the label and box objects and keeps their y, so the vertical layout survives.
void ExplainUI::SetLeftPivot(float x, float y)
{
    if (engine::SceneObject* anchor = position.Get())
        anchor->SetLocalPosition({x, y, 0.0f});
    if (engine::ui::UILabel* text = label.Get())
    {
        text->SetPivot(Pivot::Left);
        engine::SceneObject* object = text->Owner();
        // 12.5 is half of kTextMargin. For a box whose left edge lies at 0, a 200-wide text in a
        // 225-wide box then has 12.5 free on both sides.
        object->SetLocalPosition({12.5f, object->LocalPosition().y, 0.0f});
    }
    if (engine::ui::UISprite* box = bg.Get())
    {
        engine::SceneObject* object = box->Owner();
        object->SetLocalPosition({0.0f, object->LocalPosition().y, 0.0f});
    }
}

// Has to run before SetText, which lays the label out and sizes the box from the result. Triggers
// without a case return early and leave the label's current width untouched.
void ExplainUI::SetMaxWidth(AdviceTrigger trigger)
{
    int width = 0;
    switch (trigger)
    {
    case AdviceTrigger::LowHP:
        width = 226;
        break;
    case AdviceTrigger::WarningField:
        width = 368;
        break;
    case AdviceTrigger::Wound:
        width = 350;
        break;
    case AdviceTrigger::AbandonItem:
        width = 342;
        break;
    default:
        return;
    }
    if (engine::ui::UILabel* text = label.Get())
        text->SetOverflowWidth(width);
}

void ExplainUI::Update()
{
    FollowState();
}

// Called every frame; the show flag inside Show and InternalHide turns the repeated calls into
// single fades. None returns before either, so a box shown by SetText alone stays up until it is
// hidden explicitly.
void ExplainUI::FollowState()
{
    bool shown = false;
    switch (state)
    {
    case UIState::None:
        return;
    case UIState::Basic:
        shown = IsHudFree();
        break;
    case UIState::Item:
        shown = IsItemPopupOpen();
        break;
    case UIState::Craft:
        shown = IsCraftOpen();
        break;
    }
    if (shown)
        Show();
    else
        InternalHide();
}

// ---- AdviceUI ----

void AdviceUI::SetAdviceUI(const std::string& text, float x, float y, float duration, Pivot pivot,
                           AdviceTrigger trigger, float arrowOffset)
{
    // The width comes first because SetText wraps the text with it. SetText also shows the box,
    // which is why it is hidden again straight afterwards.
    SetMaxWidth(trigger);
    SetText(text, x, y);
    // The box waits hidden for its condition.
    InternalHide();
    // Stored before SetPivot, which builds the arrow's bobbing range from it. The parameter hides
    // the member of the same name, hence the explicit this.
    this->arrowOffset = arrowOffset;
    this->duration = duration;
    this->trigger = trigger;
    SetPivot(pivot);
    // Has no visible effect yet: Update does not call FollowState until the start condition has
    // held once.
    SetUIState(UIState::Basic);
    startedTime = 0.0;
    _started = false;
    finished = false;
    if (trigger != AdviceTrigger::WarningWeaponMastery)
        return;
    SetLeftPivot(x, y);
    // The weapon-grade part keeps the callback only in the tutorial play mode, which a match
    // loaded by a scenario does not have: there this advice waits for good.
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::inst())
    {
        if (Item_VeteranAlertPopup* grade = popup->p_veteranAlert())
        {
            // The popup keeps the callback and may run it after this widget is gone, so it
            // captures a Ref and looks the widget up again instead of holding a raw pointer.
            engine::Ref<AdviceUI> self(this);
            grade->SetBattlePracticeWarningMasteryCallback(
                [self]
                {
                    if (AdviceUI* advice = self.Get())
                        advice->isEquipedWarningWeaponFromVeteranAlertPopup = true;
                });
        }
    }
}

// Hide also sets the state to None, so nothing fades the box in again. The start fields are
// cleared, which means that afterwards Finished, not IsStarted, tells a completed advice from a
// waiting one.
void AdviceUI::Finish()
{
    Hide();
    startedTime = 0.0;
    _started = false;
    finished = true;
    SetEnabled(false);
}

bool AdviceUI::IsEquipedWeaponToMasteryF() const
{
    if (Ingame::inst == nullptr)
        return false;
    const PlayerContext& player = Ingame::inst->player();
    if (player.GetEquipedFieldItem(ItemType::WEAPON) == nullptr)
        return false;
    // An exact comparison: a familiarity above or below the constant makes this false, which also
    // counts as cleared for a running mastery advice.
    return player.GetFamiliarity(player.GetEquipedWeaponType()) ==
           static_cast<float>(Item_VeteranAlertPopup::LOW_MASTERY);
}

// Dereferences the match root and the equipment without testing them; Update checks both before
// calling. The mastery case also has a side effect, as it registers a callback when it succeeds.
bool AdviceUI::StartCondition()
{
    const PlayerContext& player = Ingame::inst->player();
    switch (trigger)
    {
    case AdviceTrigger::LowHP:
        // Truncating does not move the limit, since the threshold is whole: 29.9 becomes 29 and
        // starts the advice, 30.4 becomes 30 and does not.
        return std::trunc(player.GetHealth()) < AssertUI::kHealthThreshold;
    case AdviceTrigger::LowStamina:
        return player.GetStamina() < AssertUI::kStaminaThreshold;
    case AdviceTrigger::BrokenWeapon:
        return player.equipments->Weapon() != nullptr && player.equipments->IsWeaponAlmostBroken();
    case AdviceTrigger::WarningField:
    {
        const Ingame_Basic* hud = Ingame_Basic::inst();
        // The countdown matters for starting only. Once running, the advice clears on leaving the
        // field, whatever the timer says.
        return player.IsInWarningField() && hud != nullptr && hud->GetTimer() < 20;
    }
    case AdviceTrigger::Wound:
        return !player.GetWounds().empty();
    // An absent inventory satisfies neither the start nor the clear test, so it cannot begin this
    // advice, and a running one then ends by its duration.
    case AdviceTrigger::FullInven:
        return player.inventory.has_value() &&
               static_cast<int64_t>(player.inventory->FieldItems.size()) >= player.inventory->capacity;
    case AdviceTrigger::AbandonItem:
    {
        const Ingame_RememberBox* box = Ingame_RememberBox::inst();
        return box != nullptr && box->GetRememberCount() == 1;
    }
    case AdviceTrigger::WarningWeaponMastery:
    {
        // Needs both the flag set by the popup's callback and a weapon still at the low mastery,
        // so changing weapon in between keeps the advice waiting.
        if (!isEquipedWarningWeaponFromVeteranAlertPopup || !IsEquipedWeaponToMasteryF())
            return false;
        if (Ingame_Socket* socket = Ingame_Socket::Instance())
        {
            engine::Ref<AdviceUI> self(this);
            socket->SetWarningWeaponMasteryCallback(
                [self]
                {
                    AdviceUI* advice = self.Get();
                    if (advice == nullptr)
                        return;
                    // The first call after the start just uses up the popup flag; the second sets
                    // isExecuteAction, which ClearCondition picks up. One notification therefore
                    // does not end the advice, two do.
                    if (advice->isEquipedWarningWeaponFromVeteranAlertPopup)
                        advice->isEquipedWarningWeaponFromVeteranAlertPopup = false;
                    else
                        advice->isExecuteAction = true;
                });
        }
        // Starts even without a socket. No action can then be reported, and the advice ends by a
        // familiarity change or by its duration.
        return true;
    }
    case AdviceTrigger::None:
        return false;
    }
    return false;
}

// Mostly the opposite of StartCondition, with the same preconditions. Where data is missing, such
// as the inventory or the remember box, it answers false rather than treating the advice as
// cleared.
bool AdviceUI::ClearCondition()
{
    const PlayerContext& player = Ingame::inst->player();
    switch (trigger)
    {
    case AdviceTrigger::LowHP:
        return std::trunc(player.GetHealth()) >= AssertUI::kHealthThreshold;
    case AdviceTrigger::LowStamina:
        return player.GetStamina() >= AssertUI::kStaminaThreshold;
    case AdviceTrigger::BrokenWeapon:
        // Taking the weapon off clears the advice too. Testing for null first keeps the durability
        // question from being asked without a weapon.
        return player.equipments->Weapon() == nullptr || !player.equipments->IsWeaponAlmostBroken();
    case AdviceTrigger::WarningField:
        return !player.IsInWarningField();
    case AdviceTrigger::Wound:
        return player.GetWounds().empty();
    case AdviceTrigger::FullInven:
        return player.inventory.has_value() &&
               static_cast<int64_t>(player.inventory->FieldItems.size()) < player.inventory->capacity;
    case AdviceTrigger::AbandonItem:
    {
        const Ingame_RememberBox* box = Ingame_RememberBox::inst();
        return box != nullptr && box->GetRememberCount() != 1;
    }
    case AdviceTrigger::WarningWeaponMastery:
    {
        // The reported action is read first and then reset, so each report is consumed by one
        // check.
        const bool clear = isExecuteAction || !IsEquipedWeaponToMasteryF();
        isExecuteAction = false;
        return clear;
    }
    case AdviceTrigger::None:
        return false;
    }
    return false;
}

void AdviceUI::Update()
{
    if (finished || Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    // Both conditions read the equipment unchecked, so nothing is evaluated until it is there.
    if (!player.equipments.has_value())
        return;
    const double now = engine::Time::GameTime();
    if (!_started)
    {
        // Shown by the Basic rule from the next frame on.
        if (StartCondition())
        {
            _started = true;
            startedTime = now;
        }
        return;
    }
    // Runs before the finish test, so that when both happen in one frame the Hide inside Finish
    // has the last word. The duration counts from the start condition, not from visibility:
    // started at 100 with a duration of 5, the advice ends at 105 even if an open panel hid it
    // throughout.
    FollowState();
    if (ClearCondition() || now >= startedTime + static_cast<double>(duration))
        Finish();
}

// ---- IntroduceUI ----

namespace
{

// Where a device with a display cut-out puts the anchored parts: left relative, right relative,
// left absolute, right absolute.
struct CutoutAnchor
{
    // Compared exactly with LobbyCustomAnchor::AnchorType. These names are separate from the
    // lower-case area types that ShowType takes.
    std::string_view type;
    float leftRelative;
    float rightRelative;
    int leftAbsolute;
    int rightAbsolute;
};
constexpr CutoutAnchor kCutoutAnchors[] = {
    {"Inven", 1, 1, -321, 49},      {"InvenLabel", 1, 1, -632, -332}, {"Make", 0, 0, 532, 1120},
    {"MakeLabel", 0, 0, 569, 1217}, {"Mastery", 0, 0, 249, 395},      {"MasteryLabel", 0, 0, 226, 418},
    {"NaviBtn", 0, 0, 76, 378},     {"NaviBtnLabel", 0, 0, 78, 508},  {"NaviEn", 0, 0, 68, 538},
    {"NaviKo", 0, 0, 68, 442},      {"NaviLabel", 0, 0, 80, 480},
};

// The fixed windows of the areas without a frame child: x, y, half-width, half-height.
struct FixedWindow
{
    float x;
    float y;
    float halfWidth;
    float halfHeight;
};

} // namespace

// Stays transparent until Init raises the alpha. FindParts must precede ChangeAnchors, which walks
// the anchor list collected there.
void IntroduceUI::Awake()
{
    if (engine::ui::UIRect* own = OwnRect())
        own->SetAlpha(0.0f);
    FindParts();
    ChangeAnchors();
    // The handler captures this, so its subscription is kept in a member that is destroyed
    // together with the component.
    if (engine::SceneObject* close = Owner()->Find("Btn_Close"))
        _taps.push_back(engine::ui::UIEventTrigger::Get(close)->onClick.Add([this] { Close(); }));
}

engine::ui::UIRect* IntroduceUI::OwnRect() const
{
    // A panel takes precedence over another rect on the same object; Awake, Init and Close all
    // fade through this one choice.
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        return panel;
    return Owner()->GetComponent<engine::ui::UIRect>();
}

void IntroduceUI::FindParts()
{
    engine::SceneObject* root = Owner();
    areas = {{"navi", "Navi", {}},         {"inven", "Inven", {}},    {"make", "Make", {}},
             {"location", "Location", {}}, {"stat", "Stat", {}},      {"fieldBtn", "FieldBtn", {}},
             {"naviBtn", "NaviBtn", {}},   {"mastery", "Mastery", {}}};
    for (AreaPart& area : areas)
    {
        area.rect = Part<engine::ui::UIRect>(root, area.objectName);
        // The entry stays in the list with an empty Ref, so Area answers null for it and the other
        // areas keep working.
        if (!area.rect)
            QeLogger::LogError("[IntroduceUI] no area {0}", area.objectName);
    }
    naviEnglish = Part<engine::ui::UIRect>(root, "Navi/Sprite_En");
    naviKorean = Part<engine::ui::UIRect>(root, "Navi/Sprite_Ko");
    background = Part<engine::ui::UITexture>(root, "Tex_BG");
    customAnchors.clear();
    for (LobbyCustomAnchor* anchor : root->GetComponentsInChildren<LobbyCustomAnchor>(true))
        customAnchors.emplace_back(anchor);
}

void IntroduceUI::ChangeAnchors()
{
    if (!QeUserConfig::Instance().GetDisplayCutout())
        return;
    if (customAnchors.empty())
    {
        QeLogger::LogError("[Ingame_Basic.ChangeAnchors] customAnchors is null");
        return;
    }
    for (const engine::Ref<LobbyCustomAnchor>& held : customAnchors)
    {
        LobbyCustomAnchor* anchor = held.Get();
        if (anchor == nullptr)
            continue;
        for (const CutoutAnchor& row : kCutoutAnchors)
        {
            if (anchor->AnchorType == row.type)
            {
                // An anchor whose type has no row keeps its normal layout.
                anchor->SetAnchor(row.leftRelative, row.rightRelative, row.leftAbsolute, row.rightAbsolute);
                break;
            }
        }
    }
}

engine::ui::UIRect* IntroduceUI::Area(std::string_view type) const
{
    for (const AreaPart& area : areas)
    {
        if (area.type == type)
            return area.rect.Get();
    }
    return nullptr;
}

// Gives the size that turns pixel positions into mask fractions. Searches below the scenario
// manager, or below this object's parent when there is no manager, then falls back to the own
// texture. The result is zero when neither exists, so callers that divide must check it.
engine::Vector2 IntroduceUI::BackdropSize() const
{
    engine::SceneObject* base = nullptr;
    if (Scenario::ScenarioManager* manager = Scenario::ScenarioManager::Instance())
        base = manager->Owner();
    else
        base = Owner()->Parent();
    if (const auto* backdrop = Part<engine::ui::UIWidget>(base, kBackdropPath))
        return backdrop->LocalSize();
    QeLogger::LogError("[IntroduceUI] no scenario backdrop {0}", kBackdropPath);
    if (const engine::ui::UITexture* own = background.Get())
        return own->LocalSize();
    return {};
}

// Hides every area before ShowType reveals one, so captions of a previous introduction do not
// remain. Clearing finished lets the same widget be shown repeatedly.
void IntroduceUI::Init()
{
    finished = false;
    for (const AreaPart& area : areas)
        SetRectAlpha(area.rect.Get(), 0.0f);
    SetRectAlpha(OwnRect(), 1.0f);
    if (engine::ui::UITexture* backdrop = background.Get())
    {
        const engine::Vector2 size = BackdropSize();
        backdrop->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
        backdrop->Owner()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void IntroduceUI::ShowType(const std::string& type, const std::string& target)
{
    Init();
    const bool cutout = QeUserConfig::Instance().GetDisplayCutout();
    auto areaObject = [this](std::string_view name) -> engine::SceneObject*
    {
        engine::ui::UIRect* rect = Area(name);
        return rect != nullptr ? rect->Owner() : nullptr;
    };
    if (type == "inven" || type == "make" || type == "location")
    {
        SetRectAlpha(Area(type), 1.0f);
        // The lit window takes its centre from the scenario target and its size from the area's
        // Sprite child.
        SetFrameRect(target, areaObject(type), "Sprite");
    }
    else if (type == "navi")
    {
        SetRectAlpha(Area(type), 1.0f);
        const bool english = LocalizationDB::language == SupportLanguage::English;
        SetRectAlpha(naviEnglish.Get(), english ? 1.0f : 0.0f);
        SetRectAlpha(naviKorean.Get(), english ? 0.0f : 1.0f);
        // The English caption is longer: its window has a marker of its own.
        SetFrameRect(english ? std::string("naviEn") : target, areaObject(type),
                     english ? "Sprite_En" : "Sprite_Ko");
    }
    else if (type == "mastery" || type == "stat" || type == "naviBtn" || type == "fieldBtn")
    {
        SetRectAlpha(Area(type), 1.0f);
        // Windows as fractions of the backdrop, needing no frame or target. The "stat" window
        // spans 0.1 ± 0.17 across, from -0.07 to 0.27, so it runs past the left edge; vertically
        // it covers 0 to 0.38. The "mastery" variants both end at 0.243 on the right, and a
        // cut-out moves the left edge from 0.137 to 0.163.
        FixedWindow window{};
        if (type == "mastery")
            window =
                cutout ? FixedWindow{0.203f, 0.0f, 0.04f, 0.16f} : FixedWindow{0.19f, 0.0f, 0.053f, 0.16f};
        else if (type == "stat")
            window = {0.1f, 0.19f, 0.17f, 0.19f};
        else if (type == "naviBtn")
            window =
                cutout ? FixedWindow{0.145f, 0.835f, 0.09f, 0.05f} : FixedWindow{0.1f, 0.84f, 0.13f, 0.05f};
        else
            window = {0.86f, 0.2f, 0.11f, 0.18f};
        SetMask(window.x, window.y, window.halfWidth, window.halfHeight);
    }
    else
    {
        // An unknown type still shows a caption, but the mask is not set here and keeps its
        // previous value.
        SetRectAlpha(Area("fieldBtn"), 1.0f);
        QeLogger::LogError("[IntroduceUI] 적합하지 않은 type {0}", type);
    }
    // Starts the guard time that Close checks, for unknown types as well.
    showTime = engine::Time::GameTime();
}

// Every early return leaves the mask as it was. Without a scenario manager the point is (0, 0),
// which puts the window in the middle of the backdrop.
void IntroduceUI::SetFrameRect(const std::string& target, engine::SceneObject* areaObject,
                               std::string_view child)
{
    const auto* frame = Part<engine::ui::UIWidget>(areaObject, child);
    if (frame == nullptr)
    {
        QeLogger::LogError("[IntroduceUI] no frame {0} for the window", child);
        return;
    }
    Scenario::ScenarioManager* manager = Scenario::ScenarioManager::Instance();
    const engine::Vector2 point =
        manager != nullptr ? manager->GetTargetPosition(target, true) : engine::Vector2{};
    const engine::Vector2 size = BackdropSize();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // Target points are measured from the backdrop's centre, so half the size is added before
    // dividing. On a 1280 by 720 backdrop, point (320, -180) becomes (0.75, 0.25), and a 128 by 72
    // frame gives half extents of 0.05 and 0.05.
    SetMask((point.x + size.x / 2.0f) / size.x, (point.y + size.y / 2.0f) / size.y,
            (static_cast<float>(frame->Width()) / 2.0f) / size.x,
            (static_cast<float>(frame->Height()) / 2.0f) / size.y);
}

void IntroduceUI::SetMask(float x, float y, float halfWidth, float halfHeight)
{
    // Writes to the material instance of this texture, the one place where the window reaches the
    // display.
    if (engine::ui::UITexture* backdrop = background.Get())
        backdrop->MaterialInstance().SetVector(kMaskProperty, {x, y, halfWidth, halfHeight});
}

engine::Vector4 IntroduceUI::MaskRect() const
{
    const engine::ui::UITexture* backdrop = background.Get();
    if (backdrop == nullptr || backdrop->GetMaterial() == nullptr)
        return {};
    return backdrop->GetMaterial()->GetVector(kMaskProperty);
}

void IntroduceUI::Close()
{
    // Keeps a tap meant for the previous screen from closing a new one. Shown at 10.0, a tap at
    // 10.9 is ignored because 10.0 > 9.9; at 11.0 the comparison fails and it closes.
    if (showTime > engine::Time::GameTime() - kCloseGuardSeconds)
        return;
    finished = true;
    SetRectAlpha(OwnRect(), 0.0f);
}

// ---- AssertUI ----

void AssertUI::Awake()
{
    healthAssert = Part<engine::ui::UISprite>(Owner(), "Health");
    if (!healthAssert)
        QeLogger::LogError("[AssertUI] {0} has no Health", Owner()->Name());
}

// Compares first, so that repeated calls from Update do not set the same active state every frame.
void AssertUI::SetHealthAssert(bool enable)
{
    engine::ui::UISprite* warning = healthAssert.Get();
    if (warning != nullptr && warning->Owner()->ActiveSelf() != enable)
        warning->Owner()->SetActive(enable);
}

bool AssertUI::IsHealthAssert() const
{
    const engine::ui::UISprite* warning = healthAssert.Get();
    return warning != nullptr && warning->Owner()->ActiveSelf();
}

// Changes the alpha and leaves the object active, so IsHealthAssert, which reads the active state,
// can still answer true afterwards.
void AssertUI::Hide()
{
    if (engine::ui::UISprite* warning = healthAssert.Get())
        warning->SetAlpha(0.0f);
}

void AssertUI::Update()
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    // Both values must have recovered: health 45 with stamina 12 leaves the warning as it is.
    // Update never switches it on; that takes a call to SetHealthAssert.
    if (player.GetHealth() >= kHealthThreshold && player.GetStamina() >= kStaminaThreshold)
        SetHealthAssert(false);
}

} // namespace ScenarioUI
