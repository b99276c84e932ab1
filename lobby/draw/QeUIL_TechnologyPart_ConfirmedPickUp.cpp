/*
 * Draws the tab where the player pulls goods off a board, and runs a pull from the button to the
 * result. Its widgets hold no list of their own: the event and the player's progress are read from
 * the account on each redraw, which _ChangePart does for the price, main prize, slots and
 * information panel. A pull goes from a confirming box and a currency check to the server, whose
 * reply updates the account before PlayEffect runs a roulette over the slots and opens the result
 * popup. Closing that popup leads to AfterResult, which redraws the tab or leaves it.
 * _isPlayEffect refuses input in between.
 */
#include "lobby/draw/QeUIL_TechnologyPart_ConfirmedPickUp.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/ConfirmedPickUpBoard.h"
#include "lobby/draw/QeUIL_TechnologyConfirmedPickUp.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "resources/QeTextureLoader.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/screens/QeUIScreenFit.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUISlider.h"

#include <algorithm>
#include <charconv>

namespace
{
namespace Board = ConfirmedPickUpBoard;
using Varnholt::Model::GoodsType;
using ArtType = Varnholt::Resource::ArtResourceType;
using EventGoods = PickUpApi::PickUpEventGoods;

constexpr engine::Rgba32 kWhite{255, 255, 255, 255};
constexpr engine::Rgba32 kWonGrey{143, 143, 143, 255};

// Points into the account's own list, so the pointer is good only until that list changes. Callers
// fetch it anew on each use, and code that runs later, such as a box's answer, copies the values
// it needs instead. Null when the list is absent or empty.
const PickUpApi::PickUpEvent* FirstEvent()
{
    const auto& events = QePlayerInfo::Instance().p_pickUpEvents;
    return events && !events->empty() ? &events->front() : nullptr;
}

// A reference to the account's own progress, which may hold no list at all. It is handed to the
// Board functions as it is, and a caller that looks inside must test it first, as
// IsExistPickUpEvent does.
const Board::Progress& Progress()
{
    return QePlayerInfo::Instance().p_userPickUpEvents;
}

// A price as the catalogue gives it: whole numbers without decimals, others in their shortest form.
std::string PriceNumber(float price)
{
    // to_chars writes no terminating zero, so the string is built from the start of the buffer to
    // the end it returns. 300 gives "300" and 2.5 gives "2.5"; a failed conversion gives an empty
    // text.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, price);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// A label the layout lacks is passed over, so callers need not test their references.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// For fixed captions that are written once and not kept in a field. A null root, a missing child
// or a child without a label changes nothing.
void SetLabelUnder(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    engine::SceneObject* object = root != nullptr ? QeOverlayChildren::Child(root, name) : nullptr;
    if (auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(text);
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

// May be null, so each caller tests it. The answer callback asks for it again instead of holding
// on to the pointer from the time of the click.
QeUIG_MessageBox* Box()
{
    return QeUIManager::Instance().p_messageBox();
}

// The goods types whose detail the buy dialog can show with a close button only.
bool HasDetailView(GoodsType type)
{
    switch (type)
    {
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::FURNITURE:
    case GoodsType::BACKGROUND:
    case GoodsType::ANNOUNCE:
    case GoodsType::LANTERN:
    case GoodsType::CHARACTER_VOICE:
    case GoodsType::EMOTICON:
    case GoodsType::AVATAR:
    case GoodsType::MONOLOGUE:
    case GoodsType::RESEARCHER_TITLE:
    case GoodsType::OFFLINE:
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- Board slot ----

void QeUIL_Tecgnology_ConfirmedPickUp_SubItem::Awake()
{
    Init();
}

// Binds the slot's widgets once. Awake, SetData and Select all call it, so whichever comes first
// finds the work done for it and the tab can fill a slot before its Awake has run.
void QeUIL_Tecgnology_ConfirmedPickUp_SubItem::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Sprite_Goods", _goodsSprite);
    (void)QeOverlayChildren::Find(self, "Texture_Goods", _goodsTexture);
    (void)QeOverlayChildren::Find(self, "Label_GoodsName", _goodsNameLabel);
    (void)QeOverlayChildren::Find(self, "Label_GoodsQuantity", _quantityLabel);
    if (engine::SceneObject* clear = QeOverlayChildren::Child(self, "Clear"))
        _clearObj = engine::Ref<engine::SceneObject>(clear);
    if (engine::SceneObject* line = QeOverlayChildren::Child(self, "Sprite_Line"))
        _selectedObj = engine::Ref<engine::SceneObject>(line);
    QeOverlayChildren::SetActive(_selectedObj.Get(), false);
    // The click handler can outlive the slot, so it holds a reference that it tests on each tap
    // and not a bare this. The panel and the tab bind their buttons in the same way.
    const engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_SubItem> me(this);
    (void)QeUIButton::EventClick(self, "Button_Goods",
                                 [me]
                                 {
                                     if (QeUIL_Tecgnology_ConfirmedPickUp_SubItem* slot = me.Get())
                                         slot->OnClick_Goods();
                                 });
}

// Fills the slot for one goods and can be called again on the same slot at each redraw. The goods'
// resource decides whether the texture or the atlas sprite is shown; each branch switches the
// other one off, since the slot may have shown the other kind before.
void QeUIL_Tecgnology_ConfirmedPickUp_SubItem::SetData(const EventGoods& goods, bool isGet,
                                                       double probability)
{
    (void)probability;
    Init();
    _pickUpEventGoods = goods;
    const Varnholt::Model::Goods& reward = goods.rewardGoods;
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> meta = GoodsExtend::ResourceMeta(reward);
    // Without a resource the art type falls back to Sprite, but both drawing branches also test
    // meta, so that case ends in the log entry and not in a null access.
    const ArtType art = meta != nullptr ? meta->GetArtResourceType() : ArtType::Sprite;
    if (meta != nullptr && art == ArtType::Texture)
    {
        // Goods drawn as a texture are labelled with the name of their type, not their own name.
        // Their quantity is blanked because an earlier goods in this slot may have left a number
        // there.
        SetText(_goodsNameLabel, Varnholt::Model::GoodsTypeLookups::GetName(reward.goodsType()));
        QeOverlayChildren::SetActive(_goodsSprite, false);
        QeOverlayChildren::SetActive(_goodsTexture, true);
        SetText(_quantityLabel, "");
        std::shared_ptr<engine::TextureAsset> picture;
        const GoodsType type = reward.goodsType();
        // Skins and backgrounds have a picture of their own for this use, reached through the
        // concrete resource class. If the cast fails or that picture is missing, picture stays
        // null and the resource's GetTexture below supplies one, as it does for the other types.
        if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN)
        {
            if (auto skin =
                    std::dynamic_pointer_cast<const Varnholt::Resource::CharacterSkinGoodsResource>(meta))
                picture = skin->GetProfileTexture();
        }
        else if (type == GoodsType::BACKGROUND)
        {
            if (auto thumb =
                    std::dynamic_pointer_cast<const Varnholt::Resource::QeThumbnailGoodsResource>(meta))
                picture = thumb->GetThumTexture();
        }
        if (picture == nullptr)
            picture = meta->GetTexture("");
        if (engine::ui::UITexture* texture = _goodsTexture.Get())
            texture->SetMainTexture(std::move(picture));
    }
    else if (meta != nullptr)
    {
        SetText(_goodsNameLabel, Varnholt::Model::GoodsLookups::GetName(reward));
        QeOverlayChildren::SetActive(_goodsSprite, true);
        if (engine::ui::UISprite* sprite = _goodsSprite.Get())
        {
            sprite->SetAtlasName(
                std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(reward.GetSpriteAtlasType())));
            sprite->SetSpriteName(Varnholt::Model::GoodsLookups::GetSpriteName(reward));
        }
        SetText(_quantityLabel, std::to_string(reward.amount));
        QeOverlayChildren::SetActive(_goodsTexture, false);
    }
    else
        QeLogger::LogError("[QeUIL_Tecgnology_ConfirmedPickUp_SubItem] no picture for the goods " +
                           reward.subType());
    // The mark is also the record: IsClear reads it back from the object, with no separate flag to
    // keep in step.
    QeOverlayChildren::SetActive(_clearObj.Get(), isGet);
    // A redraw also drops the highlight that the roulette left on the slot it stopped at.
    QeOverlayChildren::SetActive(_selectedObj.Get(), false);
}

void QeUIL_Tecgnology_ConfirmedPickUp_SubItem::Select(bool selected)
{
    Init();
    QeOverlayChildren::SetActive(_selectedObj.Get(), selected);
}

// True only while the highlight object exists and is switched on; a slot whose layout lacks that
// object never counts as selected.
bool QeUIL_Tecgnology_ConfirmedPickUp_SubItem::IsSelected() const
{
    return _selectedObj && _selectedObj->ActiveSelf();
}

bool QeUIL_Tecgnology_ConfirmedPickUp_SubItem::IsClear() const
{
    return _clearObj && _clearObj->ActiveSelf();
}

// Opens the detail view of the slot's goods. Nothing happens before SetData has stored a goods, or
// for a type that HasDetailView does not list.
void QeUIL_Tecgnology_ConfirmedPickUp_SubItem::OnClick_Goods()
{
    if (!_pickUpEventGoods || !HasDetailView(_pickUpEventGoods->rewardGoods.goodsType()))
        return;
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_Tecgnology_ConfirmedPickUp_SubItem] no buy dialog");
        return;
    }
    // Only the goods is filled in; the other fields of the dialog's data keep their defaults,
    // which is the form meant for viewing a goods without buying it.
    QeUIL_Purchase_Popup::PopupData data;
    data.goods = _pickUpEventGoods->rewardGoods;
    popup->SetData(std::move(data));
}

// ---- Main prize ----

void QeUIL_Tecgnology_ConfirmedPickUp_MainItem::Awake()
{
    Init();
}

// Runs once, from Awake or from the first SetData, so the tab may fill the panel before its Awake.
void QeUIL_Tecgnology_ConfirmedPickUp_MainItem::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Label_SkinName", _skinNameLabel);
    (void)QeOverlayChildren::Find(self, "Slider_Progress", _progressSlider);
    (void)QeOverlayChildren::Find(self, "Label_Desc", _descLabel);
    if (engine::SceneObject* clear = QeOverlayChildren::Child(self, "Sprite_Clear"))
        _clearObj = engine::Ref<engine::SceneObject>(clear);
}

