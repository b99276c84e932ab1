#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/BattleHistory.h"
#include "model/records/RankingRecords.h"
#include "ui/screens/QeUIPart.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

class QeUIL_Profile;

// The kinds of record summary cell a profile part can show.
VH_ENUM(QeE_PROFILE_RECORD_ITEM_TYPE, int32_t, NONE = 0, TOP_RANK = 1, PLAY = 2, WIN = 3, AVERAGE_KILL = 4,
        KDA = 5, AVERAGE_RANK = 6, TOTAL_KILL = 7)
// The game modes the card's record tabs group games by.
VH_ENUM(QeE_PROFILE_GAME_MODE, int32_t, NONE = 0, NORMAL = 1, TEAM = 2, RANK = 3)

// One record summary cell ("UIL_Profile_RecordItem"): an icon, a small number sprite, a value and a
// caption. Main thread only.
class QeUIL_ProfileRecordItem : public engine::Component
{
public:
    // (icon sprite name, number sprite name, value text, caption text); an empty sprite name shows
    // no sprite.
    using Data = std::tuple<std::string, std::string, std::string, std::string>;

    // Finds the four widgets; call once after the cell is made.
    void Init();
    // Empties the icon, the value and the caption; the number sprite keeps what it showed.
    void Clear();
    void SetData(const Data& data);

    [[nodiscard]] engine::ui::UISprite* p_rankIcon() const { return _rankIcon.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_rankNumber() const { return _rankNumber.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_count() const { return _count.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_title() const { return _title.Get(); }

private:
    engine::Ref<engine::ui::UISprite> _rankIcon;
    engine::Ref<engine::ui::UISprite> _rankNumber;
    engine::Ref<engine::ui::UILabel> _count;
    engine::Ref<engine::ui::UILabel> _title;
};

// The base of the profile screen's five parts (one per tab). The screen gives each part its title
// settings once, when it is made (Init); each showing sets the screen's title from them, hides the
// no-data label and runs SetData, which asks the statistics cache for what the part shows. The base
// also renders the record summary cells from the part's last record answer. Main thread only.
class QeUIL_ProfilePart : public QeUIPart
{
public:
    static constexpr const char* RECORD_ITEM_TEMPLATE = "UIL_Profile_RecordItem";

    // Hides the screen's no-data label, applies the title settings, then SetData.
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // Stores the title settings; a part that finds widgets or wires buttons does it here too (the
    // screen calls it once, after creating every part).
    virtual void Init(bool isActiveTitle, bool isActiveTip, std::string titleText);
    // Fills the part; each showing calls it once.
    virtual void SetData() {}
    // The screen's title tip was tapped while the part listens to the tip event (see
    // QeUIL_Profile::AddOnShowToolTip).
    virtual void ShowTitleTip(engine::SceneObject* target) { (void)target; }

    // Shows the cell and binds the tuple of recordItemType computed from the cached record and list;
    // a type outside TOP_RANK..TOTAL_KILL hides the cell.
    void RenderRecordItem(QeUIL_ProfileRecordItem* item, QeE_PROFILE_RECORD_ITEM_TYPE recordItemType) const;

    // Each cell kind's tuple. The list-based ones sum over every entry of the list; an empty list
    // or a missing record gives the kind's no-data tuple.
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data
    RenderTopRank(const std::optional<Varnholt::Model::BattleRecord>& record);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data
    RenderPlay(const std::vector<BattleRecordDetail>& list);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data RenderWin(const std::vector<BattleRecordDetail>& list);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data
    RenderAverageKill(const std::vector<BattleRecordDetail>& list);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data RenderKDA(const std::vector<BattleRecordDetail>& list);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data
    RenderAverageRank(const std::optional<Varnholt::Model::BattleRecord>& record);
    [[nodiscard]] static QeUIL_ProfileRecordItem::Data
    RenderTotalKill(const std::optional<Varnholt::Model::BattleRecord>& record);

    // The screen this part belongs to (null when the part is not on a profile screen).
    [[nodiscard]] QeUIL_Profile* p_profile() const;

    [[nodiscard]] bool p_isActiveTitle() const { return _isActiveTitle; }
    [[nodiscard]] const std::string& p_titleText() const { return _titleText; }
    [[nodiscard]] bool p_isActiveTip() const { return _isActiveTip; }
    [[nodiscard]] const std::optional<Varnholt::Model::BattleRecord>& p_cachingBattleRecord() const
    {
        return _cachingBattleRecord;
    }
    [[nodiscard]] const std::vector<BattleRecordDetail>& p_cachingRecordDetailList() const
    {
        return _cachingRecordDetailList;
    }

protected:
    bool _isActiveTitle = false;
    std::string _titleText;
    bool _isActiveTip = false;
    // The season totals and the per-character records (filtered by the part) of the last record
    // answer the part used.
    std::optional<Varnholt::Model::BattleRecord> _cachingBattleRecord;
    std::vector<BattleRecordDetail> _cachingRecordDetailList;
};
