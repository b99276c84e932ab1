/*
 * Runs a drop-down list: a head that shows the selected text and a container of rows made from one
 * shared template. AddItem fills comboBoxItemList, reusing rows that removal parked in
 * freeComboBoxItems; RefreshList lays out the window of maxRow rows that starts at currentIndex. A
 * click on a row goes through ClickHandler to OnClickItem, which changes the head's text, runs the
 * row's callback and hides the list. The selection lives in the head's label text alone, and rows
 * are found by their text. Init must have found the container before new rows can be made.
 */
#include "ui/kit/TessComboBox.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <cmath>

namespace
{
using engine::ui::TextAlignment;

// Stands for "not set": a hover or font colour equal to it is not applied, so the row keeps the
// one it has.
constexpr engine::Rgba32 kNoColor{0, 0, 0, 0};

// Kept for the run once found: every box shares the one row template.
std::shared_ptr<engine::ObjectTemplate>& ItemTemplate()
{
    static std::shared_ptr<engine::ObjectTemplate> itemTemplate;
    return itemTemplate;
}

bool ReadRgba32(const engine::PropertyReader& read, std::string_view key, engine::Rgba32& out)
{
    engine::Color color;
    // Without the key, out keeps the value it had, which is how the defaults survive.
    if (!read.ColorValue(key, color))
        return false;
    out = color.ToRgba32();
    return true;
}
} // namespace

// ---- TessComboBox::ComboBoxItem ----

std::shared_ptr<TessComboBox::ComboBoxItem> TessComboBox::ComboBoxItem::Create(engine::SceneObject* parent)
{
    std::shared_ptr<engine::ObjectTemplate>& itemTemplate = ItemTemplate();
    // The first row of any box loads the template; later ones reuse it until ResetItemTemplate
    // drops it. A failed load is tried again at the next row.
    if (!itemTemplate)
        itemTemplate = QeResourceManager::Instance().LoadPrefab(kTemplateName, QeE_PRELOAD_TYPE::None);
    if (!itemTemplate || parent == nullptr)
    {
        QeLogger::LogError("[TessComboBox] cannot make a row from the template {0}", kTemplateName);
        return nullptr;
    }
    engine::SceneObject* obj = itemTemplate->Instantiate(parent);
    auto item = std::make_shared<ComboBoxItem>();
    item->_obj = obj;
    item->_uiWidget = obj->GetComponent<engine::ui::UIWidget>();
    // Label and Bg may be absent: their references then stay empty and the methods that use them
    // skip that part.
    if (engine::SceneObject* label = obj->Find("Label"))
        item->_uiLabel = label->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* bg = obj->Find("Bg"))
    {
        item->_uiButton = bg->GetComponent<engine::ui::UIButton>();
        item->_uiSprite = bg->GetComponent<engine::ui::UISprite>();
    }
    return item;
}

void TessComboBox::ComboBoxItem::ResetItemTemplate()
{
    ItemTemplate().reset();
}

void TessComboBox::ComboBoxItem::Bind(TessComboBox* box)
{
    engine::SceneObject* obj = _obj.Get();
    if (obj == nullptr)
        return;
    if (auto* drag = obj->GetComponentInChildren<UIDragComboBox>(true))
        drag->Bind(box);
}

void TessComboBox::ComboBoxItem::SetText(const std::string& text, TextAlignment alignment)
{
    if (engine::ui::UILabel* label = _uiLabel.Get())
    {
        label->SetAlignment(alignment);
        label->SetText(text);
    }
    // The object is named after its text as well; lookups go by the label, though, not by this
    // name.
    if (engine::SceneObject* obj = _obj.Get())
        obj->SetName(text);
}

