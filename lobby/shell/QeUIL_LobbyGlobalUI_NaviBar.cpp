/*
 * Drives the lobby's navigation bar: it picks the buttons and currency cells a screen gets, opens
 * and closes the menu and goods windows, and sends menu clicks to screens or popups. Awake finds
 * the parts and wires the clicks, Start builds the drop-down cells, and ChangeScene puts the bar
 * into a common state before applying the screen's differences. Two cell lists share the amount
 * updates: _listMainGoods for the strip, whose kinds change with the screen, and _listGoods for
 * the drop-down, with one fixed cell for each kind. Red dots are worked out again at each Close.
 */
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/records/LeagueExtension.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIUtill.h"

namespace
{
using GoodsType = QeUIL_LobbyGlobalUI_NaviBar::GoodsType;

// Without a current indicator the answer is false, so the bar then behaves as if no match-making
// were running.
bool IsWaiting(bool isShowPopup)
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(isShowPopup);
}

engine::SceneObject* Find(engine::SceneObject* root, const char* name)
{
    return QeOverlayChildren::Child(root, name);
}

// The return target is set before the change, while the screen to come back to is still the
// current one.
void GoWithReturn(QeE_UI_SCENE scene, QeE_UI_PART part)
{
    QeUIManager& ui = QeUIManager::Instance();
    ui.SetReservationScene();
    ui.ChangeScene(scene, part);
}

// A missing child or a child without a label is passed over, so a layout that lacks one still gets
// its other texts.
void SetLabel(engine::SceneObject* root, const char* name, const std::string& text)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    if (engine::ui::UILabel* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(text);
}

engine::ui::UISprite* SpriteOf(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    return child != nullptr ? child->GetComponent<engine::ui::UISprite>() : nullptr;
}

// The tag of the colliders a press may land on without closing the bar's windows: the windows and
// the buttons that toggle them.
constexpr const char* kNaviBarBoxTag = "Navibar_Box";

// Every collider under the screen point, seen through the UI root's camera, whatever its layer or
// draw order: a press on a tagged box anywhere under the point keeps the windows.
bool IsOnNaviBarBox(engine::Vector2 screenPoint)
{
    const engine::Camera* camera = QeUIManager::Instance().p_uiRootCamera();
    // Without the camera no press can be placed: the windows stay as they are.
    if (camera == nullptr)
        return true;
    // The depth passed in is 0 and just x and y of the result are used, so the hit test is flat.
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const engine::Vector2 at{world.x, world.y};
    for (const engine::ui::UIBoxCollider* collider : engine::ui::UIBoxCollider::ActiveColliders())
        if (collider->Owner()->Tag() == kNaviBarBoxTag && collider->ContainsWorldPoint(at))
            return true;
    return false;
}

// The ten menu entries, in the menu's order.
struct MenuEntry
{
    // The name does three jobs: it finds the button, keys its red dot and picks the branch in
    // OnClickMenu. A renamed entry has to change in all of these places.
    const char* object;
    const char* textKey;
};
// Names are matched exactly as spelled, BTN_Evnet included.
constexpr MenuEntry kMenuEntries[] = {
    {"BTN_Notify", "LOBBY_COLLAPSED_01"},  {"BTN_Evnet", "LOBBY_COLLAPSED_02"},
    {"BTN_MailBox", "LOBBY_COLLAPSED_03"}, {"BTN_Community", "LOBBY_COLLAPSED_04"},
    {"BTN_LiveTV", "LOBBY_COLLAPSED_05"},  {"BTN_Avatar", "LOBBY_COLLAPSED_06"},
    {"BTN_Custom", "LOBBY_COLLAPSED_07"},  {"BTN_Ranking", "LOBBY_COLLAPSED_08"},
    {"BTN_Setting", "LOBBY_COLLAPSED_09"}, {"BTN_Collection", "LOBBY_COLLAPSED_10"},
};
} // namespace

