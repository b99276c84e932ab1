#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"
#include "model/records/PurchaseMethod.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <vector>

class QeUIScrollView;
class QeUIL_ExpiredTimeLabel;
namespace Varnholt::Model
{
struct Product;
}
namespace engine::ui
{
class UILabel;
}

// The mileage and credit exchanges of the draw screen: a filter by goods kind and the catalogue's
// products of the method, each a goods cell that opens the buy dialog. The mileage exchange shows
// how long it stays open: as long as the season draw, else the pass draw. Main thread only.
class QeUIL_Technology_MileageAndCredit : public engine::Component
{
public:
    void UpdateData(Varnholt::Model::PurchaseMethod purchaseMethod);
    void SelectDropDown(QeDropDownValue type);
    void OnClick_Btn_DropDown();

    // The filter's entries for the products on sale of the method.
    static std::vector<QeUIL_DropDown_Panel::DropDownData>
    DropDownEntries(Varnholt::Model::PurchaseMethod method);
    // The products the filter keeps, in the list's order.
    static std::vector<Varnholt::Model::Product> FilteredProducts(Varnholt::Model::PurchaseMethod method,
                                                                  Varnholt::Model::GoodsType type);
    Varnholt::Model::PurchaseMethod p_curPurchaseMethod() const { return _curPurchaseMethod; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowMileageTime();

    engine::Ref<engine::ui::UILabel> _selectedDropBoxLabel;
    engine::Ref<QeUIL_DropDown_Panel> _dropDown;
    engine::Ref<QeUIL_ExpiredTimeLabel> _mileageTimeLabel;
    engine::Ref<QeUIScrollView> _scrollView;
    Varnholt::Model::PurchaseMethod _curPurchaseMethod = Varnholt::Model::PurchaseMethod::MILEAGE;
    std::vector<QeUIL_DropDown_Panel::DropDownData> _entries;
    bool _started = false;
};
