/*
 * Runs the profile screen: five tabs, each with a part, under a shared title, tip button and
 * no-data label. _Awake finds the widgets and parts, and _Start relies on them to wire the buttons
 * and give each part its title settings, so that order must hold. A tab click lights the tab and
 * asks QeUIManager for the part, while SetTitle and SetNoData change the shared header. TabTable
 * is the one list that ties a part to its object, button and caption.
 */
#include "lobby/social/profile/QeUIL_Profile.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{

// Season numbers are read when the screen is made, as the parts keep their titles for the run.
struct TitleSetting
{
    QeE_UI_PART part;
    bool isActiveTitle;
    bool isActiveTip;
};
// RecentGames has neither title nor tip, and only RankRecord has the tip. A part left out of this
// table would not get its Init call from _Start.
constexpr TitleSetting kTitles[] = {
    {QeE_UI_PART::L_Profile_Profile, true, false},        {QeE_UI_PART::L_Profile_LeagueInfo, true, false},
    {QeE_UI_PART::L_Profile_RecentGames, false, false},   {QeE_UI_PART::L_Profile_RankRecord, true, true},
    {QeE_UI_PART::L_Profile_RankStatistics, true, false},
};

// The two season titles put the current season into a localized pattern, so in season 7 the number
// passed is 7.
std::string TitleText(QeE_UI_PART part)
{
    switch (part)
    {
    case QeE_UI_PART::L_Profile_Profile:
        return LocalizationDB::Dynamic("RANKING_TAB_01");
    case QeE_UI_PART::L_Profile_LeagueInfo:
        return LocalizationDB::Dynamic("RANKING_TAB_02");
    case QeE_UI_PART::L_Profile_RankRecord:
        return LocalizationDB::StringFormat("PROFILE_CHARACTER_RECODE_01",
                                            QeStatisticsManager::GetCurrentSeason());
    case QeE_UI_PART::L_Profile_RankStatistics:
        return LocalizationDB::StringFormat("PROFILE_STATISTICS_01", QeStatisticsManager::GetCurrentSeason());
    // RecentGames ends up here; its title is switched off in kTitles, so it needs no text.
    default:
        return {};
    }
}

} // namespace

const std::vector<QeUIL_Profile::TabEntry>& QeUIL_Profile::TabTable()
{
    // Built on the first call and kept for the run, so the returned reference stays valid. The
    // button name does double duty: it finds the button in the layout and names the tab within its
    // toggle group, so both uses change together.
    static const std::vector<TabEntry> table = {
        {QeE_UI_PART::L_Profile_Profile, "Profile", "BTN_Profile", "RANKING_TAB_01"},
        {QeE_UI_PART::L_Profile_LeagueInfo, "LeagueInfo", "BTN_LeagueInfo", "RANKING_TAB_02"},
        {QeE_UI_PART::L_Profile_RecentGames, "RecentGames", "BTN_RecentGames", "RANKING_TAB_03"},
        {QeE_UI_PART::L_Profile_RankRecord, "RankRecord", "BTN_RankRecord", "RANKING_TAB_04"},
        {QeE_UI_PART::L_Profile_RankStatistics, "RankStatistics", "BTN_RankStatistics", "RANKING_TAB_05"},
    };
    return table;
}

void QeUIL_Profile::_Awake()
{
    engine::SceneObject* root = Owner();
    _title = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Title"));
    // Searched below Title, and the tip button below this label in turn, so a layout without Title
    // leaves all three empty.
    engine::SceneObject* titleLabel =
        _title.Get() != nullptr ? QeObjectFinder::FindChild(_title.Get(), "Label_Title") : nullptr;
    _titleLabel = engine::Ref<engine::ui::UILabel>(
        titleLabel != nullptr ? titleLabel->GetComponent<engine::ui::UILabel>() : nullptr);
    _tipButton = engine::Ref<engine::SceneObject>(
        titleLabel != nullptr ? QeObjectFinder::FindChild(titleLabel, "Btn_Tip") : nullptr);
    engine::SceneObject* noData = QeObjectFinder::FindChild(root, "Label_NoData");
    _noDataLabel = engine::Ref<engine::ui::UILabel>(
        noData != nullptr ? noData->GetComponent<engine::ui::UILabel>() : nullptr);
    // A missing widget is only logged, since the later uses check for null and the rest of the
    // screen goes on working. The tip button is not part of this test.
    if (_title.Get() == nullptr || _titleLabel.Get() == nullptr || _noDataLabel.Get() == nullptr)
        QeLogger::LogError("[QeUIL_Profile] the layout lacks Title, Label_Title or Label_NoData");

    // A part object whose class is not in the layout yet gets the plain part: its tab shows an
    // empty page instead of failing the screen.
    for (const TabEntry& tab : TabTable())
        if (QeUIL_ProfilePart* part = FindPart<QeUIL_ProfilePart>(tab.part, tab.partObject))
            _parts[tab.part] = engine::Ref<QeUIL_ProfilePart>(part);
}