void QeUIL_LobbyGlobalUI_NaviBar::Awake()
{
    // A second run would subscribe again and append the strip's cells to _listMainGoods twice.
    if (_isBuilt)
        return;
    _isBuilt = true;
    // The token goes with the bar: the account never calls a destroyed bar.
    _onUserData = QePlayerInfo::Instance().AddOnUpdateUserData([this] { ShowGoodsCounts(); });
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* table = Find(root, "Tb_MainGoods"))
    {
        _tbMainGoods = table->GetComponent<engine::ui::UITable>();
        // The strip uses the cells it already has and none are made for it, so their number limits
        // how many kinds SetMainGoods can show.
        for (QeUIL_LobbyGlobalUI_GoodsItem* cell :
             table->GetComponentsInChildren<QeUIL_LobbyGlobalUI_GoodsItem>(true))
            _listMainGoods.emplace_back(cell);
    }
    _buffUI = Find(root, "BuffUI");
    _sprBG = SpriteOf(root, "Spr_BackGround");
    _goBtnBack = QeUIButton::EventClick(root, "BTN_Back",
                                        [this]
                                        {
                                            // The windows close first. With one still open, the
                                            // back key offered to the overlay would reach OnBack
                                            // below and be spent on closing that window, and the
                                            // screen would not change.
                                            Close();
                                            QeUIManager::Instance().OnBack();
                                        });
    _goBtnHome = QeUIButton::EventClick(root, "BTN_Home",
                                        []
                                        {
                                            QeUIManager& ui = QeUIManager::Instance();
                                            ui.ResetPrevScene();
                                            ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
                                        });
    _goProfile = QeUIButton::EventClick(root, "Btn_Profile",
                                        [this]
                                        {
                                            Close();
                                            QeUIManager::Instance().ChangeScene(
                                                QeE_UI_SCENE::L_Profile, QeE_UI_PART::L_Profile_Profile);
                                        });
    _goBtnRecord = QeUIButton::EventClick(
        root, "BTN_Record", [] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Archive); });
    // The menu button and the window's own close button share one toggle: the close button is
    // pressed while the window is open, so the toggle shuts it.
    _hamburgerBtnObj = QeUIButton::EventClick(root, "BTN_Hamburger", [this] { ToggleHamburger(); });
    (void)QeUIButton::EventClick(root, "Btn_HamburgerClose", [this] { ToggleHamburger(); });
    _goodsListBtnObj = QeUIButton::EventClick(root, "BTN_GoodsList", [this] { ToggleGoodsList(); });
    (void)QeUIButton::EventClick(root, "Btn_GoodsListClose", [this] { ToggleGoodsList(); });
    // The menu button's own dot is a summary, which RefreshRedDot lights while at least one
    // entry's dot is on.
    if (_hamburgerBtnObj)
        _goHamburgerRedDot = QeObjectFinder::FindChild(_hamburgerBtnObj.Get(), "Sprite_RedDot");
    _goHamburgerWinodw = Find(root, "HamburgerWindow");
    _goGoodsList = Find(root, "GoodsList");
    // The window is looked up inside GoodsList. The two are switched separately: ActiveGoods
    // switches the outer object, the toggles and Close the inner window.
    if (_goGoodsList)
        _goGoodsListWinodw = Find(_goGoodsList.Get(), "GoodsListWindow");
    // Has to follow the lookup of the menu window, because the entries are searched inside it.
    // Without that window they are searched under the whole bar.
    WireMenu();
    // The partner's own currency has no place in this client's bar.
    if (engine::SceneObject* vexa = QeObjectFinder::FindChild(root, "BTN_VEXA"))
        vexa->SetActive(false);
    // Both windows start closed, whatever state the layout has them in.
    SetObjectActive(_goHamburgerWinodw, false);
    SetObjectActive(_goGoodsListWinodw, false);
}

void QeUIL_LobbyGlobalUI_NaviBar::WireMenu()
{
    engine::SceneObject* window = _goHamburgerWinodw ? _goHamburgerWinodw.Get() : Owner();
    for (const MenuEntry& entry : kMenuEntries)
    {
        const std::string name = entry.object;
        engine::SceneObject* button =
            QeUIButton::EventClick(window, name, [this, name] { OnClickMenu(name); });
        // An entry the layout lacks is skipped and the others are still wired.
        if (button == nullptr)
            continue;
        SetLabel(button, "Label", LocalizationDB::Dynamic(entry.textKey));
        if (_dicHamburgerRedDot.contains(name))
            continue;
        if (engine::SceneObject* dot = QeObjectFinder::FindChild(button, "Sprite_RedDot"))
        {
            // Dots start off. RefreshRedDot later sets those of the mailbox, the settings and the
            // collection; the other entries' dots are not switched on here.
            dot->SetActive(false);
            _dicHamburgerRedDot.emplace(name, engine::Ref<engine::SceneObject>(dot));
        }
    }
}

