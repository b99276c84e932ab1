/*
 * Runs the account-transfer popup: a root object switches between eight pages and holds the
 * server's answer and the exit action, which the pages read back through their reference to it.
 * SetNoticeTransferInfo stores both and opens the first page by the account's provider; from there
 * the buttons go through ChangeUI to the root's Show. Three pages send requests, and each reply
 * checks that its page still exists before touching it. An accepted code or a confirmed account
 * removes the stored user number and then runs the exit action.
 */
#include "startup/transfer/QeUIS_TransferAccount.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/RequestDelegate.h"
#include "net/api/TransferAccountApi.h"
#include "services/QeGameManager.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "startup/steps/QeUIS_Step_VersionCheck.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/DateTimeString.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <cstdio>

namespace
{

// Child object names, indexed by the underlying value of QeE_TRANSFER_TYPE: FindPages fills
// _transferPopup in this order and Page reads it by that value, so a reordering here without one
// in the enumeration would open the wrong page. Slot 0 stands for no page and is skipped.
constexpr std::array<const char*, 9> kPageNames{"",
                                                "NoticeTransfer_Android",
                                                "NoticeTransfer_IOS",
                                                "CodeIssue",
                                                "NoticeMigration",
                                                "Migration_Android",
                                                "Migration_IOS",
                                                "CodeEnter",
                                                "SelectUserAccount"};

// Does nothing while there is no loading screen. The request handlers call it with true just
// before sending, and with false as the first act of the reply, ahead of every early return, so
// that the screen also goes away when the page is gone or the request failed.
void ShowLoading(bool show)
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(show, 10);
}

// Null has two causes: the child is missing, which is logged, or it lacks the component, which is
// not. Callers keep the result in a Ref and test it at each use. The root itself must not be null.
template <class T> T* ComponentOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
    if (found == nullptr)
    {
        QeLogger::LogError("Not found child in " + root->Name() + " : " + std::string(name));
        return nullptr;
    }
    return found->GetComponent<T>();
}

