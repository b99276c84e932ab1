/*
 * Turns an area's state into the look and touchability of one map button. Setup runs once: it
 * finds the child objects, fits the name plate to the name and notes where the name rests.
 * SetupMapStatus then switches marks, grey, name position and touch for each state. The two colour
 * paths meet in normalColor, which SetupMapStatus records and SetSelected(false) puts back.
 */
#include "match/hud/FieldSkillPanelField.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>

namespace M = Varnholt::Model;

void FieldSkillPanelField::Awake()
{
    Setup();
}

void FieldSkillPanelField::Setup()
{
    // The widening and shifting below add to the current sizes and positions, so a second pass
    // would apply them twice.
    if (_setUp)
        return;
    _setUp = true;
    isSelected = false;
    engine::SceneObject* root = Owner();
    Warning = root->Find("Spr_Warning");
    Ban = root->Find("Spr_Ban");
    WarningTransform = root->Find("Spr_Warning/Spr_WarningIcon");
    mapName = engine::ComponentAt<engine::ui::UILabel>(root, "Nameback/Label_MapName");
    nameback = engine::ComponentAt<engine::ui::UISprite>(root, "Nameback");
    warningback = engine::ComponentAt<engine::ui::UISprite>(root, "Spr_Warning");
    redEffect = engine::ComponentAt<engine::ui::UISprite>(root, "Spr_Warning/Sprite");
    mapCollider = root->GetComponent<engine::ui::UIBoxCollider>();
    button = root->GetComponent<TessTweenButton>();
    if (button)
        normalColor = button->color();

    // Without a name label the plate keeps its layout size, panelAppend stays at 24 and the name
    // position is never noted.
    engine::ui::UILabel* name = mapName.Get();
    if (name == nullptr)
        return;
    // The layout carries no names of its own: the area table names each button's area.
    if (const FieldTypeData* row = GameDB::TableOf(GameDB::fieldType).Find(FieldType()))
        name->SetText(row->Name());
    // The text is already in place here, which matters because the plate is sized from the printed
    // width read next.
    name->SetEffect(engine::ui::LabelEffect::Outline8);
    // A long name widens its plate on both sides; the marks beside it move out with it.
    const float halfWidth = name->PrintedSize().x / 2.0f;
    if (halfWidth > 50.0f)
    {
        // A printed width of 130 gives a half width of 65 and an append of 25: the plate grows by
        // 50 and the marks move 25 to the left. Just past the limit, a half width of 50.5 gives
        // 10, so a widened plate gains at least 20.
        panelAppend = static_cast<int32_t>(std::floor(halfWidth)) - 40;
        if (nameback)
        {
            nameback->SetWidth(nameback->Width() + 2 * panelAppend);
            // The warning sprites take over the plate's size only when it was widened; with a
            // short name they keep the size from the layout.
            for (engine::ui::UISprite* plate : {warningback.Get(), redEffect.Get()})
            {
                if (plate != nullptr)
                {
                    plate->SetWidth(nameback->Width());
                    plate->SetHeight(nameback->Height());
                }
            }
        }
        namePosition = name->Owner()->LocalPosition();
        for (engine::SceneObject* mark : {Ban.Get(), WarningTransform.Get()})
        {
            if (mark == nullptr)
                continue;
            engine::Vector3 position = mark->LocalPosition();
            position.x -= static_cast<float>(panelAppend);
            mark->SetLocalPosition(position);
        }
    }
    else
    {
        // A short name leaves plate and marks alone; this value then only feeds the name's shift
        // in SetupMapStatus.
        panelAppend = 24;
        namePosition = name->Owner()->LocalPosition();
    }
}

int32_t FieldSkillPanelField::FieldType() const
{
    const ButtonProperty* property = Owner() != nullptr ? Owner()->GetComponent<ButtonProperty>() : nullptr;
    return property != nullptr ? property->optionNumber : 0;
}

