/*
 * Binds crafting rows to the children of their template objects and writes item names, points,
 * icons and colours into them. The three row classes share the helpers at the top, which accept
 * missing widgets, so the row code calls them without checks of its own. Each SetupInfo copies the
 * item into currentItem before filling the widgets, and ClearItem drops that copy and releases the
 * picture. HighRankInfo also asks whether the item can be made now and borrows a badge from the
 * recycle pool accordingly.
 */
#include "match/items/MakeItemRows.h"

#include "core/StringUtil.h"
#include "data/GlobalConfig.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Material.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/Ingame_Basic.h"
#include "ui/kit/TessUIRecyclePool.h"

namespace
{
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, const char* path)
{
    // A null root, a missing child and a child without the component all end in an empty
    // reference, which the helpers below treat as nothing to do.
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

engine::Ref<engine::SceneObject> ObjectAt(engine::SceneObject* root, const char* path)
{
    return engine::Ref<engine::SceneObject>(root != nullptr ? root->Find(path) : nullptr);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

std::string TextOf(const engine::Ref<engine::ui::UILabel>& label)
{
    const engine::ui::UILabel* shown = label.Get();
    return shown != nullptr ? shown->Text() : std::string();
}

void Tint(engine::ui::UIWidget* widget, const engine::Color& color)
{
    if (widget != nullptr)
        widget->SetColor(color);
}

bool Shown(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* found = object.Get();
    // A part the template lacks counts as not shown.
    return found != nullptr && found->ActiveSelf();
}

void Show(const engine::Ref<engine::SceneObject>& object, bool flag)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(flag);
}

bool HasPicture(const engine::Ref<engine::ui::UITexture>& icon)
{
    const engine::ui::UITexture* picture = icon.Get();
    return picture != nullptr && picture->MainTexture() != nullptr;
}

// The badge handed out to the row and still under it.
TessUIRecycle_NewIcon* BadgeOf(engine::SceneObject* row)
{
    if (row == nullptr)
        return nullptr;
    // Looks at direct children only and skips badges in any other state, so one that is no longer
    // at work does not count as the row's badge.
    for (engine::SceneObject* child : row->Children())
    {
        auto* badge = child->GetComponent<TessUIRecycle_NewIcon>();
        if (badge != nullptr && badge->curState() == TessUIRecycle::State::Work)
            return badge;
    }
    return nullptr;
}

bool MakeableNow(const ItemData& item)
{
    // The instance is tested first; without it no item counts as makeable and the inventory is not
    // asked.
    return Ingame_Basic::Instance() != nullptr && Ingame_Basic::HaveItemMaterialInInventory(item, true);
}
} // namespace

namespace make_item
{
void DisposePicture(engine::ui::UITexture* picture)
{
    if (picture == nullptr)
        return;
    if (const std::shared_ptr<engine::Material>& material = picture->GetMaterial())
        material->SetTexture("_MainTex", nullptr);
    picture->SetMainTexture(nullptr);
}

void ShowIcon(engine::ui::UITexture* picture, const ItemData* item)
{
    if (picture == nullptr)
        return;
    // An item always replaces the texture directly; only the call without an item goes through the
    // release of the material.
    if (item == nullptr)
        DisposePicture(picture);
    else
        picture->SetMainTexture(item->GetIconTexture());
}

std::string GradeName(const std::string& name, const std::string& gradeColor)
{
    // The arguments are numbered against their order in the text: the name "Sword" with the colour
    // "FF0000" gives "[FF0000]Sword".
    return engine::Format("[{1}]{0}", name, gradeColor);
}
} // namespace make_item

// ---- ItemSetObj ----

ItemSetObj::ItemSetObj(engine::SceneObject* root, const std::string& path)
{
    // A null root or an unknown path still goes through Bind, which leaves every reference empty;
    // the node then accepts all calls and shows nothing.
    Bind(root != nullptr ? root->Find(path) : nullptr);
}

ItemSetObj::ItemSetObj(engine::SceneObject* node)
{
    Bind(node);
}

void ItemSetObj::Bind(engine::SceneObject* node)
{
    Parent = engine::Ref<engine::SceneObject>(node);
    Focus = ObjectAt(node, "Spr_Focus");
    Have = ObjectAt(node, "Spr_Have");
    Name = ComponentAt<engine::ui::UILabel>(node, "Label_Name");
    Point = ComponentAt<engine::ui::UILabel>(node, "Label_Point");
    IconBG = ComponentAt<engine::ui::UISprite>(node, "Spr_BG");
    MakeCount = ComponentAt<engine::ui::UILabel>(node, "Label_MakeCount");
    Icon = ComponentAt<engine::ui::UITexture>(node, "Tx_Icon");
}

void ItemSetObj::SetActive(bool flag)
{
    Show(Parent, flag);
}

void ItemSetObj::SetActiveFocus(bool flag)
{
    Show(Focus, flag);
}

void ItemSetObj::SetActiveHave(bool flag)
{
    Show(Have, flag);
}

bool ItemSetObj::GetActiveHave() const
{
    return Shown(Have);
}

