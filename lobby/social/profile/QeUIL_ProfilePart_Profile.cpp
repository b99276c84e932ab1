/*
 * Fills the card in two steps, each started by an answer from the statistics manager. SetData asks
 * for the play counts; their handler fills the character, level, title and nickname from the
 * player state and the game tables, then selects the solo tab. Selecting a tab asks for the season
 * records, and that answer refills the cached records before the cells are drawn from them. Init
 * has to run first, because the later steps write through the widget refs it stores. The nickname
 * change is a separate path, from the button through a message box to the nickname popup.
 */
#include "lobby/social/profile/QeUIL_ProfilePart_Profile.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/CharacterSideRecords.h"
#include "model/records/PlayMode.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

using profile_widgets::Named;
using profile_widgets::SetSprite;
using profile_widgets::SetText;

// Gives null for an unloaded table and for class 0 without a lookup, so a caller needs a single
// null test for "no character to show".
const CharacterClassData* ClassRow(int32_t characterClass)
{
    const CharacterDB* characters = GameDB::character.get();
    return characters != nullptr && characterClass != 0 ? characters->Find(characterClass) : nullptr;
}

} // namespace

// Built on the first call and shared by every card. Init walks it to wire the tabs,
// OnClickTabButton takes the button name from it and SetModeRecord the cells. A mode without an
// entry gets no tab, and both of those methods return early for it. A new mode needs an entry here
// and a case in IsCounted; with the entry alone its tab would keep no detail records.
const std::map<QeE_PROFILE_GAME_MODE, QeUIL_ProfilePart_Profile::ModeInfo>&
QeUIL_ProfilePart_Profile::ModeInfoDic()
{
    using T = QeE_PROFILE_RECORD_ITEM_TYPE;
    // The button name is used twice: to find the tab's object when Init wires it and to tell the
    // toggle group which tab to light up. It therefore has to match the layout.
    static const std::map<QeE_PROFILE_GAME_MODE, ModeInfo> table = {
        {QeE_PROFILE_GAME_MODE::NORMAL,
         {"UIL_SmallTab_Classic", "개인전", {T::TOP_RANK, T::PLAY, T::WIN, T::AVERAGE_KILL}}},
        {QeE_PROFILE_GAME_MODE::TEAM, {"UIL_SmallTab_Team", "팀대전", {T::PLAY, T::WIN, T::KDA}}},
    };
    return table;
}

// The record carries its battle mode as a plain number, so the enum is cast to a number and not
// the other way round; a number no case names simply compares unequal.
bool QeUIL_ProfilePart_Profile::IsCounted(QeE_PROFILE_GAME_MODE mode, int32_t battleMode)
{
    switch (mode)
    {
    case QeE_PROFILE_GAME_MODE::NORMAL:
        // A rank game therefore passes for NORMAL and fails for TEAM, while a team game does the
        // opposite.
        return battleMode == static_cast<int32_t>(PlayMode::NORMAL) ||
               battleMode == static_cast<int32_t>(PlayMode::RANK);
    case QeE_PROFILE_GAME_MODE::TEAM:
        return battleMode == static_cast<int32_t>(PlayMode::TEAM);
    // A mode without a case counts no record, which leaves the filtered list empty.
    default:
        return false;
    }
}