void QeUIL_Tecgnology_ConfirmedPickUp_MainItem::Start()
{
    if (QeUISlider* slider = _progressSlider.Get())
        slider->FlowGradientColorTopToBottomAccordingValue();
}

void QeUIL_Tecgnology_ConfirmedPickUp_MainItem::SetData(const EventGoods& goods, bool isGet, double gauge)
{
    Init();
    SetText(_skinNameLabel, Varnholt::Model::GoodsLookups::GetName(goods.rewardGoods));
    SetText(_descLabel,
            LocalizationDB::Dynamic(isGet ? "DECIDED_PICKUP_GAUGE_02" : "DECIDED_PICKUP_GAUGE_01_1"));
    // A won prize shows a full bar whatever the gauge says: with isGet and a gauge of 0.4 the
    // slider stands at 1.0, without isGet at 0.4. The description above switches on the same flag.
    if (QeUISlider* slider = _progressSlider.Get())
        slider->SetValue(isGet ? 1.0f : static_cast<float>(gauge));
    QeOverlayChildren::SetActive(_clearObj.Get(), isGet);
}

// ---- Information panel ----

void QeUIL_Tecgnology_ConfirmedPickUp_Info::InfoPriceItem::Clear()
{
    SetText(titleLabel, "");
    SetText(gemLabel, "");
}

