/*
 * Shows a guide as a ring of pages, each with a picture, a title, a text and a highlighted dot.
 * _SetData picks the guide, loads its pictures through Pictures, adjusts the dots and opens the
 * first page; the arrows then move through ShowPage. The page count is the number of pictures that
 * actually loaded, so _type, _guideTextureList and _pageIndex together decide what is on screen. A
 * guide without pictures keeps its heading and shows an empty page.
 */
#include "ui/screens/QeUIL_Guide_Popup.h"

#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUI_Dot.h"

#include <cstdio>
#include <string>

namespace
{
// The picture count is the highest number tried when loading, not a promise of that many pages.
struct GuideContent
{
    const char* titleKey;
    const char* picturePrefix;
    int pictureCount;
};

GuideContent ContentOf(QeUIL_Guide_Popup::QeE_TYPE type)
{
    using Type = QeUIL_Guide_Popup::QeE_TYPE;
    switch (type)
    {
    case Type::TournamentHelp:
        return {"TOURNAMENT_HELP_TITLE", "Tournament_Guide_", 5};
    case Type::IlvennePassGuide:
        return {"ILVENNEPASS_HELP_TITLE", "IPass_guide_", 4};
    // TeamGuide leaves the switch and shares the final return with any value outside the enum, so
    // there is always content to show.
    case Type::TeamGuide:
        break;
    }
    return {"팀 대전 가이드", "team_guide_", 5};
}

// Pads to at least two digits: 3 becomes "03" and 12 stays "12".
std::string TwoDigits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

// Replaces the first "{0}" only and returns a pattern without one unchanged.
// "ILVENNEPASS_HELP_{0}_TITLE" with "2" gives "ILVENNEPASS_HELP_2_TITLE".
std::string Fill(std::string pattern, const std::string& value)
{
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos)
        pattern.replace(at, 3, value);
    return pattern;
}
} // namespace

void QeUIL_Guide_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Title", _titleLabel);
    (void)QeOverlayChildren::Find(root, "Texture_Guide", _guideTexture);
    (void)QeOverlayChildren::Find(root, "Label_GuideTitle", _guideTitleLabel);
    (void)QeOverlayChildren::Find(root, "Label_GuideDesc", _guideDescLabel);
    (void)QeOverlayChildren::Find(root, "Grid_Dots", _dotsGrid);
    // The button handlers hold a Ref, so a click that arrives after the popup is destroyed does
    // nothing.
    engine::Ref<QeUIL_Guide_Popup> self(this);
    (void)QeUIButton::EventClick(root, "Button_Left",
                                 [self]
                                 {
                                     if (QeUIL_Guide_Popup* popup = self.Get())
                                         popup->OnClick_Btn_Left();
                                 });
    (void)QeUIButton::EventClick(root, "Button_Right",
                                 [self]
                                 {
                                     if (QeUIL_Guide_Popup* popup = self.Get())
                                         popup->OnClick_Btn_Right();
                                 });
}

// Loads a guide's pictures on first request and afterwards returns the stored list. An empty list
// is stored too, so a failed load is not tried again by this popup. The returned reference stays
// valid when other guides are added, because std::map does not move its elements.
const std::vector<std::shared_ptr<engine::TextureAsset>>& QeUIL_Guide_Popup::Pictures(QeE_TYPE type)
{
    auto known = _guideTextureList.find(type);
    if (known != _guideTextureList.end())
        return known->second;
    std::vector<std::shared_ptr<engine::TextureAsset>> pictures;
    const GuideContent content = ContentOf(type);
    // File numbers start at 1, so the tournament guide asks for "Tournament_Guide_01" to
    // "Tournament_Guide_05". A picture that does not load is left out, which makes the guide one
    // page shorter.
    for (int number = 1; number <= content.pictureCount; ++number)
    {
        auto picture =
            QeResourceManager::Instance().LoadTexture(content.picturePrefix + TwoDigits(number), true);
        if (picture != nullptr)
            pictures.push_back(std::move(picture));
    }
    return _guideTextureList.emplace(type, std::move(pictures)).first->second;
}

// Looks in the stored lists without loading anything, so it gives 0 until _SetData has run for the
// current type.
int QeUIL_Guide_Popup::PageCount() const
{
    auto known = _guideTextureList.find(_type);
    return known == _guideTextureList.end() ? 0 : static_cast<int>(known->second.size());
}

