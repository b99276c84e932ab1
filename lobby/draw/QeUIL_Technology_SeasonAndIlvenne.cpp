/*
 * Runs a draw tab: prices, promotion picture, draw buttons, odds panel and goods preview, along
 * with the row and group widgets that fill the panels. UpdateData stores the draw type and whether
 * it is on sale, and the button handlers work from those. The odds panel and the preview both read
 * the draw's probability list through FindPmf; opening the odds sorts that shared list in place,
 * while the preview copies its goods into groups. A confirmed draw changes the scene and passes
 * size and type to the reveal screen. CheckOnBack closes an open panel.
 */
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/QeUIL_Technology.h"
#include "lobby/draw/QeUIL_TechnologyGacha.h"
#include "lobby/draw/QeUIL_Technology_Item.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/Product.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "resources/QeTextureLoader.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScreenFit.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;
using Varnholt::Model::PurchaseMethod;
using Band = RouletteGoodsGradeExtend::Band;

constexpr engine::Rgba32 kWhite{255, 255, 255, 255};

engine::Color ColorOf(engine::Rgba32 color)
{
    return engine::Color::FromRgba32(color);
}

// Hundredths of a percent, a half to the even neighbour.
double Hundredths(double fraction)
{
    // nearbyint follows the current rounding mode, which by default sends 12.5 to 12 and 13.5 to
    // 14. Both percent texts round here first, so they agree on the digits and the printing has no
    // half left to decide.
    return std::nearbyint(fraction * 10000.0);
}

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text, engine::Rgba32 color)
{
    if (engine::ui::UILabel* widget = label.Get())
    {
        widget->SetText(text);
        widget->SetColor(ColorOf(color));
    }
}

void ErrorBox(const std::string& key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
}

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

void ShowNaviBar(bool shown)
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->UIActive(shown);
}

std::string PriceText(const Product& product)
{
    return LocalizationDB::StringFormat("{0} 소모", static_cast<int64_t>(std::floor(product.price)));
}

// A grade without a table row counts as "0", so the odds panel can still be filled when the table
// is absent.
std::string GradeCredit(const char* grade)
{
    const RouletteGoodsGradeData* row =
        GameDB::product != nullptr ? GameDB::product->FindRouletteGradeData(grade) : nullptr;
    return std::to_string(row != nullptr ? row->credit : 0);
}

RouletteGoodsGradeData GradeRow(const char* grade)
{
    const RouletteGoodsGradeData* row =
        GameDB::product != nullptr ? GameDB::product->FindRouletteGradeData(grade) : nullptr;
    if (row != nullptr)
        return *row;
    // With no row the grade's name alone is filled in, so the name and colour lookups of the
    // summary rows still get a record to work on.
    RouletteGoodsGradeData fallback;
    fallback.grade = grade;
    return fallback;
}

// The groups left out here, LIVE2D_SKIN_TICKET, ANNOUNCE and FURNITURE, keep the order of the
// probability list.
bool SortsInPreview(GoodsType type)
{
    return type == GoodsType::CHARACTER_SKIN || type == GoodsType::BACKGROUND || type == GoodsType::LANTERN ||
           type == GoodsType::AVATAR || type == GoodsType::EMOTICON;
}

// One preview group: the goods type that identifies it, the key of its heading and the key of a
// warning line, null for a group without one.
struct GroupLabels
{
    GoodsType type;
    const char* label;
    const char* warning;
};
// The order of these rows is the order of the groups on screen. A type added here also needs a
// case in PreviewGroups, whose switch drops types it does not list, and the array size has to grow
// with it.
constexpr std::array<GroupLabels, 8> kGroups{{
    {GoodsType::CHARACTER_SKIN, "한정 스킨", "한정 스킨 주의사항"},
    {GoodsType::LIVE2D_SKIN_TICKET, "GoodsType/Name/LIVE2D_SKIN", "라이브 티켓 주의사항"},
    {GoodsType::AVATAR, "GoodsType/Name/AVATAR", nullptr},
    {GoodsType::EMOTICON, "GoodsType/Name/EMOTICON", nullptr},
    {GoodsType::BACKGROUND, "테마", nullptr},
    {GoodsType::ANNOUNCE, "GoodsType/Name/ANNOUNCE", nullptr},
    {GoodsType::LANTERN, "GoodsType/Name/LANTERN", nullptr},
    {GoodsType::FURNITURE, "데코", nullptr},
}};
} // namespace