// No answer counts the same as an answer with an empty list.
bool ListsAccounts(const OldAuthCheckResult* answer)
{
    return answer != nullptr && !answer->wholeNicknameList.empty();
}

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned: a byte from 0x80 up could be negative as a plain char, and the shift below
    // would then give an index outside kHex.
    for (const unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~')
            out.push_back(static_cast<char>(c));
        else
        {
            out.push_back('%');
            // High half first: '&' is 0x26, giving 2 and 6 and so "%26". Text in UTF-8 is encoded
            // byte by byte, so one letter can become several such groups.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

} // namespace

// ---- Page base ----

void QeUIS_TransferAccount_Base::Awake()
{
    _Close();
}

void QeUIS_TransferAccount_Base::_Show()
{
    Owner()->SetActive(true);
}

void QeUIS_TransferAccount_Base::_Close()
{
    Owner()->SetActive(false);
}

// E-mail accounts count as HALVANE_ANDROID, so the pages' provider checks send them along the
// Android migration route, the one SetNoticeTransferInfo starts them on. Without an answer the
// result is NONE, which matches none of those checks, and the buttons that depend on it do
// nothing.
AuthProvider QeUIS_TransferAccount_Base::p_provider() const
{
    const OldAuthCheckResult* answer = Answer();
    if (answer == nullptr)
        return AuthProvider::NONE;
    const AuthProvider provider = answer->userIdentity.authProvider;
    return provider == AuthProvider::EMAIL ? AuthProvider::HALVANE_ANDROID : provider;
}

void QeUIS_TransferAccount_Base::Show(QeUIS_TransferAccount* root)
{
    // Set before _SetUI, which may already need the answer: the Android migration page chooses its
    // text and buttons from it.
    _root = engine::Ref<QeUIS_TransferAccount>(root);
    // The wiring is done once, at the first showing, and before _Show, because the pages' own
    // _Show works on the labels, input and list that _SetUI looked up. Anything that must follow a
    // new answer belongs in _Show or in a click handler.
    if (!_doUISetting)
    {
        _doUISetting = true;
        _SetUI();
    }
    _Show();
}

// Asks the root for another page; the root closes this one on the way. Asking for the page's own
// type does nothing, and so does a root that is gone.
void QeUIS_TransferAccount_Base::ChangeUI(QeE_TRANSFER_TYPE type)
{
    if (type == GetType())
        return;
    if (QeUIS_TransferAccount* root = _root.Get())
        root->Show(type);
}

// Null when the root is gone or holds no answer. The pointer is borrowed from the root, so each
// handler asks for it anew instead of keeping it.
const OldAuthCheckResult* QeUIS_TransferAccount_Base::Answer() const
{
    QeUIS_TransferAccount* root = _root.Get();
    if (root == nullptr || !root->p_result())
        return nullptr;
    return &*root->p_result();
}

// Leaves the transfer flow from a page. It does not hide the popup itself; that is up to the
// action. Without a root or an action nothing happens.
void QeUIS_TransferAccount_Base::RunExit() const
{
    QeUIS_TransferAccount* root = _root.Get();
    if (root == nullptr || !root->p_exitCall())
        return;
    // A copy: the action may hand the popup a new answer and action.
    const QeUIS_TransferAccount::ExitCall exit = root->p_exitCall();
    exit();
}

void QeUIS_TransferAccount_Base::SetText(const std::string& label, const std::string& key) const
{
    (void)QeUIManager::Instance().SetUILabel(Owner(), label, key, true);
}

// Wires a click and, unless captionKey is empty, sets the caption of the button's "Label" child.
// The result can be null, so callers that go on to move or hide the button test it first.
engine::SceneObject* QeUIS_TransferAccount_Base::WireButton(const std::string& name,
                                                            const std::string& captionKey,
                                                            std::function<void()> action)
{
    const engine::Ref<QeUIS_TransferAccount_Base> self(this);
    engine::SceneObject* button = QeUIButton::EventClick(
        Owner(), name,
        [self, action = std::move(action)]
        {
            // The pages' actions capture a bare this, so they may run only while the page exists;
            // this check spares each of them its own.
            if (self.Get() != nullptr)
                action();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    if (button != nullptr && !captionKey.empty())
        (void)QeUIManager::Instance().SetUILabel(button, "Label", captionKey, true);
    return button;
}

void QeUIS_TransferAccount_Base::OpenAddress(const std::string& address)
{
    // The addresses come from the server's answer: the shell opens only http and https, as one
    // argument, and says no more of an address than its scheme and host.
    QeGameManager::Instance().OpenURL(address);
}

// ---- Notice pages ----

void QeUIS_TransferAccount_NoticeTransfer_Android::_SetUI()
{
    SetText("Label_Title", "PM_Mig01");
    SetText("Label_Desc", "PM_Mig02");
    // The answer is read at the click and not at the wiring, because the wiring happens once while
    // the root may be handed a later answer.
    WireButton("Button_Android", "PM_Mig03",
               [this]
               {
                   if (const OldAuthCheckResult* answer = Answer())
                       OpenAddress(answer->halvaneDownloadAndroid);
               });
    WireButton("Button_Code", "PM_Mig05", [this] { ChangeUI(QeE_TRANSFER_TYPE::CodeIssue); });
    WireButton("Button_Help", "",
               [this]
               {
                   if (const OldAuthCheckResult* answer = Answer())
                       OpenAddress(answer->halvaneDetail);
               });
}

void QeUIS_TransferAccount_NoticeTransfer_IOS::_SetUI()
{
    SetText("Label_Title", "PM_Mig01");
    SetText("Label_Desc", "PM_Mig04");
    // There is no download button here, unlike on the Android notice: the way on is the code page,
    // whose own download button opens the iOS address.
    WireButton("Button_IOS", "PM_Mig05", [this] { ChangeUI(QeE_TRANSFER_TYPE::CodeIssue); });
    WireButton("Button_Help", "",
               [this]
               {
                   if (const OldAuthCheckResult* answer = Answer())
                       OpenAddress(answer->halvaneDetail);
               });
}

// ---- Code issue ----

void QeUIS_TransferAccount_CodeIssue::_SetUI()
{
    SetText("Label_Title_1", "PM_Mig06");
    SetText("Label_Desc_01", "PM_Mig07");
    SetText("Label_TransferCode", "PM_Mig08");
    SetText("Label_Title_2", "PM_Mig11");
    SetText("Label_Desc_2", "PM_Mig12");
    _lblCode =
        engine::Ref<engine::ui::UILabel>(ComponentOf<engine::ui::UILabel>(Owner(), "Label_CordOutput"));
    _lblTime = engine::Ref<engine::ui::UILabel>(ComponentOf<engine::ui::UILabel>(Owner(), "Label_Time"));
    // The code page serves both platforms, so the address is chosen at the click: GOOGLE opens the
    // Android download, APPLE the iOS one, and any other provider opens nothing.
    WireButton("Button_Downlode", "PM_Mig13",
               [this]
               {
                   const OldAuthCheckResult* answer = Answer();
                   if (answer == nullptr)
                       return;
                   if (p_provider() == AuthProvider::GOOGLE)
                       OpenAddress(answer->halvaneDownloadAndroid);
                   else if (p_provider() == AuthProvider::APPLE)
                       OpenAddress(answer->halvaneDownloadIos);
               });
    WireButton("Button_Generate", "PM_Mig09", [this] { OnClick_Generate(); });
}

// Goes back to the notice page from which this provider came, mirroring the choice in
// SetNoticeTransferInfo. Other providers stay on this page.
void QeUIS_TransferAccount_CodeIssue::_OnBackPopup()
{
    if (p_provider() == AuthProvider::GOOGLE)
        ChangeUI(QeE_TRANSFER_TYPE::NoticeTransfer_Android);
    else if (p_provider() == AuthProvider::APPLE)
        ChangeUI(QeE_TRANSFER_TYPE::NoticeTransfer_IOS);
}

void QeUIS_TransferAccount_CodeIssue::OnClick_Generate()
{
    const OldAuthCheckResult* answer = Answer();
    if (answer == nullptr)
        return;
    // An empty request ends the click before the loading screen is shown, since no reply would
    // come to take it away.
    auto request = TransferAccountApi::create(answer->userIdentity);
    if (!request)
        return;
    ShowLoading(true);
    // The reply may arrive after the page has been destroyed, so the callback holds a Ref and
    // looks the page up again instead of capturing this.
    const engine::Ref<QeUIS_TransferAccount_CodeIssue> self(this);
    (void)RequestDelegate::request<TransferAccountApi::CreateCodeNumberResult>(
        std::move(request),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<TransferAccountApi::CreateCodeNumberResult> result)
        {
            ShowLoading(false);
            QeUIS_TransferAccount_CodeIssue* page = self.Get();
            if (page == nullptr)
                return;
            // A failed request is only logged; a code and countdown from an earlier request stay
            // as they were.
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIS_TransferAccount_CodeIssue] " +
                                   (error ? error->message : std::string("no code in the reply")));
                return;
            }
            if (engine::ui::UILabel* code = page->_lblCode.Get())
                code->SetText(result->validationCode);
            // validTimeLeft is taken as seconds, possibly with a fraction, and turned into the
            // clock's own ticks: 90.5 becomes a span of 90.5 seconds.
            const auto valid = std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(result->validTimeLeft));
            // A fixed end time is kept rather than a running counter, so uneven frames cannot make
            // the countdown drift. Start and comparison both use this device's clock, so a
            // difference from the server's clock does not matter.
            page->_dateTime = engine::Services::WallClock()->UtcNow() + valid;
            page->_updateTime = true;
        });
}

