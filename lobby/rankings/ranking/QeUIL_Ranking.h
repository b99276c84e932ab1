#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Ranking.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIScrollView;

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One row of the ranking list, and the player's own row under it: the place (a medal for the
// first three), the nickname and the rank points over a background coloured by the place.
class QeUIL_Ranking_Item : public QeUIScrollViewItem
{
public:
    struct ItemInfo
    {
        Varnholt::Model::Ranking ranking;
        bool isMyRanking = false;
    };

    void _Init() override;
    // Ignores anything but an ItemInfo.
    void SetData(const std::any& data) override;
    // The own row is bound directly, not through a list.
    void SetInfo(const ItemInfo& info);

    [[nodiscard]] const std::optional<ItemInfo>& p_info() const { return _info; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Ranking_Item>(*this);
    }

private:
    void UpdateBg();
    void UpdateScale();
    void UpdateRank();
    void UpdateTournamentTitle();
    void UpdateNickname();
    void UpdatePoint();

    engine::Ref<engine::SceneObject> _pivotTr;
    std::vector<engine::Ref<engine::ui::UISprite>> _bgSpriteList;
    engine::Ref<engine::ui::UILabel> _nicknameLabel;
    engine::Ref<engine::ui::UISprite> _tournamentTitleSprite;
    engine::Ref<engine::ui::UILabel> _pointLabel;
    engine::Ref<engine::ui::UISprite> _rankBgSprite;
    engine::Ref<engine::ui::UISprite> _rankIconSprite;
    engine::Ref<engine::ui::UILabel> _rankLabel;
    std::optional<ItemInfo> _info;
};

// The ranking screen (L_Ranking): the running season's top 100 by rank points with the player's
// own row, the honour list of each past season, and the beta season's hall of fame from the text
// table. Every showing starts at the running season; Prev and Next step through the seasons
// (0 beta, 1, 2, 25 for "2.5", 3 ...). Main thread only.
class QeUIL_Ranking : public QeUIScene
{
public:
    static constexpr int32_t _MAX_RANK = 100;
    static constexpr int32_t kMidSeason = 25;

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    void SetSeason(int32_t season);
    void OnClick_Btn_PrevSeason();
    void OnClick_Btn_NextSeason();
    void RequestCurrentRanking();
    void RequestHonorList(int32_t season);
    void SetBetaRank();

    // Places with ties, in the list's own order: 1, 2, 2, 4 ... Server ranks are overwritten.
    static std::vector<Varnholt::Model::Ranking>& SortRank(std::vector<Varnholt::Model::Ranking>& list);
    // The own record with the place of the first listed player of equal points; the server's place
    // when none has them.
    static Varnholt::Model::Ranking SortMyRank(const std::vector<Varnholt::Model::Ranking>& rankingList,
                                               Varnholt::Model::Ranking myRanking);
    static int32_t PrevSeason(int32_t season);
    static int32_t NextSeason(int32_t season);
    // The number before the first "." of the client's version.
    static int32_t CurrentSeason();

    [[nodiscard]] bool p_isSetCurSeason() const { return _selectedSeason == _curSeason; }
    [[nodiscard]] int32_t p_curSeason() const { return _curSeason; }
    [[nodiscard]] int32_t p_selectedSeason() const { return _selectedSeason; }
    [[nodiscard]] QeUIL_Ranking_Item* p_myRankingItem() const { return _myRankingItem.Get(); }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    // The list bound last (empty before any).
    [[nodiscard]] const std::vector<QeUIL_Ranking_Item::ItemInfo>& p_boundList() const;

private:
    void BindList(std::vector<Varnholt::Model::Ranking> rankings);
    void ShowMyRanking(bool shown);

    engine::Ref<engine::ui::UILabel> _seasonLabel;
    engine::Ref<engine::SceneObject> _prevSeasonBtnObj;
    engine::Ref<engine::SceneObject> _nextSeasonBtnObj;
    engine::Ref<QeUIL_Ranking_Item> _myRankingItem;
    engine::Ref<QeUIScrollView> _scrollView;
    int32_t _curSeason = 0;
    int32_t _selectedSeason = 0;
    std::shared_ptr<std::vector<QeUIL_Ranking_Item::ItemInfo>> _boundList;
};
