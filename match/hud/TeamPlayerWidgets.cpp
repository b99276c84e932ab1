/*
 * Fills the widgets of one team-mate entry: a row of equipment icons and a countdown that shows
 * its remaining seconds as text. Equipment flows downwards: UpdateEquipments maps the layout's
 * icons on first use, then hands each slot's item, possibly null, to the icon for that type, which
 * sets tint and weapon sprite. The countdown is started by StartProgress, advanced by Update each
 * frame, and ends by hiding its object and running a callback once. Child lookups happen lazily
 * behind flags, so the public calls may come before Awake, and absent children are skipped.
 */
#include "match/hud/TeamPlayerWidgets.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/WidgetRefs.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/MatchEnums.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace M = Varnholt::Model;

// The equipable slots, in the order the row fills them.
constexpr int32_t kSlotTypes[] = {
    static_cast<int32_t>(ItemType::ARM_PROTECTOR), static_cast<int32_t>(ItemType::CHEST_PROTECTOR),
    static_cast<int32_t>(ItemType::HEAD_PROTECTOR), static_cast<int32_t>(ItemType::LEG_PROTECTOR),
    static_cast<int32_t>(ItemType::TRINKET), static_cast<int32_t>(ItemType::WEAPON)};

using hud_refs::ChildOf;

} // namespace

// ---- TeamPlayerEquipIcon ----

void TeamPlayerEquipIcon::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    // Read into a local so that the field keeps its value when the read returns false.
    int type = 0;
    if (read.Int("iconItemType", type))
        iconItemType = type;
}

void TeamPlayerEquipIcon::Awake()
{
    itemIcon = engine::Ref<engine::ui::UISprite>(GetComponent<engine::ui::UISprite>());
    // A sprite on this object wins; the child is only a fallback.
    if (!itemIcon)
        itemIcon = ChildOf<engine::ui::UISprite>(Owner(), "Icon");
}

engine::ui::UISprite* TeamPlayerEquipIcon::p_itemIcon() const
{
    return itemIcon.Get();
}

void TeamPlayerEquipIcon::Clear(int32_t itemType)
{
    engine::ui::UISprite* sprite = itemIcon.Get();
    if (sprite == nullptr)
        return;
    sprite->SetColor(color_off);
    // Only the weapon slot swaps its sprite. The other slots keep theirs and are merely dimmed.
    if (itemType == static_cast<int32_t>(ItemType::WEAPON))
        sprite->SetSpriteName(WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::PUNCH));
}

void TeamPlayerEquipIcon::UpdateEqupStatus(const M::FieldItem* item, int32_t itemType, int32_t weaponType)
{
    // A null item and an empty record are treated alike. For the weapon slot, weaponType is then
    // ignored and the PUNCH icon is shown.
    if (item == nullptr || item->IsEmpty())
    {
        Clear(itemType);
        return;
    }
    engine::ui::UISprite* sprite = itemIcon.Get();
    if (sprite == nullptr)
        return;
    if (itemType == static_cast<int32_t>(ItemType::WEAPON))
        sprite->SetSpriteName(WeaponTypeExtension::GetIconName(static_cast<QeE_WEAPON_TYPE>(weaponType)));
    sprite->SetColor(M::FieldItemLookups::ItemData(*item).GetEquipColor());
}

// ---- TeamPlayerEquipments ----

void TeamPlayerEquipments::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    std::vector<std::string> paths;
    if (read.Strings("equipIcons", paths))
        _iconPaths = std::move(paths);
}

void TeamPlayerEquipments::MapIcons()
{
    // Set before the loop so that mapping runs once even if some paths fail. The paths and each
    // icon's item type must therefore have been read before the first UpdateEquipments.
    _mapped = true;
    for (const std::string& path : _iconPaths)
    {
        engine::Ref<TeamPlayerEquipIcon> icon = ChildOf<TeamPlayerEquipIcon>(Owner(), path);
        if (!icon)
        {
            QeLogger::LogWarning("[TeamPlayerEquipments] no equipment icon at '" + path + "'");
            continue;
        }
        // Keyed by the icon's own item type, so if two icons share a type the later path replaces
        // the earlier one.
        equips[icon->p_iconItemType()] = icon;
    }
}

TeamPlayerEquipIcon* TeamPlayerEquipments::IconOf(int32_t itemType) const
{
    // Finds nothing until the first UpdateEquipments has filled the map, and also gives null when
    // the mapped icon no longer exists.
    auto found = equips.find(itemType);
    return found != equips.end() ? found->second.Get() : nullptr;
}