// Writes "mm:ss" with fractions of a second cut off: 125.9 s becomes 125, then 125 / 60 = 2 and
// 125 % 60 = 5, shown as "02:05". During the last second it reads "00:00". Update passes only
// spans above zero.
std::string QeUIS_TransferAccount_CodeIssue::CountdownText(std::chrono::system_clock::duration remaining)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>((seconds / 60) % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void QeUIS_TransferAccount_CodeIssue::Update()
{
    // Only a successful reply sets the flag, so the page does no clock work before a code has been
    // issued or after it has run out.
    if (!_updateTime)
        return;
    const auto remaining = _dateTime - engine::Services::WallClock()->UtcNow();
    // At the end time the code is cleared along with the countdown, so that an expired code is no
    // longer on display. Dropping the flag makes this happen once per code.
    if (remaining <= std::chrono::system_clock::duration::zero())
    {
        _updateTime = false;
        if (engine::ui::UILabel* time = _lblTime.Get())
            time->SetText("");
        if (engine::ui::UILabel* code = _lblCode.Get())
            code->SetText("");
        return;
    }
    if (engine::ui::UILabel* time = _lblTime.Get())
        time->SetText(CountdownText(remaining));
}

// ---- Migration notice and migration pages ----

void QeUIS_TransferAccount_NoticeMigration::_SetUI()
{
    SetText("Label_Title", "Hl_Mig01");
    SetText("Label_Desc", "Hl_Mig02");
    SetText("Label_MigrationDesc", "Hl_Mig03_add");
    SetText("Label_EnterDesc", "Hl_Mig04_add");
    SetText("Label_CheckDesc", "Hl_Mig18");
    // p_provider has already turned EMAIL into HALVANE_ANDROID, so two cases are enough here.
    WireButton("Button_Migration", "Hl_Mig03",
               [this]
               {
                   if (p_provider() == AuthProvider::HALVANE_ANDROID)
                       ChangeUI(QeE_TRANSFER_TYPE::Migration_Android);
                   else if (p_provider() == AuthProvider::HALVANE_IOS)
                       ChangeUI(QeE_TRANSFER_TYPE::Migration_IOS);
               });
    // Goes on without a transfer: no request is sent and the stored user number is left alone,
    // unlike the exits after a code or an account choice.
    WireButton("Button_Enter", "Hl_Mig04", [this] { RunExit(); });
    if (engine::SceneObject* check = QeObjectFinder::FindChild(Owner(), "Button_Check"))
    {
        _toggle = engine::Ref<engine::ui::UIToggle>(check->GetComponent<engine::ui::UIToggle>());
        // The listener writes straight to the player info and uses nothing of the page, so it
        // needs no Ref guard as the buttons do.
        if (engine::ui::UIToggle* toggle = _toggle.Get())
            _toggleChange = toggle->onChange.Add([](bool value)
                                                 { QePlayerInfo::Instance().p_transferAccountSave = value; });
        check->SetActive(false);
    }
    else
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : Button_Check");
    if (engine::SceneObject* checkDesc = QeObjectFinder::FindChild(Owner(), "Label_CheckDesc"))
        checkDesc->SetActive(false);
}

// The toggle returns to off at every showing, so a choice made on an earlier visit is not carried
// over.
void QeUIS_TransferAccount_NoticeMigration::_Show()
{
    QeUIS_TransferAccount_Base::_Show();
    if (engine::ui::UIToggle* toggle = _toggle.Get())
        toggle->Set(false);
}

void QeUIS_TransferAccount_Migration_Android::_SetUI()
{
    // With accounts in the answer the page offers both ways, choosing an account or entering a
    // code; with none, only the code entry is left, and the description changes to match.
    const bool lists = ListsAccounts(Answer());
    SetText("Label_Desc", lists ? "Hl_Mig05" : "Hl_Mig08");
    engine::SceneObject* migration = WireButton("Button_Migration", "Hl_Mig06",
                                                [this] { ChangeUI(QeE_TRANSFER_TYPE::SelectUserAccount); });
    engine::SceneObject* useCode =
        WireButton("Button_UseCode", "Hl_Mig07", [this] { ChangeUI(QeE_TRANSFER_TYPE::CodeEnter); });
    if (lists)
        return;
    // The one remaining button sits in the middle; the wiring runs once, so this holds for the
    // rest of the popup's life.
    if (migration != nullptr)
        migration->SetActive(false);
    // Only x moves to the centre; the height set by the layout is kept.
    if (useCode != nullptr)
        useCode->SetLocalPosition(engine::Vector3(0, useCode->LocalPosition().y, 0));
}

void QeUIS_TransferAccount_Migration_IOS::_SetUI()
{
    SetText("Label_Desc", "Hl_Mig08");
    // Despite its name the button leads to the code entry, under the caption that the Android page
    // gives its Button_UseCode. This page offers no account choice.
    WireButton("Button_Migration", "Hl_Mig07", [this] { ChangeUI(QeE_TRANSFER_TYPE::CodeEnter); });
}

// ---- Code entry ----

void QeUIS_TransferAccount_CodeEnter::_SetUI()
{
    SetText("Label_Title", "Hl_Mig09");
    SetText("Label_Desc", "Hl_Mig10");
    SetText("Label_Desc_2", "Hl_Mig13");
    _input = engine::Ref<engine::ui::UIInput>(ComponentOf<engine::ui::UIInput>(Owner(), "CordInput"));
    WireButton("Button_Migration", "Hl_Mig06", [this] { OnClick_Enter(); });
    WireButton("Button_CS", "Hl_Mig14", [this] { OnClick_CS(); });
}

void QeUIS_TransferAccount_CodeEnter::_Show()
{
    // Emptied before the page becomes active, so that a code typed on an earlier visit does not
    // reappear.
    if (engine::ui::UIInput* input = _input.Get())
        input->SetValue("");
    QeUIS_TransferAccount_Base::_Show();
}

// Returns to the migration page of the account's platform. E-mail accounts reach the Android one
// through p_provider's mapping.
void QeUIS_TransferAccount_CodeEnter::_OnBackPopup()
{
    if (p_provider() == AuthProvider::HALVANE_ANDROID)
        ChangeUI(QeE_TRANSFER_TYPE::Migration_Android);
    else if (p_provider() == AuthProvider::HALVANE_IOS)
        ChangeUI(QeE_TRANSFER_TYPE::Migration_IOS);
}

void QeUIS_TransferAccount_CodeEnter::OnClick_Enter()
{
    engine::ui::UIInput* input = _input.Get();
    const OldAuthCheckResult* answer = Answer();
    // An empty field is ignored without a message, and no request is sent.
    if (input == nullptr || answer == nullptr || input->Value().empty())
        return;
    auto request = TransferAccountApi::enter(answer->userIdentity.userNum, input->Value());
    if (!request)
        return;
    ShowLoading(true);
    // As on the code page, the reply must find its page through a Ref, since the popup may be gone
    // by then.
    const engine::Ref<QeUIS_TransferAccount_CodeEnter> self(this);
    (void)RequestDelegate::request<TransferAccountApi::EnterCodeRequestResult>(
        std::move(request),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<TransferAccountApi::EnterCodeRequestResult> result)
        {
            ShowLoading(false);
            QeUIS_TransferAccount_CodeEnter* page = self.Get();
            if (page == nullptr)
                return;
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIS_TransferAccount_CodeEnter] " +
                                   (error ? error->message : std::string("no result in the reply")));
                return;
            }
            // Here the request itself went through but the code was refused, so the player gets a
            // message box, while the transport errors above are only logged. The page stays open
            // with the typed text, ready for another try.
            if (!result->success)
            {
                if (QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
                    box->ShowMessageFromGameText(
                        "코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.", "실패",
                        QeE_MESSAGE_BOX_TYPE::ERROR_OK);
                return;
            }
            // Removed before the exit action runs, so that whatever the action starts no longer
            // finds the former account's number in the user settings.
            QeUserConfig::Instance().RemoveEncryptedUserNum();
            page->RunExit();
        });
}

