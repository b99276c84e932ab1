/*
 * Shows the current season's ranked results as a list of characters with a row of total cells, and
 * one character's details in a popup. The part requests the season record, keeps the ranked
 * entries and passes them to the scroll view, whose rows take one entry each. A click on a row
 * sends its record on to the popup. A load counter ties each answer to the request that asked for
 * it, so a late answer cannot redraw a part that was closed or loaded again.
 */
#include "lobby/social/profile/RankRecordPart.h"

#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

namespace
{

using profile_widgets::Named;
using profile_widgets::SetText;

constexpr int32_t kRankMode = 30;

// A null root gives an empty ref, which SetActive below ignores, so a missing object needs no
// check at the call site.
engine::Ref<engine::SceneObject> NamedObject(engine::SceneObject* root, std::string_view name)
{
    return engine::Ref<engine::SceneObject>(root != nullptr ? QeObjectFinder::FindChild(root, name)
                                                            : nullptr);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(active);
}

// Formats in two steps: the number gets its digit grouping first and then goes into the localized
// phrase, so 1234 enters it as "1,234". The row and the popup share this, which keeps their counts
// alike.
std::string Times(int32_t count)
{
    return engine::Format(LocalizationDB::Dynamic("{0}회"), engine::Format("{0:N0}", count));
}

} // namespace

// ---- The part ----

void QeUIL_ProfilePart_RankRecord::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    QeUIL_ProfilePart::Init(isActiveTitle, isActiveTip, std::move(titleText));
    engine::SceneObject* root = Owner();
    _background = NamedObject(root, "Sprite_BG");
    _record = NamedObject(root, "Record");
    _scrollView = Named<QeUIScrollView>(root, "ScrollView");
    // Searched inside the record block, so that block has to be resolved first.
    _recordGrid = Named<engine::ui::UIGrid>(_record.Get(), "Grid_RecordItem");
    // The row template is set once here; OnRecord later supplies only the entries.
    if (QeUIScrollView* view = _scrollView.Get())
        if (auto row =
                QeResourceManager::Instance().LoadPrefab(CHARACTER_ITEM_TEMPLATE, QeE_PRELOAD_TYPE::None))
            view->SetPrefab(row);
    _recordItems.clear();
    if (engine::ui::UIGrid* grid = _recordGrid.Get())
    {
        // Creates one cell per record type in list order, since SetRankDetail pairs cells and
        // types by index. Stopping at the first failure keeps the pairs aligned.
        for (size_t i = 0; i < _recordTypeList.size(); ++i)
        {
            auto* cell = QeUIManager::Instance().CreateUI<QeUIL_ProfileRecordItem>(grid->Owner(),
                                                                                   RECORD_ITEM_TEMPLATE);
            if (cell == nullptr)
                break;
            cell->Init();
            _recordItems.emplace_back(cell);
        }
        grid->Reposition();
    }
}

// Subscribes to the screen's tooltip event while this part is the open one; the token is kept so
// that _ClosePart can end the subscription.
void QeUIL_ProfilePart_RankRecord::_ChangePart()
{
    QeUIL_ProfilePart::_ChangePart();
    if (QeUIL_Profile* screen = p_profile())
    {
        const engine::Ref<QeUIL_ProfilePart_RankRecord> me(this);
        _tipToken = screen->AddOnShowToolTip(
            [me](engine::SceneObject* target)
            {
                if (QeUIL_ProfilePart_RankRecord* part = me.Get())
                    part->ShowTitleTip(target);
            });
    }
}

void QeUIL_ProfilePart_RankRecord::_ClosePart()
{
    _tipToken.Cancel();
    // Makes any request still under way outdated, so its answer cannot show widgets after the part
    // is closed.
    ++_loading;
}

void QeUIL_ProfilePart_RankRecord::ShowTitleTip(engine::SceneObject* target)
{
    QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox();
    // A tooltip that is already open is left alone.
    if (box == nullptr || box->IsShown())
        return;
    box->ShowMessageFromGameText("PROFILE_CHARACTER_RECORD_EMPTYDATA_02", target, E_DIRECTION::Left, 0.0f,
                                 0.0f);
}