// Binds the panel and writes the captions that do not depend on the event. The tab's Init calls
// it, as do both update methods, because the panel starts closed and may be filled before it is
// ever opened. A section missing from the layout is skipped with all its content.
void QeUIL_Tecgnology_ConfirmedPickUp_Info::InitComponent()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* self = Owner();
    const engine::Ref<QeUIL_Tecgnology_ConfirmedPickUp_Info> me(this);
    (void)QeUIButton::EventClick(self, "Button_Back",
                                 [me]
                                 {
                                     if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = me.Get())
                                         info->Close();
                                 });
    if (engine::SceneObject* price = QeOverlayChildren::Child(self, "Price"))
    {
        SetLabelUnder(price, "Label_Title", LocalizationDB::Dynamic("DECIDED_PICKUP_PRICE_TABLE_TITLE"));
        if (engine::SceneObject* grid = QeOverlayChildren::Child(price, "Grid_Info"))
            for (engine::SceneObject* line : grid->Children())
            {
                InfoPriceItem item;
                (void)QeOverlayChildren::Find(line, "Label_Title", item.titleLabel);
                (void)QeOverlayChildren::Find(line, "Label_Gem", item.gemLabel);
                // The line is kept even if one of its labels was not found. The position in this
                // list is the pull the line stands for, so leaving a line out would shift the
                // prices after it.
                _infoPriceItems.push_back(std::move(item));
            }
    }
    if (engine::SceneObject* probability = QeOverlayChildren::Child(self, "Probability"))
    {
        SetLabelUnder(probability, "Label_Title",
                      LocalizationDB::Dynamic("DECIDED_PICKUP_ROULETTE_TABLE_TITLE"));
        if (QeUIL_Technology_GachaInfo_Item* header = QeOverlayChildren::Find(
                probability, "UIL_Technology_GachaInfoItem_Info", _prob_title_gachaInfo_item))
        {
            // Init comes before SetData here and for the rows below, so that a row has its widgets
            // bound before it is given text.
            header->Init();
            header->SetData(LocalizationDB::Dynamic("상품 종류"), LocalizationDB::Dynamic("상품명"),
                            LocalizationDB::Dynamic("획득 확률"), kWhite);
        }
        if (engine::SceneObject* grid = QeOverlayChildren::Child(probability, "Grid"))
            for (engine::SceneObject* row : grid->Children())
                if (auto* item = row->GetComponent<QeUIL_Technology_GachaInfo_Item>())
                {
                    item->Init();
                    _prob_gachaInfo_itemList.emplace_back(item);
                }
    }
    if (engine::SceneObject* summary = QeOverlayChildren::Child(self, "Summary"))
    {
        SetLabelUnder(summary, "Label_Title", LocalizationDB::Dynamic("DECIDED_PICKUP_01"));
        SetLabelUnder(summary, "Label_Guide_01", LocalizationDB::Dynamic("DECIDED_PICKUP_HELP_TOOLTIP_01"));
        SetLabelUnder(summary, "Label_Guide_02", LocalizationDB::Dynamic("DECIDED_PICKUP_DESC_01"));
        SetLabelUnder(summary, "Label_Guide_03", LocalizationDB::Dynamic("DECIDED_PICKUP_DESC_02"));
    }
}

