#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine
{
class Asset;
class SceneObject;
namespace ui
{
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
} // namespace ui
} // namespace engine

// A picture of a log line: a texture, or a sprite of an atlas (a TessSprite).
using LogPicture = std::shared_ptr<const engine::Asset>;

// The row body's picture grid: cached renderers reused row after row (a free one is hidden).
class SpectateLogImageGrid : public engine::Component
{
public:
    static constexpr int32_t BASE_RATIO_HEIGHT = 60;
    static constexpr int32_t IMAGE_GRID_SNAP_BASIC = 70;
    static constexpr int32_t IMAGE_GRID_SNAP_TRAP = 80;

    void Clear();
    void Add(const LogPicture& picture);
    void UpdatePosition();
    [[nodiscard]] int32_t ShownCount() const;
    [[nodiscard]] size_t CachedCount() const { return cacheIcons.size(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UIGrid> grid;
    std::vector<engine::Ref<engine::SceneObject>> cacheIcons;
};

// The row body: the picture grid above the text, in a vertical table.
class SpectateLogMessageTable : public engine::Component
{
public:
    void Clear();
    void AddImage(const std::vector<LogPicture>& pictures);
    void Build(const std::string& message);
    [[nodiscard]] SpectateLogImageGrid* p_imageGrid() const { return imageGrid.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_message() const { return message.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine Relayout();

    engine::Ref<engine::ui::UITable> table;
    engine::Ref<SpectateLogImageGrid> imageGrid;
    engine::Ref<engine::ui::UILabel> message;
};

// One paragraph of the live log.
struct LogParagraph
{
    int64_t time = 0;
    std::string message;
    std::vector<LogPicture> images;

    // "[mm:ss]" of the whole seconds; minutes are not wrapped.
    [[nodiscard]] std::string TimeLabel() const;
    [[nodiscard]] bool ExistImage() const { return !images.empty(); }
};

// One row of the live log (template "SpectatorLog"): "Label_Time" and the body "Message".
class SpectateLiveLogItem : public engine::Component
{
public:
    static constexpr float TIME_LABEL_SIMPLE_Y = -22.0f;
    static constexpr float TIME_LABEL_IMAGE_Y = -34.0f;

    void UpdateLog(const LogParagraph& paragraph);
    void Clear();
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] engine::ui::UILabel* p_timeLabel() const { return timeLabel.Get(); }
    [[nodiscard]] SpectateLogMessageTable* p_messageTable() const { return messageTable.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> timeLabel;
    engine::Ref<SpectateLogMessageTable> messageTable;
    engine::Ref<engine::ui::UIPanel> uiPanel;
};

// The overview's live log: any number of paragraphs, newest first, shown in 22 recycled rows.
// Children: "Scroll" (clipping panel and scroll view) with "Scroll/Table" (the rows' table).
class SpectateLogPanel : public engine::Component
{
public:
    static constexpr int32_t MAX_ITEM_COUNT = 22;

    void UpdateLog(int64_t time, std::string message, std::vector<LogPicture> images);
    // Refills the rows from the newest paragraph.
    void StartRefresh();
    [[nodiscard]] const std::vector<LogParagraph>& p_logs() const { return logs; }
    [[nodiscard]] const std::vector<engine::Ref<SpectateLiveLogItem>>& p_logItems() const { return logItems; }
    [[nodiscard]] int32_t p_index() const { return index; }
    [[nodiscard]] bool p_scrolling() const { return scrolling; }
    // The recycling step: one row moves when the clip moved past an end.
    void OnClipMove();

protected:
    void Awake() override;

private:
    engine::Routine _UpdateLog();
    engine::Routine Reposition();
    void Rename();
    // The rows refilled from the newest paragraph, every row bound again.
    void RefillFromNewest();
    // When the rows show the paragraphs from the newest one on and exactly one came in since:
    // the last row moves to the top with the new paragraph and the others keep theirs, which
    // are the ones they would be given. False (nothing done) otherwise.
    bool RotateInNewest();

    engine::Ref<engine::ui::UIPanel> panel;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UITable> table;
    std::vector<engine::Ref<SpectateLiveLogItem>> logItems;
    std::vector<LogParagraph> logs;
    engine::Subscription _clip;
    engine::Routine _refresh;
    bool scrolling = false;
    int32_t index = 0;
    // How many paragraphs there were when the rows were last filled from the newest one; unset
    // once a scroll has bound a row otherwise.
    std::optional<size_t> _filledFromNewest;
};
