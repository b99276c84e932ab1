/*
 * Keeps paragraphs newest first in logs and shows a stretch of them through a fixed pool of rows.
 * UpdateLog stores a paragraph and starts _UpdateLog, which binds the rows, waits for two ends of
 * frame and then lays out the table. When the clip moves, OnClipMove takes a row from one end of
 * logItems, binds it to the next paragraph beyond the other end and moves it there. Here index is
 * the place in logs of the top row's paragraph, and scrolling holds recycling back while a layout
 * is pending.
 */
#include "observer/screens/WatchingLogPanel.h"

#include "core/QeLogger.h"
#include "engine/assets/Asset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/HudChildren.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessImageRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// The rows' names, by their place from the top: made once, as rows are renamed on every line.
const std::string& RowName(int32_t index)
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> made;
        for (int32_t i = 0; i < SpectateLogPanel::MAX_ITEM_COUNT; ++i)
            made.push_back(engine::Format("{0:000000}", i));
        return made;
    }();
    // This one string serves every index outside the table, so a returned reference keeps its text
    // only until the next such call.
    static std::string other;
    if (index >= 0 && index < static_cast<int32_t>(names.size()))
        return names[static_cast<size_t>(index)];
    other = engine::Format("{0:000000}", index);
    return other;
}
} // namespace

// ---- LogParagraph ----

std::string LogParagraph::TimeLabel() const
{
    // The time is in milliseconds and the rest is cut off: 125999 gives 125 seconds and "[02:05]",
    // 3725000 gives "[62:05]". A negative time reads "[00:00]".
    const int64_t seconds = time > 0 ? time / 1000 : 0;
    return engine::Format("[{0:00}:{1:00}]", seconds / 60, seconds % 60);
}

// ---- SpectateLogImageGrid ----

void SpectateLogImageGrid::Awake()
{
    grid = engine::Ref<engine::ui::UIGrid>(Owner()->GetComponent<engine::ui::UIGrid>());
    if (engine::ui::UIGrid* cells = grid.Get())
        cells->SetCellSize(IMAGE_GRID_SNAP_BASIC, IMAGE_GRID_SNAP_BASIC);
}

void SpectateLogImageGrid::Clear()
{
    for (const auto& icon : cacheIcons)
        if (engine::SceneObject* object = icon.Get())
            object->SetActive(false);
}

int32_t SpectateLogImageGrid::ShownCount() const
{
    return static_cast<int32_t>(std::count_if(cacheIcons.begin(), cacheIcons.end(),
                                              [](const auto& icon)
                                              { return icon.Get() != nullptr && icon->ActiveSelf(); }));
}

// Takes the first hidden icon and creates one only when every live icon is showing, so the cache
// grows to the most pictures this row has shown at once. Icons whose object is gone are skipped.
void SpectateLogImageGrid::Add(const LogPicture& picture)
{
    engine::SceneObject* object = nullptr;
    for (const auto& icon : cacheIcons)
        if (icon.Get() != nullptr && !icon->ActiveSelf())
        {
            object = icon.Get();
            break;
        }
    if (object == nullptr)
    {
        object = engine::SceneObject::Create("renderer", Owner());
        (void)object->AddComponent<TessImageRenderer>();
        cacheIcons.emplace_back(object);
    }
    // Being active is what marks an icon as taken: the next Add passes over it until Clear hides
    // it.
    object->SetActive(true);
    TessImageRenderer* renderer = object->GetComponent<TessImageRenderer>();
    renderer->resource(picture);
    if (engine::ui::UIWidget* widget = renderer->widget())
    {
        widget->SetDepth(11);
        // The ratio is freed so that MakePixelPerfect can set both sides, then tied to the height
        // so that SetHeight carries the width along. A picture that comes out as 120 by 80 ends as
        // 90 by 60.
        widget->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
        widget->MakePixelPerfect();
        widget->SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnHeight);
        widget->SetHeight(BASE_RATIO_HEIGHT);
    }
}

void SpectateLogImageGrid::UpdatePosition()
{
    if (engine::ui::UIGrid* cells = grid.Get())
        cells->Reposition();
}

// ---- SpectateLogMessageTable ----

void SpectateLogMessageTable::Awake()
{
    const hud_children::Binder parts(*this, "SpectateLogMessageTable");
    table = parts.Get<engine::ui::UITable>("", true);
    imageGrid = parts.Get<SpectateLogImageGrid>("Images");
    message = parts.Get<engine::ui::UILabel>("Label_Message");
}