// Line i shows the price of pull i + 1. Without an event every line is cleared.
void QeUIL_Tecgnology_ConfirmedPickUp_Info::UpdatePriceInfos()
{
    InitComponent();
    const PickUpApi::PickUpEvent* event = FirstEvent();
    for (size_t i = 0; i < _infoPriceItems.size(); ++i)
    {
        InfoPriceItem& line = _infoPriceItems[i];
        // A price list shorter than the table leaves the lines past it empty.
        if (event == nullptr || i >= event->price.size())
        {
            line.Clear();
            continue;
        }
        // The text keys carry a number of two digits: i = 0 gives "1" and the key ending in 01, i
        // = 9 gives "10" and the key ending in 10.
        const std::string count = std::to_string(i + 1);
        SetText(line.titleLabel, LocalizationDB::Dynamic("DECIDED_PICKUP_PRICE_TABLE_COUNT_" +
                                                         std::string(count.size() < 2 ? "0" : "") + count));
        SetText(line.gemLabel, PriceNumber(event->price[i]));
    }
}

void QeUIL_Tecgnology_ConfirmedPickUp_Info::UpdateProbabilitys()
{
    InitComponent();
    const PickUpApi::PickUpEvent* event = FirstEvent();
    // Pointers into the event's own goods list, sorted in place of copies. They must not be kept
    // beyond this call.
    std::vector<const EventGoods*> sorted;
    if (event != nullptr)
        for (const EventGoods& goods : event->goodsList)
            sorted.push_back(&goods);
    // Lowest prob first. The order uses the value the event gives and not the chance worked out
    // below from the player's progress, so winning goods does not by itself reorder the table. The
    // stable sort leaves goods of equal prob in the board's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EventGoods* x, const EventGoods* y) { return x->prob < y->prob; });
    for (size_t i = 0; i < _prob_gachaInfo_itemList.size(); ++i)
    {
        QeUIL_Technology_GachaInfo_Item* row = _prob_gachaInfo_itemList[i].Get();
        if (row == nullptr)
            continue;
        // Rows past the goods stay hidden; goods past the rows are left out.
        QeOverlayChildren::SetActive(row->Owner(), i < sorted.size());
        if (i >= sorted.size())
            continue;
        const EventGoods& goods = *sorted[i];
        const std::string type = Varnholt::Model::GoodsTypeLookups::GetName(goods.rewardGoods.goodsType());
        const std::string name = Varnholt::Model::GoodsLookups::GetName(goods.rewardGoods);
        // A won goods keeps its row, greyed and with an empty chance, so the player still sees the
        // whole board.
        if (Board::IsWon(goods, Progress()))
        {
            row->SetData(type, name, "", kWonGrey);
            continue;
        }
        // Board::Probability returns a fraction of one, which is turned into a percentage here:
        // 0.125 becomes 12.5 before it is formatted with two decimals.
        const double percent = Board::Probability(goods, *event, Progress()) * 100.0;
        row->SetData(type, name, StringUtil::GetNumberToDecimalPlace(percent, 2, true) + "%",
                     RouletteGoodsGradeExtend::GetLabelColor(goods.grade));
    }
}

void QeUIL_Tecgnology_ConfirmedPickUp_Info::UpdateData()
{
    UpdatePriceInfos();
    UpdateProbabilitys();
}

// The counterpart of OnClick_Btn_Tip, which hides the navigation bar when it opens the panel. The
// panel's back button and the back key both come through here; closing the panel by switching its
// object off alone would leave the bar hidden.
void QeUIL_Tecgnology_ConfirmedPickUp_Info::Close()
{
    QeOverlayChildren::SetActive(Owner(), false);
    ShowNaviBar(true);
}

// ---- The tab ----

void QeUIL_TechnologyPart_ConfirmedPickUp::Awake()
{
    Init();
}