void QeUIL_LobbyGlobalUI_NaviBar::Start()
{
    // MakeDropDownCells clones objects and appends to _listGoods, so a second run would double the
    // drop-down.
    if (_isStarted)
        return;
    _isStarted = true;
    MakeDropDownCells();
}

void QeUIL_LobbyGlobalUI_NaviBar::Update()
{
    // A press matters here just while a window is open and the bar itself is visible.
    if (!IsAnyWindowOpen() || !Owner()->ActiveInHierarchy())
        return;
    const std::optional<engine::Vector2> pressed = engine::ui::UICamera::PrimaryPointerDownPosition();
    // A press on a toggle button must not close the window here: the click that follows would find
    // it closed and open it again. The tag on those buttons keeps the two apart.
    if (pressed && !IsOnNaviBarBox(*pressed))
        Close();
}

// ActiveSelf looks at the window's own switch and not at its parents, so a window left open inside
// a hidden GoodsList still counts as open.
bool QeUIL_LobbyGlobalUI_NaviBar::IsAnyWindowOpen() const
{
    return (_goHamburgerWinodw && _goHamburgerWinodw->ActiveSelf()) ||
           (_goGoodsListWinodw && _goGoodsListWinodw->ActiveSelf());
}

void QeUIL_LobbyGlobalUI_NaviBar::MakeDropDownCells()
{
    engine::SceneObject* table = QeObjectFinder::FindChild(Owner(), "Table_GoodsList");
    engine::SceneObject* cellTemplate =
        table != nullptr ? QeObjectFinder::FindChild(table, "Btn_TabButton") : nullptr;
    // Without the template the drop-down stays empty; the gap is reported and the strip is not
    // affected.
    if (cellTemplate == nullptr)
    {
        QeOverlayChildren::ReportMissing(Owner(), "Table_GoodsList/Btn_TabButton");
        return;
    }
    for (GoodsType type : QeUIL_LobbyGlobalUI_GoodsItem::kAllGoods)
    {
        engine::SceneObject* copy = cellTemplate->Clone(table);
        QeUIUtill::SetParent(copy, table, QeE_InitializeType::ZeroPositionStays);
        // The kind's number keeps the copies apart: Gem's is named Btn_TabButton_1 and
        // Tournament_Tiket's Btn_TabButton_8.
        copy->SetName(std::string(cellTemplate->Name()) + "_" + std::to_string(static_cast<int32_t>(type)));
        auto* cell = copy->GetComponent<QeUIL_LobbyGlobalUI_GoodsItem>();
        if (cell == nullptr)
            cell = copy->AddComponent<QeUIL_LobbyGlobalUI_GoodsItem>();
        // SetData also switches the copy on. A drop-down cell keeps this kind from then on, so a
        // change of screen has to refresh it but not assign it again.
        cell->SetData(type);
        _listGoods.emplace_back(cell);
    }
    // The template remains a child of the table, so it is switched off before the layout runs. It
    // is not in _listGoods and gets no updates.
    cellTemplate->SetActive(false);
    if (auto* layout = table->GetComponent<engine::ui::UITable>())
        layout->Reposition();
}