void QeUIL_ProfilePart_Profile::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    QeUIL_ProfilePart::Init(isActiveTitle, isActiveTip, std::move(titleText));
    engine::SceneObject* root = Owner();
    _skinRenderer = Named<SkinRenderer>(root, "UIL_SkinRenderer");
    // These containers are resolved before the labels because names repeat in the layout:
    // "Label_Count" is looked up under both the reward group and the most-played box, and a search
    // from the root could not tell the two apart.
    engine::SceneObject* playCharacter = QeObjectFinder::FindChild(root, "PlayCharacter");
    engine::SceneObject* reward = QeObjectFinder::FindChild(root, "GRP_Reward");
    engine::SceneObject* table = QeObjectFinder::FindChild(root, "Table");
    // The most-played box holds a label of the same name as the card's own: the card's is its child.
    engine::SceneObject* name =
        root != nullptr ? QeObjectFinder::FindChildByPath(root, "Label_Name") : nullptr;
    _labelName = engine::Ref<engine::ui::UILabel>(name != nullptr ? name->GetComponent<engine::ui::UILabel>()
                                                                  : nullptr);
    _spriteLvL = Named<engine::ui::UISprite>(root, "Sprite_Lv_L");
    _spriteLvR = Named<engine::ui::UISprite>(root, "Sprite_Lv_R");
    _labelLv = Named<engine::ui::UILabel>(root, "Label_Lv");
    _table = engine::Ref<engine::ui::UITable>(table != nullptr ? table->GetComponent<engine::ui::UITable>()
                                                               : nullptr);
    _spriteTournamentTitle = Named<engine::ui::UISprite>(table, "Sprite_TournamentTitle");
    _labelNickName = Named<engine::ui::UILabel>(table, "Label_NickName");
    _sliderPromotion = Named<engine::ui::UIProgressBar>(root, "Slider_Promotion");
    _labelEx = Named<engine::ui::UILabel>(root, "Label_Ex");
    _grpReward = engine::Ref<engine::SceneObject>(reward);
    _rewardCount = Named<engine::ui::UILabel>(reward, "Label_Count");
    _rewardIcon = Named<engine::ui::UISprite>(reward, "Sprite_Icon");
    _playCharacterName = Named<engine::ui::UILabel>(playCharacter, "Label_Name");
    _playCharacterCount = Named<engine::ui::UILabel>(playCharacter, "Label_Count");
    _grid = Named<engine::ui::UIGrid>(root, "Grid");
    _gridRecordItem = Named<engine::ui::UIGrid>(root, "Grid_RecordItem");

    // The callbacks below capture this ref and test it, so a click that arrives after the card is
    // gone does nothing.
    const engine::Ref<QeUIL_ProfilePart_Profile> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Change",
                                 [self]
                                 {
                                     if (QeUIL_ProfilePart_Profile* card = self.Get())
                                         card->OnClickNickChangeButton();
                                 });
    QeUIManager& ui = QeUIManager::Instance();
    // Tabs are searched under the grid, or under the whole card when the layout has no grid.
    engine::SceneObject* grid = _grid.Get() != nullptr ? _grid->Owner() : root;
    for (const auto& [mode, info] : ModeInfoDic())
    {
        // The lambda captures this copy by value, so each tab keeps its own mode once the loop has
        // moved on.
        const QeE_PROFILE_GAME_MODE tabMode = mode;
        engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Profile_Record, grid, info.tabButton,
                                      [self, tabMode]
                                      {
                                          if (QeUIL_ProfilePart_Profile* card = self.Get())
                                              card->OnClickTabButton(tabMode);
                                      });
        // A layout without this tab only loses its captions; the loop goes on with the next mode.
        if (tab == nullptr)
            continue;
        (void)ui.SetUILabel(tab, "Label_Selected", info.tabKey, true);
        (void)ui.SetUILabel(tab, "Label_UnSelected", info.tabKey, true);
    }
    (void)ui.SetUILabel(root, "Label_Title", std::string("Season_Review_Top_Character_Count"), true);
    (void)ui.SetUILabel(root, "Label_Reward", std::string("PROFILE_LEVEL_01"), true);
    if (engine::ui::UIGrid* tabs = _grid.Get())
        tabs->Reposition();
}

// Writes nothing to the card itself: all visible changes are made by OnCharacterPlayCount, and the
// records are requested from there, not here.
void QeUIL_ProfilePart_Profile::SetData()
{
    const engine::Ref<QeUIL_ProfilePart_Profile> self(this);
    QeStatisticsManager::Instance().RequestCharacterPlayCount(
        [self](const CharacterPlayCount* playCount, const RequestDelegateError* error)
        {
            if (QeUIL_ProfilePart_Profile* card = self.Get())
                card->OnCharacterPlayCount(playCount, error);
        });
}