// Binds the tab's children once, from Awake or from the first _ChangePart, whichever is earlier.
void QeUIL_TechnologyPart_ConfirmedPickUp::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* self = Owner();
    const engine::Ref<QeUIL_TechnologyPart_ConfirmedPickUp> me(this);
    if (engine::SceneObject* tip = QeUIButton::EventClick(self, "Button_Tip",
                                                          [me]
                                                          {
                                                              if (auto* tab = me.Get())
                                                                  tab->OnClick_Btn_Tip();
                                                          }))
        _tipBtnObj = engine::Ref<engine::SceneObject>(tip);
    // The price label is looked up under the pull button, so without that button it stays unbound
    // and SetPrice writes nothing.
    if (engine::SceneObject* pull = QeUIButton::EventClick(self, "Button_Gacha_One",
                                                           [me]
                                                           {
                                                               if (auto* tab = me.Get())
                                                                   tab->OnClick_Btn_Gacha_One();
                                                           }))
        (void)QeOverlayChildren::Find(pull, "Label_Money", _gachaOneMoneyLabel);
    (void)QeOverlayChildren::Find(self, "Texture_Bg", _bgTexture);
    (void)QeOverlayChildren::Find(self, "MainGoods", _mainItem);
    // The order of this list matters: SetData_SubItems puts goods k of the event into entry k, and
    // Highlight takes entry k to be slot number k + 1. A slot out of order would light up for
    // another slot's goods.
    for (auto* slot : self->GetComponentsInChildren<QeUIL_Tecgnology_ConfirmedPickUp_SubItem>(true))
        _subItems.emplace_back(slot);
    (void)QeOverlayChildren::Find(self, "Label_Time", _expiredTimeLabel);
    if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = QeOverlayChildren::Find(self, "Info", _info))
        info->InitComponent();
    if (engine::SceneObject* block = QeOverlayChildren::Child(self, "Block"))
        _blockObj = engine::Ref<engine::SceneObject>(block);
}

// Closes the information panel once. _ChangePart calls it early, and the flag keeps a later call
// by the engine from closing a panel the player has opened meanwhile.
void QeUIL_TechnologyPart_ConfirmedPickUp::Start()
{
    if (_started)
        return;
    _started = true;
    if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = _info.Get())
        QeOverlayChildren::SetActive(info->Owner(), false);
}

// Draws the whole tab from the account's lists. It runs when the tab is entered and again after
// each pull that was not the last, so every step has to bear being repeated. Without an event it
// logs and leaves the tab as it was.
void QeUIL_TechnologyPart_ConfirmedPickUp::_ChangePart()
{
    Init();
    // Drawn before its own Start would run: the panel starts closed on the first visit.
    Start();
    QeUIL_TechnologyPart::_ChangePart();
    const PickUpApi::PickUpEvent* event = FirstEvent();
    if (event == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyPart_ConfirmedPickUp] no pick-up event to show");
        return;
    }
    SetPrice();

    // Spinner and loader belong to the surrounding screen and may each be missing; the tab is then
    // drawn without a spinner or without loading a background.
    QeUIL_Technology* screen = dynamic_cast<QeUIL_Technology*>(p_scene());
    QeUIRotateControl* spinner = screen != nullptr ? screen->p_rotateControl() : nullptr;
    QeTextureLoader* loader = screen != nullptr ? screen->p_textureLoader() : nullptr;
    if (spinner != nullptr)
        spinner->Show(true, 1.5f);
    if (loader != nullptr)
    {
        const engine::Ref<QeUIL_TechnologyPart_ConfirmedPickUp> me(this);
        const engine::Ref<QeUIRotateControl> spin(spinner);
        // The earlier load is stopped first, so that an old picture arriving late cannot replace
        // the one asked for now.
        loader->StopRoutine(_loading);
        _loading = loader->StartRoutine(loader->LoadTexture(
            QeTextureLoader::TextureInfo{"ko", event->bigSizeImage, event->bigSizeImageHash},
            [me, spin](std::shared_ptr<const engine::Texture2D> texture)
            {
                QeUIL_TechnologyPart_ConfirmedPickUp* tab = me.Get();
                if (tab == nullptr)
                    return;
                // If the load failed, the background shown so far stays. The spinner is stopped in
                // either case.
                if (engine::ui::UITexture* widget = tab->_bgTexture.Get();
                    widget != nullptr && texture != nullptr && texture->IsValid())
                    widget->SetMainTexture(std::make_shared<engine::TextureAsset>(*texture));
                if (QeUIRotateControl* spinner = spin.Get())
                    spinner->Show(false, 1.5f);
            },
            false));
    }
    else if (spinner != nullptr)
        spinner->Show(false, 1.5f);

    // An event without an end time gets no timer. The callback captures nothing and enters this
    // tab again through the scene manager, so it does not depend on this object being alive.
    if (QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get(); timer != nullptr && event->endDtm)
        timer->SetTimer(*event->endDtm, false, true,
                        []
                        {
                            QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Technology,
                                                                QeE_UI_PART::L_Technology_ConfirmedPickUp);
                        });

    SetData_MainItem();
    SetData_SubItems();
    if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = _info.Get())
        info->UpdateData();
    // Ends the lock that PlayEffect set. AfterResult relies on this for every pull but the last:
    // it does not clear the flag itself before redrawing.
    _isPlayEffect = false;
    QeOverlayChildren::SetActive(_blockObj.Get(), false);
}

