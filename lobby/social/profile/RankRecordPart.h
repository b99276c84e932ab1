#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "model/records/BattleHistory.h"
#include "net/api/BattleApi.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class TextureAsset;
namespace ui
{
class UIGrid;
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

class QeUIScrollView;

// One character row of the rank record list: the character's picture, its name and the record.
struct CharacterRankEntry
{
    std::shared_ptr<engine::TextureAsset> texture;
    std::string name;
    BattleRecordDetail record;
};

// The rank record tab (L_Profile_RankRecord): five record summary cells of the current season and
// one row per character played in rank games, in the server's order; a row's tap opens the record
// detail popup. A herbivore-league player, or one without rank games, sees the no-data text. While
// shown, the screen's title tip shows this part's tip. Main thread only.
class QeUIL_ProfilePart_RankRecord : public QeUIL_ProfilePart
{
public:
    static constexpr const char* CHARACTER_ITEM_TEMPLATE = "UIL_Profile_RankRecord_CharacterItem";

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }
    void Init(bool isActiveTitle, bool isActiveTip, std::string titleText) override;
    void SetData() override;
    void ShowTitleTip(engine::SceneObject* target) override;

    void SetNoData();
    void SetRankDetail();

    [[nodiscard]] const std::shared_ptr<std::vector<CharacterRankEntry>>& p_characterRankItemList() const
    {
        return _characterRankItemList;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileRecordItem>>& p_recordItems() const
    {
        return _recordItems;
    }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

private:
    void OnRecord(const BattleApi::AllBattleRecordResult& result);

    engine::Ref<engine::SceneObject> _background;
    engine::Ref<engine::SceneObject> _record;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::ui::UIGrid> _recordGrid;
    std::shared_ptr<std::vector<CharacterRankEntry>> _characterRankItemList =
        std::make_shared<std::vector<CharacterRankEntry>>();
    std::vector<engine::Ref<QeUIL_ProfileRecordItem>> _recordItems;
    std::vector<QeE_PROFILE_RECORD_ITEM_TYPE> _recordTypeList{
        QeE_PROFILE_RECORD_ITEM_TYPE::TOP_RANK, QeE_PROFILE_RECORD_ITEM_TYPE::PLAY,
        QeE_PROFILE_RECORD_ITEM_TYPE::WIN, QeE_PROFILE_RECORD_ITEM_TYPE::AVERAGE_RANK,
        QeE_PROFILE_RECORD_ITEM_TYPE::TOTAL_KILL};
    engine::Subscription _tipToken;
    // A part left before its answer came shows nothing of it.
    int _loading = 0;
};

// A character row of the rank record list. Main thread only.
class QeUIL_ProfileCharacterRankItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Takes a CharacterRankEntry; anything else is ignored.
    void SetData(const std::any& data) override;
    // Opens the record detail popup with the bound record, or fills it again when it is open.
    void OnClickItem();

    [[nodiscard]] const std::optional<BattleRecordDetail>& p_bindRecordDetail() const
    {
        return _bindRecordDetail;
    }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _count;
    std::optional<BattleRecordDetail> _bindRecordDetail;
};

// The season figures of one character (Profile_RecordDetail, "UIL_Profile_RankRecord_Detail"):
// plays, wins with their rate, the mastery grade, the average survival, kills per game and rank
// points. Main thread only.
class QeUIL_RecordDetailPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a BattleRecordDetail (or a pointer to one); anything else leaves the popup as it was.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void Fill(BattleRecordDetail record);

private:
    engine::Ref<engine::ui::UITexture> _character;
    engine::Ref<engine::ui::UILabel> _participation;
    engine::Ref<engine::ui::UILabel> _win;
    engine::Ref<engine::ui::UILabel> _proficiency;
    engine::Ref<engine::ui::UILabel> _survival;
    engine::Ref<engine::ui::UILabel> _kill;
    engine::Ref<engine::ui::UILabel> _rankPoint;
};