// ---- Percent texts ----

std::string DrawPercentText::Shortest(double fraction)
{
    // 0.125 becomes 1250 hundredths, prints as 12.50 and is cut to 12.5%; 0.03 prints as 3.00 and
    // loses its dot as well, giving 3%. Zeros are cut only after a dot has been found, since
    // cutting them from a plain 100 would leave 1.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", Hundredths(fraction) / 100.0);
    std::string value = text;
    if (value.find('.') != std::string::npos)
    {
        while (!value.empty() && value.back() == '0')
            value.pop_back();
        if (!value.empty() && value.back() == '.')
            value.pop_back();
    }
    // A tiny negative fraction rounds to negative zero, which prints as -0.00 and is cut down to
    // -0.
    if (value == "-0")
        value = "0";
    return value + "%";
}

std::string DrawPercentText::TwoDecimals(double fraction)
{
    // Keeps both decimals, so the figures of the long list have the same form: 0.03 gives 3.00%
    // and 0.0333 gives 3.33%.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f%%", Hundredths(fraction) * 0.01);
    return text;
}

// ---- Probability rows ----

void QeUIL_Technology_GachaInfo_Item::_Init()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Label_First", _first);
    (void)QeOverlayChildren::Find(self, "Label_Second", _second);
    (void)QeOverlayChildren::Find(self, "Label_Third", _third);
}

void QeUIL_Technology_GachaInfo_Item::SetData(const std::string& firstText, const std::string& secondText,
                                              const std::string& thirdText, engine::Rgba32 color)
{
    SetLabel(_first, firstText, color);
    SetLabel(_second, secondText, color);
    SetLabel(_third, thirdText, color);
}

void QeUIL_Technology_GachaInfo_Item::SetData(const RouletteGoodsGradeData& grade, double percent,
                                              const std::string& credit)
{
    // The share arrives as a fraction of 1 although it is called percent; DrawPercentText does the
    // multiplication. The grade name stays white while the share and the credit take the grade's
    // colour.
    const engine::Rgba32 color = RouletteGoodsGradeExtend::GetLabelColor(grade);
    SetLabel(_first, RouletteGoodsGradeExtend::GetGradeName(grade), kWhite);
    SetLabel(_second, DrawPercentText::Shortest(percent), color);
    SetLabel(_third, credit, color);
}

void QeUIL_Technology_GachaInfo_Item::SetData(const std::any& data)
{
    // Used for the rows of the long list: goods kind, name and share, all three in the grade's
    // colour. Data of another type leaves the row as it was.
    const GachaInfoData* row = DataAs<GachaInfoData>(data);
    if (row == nullptr)
        return;
    const RouletteGoods& goods = row->rouletteGoods;
    SetData(Varnholt::Model::GoodsTypeLookups::GetName(goods.goodsType()),
            Varnholt::Model::GoodsLookups::GetName(goods), DrawPercentText::TwoDecimals(row->percent),
            RouletteGoodsGradeExtend::GetLabelColor(goods.rouletteGoodsGrade));
}

// ---- Preview groups ----

void QeUIL_Technology_Item_Group::_Init()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Table", _table);
    (void)QeOverlayChildren::Find(self, "Label", _label);
    (void)QeOverlayChildren::Find(self, "Label_Warn", _warnLabel);
    (void)QeOverlayChildren::Find(self, "Grid_Item", _grid);
}

