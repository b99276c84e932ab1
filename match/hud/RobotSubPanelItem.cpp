/*
 * Shows one bag item in a list entry and reports taps on it. SetItem and Reset change the held
 * fieldItem, and the click handler reads it at tap time, so an entry can be refilled without
 * registering its handler again.
 */
#include "match/hud/RobotSubPanelItem.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>

namespace M = Varnholt::Model;

void RobotSubPanelItem::Awake()
{
    Bind();
}

// Looks the children up once. Reset and AddOnClickEvent call it as well as Awake, so the entry can
// be filled or given a handler before it has woken.
void RobotSubPanelItem::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    itemButton = root->GetComponent<TessTweenButton>();
    if (engine::SceneObject* found = root->Find("Texture"))
        tex = found->GetComponent<engine::ui::UITexture>();
    if (engine::SceneObject* found = root->Find("Name"))
        itemName = found->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* found = root->Find("Point"))
        itemPoint = found->GetComponent<engine::ui::UILabel>();
    selected = root->Find("Selected");
}

void RobotSubPanelItem::SetItem(const M::FieldItem& item)
{
    // Reset also hides the entry, so it has to come before SetActive(true). It clears fieldItem
    // too, so item must not refer to this entry's own fieldItem.
    Reset();
    Owner()->SetActive(true);
    fieldItem = item;
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    if (tex)
        tex->SetMainTexture(row.GetIconTexture());
    if (itemName)
        itemName->SetText(row.GetItemColorName());
    std::string point;
    // Only the first property is shown, name first and rounded down: a value of 12.7 gives the
    // name followed by 12. With no property, or a first value of 0, the text stays empty.
    if (!row.properties.empty() && row.properties.front().value != 0.0f)
    {
        const ItemBaseStat& first = row.properties.front();
        point = engine::Format("{1} {0}", static_cast<int64_t>(std::floor(first.value)),
                               ItemBaseAbilityExtension::GetPropertyName(first.baseAbility));
    }
    if (itemPoint)
        itemPoint->SetText(point);
}

void RobotSubPanelItem::Select()
{
    if (selected)
        selected->SetActive(true);
}

void RobotSubPanelItem::Deselect()
{
    if (selected)
        selected->SetActive(false);
}

void RobotSubPanelItem::Reset()
{
    Bind();
    fieldItem.reset();
    Deselect();
    if (itemName)
        itemName->SetText({});
    if (itemPoint)
        itemPoint->SetText({});
    Owner()->SetActive(false);
}

void RobotSubPanelItem::AddOnClickEvent(ClickHandler callback)
{
    Bind();
    if (!itemButton)
        return;
    itemButton->AddClickCallback(
        [self = engine::Ref<RobotSubPanelItem>(this), callback = std::move(callback)]
        {
            // The item is the one held when the tap comes, not the one held at registration. An
            // empty entry or an empty callback makes the tap do nothing.
            RobotSubPanelItem* entry = self.Get();
            if (entry != nullptr && entry->fieldItem && callback)
                callback(*entry->fieldItem);
        });
}

std::string RobotSubPanelItem::p_name() const
{
    return itemName ? itemName->Text() : std::string();
}

std::string RobotSubPanelItem::p_point() const
{
    return itemPoint ? itemPoint->Text() : std::string();
}

bool RobotSubPanelItem::p_selected() const
{
    return selected && selected->ActiveSelf();
}
