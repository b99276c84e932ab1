/*
 * Runs the ready-room list: a panel with title and buttons, one list sub-view, and the rows that a
 * wrap content reuses while scrolling. While shown, the sub-view listens to the panel's click
 * events and to the broadcast manager's updates. BroadcastReady::ListFiltering turns the manager's
 * rooms into a fresh sorted list, and the wrap content binds it to rows through SetInfo. A click
 * on a row climbs back to the list, which marks the room and opens the ready view in the big
 * popup. OnInit must come before the first showing, since it binds the widgets and sets the text
 * keys.
 */
#include "observer/broadcast/BroadcastPanel.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/shell/BigPopupControl.h"
#include "model/records/LeagueExtension.h"
#include "observer/broadcast/BroadcastReadyView.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessWrapContent.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

namespace
{
namespace M = Varnholt::Model;

constexpr const char* kRowTemplate = "UIL_BroadcastReadyRoomItem";

// A missing child is reported and gives an empty Ref. A child that exists but lacks the component
// also gives an empty Ref, yet without a report, so callers test the Ref before each use.
template <class T> engine::Ref<T> RefAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
    if (found == nullptr)
    {
        QeOverlayChildren::ReportMissing(root, path);
        return {};
    }
    return engine::Ref<T>(found->GetComponent<T>());
}

