#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/League.h"
#include "net/api/TournamentApi.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIScene.h"

#include <map>
#include <optional>
#include <vector>

namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One row of a ranking page: placing (a medal for the best three), nickname, tier, and the
// stage state and prize (real-time) or wins and points (accumulated).
class QeUIL_TournamentRank_Item : public engine::Component
{
public:
    void SetData(QeE_UI_PART curPart, const TournamentApi::TournamentRankEntry* rankEntry);
    void SetRank(int32_t rank);
    void SetNickname(const std::string& nickname);
    void SetTier(Varnholt::Model::LeagueBorder league);
    void SetState(const std::optional<std::vector<Varnholt::Model::TournamentEntry>>& entries);
    void SetPrize(int64_t prize);
    void SetWin(int32_t win);
    void SetTp(int32_t tp);
    // The text key and stage name a row's stages give (exposed for the rules' tests).
    [[nodiscard]] static std::string StateText(const std::vector<Varnholt::Model::TournamentEntry>& entries);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UISprite> _rankIconSprite;
    engine::Ref<engine::ui::UISprite> _rankNumberSprite;
    engine::Ref<engine::ui::UILabel> _rankNumberLabel;
    engine::Ref<engine::ui::UILabel> _nickNameLabel;
    engine::Ref<engine::ui::UISprite> _tierSprite;
    engine::Ref<engine::SceneObject> _realTimeInfoObj;
    engine::Ref<engine::ui::UILabel> _realTimeInfo_stateLabel;
    engine::Ref<engine::ui::UILabel> _realTimeInfo_prizeLabel;
    engine::Ref<engine::SceneObject> _accumulateInfoObj;
    engine::Ref<engine::ui::UILabel> _accumulateInfo_winLabel;
    engine::Ref<engine::ui::UILabel> _accumulateInfo_tpLabel;
    Varnholt::Model::LeagueBorder _league = Varnholt::Model::LeagueBorder::NONE;
};

class QeUIL_TournamentRankPart_RealTime : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
};

class QeUIL_TournamentRankPart_Accumulate : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
};

// The tournament ranks (L_TournamentRank): the real-time and accumulated rankings, each a part
// with its tab, the player's own row, a column of league tabs and a page of N rows with P page
// labels (both from the layout). Every showing of a part asks its summary again and returns to
// page 1 of the league the answer names. Main thread only.
class QeUIL_TournamentRank : public QeUIScene
{
public:
    static void Register();

    void _Awake() override;
    void _Start() override { Clear(); }
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override { Clear(); }
    // A fresh summary, then back to the tournament screen.
    bool _OnBack() override;

    void Clear();
    void SetData(const TournamentApi::TournamentRankResult& res,
                 Varnholt::Model::LeagueBorder activeLeagueTab);
    // The own row only; without a result (the first stage) the collecting message.
    void SetData(const TournamentApi::TournamentRankResult* myRankResult);
    void SelectPage(int32_t page, bool needRequestDatas);
    void SetRankItemData(const std::optional<std::vector<TournamentApi::TournamentRankEntry>>& list);
    void AlignmentRankTab();

    void OnClick_Tab_League(Varnholt::Model::LeagueBorder league);
    void OnClick_Btn_LeftPage();
    void OnClick_Btn_RightPage();

    [[nodiscard]] int32_t p_showingRankPage() const { return _showingRankPage; }
    [[nodiscard]] Varnholt::Model::LeagueBorder p_selectedLeague() const { return _selectedLeague; }
    [[nodiscard]] int32_t PageSize() const { return static_cast<int32_t>(_rankItemList.size()); }
    [[nodiscard]] int32_t PageLabelCount() const { return static_cast<int32_t>(_pageLabels.size()); }

private:
    void RequestPage(int32_t page);
    [[nodiscard]] bool IsRealTime() const { return p_curPart() != QeE_UI_PART::L_TournamentRank_Accumulate; }

    engine::Ref<engine::SceneObject> _rankInfoObj;
    engine::Ref<engine::ui::UITexture> _rankIconBgTexture;
    engine::Ref<engine::ui::UILabel> _stateLabel;
    engine::Ref<engine::ui::UISprite> _myTierSprite;
    engine::Ref<engine::ui::UISprite> _myTierBgSprite;
    engine::Ref<engine::ui::UILabel> _myNicknameLabel;
    engine::Ref<engine::SceneObject> _prizeParticipationObj;
    engine::Ref<engine::SceneObject> _participationForRealTimeObj;
    engine::Ref<engine::ui::UILabel> _prizeMoneyLabel;
    engine::Ref<engine::ui::UILabel> _rankLabel;
    engine::Ref<engine::ui::UILabel> _rankPercentLabel;
    engine::Ref<engine::SceneObject> _participationForAccumulateObj;
    engine::Ref<engine::ui::UILabel> _winNumberLabel;
    engine::Ref<engine::ui::UILabel> _tpNumberLabel;
    engine::Ref<engine::SceneObject> _prizeNonParticipationObj;
    engine::Ref<engine::ui::UIGrid> _rankLeagueTabGrid;
    std::map<Varnholt::Model::LeagueBorder, engine::Ref<engine::SceneObject>> _rankLeagueTabObjDic;
    engine::Ref<engine::ui::UILabel> _rankInfo_titleUserLabel;
    engine::Ref<engine::ui::UILabel> _rankInfo_titleStateLabel;
    engine::Ref<engine::ui::UIGrid> _rankItemGrid;
    std::vector<engine::Ref<QeUIL_TournamentRank_Item>> _rankItemList;
    std::vector<engine::Ref<engine::ui::UILabel>> _pageLabels;
    std::vector<engine::Ref<engine::SceneObject>> _pageSelectLineObjs;
    engine::Ref<engine::ui::UILabel> _endLabel;
    bool _needRequestDatasForSelectLeagueTab = false;
    int32_t _showingRankPage = 1;
    Varnholt::Model::LeagueBorder _selectedLeague = Varnholt::Model::LeagueBorder::NONE;
    std::optional<TournamentApi::TournamentRankResult> _rankResult;
};