void QeUIL_Guide_Popup::_SetData(const std::any& data)
{
    // The pointer form of any_cast yields null instead of throwing when the data holds another
    // type; the popup then keeps its current guide and page.
    const auto* type = std::any_cast<QeE_TYPE>(&data);
    if (type == nullptr)
        return;
    _type = *type;
    // Reset here because ShowPage returns before it touches the index when the guide has no
    // pictures.
    _pageIndex = 0;
    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(LocalizationDB::Dynamic(ContentOf(_type).titleKey));

    const int pages = static_cast<int>(Pictures(_type).size());
    if (engine::ui::UIGrid* grid = _dotsGrid.Get())
    {
        // Dots destroyed elsewhere are dropped first: they would count as available below, and the
        // loop that sets them active dereferences each entry.
        std::erase_if(_dotList, [](const engine::Ref<QeUI_Dot>& dot) { return !dot; });
        // Dots are reused between guides and only added when there are too few. After a guide of 5
        // pages, one of 4 creates none and hides the fifth.
        while (static_cast<int>(_dotList.size()) < pages)
        {
            QeUI_Dot* dot = CreateUI<QeUI_Dot>(grid->Owner(), "UI_Dot");
            // Without this exit, a failing creation would repeat forever, since the list would not
            // grow.
            if (dot == nullptr)
                break;
            _dotList.emplace_back(dot);
        }
        for (size_t index = 0; index < _dotList.size(); ++index)
            QeOverlayChildren::SetActive(_dotList[index]->Owner(), static_cast<int>(index) < pages);
        // The grid is arranged after the dots have been switched on or off, so that it works from
        // the final set.
        grid->Reposition();
    }
    ShowPage(0);
}

void QeUIL_Guide_Popup::ShowPage(int page)
{
    const auto& pictures = Pictures(_type);
    engine::ui::UILabel* pageTitle = _guideTitleLabel.Get();
    engine::ui::UILabel* pageDesc = _guideDescLabel.Get();
    // Pages count from 0. An index out of range clears the page's texts and picture but leaves
    // _pageIndex and the dots as they were.
    if (pictures.empty() || page < 0 || page >= static_cast<int>(pictures.size()))
    {
        // Without pictures there are no pages: the title alone.
        if (pageTitle != nullptr)
            pageTitle->SetText("");
        if (pageDesc != nullptr)
            pageDesc->SetText("");
        if (engine::ui::UITexture* texture = _guideTexture.Get())
            texture->SetMainTexture(nullptr);
        return;
    }
    _pageIndex = page;
    if (engine::ui::UITexture* texture = _guideTexture.Get())
        texture->SetMainTexture(pictures[static_cast<size_t>(page)]);

    // Keys count from 1, and their number format differs by guide: page 0 gives
    // "ILVENNEPASS_HELP_1_TITLE", "TOURNAMENT_HELP_01_TITLE" and "TeamGuide/Theme/1". Changing the
    // format for one guide must not touch the others.
    const int number = page + 1;
    std::string titleKey;
    std::string descKey;
    switch (_type)
    {
    case QeE_TYPE::IlvennePassGuide:
        titleKey = Fill("ILVENNEPASS_HELP_{0}_TITLE", std::to_string(number));
        descKey = Fill("ILVENNEPASS_HELP_{0}_DESC", std::to_string(number));
        break;
    case QeE_TYPE::TournamentHelp:
        titleKey = Fill("TOURNAMENT_HELP_{0}_TITLE", TwoDigits(number));
        descKey = Fill("TOURNAMENT_HELP_{0}_DESC", TwoDigits(number));
        break;
    case QeE_TYPE::TeamGuide:
        titleKey = "TeamGuide/Theme/" + std::to_string(number);
        descKey = "TeamGuide/Desc/" + std::to_string(number);
        break;
    }
    if (pageTitle != nullptr)
        pageTitle->SetText(LocalizationDB::Dynamic(titleKey));
    if (pageDesc != nullptr)
        pageDesc->SetText(LocalizationDB::Dynamic(descKey));
    // Every dot is updated, hidden ones included, so none keeps an old highlight when a longer
    // guide shows it again.
    for (size_t index = 0; index < _dotList.size(); ++index)
    {
        if (QeUI_Dot* dot = _dotList[index].Get())
            dot->Select(static_cast<int>(index) == page);
    }
}

void QeUIL_Guide_Popup::OnClick_Btn_Left()
{
    const int pages = PageCount();
    if (pages == 0)
        return;
    // Adding pages keeps the left operand of % from being negative, as -1 % 5 is -1 in C++. From
    // page 0 of 5 this gives 4.
    ShowPage((_pageIndex - 1 + pages) % pages);
}

void QeUIL_Guide_Popup::OnClick_Btn_Right()
{
    // The zero test also protects the % below from dividing by zero. From the last page, (4 + 1) %
    // 5 leads back to 0.
    const int pages = PageCount();
    if (pages == 0)
        return;
    ShowPage((_pageIndex + 1) % pages);
}
