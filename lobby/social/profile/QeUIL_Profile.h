#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "ui/screens/QeUIScene.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui
{
class UILabel;
} // namespace engine::ui

class QeUIL_ProfilePart;
class QeUIL_ProfilePart_Profile;
class QeUIL_ProfilePart_LeagueInfo;
class QeUIL_ProfilePart_RankRecord;
class QeUIL_ProfilePart_RecentGames;
class QeUIL_ProfilePart_SeasonRankStatistics;

// The signed-in player's profile (L_Profile, "UIL_Profile"): five parts behind the tabs of group
// L_Profile, over one title row and one no-data label that the parts share. The layout holds the
// five part objects ("Profile", "LeagueInfo", "RecentGames", "RankRecord", "RankStatistics"); each
// carries its part's component, and an object whose component is not in the layout gets the plain
// QeUIL_ProfilePart, which shows nothing. The parts' title settings are fixed when the screen is
// made. The back key goes to the shown part. Main thread only.
class QeUIL_Profile : public QeUIScene
{
public:
    // The handler of the title tip's tap: it gets the tip button's object.
    using OnShowTitleTip = std::function<void(engine::SceneObject* target)>;

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    // Sets the no-data label's text and visibility; hides the title row either way.
    void SetNoData(bool isActive, const std::string& text);
    // Shows or hides the title row and its tip button; the text is set only when not empty.
    void SetTitle(bool isActiveTitle, bool isActiveTip, const std::string& titleText);
    // Raises the tip event with the tip button's object.
    void OnClickTitleTipButton();
    // Selects the tab and shows its part.
    void OnClickTabButton(QeE_UI_PART partType, const std::string& tabName);

    // Listens to the title tip's taps while the token lives (a part adds it when shown and drops
    // it when closed).
    [[nodiscard]] engine::Subscription AddOnShowToolTip(OnShowTitleTip handler);
    [[nodiscard]] size_t p_toolTipHandlerCount() const { return _onShowToolTip.Count(); }

    // The parts; a typed accessor reads null until its part's class is on the part object.
    template <class T = QeUIL_ProfilePart_Profile> T* p_partProfile() const
    {
        return dynamic_cast<T*>(PartAt(QeE_UI_PART::L_Profile_Profile));
    }
    template <class T = QeUIL_ProfilePart_LeagueInfo> T* p_partLeagueInfo() const
    {
        return dynamic_cast<T*>(PartAt(QeE_UI_PART::L_Profile_LeagueInfo));
    }
    template <class T = QeUIL_ProfilePart_RankRecord> T* p_partRankRecord() const
    {
        return dynamic_cast<T*>(PartAt(QeE_UI_PART::L_Profile_RankRecord));
    }
    template <class T = QeUIL_ProfilePart_RecentGames> T* p_partRecentGames() const
    {
        return dynamic_cast<T*>(PartAt(QeE_UI_PART::L_Profile_RecentGames));
    }
    template <class T = QeUIL_ProfilePart_SeasonRankStatistics> T* p_partSeasonRankStatistics() const
    {
        return dynamic_cast<T*>(PartAt(QeE_UI_PART::L_Profile_RankStatistics));
    }
    // The part of a tab, whatever its class (null for a part type the screen does not hold).
    [[nodiscard]] QeUIL_ProfilePart* PartAt(QeE_UI_PART part) const;

    // One tab: its part, the part's object, the tab button's object and the tab's text key.
    struct TabEntry
    {
        QeE_UI_PART part = QeE_UI_PART::None;
        std::string partObject;
        std::string tabButton;
        std::string tabKey;
    };
    // The tabs in their order on the bar.
    [[nodiscard]] static const std::vector<TabEntry>& TabTable();

    [[nodiscard]] engine::SceneObject* p_title() const { return _title.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_titleLabel() const { return _titleLabel.Get(); }
    [[nodiscard]] engine::SceneObject* p_tipButton() const { return _tipButton.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_noDataLabel() const { return _noDataLabel.Get(); }

private:
    engine::Ref<engine::SceneObject> _title;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _tipButton;
    engine::Ref<engine::ui::UILabel> _noDataLabel;
    engine::ui::EventList<engine::SceneObject*> _onShowToolTip;
    std::map<QeE_UI_PART, engine::Ref<QeUIL_ProfilePart>> _parts;
};