// The base must already contain a query, because the parameters are joined on with '&'. The values
// are encoded so that a character such as '&' inside one cannot begin a new parameter: id "a b"
// and version "1.2" append "&roleId=a%20b&nickName=guesta%20b&gameVersion=1.2".
std::string QeUIS_TransferAccount_CodeEnter::PartnerSupportAddress(const std::string& base,
                                                                   const std::string& uniqueNum,
                                                                   const std::string& gameVersion)
{
    const std::string unique = PercentEncode(uniqueNum);
    return base + "&roleId=" + unique + "&nickName=guest" + unique +
           "&gameVersion=" + PercentEncode(gameVersion);
}

void QeUIS_TransferAccount_CodeEnter::OnClick_CS()
{
    QeAuthTokenAcquirer_Halvane_Handler* partner = QeAuthTokenAcquirer_Halvane_Handler::Existing();
    // Without the partner's native data there is no id to put into the address, so the click does
    // nothing.
    if (partner == nullptr || !partner->p_nativeData())
        return;
    // The base carries the partner token: the address goes to the shell and nowhere else.
    const std::string address =
        PartnerSupportAddress(ApiConstants::getHalvaneUrl(), partner->p_nativeData()->uniqueNum,
                              QeGameManager::Instance().p_gameVersion());
    if (!engine::Services::Shell()->OpenUrl(address))
        QeLogger::LogWarning("[QeUIS_TransferAccount_CodeEnter] the partner support page was not opened");
}