void SpectateLogMessageTable::Clear()
{
    if (SpectateLogImageGrid* grid = imageGrid.Get())
        grid->Clear();
    if (message.Get() != nullptr)
        message->SetText("");
    if (table.Get() != nullptr)
        table->Reposition();
}

void SpectateLogMessageTable::AddImage(const std::vector<LogPicture>& pictures)
{
    if (SpectateLogImageGrid* grid = imageGrid.Get())
        for (const LogPicture& picture : pictures)
            grid->Add(picture);
}

// The text is set in any case, but the layout routine starts only on an object active in the
// hierarchy, so a row must be activated before this call.
void SpectateLogMessageTable::Build(const std::string& text)
{
    if (message.Get() != nullptr)
        message->SetText(text);
    if (Owner()->ActiveInHierarchy())
        (void)StartRoutine(Relayout());
}

engine::Routine SpectateLogMessageTable::Relayout()
{
    // The component may be destroyed during the waits, so the routine looks at this Ref before it
    // touches a member again.
    engine::Ref<SpectateLogMessageTable> self(this);
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (self.Get() == nullptr)
        co_return;
    // The picture cells are placed first, as the table then arranges the grid together with the
    // text.
    if (SpectateLogImageGrid* grid = imageGrid.Get())
        grid->UpdatePosition();
    if (table.Get() != nullptr)
        table->Reposition();
}

// ---- SpectateLiveLogItem ----

void SpectateLiveLogItem::Awake()
{
    const hud_children::Binder parts(*this, "SpectateLiveLogItem");
    timeLabel = parts.Get<engine::ui::UILabel>("Label_Time");
    messageTable = parts.Get<SpectateLogMessageTable>("Message");
    uiPanel = engine::Ref<engine::ui::UIPanel>(Owner()->GetComponentInParent<engine::ui::UIPanel>(true));
}

void SpectateLiveLogItem::Clear()
{
    if (SpectateLogMessageTable* body = messageTable.Get())
        body->Clear();
    Owner()->SetActive(false);
}

// The order matters: old pictures are hidden first, because AddImage only adds to those showing,
// and the row is activated before Build, which starts no layout on an inactive one.
void SpectateLiveLogItem::UpdateLog(const LogParagraph& paragraph)
{
    if (SpectateLogMessageTable* body = messageTable.Get())
        body->Clear();
    Owner()->SetActive(true);
    if (engine::ui::UILabel* label = timeLabel.Get())
    {
        label->SetText(paragraph.TimeLabel());
        engine::Vector3 position = label->Owner()->LocalPosition();
        position.y = paragraph.ExistImage() ? TIME_LABEL_IMAGE_Y : TIME_LABEL_SIMPLE_Y;
        label->Owner()->SetLocalPosition(position);
    }
    if (SpectateLogMessageTable* body = messageTable.Get())
    {
        body->AddImage(paragraph.images);
        body->Build(paragraph.message);
    }
}

// Tells whether the row overlaps the clip vertically, taking the row's position as its top edge.
// With a clip from -300 to 0, a row of height 40 at -290 spans -290 to -330 and shows; at -300 it
// only touches the edge and does not.
bool SpectateLiveLogItem::IsShowing() const
{
    const engine::ui::UIPanel* clip = uiPanel.Get();
    if (clip == nullptr || !Owner()->ActiveInHierarchy())
        return false;
    const engine::Rect bounds = engine::ui::CalculateRelativeWidgetBounds(*Owner(), *Owner());
    const float halfHeight = bounds.Height() * 0.5f;
    const engine::Vector3 local = Owner()->LocalPosition();
    const float top = Owner()->Position().y;
    // The lower edge goes through the parent's transform because the clip corners are in world
    // units: under a scale of 0.01 a height of 40 is only 0.4 there. Without a parent, local units
    // are taken as world units.
    const float bottom =
        Owner()->Parent() != nullptr
            ? Owner()->Parent()->TransformPoint({local.x, local.y - 2.0f * halfHeight, 0.0f}).y
            : top - 2.0f * halfHeight;
    const auto corners = clip->WorldCorners();
    const float clipBottom = std::min(corners[0].y, corners[2].y);
    const float clipTop = std::max(corners[0].y, corners[2].y);
    return top > clipBottom && bottom < clipTop;
}