// The order of the result is the order of the strip, since SetMainGoods assigns by index. An empty
// list means no strip at all, while a screen without a case gets the three kinds at the end.
std::vector<GoodsType> QeUIL_LobbyGlobalUI_NaviBar::GoodsForScene(QeE_UI_SCENE type, QeE_UI_PART part)
{
    using S = QeE_UI_SCENE;
    using P = QeE_UI_PART;
    switch (type)
    {
    case S::L_Character:
    case S::L_Character_Detail:
        return {GoodsType::Gem, GoodsType::Gold};
    case S::L_Collection:
    case S::L_Community:
    case S::L_Experiment_Perk_Edit:
    case S::L_Dictionary:
    case S::L_TournamentRank:
        return {};
    case S::L_Experiment:
        return {GoodsType::Gold};
    case S::L_Technology:
        // Two parts of this screen have lists of their own; its other parts get Gem, Mileage and
        // Credit.
        if (part == P::L_Technology_GorrinPoint)
            return {GoodsType::Gem, GoodsType::Gold, GoodsType::GorrinPoint};
        if (part == P::L_Technology_ConfirmedPickUp)
            return {GoodsType::Gem};
        return {GoodsType::Gem, GoodsType::Mileage, GoodsType::Credit};
    case S::L_GameReady:
    case S::L_SkinCollection:
        return {GoodsType::Gem};
    case S::L_IlvennePass_Archive:
    case S::L_IlvennePass_Detail:
        return {GoodsType::Memory};
    case S::L_Tournament:
        return {GoodsType::Gem, GoodsType::Tournament_Tiket, GoodsType::Tournament_Point};
    case S::L_TournamentShop:
        return {GoodsType::Tournament_Tiket, GoodsType::Tournament_Point};
    case S::L_Quest:
        if (part == P::L_Quest_Daily)
            return {GoodsType::GorrinPoint};
        if (part == P::L_Quest_Weekly)
            return {GoodsType::Tournament_Tiket, GoodsType::GorrinPoint};
        if (part == P::L_Quest_Ilvenne)
            return {GoodsType::Gem};
        // Another quest part leaves the switch and gets the default of Gem, Gold and GorrinPoint.
        break;
    case S::L_MockTest:
        return {GoodsType::Gem, GoodsType::GorrinPoint};
    default:
        break;
    }
    return {GoodsType::Gem, GoodsType::Gold, GoodsType::GorrinPoint};
}

void QeUIL_LobbyGlobalUI_NaviBar::ChangeScene(QeE_UI_SCENE type, QeE_UI_PART part)
{
    // Each call begins from this common state, so a case below lists just its differences and
    // nothing stays over from the screen before. A part that a new case switches needs its default
    // set here too.
    SetObjectActive(_goBtnBack, true);
    SetObjectActive(_goBtnHome, true);
    SetObjectActive(_goBtnRecord, false);
    SetObjectActive(_goProfile, false);
    SetObjectActive(_buffUI, false);
    if (engine::ui::UISprite* background = _sprBG.Get())
        background->SetAlpha(0.3f);
    SetObjectActive(_goodsListBtnObj, true);
    SetObjectActive(_hamburgerBtnObj, true);

    switch (type)
    {
    case QeE_UI_SCENE::L_Lobby:
        SetObjectActive(_goBtnBack, false);
        SetObjectActive(_goBtnHome, false);
        SetObjectActive(_buffUI, true);
        // Fills the profile and switches it on again, undoing the default above.
        SetPlayerProfile();
        if (engine::ui::UISprite* background = _sprBG.Get())
            background->SetAlpha(0.7f);
        break;
    case QeE_UI_SCENE::L_Experiment_Perk_Edit:
        SetObjectActive(_goBtnHome, false);
        SetObjectActive(_goodsListBtnObj, false);
        SetObjectActive(_hamburgerBtnObj, false);
        break;
    case QeE_UI_SCENE::L_TechnologyGacha:
    case QeE_UI_SCENE::L_TechnologyGorrinPoint:
    case QeE_UI_SCENE::L_GameWaiting:
        // Hides the whole bar, yet the steps after the switch still run. The overlay switches the
        // bar on before each call of this method, so the next screen brings it back.
        UIActive(false);
        break;
    case QeE_UI_SCENE::L_IlvennePass_Archive:
        SetObjectActive(_goBtnRecord, false);
        break;
    case QeE_UI_SCENE::L_IlvennePass_Detail:
        SetObjectActive(_goBtnRecord, true);
        break;
    default:
        break;
    }

    SetMainGoods(GoodsForScene(type, part));
    // A cost preview does not outlive its screen: this drops the pending change in both lists,
    // also in strip cells that SetMainGoods left alone.
    GoodsListRefresh();
    Close();
    // Has to come after SetMainGoods, which may just have switched the strip on.
    if (IsWaiting(false))
        ActiveGoods(false);
}

