// The item popup's icon, craft list and item skill, and the detail widgets of its template.
#include "match/items/Ingame_ItemPopup.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/tables/ItemDB.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/Tweener.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/items/FindedItemFrame.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/items/ItempopupSkillTooptip.h"
#include "match/state/GameContext.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <algorithm>

namespace
{

constexpr int32_t kNetworkPc = 53009;
constexpr const char* kIconName = "Tx_ItemIcon";
constexpr engine::Vector3 kIconScale{0.98f, 0.98f, 1.0f};
constexpr engine::Vector3 kIconPosition{-103.0f, 66.0f, 0.0f};
constexpr engine::Vector3 kNewBadgePosition{-7.5f, 18.5f, 0.0f};

// The badge an entry holds: a pooled one handed out and still under the entry. A badge the
// popup's close gave back to the pool is no longer a child of it.
TessUIRecycle_NewIcon* BadgeOf(engine::SceneObject* entry)
{
    // Craft list entries that the layout lacks come in as null and simply have no badge, so
    // callers can pass an unbound entry straight in.
    if (entry == nullptr)
        return nullptr;
    for (engine::SceneObject* child : entry->Children())
    {
        auto* badge = child->GetComponent<TessUIRecycle_NewIcon>();
        if (badge != nullptr && badge->curState() == TessUIRecycle::State::Work)
            return badge;
    }
    return nullptr;
}

// The Ref comes back empty both when the path leads nowhere and when the object there lacks the
// component; users of the bound parts test them before use. The root itself is dereferenced, so it
// must not be null.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* object = root->Find(path);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

} // namespace

// Binding tolerates a layout with parts missing: each absent widget leaves an empty Ref, and the
// code that fills the popup skips it.
void Ingame_ItemPopup::BindDetailParts(engine::SceneObject* root)
{
    const std::string basic = "ItemFrameBasic/BasicInfo/";
    _itemIcon = ComponentAt<engine::ui::UITexture>(root, basic + kIconName);
    _makeListEmpty = engine::Ref<engine::SceneObject>(root->Find(basic + "MakeList/Spr_Empty"));
    _makeListScroll = ComponentAt<engine::ui::UIScrollView>(root, basic + "MakeList/Scroll");
    for (int32_t i = 0; i < makeitemListCount; ++i)
    {
        MakeListEntry& entry = makeItemList[static_cast<size_t>(i)];
        // The layout numbers its entries from one with two digits, so i = 0 looks up Item_01 and i
        // = 4 looks up Item_05.
        const std::string path = engine::Format("{0}MakeList/Scroll/Item_{1:00}", basic, i + 1);
        engine::SceneObject* object = root->Find(path);
        entry.object = engine::Ref<engine::SceneObject>(object);
        // The parts below are searched relative to the entry, so without the entry there is
        // nothing to look them up in.
        if (object == nullptr)
            continue;
        entry.icon = ComponentAt<engine::ui::UITexture>(object, "Icon");
        entry.name = ComponentAt<engine::ui::UILabel>(object, "Name");
        entry.point = ComponentAt<engine::ui::UILabel>(object, "Point");
        entry.background = ComponentAt<engine::ui::UISprite>(object, "Background");
        entry.focus = engine::Ref<engine::SceneObject>(object->Find("Background/Focus"));
    }
    _skillIcon = ComponentAt<engine::ui::UISprite>(root, basic + "Spr_SkillIcon");
    _skillTooltip = ComponentAt<ItempopupSkillTooptip>(root, basic + "SkillTooltip");
    // A tap on the skill icon unfolds its tooltip, a sibling of the icon.
    if (engine::ui::UISprite* icon = _skillIcon.Get(); icon != nullptr && _skillTooltip)
        if (auto* player = icon->Owner()->GetComponent<engine::TweenPlayer>())
            player->SetTarget(_skillTooltip.Get()->Owner());
    _properties = ComponentAt<Item_Properties>(root, basic + "Properties");
    _veteranAlert = ComponentAt<Item_VeteranAlertPopup>(root, "VeteranAlert");
    AttachBackdropTap();
}