void ItemSetObj::SetupInfo(const ItemData* item)
{
    if (item == nullptr)
    {
        ClearItem();
        return;
    }
    // The copy is what SetupGradeHaveColor later reads, so SetGray can recolour the node without
    // being given the item again.
    currentItem = std::make_shared<const ItemData>(*item);
    // Written in the colour of an item that is held. The grey state and the tints are not touched
    // here; SetGray sets them.
    SetText(Name, make_item::GradeName(item->GetItemName(), item->GetGradeColor(false)));
    SetText(Point, item->GetCompletePoint());
    // A bundle of 3 puts 3 in place of {0}; on a node without the count label SetText skips it.
    SetText(MakeCount, LocalizationDB::StringFormat("{0}개", item->initialBundleQty));
    SetItemIcon(item);
}

void ItemSetObj::ClearItem()
{
    // Drops the item, texts and picture only; whether the node, its focus and its have mark are
    // visible stays as it was.
    currentItem.reset();
    SetText(Name, {});
    SetText(Point, {});
    SetText(MakeCount, {});
    make_item::DisposePicture(Icon.Get());
}

void ItemSetObj::SetItemIcon(const ItemData* item)
{
    make_item::ShowIcon(Icon.Get(), item);
}

void ItemSetObj::SetGray(bool flag)
{
    // The picture turns grey even on a node without an item, while the colours below need the
    // stored item.
    if (engine::ui::UITexture* picture = Icon.Get())
        picture->SetGrey(flag);
    SetupGradeHaveColor(!flag);
}

void ItemSetObj::SetupGradeHaveColor(bool colorHave)
{
    if (!currentItem)
        return;
    // GetGradeColor takes the opposite sense of this flag: an item that is held passes false, the
    // same as SetupInfo does, and one not held passes true.
    SetText(Name, make_item::GradeName(currentItem->GetItemName(), currentItem->GetGradeColor(!colorHave)));
    Tint(Icon.Get(), colorHave ? GlobalConfig::color_Full : GlobalConfig::color_Half);
    Tint(IconBG.Get(), colorHave ? GlobalConfig::color_Full : GlobalConfig::color_Half);
    // When the item is not held, the point label takes color_Quater while the icon and its
    // background take color_Half.
    Tint(Point.Get(), colorHave ? GlobalConfig::color_Full : GlobalConfig::color_Quater);
}

bool ItemSetObj::p_isShown() const
{
    return Shown(Parent);
}

bool ItemSetObj::p_isFocused() const
{
    return Shown(Focus);
}

bool ItemSetObj::p_isGray() const
{
    const engine::ui::UITexture* picture = Icon.Get();
    // Read back from the picture itself, as the node keeps no grey flag; without a picture the
    // answer is false.
    return picture != nullptr && picture->IsGrey();
}

std::string ItemSetObj::p_name() const
{
    return TextOf(Name);
}

std::string ItemSetObj::p_point() const
{
    return TextOf(Point);
}

std::string ItemSetObj::p_makeCount() const
{
    return TextOf(MakeCount);
}

bool ItemSetObj::p_hasPicture() const
{
    return HasPicture(Icon);
}

// ---- SearchItemInfo ----

SearchItemInfo::SearchItemInfo(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* row = root != nullptr ? root->Find(path) : nullptr;
    Parent = engine::Ref<engine::SceneObject>(row);
    Icon = ComponentAt<engine::ui::UITexture>(row, "Tx_Icon");
    Name = ComponentAt<engine::ui::UILabel>(row, "Label_Name");
    Point = ComponentAt<engine::ui::UILabel>(row, "Label_Point");
    // Blanks whatever text the template carries, so none of it shows before the first SetupInfo.
    // The row's visibility is left alone.
    SetText(Name, {});
    SetText(Point, {});
}

void SearchItemInfo::SetupInfo(const ItemData* item)
{
    if (item == nullptr)
    {
        // Unlike ItemSetObj, this row also hides when it gets no item, and the branch below has to
        // show it again.
        Show(Parent, false);
        ClearItem();
        return;
    }
    Show(Parent, true);
    currentItem = std::make_shared<const ItemData>(*item);
    SetItemIcon(item);
    // The line break goes into the bare name before the colour tag is put in front, so the tag's
    // characters do not count toward the 14.
    SetText(Name, make_item::GradeName(StringUtil::GetAddedFirstNewLine(item->GetDicItemName(), 14),
                                       item->GetGradeColor(false)));
    SetText(Point, item->GetCompletePoint());
}

void SearchItemInfo::ClearItem()
{
    currentItem.reset();
    SetText(Name, {});
    SetText(Point, {});
    make_item::DisposePicture(Icon.Get());
}

void SearchItemInfo::SetItemIcon(const ItemData* item)
{
    make_item::ShowIcon(Icon.Get(), item);
}

bool SearchItemInfo::p_isShown() const
{
    return Shown(Parent);
}

std::string SearchItemInfo::p_name() const
{
    return TextOf(Name);
}

bool SearchItemInfo::p_hasPicture() const
{
    return HasPicture(Icon);
}

// ---- HighRankInfo ----

