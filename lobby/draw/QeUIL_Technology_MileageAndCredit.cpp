/*
 * Fills a filterable list of exchange products for one purchase method. UpdateData is the entry:
 * it wakes the view, binds the row template, sets the mileage time, builds the filter's entries
 * and then selects the show-all entry. A selection goes through SelectDropDown, which asks
 * FilteredProducts for a fresh list under the stored method and hands it to the scroll view. The
 * view keeps the entries and the method but no product list, so a new selection picks up what is
 * on sale at that moment.
 */
#include "lobby/draw/QeUIL_Technology_MileageAndCredit.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "model/records/Product.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <chrono>

namespace
{
using Varnholt::Model::GoodsType;
using Varnholt::Model::GoodsTypeExtension;
using Varnholt::Model::Product;
using Varnholt::Model::PurchaseMethod;

bool InDisplayOrder(GoodsType type)
{
    const auto& order = GoodsTypeExtension::sortOrder;
    return std::find(order.begin(), order.end(), type) != order.end();
}

bool IsSkin(GoodsType type)
{
    return type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN;
}

// NONE stands for no filter and reads as the show-all entry. CHARACTER_SKIN has a key of its own;
// the other types take theirs from the enumerator, such as GoodsType/Name/AVATAR, so renaming an
// enumerator changes the key.
std::string EntryText(GoodsType type)
{
    if (type == GoodsType::NONE)
        return LocalizationDB::Dynamic("전체 보기");
    if (type == GoodsType::CHARACTER_SKIN)
        return LocalizationDB::Dynamic("한정 스킨");
    return LocalizationDB::Dynamic("GoodsType/Name/" + std::string(engine::Enum<GoodsType>::Name(type)));
}
} // namespace

void QeUIL_Technology_MileageAndCredit::Awake()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Label_DropDown", _selectedDropBoxLabel);
    (void)QeOverlayChildren::Find(self, "UIL_DropDown_View", _dropDown);
    (void)QeOverlayChildren::Find(self, "Label_Time", _mileageTimeLabel);
    (void)QeOverlayChildren::Find(self, "ScrollView", _scrollView);
    const engine::Ref<QeUIL_Technology_MileageAndCredit> me(this);
    (void)QeUIButton::EventClick(self, "Button_DropDown",
                                 [me]
                                 {
                                     if (QeUIL_Technology_MileageAndCredit* view = me.Get())
                                         view->OnClick_Btn_DropDown();
                                 });
    if (QeUIL_DropDown_Panel* dropDown = _dropDown.Get())
        dropDown->SetItemClickCallback(
            [me](QeDropDownValue value)
            {
                if (QeUIL_Technology_MileageAndCredit* view = me.Get())
                    view->SelectDropDown(value);
            });
}