void QeUIL_Profile::_Start()
{
    engine::SceneObject* root = Owner();
    // The click handlers hold this reference instead of a bare pointer and do nothing when it
    // yields null.
    const engine::Ref<QeUIL_Profile> self(this);
    for (const TabEntry& tab : TabTable())
    {
        const QeE_UI_PART part = tab.part;
        const std::string name = tab.tabButton;
        engine::SceneObject* button =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Profile, root, tab.tabButton,
                                      [self, part, name]
                                      {
                                          if (QeUIL_Profile* screen = self.Get())
                                              screen->OnClickTabButton(part, name);
                                      });
        // A tab whose button is missing gets no captions, and the loop goes on to wire the others.
        if (button == nullptr)
            continue;
        QeUIManager& ui = QeUIManager::Instance();
        (void)ui.SetUILabel(button, "Label_Selected", tab.tabKey, true);
        (void)ui.SetUILabel(button, "Label_UnSelected", tab.tabKey, true);
    }
    if (engine::SceneObject* tip = _tipButton.Get())
        (void)QeUIButton::EventClick(tip,
                                     [self]
                                     {
                                         if (QeUIL_Profile* screen = self.Get())
                                             screen->OnClickTitleTipButton();
                                     });
    // Depends on _parts from _Awake; a part that was not found there is passed over.
    for (const TitleSetting& setting : kTitles)
        if (QeUIL_ProfilePart* part = PartAt(setting.part))
            part->Init(setting.isActiveTitle, setting.isActiveTip, TitleText(setting.part));
    // Starts the screen with both the no-data label and the title hidden; the title stays off
    // until a SetTitle call turns it on.
    SetNoData(false, "");
}

// Lights the tab that belongs to the part without going through a click. A part that is not in
// TabTable leaves the tabs as they are.
void QeUIL_Profile::_ChangeScene(QeE_UI_PART partType)
{
    for (const TabEntry& tab : TabTable())
        if (tab.part == partType)
            (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Profile, tab.tabButton);
}

void QeUIL_Profile::SetNoData(bool isActive, const std::string& text)
{
    if (engine::ui::UILabel* label = _noDataLabel.Get())
    {
        label->SetText(text);
        if (label->Owner() != nullptr)
            label->Owner()->SetActive(isActive);
    }
    // The title is hidden whichever flag was passed, so a caller that wants it shown must call
    // SetTitle after SetNoData, not before.
    if (engine::SceneObject* title = _title.Get())
        title->SetActive(false);
}

void QeUIL_Profile::SetTitle(bool isActiveTitle, bool isActiveTip, const std::string& titleText)
{
    if (engine::SceneObject* title = _title.Get())
        title->SetActive(isActiveTitle);
    if (engine::SceneObject* tip = _tipButton.Get())
        tip->SetActive(isActiveTip);
    // An empty text leaves the label's former wording in place, so a caller that shows the title
    // with no text shows the last one set.
    if (!titleText.empty())
        if (engine::ui::UILabel* label = _titleLabel.Get())
            label->SetText(titleText);
}

void QeUIL_Profile::OnClickTitleTipButton()
{
    // Handlers receive the tip button's object, which gives them a place to anchor the tooltip.
    // With no handler added, the click does nothing.
    if (!_onShowToolTip.Empty())
        _onShowToolTip.Raise(_tipButton.Get());
}

void QeUIL_Profile::OnClickTabButton(QeE_UI_PART partType, const std::string& tabName)
{
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Profile, tabName);
    // Comes after the tab is lit, so the buttons already show the new choice when the change of
    // part is requested.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Profile, partType);
}

engine::Subscription QeUIL_Profile::AddOnShowToolTip(OnShowTitleTip handler)
{
    return _onShowToolTip.Add(std::move(handler));
}

// Gives null both for a part that _Awake did not find and for one whose reference has become
// empty, so callers need just one check.
QeUIL_ProfilePart* QeUIL_Profile::PartAt(QeE_UI_PART part) const
{
    const auto found = _parts.find(part);
    return found != _parts.end() ? found->second.Get() : nullptr;
}