void QeUIL_ProfilePart_Profile::OnCharacterPlayCount(const CharacterPlayCount* playCount,
                                                     const RequestDelegateError* error)
{
    // A failed request keeps what the card showed and asks for no records.
    if (error != nullptr)
        return;
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Without play counts or a list of owned characters the upper part of the card stays as it
    // was, but the solo records are still requested below.
    if (playCount != nullptr && player.p_characters)
    {
        const int32_t count = playCount->mostPlayedCharacterCount;
        // Null when no character has been played most (class 0) or the table has no such class;
        // the name and the picture both depend on it.
        const CharacterClassData* row = ClassRow(static_cast<int32_t>(playCount->mostPlayedCharacter));
        SkinRenderer* renderer = _skinRenderer.Get();
        // First guess at the picture's visibility: shown for a count of 0, where the entry
        // character stands in, and hidden otherwise until the class row is confirmed. A count of 3
        // with no row for the class thus leaves the picture hidden.
        if (renderer != nullptr)
            renderer->Owner()->SetActive(count < 1);
        if (count > 0 && row != nullptr)
        {
            SetText(_labelName, row->Name());
            if (renderer != nullptr)
            {
                renderer->Owner()->SetActive(true);
                // The default skin applies when the player does not own the character; an owned
                // one replaces it with the skin it currently wears, and the search stops at the
                // first match.
                int32_t skin = row->defaultSkinCode;
                for (const M::Character& own : *player.p_characters)
                    if (own.characterClass == row->characterNum)
                    {
                        skin = own.activeCharacterSkinType;
                        break;
                    }
                renderer->SetSkin(skin, false, false, true);
            }
        }
        else
        {
            // Blanked so that the name from an earlier answer does not stay above the picture of
            // the entry character.
            SetText(_labelName, "");
            const CharacterClassData* entry =
                player.p_enterCharacter ? ClassRow(player.p_enterCharacter->characterClass) : nullptr;
            if (renderer != nullptr && entry != nullptr)
                renderer->SetSkin(entry->defaultSkinCode, false, false, true);
        }
        // Written for both branches, so a count of 0 also replaces the texts of an earlier answer.
        SetText(_playCharacterName, row != nullptr ? row->Name() : std::string());
        SetText(_playCharacterCount, LocalizationDB::StringFormat("{0}회", count));
        SetLevel();
        const ProductDB* products = GameDB::product.get();
        // Null when the table, the user or the title is missing; the badge treats these cases
        // alike.
        const ResearcherTitleType* title =
            products != nullptr && player.p_user() != nullptr
                ? products->FindResearcherTitle(player.p_user()->researcherTitleCode)
                : nullptr;
        if (engine::ui::UISprite* badge = _spriteTournamentTitle.Get())
        {
            // A title without a texture hides the badge just as a missing title does. The sprite
            // name is emptied as well, so no earlier badge is left behind.
            badge->Owner()->SetActive(title != nullptr && !title->p_texture.empty());
            badge->SetSpriteName(title != nullptr ? title->p_texture : std::string());
        }
        // Comes after the badge because it lays out the table that holds both, and the layout
        // should see the badge's final visibility.
        UpdateNickname();
    }
    // Every successful answer returns the card to the solo tab, whichever tab was chosen before,
    // and starts the second request.
    OnClickTabButton(QeE_PROFILE_GAME_MODE::NORMAL);
}