// ---- Account choice ----

void QeUIS_TransferAccount_SelectUserAccount::_SetUI()
{
    SetText("Label_Desc", "Hl_Mig15");
    SetText("Label_Desc_2", "Hl_Mig17");
    _lblNickName = engine::Ref<engine::ui::UILabel>(ComponentOf<engine::ui::UILabel>(Owner(), "Label_Title"));
    _scr = engine::Ref<QeUIScrollView>(ComponentOf<QeUIScrollView>(Owner(), "ScrollView"));
    // The layout's "ButtonItem" serves as the pattern for the list rows. It is given the item
    // component if it lacks one, then hidden so that it does not show as an entry itself, and only
    // then handed to the view, so that the view receives it complete.
    if (engine::SceneObject* row = QeObjectFinder::FindChild(Owner(), "ButtonItem"))
    {
        _goItemBase = engine::Ref<engine::SceneObject>(row);
        if (row->GetComponent<QeUIS_TransferAccount_SelectUserAccount_Item>() == nullptr)
            row->AddComponent<QeUIS_TransferAccount_SelectUserAccount_Item>();
        row->SetActive(false);
        if (QeUIScrollView* view = _scr.Get())
            view->SetPrefab(row);
    }
    else
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : ButtonItem");
    WireButton("Button_Confirm", "Hl_Mig16", [this] { OnClick_Confirm(); });
}