void QeUIL_LobbyGlobalUI_NaviBar::SetMainGoods(const std::vector<GoodsType>& goods)
{
    engine::SceneObject* strip = _tbMainGoods ? _tbMainGoods->Owner() : nullptr;
    // A strip with too few cells is hidden rather than shown in part: three kinds on two cells
    // give no strip.
    if (goods.empty() || _listMainGoods.size() < goods.size())
    {
        if (strip != nullptr)
            strip->SetActive(false);
        return;
    }
    // All cells go off first and SetData switches the needed ones on. With two kinds on a strip of
    // three cells, the third stays hidden.
    for (const auto& cell : _listMainGoods)
        if (cell)
            cell->SetActive(false);
    for (size_t index = 0; index < goods.size(); ++index)
        if (QeUIL_LobbyGlobalUI_GoodsItem* cell = _listMainGoods[index].Get())
            cell->SetData(goods[index]);
    if (strip != nullptr)
    {
        // The strip is laid out last, when it is on and its cells have their final state.
        strip->SetActive(true);
        _tbMainGoods->Reposition();
    }
}

void QeUIL_LobbyGlobalUI_NaviBar::GoodsListRefresh(const Varnholt::Model::UserAsset* userAsset)
{
    (void)userAsset;
    // RefreshUI drops the previews; ShowGoodsCounts is the counterpart that keeps them.
    for (const auto& cell : _listGoods)
        if (cell)
            cell->RefreshUI();
    for (const auto& cell : _listMainGoods)
        if (cell)
            cell->RefreshUI();
}

// Called on each update of the user data. A preview in progress survives it: with -300 pending, a
// stored amount that falls from 1,000 to 900 moves the label from 700 to 600.
void QeUIL_LobbyGlobalUI_NaviBar::ShowGoodsCounts()
{
    for (const auto* list : {&_listGoods, &_listMainGoods})
        for (const auto& cell : *list)
            if (cell)
                cell->ShowCount();
}

// A kind can stand in both lists, as Gem does on many screens, so both are walked to keep the two
// numbers equal. A hidden strip cell keeps its last kind and takes the change unseen, until its
// next refresh or SetData clears it.
void QeUIL_LobbyGlobalUI_NaviBar::UpdateGoods(GoodsType goodsType, int32_t changeGoodsCount)
{
    for (const auto* list : {&_listGoods, &_listMainGoods})
        for (const auto& cell : *list)
            if (cell && cell->p_type() == goodsType)
                cell->UpdateGoods(changeGoodsCount);
}

void QeUIL_LobbyGlobalUI_NaviBar::SetPlayerProfile()
{
    engine::SceneObject* profile = _goProfile.Get();
    if (profile == nullptr)
        return;
    profile->SetActive(true);
    QePlayerInfo& player = QePlayerInfo::Instance();
    const auto& user = player.p_user();
    // Without a user the name is emptied, so the former one does not stay.
    SetLabel(profile, "Label_NickName", user ? user->nickname : std::string());

    engine::ui::UISprite* title = SpriteOf(profile, "Sprite_TournamentTitle");
    const ResearcherTitleType* found =
        user && GameDB::product ? GameDB::product->FindResearcherTitle(user->researcherTitleCode) : nullptr;
    if (title != nullptr)
    {
        // No user, no product table, an unknown title and a title code of 0 or less all end the
        // same way: the title sprite is hidden.
        const bool hasTitle = found != nullptr && found->p_code > 0;
        title->Owner()->SetActive(hasTitle);
        if (hasTitle)
            title->SetSpriteName(found->GetTitleLabelSpriteName());
    }
    // Runs after the nickname and the title are set, so the layout works with their new state.
    if (engine::SceneObject* nameTable = QeObjectFinder::FindChild(profile, "Table_NicName"))
        if (auto* table = nameTable->GetComponent<engine::ui::UITable>())
            table->Reposition();

    engine::ui::UISprite* rankIcon = SpriteOf(profile, "Sprite_RankIcon");
    engine::ui::UISprite* rankNumber = SpriteOf(profile, "Sprite_RankNumber");
    using Varnholt::Model::League;
    using Varnholt::Model::LeagueExtension;
    using Varnholt::Model::LeagueLookups;
    // During league assignment the profile shows the icon for no league, no rank number and a
    // fixed text instead of points. The return keeps the lines below from writing over them.
    if (player.IsAssigningLeague())
    {
        if (rankIcon != nullptr)
            rankIcon->SetSpriteName(LeagueExtension::GetIconName(League::NONE));
        if (rankNumber != nullptr)
            rankNumber->Owner()->SetActive(false);
        SetLabel(profile, "Label_RP", LocalizationDB::Dynamic("배치"));
        return;
    }
    const League league = user ? user->league : League::NONE;
    if (rankNumber != nullptr)
    {
        // Switched on explicitly because the assigning branch may have hidden it on an earlier
        // visit.
        rankNumber->Owner()->SetActive(true);
        rankNumber->SetSpriteName(GameDB::league ? GameDB::league->GetLevelMarkSprite(league)
                                                 : LeagueLookups::GetLevelMarkSpriteName(league));
    }
    if (rankIcon != nullptr)
        rankIcon->SetSpriteName(LeagueExtension::GetIconName(league));
    // This flag decides both the point conversion and the prefix. Without the league table the
    // server's points are shown unconverted: 1234 in a herbivore league reads "XP : 1,234".
    const bool carnivore = !LeagueExtension::IsHerbivoreLeague(league);
    const int32_t serverPoint = user ? user->leaguePoint : 0;
    const int32_t shown =
        GameDB::league ? GameDB::league->GetPointFromServer(carnivore, serverPoint) : serverPoint;
    std::string text =
        engine::Format(carnivore ? "RP : {0}" : "XP : {0}", LocalizationDB::GetNumberComma(shown));
    // While upgrade information is present, a dash replaces the points and the prefix is RP in
    // either kind of league.
    if (player.p_upgradeLeagueInfo)
        text = "RP :  - ";
    SetLabel(profile, "Label_RP", text);
}

