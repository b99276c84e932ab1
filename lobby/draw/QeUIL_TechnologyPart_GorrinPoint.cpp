/*
 * Runs the draw tab that is paid in points: it shows the two prices, counts down to a free pull
 * and turns a button press into a confirm box. Each opening resets the single-pull button to its
 * paid state, then asks the server how long the free pull is away; the reply either frees the
 * button at once or starts a one-second countdown that frees it at the end. The flag behind that
 * button decides which kind of pull a press asks for. No pull is requested here: after an OK, the
 * kind and its product are handed to the point reveal screen. The promotion picture loads beside
 * all this and does not hold it up.
 */
#include "lobby/draw/QeUIL_TechnologyPart_GorrinPoint.h"

#include "core/QeLogger.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/QeUIL_TechnologyGorrinPoint.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "resources/QeTextureLoader.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScreenFit.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cmath>

namespace
{
using Varnholt::Model::Product;
using Varnholt::Model::PurchaseMethod;
using GachaType = QeUIL_TechnologyPart_GorrinPoint::QeE_GACHA_TYPE;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

// Drops any fraction, so a price of 300.9 reads "300". Without a product the text is empty, which
// leaves the label blank instead of showing a zero.
std::string PlainPrice(const Product* product)
{
    return product != nullptr ? std::to_string(static_cast<int64_t>(std::floor(product->price)))
                              : std::string();
}
} // namespace

// Only Six looks up the six-pull product. Free and One both look up the count of 1, so a free pull
// carries the single-pull product with its normal price. The pointer belongs to the table, so copy
// the row before keeping it past a renewal.
const Product* QeUIL_TechnologyPart_GorrinPoint::FindProduct(QeE_GACHA_TYPE gachaType)
{
    if (GameDB::product == nullptr)
    {
        QeLogger::LogError("[QeUIL_TechnologyPart_GorrinPoint] no product table");
        return nullptr;
    }
    return GameDB::product->FindRoulett(PurchaseMethod::GORRINPOINT, gachaType == GachaType::Six ? 6 : 1);
}

std::string QeUIL_TechnologyPart_GorrinPoint::TimeText(int32_t remainSeconds)
{
    // Whole days are dropped, so a wait of more than a day shows the hours of its last day.
    return QeTimer::GetTimeToString(remainSeconds, false, true, true, true, true);
}

void QeUIL_TechnologyPart_GorrinPoint::Awake()
{
    // A second run would look everything up and wire both buttons again.
    if (_awoken)
        return;
    _awoken = true;
    engine::SceneObject* self = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    (void)QeOverlayChildren::Find(self, "Texture_Promotion", _promotionTexture);
    if (engine::SceneObject* info = QeOverlayChildren::Child(self, "FreeGachaInfo"))
    {
        _freeGachaInfoObj = engine::Ref<engine::SceneObject>(info);
        (void)QeOverlayChildren::Find(info, "Label_Time", _freeGachaInfoTimeLabel);
        (void)ui.SetUILabel(info, "Label_Info", std::string("[B]무료 뽑기 까지 남은 시간[-]"));
    }
    const engine::Ref<QeUIL_TechnologyPart_GorrinPoint> me(this);
    // Wires one button and answers its object, so the caller can fill the labels below it, or null
    // when there is none. The handler goes through the reference on each press, so a press does
    // nothing once the tab is gone.
    auto wire = [&](const char* name, void (QeUIL_TechnologyPart_GorrinPoint::*action)())
    {
        return QeUIButton::EventClick(self, name,
                                      [me, action]
                                      {
                                          if (QeUIL_TechnologyPart_GorrinPoint* tab = me.Get())
                                              (tab->*action)();
                                      });
    };
    if (engine::SceneObject* one =
            wire("Button_Gacha_One", &QeUIL_TechnologyPart_GorrinPoint::OnClick_Btn_GachaOne))
    {
        (void)ui.SetUILabel(one, "Label_Desc", std::string("1회 뽑기"));
        if (engine::SceneObject* price = QeOverlayChildren::Child(one, "Price"))
        {
            _gachaOneBtnPriceObj = engine::Ref<engine::SceneObject>(price);
            (void)QeOverlayChildren::Find(price, "Label_Money", _gachaOneMoneyLabel);
        }
        if (engine::SceneObject* free = QeOverlayChildren::Child(one, "Label_Free"))
        {
            _gachaOneBtnFreeObj = engine::Ref<engine::SceneObject>(free);
            // The object and its label share the name, so the label is the one below it.
            if (auto* label = free->GetComponentInChildren<engine::ui::UILabel>(true))
                label->SetText(LocalizationDB::Dynamic("[B]무료 뽑기[-]"));
            else
                QeLogger::LogError("Not found child in Label_Free : Label_Free");
        }
    }
    // Both buttons have a Label_Desc and a Label_Money, so these are searched from the button's
    // own object and not from the tab.
    if (engine::SceneObject* six =
            wire("Button_Gacha_Six", &QeUIL_TechnologyPart_GorrinPoint::OnClick_Btn_GachaSix))
    {
        (void)ui.SetUILabel(six, "Label_Desc", std::string("5+1회 뽑기"));
        (void)QeOverlayChildren::Find(six, "Label_Money", _gachaSixMoneyLabel);
    }
    // Comes last because it writes to the money labels found above.
    SetPrices();
}