// True means that the key was taken. While a pull is being shown the key is swallowed, then an
// open panel is closed, and only with neither does the key go on to whoever asked.
bool QeUIL_TechnologyPart_ConfirmedPickUp::_OnBack()
{
    if (_isPlayEffect)
        return true;
    if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = _info.Get();
        info != nullptr && info->Owner()->ActiveSelf())
    {
        info->Close();
        return true;
    }
    return false;
}

// Shows the cost of the next pull, whose number is worked out from the player's progress. If the
// event has no price for that number, the label is emptied; OnClick_Btn_Gacha_One refuses the pull
// on the same condition.
void QeUIL_TechnologyPart_ConfirmedPickUp::SetPrice()
{
    const PickUpApi::PickUpEvent* event = FirstEvent();
    const int32_t n = Board::PullNumber(Progress());
    const std::optional<Board::Price> price = event != nullptr ? Board::PriceOf(*event, n) : std::nullopt;
    if (!price)
    {
        QeLogger::LogError("[QeUIL_TechnologyPart_ConfirmedPickUp] the event has no price for pull " +
                           std::to_string(n));
        SetText(_gachaOneMoneyLabel, "");
        return;
    }
    SetText(_gachaOneMoneyLabel, LocalizationDB::StringFormat("{0} 소모", PriceNumber(price->price)));
}

void QeUIL_TechnologyPart_ConfirmedPickUp::SetData_MainItem()
{
    const PickUpApi::PickUpEvent* event = FirstEvent();
    const EventGoods* main = event != nullptr ? Board::MainPrize(*event) : nullptr;
    QeUIL_Tecgnology_ConfirmedPickUp_MainItem* panel = _mainItem.Get();
    // A main prize implies an event, so the line below can dereference event without a test of its
    // own.
    if (main == nullptr || panel == nullptr)
        return;
    panel->SetData(*main, IsGetItem(*main), Board::Gauge(*event, Progress()));
}

// Without an event goodsCount is 0, so every slot is hidden and the event is not touched. With 7
// goods, entries 0 to 6 are filled and those from 7 on are hidden.
void QeUIL_TechnologyPart_ConfirmedPickUp::SetData_SubItems()
{
    const PickUpApi::PickUpEvent* event = FirstEvent();
    const size_t goodsCount = event != nullptr ? event->goodsList.size() : 0;
    for (size_t k = 0; k < _subItems.size(); ++k)
    {
        QeUIL_Tecgnology_ConfirmedPickUp_SubItem* slot = _subItems[k].Get();
        if (slot == nullptr)
            continue;
        // A board with fewer goods than slots hides the slots left over.
        QeOverlayChildren::SetActive(slot->Owner(), k < goodsCount);
        if (k < goodsCount)
        {
            const EventGoods& goods = event->goodsList[k];
            slot->SetData(goods, IsGetItem(goods), GetProbability(goods));
        }
    }
}

// Answered from the player's progress list, not from the event list that FirstEvent reads; an
// absent list and an empty one both give false.
bool QeUIL_TechnologyPart_ConfirmedPickUp::IsExistPickUpEvent()
{
    const Board::Progress& progress = Progress();
    return progress && !progress->empty();
}

bool QeUIL_TechnologyPart_ConfirmedPickUp::IsGetItem(const EventGoods& goods)
{
    return Board::IsWon(goods, Progress());
}

// A fraction of one, not a percentage; 0 when there is no event.
double QeUIL_TechnologyPart_ConfirmedPickUp::GetProbability(const EventGoods& goods)
{
    const PickUpApi::PickUpEvent* event = FirstEvent();
    return event != nullptr ? Board::Probability(goods, *event, Progress()) : 0.0;
}

void QeUIL_TechnologyPart_ConfirmedPickUp::OnClick_Btn_Tip()
{
    if (QeUIL_Tecgnology_ConfirmedPickUp_Info* info = _info.Get())
        QeOverlayChildren::SetActive(info->Owner(), true);
    ShowNaviBar(false);
}