void QeUIS_TransferAccount_SelectUserAccount::_Show()
{
    // Activated first: the rows of the list are made and bound on an active page.
    QeUIS_TransferAccount_Base::_Show();
    const OldAuthCheckResult* answer = Answer();
    if (QeUIScrollView* view = _scr.Get(); view != nullptr && answer != nullptr)
    {
        // The view gets its own shared copy of the accounts, so the list does not depend on the
        // root's answer, which a later SetNoticeTransferInfo replaces.
        _list = std::make_shared<std::vector<UserApi::WholeNickname>>(answer->wholeNicknameList);
        view->SetData(_list, false);
        if (engine::ui::UIGrid* grid = view->p_uiGrid())
            grid->Owner()->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
}

// Called by the rows, on a click or when the first one selects itself. The page keeps the row and
// not its data, so OnClick_Confirm reads the account the row holds at that moment. The title
// changes only if the row has an account.
void QeUIS_TransferAccount_SelectUserAccount::SelectItem(QeUIS_TransferAccount_SelectUserAccount_Item* item)
{
    _selectItem = engine::Ref<QeUIS_TransferAccount_SelectUserAccount_Item>(item);
    if (engine::ui::UILabel* title = _lblNickName.Get();
        title != nullptr && item != nullptr && item->p_info())
        title->SetText(item->p_info()->nickname);
}

void QeUIS_TransferAccount_SelectUserAccount::OnClick_Confirm()
{
    QeUIS_TransferAccount_SelectUserAccount_Item* item = _selectItem.Get();
    const OldAuthCheckResult* answer = Answer();
    // Nothing is sent unless a row is selected and bound to an account.
    if (item == nullptr || !item->p_info() || answer == nullptr)
        return;
    const int64_t chosen = item->p_info()->userNum;
    QeLogger::Log("[QeUIS_TransferAccount_SelectUserAccount] confirm userNum = " + std::to_string(chosen));
    // The order matters: the chosen account comes first, the one from the server's answer second.
    // Both are plain numbers, so the compiler would not notice a swap.
    auto request = TransferAccountApi::confirm(chosen, answer->userIdentity.userNum);
    if (!request)
        return;
    ShowLoading(true);
    const engine::Ref<QeUIS_TransferAccount_SelectUserAccount> self(this);
    (void)RequestDelegate::request<TransferAccountApi::SelectAccountRequestResult>(
        std::move(request),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<TransferAccountApi::SelectAccountRequestResult> result)
        {
            ShowLoading(false);
            QeUIS_TransferAccount_SelectUserAccount* page = self.Get();
            if (page == nullptr)
                return;
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIS_TransferAccount_SelectUserAccount] " +
                                   (error ? error->message : std::string("no result in the reply")));
                return;
            }
            // Only a completed transfer removes the stored number and leaves the flow; otherwise
            // the page stays open with its selection.
            if (!result->transferSuccess)
                return;
            QeUserConfig::Instance().RemoveEncryptedUserNum();
            page->RunExit();
        });
}