void QeUIL_TechnologyPart_GorrinPoint::SetPrices()
{
    // Prices are plain numbers: the points icon beside them says what they count.
    if (engine::ui::UILabel* label = _gachaOneMoneyLabel.Get())
        label->SetText(PlainPrice(FindProduct(GachaType::One)));
    if (engine::ui::UILabel* label = _gachaSixMoneyLabel.Get())
        label->SetText(PlainPrice(FindProduct(GachaType::Six)));
}

void QeUIL_TechnologyPart_GorrinPoint::_ChangePart()
{
    // The paid state holds until the server answers. Stopping the routines next ends a countdown
    // left from an earlier showing, which could otherwise free the button on its old time and
    // write to the label in turn with the new one.
    SetGachaOneBtnForFree(false);
    StopAllRoutines();
    // A time left from an earlier showing is stale; the reply writes the new one.
    if (engine::ui::UILabel* label = _freeGachaInfoTimeLabel.Get())
        label->SetText("");
    // The table may have been renewed since the tab was made.
    SetPrices();
    QeUIL_TechnologyPart::_ChangePart();

    const engine::Ref<QeUIL_TechnologyPart_GorrinPoint> me(this);
    UserApi::RequestFreeGrpRouletteTime(
        [me](std::shared_ptr<UserApi::FreeGrpRouletteTimeResult> result)
        {
            QeUIL_TechnologyPart_GorrinPoint* tab = me.Get();
            // A reply for a tab the player has left starts nothing: the next showing asks again.
            if (tab == nullptr || result == nullptr || !tab->Owner()->ActiveInHierarchy())
                return;
            // Zero or a negative time means the pull is free now; a reply of 1 still counts down
            // for one second.
            if (result->remainTime < 1)
                tab->SetGachaOneBtnForFree(true);
            else
                (void)tab->StartRoutine(tab->CheckTimeForFreeGacha(result->remainTime));
        });
    LoadPromotion();
}

// Shows the spinner, finds the notice for this roulette and loads its picture. Every way out has
// to hide the spinner again, both the early return and the loader's callback.
void QeUIL_TechnologyPart_GorrinPoint::LoadPromotion()
{
    QeUIL_Technology* screen = dynamic_cast<QeUIL_Technology*>(p_scene());
    QeUIRotateControl* spinner = screen != nullptr ? screen->p_rotateControl() : nullptr;
    if (spinner != nullptr)
        spinner->Show(true, 1.5f);
    const std::string kind(engine::Enum<QeE_ROULETTE_TYPE>::Name(QeE_ROULETTE_TYPE::GORRINPOINT_ROULETTE));
    const auto& notices = QePlayerInfo::Instance().p_gachaNotices;
    const auto notice = std::find_if(notices.begin(), notices.end(),
                                     [&](const Varnholt::Model::Notice& n) { return n.subType == kind; });
    // A loader can only come from a screen, so once it is known to be set, the screen can be used
    // below without its own check.
    QeTextureLoader* loader = screen != nullptr ? screen->p_textureLoader() : nullptr;
    if (notice == notices.end() || loader == nullptr)
    {
        // No picture will arrive to hide the spinner, so it goes now.
        if (spinner != nullptr)
            spinner->Show(false, 1.5f);
        return;
    }
    // The load runs on the screen and not on the tab, so the tab's StopAllRoutines does not end
    // it. The callback may therefore come after the tab has closed, and it checks both references
    // for itself.
    const engine::Ref<QeUIL_TechnologyPart_GorrinPoint> me(this);
    const engine::Ref<QeUIRotateControl> spin(spinner);
    (void)screen->StartRoutine(loader->LoadTexture(
        *notice,
        [me, spin](std::shared_ptr<const engine::Texture2D> texture)
        {
            if (QeUIL_TechnologyPart_GorrinPoint* tab = me.Get())
                tab->SetPromotionTexture(std::move(texture));
            // Done whether or not a texture came, so a failed load does not leave the spinner
            // turning.
            if (QeUIRotateControl* spinner = spin.Get())
                spinner->Show(false, 1.5f);
        },
        false));
}

void QeUIL_TechnologyPart_GorrinPoint::_ClosePart()
{
    Clear();
}

// Stops the countdown and puts the button back to its price, so a free state is not carried over
// to the next showing.
void QeUIL_TechnologyPart_GorrinPoint::Clear()
{
    StopAllRoutines();
    SetGachaOneBtnForFree(false);
}