void TeamPlayerEquipments::UpdateEquipments(int32_t weaponType, const std::optional<M::Equipments>& equipments)
{
    // Mapping comes before the check for a missing record, so IconOf works even after a call that
    // had no equipment to show.
    if (!_mapped)
        MapIcons();
    if (!equipments)
        return;
    for (int32_t type : kSlotTypes)
    {
        TeamPlayerEquipIcon* icon = IconOf(type);
        if (icon == nullptr)
        {
            QeLogger::LogError("[TeamPlayerEquipments] no icon for item type {0}", type);
            continue;
        }
        icon->UpdateEqupStatus(equipments->GetEquipItem(type), type, weaponType);
    }
}

// ---- TeamReviveView ----

void TeamReviveView::Awake()
{
    if (!_bound)
        Bind();
}

void TeamReviveView::Bind()
{
    _bound = true;
    progressBar = ChildOf<engine::ui::UIProgressBar>(Owner(), "ProgressBar");
    name = ChildOf<engine::ui::UILabel>(Owner(), "Name");
    desc = ChildOf<engine::ui::UILabel>(Owner(), "Desc");
    icon = ChildOf<engine::ui::UITexture>(Owner(), "Icon");
}

void TeamReviveView::StartProgress(float seconds, std::shared_ptr<const engine::TextureAsset> texture,
                                   const std::string& /*text*/, const std::string& label,
                                   std::function<void()> callback)
{
    if (!_bound)
        Bind();
    Owner()->SetActive(true);
    SetProgressBar(1.0f);
    // No real countdown value is -1, so the next UpdateDesc writes its text even if the last
    // countdown stopped on the same second.
    curreuntRemainTime = -1;
    if (engine::ui::UILabel* title = name.Get())
        title->SetText(label);
    // A duration of zero or less blanks the text here, and the first Update then ends the
    // countdown.
    UpdateDesc(seconds);
    if (engine::ui::UITexture* picture = icon.Get())
        picture->SetMainTexture(std::move(texture));
    isEnable = true;
    progressValue = 0.0f;
    duration = seconds;
    endCallback = std::move(callback);
}

void TeamReviveView::Update()
{
    if (!isEnable)
        return;
    progressValue += static_cast<float>(engine::Time::DeltaTime());
    if (progressValue < duration)
    {
        UpdateDesc(duration - progressValue);
        return;
    }
    progressValue = duration;
    isEnable = false;
    SetProgressBar(1.0f);
    // Hiding comes before the callback, so a callback that starts a new countdown leaves the view
    // visible.
    Close();
    // The member is emptied before the call, so a callback passed to StartProgress from inside
    // this one is kept rather than overwritten.
    if (auto callback = std::exchange(endCallback, nullptr))
        callback();
}

void TeamReviveView::UpdateDesc(float remain)
{
    engine::ui::UILabel* label = desc.Get();
    // Written as a negated comparison so that NaN also lands here and never reaches the integer
    // cast below.
    if (!(remain > 0.0f))
    {
        if (label != nullptr)
            label->SetText("");
        return;
    }
    // With 2.3 seconds left this gives 3, and with exactly 2.0 it gives 2, so "1" stays up until
    // the time runs out.
    const auto seconds = static_cast<int32_t>(std::ceil(remain));
    // Update calls this every frame, but the label is rewritten only when the whole second
    // changes.
    if (seconds == curreuntRemainTime)
        return;
    curreuntRemainTime = seconds;
    if (label != nullptr)
        label->SetText(std::to_string(seconds));
}

std::string TeamReviveView::p_descText() const
{
    const engine::ui::UILabel* label = desc.Get();
    return label != nullptr ? label->Text() : std::string();
}

void TeamReviveView::SetProgressBar(float v)
{
    if (engine::ui::UIProgressBar* bar = progressBar.Get())
        bar->SetValue(std::clamp(v, 0.0f, 1.0f));
}

void TeamReviveView::Reset()
{
    isEnable = false;
    SetProgressBar(1.0f);
    if (engine::ui::UITexture* picture = icon.Get())
        picture->SetMainTexture(nullptr);
}

void TeamReviveView::Close()
{
    Owner()->SetActive(false);
}

void TeamReviveView::Hide()
{
    // Reset clears isEnable, so a countdown hidden this way does not run its callback.
    Reset();
    Close();
}
