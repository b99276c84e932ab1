/*
 * Turns an optional field item into what one frame of the find view shows, and switches that frame
 * between item, empty mark and focus. SetItemInfo is the full refresh: it clears the tags and the
 * focus, then either lets SetItemBasic fill the widgets or blanks the icon and description. The
 * icon's enabled flag is shared state: the fill sets it and SetFocus reads it to refuse focus on
 * an empty frame. The methods that change widgets bind the children first, so a frame can be
 * filled before it wakes.
 */
#include "match/items/FindedItemFrame.h"

#include "data/GlobalConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/ItemPopup_Option.h"
#include "match/items/ItemViewTags.h"
#include "match/items/ItemWidgetParts.h"
#include "model/records/FieldCharacter.h"

#include <cmath>
#include <string>

namespace
{
constexpr const char* kOwner = "FindedItemFrame";

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}
} // namespace

void FindedItemFrame::Awake()
{
    Bind();
}

void FindedItemFrame::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    ParentSpr = engine::Ref<engine::ui::UISprite>(root->GetComponent<engine::ui::UISprite>());
    if (!ParentSpr)
        QeLogger::LogWarning("[FindedItemFrame] no frame sprite on " + root->Name());
    infoObject = item_widgets::Child(root, "Info", kOwner);
    _icon = item_widgets::Part<engine::ui::UITexture>(root, "Info/Icon", kOwner);
    _name = item_widgets::Part<engine::ui::UILabel>(root, "Info/Name", kOwner);
    _desc = item_widgets::Part<engine::ui::UILabel>(root, "Info/Desc", kOwner);
    _type = item_widgets::Part<engine::ui::UILabel>(root, "Info/Type", kOwner);
    _point = item_widgets::Part<engine::ui::UILabel>(root, "Info/Point", kOwner);
    optionObjects[0] = item_widgets::Part<ItemPopup_Option>(root, "Info/Option_0", kOwner);
    optionObjects[1] = item_widgets::Part<ItemPopup_Option>(root, "Info/Option_1", kOwner);
    BtnGetItem = item_widgets::Child(root, "BtnGetItem", kOwner);
    sprEmpty = item_widgets::Child(root, "Empty", kOwner);
}

ItemPopup_Option* FindedItemFrame::p_option(int32_t index) const
{
    // Another index gives null without a log entry. The check comes before the cast, since -1 as
    // size_t would be a huge index.
    return index == 0 || index == 1 ? optionObjects[static_cast<size_t>(index)].Get() : nullptr;
}

void FindedItemFrame::SetItemInfo(const std::optional<Varnholt::Model::FieldItem>& itemInfo)
{
    Bind();
    // Must run before SetItemBasic: AddOption fills free places only, so tags left from the former
    // item would crowd out the new ones.
    RefreshOption();
    SetFocus(false);
    if (itemInfo)
    {
        SetActiveEmpty(false);
        SetItemBasic(*itemInfo);
        return;
    }
    // Name, type and point keep their old texts, which sit below the "Info" object hidden here.
    SetActiveEmpty(true);
    if (engine::ui::UITexture* icon = _icon.Get())
    {
        icon->SetMainTexture(nullptr);
        // A disabled icon is what makes a later SetFocus(true) leave this frame unfocused.
        icon->SetEnabled(false);
    }
    SetText(_desc, std::string());
}

void FindedItemFrame::SetItemBasic(const Varnholt::Model::FieldItem& fieldItem)
{
    Bind();
    const ItemData& row = Varnholt::Model::FieldItemLookups::ItemData(fieldItem);
    SetText(_name, Varnholt::Model::FieldItemLookups::GetFieldCompleteName(fieldItem));
    SetText(_desc, row.GetItemDesc());
    SetText(_type, row.GetItemTypeName());
    std::string point;
    // Only the first property counts. The zero test is on the unrounded value: 12.7 shows "12",
    // 0.4 shows "0", and exactly 0 leaves the label blank.
    if (!row.properties.empty() && row.properties.front().value != 0.0f)
        point = std::to_string(static_cast<int64_t>(std::floor(row.properties.front().value)));
    SetText(_point, point);
    if (engine::ui::UITexture* icon = _icon.Get())
    {
        icon->SetMainTexture(row.GetIconTexture());
        icon->SetEnabled(true);
    }
    // With two places, the first two tags reported win. HAVE is offered last, so it appears only
    // if a place is still free.
    ItemViewTags::AddViewTags(fieldItem, row, [this](ItemOption tag) { AddOption(tag); });
    // Unlike the item popup, the find view tags ammunition the player holds too.
    if (Ingame_Basic::HaveItemAll(row.code))
        AddOption(ItemOption::HAVE);
}

void FindedItemFrame::SetFocus(bool flag)
{
    Bind();
    const engine::ui::UITexture* icon = _icon.Get();
    // A request to focus a frame without an enabled icon ends as an unfocus, so depth, scale,
    // button and description change together either way.
    const bool focused = flag && icon != nullptr && icon->Enabled();
    if (engine::ui::UISprite* frame = ParentSpr.Get())
        frame->SetDepth(focused ? FOCUSED_DEPTH : RESTING_DEPTH);
    Owner()->SetLocalScale(focused ? GlobalConfig::InitFocusScale : GlobalConfig::InitScale);
    item_widgets::SetActive(BtnGetItem, focused);
    if (engine::ui::UILabel* desc = _desc.Get())
        desc->SetEnabled(!focused);
}

bool FindedItemFrame::IsFocused() const
{
    // Focus is not stored; the button's own active state answers. Without a button the frame reads
    // as unfocused.
    const engine::SceneObject* button = BtnGetItem.Get();
    return button != nullptr && button->ActiveSelf();
}

bool FindedItemFrame::IsActiveItem() const
{
    const engine::SceneObject* empty = sprEmpty.Get();
    return empty != nullptr && !empty->ActiveSelf();
}

void FindedItemFrame::SetActiveEmpty(bool enabled)
{
    Bind();
    item_widgets::SetActive(sprEmpty, enabled);
    item_widgets::SetActive(infoObject, !enabled);
}

void FindedItemFrame::RefreshOption()
{
    SetTag(0, ItemOption::NONE);
    SetTag(1, ItemOption::NONE);
}

void FindedItemFrame::AddOption(ItemOption option)
{
    if (!tags[0])
        SetTag(0, option);
    else if (!tags[1])
        SetTag(1, option);
}

void FindedItemFrame::SetTag(int32_t index, ItemOption option)
{
    Bind();
    if (index != 0 && index != 1)
    {
        QeLogger::LogWarning("[FindedItemFrame.SetTag] no tag place " + std::to_string(index));
        return;
    }
    const auto place = static_cast<size_t>(index);
    ItemPopup_Option* badge = optionObjects[place].Get();
    if (badge == nullptr)
    {
        // With no badge to answer, the flag is still kept, so AddOption moves on to the second
        // place and then drops further tags.
        tags[place] = option != ItemOption::NONE;
        return;
    }
    // The badge's answer, not the requested option, decides whether the place counts as taken.
    badge->SetTag(option, [this, place](bool taken) { tags[place] = taken; });
}
