#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

class QeUIScrollView;

// One chapter of the chapter list: the episode and step of its story row, its number among the
// episode's story rows (from 1) and whether the episode's points reach its threshold.
struct QeIlvennePassStoryEntry
{
    int32_t episode = 0;
    int32_t step = 0;
    int32_t chapter = 0;
    bool isOpen = false;
};

// A row of the chapter list (template "UIL_IlvennePass_StoryItem"): the chapter's number and
// title, dimmed while closed. A tap starts an open chapter's story, which asks first; a closed one
// says at which step it opens.
class QeUIL_IlvennePassStoryItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Takes a QeIlvennePassStoryEntry; anything else is ignored.
    void SetData(const std::any& data) override;
    void OnClickItem();

    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::SceneObject> _dimmedObject;
    engine::Ref<engine::SceneObject> _arrowObject;
    engine::Ref<engine::ui::UILabel> _chapterLabel;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    int32_t _bindEpisode = 0;
    int32_t _bindStep = 0;
    bool _isOpen = false;
};

// The chapter list of a pass episode (popup IlvennePassStoryArchive), opened by the detail
// screen's story button with the episode's progress: the episode's title and description and a
// row for each story row of the pass table, in table order.
class QeUIL_IlvennePassStoryArchivePopup : public QeUIPopup
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    // The entries of a progress: one for each story row of its episode, open when the points
    // reach the row's threshold.
    static std::vector<QeIlvennePassStoryEntry> Entries(const IlvennePassProgress& progress);

    void _Awake() override;
    // Takes an IlvennePassProgress; anything else is ignored.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    const std::vector<QeIlvennePassStoryEntry>& p_infoList() const { return *_infoList; }

private:
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<QeUIScrollView> _scrollView;
    std::shared_ptr<std::vector<QeIlvennePassStoryEntry>> _infoList =
        std::make_shared<std::vector<QeIlvennePassStoryEntry>>();
};
