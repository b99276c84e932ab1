/*
 * Runs the draw screen: wires its tabs, loads what they need and switches between two shared
 * content views. A tap on a tab goes through the screen manager, and a part being shown comes back
 * through _ChangePart to RequestShow, which calls UpdateData at once or after the catalogue and
 * notices have loaded. The part being waited for is kept in _unfilledPart until UpdateData runs,
 * so that a tap on its own tab can load it again. The schedule hooks must be installed before the
 * screen is used, because the visibility of three tabs is read through them.
 */
#include "lobby/draw/QeUIL_Technology.h"

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "lobby/draw/QeUIL_TechnologyPart_ConfirmedPickUp.h"
#include "lobby/draw/QeUIL_TechnologyPart_GorrinPoint.h"
#include "lobby/draw/QeUIL_Technology_MileageAndCredit.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/shell/QeUIL_Tab.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/NoticeApi.h"
#include "net/api/UserApi.h"
#include "resources/QeTextureLoader.h"
#include "services/TessAsync.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScreenFit.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{
using Part = QeE_UI_PART;

// Before the product table exists, every draw counts as off schedule, so its tab stays hidden.
bool OnSchedule(QeE_ROULETTE_TYPE type)
{
    return GameDB::product != nullptr && GameDB::product->CheckSchedule(type);
}
} // namespace

void InstallDrawScheduleHooks()
{
    // The rules capture nothing and look the state up at each call, so they follow schedule
    // changes and do not depend on a living screen. Installing them again only replaces them.
    QeUIManagerHooks& hooks = QeUIManager::Instance().Hooks();
    hooks.isActiveConfirmedPickUp = [] { return QePlayerInfo::Instance().IsActiveConfirmedPickUpEvent(); };
    hooks.isSeasonDrawOnSchedule = [] { return OnSchedule(QeE_ROULETTE_TYPE::SEASON_ROULETTE); };
    hooks.isIlvenneDrawOnSchedule = [] { return OnSchedule(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE); };
}

const std::vector<QeUIL_Technology::TabInfo>& QeUIL_Technology::TabInfoList()
{
    // Built at the first call and shared afterwards. A new tab needs a row here for its click and
    // labels, and also its own FindPart call in _Awake, since each part has its own class.
    static const std::vector<TabInfo> list{
        {Part::L_Technology_ConfirmedPickUp, "Part_ConfirmedPickUp", "UIL_Technology_Tab_ConfirmedPickUp",
         "TECH_TAB_DECIDED_PICKUP"},
        {Part::L_Technology_Season, "Part_Season", "UIL_Technology_Tab_Season", "미스터리PC"},
        {Part::L_Technology_Ilvenne, "Part_Ilvenne", "UIL_Technology_Tab_Ilvenne", "일벤느의 보급"},
        {Part::L_Technology_GorrinPoint, "Part_GorrinPoint", "UIL_Technology_Tab_GRPRoulette", "고린즈 룰렛"},
        {Part::L_Technology_Mileage, "Part_Mileage", "UIL_Technology_Tab_Mileage", "마일리지샵"},
        {Part::L_Technology_Credit, "Part_Credit", "UIL_Technology_Tab_Credit", "크레딧샵"},
    };
    return list;
}