// The dots are refreshed even when both windows were already closed, which is how ChangeScene
// brings them up to date.
void QeUIL_LobbyGlobalUI_NaviBar::Close()
{
    SetObjectActive(_goHamburgerWinodw, false);
    SetObjectActive(_goGoodsListWinodw, false);
    RefreshRedDot();
}

void QeUIL_LobbyGlobalUI_NaviBar::RefreshRedDot()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    const auto& user = player.p_user();
    auto show = [this](const char* entry, bool on)
    {
        auto found = _dicHamburgerRedDot.find(entry);
        if (found == _dicHamburgerRedDot.end() || !found->second)
            return;
        // Logged when it changes: the dot is a picture without text, which a screen dump of a
        // build without the atlas does not show.
        if (found->second->ActiveSelf() != on)
            QeLogger::Log("[NaviBar] the menu's red dot of {0}: {1}", entry, on ? "on" : "off");
        found->second->SetActive(on);
    };
    // Without a user the mailbox dot goes off.
    show("BTN_MailBox", user && user->newPostArrived);
    show("BTN_Setting", player.p_supportNotiCount > 0);
    show("BTN_Collection", LobbyShellSeams::Sources().HasSkinCollectionReward());
    // Has to follow the three calls above, as it reads the dots they set. ActiveSelf is needed
    // here: the menu is usually closed, and a check through the parents would then find each dot
    // inactive. A lit mailbox dot alone is enough to light the menu button's.
    bool any = false;
    for (const auto& [name, dot] : _dicHamburgerRedDot)
        any = any || (dot && dot->ActiveSelf());
    SetObjectActive(_goHamburgerRedDot, any);
}

// Switches the strip and the whole GoodsList, not just its window. The cells keep their own state,
// so switching the strip on again shows the kinds assigned last.
void QeUIL_LobbyGlobalUI_NaviBar::ActiveGoods(bool isActive)
{
    if (_tbMainGoods)
        _tbMainGoods->Owner()->SetActive(isActive);
    SetObjectActive(_goGoodsList, isActive);
}

void QeUIL_LobbyGlobalUI_NaviBar::UIActive(bool active)
{
    Owner()->SetActive(active);
}

// Changes visibility alone; the name and rank are those of the last SetPlayerProfile.
void QeUIL_LobbyGlobalUI_NaviBar::SetActiveProfile(bool isActive)
{
    SetObjectActive(_goProfile, isActive);
}

