/*
 * Shows the key or pad button that triggers each of the match's actions, and switches the popups
 * that carry those hints as the match's state changes. _Awake gathers labels, panels and popups by
 * object name, and the later methods work from those tables. Key names and frame colours are
 * cached separately and read back when labels are applied, so both caches must be filled before
 * Apply for the hints to appear in full. A missing object is passed over; a missing label is also
 * logged when a hint is applied to it.
 */
#include "input/CommandOverlay.h"

#include "core/QeLogger.h"
#include "engine/platform/KeyCode.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "input/InputSeams.h"
#include "input/TessInputManager.h"

#include <functional>

namespace
{

constexpr std::string_view kPopupPrefix = "Popup_";

// Visits everything below the object, parents before their children; the object itself is not
// visited.
void Walk(engine::SceneObject* object, const std::function<void(engine::SceneObject&)>& visit)
{
    for (engine::SceneObject* child : object->Children())
    {
        visit(*child);
        Walk(child, visit);
    }
}

engine::SceneObject* FrameOf(engine::ui::UILabel* label)
{
    return label != nullptr ? label->Owner()->Find("Frame") : nullptr;
}

} // namespace

void CommandOverlay::_Awake()
{
    engine::SceneObject* root = Owner();
    Walk(root,
         [this](engine::SceneObject& object)
         {
             const std::string& name = object.Name();
             // The first object met keeps a name: when two labels share one, try_emplace leaves
             // the later one out of the table.
             if (auto* label = object.GetComponent<engine::ui::UILabel>())
                 labelList.try_emplace(name, label);
             if (auto* panel = object.GetComponent<engine::ui::UIPanel>())
                 panelList.try_emplace(name, panel);
             // The rest of the name picks the state: Popup_BATTLE is filed under
             // IngameState::BATTLE. A remainder that names no state is left out.
             if (name.starts_with(kPopupPrefix))
                 if (auto state = engine::Enum<IngameState>::FromName(
                         std::string_view(name).substr(kPopupPrefix.size())))
                     popupList.try_emplace(*state, &object);
         });
    const auto find = [root](std::string_view name) { return root->FindDescendant(name); };
    popupMutiItem = find("popupMutiItem");
    popupSingleItem = find("popupSingleItem");
    itemFrameBasic = find("itemFrameBasic");
    fieldCommand = find("fieldCommand");
    popupCharItem = find("popupCharItem");
    popupCasting = find("popupCasting");
    smartCommand = find("smartCommand");
    popup = find("popup");
    invenFrame = find("invenFrame");
    if (engine::SceneObject* object = find("panelPopup"))
        panelPopup = object->GetComponent<engine::ui::UIPanel>();
}

engine::ui::UILabel* CommandOverlay::GetLabel(std::string_view key) const
{
    const auto found = labelList.find(key);
    return found != labelList.end() ? found->second.Get() : nullptr;
}

engine::ui::UIPanel* CommandOverlay::GetPanel(std::string_view key) const
{
    const auto found = panelList.find(key);
    return found != panelList.end() ? found->second.Get() : nullptr;
}

// Returns the text for one input type, 0 for keyboard and 1 for pad, or an empty string when the
// action has no binding. When several of its keys fit, the last one wins, since each match
// overwrites the text.
std::string CommandOverlay::GetKeycode(TessActionCode action, int inputType) const
{
    const TessInputManager* manager = TessInputManager::Existing();
    const TessInput* input = manager != nullptr ? manager->GetInput(action) : nullptr;
    if (input == nullptr)
        return {};
    std::string text;
    for (const std::string& name : input->GetKeyCodes())
    {
        // A name that is no key code counts as pad input: type 0 ignores it, and type 1 takes the
        // action's fixed text instead.
        if (const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(name))
        {
            const bool pad = static_cast<int>(*code) >= joystickStartIndex;
            if ((inputType == 0 && !pad) || (inputType == 1 && pad))
                text = RenameKeyCode(name);
        }
        else if (inputType > 0)
            text = RenameCustomKeyCode(action);
    }
    return text;
}

