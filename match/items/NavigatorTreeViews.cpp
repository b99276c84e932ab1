/*
 * Draws the navigator's plan as an indented tree of pooled rows and wraps it in a panel that
 * folds. NavigatorTreeListPanel passes a plan on to NavigatorTreeEntries, which copies it, hands
 * its items to rows, hangs material rows under the row they build, and then sizes the background,
 * scroll view and touch area to fit. The rows hold plain pointers into the copied plan, so that
 * copy has to outlive their use of it. Bind has to run on a component before its other methods can
 * show anything, because the child references stay empty until then. A missing child is logged and
 * then skipped.
 */
#include "match/items/NavigatorTreeViews.h"

#include "core/QeLogger.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/TreeNavigator.h"
#include "match/state/GameContext.h"

#include <algorithm>

namespace
{
// Looks up a component on a child by path, where the path may step through levels, as
// "iconBg/icon" does. A missing owner, child or component gives null, which the Bind methods turn
// into a warning.
template <class T> T* Part(const engine::Component& owner, std::string_view path)
{
    engine::SceneObject* child = owner.Owner() != nullptr ? owner.Owner()->Find(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

engine::SceneObject* PartObject(const engine::Component& owner, std::string_view path)
{
    return owner.Owner() != nullptr ? owner.Owner()->Find(path) : nullptr;
}

// Accepts null so that callers can pass the result of a lookup, or of an empty reference, without
// a check of their own.
void Show(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// Reads the object's own flag only, so a child under an inactive parent still counts as shown
// here.
bool Shown(const engine::SceneObject* object)
{
    return object != nullptr && object->ActiveSelf();
}

// Falls back to TARSK when no match is running, so a list can still be laid out then.
MapType RunningMap()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::TARSK;
}

// Opaque bright green, 0.2 red and full green, for the mark of a row whose two materials are both
// held. SetHave paints the same sprite white, so both methods set the colour each time they show
// it.
constexpr engine::Color kCraftableMark{51.0f / 255.0f, 1.0f, 0.0f, 1.0f};
} // namespace

// ---- NavigatorTargetDesc ----

void NavigatorTargetDesc::Bind()
{
    // If the label is missing, SetDesc does nothing and p_desc returns an empty string.
    desc = Part<engine::ui::UILabel>(*this, "desc");
    if (!desc)
        QeLogger::LogWarning("[NavigatorTargetDesc] no label 'desc'");
}

void NavigatorTargetDesc::SetDesc(const std::string& text)
{
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(text);
}

std::string NavigatorTargetDesc::p_desc() const
{
    const engine::ui::UILabel* label = desc.Get();
    return label != nullptr ? label->Text() : std::string();
}

// ---- NavigatorTreeEntry ----

void NavigatorTreeEntry::Bind()
{
    desc = Part<engine::ui::UILabel>(*this, "desc");
    iconBg = PartObject(*this, "iconBg");
    icon = Part<engine::ui::UISprite>(*this, "iconBg/icon");
    if (!desc || !iconBg || !icon)
        QeLogger::LogWarning("[NavigatorTreeEntry] the row lacks 'desc', 'iconBg' or 'iconBg/icon'");
}

// Shared by InitChild and MoveChild. The local position, rotation and scale are written after the
// reparenting because they are relative to the new parent; a pooled row would otherwise bring
// along the offset of its last place in the tree.
void NavigatorTreeEntry::Neutral(engine::SceneObject* object, engine::SceneObject* parent)
{
    if (object == nullptr)
        return;
    object->SetParent(parent, false);
    object->SetLocalPosition(engine::Vector3::Zero());
    object->SetLocalRotation(engine::Quaternion::Identity());
    object->SetLocalScale(engine::Vector3::One());
    // The object takes the parent's layer as well; with a null parent it keeps the one it has.
    if (parent != nullptr)
        object->SetLayer(parent->Layer());
}

void NavigatorTreeEntry::Clear(engine::SceneObject* originParent)
{
    // Pulls the row out from under whichever row it hung below in the last drawing. Otherwise it
    // would still move and hide together with that row.
    InitChild(originParent);
    // Lets GetMaterials hand the row out again in the next drawing.
    isDirty = false;
    materialEntry1 = nullptr;
    materialEntry2 = nullptr;
    treeItem = nullptr;
}

void NavigatorTreeEntry::InitTreeItem(const NaviTreeItem* item, float width, float height)
{
    // Only the pointer is kept, so the item has to live inside the plan held in latestRecipe.
    treeItem = item;
    baseWidth = width;
    baseHeight = height;
}

void NavigatorTreeEntry::AddMaterialEntries(NavigatorTreeEntry* entry1, NavigatorTreeEntry* entry2)
{
    materialEntry1 = entry1;
    materialEntry2 = entry2;
}

void NavigatorTreeEntry::SetPosition(const engine::Vector3& position)
{
    if (Owner() != nullptr)
        Owner()->SetLocalPosition(position);
}

bool NavigatorTreeEntry::IsExistMaterial() const
{
    // Both links count together: a row with one living material row is treated as having none.
    return materialEntry1 && materialEntry2;
}

// True only when both linked rows show a held item. One held material of two is not enough.
bool NavigatorTreeEntry::IsMakeable() const
{
    const NavigatorTreeEntry* first = materialEntry1.Get();
    const NavigatorTreeEntry* second = materialEntry2.Get();
    return first != nullptr && second != nullptr && first->treeItem != nullptr &&
           second->treeItem != nullptr && first->treeItem->isHaveItem && second->treeItem->isHaveItem;
}

// Picks the text and mark from three cases: linked materials, held, or neither. The links are
// tested first, so they must be set by AddMaterialEntries before this runs. A row without an item
// returns early and keeps its former look.
void NavigatorTreeEntry::UpdateStatus(bool isPickableTarget, bool isTargetItem)
{
    if (treeItem == nullptr || treeItem->item == nullptr)
        return;
    const std::string name = treeItem->item->GetItemName();
    const std::string fields = treeItem->GetFieldDesc();
    if (IsExistMaterial())
        SetMakeable(IsMakeable(), name, fields);
    else if (treeItem->isHaveItem)
        SetHave(name, isPickableTarget ? fields : std::string());
    else
        SetNoneHave(name, fields);

    // The target row of a craftable target gives its place to its two materials.
    const bool hidden = isTargetItem && !isPickableTarget;
    // Runs after the text and mark are set, so that it overrides them. Only the row's own parts
    // are hidden: the row object has to stay active, because the material rows are its children
    // and would vanish with it.
    if (hidden)
    {
        Show(iconBg.Get(), false);
        // The icon sits under iconBg and would disappear with it, but p_iconShown reads the icon
        // object's own flag, so that is cleared too.
        Show(icon ? icon->Owner() : nullptr, false);
    }
    else
    {
        Show(iconBg.Get(), true);
    }
    Show(desc ? desc->Owner() : nullptr, !hidden);
}

// Places the two material rows relative to this one, which is their parent, so indents add up
// level by level. The second goes below the whole subtree of the first, so all links must be in
// place before this is called.
void NavigatorTreeEntry::UpdatePosition(bool isTargetItem)
{
    if (!IsExistMaterial())
        return;
    if (isTargetItem)
    {
        // The target's materials start at its own origin, without indent or line height. With the
        // standard 15 by 20 base, direct materials then sit at x 0, their materials at 15 and the
        // next level at 30.
        baseWidth = 0.0f;
        baseHeight = 0.0f;
    }
    materialEntry1->SetPosition({baseWidth, -baseHeight, 0.0f});
    // With a base of 15 by 20 and a first material that has two leaf materials, that subtree is 20
    // + 20 + 20 = 60 high. The first material is at y -20 and the second at -20 - 60 = -80.
    materialEntry2->SetPosition({baseWidth, -baseHeight - materialEntry1->GetTotalHeight(), 0.0f});
}

// Handles rows with linked materials. When both are held, the areas are left out and the name is
// followed by the word for craftable; otherwise the mark is hidden and the areas show where to
// look.
void NavigatorTreeEntry::SetMakeable(bool isMakeable, const std::string& itemName, const std::string& fields)
{
    engine::ui::UISprite* mark = icon.Get();
    if (isMakeable)
    {
        if (mark != nullptr)
        {
            Show(mark->Owner(), true);
            mark->SetColor(kCraftableMark);
        }
        if (desc)
            desc->SetText(engine::Format("{0} {1}", itemName, LocalizationDB::Dynamic("제작 가능")));
        return;
    }
    Show(mark != nullptr ? mark->Owner() : nullptr, false);
    if (desc)
        desc->SetText(fields.empty() ? itemName : engine::Format("{0} : {1}", itemName, fields));
}

// Shows the mark in white, which also undoes the green a pooled row may have kept from an earlier
// plan.
void NavigatorTreeEntry::SetHave(const std::string& itemName, const std::string& fields)
{
    if (engine::ui::UISprite* mark = icon.Get())
    {
        Show(mark->Owner(), true);
        mark->SetColor(engine::Color::White());
    }
    if (desc)
        desc->SetText(fields.empty() ? itemName : engine::Format("{0} : {1}", itemName, fields));
}

void NavigatorTreeEntry::SetNoneHave(const std::string& itemName, const std::string& fields)
{
    Show(icon ? icon->Owner() : nullptr, false);
    if (desc)
        desc->SetText(engine::Format("{0} : {1}", itemName, fields));
}

// Recurses through the links. The target's own height counts as 0 once UpdatePosition has cleared
// it, and a leaf row gives 20.
float NavigatorTreeEntry::GetTotalHeight() const
{
    float total = baseHeight;
    if (const NavigatorTreeEntry* first = materialEntry1.Get())
        total += first->GetTotalHeight();
    if (const NavigatorTreeEntry* second = materialEntry2.Get())
        total += second->GetTotalHeight();
    return total;
}

// The label takes its text's width, so this is meaningful only after UpdateStatus has written the
// text.
int32_t NavigatorTreeEntry::GetDescWidth() const
{
    return desc ? desc->Width() : 0;
}

void NavigatorTreeEntry::InitChild(engine::SceneObject* parent)
{
    Neutral(Owner(), parent);
}

void NavigatorTreeEntry::MoveChild(engine::SceneObject* go)
{
    Neutral(go, Owner());
}

std::string NavigatorTreeEntry::p_text() const
{
    return desc ? desc->Text() : std::string();
}

bool NavigatorTreeEntry::p_iconShown() const
{
    return icon && Shown(icon->Owner());
}

bool NavigatorTreeEntry::p_iconBgShown() const
{
    return Shown(iconBg.Get());
}

bool NavigatorTreeEntry::p_descShown() const
{
    return desc && Shown(desc->Owner());
}

// ---- NavigatorTreeEntries ----

void NavigatorTreeEntries::Bind()
{
    entryTemplate = PartObject(*this, "TreeEntry");
    background = Part<engine::ui::UISprite>(*this, "background");
    startingPosition = PartObject(*this, "startingPosition");
    scrollView = Part<engine::ui::UIScrollView>(*this, "scrollView");
    scrollPanel = Part<engine::ui::UIPanel>(*this, "scrollView");
    scrollbar = PartObject(*this, "scrollbar");
    if (!entryTemplate || !background || !scrollView)
        QeLogger::LogWarning(
            "[NavigatorTreeEntries] the row area lacks 'TreeEntry', 'background' or 'scrollView'");
    // The template is only a source for clones. CreateEntry switches each copy back on.
    Show(entryTemplate.Get(), false);
}

// Destroys the pooled rows first and then lets go of the plan their item pointers refer to. The
// background shrinks to the minimum width and no height.
void NavigatorTreeEntries::Init()
{
    // Rows of an earlier match panel go with their list.
    for (engine::Ref<NavigatorTreeEntry>& entry : entrties)
        if (NavigatorTreeEntry* row = entry.Get())
            engine::Destroy(row->Owner());
    entrties.clear();
    latestRecipe.reset();
    if (engine::ui::UISprite* sprite = background.Get())
        sprite->SetDimensions(minWidth, 0);
}

// Clones the template under the scroll view's object, or under this one if there is no scroll
// view. The caller has to add the result to the pool; the pool size supplies the number in the
// name, starting with TreeEntry_0.
NavigatorTreeEntry* NavigatorTreeEntries::CreateEntry()
{
    engine::SceneObject* source = entryTemplate.Get();
    engine::SceneObject* parent = scrollView ? scrollView->Owner() : Owner();
    if (source == nullptr)
        return nullptr;
    engine::SceneObject* copy = source->Clone(parent);
    copy->SetName("TreeEntry_" + std::to_string(entrties.size()));
    copy->SetActive(true);
    NavigatorTreeEntry* entry = copy->AddComponent<NavigatorTreeEntry>();
    // Fills the label and sprite references, which UpdateStatus needs to show anything on the new
    // row.
    entry->Bind();
    return entry;
}

// The pool only grows between calls of Init, so it can be longer than the plan: 9 rows and a plan
// of 5 give 5. It can also be shorter when no template was found to clone.
size_t NavigatorTreeEntries::ShownCount() const
{
    if (!latestRecipe || !latestRecipe->materials)
        return 0;
    return std::min(latestRecipe->materials->size(), entrties.size());
}

// Works in three passes over the pool: reset and assign, link, then fill and place. They cannot be
// merged, since linking searches the items of other rows and placing needs the heights of complete
// subtrees. A null recipe or list leaves the drawing and latestRecipe untouched.
void NavigatorTreeEntries::UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& recipe)
{
    if (recipe == nullptr)
    {
        QeLogger::LogError("[NavigatorTreeEntries.UpdateMaterials] recipe is null");
        return;
    }
    if (!recipe->materials)
    {
        QeLogger::LogError("[NavigatorTreeEntries.UpdateMaterials] materials is null");
        return;
    }
    // The rows point into this copy, which stays as drawn while the model moves on.
    latestRecipe = std::make_shared<const NavigatorTreeRecipe>(*recipe);
    // Refers to the list inside the copy, not to the caller's recipe, because InitTreeItem stores
    // addresses of its elements.
    const std::vector<NaviTreeItem>& list = *latestRecipe->materials;

    while (entrties.size() < list.size())
    {
        NavigatorTreeEntry* entry = CreateEntry();
        // Without a template the pool stays short, and ShownCount limits the later passes to the
        // rows that exist.
        if (entry == nullptr)
            break;
        entrties.emplace_back(entry);
    }
    engine::SceneObject* rowParent = scrollView ? scrollView->Owner() : Owner();
    for (size_t i = 0; i < entrties.size(); ++i)
    {
        NavigatorTreeEntry* entry = entrties[i].Get();
        if (entry == nullptr)
            continue;
        // Surplus rows are cleared too, so that none keeps a link or an item pointer into a plan
        // that has been replaced.
        entry->Clear(rowParent);
        const bool used = i < list.size();
        Show(entry->Owner(), used);
        if (used)
            entry->InitTreeItem(&list[i], NavigatorTreeEntry::kBaseWidth, NavigatorTreeEntry::kBaseHeight);
    }

    const MapType map = RunningMap();
    const size_t count = ShownCount();
    for (size_t i = 0; i < count; ++i)
    {
        NavigatorTreeEntry* entry = entrties[i].Get();
        // Only items that have materials on the running map can have rows hung below them.
        if (entry == nullptr || entry->GetTreeItem() == nullptr ||
            !ItemData::IsExsitMaterial(entry->GetTreeItem()->item, map))
            continue;
        std::vector<NavigatorTreeEntry*> materials = GetMaterials(entry);
        // An item that is already held has had its materials dropped from the plan, so no pair is
        // found and the row stays a leaf.
        if (materials.size() != 2)
            continue;
        entry->AddMaterialEntries(materials[0], materials[1]);
        // Nesting the objects makes a subtree move as one: a later SetPosition on this row carries
        // its materials along.
        entry->MoveChild(materials[0]->Owner());
        entry->MoveChild(materials[1]->Owner());
    }

    for (size_t i = 0; i < count; ++i)
    {
        NavigatorTreeEntry* entry = entrties[i].Get();
        if (entry == nullptr || entry->GetTreeItem() == nullptr)
            continue;
        const bool isTarget = entry->GetTreeItem()->IsTargetItem();
        // Only the target is placed by the scene's marker; linked rows get their place from the
        // row above them.
        if (isTarget && startingPosition)
            entry->SetPosition(startingPosition->LocalPosition());
        entry->UpdateStatus(latestRecipe->isPickableTarget, isTarget);
        entry->UpdatePosition(isTarget);
    }
    // Has to come last, because the longest row is measured from the label texts written in the
    // loop above.
    SetBackgroudSize();
}

void NavigatorTreeEntries::UpdateCurrentMap()
{
    if (latestRecipe && latestRecipe->materials)
    {
        // UpdateMaterials replaces latestRecipe while the rows still point into the old plan, so
        // this second owner keeps that plan alive until the redraw is done.
        const std::shared_ptr<const NavigatorTreeRecipe> drawn = latestRecipe;
        UpdateMaterials(drawn);
    }
}

// Finds the rows that name this row's item and grade as their parent. The grade is needed because
// the same item can occur at several depths. With three or more matches it also marks the rows it
// takes, so the result then depends on earlier calls since the last Clear.
std::vector<NavigatorTreeEntry*> NavigatorTreeEntries::GetMaterials(NavigatorTreeEntry* targetItem)
{
    std::vector<NavigatorTreeEntry*> candidates;
    if (targetItem == nullptr || targetItem->GetTreeItem() == nullptr ||
        targetItem->GetTreeItem()->item == nullptr)
        return candidates;
    const NaviTreeItem& parent = *targetItem->GetTreeItem();
    const size_t count = ShownCount();
    for (size_t i = 0; i < count; ++i)
    {
        NavigatorTreeEntry* entry = entrties[i].Get();
        const NaviTreeItem* row = entry != nullptr ? entry->GetTreeItem() : nullptr;
        if (row != nullptr && row->highTreeItemCode == parent.item->code &&
            row->highTreeTreegrade == parent.treeGrade)
            candidates.push_back(entry);
    }
    // If item P stands twice at grade 1 and needs A and B, four rows match: A, A, B, B. The first
    // P takes one A and one B and marks them; the second P skips those and gets the other pair.
    // Exactly two matches are taken as they are, without marking.
    if (candidates.size() >= 3)
    {
        // The same item is needed more than once at this depth: take one unused row per material.
        std::vector<NavigatorTreeEntry*> kept;
        for (NavigatorTreeEntry* entry : candidates)
        {
            const int32_t code = entry->GetTreeItem()->item != nullptr ? entry->GetTreeItem()->item->code : 0;
            const bool seen = std::any_of(kept.begin(), kept.end(),
                                          [code](const NavigatorTreeEntry* other)
                                          { return other->GetTreeItem()->item->code == code; });
            if (entry->IsUsedMateiral() || seen)
                continue;
            entry->IsUsedMateiral(true);
            kept.push_back(entry);
        }
        candidates = std::move(kept);
    }
    // The caller gets a full pair or nothing, so it never links half a recipe.
    if (candidates.size() != 2)
        candidates.clear();
    return candidates;
}

int32_t NavigatorTreeEntries::GetLongestWidth() const
{
    int32_t longest = 0;
    const size_t count = ShownCount();
    for (size_t i = 0; i < count; ++i)
    {
        const NavigatorTreeEntry* entry = entrties[i].Get();
        if (entry == nullptr || entry->GetTreeItem() == nullptr)
            continue;
        // The indent is estimated at 15 per grade, and grade 0 counts as 1. A label 250 wide at
        // grade 3 gives 250 + 45 = 295.
        const int32_t grade = std::max(1, entry->GetTreeItem()->treeGrade);
        longest = std::max(longest, entry->GetDescWidth() + grade * treeGradeFrontWidth);
    }
    return longest;
}

// Computes the size for the whole plan and stores it even while the area is folded, so that Open
// can apply it later.
void NavigatorTreeEntries::SetBackgroudSize()
{
    const int32_t longest = GetLongestWidth();
    if (scrollView)
        scrollView->ResetPosition();
    const size_t rows = latestRecipe && latestRecipe->materials ? latestRecipe->materials->size() : 0;
    // Five rows give 5 * 20 + 7 = 107. In a craftable plan the hidden target row takes no line,
    // which leaves 87.
    int32_t height = static_cast<int32_t>(rows) * perHeight + bottomMargin;
    if (latestRecipe && !latestRecipe->isPickableTarget)
        height -= perHeight;
    // The limit itself still fits. A pickable plan would need 15 rows (307) to scroll, a craftable
    // one 16 (327 - 20 = 307).
    _scrolling = height > maxHeight;
    Show(scrollbar.Get(), _scrolling);
    if (scrollView)
        scrollView->SetEnabled(_scrolling);
    if (_scrolling)
        height = maxHeight;
    // A longest row of 295 gives 309, or 329 with room for the scroll bar. Narrow lists are
    // widened to 277 in the next step.
    int32_t width = longest + rightMargin + (_scrolling ? rightScrollBarWidth : 0);
    width = std::max(width, minWidth);

    engine::ui::UISprite* sprite = background.Get();
    // A folded area keeps its collapsed background; the new size waits in currentWidth and
    // currentHeight.
    if (sprite != nullptr && Owner() != nullptr && Owner()->ActiveSelf())
        sprite->SetDimensions(width, height);
    currentWidth = width;
    currentHeight = height;
    if (sprite != nullptr)
    {
        Show(sprite->Owner(), true);
        if (engine::ui::UIBoxCollider* touch = sprite->Owner()->GetComponent<engine::ui::UIBoxCollider>())
        {
            // Uses the sprite's actual size rather than the computed one, so a folded background
            // does not get a touch area larger than itself.
            touch->SetSize({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
            const engine::Vector3 centre = sprite->LocalCenter();
            touch->SetCenter({centre.x, centre.y});
        }
    }
    // The object's position and the clip offset go back to zero together, so a list scrolled down
    // before does not start the new one shifted.
    if (scrollView)
        scrollView->Owner()->SetLocalPosition(engine::Vector3::Zero());
    if (engine::ui::UIPanel* clip = scrollPanel.Get())
    {
        clip->SetClipOffset({0.0f, 0.0f});
        // The region is given by centre and size, so half the width as centre makes it run from 0
        // to the full width: 329 gives a centre of 164.5.
        clip->SetBaseClipRegion({static_cast<float>(width) / 2.0f, 0.0f},
                                {static_cast<float>(width), panelBaseSizeY});
    }
}

// Restores the size stored by the last drawing or by Close, whichever came later.
void NavigatorTreeEntries::Open()
{
    if (engine::ui::UISprite* sprite = background.Get())
        sprite->SetDimensions(std::max(minWidth, currentWidth), currentHeight);
}

void NavigatorTreeEntries::Close()
{
    engine::ui::UISprite* sprite = background.Get();
    if (sprite == nullptr)
        return;
    // A row area already folded keeps the size it remembered.
    if (Owner() != nullptr && Owner()->ActiveSelf())
    {
        currentWidth = sprite->Width();
        currentHeight = sprite->Height();
    }
    // Folds the background to no height; the stored size is left for Open.
    sprite->SetDimensions(minWidth, 0);
}

std::vector<NavigatorTreeEntry*> NavigatorTreeEntries::p_shownEntries() const
{
    std::vector<NavigatorTreeEntry*> shown;
    const size_t count = ShownCount();
    for (size_t i = 0; i < count; ++i)
        if (NavigatorTreeEntry* entry = entrties[i].Get())
            shown.push_back(entry);
    return shown;
}

// ---- NavigatorTreeListPanel ----

void NavigatorTreeListPanel::Bind()
{
    if (engine::SceneObject* area = PartObject(*this, "materialList"))
    {
        // Reuses a component that is already there, so binding twice does not put a second row
        // area on the object.
        NavigatorTreeEntries* entries = area->GetComponent<NavigatorTreeEntries>();
        if (entries == nullptr)
            entries = area->AddComponent<NavigatorTreeEntries>();
        entries->Bind();
        materialList = entries;
    }
    listObject = PartObject(*this, "listObject");
    arrow = PartObject(*this, "arrow");
    if (!materialList || !listObject || !arrow)
        QeLogger::LogWarning(
            "[NavigatorTreeListPanel] the panel lacks 'materialList', 'listObject' or 'arrow'");
    // The handler captures this panel, so the subscription is kept as one of its members.
    if (engine::SceneObject* fold = PartObject(*this, "FoldButton"))
        _foldTap = engine::ui::UIEventTrigger::Get(fold)->onClick.Add([this] { OnClickFoldButton(); });
}

void NavigatorTreeListPanel::SetNavigator(Ingame_TreeNavigator* navigator)
{
    _navigator = navigator;
}

void NavigatorTreeListPanel::Init()
{
    if (NavigatorTreeEntries* entries = materialList.Get())
        entries->Init();
}

// Does not look at the fold status: a folded panel still takes in the new plan and shows it at its
// new size when opened.
void NavigatorTreeListPanel::UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& recipe)
{
    if (NavigatorTreeEntries* entries = materialList.Get())
        entries->UpdateMaterials(recipe);
}

void NavigatorTreeListPanel::UpdateCurrentMap()
{
    if (NavigatorTreeEntries* entries = materialList.Get())
        entries->UpdateCurrentMap();
}

// Without a target nothing changes, status included, so the next tap on the fold control tries to
// open again.
void NavigatorTreeListPanel::Open()
{
    const Ingame_TreeNavigator* navigator = _navigator ? _navigator.Get() : Ingame_TreeNavigator::Instance();
    if (navigator == nullptr || !navigator->IsExistTarget())
        return;
    status = Status::Opened;
    if (NavigatorTreeEntries* entries = materialList.Get())
    {
        // The area is made active before its background gets the stored size back.
        Show(entries->Owner(), true);
        entries->Open();
    }
    Show(listObject.Get(), true);
    // Mirrors the arrow vertically while open; Close sets the scale back to one.
    if (engine::SceneObject* mark = arrow.Get())
        mark->SetLocalScale({1.0f, -1.0f, 1.0f});
}

void NavigatorTreeListPanel::Close()
{
    status = Status::Closed;
    Show(listObject.Get(), false);
    if (NavigatorTreeEntries* entries = materialList.Get())
    {
        // Must come before the area is hidden, because the size is remembered only while its
        // object is still active.
        entries->Close();
        Show(entries->Owner(), false);
    }
    if (engine::SceneObject* mark = arrow.Get())
        mark->SetLocalScale(engine::Vector3::One());
}

void NavigatorTreeListPanel::OnClickFoldButton()
{
    if (status == Status::Closed)
        Open();
    else
        Close();
}