// One press closes one window, the menu before the goods list, and true tells the caller that the
// key is used up. With both closed the answer is false and the key is free for others.
bool QeUIL_LobbyGlobalUI_NaviBar::OnBack()
{
    if (_goHamburgerWinodw && _goHamburgerWinodw->ActiveSelf())
    {
        _goHamburgerWinodw->SetActive(false);
        return true;
    }
    if (_goGoodsListWinodw && _goGoodsListWinodw->ActiveSelf())
    {
        _goGoodsListWinodw->SetActive(false);
        return true;
    }
    return false;
}

// The other window is closed in either case, so a toggle does not leave both open.
void QeUIL_LobbyGlobalUI_NaviBar::ToggleHamburger()
{
    if (_goHamburgerWinodw)
        _goHamburgerWinodw->SetActive(!_goHamburgerWinodw->ActiveSelf());
    SetObjectActive(_goGoodsListWinodw, false);
}

void QeUIL_LobbyGlobalUI_NaviBar::ToggleGoodsList()
{
    if (_goGoodsListWinodw)
        _goGoodsListWinodw->SetActive(!_goGoodsListWinodw->ActiveSelf());
    SetObjectActive(_goHamburgerWinodw, false);
}

bool QeUIL_LobbyGlobalUI_NaviBar::IsExistAttendanceEvent()
{
    const auto& records = QePlayerInfo::Instance().p_attendanceEventRecords;
    if (!records || records->empty())
        return false;
    using EventID = Varnholt::Model::AttendanceEventRecord::EventID;
    bool anyRunning = false;
    for (const auto& record : *records)
    {
        // A season vote record makes the answer false wherever it stands, so the loop cannot stop
        // at the first running record: a running one followed by a season vote gives false, an
        // expired one followed by a running one gives true.
        if (record.GetEventID() == EventID::SEASON_VOTE)
            return false;
        anyRunning = anyRunning || !record.IsExpired();
    }
    return anyRunning;
}

bool QeUIL_LobbyGlobalUI_NaviBar::IsExistEvent()
{
    return LobbyShellSeams::Sources().IsExistGemEvent() || IsExistAttendanceEvent();
}

void QeUIL_LobbyGlobalUI_NaviBar::OnClickMenu(const std::string& entry)
{
    // The button's name picks the branch. Entries that lead to a screen go through GoWithReturn;
    // notices, events and settings open a popup and leave the current screen in place. A name
    // without a branch just closes the windows.
    if (entry == "BTN_Notify")
    {
        (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Notice, {});
    }
    else if (entry == "BTN_Evnet")
    {
        // With no event running the method returns before Close, so the menu stays open.
        if (!IsExistEvent())
        {
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("진행 중인 이벤트가 없습니다", QeE_MESSAGE_BOX_TYPE::OK);
            return;
        }
        (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Event, {});
    }
    else if (entry == "BTN_MailBox")
        GoWithReturn(QeE_UI_SCENE::L_MailBox, QeE_UI_PART::None);
    else if (entry == "BTN_Community")
        GoWithReturn(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Community_Friend);
    else if (entry == "BTN_LiveTV")
        GoWithReturn(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_VHLive);
    else if (entry == "BTN_Avatar")
        GoWithReturn(QeE_UI_SCENE::L_SDRoom, QeE_UI_PART::None);
    else if (entry == "BTN_Custom")
        GoWithReturn(QeE_UI_SCENE::L_ResearchRoom, QeE_UI_PART::None);
    else if (entry == "BTN_Ranking")
        GoWithReturn(QeE_UI_SCENE::L_Ranking, QeE_UI_PART::None);
    else if (entry == "BTN_Setting")
    {
        // The settings do not open while match-making waits, and the menu stays open here too.
        if (IsWaiting(true))
            return;
        (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Setting, {});
    }
    else if (entry == "BTN_Collection")
        GoWithReturn(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection);
    // A change of screen closes the windows through ChangeScene as well, but the popup branches
    // change no screen and depend on this call.
    Close();
}

// Null for an entry that is unknown or has no dot in the layout.
engine::SceneObject* QeUIL_LobbyGlobalUI_NaviBar::MenuRedDot(const std::string& entry) const
{
    auto found = _dicHamburgerRedDot.find(entry);
    return found != _dicHamburgerRedDot.end() ? found->second.Get() : nullptr;
}

// Tests the reference itself, so callers can switch a part that the layout lacks without a check
// of their own.
void QeUIL_LobbyGlobalUI_NaviBar::SetObjectActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}