void QeUIL_Technology_Item_Group::SetData(const std::any& data)
{
    const GroupData* group = DataAs<GroupData>(data);
    if (group == nullptr)
        return;
    // A group widget can be filled again with other goods, so the warning is hidden before the
    // matching row of kGroups decides whether to bring it back.
    QeOverlayChildren::SetActive(_warnLabel, false);
    for (const GroupLabels& labels : kGroups)
    {
        if (labels.type != group->goodsType)
            continue;
        if (engine::ui::UILabel* label = _label.Get())
            label->SetText(LocalizationDB::Dynamic(labels.label));
        if (labels.warning != nullptr)
        {
            QeOverlayChildren::SetActive(_warnLabel, true);
            if (engine::ui::UILabel* warn = _warnLabel.Get())
                warn->SetText(LocalizationDB::Dynamic(labels.warning));
        }
    }
    engine::ui::UIGrid* grid = _grid.Get();
    // The cells form a pool that grows and does not shrink. After a group of 8, a group of 5 makes
    // nothing new and the loop below switches three cells off. The template is loaded only when
    // cells are lacking.
    if (grid != nullptr && _items.size() < group->rouletteGoods.size())
    {
        auto cell = QeResourceManager::Instance().LoadPrefab("UIL_Technology_Item", QeE_PRELOAD_TYPE::None);
        if (cell == nullptr)
            QeLogger::LogError(
                "[QeUIL_Technology_Item_Group] the cell template UIL_Technology_Item is missing");
        while (cell != nullptr && _items.size() < group->rouletteGoods.size())
        {
            engine::SceneObject* object = cell->Instantiate(grid->Owner());
            if (object == nullptr)
                break;
            object->SetName("UIL_Technology_Item" + std::to_string(_items.size()));
            auto* item = object->GetComponent<QeUIL_Technology_Item>();
            if (item == nullptr)
                item = object->AddComponent<QeUIL_Technology_Item>();
            item->Init();
            _items.emplace_back(item);
        }
    }
    for (size_t i = 0; i < _items.size(); ++i)
    {
        QeUIL_Technology_Item* item = _items[i].Get();
        if (item == nullptr)
            continue;
        const bool used = i < group->rouletteGoods.size();
        item->Owner()->SetActive(used);
        // The pointer is meant for this call only; the cell copies the goods it points to.
        if (used)
            item->SetData(std::any(&group->rouletteGoods[i]));
    }
    if (grid != nullptr)
        grid->Reposition();
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
}

// ---- The view ----

