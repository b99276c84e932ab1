/*
 * Fetches the promotion notices, builds one tab per notice and drives the selected notice's
 * picture and buttons. An opening enters through _SetData, which shows the tabs already made or
 * requests the notices; OnNotices then stores them, makes the tabs and goes on to ShowUI if the
 * popup is still open. Opening and tab clicks both set _selectedNotice before OnClick_TabButton,
 * and the two buttons later read it to choose between a web page and a row of the action table.
 * The notice and picture callbacks hold a Ref to the popup and check it before use.
 */
#include "lobby/notice/QeUIL_NoticePopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "engine/assets/TextureAsset.h"
#include "engine/json/Record.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/ApiPath.h"
#include "net/api/NoticeApi.h"
#include "resources/QeTextureLoader.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

VH_JSON_RECORD_INSTANTIATE(QeUIL_NoticePopup::TransferKey)

namespace
{
using Varnholt::Model::Notice;
using Varnholt::Model::NoticeType;

// What an action does besides its screen change.
enum class ActionKind
{
    // Changes the screen, then the popup closes.
    MoveThenClose,
    // The popup closes, then the screen changes.
    CloseThenMove,
    // Opens the partner's customer-service page; the popup stays.
    CustomerService,
};

// One row of the action table. The two move kinds read scene and part; a CustomerService row has
// to fill them too, but RunAction does not look at them there.
struct Action
{
    // Compared whole and with case: "GoToShop" finds its row, "gotoshop" finds none.
    std::string_view name;
    ActionKind kind;
    QeE_UI_SCENE scene;
    QeE_UI_PART part;
};

// The only targets a notice's text can reach: anything else the server sends does nothing.
constexpr std::array<Action, 14> kActions{{
    {"GoToShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend},
    {"GoToHomeShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend},
    {"GoToIAPShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP},
    {"GoToItemShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item},
    {"GoToSkinShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Skin},
    {"GoToPotenShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Potential},
    {"GoToGacha", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season},
    {"GoToMileageShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Mileage},
    {"GoToCreditShop", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Credit},
    {"GoToInven", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Collection, QeE_UI_PART::None},
    {"GoToStory", ActionKind::MoveThenClose, QeE_UI_SCENE::L_Collection, QeE_UI_PART::None},
    {"GoToIlvennePass", ActionKind::CloseThenMove, QeE_UI_SCENE::L_IlvennePass_Archive, QeE_UI_PART::None},
    {"GoToFAQ", ActionKind::CustomerService, QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None},
    {"GoToNotice", ActionKind::CustomerService, QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None},
}};

// Searches the table from the top. The pointer stays valid for the whole run because it points
// into a constant array; null means that no row has the name, which is also the result for an
// empty text.
const Action* FindAction(std::string_view name)
{
    const auto found = std::find_if(kActions.begin(), kActions.end(),
                                    [name](const Action& action) { return action.name == name; });
    return found != kActions.end() ? &*found : nullptr;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // A shorter text cannot hold the prefix, and the check keeps text[i] in range in the loop.
    if (text.size() < prefix.size())
        return false;
    // The casts are needed: std::tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The scheme may stand anywhere in the text, so this only tells a web link from an action name.
// CanTakeKey makes the stricter test, at the start of the link.
bool IsWebLink(std::string_view link)
{
    return link.find("http://") != std::string_view::npos || link.find("https://") != std::string_view::npos;
}

// Accepts a null root, so that callers can pass a tab or button that no longer exists and get null
// back.
engine::SceneObject* ChildOf(engine::SceneObject* root, std::string_view name)
{
    return root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
}

// A missing child, or a child without a label component, is passed over silently, so a layout may
// leave the label out.
void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    engine::SceneObject* object = ChildOf(root, name);
    if (auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(text);
}

// Without a label the button is still shown and moved, only its text stays as it was. The position
// is local to the button's parent, with depth set to zero.
void PlaceButton(engine::SceneObject* button, engine::ui::UILabel* label, const std::string& text, int32_t x,
                 int32_t y)
{
    if (button == nullptr)
        return;
    QeOverlayChildren::SetActive(button, true);
    if (label != nullptr)
        label->SetText(text);
    button->SetLocalPosition(engine::Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f});
}

} // namespace

// ---- Creation and opening ----

void QeUIL_NoticePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    // The click callbacks capture this Ref instead of the bare pointer and check it on each click,
    // because the button handlers are not tied to the popup's lifetime here.
    const engine::Ref<QeUIL_NoticePopup> self(this);
    _goBtnNotice_1 = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Btn_NoticeEvent1",
        [self]
        {
            if (QeUIL_NoticePopup* popup = self.Get())
                popup->OnClick_NoticeEvent_1();
        },
        QeE_SOUND_FX_TYPE::UI_BTN));
    _goBtnNotice_2 = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Btn_NoticeEvent2",
        [self]
        {
            if (QeUIL_NoticePopup* popup = self.Get())
                popup->OnClick_NoticeEvent_2();
        },
        QeE_SOUND_FX_TYPE::UI_BTN));
    // Each label is its own button's, whatever else the layout names so.
    if (engine::SceneObject* button = _goBtnNotice_1.Get())
        (void)QeOverlayChildren::Find(button, "Label_NoticeEvent1", _lblBtnNotice_1);
    if (engine::SceneObject* button = _goBtnNotice_2.Get())
        (void)QeOverlayChildren::Find(button, "Label_NoticeEvent2", _lblBtnNotice_2);
    (void)QeOverlayChildren::Find(root, "Texture_Notice", _texNotice);
    (void)QeOverlayChildren::Find(root, "Grid", _grid);

    // A loader already on this object is reused; one is added only when there is none.
    QeTextureLoader* loader = GetComponent<QeTextureLoader>();
    _textureLoader = engine::Ref<QeTextureLoader>(loader != nullptr ? loader : root->AddComponent<QeTextureLoader>());
    _goOrgTabButton = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Btn_TabButton"));

    // Both start hidden because SetButtonFormat changes nothing for a button count outside 0 to 2:
    // if the first notice has such a count, this is the state that remains.
    QeOverlayChildren::SetActive(_goBtnNotice_1.Get(), false);
    QeOverlayChildren::SetActive(_goBtnNotice_2.Get(), false);
}

void QeUIL_NoticePopup::_SetData(const std::any&)
{
    // A set list means that an answer has arrived, even if the list is empty. So an account
    // without promotions is not asked for again, and ShowUI closes the popup at once.
    if (_promotions)
    {
        ShowUI();
        return;
    }
    const engine::Ref<QeUIL_NoticePopup> self(this);
    // No error callback: a failure is logged (and the overlay hidden) by the API; the popup stays
    // open without tabs and the next opening asks again.
    NoticeApi::RequestNotice(
        NoticeType::PROMOTION,
        [self](std::shared_ptr<NoticeApi::NoticeResult> result)
        {
            QeUIL_NoticePopup* popup = self.Get();
            // A second opening before the first answer asked again: the first answer made the tabs.
            if (popup == nullptr || popup->_promotions)
                return;
            if (result == nullptr)
            {
                QeLogger::LogError("[QeUIL_NoticePopup] the notice answer carries no result");
                // _promotions stays unset on this path, which is what makes the next opening send
                // the request again.
                return;
            }
            popup->OnNotices(std::move(result->notices));
        },
        nullptr);
}

void QeUIL_NoticePopup::OnNotices(std::vector<Notice> notices)
{
    // The full answer is copied before the loop below moves the promotion notices out of it. In
    // the other order the player info would keep moved-from entries.
    QePlayerInfo::Instance().p_promotionNotice = notices;
    // The filter settles the index that tabs and clicks use later: if the answer holds a
    // promotion, a notice of another type and a second promotion, that third notice gets index 1.
    std::vector<Notice> promotions;
    for (Notice& notice : notices)
        if (notice.type == NoticeType::PROMOTION)
            promotions.push_back(std::move(notice));
    // Has to be set before MakeTabs and ShowUI, which read it. From here on _SetData stops asking
    // the server.
    _promotions = std::move(promotions);
    MakeTabs();
    // The player may have closed the popup while the answer was on its way: the tabs wait for the
    // next opening, and the close step (already run) is not run again.
    if (IsOpen())
        ShowUI();
}

// Needs _promotions to be set and must run once per popup object: it appends to _tabs without
// clearing, so a second run would double the tabs.
void QeUIL_NoticePopup::MakeTabs()
{
    engine::SceneObject* source = _goOrgTabButton.Get();
    engine::SceneObject* grid = _grid ? _grid->Owner() : nullptr;
    if (source == nullptr || grid == nullptr)
    {
        if (!_promotions->empty())
            QeLogger::LogError("[QeUIL_NoticePopup] no tab template or grid: the notices get no tabs");
        // From here _tabs stays empty while _promotions may not be, so code that goes from a
        // notice index to a tab has to check the size of both lists.
        return;
    }
    const engine::Ref<QeUIL_NoticePopup> self(this);
    QeUserConfig& config = QeUserConfig::Instance();
    for (size_t index = 0; index < _promotions->size(); ++index)
    {
        // The click callback captures the index and not this reference, so it depends on no
        // address inside the list.
        const Notice& notice = (*_promotions)[index];
        // The index becomes part of the name: the third notice's tab is "Promosion_2". ShowUI
        // picks the first tab by the same pattern, so prefix and numbering must stay the same in
        // both places.
        engine::SceneObject* tab = source->Clone(grid, {.name = kTabPrefix + std::to_string(index), .active = true});
        // Drops the position taken over from the template; the grid lays the tabs out once they
        // all exist.
        tab->SetLocalPosition({});
        (void)QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Notice, tab, tab->Name(),
            [self, index]
            {
                if (QeUIL_NoticePopup* popup = self.Get())
                    popup->OnTab(index);
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
        SetLabel(tab, "Label", notice.title);
        SetLabel(tab, "Label_Select", notice.title);
        // The read state goes by picture hash, not by notice, so two notices with the same picture
        // share it.
        QeOverlayChildren::SetActive(ChildOf(tab, "NewIcon"), !config.IsExistNotice(notice.imageHash));
        _tabs.emplace_back(tab);
    }
    // The template only serves as the source of the copies, so it is hidden once they are made.
    QeOverlayChildren::SetActive(source, false);
    if (engine::ui::UIGrid* layout = _grid.Get())
        layout->Reposition();
}

// An unset list and an empty one end the same way, with the popup closing itself. Otherwise the
// marks, the tab highlight and the selection are brought in line with the first notice on each
// opening, whatever tab was chosen last time.
void QeUIL_NoticePopup::ShowUI()
{
    if (!_promotions || _promotions->empty())
    {
        Close();
        return;
    }
    // Another tab of the same picture may have been opened since the tabs were made.
    RefreshNewMarks();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Notice, std::string(kTabPrefix) + "0");
    // Selects directly and not through OnTab, which would record the picture as opened and remove
    // its new mark although the player clicked nothing.
    _selectedNotice = _promotions->front();
    OnClick_TabButton();
}

void QeUIL_NoticePopup::RefreshNewMarks()
{
    QeUserConfig& config = QeUserConfig::Instance();
    // Stops at the shorter list: with five notices but no tabs, nothing is touched.
    for (size_t index = 0; index < _tabs.size() && index < _promotions->size(); ++index)
        QeOverlayChildren::SetActive(ChildOf(_tabs[index].Get(), "NewIcon"),
                                     !config.IsExistNotice((*_promotions)[index].imageHash));
}

void QeUIL_NoticePopup::OnTab(size_t index)
{
    if (!_promotions || index >= _promotions->size())
        return;
    // The selection is a copy of the notice, which the buttons go on using until another one is
    // chosen.
    _selectedNotice = (*_promotions)[index];
    OnClick_TabButton();
    QeUserConfig::Instance().AddNotice(_selectedNotice->imageHash);
    // Clears the mark of the clicked tab only. Another tab with the same picture keeps its mark
    // until RefreshNewMarks runs at the next opening.
    if (index < _tabs.size())
        QeOverlayChildren::SetActive(ChildOf(_tabs[index].Get(), "NewIcon"), false);
}

void QeUIL_NoticePopup::OnClick_TabButton()
{
    if (!_selectedNotice)
        return;
    // The buttons come first because they wait for no loading, and they are set even when there is
    // no texture loader.
    SetButtonFormat();
    QeTextureLoader* loader = _textureLoader.Get();
    if (loader == nullptr)
        return;
    // Each load takes the next number. If one tab's load took 4 and the next tab's takes 5, the
    // first picture still carries 4 when it arrives late and is dropped.
    const uint64_t load = ++_pictureLoad;
    const engine::Ref<QeUIL_NoticePopup> self(this);
    (void)StartRoutine(loader->LoadTexture(
        *_selectedNotice,
        [self, load](std::shared_ptr<const engine::Texture2D> texture)
        {
            QeUIL_NoticePopup* popup = self.Get();
            // A picture that arrives after another tab was chosen is not that tab's.
            if (popup != nullptr && popup->_pictureLoad == load)
                popup->SetMainTexture(std::move(texture));
        },
        false));
}

// Works from the selected notice alone, so _selectedNotice must be set before the call.
void QeUIL_NoticePopup::SetButtonFormat()
{
    if (!_selectedNotice)
        return;
    const Notice& notice = *_selectedNotice;
    switch (notice.buttonValue)
    {
    case 2:
        PlaceButton(_goBtnNotice_1.Get(), _lblBtnNotice_1.Get(), notice.firstButtonInText, notice.posXButtonFirst,
                    notice.posYButtonFirst);
        PlaceButton(_goBtnNotice_2.Get(), _lblBtnNotice_2.Get(), notice.secondButtonInText,
                    notice.posXButtonSecond, notice.posYButtonSecond);
        break;
    case 1:
        PlaceButton(_goBtnNotice_1.Get(), _lblBtnNotice_1.Get(), notice.firstButtonInText, notice.posXButtonFirst,
                    notice.posYButtonFirst);
        // Hidden explicitly, since a notice with two buttons may have been shown before and left
        // it visible.
        QeOverlayChildren::SetActive(_goBtnNotice_2.Get(), false);
        break;
    case 0:
        QeOverlayChildren::SetActive(_goBtnNotice_1.Get(), false);
        QeOverlayChildren::SetActive(_goBtnNotice_2.Get(), false);
        break;
    default:
        break;
    }
}

// Called by the load callback with the new picture and by _Close with null to empty the widget. A
// null or invalid picture leaves the widget empty.
void QeUIL_NoticePopup::SetMainTexture(std::shared_ptr<const engine::Texture2D> texture)
{
    engine::ui::UITexture* widget = _texNotice.Get();
    if (widget == nullptr)
        return;
    // The old picture goes first, so that two are never held at once.
    widget->SetMainTexture(nullptr);
    if (texture != nullptr && texture->IsValid())
        widget->SetMainTexture(std::make_shared<engine::TextureAsset>(*texture));
}

// ---- Buttons ----

void QeUIL_NoticePopup::OnClick_NoticeEvent_1()
{
    if (!_selectedNotice)
        return;
    if (IsWebLink(_selectedNotice->linkInformationButtonFirst))
        GoBtnLink1();
    else
        GoBtnEvent1();
}

void QeUIL_NoticePopup::OnClick_NoticeEvent_2()
{
    if (!_selectedNotice)
        return;
    if (IsWebLink(_selectedNotice->linkInformationButtonSecond))
        GoBtnLink2();
    else
        GoBtnEvent2();
}

void QeUIL_NoticePopup::GoBtnLink1()
{
    if (!_selectedNotice)
        return;
    const std::string& link = _selectedNotice->linkInformationButtonFirst;
    // Only "{0}" leads to a key request; a link without it is opened unchanged.
    if (link.find("{0}") == std::string::npos)
    {
        OpenLink(link);
        return;
    }
    // The key signs the player in at the page that receives it: it goes over https only.
    if (!CanTakeKey(link))
    {
        // The address is passed through AddressForLog and not written to the log as it stands.
        QeLogger::LogWarning("[QeUIL_NoticePopup] no key for a link that is not https: " +
                             engine::IShell::AddressForLog(link));
        ShowLinkFailed();
        return;
    }
    RequestKeyAndOpen(link);
}

void QeUIL_NoticePopup::GoBtnLink2()
{
    if (_selectedNotice)
        OpenLink(_selectedNotice->linkInformationButtonSecond);
}

// The result can be dropped because RunAction logs an unknown name itself.
void QeUIL_NoticePopup::GoBtnEvent1()
{
    if (_selectedNotice)
        (void)RunAction(_selectedNotice->linkInformationButtonFirst);
}

void QeUIL_NoticePopup::GoBtnEvent2()
{
    if (_selectedNotice)
        (void)RunAction(_selectedNotice->linkInformationButtonSecond);
}

// Takes the link by value and moves it into the callback, because the selected notice may have
// changed by the time the answer arrives.
void QeUIL_NoticePopup::RequestKeyAndOpen(std::string link)
{
    ApiRequestOptions options;
    // Neither callback captures the popup, as the functions they call are static. The page still
    // opens, or the failure box still shows, if the popup has been closed meanwhile.
    options.onError = [](const RequestDelegateError&) { ShowLinkFailed(); };
    ApiEndpointRequest<TransferKey>(
        kRegistrationIssue.Send(),
        [link = std::move(link)](std::shared_ptr<TransferKey> issued)
        {
            // An answer without a key would open the page without the sign-in it exists for.
            if (issued == nullptr || issued->key.empty())
            {
                QeLogger::LogError("[QeUIL_NoticePopup] the registration answer carries no key");
                ShowLinkFailed();
                return;
            }
            // The user is read when the answer arrives, not at the click. Without a user record
            // the nickname passed on is empty.
            const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
            OpenLink(FillKeyLink(link, issued->key, user != nullptr ? user->nickname : std::string()));
        },
        std::move(options));
}

// Web links of both buttons end here, whether or not a key was filled in.
void QeUIL_NoticePopup::OpenLink(const std::string& link)
{
    QeGameManager::Instance().OpenURL(link);
}

// Static, so that it can run without a popup. If there is no message box either, the failure is at
// least logged.
void QeUIL_NoticePopup::ShowLinkFailed()
{
    if (auto* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
        box->ShowMessageFromGameText(kLinkFailedKey, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
    else
        QeLogger::LogError("[QeUIL_NoticePopup] no message box for the failed link");
}

// Tests the start of the link, so an http link that merely carries an https address in its query
// is refused. Case is ignored because URL schemes are case-insensitive.
bool QeUIL_NoticePopup::CanTakeKey(std::string_view link)
{
    return StartsWithIgnoringCase(link, "https://");
}

// With key "ab" and nickname "cd", the link "p/{0}?n={1}" becomes "p/ab?n=cd". Both values are
// escaped before they are inserted, so the link's own characters are left alone.
std::string QeUIL_NoticePopup::FillKeyLink(std::string_view link, std::string_view key, std::string_view nickname)
{
    const std::string escapedKey = ApiPathArg::EncodeSegment(key);
    const std::string escapedName = ApiPathArg::EncodeSegment(nickname);
    std::string filled;
    // Enough room when each placeholder occurs at most once; a link that repeats one just makes
    // the string grow.
    filled.reserve(link.size() + escapedKey.size() + escapedName.size());
    // One pass over the link: what is filled in is never read again as a placeholder.
    for (size_t i = 0; i < link.size();)
    {
        const std::string_view rest = link.substr(i);
        if (rest.starts_with("{0}"))
        {
            // Each occurrence is replaced, not just the first, and the index then skips the
            // placeholder's three characters.
            filled += escapedKey;
            i += 3;
        }
        else if (rest.starts_with("{1}"))
        {
            filled += escapedName;
            i += 3;
        }
        else
            filled += link[i++];
    }
    return filled;
}

// ---- The action table ----

bool QeUIL_NoticePopup::IsAction(std::string_view actionName)
{
    return FindAction(actionName) != nullptr;
}

bool QeUIL_NoticePopup::RunAction(std::string_view actionName)
{
    const Action* action = FindAction(actionName);
    if (action == nullptr)
    {
        // Only the length of the server's text is logged: an unknown name of 12 characters appears
        // as 12 bytes.
        QeLogger::Log("[QeUIL_NoticePopup] the notice names no action of this game ({0} bytes)",
                      std::to_string(actionName.size()));
        return false;
    }
    switch (action->kind)
    {
    case ActionKind::MoveThenClose:
        // The order matters to _Close, which tests the current screen: once the change has taken
        // effect that is no longer the lobby, and the event popup is not opened.
        QeUIManager::Instance().ChangeScene(action->scene, action->part);
        Close();
        break;
    case ActionKind::CloseThenMove:
        // Here the close is requested while the old screen is still the current one.
        Close();
        QeUIManager::Instance().ChangeScene(action->scene, action->part);
        break;
    case ActionKind::CustomerService:
        QeGameManager::Instance().GoToHalVaneCS();
        break;
    }
    // True means that the name was known. It does not tell whether the screen change succeeded.
    return true;
}

// ---- Closing ----

void QeUIL_NoticePopup::_Close()
{
    // Makes the number of a load still under way outdated, so that its picture cannot fill the
    // widget again after it is cleared here.
    ++_pictureLoad;
    SetMainTexture(nullptr);
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby && player.isFirstLobby &&
        player.IsActiveAttendanceEvent())
    {
        // Without an event popup in this game the chain goes on as if it had closed.
        if (LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Event, {}))
            return;
    }
    // Reached when one of the conditions fails or the event popup did not open. When it did open,
    // this check is not run here.
    player.CheckRewardAsset();
}

// ---- Inspection ----

bool QeUIL_NoticePopup::IsOpen() const
{
    // Compares object addresses, so another popup on the stack does not count.
    for (QeUIPopup* popup : QeUIPopupManager::Instance().ActivePopups())
        if (popup == this)
            return true;
    return false;
}

std::vector<engine::SceneObject*> QeUIL_NoticePopup::Tabs() const
{
    std::vector<engine::SceneObject*> tabs;
    // Tabs whose object is gone are left out, so a position in the result equals the notice index
    // only while all tabs exist.
    for (const auto& tab : _tabs)
        if (engine::SceneObject* object = tab.Get())
            tabs.push_back(object);
    return tabs;
}