// A missing or invalid texture leaves the present picture in place.
void QeUIL_TechnologyPart_GorrinPoint::SetPromotionTexture(std::shared_ptr<const engine::Texture2D> texture)
{
    engine::ui::UITexture* widget = _promotionTexture.Get();
    if (widget == nullptr || texture == nullptr || !texture->IsValid())
        return;
    widget->SetMainTexture(nullptr);
    widget->SetMainTexture(std::make_shared<engine::TextureAsset>(*texture));
}

// Given 3, it writes the times for 3, 2 and 1 with a second's wait after each, then frees the
// button; a time of zero is never written. It counts its own waits and does not ask the server
// again.
engine::Routine QeUIL_TechnologyPart_GorrinPoint::CheckTimeForFreeGacha(int32_t remainSeconds)
{
    while (remainSeconds >= 1)
    {
        if (engine::ui::UILabel* label = _freeGachaInfoTimeLabel.Get())
            label->SetText(TimeText(remainSeconds));
        co_await engine::WaitForSeconds{1.0f};
        --remainSeconds;
    }
    SetGachaOneBtnForFree(true);
}

// The one place that changes the flag, together with the objects that show it: the wait
// information and the price appear when paid, the free label when free. Keep them together, or the
// button would offer one kind of pull and ask for another.
void QeUIL_TechnologyPart_GorrinPoint::SetGachaOneBtnForFree(bool isFree)
{
    _isFree = isFree;
    SetShown(_freeGachaInfoObj, !isFree);
    SetShown(_gachaOneBtnPriceObj, !isFree);
    SetShown(_gachaOneBtnFreeObj, isFree);
}

// The kind is fixed at the press. A countdown that ends while the box is open does not turn that
// paid pull into a free one.
void QeUIL_TechnologyPart_GorrinPoint::OnClick_Btn_GachaOne()
{
    ShowGachaMessageBox(_isFree ? GachaType::Free : GachaType::One);
}

void QeUIL_TechnologyPart_GorrinPoint::OnClick_Btn_GachaSix()
{
    ShowGachaMessageBox(GachaType::Six);
}

// Answers true when the points fall short, and then also offers the way to the shop. With a price
// of 300, 300 points are enough and 299 are not. Without a user record the points count as 0.
bool QeUIL_TechnologyPart_GorrinPoint::IsNeedGRP(const Product& product)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    const int64_t points = user != nullptr ? user->gorrinPoint : 0;
    if (!(product.price > static_cast<float>(points)))
        return false;
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowCustomMessage(LocalizationDB::Dynamic("포인트부족_상점이동"),
                               LocalizationDB::Dynamic("알림"), LocalizationDB::Dynamic("구매하기"),
                               LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                               [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                               {
                                   if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                       QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop,
                                                                           QeE_UI_PART::L_Shop_IAP);
                               });
    return true;
}

// Asks before a pull. Nothing opens while matchmaking is waiting, or when the product or the
// message box is missing; a free pull needs its product too.
void QeUIL_TechnologyPart_GorrinPoint::ShowGachaMessageBox(QeE_GACHA_TYPE gachaType)
{
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        matching != nullptr && matching->IsWaiting(true))
        return;
    const Product* found = FindProduct(gachaType);
    if (found == nullptr)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    const char* text = gachaType == GachaType::Free  ? "고린즈룰렛 무료 뽑기팝업"
                       : gachaType == GachaType::One ? "TECH_GORRINS_ROULETTE_TRY_01"
                                                     : "TECH_GORRINS_ROULETTE_TRY_02";
    // The box keeps its own copy: the table may be renewed before the answer.
    const Product product = *found;
    const engine::Ref<QeUIL_TechnologyPart_GorrinPoint> me(this);
    box->ShowMessage(
        LocalizationDB::Dynamic(text), LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [me, gachaType, product](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                return;
            QeUIL_TechnologyPart_GorrinPoint* tab = me.Get();
            // The points are checked at the answer and not when the box opens, so the balance of
            // that moment counts. A paid pull stops if the tab is gone, because the check is made
            // through it; a free pull skips both conditions.
            if (gachaType != GachaType::Free && (tab == nullptr || tab->IsNeedGRP(product)))
                return;
            QeUIManager& ui = QeUIManager::Instance();
            ui.SetReservationScene();
            ui.ChangeScene(QeE_UI_SCENE::L_TechnologyGorrinPoint, QeE_UI_PART::None);
            // Fetched only after the scene change that opens it. If it is missing, the scene has
            // already changed and only the error is logged.
            if (QeUIL_TechnologyGorrinPoint* reveal = ui.p_technologyGorrinPointUI())
                reveal->SetData(gachaType, product);
            else
                QeLogger::LogError("[QeUIL_TechnologyPart_GorrinPoint] the point reveal did not open");
        });
}