void QeUIL_Technology_SeasonAndIlvenne::Awake()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Texture_Promotion", _promotionTexture);
    if (engine::SceneObject* back = QeOverlayChildren::Child(self, "Button_Back"))
        _backBtnObj = engine::Ref<engine::SceneObject>(back);
    // Both draw buttons have a child called Label_Money, so each label is searched for under its
    // own button.
    if (engine::SceneObject* one = QeOverlayChildren::Child(self, "Button_Gacha_One"))
        (void)QeOverlayChildren::Find(one, "Label_Money", _gachaOneMoneyLabel);
    if (engine::SceneObject* eleven = QeOverlayChildren::Child(self, "Button_Gacha_Eleven"))
        (void)QeOverlayChildren::Find(eleven, "Label_Money", _gachaElevenMoneyLabel);
    if (engine::SceneObject* info = QeOverlayChildren::Child(self, "Info"))
    {
        _infoObj = engine::Ref<engine::SceneObject>(info);
        (void)QeOverlayChildren::Find(info, "UIL_Technology_GachaInfoItem_Info", _info_gachaInfoItems[0]);
        (void)QeOverlayChildren::Find(info, "UIL_Technology_GachaInfoItem_Info_02", _info_gachaInfoItems[1]);
        (void)QeOverlayChildren::Find(info, "UIL_Technology_GachaInfoItem_Legend", _legend_gachaInfoItem);
        (void)QeOverlayChildren::Find(info, "UIL_Technology_GachaInfoItem_Epic", _epic_gachaInfoItem);
        (void)QeOverlayChildren::Find(info, "UIL_Technology_GachaInfoItem_Rare", _rare_gachaInfoItem);
        (void)QeOverlayChildren::Find(info, "ScrollView", _infoScrollView);
        (void)QeUIManager::Instance().SetUILabel(info, "Label_Guide", std::string("가챠 가이드"));
    }
    if (engine::SceneObject* preview = QeOverlayChildren::Child(self, "Preview"))
    {
        _previewObj = engine::Ref<engine::SceneObject>(preview);
        (void)QeOverlayChildren::Find(preview, "ScrollView", _previewScrollView);
    }

    const engine::Ref<QeUIL_Technology_SeasonAndIlvenne> me(this);
    // Binds a button to a member function. The member pointer and the Ref are copied into the
    // handler, because the arguments of this call are gone by the time of a click.
    auto wire =
        [&](engine::SceneObject* root, const char* name, void (QeUIL_Technology_SeasonAndIlvenne::*action)())
    {
        (void)QeUIButton::EventClick(root, name,
                                     [me, action]
                                     {
                                         if (QeUIL_Technology_SeasonAndIlvenne* view = me.Get())
                                             (view->*action)();
                                     });
    };
    QeUIManager& ui = QeUIManager::Instance();
    wire(self, "Button_Info", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Info);
    wire(self, "Button_Preview", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Preview);
    wire(self, "Button_Gacha_One", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Gacha_One);
    wire(self, "Button_Gacha_Eleven", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Gacha_Eleven);
    wire(self, "Button_Back", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Back);
    if (_previewObj)
        wire(_previewObj.Get(), "Button_Back", &QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Back);
    if (engine::SceneObject* button = self->FindDescendant("Button_Info"))
        (void)ui.SetUILabel(button, "Label", std::string("확률 정보"));
    if (engine::SceneObject* button = self->FindDescendant("Button_Preview"))
        (void)ui.SetUILabel(button, "Label", std::string("미리보기"));
    if (engine::SceneObject* button = self->FindDescendant("Button_Gacha_One"))
        (void)ui.SetUILabel(button, "Label_Desc", std::string("1회 뽑기"));
    if (engine::SceneObject* button = self->FindDescendant("Button_Gacha_Eleven"))
        (void)ui.SetUILabel(button, "Label_Desc", std::string("10+1회 뽑기"));
}