// ---- SpectateLogPanel ----

void SpectateLogPanel::Awake()
{
    const hud_children::Binder parts(*this, "SpectateLogPanel");
    panel = parts.Get<engine::ui::UIPanel>("Scroll");
    scrollView = parts.Get<engine::ui::UIScrollView>("Scroll");
    table = parts.Get<engine::ui::UITable>("Scroll/Table");
    auto source = QeResourceManager::Instance().LoadPrefab("SpectatorLog", QeE_PRELOAD_TYPE::None);
    engine::SceneObject* holder = table.Get() != nullptr ? table->Owner() : Owner();
    // All rows are made up front and start hidden; UpdateLog on a row is what shows it. Without
    // the template, bare objects stand in for the rows.
    for (int32_t i = 0; i < MAX_ITEM_COUNT; ++i)
    {
        engine::SceneObject* row =
            source != nullptr ? source->Instantiate(holder, engine::InstantiateOptions{.name = RowName(i)})
                              : engine::SceneObject::Create(RowName(i), holder);
        auto* item = row->GetComponent<SpectateLiveLogItem>();
        if (item == nullptr)
            item = row->AddComponent<SpectateLiveLogItem>();
        item->Clear();
        logItems.emplace_back(item);
    }
    if (table.Get() != nullptr)
        table->Reposition();
    if (scrollView.Get() != nullptr)
        scrollView->ResetPosition();
    if (panel.Get() != nullptr)
    {
        // The handler holds a Ref instead of this, so a clip move that comes after the panel is
        // gone finds null and does nothing.
        engine::Ref<SpectateLogPanel> self(this);
        _clip = panel->OnClipMove().Add(
            [self](engine::ui::UIPanel&)
            {
                if (SpectateLogPanel* log = self.Get())
                    log->OnClipMove();
            });
    }
}

void SpectateLogPanel::UpdateLog(int64_t time, std::string message, std::vector<LogPicture> images)
{
    LogParagraph paragraph;
    paragraph.time = time;
    paragraph.message = std::move(message);
    // Null pictures are dropped before storing, so ExistImage, which picks the height of the time
    // label, answers for real pictures only.
    std::erase_if(images, [](const LogPicture& picture) { return picture == nullptr; });
    paragraph.images = std::move(images);
    logs.insert(logs.begin(), std::move(paragraph));
    // While the panel is hidden a paragraph is only stored, without sound or refresh; the rows
    // take it up at the next StartRefresh on a visible panel.
    if (!Owner()->ActiveInHierarchy())
        return;
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
    StartRefresh();
}

void SpectateLogPanel::StartRefresh()
{
    if (!Owner()->ActiveInHierarchy())
        return;
    // A refresh still waiting is stopped, so when lines come in quick succession the latest
    // refresh does the final layout.
    if (_refresh.IsValid())
        StopRoutine(_refresh);
    _refresh = StartRoutine(_UpdateLog());
}

void SpectateLogPanel::Rename()
{
    for (size_t i = 0; i < logItems.size(); ++i)
        if (SpectateLiveLogItem* item = logItems[i].Get())
            item->Owner()->SetName(RowName(static_cast<int32_t>(i)));
}

// Stops at the shorter of the two lists: with 5 paragraphs rows 0 to 4 are bound, and the other 17
// are left as they are, hidden if they were never used.
void SpectateLogPanel::RefillFromNewest()
{
    for (size_t i = 0; i < logItems.size() && i < logs.size(); ++i)
        if (SpectateLiveLogItem* item = logItems[i].Get())
        {
            item->UpdateLog(logs[i]);
            item->Owner()->SetName(RowName(static_cast<int32_t>(i)));
        }
}

bool SpectateLogPanel::RotateInNewest()
{
    // Exactly one new paragraph means each kept row moves down one place along with its paragraph:
    // filled at 30 and now 31, the row of the old logs[0] becomes row 1 and that paragraph is now
    // logs[1]. Nothing is changed before all the checks have passed.
    if (!_filledFromNewest || logs.size() != *_filledFromNewest + 1 || logItems.empty())
        return false;
    // The table places the rows in child order: they must stand there in the rows' order.
    for (size_t i = 0; i < logItems.size(); ++i)
    {
        const SpectateLiveLogItem* item = logItems[i].Get();
        if (item == nullptr || item->Owner()->SiblingIndex() != static_cast<int>(i))
            return false;
    }
    // The row is fetched before the rotation, as back() is another row afterwards. Rotating
    // through reverse iterators brings the last one to the front: A, B, C becomes C, A, B.
    SpectateLiveLogItem* moved = logItems.back().Get();
    std::rotate(logItems.rbegin(), logItems.rbegin() + 1, logItems.rend());
    moved->Owner()->SetAsFirstSibling();
    moved->UpdateLog(logs.front());
    // Every row is named by its place, as a refill and a scroll name them.
    Rename();
    return true;
}