std::string TessComboBox::ComboBoxItem::GetText() const
{
    engine::ui::UILabel* label = _uiLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

bool TessComboBox::ComboBoxItem::IsActive() const
{
    engine::SceneObject* obj = _obj.Get();
    return obj != nullptr && obj->ActiveSelf();
}

void TessComboBox::ComboBoxItem::SetActive(bool active)
{
    if (engine::ui::UIWidget* widget = _uiWidget.Get())
        widget->SetAlpha(active ? 1.0f : 0.0f);
    if (engine::SceneObject* obj = _obj.Get())
        obj->SetActive(active);
}

void TessComboBox::ComboBoxItem::Release()
{
    if (engine::SceneObject* obj = _obj.Get())
    {
        // The label's text and the click handler stay until SetUpItem overwrites them when the row
        // is used again.
        obj->SetActive(false);
        obj->SetName(std::string());
    }
}

void TessComboBox::ComboBoxItem::SetOnClickEvent(std::function<void()> onClick)
{
    engine::ui::UIButton* button = _uiButton.Get();
    if (button == nullptr)
        return;
    // A reused row still carries its former handler; without this, one click would run both.
    button->onClick.Clear();
    // Release detaches the token, which would otherwise end the subscription at the end of this
    // statement.
    if (onClick)
        button->onClick.Add(std::move(onClick)).Release();
}

void TessComboBox::ComboBoxItem::Excute()
{
    // Raises the event a real click raises, so a selection from code takes the same path through
    // OnClickItem.
    if (engine::ui::UIButton* button = _uiButton.Get())
        button->onClick.Raise();
}

void TessComboBox::ComboBoxItem::SetHoverColor(engine::Rgba32 color)
{
    if (color == kNoColor)
        return;
    if (engine::ui::UIButton* button = _uiButton.Get())
        button->SetHoverColor(engine::Color::FromRgba32(color));
}

void TessComboBox::ComboBoxItem::SetPosition(const engine::Vector3& localPosition)
{
    if (engine::SceneObject* obj = _obj.Get())
        obj->SetLocalPosition(localPosition);
}

void TessComboBox::ComboBoxItem::SetSize(engine::Vector2 size)
{
    engine::ui::UIWidget* widget = _uiWidget.Get();
    if (widget == nullptr)
        return;
    widget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    // The background and text follow the row through their anchors; bring them along now, as
    // the collider is fitted to the background.
    if (engine::ui::UISprite* sprite = _uiSprite.Get())
        sprite->UpdateAnchors();
    if (engine::ui::UILabel* label = _uiLabel.Get())
        label->UpdateAnchors();
    engine::ui::UIButton* button = _uiButton.Get();
    if (button == nullptr)
        return;
    auto* collider = button->Owner()->GetComponent<engine::ui::UIBoxCollider>();
    if (collider == nullptr)
        return;
    auto* fitted = button->Owner()->GetComponent<engine::ui::UIWidget>();
    if (fitted == nullptr)
        fitted = widget;
    // The click area takes the rectangle of the widget beside the button or, without one, of the
    // whole row.
    const engine::Rect rect = fitted->LocalRect();
    engine::Vector2 center = rect.Center();
    if (fitted->Owner() != button->Owner())
    {
        // The row's centre is in the row's coordinates, so it goes through world space into those
        // of the button's object.
        const engine::Vector3 local = button->Owner()->InverseTransformPoint(
            fitted->Owner()->TransformPoint({center.x, center.y, 0.0f}));
        center = {local.x, local.y};
    }
    collider->SetCenter(center);
    collider->SetSize(rect.Size());
}

void TessComboBox::ComboBoxItem::SetFontSize(int fontSize)
{
    if (engine::ui::UILabel* label = _uiLabel.Get(); label != nullptr && fontSize > 0)
        label->SetFontSize(fontSize);
}

void TessComboBox::ComboBoxItem::SetFontColor(engine::Rgba32 color)
{
    if (engine::ui::UILabel* label = _uiLabel.Get())
        label->SetColor(engine::Color::FromRgba32(color));
}

void TessComboBox::ComboBoxItem::SetDepthLevel(int i)
{
    // Two depths per row keep each text above its own background and below the next row's: level 3
    // gives 6 and 7, level 4 gives 8 and 9.
    if (engine::ui::UISprite* sprite = _uiSprite.Get())
        sprite->SetDepth(2 * i);
    if (engine::ui::UILabel* label = _uiLabel.Get())
        label->SetDepth(2 * i + 1);
}

// ---- TessComboBox ----

TessComboBox::TessComboBox(const TessComboBox& other)
    : engine::Component(other), fontColor(other.fontColor), rightAnchor(other.rightAnchor),
      leftAnchor(other.leftAnchor), hoverColor(other.hoverColor), maxRow(other.maxRow),
      boxNumber(other.boxNumber), can_init_localPos(other.can_init_localPos),
      can_change_container_size_x(other.can_change_container_size_x),
      can_change_comboBoxItem_size(other.can_change_comboBoxItem_size), use_scrollbar(other.use_scrollbar)
{
}

void TessComboBox::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("boxNumber", boxNumber);
    read.Int("maxRow", maxRow);
    ReadRgba32(read, "fontColor", fontColor);
    ReadRgba32(read, "hoverColor", hoverColor);
    read.Int("rightAnchor", rightAnchor);
    read.Int("leftAnchor", leftAnchor);
    read.Bool("can_init_localPos", can_init_localPos);
    read.Bool("can_change_container_size_x", can_change_container_size_x);
    read.Bool("can_change_comboBoxItem_size", can_change_comboBoxItem_size);
    read.Bool("use_scrollbar", use_scrollbar);
}