void QeUIL_Technology_SeasonAndIlvenne::Start()
{
    if (_started)
        return;
    // The flag is needed because UpdateData calls Start itself and the engine calls it later. The
    // header and summary rows are initialised by hand, as they are part of the layout and not made
    // by a scroll view.
    _started = true;
    for (const auto& header : _info_gachaInfoItems)
        if (QeUIL_Technology_GachaInfo_Item* row = header.Get())
            row->Init();
    for (auto* row : {_legend_gachaInfoItem.Get(), _epic_gachaInfoItem.Get(), _rare_gachaInfoItem.Get()})
        if (row != nullptr)
            row->Init();
    auto bind = [](QeUIScrollView* view, const char* name)
    {
        if (view == nullptr)
            return;
        if (auto row = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(std::string("[QeUIL_Technology_SeasonAndIlvenne] the row template ") + name +
                               " is missing");
    };
    bind(_infoScrollView.Get(), "UIL_Technology_GachaInfo_Item");
    bind(_previewScrollView.Get(), "UIL_Technology_Item_Group");
}

const Product* QeUIL_Technology_SeasonAndIlvenne::AvailableProduct(QeE_ROULETTE_TYPE rouletteType, Size size)
{
    // Takes the first GEM product of the size, in the table's order, that the product manager
    // reports as available for this draw type. Null means that no such product is on sale or the
    // table is absent. The result is a pointer from the table, not a copy.
    if (GameDB::product == nullptr)
        return nullptr;
    for (const Product* product :
         GameDB::product->FindRoulettes(PurchaseMethod::GEM, static_cast<int32_t>(size)))
        if (product != nullptr &&
            QeProductManager::Instance().IsAvailableProduct(product->productId, rouletteType))
            return product;
    return nullptr;
}

void QeUIL_Technology_SeasonAndIlvenne::UpdateData(QeE_ROULETTE_TYPE rouletteType)
{
    QeOverlayChildren::SetActive(_backBtnObj.Get(), false);
    QeOverlayChildren::SetActive(_infoObj.Get(), false);
    QeOverlayChildren::SetActive(_previewObj.Get(), false);
    Owner()->SetActive(true);
    // Filled in the frame it is first shown (which wakes it), before its own Start would run.
    Start();
    _rouletteType = rouletteType;
    _availableTime = true;

    // Both sizes have to be on sale for _availableTime to stay true, and OnClickGacha refuses
    // either draw without it. A size that is not on sale still shows the price of the first
    // product of that size; the label is left empty when there is none.
    for (Size size : {Size::ONCE, Size::ELEVEN})
    {
        std::string text;
        if (const Product* product = AvailableProduct(rouletteType, size))
            text = PriceText(*product);
        else
        {
            _availableTime = false;
            const std::vector<const Product*> all =
                GameDB::product != nullptr
                    ? GameDB::product->FindRoulettes(PurchaseMethod::GEM, static_cast<int32_t>(size))
                    : std::vector<const Product*>{};
            if (!all.empty() && all.front() != nullptr)
                text = PriceText(*all.front());
        }
        const auto& label = size == Size::ONCE ? _gachaOneMoneyLabel : _gachaElevenMoneyLabel;
        if (engine::ui::UILabel* widget = label.Get())
            widget->SetText(text);
    }

    QeUIL_Technology* screen = QeUIManager::Instance().p_technologyUI();
    QeUIRotateControl* spinner = screen != nullptr ? screen->p_rotateControl() : nullptr;
    if (spinner != nullptr)
        spinner->Show(true, 1.5f);
    // The picture is found among the notices by the enumerator's name, so a notice's subType has
    // to spell it exactly.
    const std::string kind(engine::Enum<QeE_ROULETTE_TYPE>::Name(rouletteType));
    const auto& notices = QePlayerInfo::Instance().p_gachaNotices;
    const auto notice = std::find_if(notices.begin(), notices.end(),
                                     [&](const Varnholt::Model::Notice& n) { return n.subType == kind; });
    QeTextureLoader* loader = screen != nullptr ? screen->p_textureLoader() : nullptr;
    if (notice == notices.end() || loader == nullptr)
    {
        // Nothing will arrive to hide the spinner, so it goes now.
        if (spinner != nullptr)
            spinner->Show(false, 1.5f);
        return;
    }
    // The load can finish after the view or the spinner has gone, so the callback reaches both
    // through Refs. The routine is started on the screen, not on this tab.
    const engine::Ref<QeUIL_Technology_SeasonAndIlvenne> me(this);
    const engine::Ref<QeUIRotateControl> spin(spinner);
    (void)screen->StartRoutine(loader->LoadTexture(
        *notice,
        [me, spin](std::shared_ptr<const engine::Texture2D> texture)
        {
            QeUIL_Technology_SeasonAndIlvenne* view = me.Get();
            if (view == nullptr)
                return;
            // A missing or invalid texture leaves the previous picture in place, and the spinner
            // is hidden all the same.
            if (engine::ui::UITexture* widget = view->_promotionTexture.Get();
                widget != nullptr && texture != nullptr && texture->IsValid())
            {
                widget->SetMainTexture(nullptr);
                widget->SetMainTexture(std::make_shared<engine::TextureAsset>(*texture));
            }
            if (QeUIRotateControl* spinner = spin.Get())
                spinner->Show(false, 1.5f);
        },
        false));
}

void QeUIL_Technology_SeasonAndIlvenne::OnClickGacha(Size size)
{
    // Three gates come in order: a waiting match ends the press here, a closed sale gives an error
    // box, and too few gems lead to an offer to go to the shop. Nothing is spent in this method; a
    // confirmed draw is left to the reveal screen.
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        matching != nullptr && matching->IsWaiting(true))
        return;
    if (!_availableTime)
    {
        ErrorBox("판매 기간 종료");
        return;
    }
    // The test reads the first product of the size, as the purchase checks the shown one again.
    const Product* first = GameDB::product != nullptr
                               ? GameDB::product->FindRoulett(PurchaseMethod::GEM, static_cast<int32_t>(size))
                               : nullptr;
    const float price = first != nullptr ? first->price : 0.0f;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    if (QePlayerInfo::Instance().IsEnoughCurrency(PurchaseMethod::GEM, price))
    {
        // Copied so that the answer draws the type shown at the press, even if the view is given
        // another type while the box is open.
        const QeE_ROULETTE_TYPE kind = _rouletteType;
        box->ShowMessage(LocalizationDB::Dynamic(size == Size::ONCE ? "TECH_SEASON&ILVENNE_ROULETTE_TRY_01"
                                                                    : "TECH_SEASON&ILVENNE_ROULETTE_TRY_02"),
                         LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                         [size, kind](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                         {
                             if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                 return;
                             QeUIManager& ui = QeUIManager::Instance();
                             // The scene changes first and the reveal screen is asked for
                             // afterwards. The cast below carries the bare number across, so Size
                             // and QeE_GACHA_TYPE need equal values for equal draws.
                             ui.ChangeScene(QeE_UI_SCENE::L_TechnologyGacha, QeE_UI_PART::None);
                             if (QeUIL_TechnologyGacha* reveal = ui.p_technologyGachaUI())
                                 reveal->SetData(static_cast<QeUIL_TechnologyGacha::QeE_GACHA_TYPE>(size),
                                                 kind);
                         });
        return;
    }
    box->ShowCustomMessage(
        LocalizationDB::Dynamic("보석부족"), LocalizationDB::Dynamic("알림"),
        LocalizationDB::Dynamic("구매하기"), LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
        });
}