void QeUIS_TransferAccount_SelectUserAccount_Item::_Init()
{
    _lblNicName =
        engine::Ref<engine::ui::UILabel>(ComponentOf<engine::ui::UILabel>(Owner(), "Label_NicName"));
    _lblTime = engine::Ref<engine::ui::UILabel>(ComponentOf<engine::ui::UILabel>(Owner(), "Label_Time"));
    // A tab button from the layout is reused; one is added only if the row has none. All rows join
    // the same toggle group, which ties their highlights together.
    QeUITabButton* tab = Owner()->GetComponent<QeUITabButton>();
    if (tab == nullptr)
        tab = Owner()->AddComponent<QeUITabButton>();
    const engine::Ref<QeUIS_TransferAccount_SelectUserAccount_Item> self(this);
    (void)QeUITabButton::EventClick(
        QeE_TOOGLE_GROUP::S_TransferAccount, tab,
        [self]
        {
            if (QeUIS_TransferAccount_SelectUserAccount_Item* row = self.Get())
                row->OnClick_Btn_Select();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}

void QeUIS_TransferAccount_SelectUserAccount_Item::SetData(const std::any& data)
{
    const UserApi::WholeNickname* info = DataAs<UserApi::WholeNickname>(data);
    // Data of another type empties the row's account, and OnClick_Confirm then refuses the row
    // even if it is the selected one.
    if (info == nullptr)
    {
        _info.reset();
        return;
    }
    _info = *info;
    // The page is looked up once and kept for later bindings. If neither search below finds it,
    // the reference stays empty and the next binding tries again.
    if (!_root)
    {
        // The start screen's running step is the version check, whose popup shows this page.
        QeUIS_TransferAccount_SelectUserAccount* page = nullptr;
        // Each step of this chain may come out null, for instance when another start-up step is
        // running; the search then falls through to the row's parents.
        if (auto* screen = dynamic_cast<QeUIS_StartSceneUI*>(QeUIManager::Instance().p_startUI()))
            if (auto* step = dynamic_cast<QeUIS_Step_VersionCheck*>(screen->p_curStep()))
                if (QeUIS_TransferAccount* popup = step->p_transAccount())
                    page = dynamic_cast<QeUIS_TransferAccount_SelectUserAccount*>(popup->p_curPopup());
        // A popup outside the start screen: the page the row lies under.
        for (engine::SceneObject* up = Owner()->Parent(); page == nullptr && up != nullptr; up = up->Parent())
            page = up->GetComponent<QeUIS_TransferAccount_SelectUserAccount>();
        _root = engine::Ref<QeUIS_TransferAccount_SelectUserAccount>(page);
    }
    if (engine::ui::UILabel* name = _lblNicName.Get())
        name->SetText(info->nickname);
    // The first row to be bound while nothing is selected selects itself, so the page opens with a
    // choice already made. With three accounts the first one bound is taken, and the other two
    // find p_selectItem set. This has to follow the assignment of _info, from which SelectItem
    // takes the title.
    if (QeUIS_TransferAccount_SelectUserAccount* page = _root.Get();
        page != nullptr && page->p_selectItem() == nullptr)
    {
        // Selecting from code involves no click on the tab button, so the highlight is switched on
        // separately by the row's object name.
        OnClick_Btn_Select();
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::S_TransferAccount, Owner()->Name());
    }
    // An account without a recorded last login gets an empty text, which also overwrites the time
    // of an account the row showed before.
    if (engine::ui::UILabel* time = _lblTime.Get())
        time->SetText(info->lastLogin ? DateTimeString::GetElapsedTime(*info->lastLogin) : std::string());
}

void QeUIS_TransferAccount_SelectUserAccount_Item::OnClick_Btn_Select()
{
    if (QeUIS_TransferAccount_SelectUserAccount* page = _root.Get())
        page->SelectItem(this);
}

// ---- Root ----

void QeUIS_TransferAccount::Awake()
{
    // The pages are looked up before the popup hides itself; it stays hidden until Show activates
    // it.
    FindPages();
    Owner()->SetActive(false);
}

void QeUIS_TransferAccount::FindPages()
{
    // Awake, SetNoticeTransferInfo and Show all call this, so the pages are ready whichever comes
    // first. The flag keeps the close button from being wired twice and missing pages from being
    // logged again.
    if (_found)
        return;
    _found = true;
    const engine::Ref<QeUIS_TransferAccount> self(this);
    (void)QeUIButton::EventClick(
        Owner(), "Button_Close",
        [self]
        {
            if (QeUIS_TransferAccount* root = self.Get())
                root->OnClick_Btn_Close();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    for (size_t slot = 1; slot < kPageNames.size(); ++slot)
    {
        engine::SceneObject* page = QeObjectFinder::FindChild(Owner(), kPageNames[slot]);
        if (page == nullptr)
        {
            QeLogger::LogError(std::string("Not found child in ") + Owner()->Name() + " : " +
                               kPageNames[slot]);
            // A missing page leaves its slot empty and the others usable; Page then returns null
            // for that type.
            continue;
        }
        _transferPopup[slot] =
            engine::Ref<QeUIS_TransferAccount_Base>(page->GetComponent<QeUIS_TransferAccount_Base>());
    }
}

// Null for a page that was not found or a type outside the table. A negative value would turn into
// a huge slot in the cast to size_t, so the one comparison covers both ends.
QeUIS_TransferAccount_Base* QeUIS_TransferAccount::Page(QeE_TRANSFER_TYPE type) const
{
    const auto slot = static_cast<size_t>(engine::Enum<QeE_TRANSFER_TYPE>::ToUnderlying(type));
    return slot < _transferPopup.size() ? _transferPopup[slot].Get() : nullptr;
}

void QeUIS_TransferAccount::SetNoticeTransferInfo(const OldAuthCheckResult& result, ExitCall exitCall)
{
    FindPages();
    // Stored before any page is shown, because the pages read the answer and the action through
    // the root, some of them already during their first Show.
    _authCheckResult = result;
    _exitCall = std::move(exitCall);
    switch (result.userIdentity.authProvider)
    {
    case AuthProvider::GOOGLE:
        Show(QeE_TRANSFER_TYPE::NoticeTransfer_Android);
        break;
    case AuthProvider::APPLE:
        Show(QeE_TRANSFER_TYPE::NoticeTransfer_IOS);
        break;
    case AuthProvider::HALVANE_IOS:
    case AuthProvider::HALVANE_ANDROID:
        Show(QeE_TRANSFER_TYPE::NoticeMigration);
        break;
    // E-mail accounts skip the migration notice and start on the Android migration page.
    case AuthProvider::EMAIL:
        Show(QeE_TRANSFER_TYPE::Migration_Android);
        break;
    // Any other provider has nothing to transfer here: the action runs at once and no page is
    // opened. It is run from a copy, since it may call back in and replace _exitCall.
    default:
        if (const ExitCall exit = _exitCall)
            exit();
        break;
    }
}

void QeUIS_TransferAccount::Show(QeE_TRANSFER_TYPE type)
{
    FindPages();
    Owner()->SetActive(true);
    QeUIS_TransferAccount_Base* current = _curPopup.Get();
    // A page of the same type is not closed but shown again, which still runs its _Show: the code
    // entry is emptied, the account list refilled.
    if (current != nullptr && current->GetType() != type)
        current->_Close();
    QeUIS_TransferAccount_Base* next = Page(type);
    // Set before the page is shown: the account rows bound during its _Show look for their page
    // through p_curPopup and would otherwise meet the previous one.
    _curPopup = engine::Ref<QeUIS_TransferAccount_Base>(next);
    if (next == nullptr)
        return;
    next->Show(this);
}

// The close button does not hide the popup directly; it hands the step back to the current page.
// With no page open it does nothing.
void QeUIS_TransferAccount::OnClick_Btn_Close()
{
    if (QeUIS_TransferAccount_Base* current = _curPopup.Get())
        current->OnBack();
}

// Takes the same path as the close button and returns true in every case, even with no page open.
bool QeUIS_TransferAccount::OnBack()
{
    OnClick_Btn_Close();
    return true;
}

// Hides the popup only; the answer, the exit action and the current page are kept.
void QeUIS_TransferAccount::Close()
{
    Owner()->SetActive(false);
}
