/*
 * Fills the skin and voice pack pages of the shop, each a scroll view narrowed by a filter in the
 * shop's combo box. Opening a page reads its source lists and gives the shop the filter entries
 * with a callback. A chosen entry arrives in SelectComboBoxItem, which builds a new filtered list
 * that SetData passes to the view. OnRefresh renews the sources and applies the combo box's
 * current selection again. The callbacks hold a reference to the part, so one that fires after the
 * part is gone does nothing.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "lobby/shop/QeUIL_Shop.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"
#include "resources/QeResourceManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace M = Varnholt::Model;
using SkinFilter = QeUIL_ShopPart_Skin::QeE_SkinFilteringType;
using VoiceFilter = QeUIL_ShopPart_VoicePack::QeE_VoicePackFilteringType;

namespace
{
constexpr const char* kCellTemplate = "UIL_ShopItem";

// A missing prefab is logged and the view is left as it was; a null view is ignored without a log
// entry.
void SetCellTemplate(QeUIScrollView* view)
{
    if (view == nullptr)
        return;
    if (auto cell = QeResourceManager::Instance().LoadPrefab(kCellTemplate, QeE_PRELOAD_TYPE::None))
        view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
    else
        QeLogger::LogError(std::string("[QeUIL_ShopPart] the cell template ") + kCellTemplate +
                           " is missing");
}

// Gives null when the part has no scene or its scene is not a QeUIL_Shop; the callers then do
// without the combo box.
QeUIL_Shop* ShopOf(QeUIL_ShopPart& part)
{
    return dynamic_cast<QeUIL_Shop*>(part.p_scene());
}

// Works on a copy because the entry tables are static and hold lookup keys. Each opening of a page
// must start from the keys again, not from text that has already been localised.
std::vector<QeUIL_DropDown_Panel::DropDownData>
Localised(const std::vector<QeUIL_DropDown_Panel::DropDownData>& entries)
{
    std::vector<QeUIL_DropDown_Panel::DropDownData> texts = entries;
    for (auto& entry : texts)
        entry.text = LocalizationDB::Dynamic(entry.text);
    return texts;
}

// Follows shop, combo box and panel in turn. A missing link gives a default value, whose type
// SelectComboBoxItem checks before using it.
QeDropDownValue CurrentSelection(QeUIL_ShopPart& part)
{
    QeUIL_Shop* shop = ShopOf(part);
    QeUIL_SimpleComboBox* box = shop != nullptr ? shop->p_shopComboBox() : nullptr;
    QeUIL_DropDown_Panel* panel = box != nullptr ? box->p_dropDownPanel() : nullptr;
    return panel != nullptr ? panel->p_curSelectedType() : QeDropDownValue();
}

// The skin types the player holds, read once per filter rather than once per comparison.
std::unordered_set<int32_t> OwnSkinTypes()
{
    std::unordered_set<int32_t> types;
    // Without a list the set stays empty, and a skin that needs a base skin then counts as lacking
    // it.
    if (const auto& own = QeProductManager::Instance().GetOwnSkinList())
        for (const M::CharacterSkin& skin : *own)
            types.insert(skin.characterSkinType);
    return types;
}

// Sorts by keys computed once per element; equal keys keep their order.
template <class T, class Key> void SortByKey(std::vector<T>& list, Key key)
{
    using K = decltype(key(list.front()));
    // The decltype above does not evaluate front(), so an empty list is allowed. Lists of zero or
    // one element are left as they are.
    if (list.size() < 2)
        return;
    // Pairs each key with the element's old index and sorts the pairs by key alone. For elements
    // a, b, c with keys 2, 1, 1 the pairs (2,0), (1,1), (1,2) become (1,1), (1,2), (2,0), which
    // gives b, c, a. The keys used here involve table lookups and list scans, so computing them
    // inside the comparison would repeat that work many times.
    std::vector<std::pair<K, size_t>> keys;
    keys.reserve(list.size());
    for (size_t index = 0; index < list.size(); ++index)
        keys.emplace_back(key(list[index]), index);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // Each index occurs once among the pairs, so no element is moved from twice.
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const auto& entry : keys)
        sorted.push_back(std::move(list[entry.second]));
    list = std::move(sorted);
}

// INT32_MAX marks a product without a voice row, or a product table that is not loaded. It sorts
// such products to the end and tells OwnsVoiceCharacter that there is no skin to look up.
int32_t SkinCodeOf(const M::Product& product)
{
    const ProductDB* products = GameDB::product.get();
    const CharacterVoiceType* voice =
        products != nullptr ? products->FindCharacterVoice(product.goods.subType()) : nullptr;
    return voice != nullptr ? voice->p_skinCode : INT32_MAX;
}

// A voice whose skin names no character counts as one of a character the player does not own.
bool OwnsVoiceCharacter(const M::Product& product)
{
    // Goes from the product to its voice row, from there to the skin code, then to the character
    // class and its number. The INT32_MAX marker is tested first, so it is not looked up as if it
    // were a skin type.
    const int32_t skinCode = SkinCodeOf(product);
    const CharacterDB* characters = GameDB::character.get();
    const CharacterClassData* character = skinCode != INT32_MAX && characters != nullptr
                                              ? characters->FindClassDataBySkinType(skinCode, true)
                                              : nullptr;
    return character != nullptr && QeProductManager::Instance().IsOwnCharacter(character->characterNum);
}
} // namespace

// ---- Skins ----

const std::vector<QeUIL_DropDown_Panel::DropDownData>& QeUIL_ShopPart_Skin::ComboBoxItemList()
{
    // Built once, on the first call. The texts are keys for Localised, and each value carries its
    // enum type, which SelectComboBoxItem relies on to recognise it.
    static const std::vector<QeUIL_DropDown_Panel::DropDownData> entries{
        {SkinFilter::ALL, "전체 보기"},
        {SkinFilter::BUY, "구입할 수 있는 스킨만 보기"},
        {SkinFilter::OWN, "보유하고 있는 스킨만 보기"},
        {SkinFilter::SALE, "세일하고 있는 스킨만 보기"},
    };
    return entries;
}

// The view is at hand here, so the template is set at once; the voice pack part sets its own from
// Start or _ChangePart.
void QeUIL_ShopPart_Skin::Init(QeUIScrollView* scrollView)
{
    QeUIL_ShopPart::Init(scrollView);
    SetCellTemplate(scrollView);
}

// The cache is filled before the shop receives the callback, because a selection made through it
// reads the cache.
void QeUIL_ShopPart_Skin::_ChangePart()
{
    CacheAllGemSkinList();
    QeUIL_ShopPart::_ChangePart();
    const engine::Ref<QeUIL_ShopPart_Skin> self(this);
    if (QeUIL_Shop* shop = ShopOf(*this))
        shop->ShowWrapContentCategory(LocalizationDB::Dynamic("스킨"), Localised(ComboBoxItemList()),
                                      [self](QeDropDownValue value)
                                      {
                                          if (QeUIL_ShopPart_Skin* part = self.Get())
                                              part->SelectComboBoxItem(value);
                                      });
}

// Keeps the skins whose selling product is bought with gems. The ALL and BUY filters work on this
// cache, while OWN and SALE read the manager's lists. It is cleared before the checks, so a
// missing list or table leaves it empty and not out of date.
void QeUIL_ShopPart_Skin::CacheAllGemSkinList()
{
    _cacheAllGemSkinList.clear();
    const auto& all = QeProductManager::Instance().GetAllSkinList();
    const ProductDB* products = GameDB::product.get();
    if (!all || products == nullptr)
        return;
    // One pass over the products rather than one per skin: the catalogue holds thousands.
    const std::unordered_map<int32_t, const M::Product*> selling = products->FindAllCharacterSkins();
    for (const M::CharacterSkin& skin : *all)
    {
        const auto found = selling.find(skin.characterSkinType);
        const M::Product* product = found != selling.end() ? found->second : nullptr;
        // A skin that no product sells is logged and left out, and the loop goes on with the rest.
        if (product == nullptr)
        {
            QeLogger::LogError("NULL => Skin Product [Skin Type - {0}]", skin.characterSkinType);
            continue;
        }
        if (product->purchaseMethod == M::PurchaseMethod::GEM)
            _cacheAllGemSkinList.push_back(skin);
    }
}

// Must stay a strict less-than, as std::stable_sort requires; a comparison that is true for equal
// skin types would break it.
bool QeUIL_ShopPart_Skin::SkinDefaultSortRule(const M::CharacterSkin& x, const M::CharacterSkin& y)
{
    return x.characterSkinType < y.characterSkinType;
}

// ALL sorts by its own keys and returns early. BUY, OWN and SALE collect in source order and share
// the sort by skin type after the switch.
std::vector<M::CharacterSkin> QeUIL_ShopPart_Skin::Filter(QeE_SkinFilteringType type,
                                                          const std::vector<M::CharacterSkin>& gemSkins)
{
    std::vector<M::CharacterSkin> list;
    const QeProductManager& catalogue = QeProductManager::Instance();
    const CharacterDB* characters = GameDB::character.get();
    switch (type)
    {
    case SkinFilter::ALL:
    {
        list = gemSkins;
        const std::unordered_set<int32_t> own = OwnSkinTypes();
        // Owned characters first, then skins still to get, then those whose base skin is held
        // (or that need none), then by skin type. False sorts before true.
        SortByKey(list,
                  [&](const M::CharacterSkin& skin)
                  {
                      // For an owned character, unowned skin 20 with its base held gives (false,
                      // false, false, 20) and comes before unowned skin 10 without its base,
                      // (false, false, true, 10). Both come before skins already held, (false,
                      // true, ...), and before skins of characters not owned, (true, ...).
                      const bool baseMissing = skin.parentSkin != 0 && own.count(skin.parentSkin) == 0;
                      return std::make_tuple(!catalogue.IsOwnCharacter(skin.characterClass), skin.owned,
                                             baseMissing, skin.characterSkinType);
                  });
        // Returns from here because the sort after the switch would replace this order with plain
        // skin type order.
        return list;
    }
    case SkinFilter::BUY:
    {
        const std::unordered_set<int32_t> own = OwnSkinTypes();
        for (const M::CharacterSkin& skin : gemSkins)
        {
            // To be listed, a skin must not be held, its character must be owned, and its base
            // skin must be held or not needed.
            if (skin.owned || !catalogue.IsOwnCharacter(skin.characterClass))
                continue;
            // The base skin is taken from the character table's row, whereas ALL reads it from the
            // skin record. A skin without a row is left out, so with no character table the result
            // is empty.
            const CharacterSkinData* row =
                characters != nullptr ? characters->FindSkinData(skin.characterSkinType) : nullptr;
            if (row == nullptr)
                continue;
            if (row->p_parentSkin() == 0 || own.count(row->p_parentSkin()) != 0)
                list.push_back(skin);
        }
        break;
    }
    case SkinFilter::OWN:
        if (const auto& own = catalogue.GetOwnSkinList())
            for (const M::CharacterSkin& skin : *own)
            {
                // Starts from the held skins and not from the gem cache, so a skin sold by another
                // method can appear. Default skins and grades other than Uncommon are dropped.
                const CharacterSkinData* row =
                    characters != nullptr ? characters->FindSkinData(skin.characterSkinType) : nullptr;
                if (row != nullptr && !row->p_defaultSkin() &&
                    row->p_grade() == CharacterSkinData::QeE_GRADE::Uncommon)
                    list.push_back(skin);
            }
        break;
    case SkinFilter::SALE:
        // A skin without a selling product is never on sale.
        if (const auto& all = catalogue.GetAllSkinList(); all && GameDB::product)
        {
            // Looks through the full skin list, so a promoted skin is listed whatever its purchase
            // method. The map is built once and then gives the product of each skin directly.
            const std::unordered_map<int32_t, const M::Product*> selling =
                GameDB::product->FindAllCharacterSkins();
            for (const M::CharacterSkin& skin : *all)
                if (const auto found = selling.find(skin.characterSkinType);
                    found != selling.end() && catalogue.GetPromotion(found->second->productId) != nullptr)
                    list.push_back(skin);
        }
        break;
    // A value outside the four filters gives an empty list.
    default:
        return list;
    }
    std::stable_sort(list.begin(), list.end(), SkinDefaultSortRule);
    return list;
}

// The combo box belongs to the shop and not to this part, so the value's type is tested before it
// is read. A value of another type is logged and the list on view stays as it is.
void QeUIL_ShopPart_Skin::SelectComboBoxItem(QeDropDownValue value)
{
    if (!value.Is<QeE_SkinFilteringType>())
    {
        QeLogger::LogError("[QeUIL_ShopPart_Skin.SelectComboBoxItem] type not same.");
        return;
    }
    // A fresh list object: the view re-sorts and lays out a list it has not seen.
    _filteredSkinList = std::make_shared<std::vector<M::CharacterSkin>>(
        Filter(value.As<QeE_SkinFilteringType>(), _cacheAllGemSkinList));
    SetData();
}

// A view that is gone skips just the handover; the base class step runs either way.
void QeUIL_ShopPart_Skin::SetData()
{
    if (QeUIScrollView* view = _bindScrollView.Get())
        view->SetData(_filteredSkinList, true);
    QeUIL_ShopPart::SetData();
}

// The cache must be rebuilt before the filter runs, or ALL and BUY would show the old skins. The
// selection is read when the answer arrives, so a filter changed during the request is respected.
void QeUIL_ShopPart_Skin::OnRefresh()
{
    const engine::Ref<QeUIL_ShopPart_Skin> self(this);
    CharacterApi::RequestAllCharacterSkinList(
        [self](std::shared_ptr<CharacterApi::SkinsResult>)
        {
            QeUIL_ShopPart_Skin* part = self.Get();
            if (part == nullptr)
                return;
            part->CacheAllGemSkinList();
            part->SelectComboBoxItem(CurrentSelection(*part));
        });
}

// ---- Voice packs ----

const std::vector<QeUIL_DropDown_Panel::DropDownData>& QeUIL_ShopPart_VoicePack::ComboBoxItemList()
{
    // The texts are keys here too. There is no sale filter for voice packs.
    static const std::vector<QeUIL_DropDown_Panel::DropDownData> entries{
        {VoiceFilter::ALL, "전체 보기"},
        {VoiceFilter::BUY, "구입할 수 있는 보이스팩만 보기"},
        {VoiceFilter::OWN, "보유하고 있는 보이스팩만 보기"},
    };
    return entries;
}

// Covers the case where the first frame comes before the part is opened; otherwise _ChangePart has
// already set the template.
void QeUIL_ShopPart_VoicePack::Start()
{
    EnsureCellTemplate();
}

// The flag is raised before the attempt, so Start and _ChangePart together make a single one, and
// a missing template is logged once.
void QeUIL_ShopPart_VoicePack::EnsureCellTemplate()
{
    if (_cellTemplateSet)
        return;
    _cellTemplateSet = true;
    SetCellTemplate(_bindScrollView.Get());
}

// Both lists are copies taken at this moment, so a pack bought later counts as held only after the
// next opening or refresh. Without an inventory the own list is empty and each pack counts as
// still to get.
void QeUIL_ShopPart_VoicePack::ReadLists()
{
    _voicePackList.clear();
    if (const ProductDB* products = GameDB::product.get())
        for (const M::Product* product : products->FindAllByType(M::GoodsType::CHARACTER_VOICE))
            if (product != nullptr)
                _voicePackList.push_back(*product);
    const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager();
    _ownVoicePackList = inventory ? inventory->GetInvenGoodsList(M::GoodsType::CHARACTER_VOICE)
                                  : std::vector<M::InvenGoods>();
}

void QeUIL_ShopPart_VoicePack::_ChangePart()
{
    // The part may open before its first frame has started it: its rows need the cell first.
    EnsureCellTemplate();
    QeUIL_ShopPart::_ChangePart();
    // Must come before the callback is handed over, since a selection filters the lists read here.
    ReadLists();
    const engine::Ref<QeUIL_ShopPart_VoicePack> self(this);
    if (QeUIL_Shop* shop = ShopOf(*this))
        shop->ShowWrapContentCategory(LocalizationDB::Dynamic("GoodsType/Name/CHARACTER_VOICE"),
                                      Localised(ComboBoxItemList()),
                                      [self](QeDropDownValue value)
                                      {
                                          if (QeUIL_ShopPart_VoicePack* part = self.Get())
                                              part->SelectComboBoxItem(value);
                                      });
}

// The subtype alone is enough to match, because the own list was requested for CHARACTER_VOICE
// goods only. Each call scans that list, which is why ALL computes its keys once per product.
bool QeUIL_ShopPart_VoicePack::IsHeld(const M::Product& product) const
{
    return std::any_of(_ownVoicePackList.begin(), _ownVoicePackList.end(),
                       [&product](const M::InvenGoods& goods)
                       { return goods.subType() == product.goods.subType(); });
}

// Products without a voice row share INT32_MAX: they go last and, under the stable sort, keep
// their order among themselves.
bool QeUIL_ShopPart_VoicePack::VoicePackDefaultSortRule(const M::Product& x, const M::Product& y)
{
    return SkinCodeOf(x) < SkinCodeOf(y);
}

void QeUIL_ShopPart_VoicePack::SelectComboBoxItem(QeDropDownValue value)
{
    if (!value.Is<QeE_VoicePackFilteringType>())
    {
        QeLogger::LogError("[QeUIL_ShopPart_VoicePack.SelectComboBoxItem] type not same.");
        return;
    }
    // Filled completely before it replaces the list on view, and a new object for each selection,
    // as on the skin page.
    auto list = std::make_shared<std::vector<M::Product>>();
    switch (value.As<QeE_VoicePackFilteringType>())
    {
    case VoiceFilter::ALL:
        *list = _voicePackList;
        // Packs still to get first, gem packs before the others, owned characters first, then
        // by skin code. False sorts before true.
        SortByKey(*list,
                  [this](const M::Product& product)
                  {
                      // A gem pack still to get for an owned character with skin code 300 gives
                      // (false, false, false, 300). It comes before one with code 100 whose
                      // character is not owned, (false, false, true, 100), then come packs not
                      // sold for gems, (false, true, ...), and held packs, (true, ...), close the
                      // list.
                      return std::make_tuple(IsHeld(product),
                                             product.purchaseMethod != M::PurchaseMethod::GEM,
                                             !OwnsVoiceCharacter(product), SkinCodeOf(product));
                  });
        break;
    case VoiceFilter::BUY:
        // These are the packs whose first three keys under ALL would be false.
        for (const M::Product& product : _voicePackList)
            if (product.purchaseMethod == M::PurchaseMethod::GEM && !IsHeld(product) &&
                OwnsVoiceCharacter(product))
                list->push_back(product);
        std::stable_sort(list->begin(), list->end(), VoicePackDefaultSortRule);
        break;
    case VoiceFilter::OWN:
        // Starts from the inventory, so goods without a matching product are left out, and two
        // goods of the same subtype give two entries.
        if (const ProductDB* products = GameDB::product.get())
            for (const M::InvenGoods& goods : _ownVoicePackList)
                if (const M::Product* product =
                        products->FindType(M::GoodsType::CHARACTER_VOICE, goods.subType()))
                    list->push_back(*product);
        std::stable_sort(list->begin(), list->end(), VoicePackDefaultSortRule);
        break;
    }
    _filteredVoicePackList = std::move(list);
    SetData();
}

void QeUIL_ShopPart_VoicePack::SetData()
{
    if (QeUIScrollView* view = _bindScrollView.Get())
        view->SetData(_filteredVoicePackList, true);
    QeUIL_ShopPart::SetData();
}

// Rereads the product table and the inventory directly, without a request, so no callback or
// reference to the part is needed.
void QeUIL_ShopPart_VoicePack::OnRefresh()
{
    ReadLists();
    SelectComboBoxItem(CurrentSelection(*this));
}