engine::Vector2 FieldSkillPanelField::IconTransform() const
{
    // Without a name plate the button's own object gives the position.
    const engine::SceneObject* plate = nameback ? nameback->Owner() : Owner();
    const engine::Vector3 position = plate->Position();
    return {position.x, position.y + 0.2f};
}

void FieldSkillPanelField::SetFieldObject(const M::MiniMapData* data)
{
    if (data == nullptr)
        return;
    SetupMapStatus(data->status, data->IsForeverRestriction());
}

void FieldSkillPanelField::SetupMapStatus(M::FieldStatus status, bool isForeverRestriction)
{
    // A state can arrive before the button has woken, for instance while its object is still
    // hidden; the guard in Setup makes repeated calls harmless.
    Setup();
    TessTweenButton* tween = button.Get();
    engine::SceneObject* name = mapName ? mapName->Owner() : nullptr;
    // The name's place while a mark is shown beside it. With an append of 24 it moves 0.3 * 24 =
    // 7.2 to the right of its resting place.
    const engine::Vector3 shiftedName{namePosition.x + 0.3f * static_cast<float>(panelAppend), namePosition.y,
                                      0.0f};
    auto show = [](const engine::Ref<engine::SceneObject>& object, bool shown)
    {
        if (object)
            object->SetActive(shown);
    };
    auto touch = [this](bool on)
    {
        if (mapCollider)
            mapCollider->SetEnabled(on);
    };
    switch (status)
    {
    case M::FieldStatus::Normal:
        show(Warning, false);
        if (tween != nullptr)
            tween->GrayScale(false, false);
        show(Ban, false);
        if (name != nullptr)
            name->SetLocalPosition(namePosition);
        touch(true);
        break;
    // An area about to be banned can still be chosen; it differs from a normal one by the warning
    // and the shifted name.
    case M::FieldStatus::PreBan:
        show(Warning, true);
        if (tween != nullptr)
            tween->GrayScale(false, false);
        show(Ban, false);
        if (name != nullptr)
            name->SetLocalPosition(shiftedName);
        touch(true);
        break;
    // Every ban greys the button and stops touches, but only a lasting one gets the ban mark, the
    // dark colour and the shifted name. The colour is set here even on a selected button, which is
    // why the check at the end may record it regardless of the selection.
    case M::FieldStatus::Ban:
        show(Warning, false);
        if (tween != nullptr)
        {
            tween->GrayScale(true, false);
            tween->color(isForeverRestriction ? kForeverBanColor : engine::Color::White());
        }
        show(Ban, isForeverRestriction);
        if (name != nullptr)
            name->SetLocalPosition(isForeverRestriction ? shiftedName : namePosition);
        touch(false);
        break;
    // An unknown state returns at once, so the look and the recorded colour both stay as they
    // were.
    default:
        return;
    }
    // The selection tint is never taken as the area's own colour.
    if (tween != nullptr && (status == M::FieldStatus::Ban || !isSelected))
        normalColor = tween->color();
}

void FieldSkillPanelField::SetSelected(bool selected)
{
    // SetupMapStatus reads this flag to avoid recording the tint. normalColor is not touched here,
    // so selecting twice and then deselecting still brings back the area's own colour.
    isSelected = selected;
    if (button)
        button->color(selected ? selected_color : normalColor);
}

bool FieldSkillPanelField::p_touchable() const
{
    // A button without a collider counts as untouchable.
    return mapCollider && mapCollider->Enabled();
}

bool FieldSkillPanelField::p_warningShown() const
{
    return Warning && Warning->ActiveSelf();
}

bool FieldSkillPanelField::p_banShown() const
{
    return Ban && Ban->ActiveSelf();
}

engine::Color FieldSkillPanelField::p_color() const
{
    return button ? button->color() : engine::Color::White();
}

bool FieldSkillPanelField::p_gray() const
{
    return button && button->mGray;
}