void QeUIL_Technology_MileageAndCredit::Start()
{
    if (_started)
        return;
    // UpdateData calls this directly and the engine calls it again later, so the flag lets the
    // first call do the work. It is set before the load, which means a missing template is logged
    // once and not tried again.
    _started = true;
    if (QeUIScrollView* view = _scrollView.Get())
    {
        if (auto row =
                QeResourceManager::Instance().LoadPrefab("UIL_Technology_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(
                "[QeUIL_Technology_MileageAndCredit] the row template UIL_Technology_Item is missing");
    }
}

void QeUIL_Technology_MileageAndCredit::UpdateData(PurchaseMethod purchaseMethod)
{
    Owner()->SetActive(true);
    // Filled in the frame it is first shown (which wakes it), before its own Start would run.
    Start();
    QeOverlayChildren::SetActive(_dropDown, false);
    QeOverlayChildren::SetActive(_mileageTimeLabel, false);
    _curPurchaseMethod = purchaseMethod;
    if (purchaseMethod == PurchaseMethod::MILEAGE)
        ShowMileageTime();
    // _entries must be stored before the selection, because SelectDropDown reads the button's text
    // from it. Starting with NONE drops a filter left by the previous method.
    _entries = DropDownEntries(purchaseMethod);
    if (QeUIL_DropDown_Panel* dropDown = _dropDown.Get())
        dropDown->SetData(_entries, engine::ui::TextAlignment::Left);
    SelectDropDown(GoodsType::NONE);
}

void QeUIL_Technology_MileageAndCredit::ShowMileageTime()
{
    QeUIL_ExpiredTimeLabel* label = _mileageTimeLabel.Get();
    if (label == nullptr)
        return;
    engine::json::Instant closing{};
    const ProductDB* table = GameDB::product.get();
    bool any = false;
    // The first kind on schedule wins, so the season draw's end is used even when the other draw
    // runs longer. Without a table, or with neither draw open, the fixed text below is shown.
    for (QeE_ROULETTE_TYPE kind : {QeE_ROULETTE_TYPE::SEASON_ROULETTE, QeE_ROULETTE_TYPE::ILVENNE_ROULETTE})
        if (table != nullptr && table->CheckSchedule(kind))
        {
            closing = table->GetExpiredTime(kind);
            any = true;
            break;
        }
    const auto now = engine::Services::WallClock()->UtcNow();
    // Under 24 hours the countdown gives way to a fixed text: 30 hours left runs the timer, 23
    // hours or a closing time already past does not. The timer is stopped first, so one left from
    // an earlier showing does not go on behind the text.
    if (!any || closing - now < std::chrono::hours(24))
    {
        label->Owner()->SetActive(true);
        label->StopTimer();
        label->SetLabel(LocalizationDB::Dynamic("TECH_SEASON&ILVENNE_ROULETTE_EXFIRED"));
        return;
    }
    label->SetTimer(closing, false, true);
}

std::vector<QeUIL_DropDown_Panel::DropDownData>
QeUIL_Technology_MileageAndCredit::DropDownEntries(PurchaseMethod method)
{
    std::vector<GoodsType> types;
    for (const Product& product : QeProductManager::Instance().GetAvailableProducts(method))
    {
        const GoodsType type = product.goods.goodsType();
        if (type != GoodsType::NONE && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    // Live2D skins share the character skin entry when both kinds are on sale, and
    // FilteredProducts lists both under it. Products of AVATAR, LIVE2D_SKIN, CHARACTER_SKIN and
    // AVATAR leave two types, thus three entries with the show-all one, which is put in after the
    // sort to stay first.
    if (std::find(types.begin(), types.end(), GoodsType::CHARACTER_SKIN) != types.end())
        std::erase(types, GoodsType::LIVE2D_SKIN);
    std::stable_sort(types.begin(), types.end(),
                     [](GoodsType x, GoodsType y) { return GoodsTypeExtension::Compare(x, y) < 0; });
    std::vector<QeUIL_DropDown_Panel::DropDownData> entries{{GoodsType::NONE, EntryText(GoodsType::NONE)}};
    for (GoodsType type : types)
        entries.push_back({type, EntryText(type)});
    return entries;
}

std::vector<Product> QeUIL_Technology_MileageAndCredit::FilteredProducts(PurchaseMethod method,
                                                                         GoodsType type)
{
    // A type missing from sortOrder filters nothing, just like NONE. Either skin type keeps both
    // skin kinds. The product id breaks ties within a type, so the list does not depend on the
    // order in which the manager returns its products.
    std::vector<Product> products = QeProductManager::Instance().GetAvailableProducts(method);
    if (type != GoodsType::NONE && InDisplayOrder(type))
        std::erase_if(products,
                      [type](const Product& product)
                      {
                          const GoodsType own = product.goods.goodsType();
                          return IsSkin(type) ? !IsSkin(own) : own != type;
                      });
    std::stable_sort(products.begin(), products.end(),
                     [](const Product& x, const Product& y)
                     {
                         const int order =
                             GoodsTypeExtension::Compare(x.goods.goodsType(), y.goods.goodsType());
                         if (order != 0)
                             return order < 0;
                         return x.productId < y.productId;
                     });
    return products;
}

void QeUIL_Technology_MileageAndCredit::SelectDropDown(QeDropDownValue value)
{
    // The panel's value can carry another type than GoodsType; such a value leaves the filter and
    // the list as they are.
    if (!value.Is<GoodsType>())
        return;
    const GoodsType type = value.As<GoodsType>();
    for (const auto& entry : _entries)
        if (entry.type == value)
            if (engine::ui::UILabel* label = _selectedDropBoxLabel.Get())
                label->SetText(entry.text);
    // Handed over in a shared pointer, so the products outlive this call for as long as the scroll
    // view holds them.
    auto products = std::make_shared<std::vector<Product>>(FilteredProducts(_curPurchaseMethod, type));
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::move(products), true);
}

void QeUIL_Technology_MileageAndCredit::OnClick_Btn_DropDown()
{
    if (QeUIL_DropDown_Panel* dropDown = _dropDown.Get())
        dropDown->Owner()->SetActive(!dropDown->Owner()->ActiveSelf());
}