void TessComboBox::Awake()
{
    Init();
}

// A part is looked up just while its reference is empty, so a repeated call fills gaps and does
// not wire the head's button twice.
void TessComboBox::Init()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    if (!uiPanel)
        uiPanel = GetComponent<engine::ui::UIPanel>();
    if (!container)
    {
        container = QeObjectFinder::FindChildByPath(owner, "Container");
        if (engine::SceneObject* found = container.Get())
        {
            if (can_init_localPos)
                found->SetLocalPosition(engine::Vector3{});
            ClearAllItem();
        }
    }
    if (!comboxBg)
        comboxBg = QeObjectFinder::FindComponent<engine::ui::UISprite>(owner, "SeletedBox");
    if (!listDownBtn)
    {
        listDownBtn = QeObjectFinder::FindComponent<engine::ui::UIButton>(owner, "SeletedBox");
        if (engine::ui::UIButton* button = listDownBtn.Get())
        {
            // Drops whatever was attached before, so that a click on the head toggles the list and
            // does nothing else.
            button->onClick.Clear();
            engine::Ref<TessComboBox> self(this);
            button->onClick
                .Add(
                    [self]
                    {
                        if (TessComboBox* box = self.Get())
                        {
                            if (box->isShowing())
                                box->Hide();
                            else
                                box->Show();
                        }
                    })
                .Release();
        }
    }
    if (!listBg)
    {
        if (engine::SceneObject* list = container.Get())
            QeObjectFinder::FindComponent<engine::ui::UISprite>(list, listBg, false);
    }
    if (!selectedLabel)
        selectedLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(owner, "SeletedBox/Label");
    if (!scrollbar && use_scrollbar)
        scrollbar = QeObjectFinder::FindComponent<engine::ui::UISprite>(owner, "Container/Scrollbar");
    // Rows take the size of the head's text; each Init sets it again, over a size given through
    // SetFontSize.
    if (engine::ui::UILabel* label = selectedLabel.Get())
        fontSize = label->FontSize();
    RefreshList();
}

// Closes an open list once the selection is on something outside this box, or on nothing. It waits
// while a touch is down, so a press or drag on a row can finish first.
void TessComboBox::Update()
{
    engine::SceneObject* list = container.Get();
    if (list == nullptr || !list->ActiveSelf() || engine::ui::UICamera::TouchCount() > 0)
        return;
    engine::SceneObject* selected = engine::ui::UICamera::SelectedObject();
    const bool inside =
        selected != nullptr &&
        std::any_of(childEventObject.begin(), childEventObject.end(),
                    [selected](const auto& collider) { return collider && collider->Owner() == selected; });
    if (!inside)
        Hide();
}

std::shared_ptr<TessComboBox::ComboBoxItem> TessComboBox::FindItem(const std::string& name) const
{
    for (const auto& item : comboBoxItemList)
    {
        if (item->GetText() == name)
            return item;
    }
    return nullptr;
}

std::function<void()> TessComboBox::ClickHandler(const std::shared_ptr<ComboBoxItem>& item,
                                                 std::function<void()> callback)
{
    engine::Ref<TessComboBox> self(this);
    // The handler is stored on the row's button, so it must not keep the row alive; once the row
    // is gone, a click does nothing. The locked pointer holds the row for the length of the call.
    std::weak_ptr<ComboBoxItem> weak = item;
    return [self, weak, callback = std::move(callback)]
    {
        TessComboBox* box = self.Get();
        std::shared_ptr<ComboBoxItem> row = weak.lock();
        if (box != nullptr && row != nullptr)
            box->OnClickItem(*row, callback);
    };
}