// Repeated calls are harmless. While there is no backdrop nothing is recorded, so a later call can
// still attach; the same backdrop keeps its one subscription; a different backdrop object replaces
// both the remembered object and the subscription.
void Ingame_ItemPopup::AttachBackdropTap()
{
    Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance();
    engine::SceneObject* object = backdrop != nullptr ? backdrop->Owner() : nullptr;
    if (object == nullptr || _tappedBackdrop.Get() == object)
        return;
    _tappedBackdrop = engine::Ref<engine::SceneObject>(object);
    // The callback captures a Ref instead of the bare pointer and tests it at each tap, so a tap
    // does nothing once the Ref gives null.
    engine::Ref<Ingame_ItemPopup> self(this);
    // A tap beside the popup also folds the skill tooltip away.
    _backdropTap = engine::ui::UIEventTrigger::Get(object)->onClick.Add(
        [self]
        {
            if (Ingame_ItemPopup* popup = self.Get())
                popup->HideSkillTooltip();
        });
}

// The tooltip folds in one of two ways: played back through its tweens while it is visible, or set
// straight to the folded state when it or a parent is inactive.
void Ingame_ItemPopup::HideSkillTooltip()
{
    ItempopupSkillTooptip* tooltip = _skillTooltip.Get();
    if (tooltip == nullptr)
        return;
    engine::SceneObject* object = tooltip->Owner();
    const bool running = object->ActiveInHierarchy();
    for (engine::Tweener* tween : object->GetComponents<engine::Tweener>())
    {
        // For example, a disabled tween at factor 0 is left alone, while one at 0.4, or one still
        // enabled at 0, is played back.
        if (running)
        {
            // A folded tooltip stays folded; playing it back would first pop it open.
            if (tween->Enabled() || tween->Factor() > 0.0f)
                tween->PlayReverse();
        }
        else
        {
            // Hidden with its popup already: it rests folded until it is shown again.
            tween->SetFactor(0.0f);
            tween->SetEnabled(false);
        }
    }
}

// Ensures there is an icon texture to draw on, trying in turn the one already bound, a descendant
// of that name anywhere under the popup, and a newly made object. Once bound, later calls return
// at once.
void Ingame_ItemPopup::FindItemIcon()
{
    if (_itemIcon)
        return;
    engine::SceneObject* root = Owner();
    if (root == nullptr)
        return;
    if (engine::SceneObject* found = root->FindDescendant(kIconName))
    {
        auto* texture = found->GetComponent<engine::ui::UITexture>();
        _itemIcon = engine::Ref<engine::ui::UITexture>(texture != nullptr ? texture
                                                                          : found->AddComponent<engine::ui::UITexture>());
        return;
    }
    // A layout without the icon: made from its own template, or bare where there is none.
    QeResourceManager& resources = QeResourceManager::Instance();
    std::shared_ptr<engine::ObjectTemplate> source;
    // The resource is checked before loading, so a missing template leaves source null and leads
    // to the bare object below.
    if (resources.IsExistResource(std::string(kIconName) + ".prefab"))
        source = resources.LoadPrefab(kIconName, QeE_PRELOAD_TYPE::None);
    engine::SceneObject* made = nullptr;
    if (source != nullptr)
        made = source->Instantiate(root);
    else
    {
        QeLogger::Log("[Ingame_ItemPopup.SetItemIcon] no template Tx_ItemIcon: a bare icon stands in");
        made = engine::SceneObject::Create(kIconName, root);
    }
    // The name is set whatever the template called its object, so a later search by name finds
    // this icon instead of making a second one.
    made->SetName(kIconName);
    // Scale and position are relative to the popup's root and apply only to an icon made here; one
    // found in the layout keeps its own placement.
    made->SetLocalScale(kIconScale);
    made->SetLocalPosition(kIconPosition);
    auto* texture = made->GetComponent<engine::ui::UITexture>();
    _itemIcon = engine::Ref<engine::ui::UITexture>(texture != nullptr ? texture
                                                                      : made->AddComponent<engine::ui::UITexture>());
}