std::string CommandOverlay::RenameKeyCode(std::string_view keyCode)
{
    // Alpha1 has its digit at index 5 and becomes 1. The size test keeps a bare Alpha from being
    // read past its end.
    if (keyCode.find("Alpha") != std::string_view::npos && keyCode.size() > 5)
        return std::string(1, keyCode[5]);
    static constexpr std::array<std::string_view, 8> kButtons = {"A",  "B",  "X",    "Y",
                                                                 "LB", "RB", "Back", "Start"};
    // The whole name is compared, so JoystickButton4 becomes LB, while JoystickButton10 does not
    // match JoystickButton1 and is returned unchanged.
    for (size_t index = 0; index < kButtons.size(); ++index)
        if (keyCode == "JoystickButton" + std::to_string(index))
            return std::string(kButtons[index]);
    return std::string(keyCode);
}

std::string CommandOverlay::RenameCustomKeyCode(TessActionCode action)
{
    switch (action)
    {
    case TessActionCode::BASIC_UP_ITEM_SLOT:
        return "RT";
    case TessActionCode::BASIC_DOWN_ITEM_SLOT:
        return "LT";
    case TessActionCode::BASIC_OPEN_STANCE:
        return "↓";
    case TessActionCode::BASIC_OPEN_REST:
        return "←";
    case TessActionCode::BASIC_OPEN_MINIMAP:
        return "↑";
    case TessActionCode::BASIC_OPEN_NAVIGATION:
        return "→";
    default:
        return {};
    }
}

void CommandOverlay::CachedKeyCode()
{
    // The tables are a snapshot: after a binding changes, the hints keep the old text until this
    // runs and the labels are applied again.
    for (auto& table : keyCode)
        table.clear();
    // Code 0 is not cached; ApplyLabel treats a missing entry as empty text.
    for (int32_t code = 1; code < kTessActionCodeCount; ++code)
        for (int type = 0; type < inputTypeCount; ++type)
        {
            const auto action = static_cast<TessActionCode>(code);
            keyCode[static_cast<size_t>(type)][action] = GetKeycode(action, type);
        }
}