engine::Routine SpectateLogPanel::_UpdateLog()
{
    engine::Ref<SpectateLogPanel> self(this);
    if (!RotateInNewest())
        RefillFromNewest();
    // Noted once the rows match the newest paragraphs; the next RotateInNewest compares against
    // this count.
    _filledFromNewest = logs.size();
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (self.Get() == nullptr)
        co_return;
    // Recycling is off during the layout, so a clip move raised by it cannot make OnClipMove
    // rebind rows while index still has its old value.
    scrolling = false;
    if (table.Get() != nullptr)
        table->Reposition();
    if (scrollView.Get() != nullptr)
        scrollView->ResetPosition();
    // Recycling needs more paragraphs than rows: 22 leave it off, 23 turn it on.
    scrolling = logs.size() > static_cast<size_t>(MAX_ITEM_COUNT);
    index = 0;
}

// Finishes a recycling step. It is started only by OnClipMove, which gets that far only with
// scrolling on, so it can turn the flag back on without counting the paragraphs.
engine::Routine SpectateLogPanel::Reposition()
{
    engine::Ref<SpectateLogPanel> self(this);
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (self.Get() == nullptr)
        co_return;
    if (table.Get() != nullptr)
        table->Reposition();
    scrolling = true;
}

// The rows cover logs[index] to logs[index + 21]. With 30 paragraphs and index 0, reaching the
// bottom row binds the top one to logs[22] and makes index 1; this can go on until index is 8,
// where the bottom row holds logs[29].
void SpectateLogPanel::OnClipMove()
{
    if (!scrolling || logItems.empty())
        return;
    SpectateLiveLogItem* top = logItems.front().Get();
    SpectateLiveLogItem* bottom = logItems.back().Get();
    if (top == nullptr || bottom == nullptr)
        return;
    const int32_t count = static_cast<int32_t>(logs.size());
    // The top row is tested first, so if both ends show, the step goes towards newer paragraphs,
    // and at index 0 there is no step at all.
    if (top->IsShowing())
    {
        if (index == 0)
            return;
        const engine::Rect bounds =
            engine::ui::CalculateRelativeWidgetBounds(*bottom->Owner(), *bottom->Owner());
        bottom->UpdateLog(logs[static_cast<size_t>(index - 1)]);
        // The rows no longer start from the newest paragraph, so the next new one must take the
        // full refill instead of the single rotation. This holds even if scrolling brings index
        // back to 0.
        _filledFromNewest.reset();
        std::rotate(logItems.rbegin(), logItems.rbegin() + 1, logItems.rend());
        Rename();
        // Switched off before MoveRelative, which can move the clip and call this method again
        // while index is not yet updated.
        scrolling = false;
        if (scrollView.Get() != nullptr)
            scrollView->MoveRelative({0.0f, -2.0f * std::abs(bounds.Height() * 0.5f), 0.0f});
        (void)StartRoutine(Reposition());
        --index;
    }
    else if (bottom->IsShowing())
    {
        // The oldest paragraph is already in the bottom row. The test also keeps the subscript
        // used below inside logs.
        if (index + MAX_ITEM_COUNT >= count)
            return;
        const engine::Rect bounds = engine::ui::CalculateRelativeWidgetBounds(*top->Owner(), *top->Owner());
        top->UpdateLog(logs[static_cast<size_t>(index + MAX_ITEM_COUNT)]);
        _filledFromNewest.reset();
        std::rotate(logItems.begin(), logItems.begin() + 1, logItems.end());
        Rename();
        scrolling = false;
        if (scrollView.Get() != nullptr)
            scrollView->MoveRelative({0.0f, std::trunc(2.0f * std::abs(bounds.Height() * 0.5f)), 0.0f});
        (void)StartRoutine(Reposition());
        ++index;
    }
}