// Hides everything the part shows and lets the screen display the message instead. The widgets
// come back in two places: SetData shows the background and the record block, OnRecord the list
// and the cell grid.
void QeUIL_ProfilePart_RankRecord::SetNoData()
{
    SetActive(_background, false);
    SetActive(_record, false);
    if (QeUIScrollView* view = _scrollView.Get())
        view->Owner()->SetActive(false);
    if (engine::ui::UIGrid* grid = _recordGrid.Get())
        grid->Owner()->SetActive(false);
    if (QeUIL_Profile* screen = p_profile())
        screen->SetNoData(true, LocalizationDB::Dynamic("PROFILE_RECORD_EMPTYDATA_02"));
}

// Draws from the cached records, so OnRecord has to fill those before calling it.
void QeUIL_ProfilePart_RankRecord::SetRankDetail()
{
    for (size_t i = 0; i < _recordItems.size(); ++i)
    {
        QeUIL_ProfileRecordItem* cell = _recordItems[i].Get();
        if (cell == nullptr)
            continue;
        if (i < _recordTypeList.size())
            RenderRecordItem(cell, _recordTypeList[i]);
        else
            cell->Owner()->SetActive(false);
    }
}

void QeUIL_ProfilePart_RankRecord::SetData()
{
    // This league gets the empty state at once, without a request.
    if (QePlayerInfo::Instance().IsHerbivoreLeague())
    {
        SetNoData();
        return;
    }
    SetActive(_background, true);
    SetActive(_record, true);
    // The lambda keeps the number this call was given. If SetData runs twice and the numbers are 1
    // and 2, the answer to the first finds the counter at 2 and is dropped.
    const int loading = ++_loading;
    const engine::Ref<QeUIL_ProfilePart_RankRecord> me(this);
    QeStatisticsManager::Instance().RequestSeasonBattleRecord(
        QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
        [me, loading](std::shared_ptr<BattleApi::AllBattleRecordResult> result,
                      const RequestDelegateError* error)
        {
            QeUIL_ProfilePart_RankRecord* part = me.Get();
            if (part == nullptr || part->_loading != loading || error != nullptr || !result)
                return;
            part->OnRecord(*result);
        });
}

void QeUIL_ProfilePart_RankRecord::OnRecord(const BattleApi::AllBattleRecordResult& result)
{
    _cachingBattleRecord = result.battleRecord;
    // A new list is made rather than the old one cleared, because the scroll view may still share
    // the previous list, which must not change under it.
    _characterRankItemList = std::make_shared<std::vector<CharacterRankEntry>>();
    _cachingRecordDetailList.clear();
    for (const BattleRecordDetail& entry : result.recordDetailList)
        if (entry.battleMode == kRankMode)
            _cachingRecordDetailList.push_back(entry);
    // Tested before any row is built: a season with only other modes shows the empty state.
    if (_cachingRecordDetailList.empty())
    {
        SetNoData();
        return;
    }
    const CharacterDB* characters = GameDB::character.get();
    for (const BattleRecordDetail& entry : _cachingRecordDetailList)
    {
        const CharacterClassData* row =
            characters != nullptr ? characters->Find(entry.characterClass) : nullptr;
        // A class without a table row gets no list entry, but its record stays in the cached
        // details.
        if (row == nullptr)
            continue;
        _characterRankItemList->push_back(CharacterRankEntry{
            row->ProfileTexture(), characters->GetCharacterName(entry.characterClass), entry});
    }
    if (_characterRankItemList->empty())
        return;
    if (QeUIScrollView* view = _scrollView.Get())
    {
        view->Owner()->SetActive(true);
        // Shared, not copied, and handed over as const: the view keeps the list alive but cannot
        // change it.
        view->SetData(std::shared_ptr<const std::vector<CharacterRankEntry>>(_characterRankItemList));
    }
    if (engine::ui::UIGrid* grid = _recordGrid.Get())
        grid->Owner()->SetActive(true);
    SetRankDetail();
}

// ---- The row ----

void QeUIL_ProfileCharacterRankItem::_Init()
{
    // The row's own object is also the button, so the click is registered on the row as a whole.
    engine::SceneObject* root = Owner();
    _texture = Named<engine::ui::UITexture>(root, "Texture_Character");
    _name = Named<engine::ui::UILabel>(root, "Label_Name");
    _count = Named<engine::ui::UILabel>(root, "Label_Count");
    const engine::Ref<QeUIL_ProfileCharacterRankItem> me(this);
    (void)QeUIButton::EventClick(root,
                                 [me]
                                 {
                                     if (QeUIL_ProfileCharacterRankItem* row = me.Get())
                                         row->OnClickItem();
                                 });
}

