/*
 * Collects the packs to advertise, sorts them and pages through them one at a time. SetData does a
 * whole rebuild: list, sort, banner objects, dots, then the first page. Cursor clicks, swipes and
 * the timed advance all end in SetBannerData, which settles the index, redraws and starts the wait
 * for the next advance. Banners of one kind share one object in _bannerDic, so paging between two
 * of them redraws that object. Init has to run before SetData, since it finds the parents that
 * banners and dots are made under.
 */
#include "lobby/shop/QeUIL_ShopBannerViewer.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SmallTables.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "lobby/event/banner/BannerPaging.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUI_Dot.h"

#include <algorithm>
#include <charconv>

namespace M = Varnholt::Model;
using BannerType = QeUIL_ShopBannerViewer::QeE_BANNER_TYPE;

namespace
{
// Null stands for a kind without a template. CreateBannerItems skips None before calling this, and
// must, because it appends the result to a std::string.
const char* TemplateOf(BannerType type)
{
    switch (type)
    {
    case BannerType::Normal:
        return "UIL_ShopBannerItem_Normal";
    case BannerType::SkinPack:
        return "UIL_ShopBannerItem_SkinPack";
    default:
        return nullptr;
    }
}

// A pack's character goods names its class by the subtype read as a number.
std::optional<int32_t> CharacterClassOf(const M::Goods& goods)
{
    if (goods.goodsType() != M::GoodsType::CHARACTER)
        return std::nullopt;
    const std::string& subType = goods.subType();
    int32_t characterClass = 0;
    // The whole text has to be a number: "12" gives 12, while "12a" stops before the end and an
    // empty text is an error, so both give no class.
    const auto [end, error] =
        std::from_chars(subType.data(), subType.data() + subType.size(), characterClass);
    if (error != std::errc() || end != subType.data() + subType.size())
        return std::nullopt;
    return characterClass;
}

// Trial characters do not count as held, and the grade has to equal FIVE_STAR exactly.
bool IsHaveFiveStartCharacter(int32_t characterClass)
{
    const std::vector<M::Character>& owned = QeProductManager::Instance().GetOwnCharacterList();
    return std::any_of(owned.begin(), owned.end(),
                       [characterClass](const M::Character& character)
                       {
                           return character.characterClass == characterClass &&
                                  character.characterPurchaseType != M::CharacterPurchaseType::TRIAL &&
                                  character.characterGrade == M::CharacterGrade::FIVE_STAR;
                       });
}
} // namespace

// The skin test comes first, so a product that also passes a later test still gets the skin
// layout. None means that no banner object is made for the product, though its entry stays in the
// list with its page and dot.
BannerType QeUIL_ShopBannerViewer::GetBannerType(ProductName productName)
{
    if (QeProductConfig::IsActuationSkinProduct(productName))
        return BannerType::SkinPack;
    if (QeProductConfig::IsLeagueUpProduct(productName) || QeProductConfig::IsDailyPackage(productName))
        return BannerType::Normal;
    switch (productName)
    {
    case ProductName::BEGINNERS_PACK:
    case ProductName::CHARACTER_PACK2:
    case ProductName::NEW_CHARACTER_PACK:
        return BannerType::Normal;
    default:
        return BannerType::None;
    }
}

// This is a strict order, as std::sort requires: two banners equal in begin and order number
// compare false both ways, and their relative place is then unspecified. With begins 10 and 20 the
// banner of 20 comes first; with equal begins, order number 1 comes before 3.
bool QeUIL_ShopBannerViewer::SortBanner(const BannerInfo& x, const BannerInfo& y)
{
    const engine::json::Instant xBegin = x.GetBeginTime();
    const engine::json::Instant yBegin = y.GetBeginTime();
    if (xBegin != yBegin)
        return xBegin > yBegin;
    return x.bannerConfig.GetOrderNum() < y.bannerConfig.GetOrderNum();
}

bool QeUIL_ShopBannerViewer::IsPurchased(ProductName productName)
{
    const std::string& productId = QeProductConfig::GetProductId(productName);
    // A recorded purchase settles it for either pack. Only CHARACTER_PACK2 has a second way to
    // count as sold out, through the characters already held.
    if (QeProductManager::Instance().IsPurchasedProduct(productId))
        return true;
    if (productName != ProductName::CHARACTER_PACK2)
        return false;
    const ProductDB* products = GameDB::product.get();
    const M::Product* product = products != nullptr ? products->Find(productId) : nullptr;
    // The product's own goods only point at the pack: their subtype is the key of the pack data
    // that lists the contents. If the catalogue, product or pack data is missing, the pack stays
    // on sale.
    const PackData* pack = product != nullptr ? products->FindPackData(product->goods.subType()) : nullptr;
    if (pack == nullptr)
        return false;
    // Nothing left to gain: every character of the pack is already held at five stars.
    return std::all_of(pack->goodsList.begin(), pack->goodsList.end(),
                       [](const M::Goods& goods)
                       {
                           // Goods that are no character, or whose subtype is no number, give no
                           // class and so keep the pack on sale.
                           const std::optional<int32_t> characterClass = CharacterClassOf(goods);
                           return characterClass && IsHaveFiveStartCharacter(*characterClass);
                       });
}

