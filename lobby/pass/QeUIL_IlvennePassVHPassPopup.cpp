/*
 * Runs two popups: the offer of an episode's paid pass and the close-up of a single reward. In the
 * offer, _Awake collects the reward cells of both cards and wires their buy buttons; _SetData then
 * sorts the episode's paid rows into two lists, goods and currencies, and writes the same lists
 * into both cards. The progress bound by _SetData is what a purchase sends, so a buy button does
 * nothing before data arrives. The close-up picks between a skin picture and a music cover by the
 * goods' type.
 */
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"

#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "ui/widgets/QeUIButton.h"

#include <charconv>
#include <map>

namespace
{

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// Reads the skin's number from the start of the sub type: "1203" gives 1203, and so does "1203_a",
// since parsing stops at the first character that isn't a digit.
int32_t SkinCode(const Goods& goods)
{
    // from_chars leaves this untouched when the text has no leading number or the number
    // overflows, so 0 is the answer in those cases.
    int32_t code = 0;
    const std::string& sub = goods.subType();
    (void)std::from_chars(sub.data(), sub.data() + sub.size(), code);
    return code;
}

// Writes the localized text of key into the named label below parent; a card without that label is
// passed over.
void SetLabel(engine::SceneObject* parent, std::string_view name, std::string_view key)
{
    if (engine::ui::UILabel* label = pass_ui::ComponentUnder<engine::ui::UILabel>(parent, name).Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

} // namespace

// ---- The offer ----

void QeUIL_IlvennePassVHPassPopup::_Awake()
{
    // The two calls differ in their texts, in the cell lists they fill and in the last argument,
    // which decides the pass their button buys.
    SetCard("VHPass", "ILVENNEPASS_PURCHASE_VHPASS_01", "ILVENNEPASS_PURCHASE_VHPASS_02",
            "ILVENNEPASS_PURCHASE_VHPASS_03", _goodsItemList, _assetItemList, false);
    SetCard("VHPass+", "ILVENNEPASS_PURCHASE_VHPASS_PLUS_01", "ILVENNEPASS_PURCHASE_VHPASS_PLUS_02",
            "ILVENNEPASS_PURCHASE_VHPASS_PLUS_03", _premiumGoodsItemList, _premiumAssetItemList, true);
    SetCloseButton("Btn_Close");
}

// Prepares one card: finds its cells, sets its fixed texts and connects its button. Cells are
// appended to the lists passed in, so a second call with the same lists would enter the cells
// twice. A missing card leaves its lists empty, and FillCells then has nothing to do for it.
void QeUIL_IlvennePassVHPassPopup::SetCard(std::string_view cardName, std::string_view titleKey,
                                           std::string_view desc1Key, std::string_view desc3Key,
                                           CellList& goodsCells, CellList& assetCells, bool isPremium)
{
    engine::SceneObject* card = pass_ui::Find(Owner(), cardName);
    if (card == nullptr)
        return;
    // The cells in the order the card lays them out, depth first.
    const auto collect = [card](std::string_view name, CellList& cells)
    {
        for (engine::SceneObject* object : card->FindDescendants(name))
        {
            // A cell object that already carries the component keeps it; adding another would
            // leave two on one object.
            auto* cell = object->GetComponent<QeUIL_IlvennePassRewardItem>();
            if (cell == nullptr)
                cell = object->AddComponent<QeUIL_IlvennePassRewardItem>();
            // Initialization happens here, once per cell, ahead of the StandaloneSetData calls
            // that FillCells makes for later data.
            cell->StandaloneInit();
            cells.emplace_back(cell);
        }
    };
    collect("GoodsItem", goodsCells);
    collect("AssetItem", assetCells);
    SetLabel(card, "Label_VHPass", titleKey);
    // The shadow is a second label behind the same title, so its text must follow the title's.
    SetLabel(card, "Label_Shadow", titleKey);
    SetLabel(card, "Label_Desc_01", desc1Key);
    SetLabel(card, "Label_Desc_02", "ILVENNEPASS_PURCHASE_VHPASS_GUIDE");
    SetLabel(card, "Label_Desc_03", desc3Key);
    // The click handler holds a Ref and not a bare pointer, so a click that comes after the popup
    // is gone finds null and does nothing.
    const engine::Ref<QeUIL_IlvennePassVHPassPopup> self(this);
    (void)QeUIButton::EventClick(card, "Btn_Purchase",
                                 [self, isPremium]
                                 {
                                     if (QeUIL_IlvennePassVHPassPopup* popup = self.Get())
                                         popup->Purchase(isPremium);
                                 });
}

void QeUIL_IlvennePassVHPassPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast returns null for another type, where the reference form would
    // throw.
    const IlvennePassProgress* progress = std::any_cast<IlvennePassProgress>(&data);
    if (progress == nullptr)
        return;
    // The cells of an episode are filled once; a later opening brings the episode's newer
    // progress, which a purchase must send rather than the one of the first opening.
    if (_bindProgress && _bindProgress->episode == progress->episode)
    {
        // The early return skips refilling but not rebinding: points earned between two openings
        // are in the newer progress.
        _bindProgress = *progress;
        return;
    }
    // A change of episode refills the same popup, so the goods of the previous episode have to go
    // first.
    _goodsList.clear();
    // Keyed by sub type, so rows of one currency merge into one entry: two rows of 100 and 200
    // become a single 300.
    std::map<std::string, Goods> assets;
    const QeIlvennePassManager& manager = QeIlvennePassManager::Instance();
    const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass;
    const std::vector<const IlvennePassData*> rows =
        table ? table->GetEpisodeData(progress->episode) : std::vector<const IlvennePassData*>{};
    for (const IlvennePassData* row : rows)
    {
        // Rows of the free track and rows without goods are no part of the offer.
        if (row == nullptr || !row->paid || !row->goods)
            continue;
        const Goods& goods = *row->goods;
        switch (goods.goodsType())
        {
        case GoodsType::ASSET:
            QeIlvennePassManager::MergeGoods(assets, goods);
            break;
        case GoodsType::CHARACTER_SKIN:
        {
            // An animated skin is offered through its own ticket row.
            const CharacterSkinData* skin =
                GameDB::character ? GameDB::character->FindSkinData(SkinCode(goods)) : nullptr;
            // A skin without a row in the character table is left out as well, because its
            // animated state can't be told.
            if (skin != nullptr && !skin->p_existLive2D())
                _goodsList.push_back(goods);
            break;
        }
        case GoodsType::LIVE2D_SKIN_TICKET:
        case GoodsType::BGM:
            _goodsList.push_back(goods);
            break;
        // Goods of other types are not listed on the cards.
        default:
            break;
        }
    }
    _assetList.clear();
    for (auto& [subType, goods] : assets)
        _assetList.push_back(goods);
    // Sorting has to precede FillCells, which matches goods to cells by position; when there are
    // more goods than cells, the order also decides which ones are seen.
    manager.SortList(_goodsList, GoodsType::NONE);
    manager.SortList(_assetList, GoodsType::ASSET);
    FillCells(_goodsList, _goodsItemList);
    FillCells(_goodsList, _premiumGoodsItemList);
    FillCells(_assetList, _assetItemList);
    FillCells(_assetList, _premiumAssetItemList);
    // Bound after the fill, so that a matching episode in _bindProgress means its cells are
    // already written.
    _bindProgress = *progress;
}

// Puts list[i] into cells[i]. With 3 goods and 5 cells, cells 0 to 2 are filled and 3 and 4
// hidden; with 3 goods and 2 cells, the third goods has no cell.
void QeUIL_IlvennePassVHPassPopup::FillCells(const std::vector<Goods>& list, const CellList& cells)
{
    for (size_t i = 0; i < cells.size(); ++i)
    {
        QeUIL_IlvennePassRewardItem* cell = cells[i].Get();
        if (cell == nullptr)
            continue;
        // Goods beyond the last cell are not shown; cells beyond the last goods are hidden.
        if (i >= list.size())
        {
            cell->Owner()->SetActive(false);
            continue;
        }
        // The cell may have been hidden by a shorter list of an earlier episode.
        cell->Owner()->SetActive(true);
        cell->StandaloneSetData(QeIlvennePassRewardEntry::Of(list[i]));
    }
}

void QeUIL_IlvennePassVHPassPopup::OnClickVhPassButton()
{
    Purchase(false);
}

void QeUIL_IlvennePassVHPassPopup::OnClickPremiumVhPassButton()
{
    Purchase(true);
}

// Shared by the card buttons and the two OnClick methods. The popup stays open until the manager
// calls back, and the Ref covers the case that it has been destroyed by then.
void QeUIL_IlvennePassVHPassPopup::Purchase(bool isPremium)
{
    if (!_bindProgress)
        return;
    const engine::Ref<QeUIL_IlvennePassVHPassPopup> self(this);
    QeIlvennePassManager::Instance().PurchaseVhPass(
        *_bindProgress, isPremium, isPremium ? "ILVENNEPASS_SP_06_2_DESC" : "ILVENNEPASS_SP_06_1_DESC",
        [self]
        {
            if (QeUIL_IlvennePassVHPassPopup* popup = self.Get())
                popup->Close();
        });
}

// ---- The reward close-up ----

void QeUIL_IlvennePassItemReviewPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    _skinTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Skin");
    // The cover texture is searched below this object, so without it there is no cover and the BGM
    // case sets only the texts.
    _bgmObject = pass_ui::ObjectUnder(root, "BGM");
    if (engine::SceneObject* bgm = _bgmObject.Get())
        _bgmTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(bgm, "Texture_BGM");
    _nameLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Name");
    _descLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Desc");
    SetCloseButton("Button_Action");
    if (engine::SceneObject* label = root->FindDescendant("Label"))
        if (auto* text = label->GetComponent<engine::ui::UILabel>())
            text->SetText(LocalizationDB::Dynamic("확인"));
}