void TessComboBox::OnClickItem(const ComboBoxItem& item, const std::function<void()>& callback)
{
    const std::string text = item.GetText();
    // Picking the entry that is already selected closes the list without running the callback. An
    // empty text never counts as selected, so a row with one runs its callback on every click.
    if (SelectedItem() != text)
    {
        SetSelectedText(text);
        if (callback)
        {
            // The callback may add or remove rows, which would free this handler mid-call.
            const std::function<void()> call = callback;
            call();
        }
    }
    Hide();
}

void TessComboBox::SetUpItem(const std::shared_ptr<ComboBoxItem>& item, const std::string& name,
                             std::function<void()> callback, TextAlignment alignment)
{
    item->SetText(name, alignment);
    item->SetOnClickEvent(ClickHandler(item, std::move(callback)));
    item->SetActive(true);
    item->SetHoverColor(hoverColor);
}

void TessComboBox::AddItem(const std::string& name, std::function<void()> callback, TextAlignment alignment)
{
    // A name already in the list is not added twice: its callback and alignment are replaced and
    // it keeps its place.
    if (std::shared_ptr<ComboBoxItem> existing = FindItem(name))
    {
        SetUpItem(existing, name, std::move(callback), alignment);
        // Shown again by the update, a row outside the open window would stand over the others.
        if (isShowing())
            RefreshList();
        return;
    }
    std::shared_ptr<ComboBoxItem> item;
    // Parked rows are taken first, then a listed row that is not in use; a new one is created
    // last.
    if (!freeComboBoxItems.empty())
    {
        item = std::move(freeComboBoxItems.front());
        freeComboBoxItems.pop_front();
    }
    else
    {
        auto unused = std::find_if(comboBoxItemList.begin(), comboBoxItemList.end(),
                                   [](const auto& row) { return !row->IsUsing(); });
        if (unused != comboBoxItemList.end())
        {
            // The row is listed already: it moves to the end, where the new item belongs, rather
            // than standing in the list twice.
            item = *unused;
            comboBoxItemList.erase(unused);
        }
        else
        {
            item = ComboBoxItem::Create(container.Get());
            if (!item)
                return;
            item->obj()->SetLocalScale(engine::Vector3::One());
            // Needed for new rows alone; reused ones were bound to this box when they were
            // created.
            item->Bind(this);
        }
    }
    SetUpItem(item, name, std::move(callback), alignment);
    comboBoxItemList.push_back(item);
    // Must follow the creation of the row: Update takes a selected object whose collider is
    // missing here for one outside the box and closes the list.
    CollectChildColliders();
    if (isShowing())
        RefreshList();
}

void TessComboBox::CollectChildColliders()
{
    childEventObject.clear();
    if (engine::SceneObject* owner = Owner())
    {
        for (engine::ui::UIBoxCollider* collider :
             owner->GetComponentsInChildren<engine::ui::UIBoxCollider>(true))
            childEventObject.emplace_back(collider);
    }
}

void TessComboBox::RemoveItem(const std::string& name)
{
    auto found = std::find_if(comboBoxItemList.begin(), comboBoxItemList.end(),
                              [&name](const auto& row) { return row->GetText() == name; });
    if (found == comboBoxItemList.end())
        return;
    // This pointer keeps the row alive across the erase, which destroys the list's own.
    std::shared_ptr<ComboBoxItem> item = *found;
    comboBoxItemList.erase(found);
    item->Release();
    freeComboBoxItems.push_back(std::move(item));
    if (isShowing())
        RefreshList();
}

void TessComboBox::ClearAllItem()
{
    // Rows in use are parked for AddItem; the others stay listed, where AddItem finds them as
    // unused.
    std::vector<std::shared_ptr<ComboBoxItem>> kept;
    for (auto& item : comboBoxItemList)
    {
        if (item->IsUsing())
        {
            item->Release();
            freeComboBoxItems.push_back(std::move(item));
        }
        else
            kept.push_back(std::move(item));
    }
    comboBoxItemList = std::move(kept);
    if (isShowing())
        RefreshList();
}

void TessComboBox::Clear()
{
    // Unlike ClearAllItem, this parks every row, in use or not, and does not refresh an open list.
    for (auto& item : comboBoxItemList)
    {
        item->Release();
        freeComboBoxItems.push_back(std::move(item));
    }
    comboBoxItemList.clear();
}

bool TessComboBox::isShowing() const
{
    engine::SceneObject* list = container.Get();
    return list != nullptr && list->ActiveSelf();
}