// Turns the total experience into a level and shows progress inside that level only, not the
// total. Without the level table or a user the widgets keep their contents.
void QeUIL_ProfilePart_Profile::SetLevel()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const ResearchLevelDB* levels = GameDB::researcherLevel.get();
    if (levels == nullptr || player.p_user() == nullptr)
        return;
    const int32_t exp = player.p_user()->researcherExp;
    int32_t level = levels->GetLevel(exp);
    // An experience past the last row's bound has no level of its own: it is shown as the top.
    const bool beyondTable = level == 0 && !levels->researcherLevels.empty();
    // Reading the last row is legal because beyondTable already requires a non-empty list. It
    // gives the top level only as long as the rows are sorted by rising level.
    if (beyondTable)
        level = levels->researcherLevels.back().level;
    SetText(_labelLv, std::to_string(level));
    SetSprite(_spriteLvL, ResearchLevelDB::GetLevelIconName(level));
    SetSprite(_spriteLvR, ResearchLevelDB::GetLevelIconName(level));

    const ResearcherLevelData* cur = levels->GetLevelData(level);
    const ResearcherLevelData* next = levels->GetNextLevelData(level);
    // The two null tests also protect the code after this branch, which reads both rows without
    // checking again.
    const bool top = beyondTable || levels->maxLevel == level + 1 || cur == nullptr || next == nullptr;
    if (top)
    {
        // Every widget of the progress block is overwritten here, so the reward and bar of an
        // earlier, lower level do not remain.
        SetText(_labelEx, "0/0");
        if (engine::ui::UIProgressBar* bar = _sliderPromotion.Get())
            bar->SetValue(1.0f);
        SetSprite(_rewardIcon, "");
        SetText(_rewardCount, LocalizationDB::Dynamic("없음"));
        return;
    }
    // Widened to 64 bits so the subtraction cannot overflow, and held at 0 once the next bound is
    // reached. With bounds 100 and 250 and an experience of 160, need is 90 and have is 60: the
    // label reads "60/150" and the bar stands at 0.4.
    const int64_t need = std::max<int64_t>(0, static_cast<int64_t>(next->minExp) - exp);
    const int64_t have = static_cast<int64_t>(exp) - cur->minExp;
    SetText(_labelEx, engine::Format("{0}/{1}", have, have + need));
    // Nothing left to gain reads as a full bar rather than a quotient of zeros.
    const float progress =
        have + need > 0 ? static_cast<float>(have) / static_cast<float>(have + need) : 1.0f;
    // An experience below the current row's bound would make the quotient negative; the clamp
    // keeps the bar at 0 then, while the label shows the numbers as they are.
    if (engine::ui::UIProgressBar* bar = _sliderPromotion.Get())
        bar->SetValue(std::clamp(progress, 0.0f, 1.0f));
    SetSprite(_rewardIcon, M::GoodsLookups::GetSpriteName(next->rewardGoods));
    SetText(_rewardCount, std::to_string(next->rewardGoods.amount));
}

void QeUIL_ProfilePart_Profile::UpdateNickname()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    SetText(_labelNickName, player.p_user() != nullptr ? player.p_user()->nickname : std::string());
    // Done after the text is set, so that the row is arranged around the new nickname.
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
}

// Lights up the tab at once and leaves the cells to the answer. It runs for a click and also from
// OnCharacterPlayCount; an unknown mode changes nothing and sends no request.
void QeUIL_ProfilePart_Profile::OnClickTabButton(QeE_PROFILE_GAME_MODE gameMode)
{
    const auto found = ModeInfoDic().find(gameMode);
    if (found != ModeInfoDic().end())
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Profile_Record, found->second.tabButton);
    if (found == ModeInfoDic().end())
        return;
    const engine::Ref<QeUIL_ProfilePart_Profile> self(this);
    // Both tabs ask for the same season statistics. The mode is not part of the request; it
    // travels in the lambda and filters the answer.
    QeStatisticsManager::Instance().RequestSeasonBattleRecord(
        QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
        [self, gameMode](std::shared_ptr<BattleApi::AllBattleRecordResult> result,
                         const RequestDelegateError* error)
        {
            QeUIL_ProfilePart_Profile* card = self.Get();
            // After a failure or an empty answer the caches and the cells stay as they were.
            if (card == nullptr || error != nullptr || result == nullptr)
                return;
            // The caches are filled before SetModeRecord because drawing a cell is given only the
            // item and its type, so the numbers must already be in place. From one normal, one
            // rank and one team entry the solo tab keeps two and the team tab one.
            card->_cachingBattleRecord = result->battleRecord;
            card->_cachingRecordDetailList.clear();
            for (const BattleRecordDetail& entry : result->recordDetailList)
                if (IsCounted(gameMode, entry.battleMode))
                    card->_cachingRecordDetailList.push_back(entry);
            card->SetModeRecord(gameMode);
        });
}