void QeUIL_IlvennePassItemReviewPopup::_SetData(const std::any& data)
{
    const Goods* goods = std::any_cast<Goods>(&data);
    if (goods == nullptr)
        return;
    switch (goods->goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
        if (engine::ui::UITexture* texture = _skinTexture.Get())
        {
            texture->Owner()->SetActive(true);
            texture->SetMainTexture(CharacterDB::GetSkinTexture(SkinCode(*goods), false));
        }
        // Both branches switch the other picture off, so a skin shown after a track doesn't leave
        // the cover on screen.
        pass_ui::SetActive(_bgmObject, false);
        if (engine::ui::UILabel* label = _nameLabel.Get())
            label->SetText(Varnholt::Model::GoodsLookups::GetName(*goods));
        break;
    case GoodsType::BGM:
        pass_ui::SetActiveOf(_skinTexture, false);
        pass_ui::SetActive(_bgmObject, true);
        if (engine::ui::UITexture* texture = _bgmTexture.Get())
            if (auto thumb = GoodsExtend::ResourceMeta<Varnholt::Resource::QeThumbnailGoodsResource>(*goods))
                texture->SetMainTexture(thumb->GetTexture(""));
        if (engine::ui::UILabel* label = _nameLabel.Get())
            label->SetText(Varnholt::Model::GoodsLookups::GetName(*goods));
        break;
    default:
        break;
    }
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(Varnholt::Model::GoodsLookups::GetDesc(*goods));
}