// Starts a pull. The checks that need no answer from the player come first: a result still being
// shown, a match being waited for, an event that is missing or over, a pull without a price. Only
// then is the player asked, and nothing is sent before the answer is OK.
void QeUIL_TechnologyPart_ConfirmedPickUp::OnClick_Btn_Gacha_One()
{
    if (_isPlayEffect)
        return;
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        matching != nullptr && matching->IsWaiting(true))
        return;
    QeUIG_MessageBox* box = Box();
    const PickUpApi::PickUpEvent* event = FirstEvent();
    if (event == nullptr || !event->IsProgress())
    {
        if (box != nullptr)
            box->ShowMessage(LocalizationDB::Dynamic("DECIDED_PICKUP_EXPIRE_SP_01"),
                             QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    const int32_t n = Board::PullNumber(Progress());
    const std::optional<Board::Price> price = Board::PriceOf(*event, n);
    if (!price)
    {
        // The server would price a pull the event cannot show: nothing is asked of it.
        QeLogger::LogError("[QeUIL_TechnologyPart_ConfirmedPickUp] the event has no price for pull " +
                           std::to_string(n) + "; the pull is refused");
        return;
    }
    if (box == nullptr)
        return;
    // The box is answered later, when the event pointer may no longer be good. The callback
    // therefore gets the event's number and the price by value, and the tab as a reference to be
    // tested.
    const int32_t eventId = event->eventId;
    const Board::Price cost = *price;
    const engine::Ref<QeUIL_TechnologyPart_ConfirmedPickUp> me(this);
    box->ShowMessage(
        LocalizationDB::StringFormat("DECIDED_PICKUP_TRY_POPUP_DESC_01", PriceNumber(cost.price)),
        LocalizationDB::Dynamic("DECIDED_PICKUP_TRY_POPUP_TITLE_01"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [me, eventId, cost](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                return;
            // Checked when the player answers and not when the box opens, so a balance that
            // changed in the meantime counts. Currency and amount are those of the price that was
            // shown.
            if (!QePlayerInfo::Instance().IsEnoughCurrency(cost.method, cost.price))
            {
                // The same box for every currency, the shop's gem tab behind its first button.
                if (QeUIG_MessageBox* shortage = Box())
                    shortage->ShowCustomMessage(
                        LocalizationDB::Dynamic("보석부족"), LocalizationDB::Dynamic("알림"),
                        LocalizationDB::Dynamic("구매하기"), LocalizationDB::Dynamic("취소"),
                        QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                        [](QeE_MESSAGE_BOX_CONFIRM_TYPE choice)
                        {
                            if (choice == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop,
                                                                    QeE_UI_PART::L_Shop_IAP);
                        });
                return;
            }
            PickUpApi::RequestPickUp(eventId,
                                     [me](std::shared_ptr<PickUpApi::PickUpResult> res)
                                     {
                                         // No result means that neither the account nor the board
                                         // is changed. There is no lock to undo, as PlayEffect
                                         // sets it only once a result is there.
                                         if (res == nullptr)
                                             return;
                                         // The account takes the pull even when the tab has gone.
                                         if (QeUIL_TechnologyPart_ConfirmedPickUp* tab = me.Get())
                                             tab->OnPickUp(*res);
                                         else
                                             (void)ApplyToAccount(*res);
                                     });
        });
}

// Books a pull's reply and needs no tab, which is why the reply callback can call it after the tab
// has gone. The slot numbers it returns are the ones PlayEffect leaves out of its roulette;
// OnPickUp has to pass them on, since the progress has moved on by then.
std::vector<int32_t> QeUIL_TechnologyPart_ConfirmedPickUp::ApplyToAccount(const PickUpApi::PickUpResult& res)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    std::vector<int32_t> before = Board::ApplyReply(player.p_pickUpEvents, player.p_userPickUpEvents, res);
    // The event and progress lists have already taken the reply here; only the booking of the
    // goods is skipped.
    if (res.provideResult.results.empty())
    {
        QeLogger::LogError("[QeUIL_TechnologyPart_ConfirmedPickUp] the pull's reply names no won goods");
        return before;
    }
    // A pull wins one goods, so only the first result is read, here and in OnPickUp.
    const Varnholt::Model::ProvideResult& won = res.provideResult.results.front();
    if (won.invenGoods)
        if (const auto& inventory = player.p_invenManager())
            inventory->Update(*won.invenGoods, true);
    // The potential skill may stand in either of the two goods fields, and each of them can be
    // empty, so both are looked at. A hit asks the server for the list anew, without waiting for
    // the answer.
    const bool potential =
        (won.rouletteGoods && won.rouletteGoods->goodsType() == GoodsType::POTENTIAL_SKILL) ||
        (won.goods && won.goods->goodsType() == GoodsType::POTENTIAL_SKILL);
    if (potential)
        UserApi::RequestPotentialList(nullptr);
    if (won.characterSkin)
        player.ChangeCharacterSkinData(*won.characterSkin);
    return before;
}

// The account is updated first and the effect played afterwards, so a player who leaves during the
// roulette still has the goods. A reply without userPickUpEvent counts as the last pull, both here
// and in the effect.
void QeUIL_TechnologyPart_ConfirmedPickUp::OnPickUp(const PickUpApi::PickUpResult& res)
{
    std::vector<int32_t> before = ApplyToAccount(res);
    if (res.provideResult.results.empty())
    {
        // Nothing to show: the board is drawn again from the lists as they now stand.
        if (!res.userPickUpEvent)
            AfterResult(true);
        else
            _ChangePart();
        return;
    }
    const Varnholt::Model::ProvideResult& won = res.provideResult.results.front();
    // An effect still running is stopped, so that two of them never move the highlight or share
    // the lock. The slot index is passed on counted from 0, and PlayEffect adds the 1 back: a
    // reply of 5 is passed as 4 and lights slot 5.
    StopRoutine(_effect);
    _effect =
        StartRoutine(PlayEffect(!res.userPickUpEvent, std::move(before), res.userPickUpLastIndex - 1, won));
}

// Slot numbers count from 1 and the list from 0, so slot 3 is entry 2. All other slots are
// switched off in the same pass, which keeps at most one lit. The number is added to the trail
// even if no entry matches it.
void QeUIL_TechnologyPart_ConfirmedPickUp::Highlight(int32_t slotNumber)
{
    for (size_t i = 0; i < _subItems.size(); ++i)
        if (QeUIL_Tecgnology_ConfirmedPickUp_SubItem* slot = _subItems[i].Get())
            slot->Select(static_cast<int32_t>(i) + 1 == slotNumber);
    _rouletteTrail.push_back(slotNumber);
}

// Shows a pull that is already booked: the roulette, the stop on the won slot, then the popup. The
// arguments are taken by value because the routine runs on after OnPickUp has returned and its
// reply may be gone.
engine::Routine QeUIL_TechnologyPart_ConfirmedPickUp::PlayEffect(bool isLast, std::vector<int32_t> beforeList,
                                                                 int32_t lastIndex,
                                                                 Varnholt::Model::ProvideResult won)
{
    _isPlayEffect = true;
    QeOverlayChildren::SetActive(_blockObj.Get(), true);
    _rouletteTrail.clear();
    QeSoundManager& sound = QeSoundManager::Instance();
    // The last pull skips the roulette and lights the won slot at once.
    if (!isLast)
    {
        // The slots the roulette may visit. With a beforeList of 2 and 5 it jumps among 1, 3, 4, 6
        // and so on up to kSlots.
        std::vector<int32_t> remaining;
        for (int32_t slot = 1; slot <= static_cast<int32_t>(Board::kSlots); ++slot)
            if (std::find(beforeList.begin(), beforeList.end(), slot) == beforeList.end())
                remaining.push_back(slot);
        const double start = engine::Time::GameTime();
        // No slot has this number, so the first pick is always shown.
        int32_t lastShown = -1;
        engine::IRandom& random = *engine::Services::Random();
        while (!remaining.empty() && engine::Time::GameTime() - start < kRouletteSeconds)
        {
            // The pick indexes remaining directly, so this relies on Range leaving out its upper
            // bound.
            const int32_t pick =
                remaining[static_cast<size_t>(random.Range(0, static_cast<int>(remaining.size())))];
            // The same slot twice running would look like a standstill, so it is drawn again. The
            // wait of one frame is essential: with a single slot remaining each pick repeats, and
            // without it the loop would hold the main thread until the time is up.
            if (pick == lastShown)
            {
                co_await engine::NextFrame{};
                continue;
            }
            sound.PlayFx(QeE_SOUND_FX_TYPE::PICK_UP);
            Highlight(pick);
            lastShown = pick;
            const double elapsed =
                std::clamp((engine::Time::GameTime() - start) / kRouletteSeconds, 0.0, 1.0);
            // The pause grows with the time gone by, so the roulette slows down: 0.1 seconds at
            // the start, 0.55 halfway, towards 1.0 at the end. The loop tests the time only before
            // a step, so the last pause may run past kRouletteSeconds.
            co_await engine::WaitForSeconds{0.1 + (1.0 - 0.1) * elapsed};
        }
    }
    sound.PlayFx(QeE_SOUND_FX_TYPE::PICK_UP);
    Highlight(lastIndex + 1);
    co_await engine::WaitForSeconds{kSettleSeconds};
    sound.PlayFx(QeE_SOUND_FX_TYPE::PICK_UP_RESULT);
    const engine::Ref<QeUIL_TechnologyPart_ConfirmedPickUp> me(this);
    QeUIL_TechnologyConfirmedPickUp* popup = QeUIPopupManager::Instance().p_confirmedPickUp();
    // Without the popup nobody would call back, and the tab would stay locked, so the pull is
    // finished here.
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyPart_ConfirmedPickUp] no result popup");
        AfterResult(isLast);
        co_return;
    }
    QeUIL_TechnologyConfirmedPickUp::PopupData data;
    data.result = std::move(won);
    data.cb = [me, isLast]
    {
        if (QeUIL_TechnologyPart_ConfirmedPickUp* tab = me.Get())
            tab->AfterResult(isLast);
    };
    // The routine ends here with the lock still set; the popup's callback releases it through
    // AfterResult.
    popup->SetData(std::move(data));
}

// Finishes a pull once its result has been seen. After the last one the tab is left, so the lock
// and the blocking object are cleared here; otherwise _ChangePart clears them as it redraws the
// board.
void QeUIL_TechnologyPart_ConfirmedPickUp::AfterResult(bool isLast)
{
    if (isLast)
    {
        _isPlayEffect = false;
        QeOverlayChildren::SetActive(_blockObj.Get(), false);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::None);
    }
    else
        _ChangePart();
    // Done after either outcome, since the pull may have changed what the navigation bar lists.
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}