std::vector<RoulettePmf>* QeUIL_Technology_SeasonAndIlvenne::FindPmf()
{
    // The returned list is the table's own, not a copy, and is non-const because UpdateDetailInfo
    // sorts it. Null means that the error box has been asked for already, so callers just return.
    // The single-card product alone decides whether the draw counts as open.
    RouletteData* row = nullptr;
    if (AvailableProduct(_rouletteType, Size::ONCE) != nullptr && GameDB::product != nullptr)
        row = const_cast<RouletteData*>(
            GameDB::product->FindRouletteData(engine::Enum<QeE_ROULETTE_TYPE>::Name(_rouletteType)));
    if (row == nullptr || row->pmf.empty())
    {
        ErrorBox("판매 기간 종료");
        return nullptr;
    }
    return &row->pmf;
}

void QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Info()
{
    // The panel and its back button come up before the list is looked for, so the player can still
    // close the panel when FindPmf fails. The navigation bar hidden here is brought back by
    // CheckOnBack.
    QeOverlayChildren::SetActive(_backBtnObj.Get(), true);
    QeOverlayChildren::SetActive(_infoObj.Get(), true);
    ShowNaviBar(false);
    std::vector<RoulettePmf>* pmf = FindPmf();
    if (pmf == nullptr)
        return;
    double legend = 0.0;
    double hero = 0.0;
    double rare = 0.0;
    // Adds the ratios up by band, so legend lines of 0.01 and 0.02 show as 3%. Grades that belong
    // to no band are left out, and the three totals then need not reach 100%.
    for (const RoulettePmf& line : *pmf)
        switch (RouletteGoodsGradeExtend::BandOf(line.goods.rouletteGoodsGrade.grade))
        {
        case Band::Legend:
            legend += line.ratio;
            break;
        case Band::Hero:
            hero += line.ratio;
            break;
        case Band::Rare:
            rare += line.ratio;
            break;
        case Band::None:
            break;
        }
    if (QeUIL_Technology_GachaInfo_Item* header = _info_gachaInfoItems[0].Get())
        header->SetData(LocalizationDB::Dynamic("등급"), LocalizationDB::Dynamic("획득 확률"),
                        LocalizationDB::Dynamic("크레딧"), kWhite);
    // A summary row is named and coloured after one grade, while its credit column can list
    // several, joined by commas: S and SS in the first row, D, C and B in the last.
    if (QeUIL_Technology_GachaInfo_Item* row = _legend_gachaInfoItem.Get())
        row->SetData(GradeRow("SS"), legend, GradeCredit("S") + ", " + GradeCredit("SS"));
    if (QeUIL_Technology_GachaInfo_Item* row = _epic_gachaInfoItem.Get())
        row->SetData(GradeRow("A"), hero, GradeCredit("A"));
    if (QeUIL_Technology_GachaInfo_Item* row = _rare_gachaInfoItem.Get())
        row->SetData(GradeRow("B"), rare,
                     GradeCredit("D") + ", " + GradeCredit("C") + ", " + GradeCredit("B"));
    UpdateDetailInfo(*pmf);
}