void QeUIL_Technology::_Awake()
{
    engine::SceneObject* root = Owner();
    if (auto* loader = root->GetComponent<QeTextureLoader>())
        _textureLoader = engine::Ref<QeTextureLoader>(loader);
    else
        _textureLoader = engine::Ref<QeTextureLoader>(root->AddComponent<QeTextureLoader>());
    (void)QeOverlayChildren::Find(root, "Sprite_LoadingCircle", _rotateControl);
    (void)QeOverlayChildren::Find(root, "Grid_Tab", _tabGrid);
    (void)QeOverlayChildren::Find(root, "SeasonAndIlvenne", _seasonAndIlvenne);
    (void)QeOverlayChildren::Find(root, "MileageAndCredit", _mileageAndCredit);
    if (engine::SceneObject* tab = QeOverlayChildren::Child(root, "UIL_Technology_Tab_ConfirmedPickUp"))
        _confirmedPickupTabObj = engine::Ref<engine::SceneObject>(tab);
    if (engine::SceneObject* tab = QeOverlayChildren::Child(root, "UIL_Technology_Tab_Season"))
        _seasonTabObj = engine::Ref<engine::SceneObject>(tab);
    if (engine::SceneObject* tab = QeOverlayChildren::Child(root, "UIL_Technology_Tab_Ilvenne"))
        _ilvenneTabObj = engine::Ref<engine::SceneObject>(tab);
    (void)QeOverlayChildren::Find(root, "UIL_Technology_Tab_GRPRoulette", _gorrinPointTab);

    (void)FindPart<QeUIL_TechnologyPart_ConfirmedPickUp>(Part::L_Technology_ConfirmedPickUp,
                                                         "Part_ConfirmedPickUp");
    (void)FindPart<QeUIL_TechnologyPart_Season>(Part::L_Technology_Season, "Part_Season");
    (void)FindPart<QeUIL_TechnologyPart_Ilvenne>(Part::L_Technology_Ilvenne, "Part_Ilvenne");
    (void)FindPart<QeUIL_TechnologyPart_GorrinPoint>(Part::L_Technology_GorrinPoint, "Part_GorrinPoint");
    (void)FindPart<QeUIL_TechnologyPart_Mileage>(Part::L_Technology_Mileage, "Part_Mileage");
    (void)FindPart<QeUIL_TechnologyPart_Credit>(Part::L_Technology_Credit, "Part_Credit");

    QeUIManager& ui = QeUIManager::Instance();
    // The click handlers can outlive the screen, so they hold a Ref and test it instead of
    // capturing a bare this.
    const engine::Ref<QeUIL_Technology> self(this);
    for (const TabInfo& info : TabInfoList())
    {
        const QeE_UI_PART part = info.part;
        engine::SceneObject* tab = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Technology, root, info.tabObject,
            [self, part]
            {
                // The screen manager takes a tap on the part already shown for nothing; a part
                // whose load failed (or never answered: a failure the central handling keeps)
                // is loaded again by its own tab.
                QeUIManager& manager = QeUIManager::Instance();
                QeUIL_Technology* screen = self.Get();
                // All three conditions are needed. With Credit shown and unfilled, a tap on Credit
                // loads it again, while a tap on Mileage fails the first test and takes the normal
                // scene change.
                if (screen != nullptr && screen->_unfilledPart == part &&
                    manager.p_curUIScene() == QeE_UI_SCENE::L_Technology && manager.p_curUIPart() == part)
                {
                    screen->RequestShow(part);
                    return;
                }
                manager.ChangeScene(QeE_UI_SCENE::L_Technology, part);
            });
        // A layout without this tab only loses its labels; the remaining tabs are still wired.
        if (tab == nullptr)
            continue;
        (void)ui.SetUILabel(tab, "Label_Selected", std::string(info.textKey));
        (void)ui.SetUILabel(tab, "Label_UnSelected", std::string(info.textKey));
    }
}

void QeUIL_Technology::_Start()
{
    // Guards against a second start, which would hide the spinner while a later load might be
    // using it.
    if (_started)
        return;
    _started = true;
    if (QeUIRotateControl* spinner = _rotateControl.Get())
        spinner->Show(false, 1.5f);
}

engine::SceneObject* QeUIL_Technology::TabObject(QeE_UI_PART part) const
{
    for (const TabInfo& info : TabInfoList())
        if (info.part == part)
            return Owner()->FindDescendant(info.tabObject);
    return nullptr;
}

void QeUIL_Technology::_ChangeScene(QeE_UI_PART part)
{
    // The tab is highlighted before the request goes out, so the switch does not wait for the
    // network. The answer only drives the red dot, and a null result leaves the dot as it was.
    ActiveTab(part);
    const engine::Ref<QeUIL_Technology> self(this);
    UserApi::RequestFreeGrpRouletteTime(
        [self](std::shared_ptr<UserApi::FreeGrpRouletteTimeResult> result)
        {
            if (QeUIL_Technology* screen = self.Get(); screen != nullptr && result != nullptr)
                screen->ShowFreeDrawDot(result->remainTime);
        });
}

void QeUIL_Technology::ShowFreeDrawDot(int32_t remainSeconds)
{
    // 0 or a negative time shows the dot; 1 second left still hides it.
    if (QeUIL_Tab* tab = _gorrinPointTab.Get())
        tab->ShowRedDot(remainSeconds < 1);
}

bool QeUIL_Technology::_OnBack()
{
    // The view is asked whichever part is shown, so its CheckOnBack has to cope with being called
    // while hidden.
    if (QeUIL_Technology_SeasonAndIlvenne* view = _seasonAndIlvenne.Get())
        return view->CheckOnBack();
    return false;
}

void QeUIL_Technology::RequestShow(QeE_UI_PART part)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Both must be present to skip the load. An empty notice list counts as missing, so an answer
    // without notices is requested again at the next visit.
    if (player.p_invenManager() != nullptr && !player.p_gachaNotices.empty())
    {
        UpdateData(part);
        return;
    }
    // Set before the tasks start: if they finished at once, UpdateData would clear the mark first,
    // and setting it afterwards would leave a filled part marked as unfilled.
    _unfilledPart = part;
    const engine::Ref<QeUIL_Technology> self(this);
    TessAsync::Task catalogue = [](TessAsync::Completion done)
    {
        // A failed catalogue counts as loaded: the product manager answers either way.
        QeProductManager::Instance().UpdateAllProduct([done](std::shared_ptr<ProductApi::ProductAllResult>)
                                                      { done(true); });
    };
    TessAsync::Task notices = [](TessAsync::Completion done)
    {
        // A failure goes to the central handling (its box) and ends the load, so the loading cover
        // closes and the tab can be asked for again.
        NoticeApi::RequestNotice(
            Varnholt::Model::NoticeType::GACHA,
            [done](std::shared_ptr<NoticeApi::NoticeResult> result)
            {
                // Stored before done is called, so the notices are in place when UpdateData runs.
                // A null result is stored as an empty list and still counts as loaded.
                QePlayerInfo::Instance().p_gachaNotices =
                    result != nullptr ? result->notices : std::vector<Varnholt::Model::Notice>{};
                done(true);
            },
            [done] { done(false); }, true);
    };
    // The catalogue task reports only true, so of the two tasks just the notices can report a
    // failure.
    TessAsync::Parallel({catalogue, notices})
        .Excute(
            [self, part](bool loaded)
            {
                QeUIL_Technology* screen = self.Get();
                if (screen == nullptr)
                    return;
                // A failed load leaves the tab as it was; its own tab asks again.
                if (loaded)
                    screen->UpdateData(part);
            });
}

