/*
 * Shows the player's area and its neighbours as buttons and passes the chosen one to the enclosing
 * RobotSubPanel. UpdateField drives the display: it has OnInit pick the map and collect the
 * buttons if that has not succeeded yet, then places the map and paints each button from the
 * match's field data. A tap goes from the button's callback to SelectMap, which tints the button,
 * moves the marker and reports the area's code.
 */
#include "match/hud/FieldSkillPanelMinimap.h"

#include "core/QeLogger.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/FieldSkillPanelField.h"
#include "match/hud/RobotSubPanel.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

void FieldSkillPanelMinimap::Awake()
{
    anchor = Owner()->Find("MapAll");
    if (engine::SceneObject* icon = Owner()->Find("SelectIcon"))
    {
        selectIcon = icon->GetComponent<engine::ui::UISprite>();
        icon->SetActive(false);
    }
    robotSubPanel = Owner()->GetComponentInParent<RobotSubPanel>(true);
}

void FieldSkillPanelMinimap::OnInit()
{
    // Zero makes the next UpdateField see a changed area and place the anchor, provided the
    // player's area is not 0 itself.
    currentTargetFieldType = 0;
    // With no match running this is false, so the Tarsk map is taken.
    const bool rovev = Ingame::inst != nullptr && Ingame::inst->game().GetMapType() == MapType::ROVEV;
    engine::SceneObject* rovevMap = Owner()->Find("MapAll/Rovev");
    engine::SceneObject* tarskMap = Owner()->Find("MapAll/Tarsk");
    if (rovevMap != nullptr)
        rovevMap->SetActive(rovev);
    if (tarskMap != nullptr)
        tarskMap->SetActive(!rovev);
    mapTrasform = rovev ? rovevMap : tarskMap;
    fields.clear();
    // True once the map object is found, even if it holds no area buttons. While it is false, each
    // UpdateField tries OnInit again.
    _hasFields = mapTrasform.Get() != nullptr;
    if (!_hasFields)
        return;
    for (FieldSkillPanelField* field : mapTrasform->GetComponentsInChildren<FieldSkillPanelField>(true))
    {
        fields.emplace_back(field);
        // An area's tap chooses it on this map.
        if (TessTweenButton* button = field->p_button())
        {
            // The callback holds Refs and checks them at the tap, so a tap does nothing once the
            // map or the area is gone. The code is also read at the tap, from the button's
            // property.
            button->SetClickCallback(
                [self = engine::Ref<FieldSkillPanelMinimap>(this), target = engine::Ref<FieldSkillPanelField>(field)]
                {
                    FieldSkillPanelMinimap* map = self.Get();
                    FieldSkillPanelField* area = target.Get();
                    const ButtonProperty* property =
                        area != nullptr ? area->Owner()->GetComponent<ButtonProperty>() : nullptr;
                    if (map != nullptr && property != nullptr)
                        map->SelectMap(*property);
                });
        }
    }
}

void FieldSkillPanelMinimap::UpdateField()
{
    if (!_hasFields)
    {
        QeLogger::Log("[FieldSkillPanelMinimap.UpdateField] fields is Null");
        OnInit();
    }
    const FieldTypeData* current = Ingame::inst != nullptr ? Ingame::inst->player().CurrentfieldData() : nullptr;
    // Without a current area all buttons are hidden, but the last target is kept, so coming back
    // to the same area does not move the anchor again.
    if (current == nullptr)
    {
        for (const auto& field : fields)
            if (field)
                field->Owner()->SetActive(false);
        return;
    }
    const std::vector<int32_t>& near = current->nearField;
    // The anchor moves only when the player's area has changed; the states below are refreshed on
    // every call.
    if (Ingame::inst->player().currentFieldType != currentTargetFieldType)
    {
        currentTargetFieldType = current->code;
        if (anchor)
            anchor->SetLocalPosition({current->SkillPanelPositionX, current->SkillPanelPositionY, 0.0f});
    }
    for (const auto& field : fields)
    {
        if (!field)
            continue;
        const int32_t code = field->FieldType();
        // With current area 3 and neighbours 2 and 5, the buttons for 2, 3 and 5 are shown and the
        // others hidden.
        const bool shown = code == currentTargetFieldType || std::find(near.begin(), near.end(), code) != near.end();
        field->Owner()->SetActive(shown);
        // Hidden buttons get their state too. An area the match has no data for keeps its previous
        // look.
        field->SetFieldObject(Ingame::inst->game().GetFieldData(code));
    }
}

FieldSkillPanelField* FieldSkillPanelMinimap::p_field(int32_t fieldType) const
{
    for (const auto& field : fields)
        if (field && field->FieldType() == fieldType)
            return field.Get();
    return nullptr;
}

void FieldSkillPanelMinimap::SelectMap(const ButtonProperty& property)
{
    // A code without a button leaves the earlier choice and the marker untouched.
    FieldSkillPanelField* chosen = p_field(property.optionNumber);
    if (chosen == nullptr)
        return;
    // Going through the whole list clears the previous choice in the same pass, so one area at
    // most carries the tint.
    for (const auto& field : fields)
        if (field)
            field->SetSelected(field.Get() == chosen);
    SetActiveSelectIcon(true);
    if (selectIcon)
    {
        const engine::Vector2 at = chosen->IconTransform();
        // Only x and y follow the area; the marker keeps its own depth.
        selectIcon->Owner()->SetPosition({at.x, at.y, selectIcon->Owner()->Position().z});
    }
    // The sub-panel is told last, when the tint and the marker already show the choice.
    if (robotSubPanel)
        robotSubPanel->SelectField(chosen->FieldType());
}

// Clears only what the map displays: the RobotSubPanel is not told, and the map keeps its place.
void FieldSkillPanelMinimap::Reset()
{
    SetActiveSelectIcon(false);
    ResetSelected();
}

void FieldSkillPanelMinimap::ResetSelected()
{
    for (const auto& field : fields)
        if (field)
            field->SetSelected(false);
}

void FieldSkillPanelMinimap::SetActiveSelectIcon(bool active)
{
    if (selectIcon && selectIcon->Owner()->ActiveSelf() != active)
        selectIcon->Owner()->SetActive(active);
}

void FieldSkillPanelMinimap::SetIcon(const std::string& spriteName)
{
    if (selectIcon)
        selectIcon->SetSpriteName(spriteName);
}