void QeUIL_Technology_SeasonAndIlvenne::SortPmf(std::vector<RoulettePmf>& pmf)
{
    // Highest grade order first, then the smaller goods type number, then season-limited goods.
    // The comparison is false for equal lines, as std::stable_sort requires, and those keep their
    // places, so sorting an already sorted list changes nothing.
    std::stable_sort(pmf.begin(), pmf.end(),
                     [](const RoulettePmf& x, const RoulettePmf& y)
                     {
                         const int32_t ox = RouletteGoodsGradeExtend::GetOrder(x.goods.rouletteGoodsGrade);
                         const int32_t oy = RouletteGoodsGradeExtend::GetOrder(y.goods.rouletteGoodsGrade);
                         if (ox != oy)
                             return ox > oy;
                         const auto tx = static_cast<int32_t>(x.goods.goodsType());
                         const auto ty = static_cast<int32_t>(y.goods.goodsType());
                         if (tx != ty)
                             return tx < ty;
                         return x.goods.seasonLimit && !y.goods.seasonLimit;
                     });
}

void QeUIL_Technology_SeasonAndIlvenne::UpdateDetailInfo(std::vector<RoulettePmf>& pmf)
{
    if (QeUIL_Technology_GachaInfo_Item* header = _info_gachaInfoItems[1].Get())
        header->SetData(LocalizationDB::Dynamic("상품 종류"), LocalizationDB::Dynamic("상품명"),
                        LocalizationDB::Dynamic("획득 확률"), kWhite);
    // The table itself is reordered: every later reader of the draw's list sees this order.
    SortPmf(pmf);
    // The lines are copied into rows that the scroll view shares, so the shown list does not
    // follow later changes to the table.
    auto rows = std::make_shared<std::vector<QeUIL_Technology_GachaInfo_Item::GachaInfoData>>();
    for (const RoulettePmf& line : pmf)
        rows->push_back({line.goods, line.ratio});
    if (QeUIScrollView* view = _infoScrollView.Get())
        view->SetData(std::move(rows), true);
}