void TessComboBox::Show()
{
    if (subOpenEvent)
    {
        // A copy is called, so the event may replace itself through SetSubEvent. It runs before
        // the refresh, so rows it adds appear in this opening.
        const std::function<void()> open = subOpenEvent;
        open();
    }
    currentIndex = 0;
    RefreshList();
    if (engine::SceneObject* list = container.Get())
        list->SetActive(true);
}

void TessComboBox::Hide()
{
    // Runs before the list is switched off, so isShowing() still tells the former state. It also
    // runs when the list was closed already, as when SelectItem is called on a closed box.
    if (subCloseEvent)
    {
        const std::function<void()> close = subCloseEvent;
        close();
    }
    if (engine::SceneObject* list = container.Get())
        list->SetActive(false);
}

void TessComboBox::SetSelectedText(const std::string& text)
{
    if (engine::ui::UILabel* label = selectedLabel.Get())
        label->SetText(text);
}

void TessComboBox::SelectItem(const std::string& name)
{
    // Acts like a click, callback and Hide included. An unknown name empties the head's text and
    // runs no callback.
    if (std::shared_ptr<ComboBoxItem> item = FindItem(name))
        item->Excute();
    else
        SetSelectedText(std::string());
}

void TessComboBox::SelectItem(int index)
{
    // -1 clears the selection; any other index outside the list is ignored. The index counts all
    // listed rows, not just those scrolled into view.
    if (index == -1)
        SetSelectedText(std::string());
    else if (index >= 0 && static_cast<size_t>(index) < comboBoxItemList.size())
    {
        // Held here: the click may take the row out of the list.
        std::shared_ptr<ComboBoxItem> item = comboBoxItemList[static_cast<size_t>(index)];
        item->Excute();
    }
}

// Changes the head's text alone: no row callback runs and the list is not closed.
void TessComboBox::UpdateSelection(const std::string& name)
{
    std::shared_ptr<ComboBoxItem> item = FindItem(name);
    SetSelectedText(item ? item->GetText() : std::string());
}

void TessComboBox::UpdateSelection(int index)
{
    if (index == -1)
        SetSelectedText(std::string());
    else if (index >= 0 && static_cast<size_t>(index) < comboBoxItemList.size())
        SetSelectedText(comboBoxItemList[static_cast<size_t>(index)]->GetText());
}

std::optional<std::string> TessComboBox::SelectedItem() const
{
    engine::ui::UILabel* label = selectedLabel.Get();
    if (label == nullptr || label->Text().empty())
        return std::nullopt;
    return label->Text();
}

int TessComboBox::SelectedItemIndex() const
{
    const std::optional<std::string> selected = SelectedItem();
    // Gives -1 also when the head shows a text that no row has, such as one whose row was removed.
    return selected ? GetIndexOfItem(*selected) : -1;
}