// Cells are pooled: created when a mode needs more than exist, hidden when it needs fewer, and not
// destroyed here. Solo creates four, team then draws three and hides the fourth, and a return to
// solo creates none.
void QeUIL_ProfilePart_Profile::SetModeRecord(QeE_PROFILE_GAME_MODE gameMode)
{
    const auto found = ModeInfoDic().find(gameMode);
    if (found == ModeInfoDic().end())
        return;
    const std::vector<QeE_PROFILE_RECORD_ITEM_TYPE>& cells = found->second.cells;
    engine::SceneObject* parent = _gridRecordItem.Get() != nullptr ? _gridRecordItem->Owner() : Owner();
    // Dead refs go first. They would otherwise count as available cells, and the drawing loop
    // below uses each item without a null test.
    std::erase_if(_listRecordItem, [](const engine::Ref<QeUIL_ProfileRecordItem>& item) { return !item; });
    while (_listRecordItem.size() < cells.size())
    {
        auto* item = QeUIManager::Instance().CreateUI<QeUIL_ProfileRecordItem>(parent, RECORD_ITEM_TEMPLATE);
        // Without the template nothing is drawn, but cells created so far stay in the pool and the
        // next call tries again.
        if (item == nullptr)
        {
            QeLogger::LogError(std::string("[QeUIL_ProfilePart_Profile] no template ") +
                               RECORD_ITEM_TEMPLATE);
            return;
        }
        item->Init();
        _listRecordItem.emplace_back(item);
    }
    for (size_t i = 0; i < _listRecordItem.size(); ++i)
    {
        QeUIL_ProfileRecordItem* item = _listRecordItem[i].Get();
        if (i < cells.size())
            RenderRecordItem(item, cells[i]);
        else
            item->Owner()->SetActive(false);
    }
    // Laid out last, when it is settled which cells are visible.
    if (engine::ui::UIGrid* grid = _gridRecordItem.Get())
        grid->Reposition();
}

// Changes no nickname itself: it looks for a ticket, asks for confirmation and hands the ticket to
// the popup.
void QeUIL_ProfilePart_Profile::OnClickNickChangeButton()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const QeInvenManager* inven = player.p_invenManager().get();
    const M::InvenGoods* ticket = inven != nullptr ? inven->GetInvenGoods(M::GoodsType::CHANGE_TICKET,
                                                                          ProductName::NICKNAME_CHANGE_TICKET)
                                                   : nullptr;
    // A missing inventory ends here too and is handled like a missing ticket, with the offer to
    // buy one.
    if (ticket == nullptr)
    {
        ShowNotEnoughtMessage();
        return;
    }
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    // A copy: the inventory may be replaced while the box waits.
    const M::InvenGoods held = *ticket;
    // The description stands on the first line and the quantity on the second, so three tickets
    // end the text with ": 3".
    const std::string message = engine::Format(
        "{0}\n{1} : {2}", LocalizationDB::Dynamic("GoodsDesc/CHANGE_TICKET/NICKNAME_CHANGE_TICKET"),
        LocalizationDB::Dynamic("Lobby_LUI/Shop/Current_Quantity"), held.amount);
    const engine::Ref<QeUIL_ProfilePart_Profile> self(this);
    box->ShowMessage(message, QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [self, held](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
                     {
                         if (confirm != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             return;
                         // An inventory entry can exist with an amount of 0. It passes the null
                         // test above, so the amount is checked here, after the player confirms,
                         // and leads to the same purchase offer.
                         if (held.amount < 1)
                         {
                             if (QeUIL_ProfilePart_Profile* card = self.Get())
                                 card->ShowNotEnoughtMessage();
                             return;
                         }
                         // Needs only the copied ticket and not the card, so the popup is filled
                         // even when the card is gone by now.
                         if (QeUIL_NickChangePopup* popup = QeUIPopupManager::Instance().p_nickChange())
                             popup->SetData(held);
                     });
}

// Reached when the inventory has no ticket entry and when a confirmed entry turns out to be empty.
void QeUIL_ProfilePart_Profile::ShowNotEnoughtMessage()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    box->ShowCustomMessage(LocalizationDB::Dynamic("use_nickname_change_ticket_insufficent_popup"),
                           LocalizationDB::Dynamic("알림"), LocalizationDB::Dynamic("구매하기"),
                           LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::YES_NO,
                           [](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
                           {
                               // Any other answer does nothing. The lambda captures nothing from
                               // the card, so it needs no ref to test.
                               if (confirm == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                   QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop,
                                                                       QeE_UI_PART::L_Shop_Item);
                           });
}