void QeUIL_ShopBannerViewer::Init()
{
    QeUIL_ShopCategoryItem::Init();
    engine::SceneObject* root = Owner();
    _touchGesture = engine::Ref<TouchGesture>(root->GetComponentInChildren<TouchGesture>(true));
    // A template without a gesture component gets one here, so SetData has something to watch for
    // swipes.
    if (!_touchGesture)
        _touchGesture = engine::Ref<TouchGesture>(root->AddComponent<TouchGesture>());
    _bannerListObjTr = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "BannerList"));
    if (engine::SceneObject* grid = QeObjectFinder::FindChild(root, "DotGrid"))
        _dotGrid = engine::Ref<engine::ui::UIGrid>(grid->GetComponent<engine::ui::UIGrid>());
    // A missing parent is only logged. CreateBannerItems and ShowDots test for it again and make
    // nothing.
    if (!_bannerListObjTr || !_dotGrid)
        QeLogger::LogError("[QeUIL_ShopBannerViewer.Init] BannerList or DotGrid missing in " + root->Name());
    // The click handlers hold a Ref instead of the bare pointer and ask it at each click, so a
    // click does nothing once the Ref yields null.
    const engine::Ref<QeUIL_ShopBannerViewer> self(this);
    (void)QeUIButton::EventClick(root, "Btn_RightCursor",
                                 [self]
                                 {
                                     if (QeUIL_ShopBannerViewer* viewer = self.Get())
                                         viewer->OnClickRightCursor();
                                 });
    (void)QeUIButton::EventClick(root, "Btn_LeftCursor",
                                 [self]
                                 {
                                     if (QeUIL_ShopBannerViewer* viewer = self.Get())
                                         viewer->OnClickLeftCursor();
                                 });
}

void QeUIL_ShopBannerViewer::OnDisable()
{
    Clear();
}

// Stops what would turn pages unasked, but keeps the list, index, dots and banner objects. Nothing
// resumes by itself afterwards: SetData sets up both again, and SetBannerData the advance alone.
void QeUIL_ShopBannerViewer::Clear()
{
    BannerPaging::StopSwipes(_touchGesture.Get());
    BannerPaging::CancelAdvance(*this, _nextBannerCall);
}

// Null for None, before the first SetData, and for a kind whose template could not be made.
QeUIL_ShopBannerItem_Base* QeUIL_ShopBannerViewer::BannerOf(QeE_BANNER_TYPE type) const
{
    const auto found = _bannerDic.find(type);
    return found != _bannerDic.end() ? found->second.Get() : nullptr;
}

void QeUIL_ShopBannerViewer::SetData(QeE_CATEGORY_TYPE category, const std::any& data)
{
    // Comes before the check, so a refused call ends the swipe watch too.
    BannerPaging::StopSwipes(_touchGesture.Get());
    if (category != QeE_CATEGORY_TYPE::BANNER || data.has_value())
    {
        QeLogger::LogError(
            "[QeUIL_ShopBannerViewer.SetData] Input categoryType is Not BANNER or data is Not Null");
        return;
    }
    Owner()->SetActive(true);
    // The order matters from here on. SetBannerData draws only into banner objects and dots that
    // exist, and index 0 is the newest promotion only once the list is sorted.
    BuildInfoList();
    std::sort(_infoList.begin(), _infoList.end(), SortBanner);
    CreateBannerItems();
    ShowDots();
    SetBannerData(0);
    // An empty list has no page to turn, so swipes are not watched.
    if (!_infoList.empty())
        BannerPaging::WatchSwipes(
            _touchGesture.Get(), *this, [this] { OnClickRightCursor(); }, [this] { OnClickLeftCursor(); });
}

void QeUIL_ShopBannerViewer::BuildInfoList()
{
    _infoList.clear();
    // The fixed packs carry no product, so their begin is the smallest instant and they sort
    // behind any pack with a later promotion begin. Their sold-out state comes from IsPurchased,
    // while the packs added below bring their own isOwned.
    for (ProductName fixed : {ProductName::BEGINNERS_PACK, ProductName::CHARACTER_PACK2})
        _infoList.push_back(BannerInfo{fixed, QeBannerConfig::Find(fixed), std::nullopt, IsPurchased(fixed)});
    auto add = [this](const std::vector<QeBannerConfig::Package>& packages)
    {
        for (const QeBannerConfig::Package& package : packages)
            _infoList.push_back(BannerInfo{package.productName, QeBannerConfig::Find(package.productName),
                                           package.product, package.isOwned});
    };
    add(QeBannerConfig::GetNewCharacterPackageList());
    add(QeBannerConfig::GetPackageList_PromotionPack());
}

