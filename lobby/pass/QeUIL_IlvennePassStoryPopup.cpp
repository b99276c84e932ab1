/*
 * Shows the text of one story chapter. _Awake finds the labels, the table and the scroll view and
 * keeps references to them, and _SetData later writes through those references, so _Awake has to
 * come first for the text to appear. The strings come from IlvennePassStoryTexts, looked up by
 * episode and step.
 */
#include "lobby/pass/QeUIL_IlvennePassStoryPopup.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "lobby/pass/IlvennePassStoryTexts.h"
#include "lobby/pass/PassFind.h"

void QeUIL_IlvennePassStoryPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    _scrollView = pass_ui::ComponentUnder<engine::ui::UIScrollView>(root, "ScenarioScrollView");
    // When the scroll view isn't found, the table is searched from the popup's root instead.
    engine::SceneObject* view = _scrollView ? _scrollView->Owner() : root;
    _table = pass_ui::ComponentUnder<engine::ui::UITable>(view, "Table");
    _episodeTitleLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "EpisodeTitle");
    _scenarioTitleLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "ScenarioTitle");
    _scenarioBodyLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "ScenarioBody");
    // "Button_Close" closes every popup through the base.
}

void QeUIL_IlvennePassStoryPopup::_SetData(const std::any& data)
{
    const Chapter* chapter = std::any_cast<Chapter>(&data);
    if (chapter == nullptr)
        return;
    const auto [episode, step] = *chapter;
    // Numbers count from 1 here, so a pair such as (3, 0) names no chapter and closes the popup
    // before a label is touched.
    if (episode == 0 || step == 0)
    {
        Close();
        return;
    }
    const IlvennePassStoryTexts::Chapter story = IlvennePassStoryTexts::Of(episode, step);
    if (engine::ui::UILabel* label = _episodeTitleLabel.Get())
        label->SetText(story.episodeTitle);
    if (engine::ui::UILabel* label = _scenarioTitleLabel.Get())
        label->SetText(story.scenarioTitle);
    if (engine::ui::UILabel* label = _scenarioBodyLabel.Get())
        label->SetText(story.body);
    // The body's height decides the table's layout, and the layout the scroll's extent.
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
    if (engine::ui::UIScrollView* view = _scrollView.Get())
        view->ResetPosition();
}