int TessComboBox::GetIndexOfItem(const std::string& name) const
{
    for (size_t i = 0; i < comboBoxItemList.size(); ++i)
    {
        if (comboBoxItemList[i]->GetText() == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> TessComboBox::GetItemNames() const
{
    std::vector<std::string> names;
    for (const auto& item : comboBoxItemList)
    {
        if (item->IsUsing())
            names.push_back(item->GetText());
    }
    return names;
}

int TessComboBox::Count() const
{
    return static_cast<int>(std::count_if(comboBoxItemList.begin(), comboBoxItemList.end(),
                                          [](const auto& item) { return item->IsUsing(); }));
}

void TessComboBox::SetMaxRow(int row)
{
    // Zero and negative counts are ignored, but the list is laid out again in any case.
    if (row > 0)
        maxRow = row;
    RefreshList();
}

void TessComboBox::SetSize(engine::Vector2 size)
{
    // Resizes the clipped area around its present centre; row sizes come from comboxBg in
    // RefreshList.
    if (engine::ui::UIPanel* panel = uiPanel.Get())
        panel->SetBaseClipRegion(panel->BaseClipCenter(), size);
}

void TessComboBox::SetFontSize(int size)
{
    fontSize = size;
    RefreshList();
}

void TessComboBox::SetFontColor(engine::Rgba32 color)
{
    fontColor = color;
    RefreshList();
}

void TessComboBox::SetLabelAnchor(int right, int left)
{
    rightAnchor = right;
    leftAnchor = left;
}

void TessComboBox::SetSubEvent(std::function<void()> open, std::function<void()> close)
{
    subOpenEvent = std::move(open);
    subCloseEvent = std::move(close);
}

void TessComboBox::Scroll(float delta)
{
    // A sign of zero counts as positive.
    if ((scrollDelta >= 0.0f) != (delta >= 0.0f))
        scrollDelta = 0.0f;
    // Small deltas add up until they pass the threshold, then the window moves by one row and the
    // rest is dropped. With a threshold of 10, steps of 4 reach 4, 8 and 12, and the third moves
    // it.
    scrollDelta += delta;
    if (std::fabs(scrollDelta) <= scrollThreshold)
        return;
    const int count = static_cast<int>(comboBoxItemList.size());
    // The last start index leaves a full window: 8 rows with maxRow 5 stop at 3, and a list
    // shorter than the window stays at 0.
    if (scrollDelta > 0.0f)
        currentIndex = std::min(currentIndex + 1, std::max(count - maxRow, 0));
    else
        currentIndex = std::max(currentIndex - 1, 0);
    scrollDelta = 0.0f;
    RefreshList();
}

void TessComboBox::RefreshList()
{
    const int depth = listBg ? listBg->Depth() : 0;
    const int count = static_cast<int>(comboBoxItemList.size());
    // Rows may have been removed since the last scroll: with 6 left, maxRow 5 and index 3, the
    // window would run past the end, so the index goes back to 1.
    if (count < maxRow + currentIndex)
        currentIndex = std::max(count - maxRow, 0);
    else if (currentIndex < 0)
        currentIndex = 0;
    for (const auto& item : comboBoxItemList)
        item->SetActive(false);

    engine::ui::UISprite* box = comboxBg.Get();
    const engine::Vector2 rowSize =
        box != nullptr ? engine::Vector2{static_cast<float>(box->Width()), static_cast<float>(box->Height())}
                       : engine::Vector2{};
    const float height = rowSize.y;
    int shown = 0;
    for (int i = currentIndex; i < currentIndex + maxRow && i < count; ++i, ++shown)
    {
        ComboBoxItem& item = *comboBoxItemList[static_cast<size_t>(i)];
        item.SetPosition({0.0f, -height * static_cast<float>(shown), 0.0f});
        if (can_change_comboBoxItem_size && box != nullptr)
            item.SetSize(rowSize);
        item.SetFontSize(fontSize);
        // Starts one level above the depth of the list's background: at depth 10 the first row
        // gets level 11, so depths 22 and 23.
        item.SetDepthLevel(depth + shown + 1);
        item.SetActive(true);
        if (fontColor != kNoColor)
            item.SetFontColor(fontColor);
    }

    if (engine::ui::UISprite* marker = scrollbar.Get())
    {
        // The marker is sized and placed in proportion. With rows 40 high, maxRow 5 and 8 rows,
        // the window is 200 high and the marker 200 * 5 / 8 = 125; at index 3 its y is -200 * 3 /
        // 8 = -75.
        if (maxRow < count)
        {
            marker->SetAlpha(1.0f);
            marker->SetWidth(5);
            const float rows = static_cast<float>(maxRow);
            marker->SetHeight(
                static_cast<int>(std::nearbyint(height * rows * rows / static_cast<float>(count))));
            const engine::Vector3 at = marker->Owner()->LocalPosition();
            marker->Owner()->SetLocalPosition(
                {at.x, -height * rows * static_cast<float>(currentIndex) / static_cast<float>(count), 0.0f});
        }
        else
            marker->SetAlpha(0.0f);
    }

    if (engine::ui::UISprite* background = listBg.Get())
    {
        if (can_change_container_size_x)
            background->SetWidth(static_cast<int>(rowSize.x));
        // An empty list keeps the height of one row.
        background->SetHeight(static_cast<int>(rowSize.y) * std::max(1, shown));
        background->UpdateAnchors();
    }
}

// ---- UIDragComboBox ----

void UIDragComboBox::OnScroll(float delta)
{
    if (TessComboBox* box = comboBox.Get())
        box->Scroll(delta);
}

void UIDragComboBox::OnDrag(engine::Vector2 delta)
{
    // The sideways part of a drag is ignored; dragFactor scales the rest to what Scroll adds up.
    if (TessComboBox* box = comboBox.Get())
        box->Scroll(delta.y * dragFactor);
}
