#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <utility>

namespace engine::ui
{
class UILabel;
class UIScrollView;
class UITable;
} // namespace engine::ui

// The text form of one pass chapter (popup IlvennePassStory): the episode's title, the chapter's
// title and its text, in a scrolling table. The story host opens it when the chapter's script is
// not among the downloaded assets.
class QeUIL_IlvennePassStoryPopup : public QeUIPopup
{
public:
    // The (episode, step) pair this popup takes.
    using Chapter = std::pair<int32_t, int32_t>;

    void _Awake() override;
    // Takes a Chapter; anything else is ignored. A chapter with episode or step 0 closes the popup.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassStoryPopup>(*this);
    }

private:
    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::ui::UILabel> _episodeTitleLabel;
    engine::Ref<engine::ui::UILabel> _scenarioTitleLabel;
    engine::Ref<engine::ui::UILabel> _scenarioBodyLabel;
};

// A pass story popup kind that shows nothing; no road opens it.
class QeUIL_IlvenneStoryPopup : public QeUIPopup
{
public:
    void _SetData(const std::any&) override {}
    void _Close() override {}
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvenneStoryPopup>(*this);
    }
};