HighRankInfo::HighRankInfo(engine::SceneObject* row)
{
    engine::SceneObject* background = row != nullptr ? row->Find("Spr_BG") : nullptr;
    // The icon and labels are still looked up on the row itself; only the background and the frame
    // lie under "Spr_BG".
    Bind(row, background, row != nullptr ? row->Find("Spr_BG/focus") : nullptr);
}

HighRankInfo::HighRankInfo(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* row = root != nullptr ? root->Find(path) : nullptr;
    // The row is passed twice because in this layout it carries the background sprite itself.
    Bind(row, row, row != nullptr ? row->Find("focus") : nullptr);
}

void HighRankInfo::Bind(engine::SceneObject* row, engine::SceneObject* background, engine::SceneObject* frame)
{
    Parent = engine::Ref<engine::SceneObject>(row);
    // The background may be null when "Spr_BG" is missing, hence the test before asking for its
    // component.
    ItemBG = engine::Ref<engine::ui::UISprite>(background != nullptr ? background->GetComponent<engine::ui::UISprite>()
                                                                     : nullptr);
    Icon = ComponentAt<engine::ui::UITexture>(row, "Tx_Icon");
    Name = ComponentAt<engine::ui::UILabel>(row, "Label_Name");
    Point = ComponentAt<engine::ui::UILabel>(row, "Label_Point");
    focus = engine::Ref<engine::SceneObject>(frame);
    SetText(Name, {});
    SetText(Point, {});
}

void HighRankInfo::SetupName(int n)
{
    if (engine::SceneObject* row = Parent.Get())
        row->SetName("HighRankItem_" + std::to_string(n));
}

void HighRankInfo::SetGray(bool flag)
{
    // The frame is the inverse of the grey state: SetGray(false) shows it, so it marks the rows
    // that are makeable.
    Show(focus, !flag);
    if (engine::ui::UITexture* picture = Icon.Get())
        picture->SetGrey(flag);
}

void HighRankInfo::SetupInfo(const ItemData* item)
{
    if (item == nullptr)
    {
        ClearItem();
        return;
    }
    currentItem = std::make_shared<const ItemData>(*item);
    SetText(Point, item->GetCompletePoint());
    SetItemIcon(item);
    // Asked once and kept, so the grey state, tints, name colour and badge of one update all
    // follow the same answer.
    const bool makeable = MakeableNow(*item);
    const std::string name = StringUtil::GetAddedFirstNewLine(item->GetDicItemName(), 14);
    SetGray(!makeable);
    Tint(Icon.Get(), makeable ? GlobalConfig::color_Full : GlobalConfig::color_Half);
    Tint(ItemBG.Get(), makeable ? GlobalConfig::color_Full : GlobalConfig::color_Half);
    Tint(Point.Get(), makeable ? GlobalConfig::color_Full : GlobalConfig::color_Quater);
    // The name goes in last of the texts because its colour depends on the answer: a makeable item
    // passes false to GetGradeColor, any other passes true.
    SetText(Name, make_item::GradeName(name, item->GetGradeColor(!makeable)));
    engine::SceneObject* row = Parent.Get();
    // The row stores no badge; it searches its children each time. A makeable row that already has
    // one keeps it, so repeated updates do not stack badges, and a row no longer makeable gives
    // its badge back with Return.
    TessUIRecycle_NewIcon* badge = BadgeOf(row);
    if (makeable && badge == nullptr && row != nullptr)
    {
        // Without a pool, or when it hands out nothing, the row is still filled and just has no
        // badge.
        if (TessUIRecyclePool* pool = TessUIRecyclePool::instance())
            if (TessUIRecycle_NewIcon* made = pool->GetUI<TessUIRecycle_NewIcon>(row))
            {
                made->SetLocalPos({kBadgeX, kBadgeY, 0.0f});
                // The background sprite is the reference for the badge's depth, so the badge is
                // placed in relation to this row's own widgets.
                made->SetWidgetDepth(ItemBG.Get());
            }
    }
    else if (!makeable && badge != nullptr)
        badge->Return();
}

void HighRankInfo::ClearItem()
{
    currentItem.reset();
    SetText(Name, {});
    SetText(Point, {});
    // Releases the picture through the same method that callers can use alone.
    disposeRf();
}

void HighRankInfo::SetItemIcon(const ItemData* item)
{
    make_item::ShowIcon(Icon.Get(), item);
}

void HighRankInfo::disposeRf()
{
    // The stored item and the texts stay, so GetItemData still answers after the picture is gone.
    make_item::DisposePicture(Icon.Get());
}

bool HighRankInfo::p_isFramed() const
{
    return Shown(focus);
}

bool HighRankInfo::p_isGray() const
{
    const engine::ui::UITexture* picture = Icon.Get();
    return picture != nullptr && picture->IsGrey();
}

bool HighRankInfo::p_hasBadge() const
{
    // Searches the row's children at the time of the call, so the answer follows a badge that has
    // been returned elsewhere.
    return BadgeOf(Parent.Get()) != nullptr;
}

std::string HighRankInfo::p_name() const
{
    return TextOf(Name);
}

bool HighRankInfo::p_hasPicture() const
{
    return HasPicture(Icon);
}