void Ingame_ItemPopup::SetItemIcon(const ItemData* row)
{
    FindItemIcon();
    engine::ui::UITexture* icon = _itemIcon.Get();
    // A row with code 0 counts as no item, just like null. This branch touches only the icon and
    // the preview mark; the craft list and the item skill stay as they were.
    if (row == nullptr || row->code == 0)
    {
        if (icon != nullptr)
        {
            icon->Owner()->SetActive(false);
            icon->SetMainTexture(nullptr);
        }
        preApply = false;
        return;
    }
    if (icon != nullptr)
        icon->SetMainTexture(row->GetIconTexture());
    // A preview computed for another row (a newer search, a tap elsewhere) is not this row's list.
    if (!preApply || _preAppliedCode != row->code)
        (void)SetSItemAdditionalInfo(*row);
    // The preview is spent after one use. Showing the same row again recomputes the list, because
    // what is craftable depends on the inventory and the hand items, which may have changed since.
    preApply = false;
    _preAppliedCode = 0;
    if (icon != nullptr)
        icon->Owner()->SetActive(true);
}

// Only icons and visibility are reset. Badges stay under their entries, and SetSItemAdditionalInfo
// reuses or returns them afterwards.
void Ingame_ItemPopup::ClearMakeList()
{
    for (MakeListEntry& entry : makeItemList)
    {
        if (engine::ui::UITexture* icon = entry.icon.Get())
            icon->SetMainTexture(nullptr);
        if (engine::SceneObject* object = entry.object.Get())
            object->SetActive(false);
    }
}