// Makes at most one object per kind and keeps it across rebuilds: three Normal packs and one skin
// pack need two objects, and the next SetData makes none.
void QeUIL_ShopBannerViewer::CreateBannerItems()
{
    engine::SceneObject* parent = _bannerListObjTr.Get();
    for (const BannerInfo& info : _infoList)
    {
        const BannerType type = GetBannerType(info.productName);
        if (type == BannerType::None || _bannerDic.count(type) != 0 || parent == nullptr)
            continue;
        QeUIManager& ui = QeUIManager::Instance();
        QeUIL_ShopBannerItem_Base* item = nullptr;
        if (type == BannerType::Normal)
            item = ui.CreateUI<QeUIL_ShopBannerItem_Normal>(parent, TemplateOf(type), false);
        else
            item = ui.CreateUI<QeUIL_ShopBannerItem_SkinPack>(parent, TemplateOf(type), false);
        // No entry is stored on failure, so the next banner of that kind, or the next SetData,
        // tries again.
        if (item == nullptr)
        {
            QeLogger::LogError(std::string("[QeUIL_ShopBannerViewer] no banner template ") +
                               TemplateOf(type));
            continue;
        }
        _bannerDic.emplace(type, engine::Ref<QeUIL_ShopBannerItem_Base>(item));
    }
}

// The dot pool only grows. With five dots from an earlier list and three banners now, dots 0 to 2
// show and 3 and 4 are hidden.
void QeUIL_ShopBannerViewer::ShowDots()
{
    engine::ui::UIGrid* grid = _dotGrid.Get();
    if (grid == nullptr)
        return;
    while (_dotList.size() < _infoList.size())
    {
        auto* dot = QeUIManager::Instance().CreateUI<QeUI_Dot>(grid->Owner(), "UI_Dot");
        if (dot == nullptr)
        {
            QeLogger::LogError("[QeUIL_ShopBannerViewer] no dot template UI_Dot");
            // Without this exit the loop would not end, as the list cannot reach the wanted size.
            break;
        }
        // Named apart, so each dot has a path of its own.
        dot->Owner()->SetName("UI_Dot" + std::to_string(_dotList.size()));
        _dotList.emplace_back(dot);
    }
    for (size_t index = 0; index < _dotList.size(); ++index)
        if (QeUI_Dot* dot = _dotList[index].Get())
            dot->Owner()->SetActive(index < _infoList.size());
    grid->Reposition();
}

// The index may lie one step outside the list, since the cursors pass current minus or plus one
// unchecked. WrapIndex has to bring it into 0 to count - 1, because the result indexes _infoList
// directly. With no banners only the index and the advance are touched.
void QeUIL_ShopBannerViewer::SetBannerData(int index)
{
    const int count = static_cast<int>(_infoList.size());
    _curBannerIdx = BannerPaging::WrapIndex(index, count);
    if (count > 0)
    {
        const BannerInfo& current = _infoList[static_cast<size_t>(_curBannerIdx)];
        const BannerType type = GetBannerType(current.productName);
        for (auto& [kind, item] : _bannerDic)
        {
            QeUIL_ShopBannerItem_Base* banner = item.Get();
            if (banner == nullptr)
                continue;
            // The object is switched on before it is drawn. For a banner of kind None no key
            // matches, so every banner object is hidden while its dot is still selected.
            banner->Owner()->SetActive(kind == type);
            if (kind == type)
                banner->SetData(&current);
        }
        for (size_t dot = 0; dot < _dotList.size(); ++dot)
            if (QeUI_Dot* live = _dotList[dot].Get())
                live->Select(static_cast<int>(dot) == _curBannerIdx);
    }
    // Runs on every page turn, so a banner reached by hand also gets the full 5 seconds. The
    // callback comes back here through OnClickRightCursor, which keeps the strip turning until
    // Clear cancels it.
    BannerPaging::RestartAdvance(
        *this, _nextBannerCall, [this] { OnClickRightCursor(); }, AUTO_SHOW_BANNER_COOLTIME);
}

void QeUIL_ShopBannerViewer::OnClickLeftCursor()
{
    SetBannerData(_curBannerIdx - 1);
}

void QeUIL_ShopBannerViewer::OnClickRightCursor()
{
    SetBannerData(_curBannerIdx + 1);
}