std::vector<QeUIL_Technology_Item_Group::GroupData>
QeUIL_Technology_SeasonAndIlvenne::PreviewGroups(const std::vector<RoulettePmf>& pmf)
{
    // Starting with an empty group for each row of kGroups fixes the order of the groups, whatever
    // order the goods come in.
    std::vector<QeUIL_Technology_Item_Group::GroupData> groups;
    for (const GroupLabels& labels : kGroups)
        groups.push_back({labels.type, {}});
    auto add = [&](GoodsType type, const RouletteGoods& goods)
    {
        for (auto& group : groups)
            if (group.goodsType == type)
                group.rouletteGoods.push_back(goods);
    };
    for (const RoulettePmf& line : pmf)
    {
        const GoodsType type = line.goods.goodsType();
        switch (type)
        {
        case GoodsType::CHARACTER_SKIN:
        case GoodsType::FURNITURE:
        case GoodsType::BACKGROUND:
        case GoodsType::ANNOUNCE:
        case GoodsType::LANTERN:
        case GoodsType::EMOTICON:
        case GoodsType::AVATAR:
            add(type, line.goods);
            break;
        case GoodsType::LIVE2D_SKIN:
            // A Live2D skin has no group of its own: a season-limited one joins the character
            // skins, the rest go under the ticket heading.
            add(line.goods.seasonLimit ? GoodsType::CHARACTER_SKIN : GoodsType::LIVE2D_SKIN_TICKET,
                line.goods);
            break;
        default:
            break;
        }
    }
    // Season-limited goods lead, then the higher grade order: a limited item of order 2 comes
    // before an unlimited one of order 5. Groups that are not sorted follow the probability list,
    // whose order changes once the odds panel has been opened.
    for (auto& group : groups)
        if (SortsInPreview(group.goodsType))
            std::stable_sort(group.rouletteGoods.begin(), group.rouletteGoods.end(),
                             [](const RouletteGoods& x, const RouletteGoods& y)
                             {
                                 if (x.seasonLimit != y.seasonLimit)
                                     return x.seasonLimit;
                                 return RouletteGoodsGradeExtend::GetOrder(x.rouletteGoodsGrade) >
                                        RouletteGoodsGradeExtend::GetOrder(y.rouletteGoodsGrade);
                             });
    // A group that received nothing is removed, so no heading appears without cells. This has to
    // wait until the goods are dealt out, because add looks for groups that are still empty.
    std::erase_if(groups, [](const auto& group) { return group.rouletteGoods.empty(); });
    return groups;
}

void QeUIL_Technology_SeasonAndIlvenne::OnClick_Btn_Preview()
{
    QeOverlayChildren::SetActive(_backBtnObj.Get(), true);
    std::vector<RoulettePmf>* pmf = FindPmf();
    if (pmf == nullptr)
        return;
    // Unlike the odds panel, the preview opens only after the list is found, and it leaves the
    // navigation bar as it is.
    QeOverlayChildren::SetActive(_previewObj.Get(), true);
    auto groups = std::make_shared<std::vector<QeUIL_Technology_Item_Group::GroupData>>(PreviewGroups(*pmf));
    if (QeUIScrollView* view = _previewScrollView.Get())
    {
        view->SetData(std::move(groups), true);
        // The scroll position is reset after the new groups are in, so one left from an earlier
        // preview is not kept.
        view->ResetPosition();
    }
}

bool QeUIL_Technology_SeasonAndIlvenne::CheckOnBack()
{
    // True means that a panel was closed and the back press is used up; false leaves it to the
    // caller. Only the odds panel hides the navigation bar, so only its branch restores it.
    if (_infoObj && _infoObj->ActiveSelf())
    {
        QeOverlayChildren::SetActive(_infoObj.Get(), false);
        QeOverlayChildren::SetActive(_backBtnObj.Get(), false);
        ShowNaviBar(true);
        return true;
    }
    if (_previewObj && _previewObj->ActiveSelf())
    {
        QeOverlayChildren::SetActive(_previewObj.Get(), false);
        QeOverlayChildren::SetActive(_backBtnObj.Get(), false);
        return true;
    }
    return false;
}