// Sorts the candidates into craftable and not, records all their codes, then fills the visible
// entries from the front. With seven distinct candidates, two of them craftable, resultList gets
// seven codes, entries 0 and 1 show the craftable ones, entries 2 to 4 show the next three, and
// the result is 5.
int32_t Ingame_ItemPopup::SetSItemAdditionalInfo(const ItemData& row)
{
    const std::vector<const ItemData*> candidates = row.GetSynthesizableItems();
    if (engine::SceneObject* empty = _makeListEmpty.Get())
        empty->SetActive(candidates.empty());

    // Craftable now first, then the rest, each in table order.
    std::vector<const ItemData*> ordered;
    // Runs parallel to ordered: index i in both describes the same candidate, which holds because
    // add appends to the two together.
    std::vector<bool> craftable;
    // Drops null rows, rows with code 0 and codes already listed. The first insertion of a code
    // wins, so one added as craftable is not listed again by the second pass.
    const auto add = [&](const ItemData* candidate, bool now)
    {
        if (candidate == nullptr || candidate->code == 0)
            return;
        if (std::find_if(ordered.begin(), ordered.end(), [&](const ItemData* listed)
                         { return listed->code == candidate->code; }) != ordered.end())
            return;
        ordered.push_back(candidate);
        craftable.push_back(now);
    };
    // Remembers the first pass's verdicts so that the second pass need not repeat the material
    // checks. A null candidate stays false and is then dropped by add.
    std::vector<bool> now(candidates.size(), false);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const ItemData* candidate = candidates[i];
        // The hand is checked only when the inventory alone does not suffice.
        now[i] = candidate != nullptr && (Ingame_Basic::HaveItemMaterialInInventory(*candidate, true) ||
                                          Ingame_Basic::HaveItemMaterialInHand(*candidate, row));
        if (now[i])
            add(candidate, true);
    }
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!now[i])
            add(candidates[i], false);
    resultList.clear();
    for (const ItemData* listed : ordered)
        resultList.push_back(listed->code);

    // Everything is hidden before filling, so a shorter list leaves no entries of the previous
    // item on show.
    ClearMakeList();
    const int32_t filled = std::min(static_cast<int32_t>(ordered.size()), makeitemListCount);
    for (int32_t i = 0; i < filled; ++i)
    {
        const ItemData& candidate = *ordered[static_cast<size_t>(i)];
        const bool full = craftable[static_cast<size_t>(i)];
        MakeListEntry& entry = makeItemList[static_cast<size_t>(i)];
        engine::SceneObject* object = entry.object.Get();
        // A candidate whose entry is absent is not moved to the next one, so entry i always
        // matches resultList[i].
        if (object == nullptr)
            continue;
        object->SetActive(true);
        if (engine::SceneObject* focus = entry.focus.Get())
            focus->SetActive(full);
        const engine::Color& tint = full ? GlobalConfig::color_Full : GlobalConfig::color_Half;
        if (engine::ui::UITexture* icon = entry.icon.Get())
        {
            icon->SetMainTexture(candidate.GetIconTexture());
            icon->SetGrey(!full);
            icon->SetColor(tint);
        }
        if (engine::ui::UISprite* background = entry.background.Get())
            background->SetColor(tint);
        if (engine::ui::UILabel* name = entry.name.Get())
        {
            // The arguments are used in reverse order: colour C and name N give "[C]N".
            name->SetText(engine::Format("[{1}]{0}", candidate.GetItemName(), candidate.GetGradeColor(!full)));
            name->SetColor(tint);
        }
        if (engine::ui::UILabel* point = entry.point.Get())
        {
            point->SetText(candidate.GetCompletePoint());
            // The point text of an item not craftable now takes color_Quater, unlike the name,
            // icon and background, which take color_Half.
            point->SetColor(full ? GlobalConfig::color_Full : GlobalConfig::color_Quater);
        }
        // An entry may still hold a badge from the item shown before. It is kept if the new
        // candidate is craftable too, so refilling never stacks a second one, and goes back to the
        // pool otherwise.
        TessUIRecycle_NewIcon* badge = BadgeOf(object);
        if (full && badge == nullptr)
        {
            if (TessUIRecyclePool* pool = TessUIRecyclePool::instance())
            {
                if (TessUIRecycle_NewIcon* made = pool->GetUI<TessUIRecycle_NewIcon>(object))
                {
                    made->SetLocalPos(kNewBadgePosition);
                    made->SetWidgetDepth(entry.background.Get());
                }
            }
        }
        else if (!full && badge != nullptr)
            badge->Return();
    }
    // Entries left empty keep no badge either.
    for (int32_t i = filled; i < makeitemListCount; ++i)
        if (TessUIRecycle_NewIcon* badge = BadgeOf(makeItemList[static_cast<size_t>(i)].object.Get()))
            badge->Return();
    // Despite its name this is a count, not the last index: three filled entries give 3, and an
    // empty list gives 0.
    makeItemListmaxIndex = filled;

    SetItemSkill(row);

    if (engine::ui::UIScrollView* scroll = _makeListScroll.Get())
    {
        // Brings the list back to its start, so a new item does not open at the scroll offset left
        // by the previous one.
        scroll->ResetPosition();
        scroll->Owner()->SetActive(filled > 0);
    }
    return filled;
}

void Ingame_ItemPopup::SetItemSkill(const ItemData& row)
{
    const std::string name = row.GetItemSkillName();
    // Without a running match instance this counts as not being team play, so the skill is not
    // held back.
    const bool teamMode = Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
    // In team play the network PC is a shared tool: its skill is not the holder's to show.
    const bool shown = !name.empty() && !(teamMode && row.code == kNetworkPc);
    if (engine::ui::UISprite* icon = _skillIcon.Get())
    {
        icon->Owner()->SetActive(shown);
        // The sprite is changed only while shown; a hidden icon keeps its old one until an item
        // with a skill replaces it.
        if (shown)
            icon->SetSpriteName(row.GetItemSkillIcon());
    }
    // Activating the tooltip makes it available but does not unfold it: folding is the work of the
    // tweens on the same object, which the icon's tap plays and HideSkillTooltip reverses.
    if (ItempopupSkillTooptip* tooltip = _skillTooltip.Get())
    {
        tooltip->Owner()->SetActive(shown);
        if (shown)
            tooltip->UpdateLabel(name, row.GetItemSpecialtyCooltime(), row.GetItemSkillDescAdd(),
                                 row.GetItemSpecialtyDesc());
    }
}