void QeUIL_Technology::UpdateData(QeE_UI_PART part)
{
    _unfilledPart.reset();
    // Must come before the checks below: it refreshes which tabs are active, and shown reads that.
    // A draw that has just come on schedule would otherwise find its tab still hidden and return
    // unfilled.
    ActiveTab(part);
    if (QeUIRotateControl* spinner = _rotateControl.Get())
        spinner->Show(false, 1.5f);
    auto shown = [](const engine::Ref<engine::SceneObject>& tab) { return tab && tab->ActiveSelf(); };
    QeUIL_Technology_SeasonAndIlvenne* season = _seasonAndIlvenne.Get();
    QeUIL_Technology_MileageAndCredit* exchange = _mileageAndCredit.Get();
    auto hideSeason = [season]
    { QeOverlayChildren::SetActive(season != nullptr ? season->Owner() : nullptr, false); };
    auto hideExchange = [exchange]
    { QeOverlayChildren::SetActive(exchange != nullptr ? exchange->Owner() : nullptr, false); };
    // Season and Ilvenne share one view, Mileage and Credit the other, so a case fills at most one
    // and hides the rest. The two other parts use neither. When a scheduled tab is hidden, its
    // case returns early and both views stay as they were.
    switch (part)
    {
    case Part::L_Technology_ConfirmedPickUp:
        if (!shown(_confirmedPickupTabObj))
            return;
        hideSeason();
        hideExchange();
        return;
    case Part::L_Technology_GorrinPoint:
        hideSeason();
        hideExchange();
        return;
    case Part::L_Technology_Ilvenne:
        if (!shown(_ilvenneTabObj))
            return;
        if (season != nullptr)
            season->UpdateData(QeE_ROULETTE_TYPE::ILVENNE_ROULETTE);
        hideExchange();
        return;
    // No tab check here or for Credit, as CheckActiveTab never hides these two tabs.
    case Part::L_Technology_Mileage:
        hideSeason();
        if (exchange != nullptr)
            exchange->UpdateData(Varnholt::Model::PurchaseMethod::MILEAGE);
        return;
    case Part::L_Technology_Credit:
        hideSeason();
        if (exchange != nullptr)
            exchange->UpdateData(Varnholt::Model::PurchaseMethod::CREDIT);
        return;
    // Takes the Season part and any part without a case, matching the fallback tab in ActiveTab.
    default:
        if (!shown(_seasonTabObj))
            return;
        if (season != nullptr)
            season->UpdateData(QeE_ROULETTE_TYPE::SEASON_ROULETTE);
        hideExchange();
        return;
    }
}

void QeUIL_Technology::ActiveTab(QeE_UI_PART part)
{
    // A part missing from the table highlights the Season tab.
    const char* tab = "UIL_Technology_Tab_Season";
    for (const TabInfo& info : TabInfoList())
        if (info.part == part)
            tab = info.tabObject;
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Technology, tab);
    CheckActiveTab();
}

void QeUIL_Technology::CheckActiveTab()
{
    // Both ways: a draw that comes on schedule while the screen lives is chosen by the part rule,
    // and UpdateData fills only a shown tab.
    const QeUIManagerHooks& hooks = QeUIManager::Instance().Hooks();
    // A hook that was never installed counts as false and hides its tab.
    auto holds = [](const std::function<bool()>& rule) { return rule ? rule() : false; };
    QeOverlayChildren::SetActive(_confirmedPickupTabObj.Get(), holds(hooks.isActiveConfirmedPickUp));
    QeOverlayChildren::SetActive(_seasonTabObj.Get(), holds(hooks.isSeasonDrawOnSchedule));
    QeOverlayChildren::SetActive(_ilvenneTabObj.Get(), holds(hooks.isIlvenneDrawOnSchedule));
    // Runs after all three tabs are set, so the grid is laid out from their final visibility.
    if (engine::ui::UIGrid* grid = _tabGrid.Get())
        grid->Reposition();
}

void QeUIL_TechnologyPart::_ChangePart()
{
    // Under any other kind of scene the cast gives null and the part does nothing.
    if (auto* screen = dynamic_cast<QeUIL_Technology*>(p_scene()))
        screen->RequestShow(PartNumber());
}
