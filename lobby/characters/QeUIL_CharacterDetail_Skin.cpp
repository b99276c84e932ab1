/*
 * Turns a character and its skin list into the cell records that the scroll view shows. SetData
 * does the building: it sorts the skins, gives one record to each by a fixed order of cases (entry
 * skin, held or on trial, sold, neither) and hands the finished list to the view. UpdateSkins runs
 * the same build again with one skin marked as clicked. The entry skin code has to be set before a
 * build, because the cells take their state from it and are not updated when it changes later.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterDetailSelection.h"
#include "lobby/characters/QeUIL_CharacterDetail_Item.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace M = Varnholt::Model;

namespace
{

// Whole prices lose their decimals: 1200.0 gives "1200", while 9.5 gives "9.500000". The limit of
// 1e9 also keeps infinity, which equals its own floor, away from the integer cast.
std::string PriceText(float price)
{
    if (std::floor(price) == price && std::fabs(price) < 1e9f)
        return std::to_string(static_cast<int64_t>(price));
    return std::to_string(price);
}

} // namespace

void QeUIL_CharacterDetail_Skin::Awake()
{
    // p_cells dereferences this pointer, so an empty list has to exist before the first SetData.
    // The test keeps a list that SetData has already stored.
    if (_cells == nullptr)
        _cells = std::make_shared<std::vector<QeCharacterDetailSkinData>>();
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* title = QeObjectFinder::FindChild(root, "Label_Title"))
        if (auto* label = title->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("스킨"));
    // Without a ScrollView the reference stays empty; Start and SetData then skip the view, though
    // SetData still fills the cell list.
    if (QeObjectFinder::FindChild(root, "ScrollView") != nullptr)
        (void)QeOverlayChildren::Find(root, "ScrollView", _scrollView);
}

void QeUIL_CharacterDetail_Skin::Start()
{
    QeUIScrollView* view = _scrollView.Get();
    if (view == nullptr)
        return;
    if (auto cell =
            QeResourceManager::Instance().LoadPrefab("UIL_CharacterDetail_Item", QeE_PRELOAD_TYPE::None))
        view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
    else
        QeLogger::LogError(
            "[QeUIL_CharacterDetail_Skin] the cell template UIL_CharacterDetail_Item is missing");
}

// A skin without an end time is not on trial, and one that ends exactly now is already over.
bool QeUIL_CharacterDetail_Skin::CheckExperianceSkin(const M::CharacterSkin& skin)
{
    return skin.enableDtm && *skin.enableDtm - engine::Services::WallClock()->UtcNow() >
                                 std::chrono::system_clock::duration::zero();
}

// Looks at EXPERIENCE skins alone, so an empty list gives true. An EXPERIENCE skin without an end
// time counts as run out.
bool QeUIL_CharacterDetail_Skin::CheckAllExperianceSkin() const
{
    return std::none_of(_characterSkins.begin(), _characterSkins.end(),
                        [](const M::CharacterSkin& skin) {
                            return skin.skinEnableType == M::SkinEnableType::EXPERIENCE &&
                                   !CheckExperianceSkin(skin);
                        });
}

// The pointer leads into _characterSkins and must not be kept across a SetData, which replaces
// that list.
const M::CharacterSkin* QeUIL_CharacterDetail_Skin::FindSkin(int skinType) const
{
    for (const auto& skin : _characterSkins)
        if (skin.characterSkinType == skinType)
            return &skin;
    return nullptr;
}

void QeUIL_CharacterDetail_Skin::UpdateSkins(int skinType)
{
    _needClickedSkinType = skinType;
    const CharacterDetailSelection* detail = FindCharacterDetailSelection();
    // Stays empty when the screen's list has no record for the selected class; SetData then logs
    // and leaves the strip as it was.
    std::optional<M::Character> character;
    if (detail != nullptr)
    {
        for (const M::Character& entry : detail->detailCharacters())
            if (detail->selectedClassData() != nullptr &&
                entry.characterClass == detail->selectedClassData()->characterNum)
                character = entry;
    }
    else
        character = _character;
    _rebuilding = true;
    // The list is passed by value, so SetData gets a copy and can safely overwrite the member it
    // came from.
    SetData(character ? &*character : nullptr, _characterSkins);
    _rebuilding = false;
    _needClickedSkinType = 0;
}

void QeUIL_CharacterDetail_Skin::SetData(const M::Character* character,
                                         std::vector<M::CharacterSkin> characterSkins)
{
    if (character == nullptr)
    {
        QeLogger::LogError("[QeUIL_CharacterDetail_Skin.SetData] character is null");
        return;
    }
    _character = *character;
    _characterSkins = std::move(characterSkins);
    // Stable, so records with the same code keep the order in which they arrived.
    std::stable_sort(_characterSkins.begin(), _characterSkins.end(),
                     [](const M::CharacterSkin& a, const M::CharacterSkin& b)
                     { return a.characterSkinType < b.characterSkinType; });
    const bool owned = character->characterPurchaseType == M::CharacterPurchaseType::FREE ||
                       character->characterPurchaseType == M::CharacterPurchaseType::PURCHASED;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    const QeProductManager& catalogue = QeProductManager::Instance();
    // A new list each time: the cells bound to the old one are filled again.
    auto cells = std::make_shared<std::vector<QeCharacterDetailSkinData>>();
    for (const M::CharacterSkin& skin : _characterSkins)
    {
        QeCharacterDetailSkinData cell;
        cell.skinType = skin.characterSkinType;
        cell.isClicked = _needClickedSkinType != 0 && skin.characterSkinType == _needClickedSkinType;
        // Tested before ownership, so the entry skin's cell counts as own whatever its record
        // says; the character's purchase type changes only the text.
        if (skin.characterSkinType == _entrySkinType)
        {
            cell.price = LocalizationDB::Dynamic(owned ? "사용중" : "미보유");
            cell.isHaveLive2D = skin.activeLive2D;
            cell.isOwn = true;
        }
        else if (skin.owned ||
                 (skin.skinEnableType == M::SkinEnableType::EXPERIENCE && CheckExperianceSkin(skin)))
        {
            cell.price = LocalizationDB::Dynamic("보유중");
            cell.isHaveLive2D = skin.activeLive2D;
            cell.isOwn = true;
        }
        else if (const M::Product* product = products.FindCharacterSkin(skin.characterSkinType))
        {
            if (product->purchaseMethod == M::PurchaseMethod::GEM)
            {
                cell.priceIconSpriteName = PurcharseMethodExtension::GetSpriteName(M::PurchaseMethod::GEM);
                // With a promotion the cell carries both the list price and the sale price;
                // without one originPrice and discountPercent keep their defaults.
                if (const M::Promotion* promotion = catalogue.GetPromotion(product->productId))
                {
                    cell.discountPercent = promotion->discountPercent;
                    cell.originPrice = PriceText(product->price);
                    cell.price = std::to_string(promotion->getSalePrice(*product));
                }
                else
                    cell.price = PriceText(product->price);
                cell.isHaveLive2D = characters.ExistLive2D(skin.characterSkinType);
            }
            else
            {
                cell.price = LocalizationDB::Dynamic("한정 스킨");
                cell.isHaveLive2D = skin.activeLive2D;
            }
        }
        else
            cell.price = LocalizationDB::Dynamic("미보유");
        cells->push_back(std::move(cell));
    }
    // Stored before the view gets the list, so code reached while cells are being bound already
    // reads the new records through p_cells.
    _cells = cells;
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<QeCharacterDetailSkinData>>(cells), false);
}
