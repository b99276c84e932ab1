#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIPart.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UIScrollView;
class UITable;
class UITexture;
} // namespace engine::ui

// One block of a guide page: a title, a text and a picture, each hidden when empty.
class QeUIL_Dictionary_GuideDetailView_Item : public engine::Component
{
public:
    void Init();
    void SetData(std::string title, std::string contents, std::string iconName);

private:
    engine::Routine Show(std::string title, std::string contents, std::string iconName);

    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblContents;
    engine::Ref<engine::ui::UITexture> _texImage;
    engine::Ref<engine::ui::UITable> _tb;
};

// The page view of the guide part: a rule-book entry as several blocks, a beginner-guide entry as
// one. Blocks are made on demand and reused; closing empties every block.
class QeUIL_Dictionary_GuideDetailView : public engine::Component
{
public:
    void Init();
    void ShowRuleGuide(int number);
    void ShowGuide(std::string title, std::string contents);
    void Close();
    void CreateItem();
    [[nodiscard]] size_t p_blockCount() const { return _listGuideItem.size(); }

private:
    engine::Routine RuleBook(int number);
    engine::Routine SingleBlock(std::string title, std::string contents);
    void Relayout();

    engine::Ref<engine::ui::UIScrollView> _scr;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::SceneObject> _goOrgItem;
    std::vector<engine::Ref<QeUIL_Dictionary_GuideDetailView_Item>> _listGuideItem;
};

// The guide part (L_Dictionary_Guide): the rule book's and the beginner guide's entries as buttons;
// the back key closes an open page first.
class QeUIL_DictionaryPart_Guide : public QeUIPart
{
public:
    static constexpr const char* RULE_TITLE_KEY = "faq";
    static constexpr const char* GUIDE_TITLE_KEY = "beginner";

    void Create();
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override;

    [[nodiscard]] QeUIL_Dictionary_GuideDetailView* p_detailView() const { return _detialView.Get(); }
    [[nodiscard]] const std::vector<std::string>& p_listRuleTitle() const { return _listRuleTitle; }
    [[nodiscard]] const std::vector<std::string>& p_listGuideTitle() const { return _listGuideTitle; }

private:
    engine::Ref<engine::SceneObject> _goOrgBtnGuideItem;
    engine::Ref<engine::SceneObject> _gdRule;
    engine::Ref<engine::SceneObject> _gdGuide;
    engine::Ref<QeUIL_Dictionary_GuideDetailView> _detialView;
    std::vector<std::string> _listRuleTitle;
    std::vector<std::string> _listGuideTitle;
    bool _built = false;
};

// One block of a background page: a text or a picture.
class QeUIL_Dictionary_ResearchBackgroundDetailView_Item : public engine::Component
{
public:
    void Init();
    void SetData(std::string contents, std::string iconName);

private:
    engine::Routine Show(std::string contents, std::string iconName);

    engine::Ref<engine::ui::UILabel> _lblContents;
    engine::Ref<engine::ui::UITexture> _texImage;
    engine::Ref<engine::ui::UITable> _tb;
};

// The page view of a background chapter: its pages as text blocks and pictures.
class QeUIL_Dictionary_ResearchBackgroundDetailView : public engine::Component
{
public:
    static constexpr const char* IMAGE_CONTAIN_TEXT = "exp_background_";

    void Init();
    void ShowResearchBackground(int number);
    void Close();
    void CreateItem();

private:
    engine::Routine Chapter(int number);

    engine::Ref<engine::ui::UIScrollView> _scr;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::SceneObject> _goOrgItem;
    std::vector<engine::Ref<QeUIL_Dictionary_ResearchBackgroundDetailView_Item>> _listGuideItem;
};

// The background part (L_Dictionary_ResearchBackground): one button per chapter.
class QeUIL_DictionaryPart_ResearchBackground : public QeUIPart
{
public:
    void Create();
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override;

    [[nodiscard]] QeUIL_Dictionary_ResearchBackgroundDetailView* p_detailView() const
    {
        return _detialView.Get();
    }

private:
    engine::Ref<engine::SceneObject> _grid;
    engine::Ref<QeUIL_Dictionary_ResearchBackgroundDetailView> _detialView;
    bool _built = false;
};