// Each channel must lie in 0 to 255: the cast to uint8_t wraps larger values, so 300 would become
// 44.
engine::Color FromRgba(int r, int g, int b, int a)
{
    return engine::Color::FromRgba32(
        {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
}

} // namespace

// ---- The panel ----

void BroadcastPanel::_Awake()
{
    SetOption(Closable);
    engine::SceneObject* self = Owner();
    _backgroundShader = RefAt<engine::ui::UITexture>(self, "Background");
    _subViewTitle = RefAt<engine::ui::UILabel>(self, "Label_SubViewTitle");
    if (engine::SceneObject* closed = QeObjectFinder::FindChild(self, "CloseDeco"))
        _closeDeco = engine::Ref<engine::SceneObject>(closed);
    if (engine::SceneObject* open = QeObjectFinder::FindChild(self, "OpenDeco"))
        _openDeco = engine::Ref<engine::SceneObject>(open);
    _ready = RefAt<BroadcastReady>(self, "SubView/Ready");
    QeOverlayChildren::SetActive(_closeDeco.Get(), true);
    QeOverlayChildren::SetActive(_openDeco.Get(), false);
    // The click handlers keep a Ref and test it on each click rather than holding a bare `this`.
    const engine::Ref<BroadcastPanel> me(this);
    (void)QeUIButton::EventClick(self, "Button_Setting",
                                 [me]
                                 {
                                     if (BroadcastPanel* panel = me.Get())
                                         panel->SettingButton();
                                 });
    (void)QeUIButton::EventClick(self, "Button_Refresh",
                                 [me]
                                 {
                                     if (BroadcastPanel* panel = me.Get())
                                         panel->RefreshButton();
                                 });
}

void BroadcastPanel::OnOpen()
{
    if (engine::ui::UITexture* background = _backgroundShader.Get())
        background->SetEnabled(true);
    // Only the background is switched on at every opening; the sub-view is set up on the first one
    // alone.
    if (_init)
        return;
    _init = true;
    if (BroadcastReady* ready = _ready.Get())
    {
        // OnInit goes first because it binds the widgets and sets the two text keys that OnShow
        // reads.
        ready->OnInit();
        ready->Init();
        // The one sub-view shows from the first opening, whatever its tab did while it woke.
        if (!ready->active)
            ready->Show();
    }
}

void BroadcastPanel::OnClose()
{
    if (engine::ui::UITexture* background = _backgroundShader.Get())
        background->SetEnabled(false);
}

// Only the title is displayed; the button text is accepted and dropped.
void BroadcastPanel::SetPanelUI(const std::string& subViewText, const std::string& createButtonText)
{
    (void)createButtonText;
    if (engine::ui::UILabel* title = _subViewTitle.Get())
        title->SetText(subViewText);
}

// Switches the title label's object, not the two buttons, whatever the name suggests.
void BroadcastPanel::SetButtonActive(bool isActive)
{
    if (engine::ui::UILabel* title = _subViewTitle.Get())
        QeOverlayChildren::SetActive(title->Owner(), isActive);
}

// ---- The list sub-view ----

template <class T> void BroadcastRoomListSubView<T>::BindWidgets()
{
    // The scroll view doubles as the mark for "already bound", so if it was not found, the next
    // call searches again.
    if (listScrollView)
        return;
    engine::SceneObject* self = Owner();
    listScrollView = RefAt<engine::ui::UIScrollView>(self, "ScrollView");
    listScrollViewPanel = RefAt<engine::ui::UIPanel>(self, "ScrollView");
    itemWrapContent = RefAt<TessWrapContent>(self, "ScrollView/WrapContent");
}

// Climbs from this object upward and returns the nearest panel, or null when the sub-view does not
// sit under one.
template <class T> BroadcastPanel* BroadcastRoomListSubView<T>::Panel() const
{
    for (engine::SceneObject* at = Owner(); at != nullptr; at = at->Parent())
        if (auto* panel = at->GetComponent<BroadcastPanel>())
            return panel;
    return nullptr;
}

// Being active is not enough: OnShow leaves the alpha at 0 and RoomListRefresh raises it, so a
// sub-view still waiting for its rooms counts as not shown.
template <class T> bool BroadcastRoomListSubView<T>::IsListShown() const
{
    const engine::ui::UIPanel* panel = listScrollViewPanel.Get();
    return panel != nullptr && panel->Alpha() > 0.0f && Owner()->ActiveSelf();
}

template <class T> void BroadcastRoomListSubView<T>::OnShow()
{
    // Hides the rows of the previous showing until RoomListRefresh has filled in new ones.
    if (engine::ui::UIPanel* panel = listScrollViewPanel.Get())
        panel->SetAlpha(0.0f);
    Owner()->SetActive(true);
    BroadcastPanel* panel = Panel();
    // Both keys are needed; if either is empty, the title keeps its earlier text and only a log
    // line is written.
    if (!SUBVIEW_TEXT.empty() && !CREATE_BUTTON_TEXT.empty())
    {
        if (panel != nullptr)
            panel->SetPanelUI(LocalizationDB::Dynamic(SUBVIEW_TEXT),
                              LocalizationDB::Dynamic(CREATE_BUTTON_TEXT));
    }
    else
        QeLogger::Log("[BroadcastRoomListView.OnShow] Text key is Null or WhiteSpace");
    if (panel != nullptr)
        panel->SetButtonActive(true);
    // Dropping the old subscriptions first keeps a second OnShow without an OnClose from doubling
    // the handlers, which would make one refresh click send two requests.
    _subscriptions.clear();
    const engine::Ref<BroadcastRoomListSubView<T>> me(this);
    if (panel != nullptr)
    {
        _subscriptions.push_back(panel->OnClickComboBox.Add(
            [me](int language)
            {
                if (auto* view = me.Get())
                    view->OnClickComboBoxItem(language);
            }));
        // The panel's setting button leads to room creation here.
        _subscriptions.push_back(panel->OnClickSettingButton.Add(
            [me]
            {
                if (auto* view = me.Get())
                    view->OnClickCreateRoomButton();
            }));
        _subscriptions.push_back(panel->OnClickRefreshButton.Add(
            [me]
            {
                if (auto* view = me.Get())
                    view->OnClickRefreshButton();
            }));
    }
    // Subscribed even without a panel, so the list still follows the manager when only the buttons
    // are out of reach.
    _subscriptions.push_back(QeBroadcastManager::Instance().AddOnUpdate(
        [me]
        {
            if (auto* view = me.Get())
                view->RoomListRefresh();
        }));
}

template <class T> void BroadcastRoomListSubView<T>::OnClose()
{
    // From here on, manager updates and panel clicks no longer reach the closed list.
    _subscriptions.clear();
    if (engine::ui::UIPanel* panel = listScrollViewPanel.Get())
        panel->SetAlpha(0.0f);
    Owner()->SetActive(false);
}

template <class T> void BroadcastRoomListSubView<T>::RoomListRefresh()
{
    // The rows are filled before the alpha goes up, so the list appears with its new content in
    // place.
    ListFiltering(false, 0);
    if (engine::ui::UIPanel* panel = listScrollViewPanel.Get())
        panel->SetAlpha(1.0f);
}

// Shares the list object with the wrap content rather than copying it, so a later change to an
// element, such as isSelect in SetItemFocus, is seen by both. Both arguments are ignored at this
// level, and the view jumps back to its start.
template <class T> void BroadcastRoomListSubView<T>::ListFiltering(bool, int)
{
    if (TessWrapContent* content = itemWrapContent.Get())
        content->SetItemList(std::shared_ptr<const std::vector<T>>(filteringItemList));
    if (engine::ui::UIScrollView* view = listScrollView.Get())
        view->ResetPosition();
}

template <class T> void BroadcastRoomListSubView<T>::OnClickComboBoxItem(int language)
{
    QeLogger::Log("[BroadcastLive.OnClickComboBoxItem] : Language Code Index ==> " +
                  std::to_string(language));
    // Index 0 stands for no filter; other indexes ask for filtering by that language.
    ListFiltering(language != 0, language);
}

// The template's bodies live in this source file, so the instantiation must be here for other
// files to link against it. A list of another record type needs a line of its own.
template class BroadcastRoomListSubView<M::BroadcastReadyRoom>;

// ---- The ready-room list ----

void BroadcastReady::OnInit()
{
    BindWidgets();
    if (TessWrapContent* content = itemWrapContent.Get())
    {
        if (auto row = QeResourceManager::Instance().LoadPrefab(kRowTemplate, QeE_PRELOAD_TYPE::None))
            content->SetRowTemplate(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(std::string("[BroadcastReady] the row template ") + kRowTemplate +
                               " is missing");
    }
    if (TessWrapContent* content = itemWrapContent.Get())
        content->SetUpdateItem(
            [](engine::SceneObject* row, const std::any& item)
            {
                // The item must hold exactly a `const BroadcastReadyRoom*`. The pointer form of
                // any_cast returns null for another type instead of throwing, and the row is then
                // left as it was.
                const auto* const* room = std::any_cast<const M::BroadcastReadyRoom*>(&item);
                if (room == nullptr || row == nullptr)
                    return;
                if (auto* script = row->GetComponent<BroadcastReadyRoomItem>())
                    script->SetInfo(*room);
            });
    SUBVIEW_TEXT = "VHBC_CustomGameLobby_Main_Title";
    CREATE_BUTTON_TEXT = "VHBC_CustomGameLobby_CGCreate_Head";
    // -1 means that no room is chosen.
    currentRoomIndex = -1;
}

void BroadcastReady::OnShow()
{
    // The base part comes first so that the manager's update signal is already subscribed when the
    // rooms are requested.
    BroadcastRoomListSubView::OnShow();
    QeBroadcastManager::Instance().ReadyRoomListAllDelay(1.0f, nullptr, true);
}

void BroadcastReady::OnClickRefreshButton()
{
    // SetItemFocus marks only the copied list, not the manager's rooms. A rebuilt list therefore
    // starts from the manager's own flags, and the remembered index is dropped with the old list.
    currentRoomIndex = -1;
    QeBroadcastManager::Instance().ReadyRoomListAllDelay(1.0f, nullptr, true);
}

// Neither argument narrows the list; they are just passed on to the base. The list object must
// exist already: a null one is logged and the rows stay unchanged.
void BroadcastReady::ListFiltering(bool filtering, int filteringLanguage)
{
    if (!filteringItemList)
    {
        QeLogger::LogError("[BraodcastLive.FilteringBroadcastList] filteringRoomList is Null");
        return;
    }
    // A new list object: the rows keep pointers into the list they were bound to.
    filteringItemList = std::make_shared<std::vector<M::BroadcastReadyRoom>>();
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    // With no rooms the new list stays empty and is still handed on, so the rows of rooms that are
    // gone do not linger.
    if (!manager.p_readyRoomEmpty())
        *filteringItemList = manager.p_readyRoomList();
    // Newest rooms come first, and the stable sort keeps the manager's order among equal times: A
    // at 10, B at 30 and C at 30 become B, C, A.
    std::stable_sort(filteringItemList->begin(), filteringItemList->end(),
                     [](const M::BroadcastReadyRoom& a, const M::BroadcastReadyRoom& b)
                     { return a.createdAT > b.createdAT; });
    BroadcastRoomListSubView::ListFiltering(filtering, filteringLanguage);
}

// Replaces the base reaction, so choosing a language here neither rebuilds nor scrolls the list.
void BroadcastReady::OnClickComboBoxItem(int)
{
    QeLogger::Log("[BroadcastReay.OnClickComboBoxItem] Ready Not Use LanguageComboBox");
}

namespace
{
// An empty `room` with `join` false is the create case; joining passes the clicked room and true.
// The view gets its data before the popup opens, so it does not open with the previous room's.
void OpenReadyView(const std::optional<M::BroadcastReadyRoom>& room, bool join)
{
    BigPopupControl* control = BigPopupControl::inst();
    if (control == nullptr)
        return;
    if (auto* view = control->GetBigPopupInst<BroadcastReadyView>())
        view->SetRoomInformation(room, join);
    control->open(BigPopupCategory::BroadcastReadyView);
}
} // namespace

void BroadcastReady::OnClickCreateRoomButton()
{
    // For a user who is not a streamer the button does nothing, without a message.
    if (!QeBroadcastManager::Instance().IsStreamer())
        return;
    OpenReadyView(std::nullopt, false);
}

void BroadcastReady::OnClickReadyItem(const M::BroadcastReadyRoom* room)
{
    if (room == nullptr)
    {
        QeLogger::LogError("[BraodcastReady.OnClickReadyItem] room is Null");
        return;
    }
    // The search goes by roomKey because `room` points at the row's own copy, not at an element of
    // this list. If the list has since been rebuilt without that room, the index stays -1: no row
    // is marked, but the ready view still opens.
    int index = -1;
    for (size_t i = 0; i < filteringItemList->size(); ++i)
        if ((*filteringItemList)[i].roomKey == room->roomKey)
        {
            index = static_cast<int>(i);
            break;
        }
    // `room` points into the row, so the copy keeps the data independent of what happens to that
    // row during the calls below.
    const M::BroadcastReadyRoom chosen = *room;
    SetItemFocus(index);
    currentRoomIndex = index;
    OpenReadyView(chosen, true);
}

// Works in two places: the flags in the list serve rows that are bound later, while the rows on
// screen are repainted directly. With three rooms, index 1 gives false, true, false; index -1
// matches no position and clears all three.
void BroadcastReady::SetItemFocus(int index)
{
    for (size_t i = 0; i < filteringItemList->size(); ++i)
        (*filteringItemList)[i].isSelect = static_cast<int>(i) == index;
    // The row scripts are gathered on first use and kept, because the wrap content reuses its
    // rows.
    if (roomItemList.empty())
        if (TessWrapContent* content = itemWrapContent.Get())
            for (const auto& row : content->Rows())
                if (row)
                    if (auto* script = row->GetComponent<BroadcastReadyRoomItem>())
                        roomItemList.emplace_back(script);
    // Rows are matched by key, since a reused row's place among the rows says nothing about its
    // place in the list. An index out of range gives an empty key, which selects no row.
    const std::string selectedKey = index >= 0 && static_cast<size_t>(index) < filteringItemList->size()
                                        ? (*filteringItemList)[index].roomKey
                                        : std::string();
    for (const auto& row : roomItemList)
    {
        BroadcastReadyRoomItem* script = row.Get();
        // Skips rows that are gone, switched off or not yet bound to a room; SetColor would log an
        // error for the last kind.
        if (script == nullptr || !script->Owner()->ActiveSelf() || !script->p_bindRoom())
            continue;
        script->SetSelected(!selectedKey.empty() && script->p_bindRoom()->roomKey == selectedKey);
        script->SetColor();
    }
}

// ---- A row ----

void BroadcastReadyRoomItem::Awake()
{
    // Binding comes first, because ShowMark can only reach sprites that have been looked up.
    Bind();
    ShowMark(rewardMark, false);
    ShowMark(observerMark, false);
    ShowMark(privateMark, false);
    const engine::Ref<BroadcastReadyRoomItem> me(this);
    (void)QeUIButton::EventClick(Owner(),
                                 [me]
                                 {
                                     BroadcastReadyRoomItem* row = me.Get();
                                     if (row == nullptr)
                                         return;
                                     engine::SceneObject* at = row->Owner();
                                     BroadcastReady* list = nullptr;
                                     // Tries the path "SubView/Ready" at the row and then at each
                                     // ancestor, stopping at the first hit. It succeeds at the
                                     // panel's object, where BroadcastPanel::_Awake finds the list
                                     // by the same path, so the depth of the row does not matter.
                                     for (; at != nullptr && list == nullptr; at = at->Parent())
                                         if (engine::SceneObject* found =
                                                 QeObjectFinder::FindChildByPath(at, "SubView/Ready"))
                                             list = found->GetComponent<BroadcastReady>();
                                     // A row without a room passes null, which OnClickReadyItem
                                     // logs and ignores.
                                     if (list != nullptr)
                                         list->OnClickReadyItem(row->bindRoom ? &*row->bindRoom : nullptr);
                                 });
}

void BroadcastReadyRoomItem::Bind()
{
    // Awake and SetInfo both call this, so either may run first. The guard also keeps the inner
    // lines from being added to `innerLine` twice.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* self = Owner();
    rightBackground = RefAt<engine::ui::UISprite>(self, "RightBackground");
    leftBackground = RefAt<engine::ui::UISprite>(self, "LeftBackground");
    sideBar = RefAt<engine::ui::UISprite>(self, "SideBar");
    if (engine::SceneObject* lines = QeObjectFinder::FindChild(self, "InnerLine"))
        for (engine::SceneObject* line : lines->Children())
            if (auto* sprite = line->GetComponent<engine::ui::UISprite>())
                innerLine.emplace_back(sprite);
    masterNameLabel = RefAt<engine::ui::UILabel>(self, "Label_MasterName");
    roomTitleLabel = RefAt<engine::ui::UILabel>(self, "Label_RoomTitle");
    modeLabel = RefAt<engine::ui::UILabel>(self, "Label_Mode");
    personnelLabel = RefAt<engine::ui::UILabel>(self, "Label_Personnel");
    leagueSprite = RefAt<engine::ui::UISprite>(self, "League");
    leagueCountSprite = RefAt<engine::ui::UISprite>(self, "LeagueCount");
    // Builds paths such as "Reward/Active" and "Reward/Deactive", one pair for each mark.
    for (auto [mark, name] : {std::pair{&rewardMark, "Reward"}, std::pair{&observerMark, "Observer"},
                              std::pair{&privateMark, "Private"}})
    {
        mark->active = RefAt<engine::ui::UISprite>(self, std::string(name) + "/Active");
        mark->deactive = RefAt<engine::ui::UISprite>(self, std::string(name) + "/Deactive");
    }
}

// Both sprites stay in place and trade alpha 1 and 0, so exactly one of the pair is visible.
void BroadcastReadyRoomItem::ShowMark(Mark& mark, bool active)
{
    if (engine::ui::UISprite* on = mark.active.Get())
        on->SetAlpha(active ? 1.0f : 0.0f);
    if (engine::ui::UISprite* off = mark.deactive.Get())
        off->SetAlpha(active ? 0.0f : 1.0f);
}

bool BroadcastReadyRoomItem::IsMarkActive(const char* name) const
{
    // Names other than "Reward" and "Observer" fall through to the private mark.
    const Mark& mark = std::string(name) == "Reward"     ? rewardMark
                       : std::string(name) == "Observer" ? observerMark
                                                         : privateMark;
    return mark.active && mark.active->Alpha() > 0.0f;
}

// Fills a row that may have shown another room before, so each part is written again. A null room
// is logged and leaves the row with its previous content.
void BroadcastReadyRoomItem::SetInfo(const M::BroadcastReadyRoom* room)
{
    if (room == nullptr)
    {
        QeLogger::LogError("[BroadcastReadyRoomItem.SetInfo] room is Null");
        return;
    }
    Bind();
    ShowMark(rewardMark, false);
    ShowMark(observerMark, false);
    ShowMark(privateMark, false);
    if (engine::ui::UILabel* title = roomTitleLabel.Get())
        title->SetText(room->title);
    if (engine::ui::UILabel* host = masterNameLabel.Get())
        host->SetText(room->hostUserNick);
    // Without the league table the league is NONE, and the level mark below comes from the static
    // lookup instead.
    const M::League league =
        GameDB::league != nullptr ? GameDB::league->GetLeagueByPoint(room->leaguePoint) : M::League::NONE;
    if (engine::ui::UISprite* icon = leagueSprite.Get())
        icon->SetSpriteName(M::LeagueExtension::GetIconName(league));
    if (engine::ui::UISprite* mark = leagueCountSprite.Get())
    {
        mark->SetSpriteName(GameDB::league != nullptr ? GameDB::league->GetLevelMarkSprite(league)
                                                      : M::LeagueLookups::GetLevelMarkSpriteName(league));
        QeOverlayChildren::SetActive(mark->Owner(), true);
    }
    if (engine::ui::UILabel* personnel = personnelLabel.Get())
        personnel->SetText(engine::Format(personnelCountFormat, room->curCapacity, room->maxCapacity));
    if (engine::ui::UILabel* mode = modeLabel.Get())
    {
        // Other modes clear the label, so that a reused row does not keep the previous room's
        // mode.
        if (room->playMode == PlayMode::TEAM_PRIVATE)
            mode->SetText(LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Mode_Option2"));
        else if (room->playMode == PlayMode::HIDDEN)
            mode->SetText(LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Mode_Option1"));
        else
            mode->SetText("");
    }
    ShowMark(rewardMark, room->enablePrize);
    ShowMark(observerMark, room->hostObserver);
    // A room counts as private when it has a password.
    ShowMark(privateMark, !room->password.empty());
    // The row keeps its own copy, which clicks and repaints use. It is stored before SetColor,
    // which reads it, and it brings isSelect along, so a chosen room that scrolls back into view
    // is highlighted again.
    bindRoom = *room;
    SetColor();
}

// Paints the whole row from `bindRoom->isSelect`. The fourth number is opacity out of 255: the
// right background is white at 38 (about 15%) when selected and black at 76 (about 30%) otherwise.
void BroadcastReadyRoomItem::SetColor()
{
    if (!bindRoom)
    {
        QeLogger::LogError("[BroadcastReadyRoomItem.SetColor] bindRoom is Null");
        return;
    }
    const bool selected = bindRoom->isSelect;
    const engine::Color font = selected ? FromRgba(255, 255, 255, 255) : FromRgba(207, 207, 207, 255);
    for (auto* label : {masterNameLabel.Get(), roomTitleLabel.Get(), modeLabel.Get(), personnelLabel.Get()})
        if (label != nullptr)
            label->SetColor(font);
    if (engine::ui::UISprite* right = rightBackground.Get())
        right->SetColor(selected ? FromRgba(255, 255, 255, 38) : FromRgba(0, 0, 0, 76));
    if (engine::ui::UISprite* left = leftBackground.Get())
        left->SetColor(selected ? FromRgba(92, 92, 93, 89) : FromRgba(0, 0, 0, 127));
    if (engine::ui::UISprite* bar = sideBar.Get())
        bar->SetColor(selected ? FromRgba(56, 145, 214, 255) : FromRgba(92, 92, 93, 255));
    for (const auto& line : innerLine)
        if (engine::ui::UISprite* sprite = line.Get())
            sprite->SetColor(selected ? FromRgba(171, 172, 173, 255) : FromRgba(92, 92, 93, 255));
}