void QeUIL_ProfileCharacterRankItem::SetData(const std::any& data)
{
    // Data of another type leaves the row as it was.
    const CharacterRankEntry* entry = DataAs<CharacterRankEntry>(data);
    if (entry == nullptr)
        return;
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetMainTexture(entry->texture);
    SetText(_name, entry->name);
    // Kept for OnClickItem, which does nothing until a record has been set.
    _bindRecordDetail = entry->record;
    SetText(_count, Times(entry->record.playCount));
}

void QeUIL_ProfileCharacterRankItem::OnClickItem()
{
    if (!_bindRecordDetail)
        return;
    // SetData fills the popup when it is open already, and opens it otherwise.
    if (QeUIL_RecordDetailPopup* popup = QeUIPopupManager::Instance().p_recordDetail())
        popup->SetData(*_bindRecordDetail);
}

// The clone starts with the source's member values, including any widget refs the source had
// already looked up.
std::unique_ptr<engine::Component> QeUIL_ProfileCharacterRankItem::Clone() const
{
    return std::make_unique<QeUIL_ProfileCharacterRankItem>(*this);
}

// ---- The popup ----

void QeUIL_RecordDetailPopup::_Awake()
{
    // The value labels are stored for Fill, while the captions are fixed texts and are written
    // once here. The names differ only slightly: "Label_WinCount" holds the value, "Label_Win" its
    // caption.
    engine::SceneObject* root = Owner();
    _character = Named<engine::ui::UITexture>(root, "Texture_Character");
    _participation = Named<engine::ui::UILabel>(root, "Label_ParticipationCount");
    _win = Named<engine::ui::UILabel>(root, "Label_WinCount");
    _proficiency = Named<engine::ui::UILabel>(root, "Label_ProficiencyRank");
    _survival = Named<engine::ui::UILabel>(root, "Label_SurvivalTime");
    _kill = Named<engine::ui::UILabel>(root, "Label_KillCount");
    _rankPoint = Named<engine::ui::UILabel>(root, "Label_RPCount");
    constexpr std::pair<const char*, const char*> captions[] = {
        {"Label_Participation", "Rank_Record_Character_Total"},
        {"Label_Win", "Rank_Record_Character_Win"},
        {"Label_Proficiency", "Rank_Record_Character_Mastery"},
        {"Label_Survival", "Rank_Record_Character_Survive"},
        {"Label_Kill", "Rank_Record_Character_KG"},
        {"Label_RP", "Rank_Record_Character_RP"}};
    for (const auto& [name, key] : captions)
        SetText(Named<engine::ui::UILabel>(root, name), LocalizationDB::Dynamic(key));
    SetCloseButton("Btn_Close");
}

// Accepts a record by value or a non-null pointer to a const record. The cast compares exact
// types, so a pointer to a non-const record matches neither form and is ignored.
void QeUIL_RecordDetailPopup::_SetData(const std::any& data)
{
    if (const auto* record = std::any_cast<BattleRecordDetail>(&data))
        Fill(*record);
    else if (const auto* pointer = std::any_cast<const BattleRecordDetail*>(&data);
             pointer != nullptr && *pointer)
        Fill(**pointer);
}

void QeUIL_RecordDetailPopup::Fill(BattleRecordDetail record)
{
    if (engine::ui::UITexture* texture = _character.Get())
    {
        // Stays null when the character table is not loaded and is set all the same, so the
        // picture of the character shown before does not remain.
        std::shared_ptr<engine::TextureAsset> picture;
        if (GameDB::character)
            picture = GameDB::character->GetDefaultSkinTexture(record.characterClass);
        texture->SetMainTexture(picture);
    }
    SetText(_participation, Times(record.playCount));
    // The count is followed by the percentage with one decimal, so a win percentage of 25 appears
    // as "(25.0%)".
    SetText(_win, engine::Format("{0} ({1:F1}%)", Times(record.winCount), record.GetWinPercent()));
    SetText(_proficiency, record.GetMaysteryRank());
    // Minutes and seconds in words; whole hours are dropped as the timer's text drops them.
    SetText(_survival,
            QeTimer::GetTimeToString(record.GetAveragePlayTime(), false, false, true, true, false));
    // Two fixed decimals, so an average of 2.5 reads "2.50".
    SetText(_kill, engine::Format("{0:F2}", record.GetKillPerGameValue()));
    SetText(_rankPoint, engine::Format("{0:N0} RP", record.gainRankPoint));
}