void CommandOverlay::CachedColor()
{
    // Apart from Default, which the keyboard uses, the keys are texts a pad label can show. Names
    // such as LB have no entry, so their frames keep the colour they have.
    cachedColor.insert_or_assign("Default", engine::Color(0.41f, 0.42f, 0.42f, 1.0f));
    cachedColor.insert_or_assign("X", engine::Color(0.0f, 0.66f, 1.0f, 1.0f));
    cachedColor.insert_or_assign("B", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    cachedColor.insert_or_assign("A", engine::Color(0.0f, 1.0f, 0.33f, 1.0f));
    cachedColor.insert_or_assign("Y", engine::Color(1.0f, 0.6f, 0.0f, 1.0f));
}

void CommandOverlay::ApplyLabel(engine::ui::UILabel* label, int type, TessActionCode actionCode,
                                const ApplyDelegate& callback)
{
    if (label == nullptr)
    {
        QeLogger::LogError("[CommandOverlay.ApplyLabel] label is null! label : {0}",
                           std::string(engine::Enum<TessActionCode>::Name(actionCode)));
        return;
    }
    std::string text;
    if (type >= 0 && type < inputTypeCount)
        if (const auto found = keyCode[static_cast<size_t>(type)].find(actionCode);
            found != keyCode[static_cast<size_t>(type)].end())
            text = found->second;
    // Taken before the text is moved into the label, since a moved-from string has no dependable
    // content.
    const bool shown = !text.empty();
    label->SetText(std::move(text));
    if (engine::SceneObject* frame = FrameOf(label))
        frame->SetActive(shown);
    // Runs last because the colour callback reads the text just set on the label.
    if (callback)
        callback(label, type);
}

void CommandOverlay::ApplyFrameColor(engine::ui::UILabel* label, int type)
{
    if (label == nullptr)
        return;
    // On the pad the label's own text is the colour key: a label showing B gets the red frame.
    const std::string key = type == 0 ? std::string("Default") : label->Text();
    const auto found = cachedColor.find(key);
    if (found == cachedColor.end())
        return;
    if (engine::SceneObject* frame = FrameOf(label))
        if (auto* sprite = frame->GetComponent<engine::ui::UISprite>())
            sprite->SetColor(found->second);
}

void CommandOverlay::ResetLabel()
{
    for (const auto& [name, label] : labelList)
        if (engine::ui::UILabel* shown = label.Get())
            shown->SetText({});
}

void CommandOverlay::ResetLabel(engine::ui::UILabel* label)
{
    if (label == nullptr)
        return;
    label->SetText({});
    const std::vector<engine::SceneObject*> children = label->Owner()->Children();
    if (!children.empty())
        children.front()->SetActive(false);
}

void CommandOverlay::Apply(int useJoystick)
{
    using A = TessActionCode;
    // Everything is blanked first, so a label that no call below reaches, such as one for a skill
    // the player lacks, does not keep an old key.
    ResetLabel();
    const ApplyDelegate color = [this](engine::ui::UILabel* label, int type)
    { ApplyFrameColor(label, type); };
    const auto apply = [&](std::string_view key, A action)
    { ApplyLabel(GetLabel(key), useJoystick, action, color); };

    apply("map", A::BASIC_OPEN_MINIMAP);
    apply("rest", A::BASIC_OPEN_REST);
    apply("stance", A::BASIC_OPEN_STANCE);
    apply("memoryList", A::BASIC_OPEN_MEMORY_BOX);
    apply("aliveList", A::BASIC_OPEN_ALIVELIST);
    apply("navigation", A::BASIC_OPEN_NAVIGATION);

    for (const SkillActivateType skill : InputSeams::Match().PlayerSkillTypes())
    {
        std::string_view key;
        A action = A::NONE;
        switch (skill)
        {
        case SkillActivateType::Potential:
            key = "potential", action = A::BASIC_USE_POTENTIAL;
            break;
        case SkillActivateType::Combat:
            key = "battle_combat_attack", action = A::BATTLE_COMBAT_ATTACK;
            break;
        case SkillActivateType::Field:
            key = "skill", action = A::BASIC_USE_FIELD_SKILL;
            break;
        default:
            // Continues the loop, not just the switch: a type without a label of its own is passed
            // over.
            continue;
        }
        engine::ui::UILabel* label = GetLabel(key);
        ApplyLabel(label, useJoystick, action, color);
        if (label != nullptr)
            label->Owner()->SetActive(true);
    }

    // Counts on the action codes being consecutive: n = 3 gives REMEMBER_BOX_SELECT_1 + 2, written
    // to remember_3.
    for (int n = 1; n <= 4; ++n)
        apply("remember_" + std::to_string(n),
              static_cast<A>(static_cast<int>(A::REMEMBER_BOX_SELECT_1) + n - 1));
    for (int n = 1; n <= 3; ++n)
        apply("item_" + std::to_string(n), static_cast<A>(static_cast<int>(A::ITEM_POPUP_SELECT_1) + n - 1));
    apply("item_use", A::ITEM_POPUP_USE);
    apply("item_make", A::ITEM_POPUP_MAKE);
    apply("item_abandon", A::ITEM_POPUP_ABANDON);
    apply("item_share", A::ITEM_POPUP_SHARE);
    apply("item_close", A::ITEM_POPUP_CLOSE);
    apply("makeitem_confirm", A::ITEM_MAKE_CONFIRM);
    apply("makeitem_close", A::ITEM_MAKE_CLOSE);
    apply("makeitem_back", A::ITEM_MAKE_BACK_SELECT_GOAL);
    apply("rest_sleep", A::REST_SELECT_SLEEP);
    apply("rest_recovery", A::REST_SELECT_RECOVERY);
    apply("rest_firstAid", A::REST_SELECT_FIRST_AID);
    apply("rest_close", A::REST_CLOSE);
    apply("battle_attack", A::BATTLE_ATTACK);
    apply("battle_runaway", A::BATTLE_RUNAWAY);
    apply("character_unequip", A::CHARACTER_UNEQUIP);
    apply("character_make", A::CHARACTER_MAKE);
    apply("character_close", A::CHARACTER_CLOSE);
    apply("charInfo_close", A::CHARACTER_CLOSE);
    apply("charInfo_select_giveup", A::CHARACTER_SELECT_GIVE_UP);
    apply("skillCasting", A::CASTRING_CANCLE);
    apply("casting", A::CASTRING_CANCLE);
    apply("inven_frame", A::CURSOR_SELECT);
    // The text is ready but stays out of sight until SetInvenFrameAlpha is given at least
    // StandardAlphaValue.
    ShowLabelObject("inven_frame", false);
    apply("inven_up", A::BASIC_UP_ITEM_SLOT);
    apply("inven_down", A::BASIC_DOWN_ITEM_SLOT);
    apply("popup_close", A::RESULT_CLOSE);
    apply("popup_confirm", A::RESULT_CONFIRM);
    apply("result_view", A::RESULT_VIEW);
    apply("result_confirm", A::RESULT_CONFIRM);
    apply("result_win", A::GAMEOVER_CONFIRM);
    apply("result_lose", A::GAMEOVER_CONFIRM);
}

void CommandOverlay::Show(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void CommandOverlay::ShowLabelObject(std::string_view key, bool shown)
{
    if (engine::ui::UILabel* label = GetLabel(key))
        label->Owner()->SetActive(shown);
}

void CommandOverlay::SelectInputType(IngameState state)
{
    switch (state)
    {
    case IngameState::BASIC:
        // Back in the basic state no listed popup stays open, and the field hints that a battle
        // hid return.
        for (const auto& [key, object] : popupList)
            Show(object.Get(), false);
        Show(fieldCommand.Get(), true);
        ShowLabelObject("memoryList", true);
        if (isUsingPad)
            Show(smartCommand.Get(), true);
        return;
    case IngameState::ITEMPOPUP:
    {
        const engine::SceneObject* frame = itemFrameBasic.Get();
        // Asks about the whole hierarchy, so a frame under a hidden parent counts as hidden. With
        // the frame hidden or missing, the popupMutiItem object is shown instead of
        // popupSingleItem.
        const bool basicShown = frame != nullptr && frame->ActiveInHierarchy();
        if (!basicShown)
            Show(popupMutiItem.Get(), true);
        else
            Show(popupSingleItem.Get(), true);
        SetActivePopup(IngameState::ITEMPOPUP);
        return;
    }
    case IngameState::BATTLE:
    {
        // In other battles the popup is not opened here, but the field hints below are hidden all
        // the same. The other popups are left as they are.
        if (InputSeams::Match().IsNormalAttackBattle())
            if (const auto found = popupList.find(IngameState::BATTLE); found != popupList.end())
                Show(found->second.Get(), true);
        Show(fieldCommand.Get(), false);
        ShowLabelObject("memoryList", false);
        if (isUsingPad)
            Show(smartCommand.Get(), false);
        return;
    }
    case IngameState::GAME_OVER:
    case IngameState::RESULT:
        for (const auto& [name, panel] : panelList)
            if (engine::ui::UIPanel* shown = panel.Get())
                shown->SetAlpha(0.0f);
        SetActivePopup(state);
        return;
    default:
        // A state without a popup matches no entry, so this hides them all.
        SetActivePopup(state);
        return;
    }
}

void CommandOverlay::SetActivePopup(IngameState state)
{
    for (const auto& [key, object] : popupList)
        Show(object.Get(), key == state);
}

void CommandOverlay::CastingLabel(bool isOpen)
{
    Show(popupCasting.Get(), isOpen);
}

void CommandOverlay::SetInvenFramePosition(const engine::Vector3& position)
{
    if (engine::SceneObject* frame = invenFrame.Get())
        frame->SetPosition(position);
}

float CommandOverlay::p_invenFrameAlpha() const
{
    const engine::SceneObject* frame = invenFrame.Get();
    const auto* sprite = frame != nullptr ? frame->GetComponent<engine::ui::UISprite>() : nullptr;
    // 0 also stands for a missing frame or sprite, so it does not prove that the sprite is
    // transparent.
    return sprite != nullptr ? sprite->Alpha() : 0.0f;
}

void CommandOverlay::SetInvenFrameAlpha(float alpha)
{
    engine::SceneObject* frame = invenFrame.Get();
    if (frame != nullptr)
        if (auto* sprite = frame->GetComponent<engine::ui::UISprite>())
            sprite->SetAlpha(alpha);
    // Shown first and taken back at the end: an alpha at or above StandardAlphaValue returns early
    // and leaves the label on, while a lower one reaches the last line and hides it.
    ShowLabelObject("inven_frame", true);
    if (alpha >= StandardAlphaValue)
        return;
    // A dimmed frame goes back to the strip's Inven_02 slot. If the panel or the slot is absent,
    // it keeps its position.
    if (frame != nullptr)
        if (engine::SceneObject* strip = InputSeams::Match().PanelObject(InputMatchPanel::InventoryStrip))
            if (engine::SceneObject* slot = strip->Find("InvenScroll/Inven_02"))
                frame->SetPosition(slot->Position());
    ShowLabelObject("inven_frame", false);
}

void CommandOverlay::SetOverlay(bool value)
{
    for (const char* name : {"OverlayBasicUIPanel", "OverlayBasicInnerUIPanel", "OverlayTopPanel"})
        Show(Owner()->Find(name), value);
}

void CommandOverlay::SetParent()
{
    const auto moveUnder = [](engine::SceneObject* object, engine::SceneObject* parent)
    {
        if (object == nullptr || parent == nullptr)
            return;
        object->SetParent(parent, true);
        // The scale is set back to 1 after the move, so the object follows its new parent's scale
        // instead of one carried over.
        object->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    };
    IInputMatch& match = InputSeams::Match();
    // Each group moves only if its panel exists at this moment; a panel made later needs another
    // call.
    if (engine::SceneObject* itemPopup = match.PanelObject(InputMatchPanel::ItemPopup))
    {
        moveUnder(popupMutiItem.Get(), itemPopup);
        moveUnder(popupSingleItem.Get(), itemPopup);
        // The order must match the button indices: item_use goes under button 0, item_share under
        // button 3.
        const char* labels[] = {"item_use", "item_make", "item_abandon", "item_share"};
        for (int index = 0; index < 4; ++index)
        {
            engine::ui::UILabel* label = GetLabel(labels[index]);
            engine::SceneObject* button = match.ItemPopupButton(index);
            // A label moved out from under this object stays reachable, because labelList holds
            // the reference taken in _Awake and GetLabel does not search the tree.
            if (label != nullptr && button != nullptr)
                moveUnder(label->Owner(), button);
        }
    }
    if (engine::SceneObject* rest = match.PanelObject(InputMatchPanel::Rest))
        moveUnder(Owner()->Find("OverlayTopPanel/popupRest"), rest);
    // Goes under the panel's Info child, not the panel itself; without that child it is left where
    // it is.
    if (engine::SceneObject* character = match.PanelObject(InputMatchPanel::CharacterInfo))
        moveUnder(Owner()->Find("OverlayTopPanel/popupCharInfo"), character->Find("Info"));
}
