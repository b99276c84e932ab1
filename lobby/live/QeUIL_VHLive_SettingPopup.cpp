/*
 * Fills, checks and submits the form with which a streamer registers or releases their own live
 * room. _Awake binds the widgets and button clicks, Start hooks the text inputs and fills the
 * language box, and _SetData refills the form at each opening, from defaults first and then from
 * the room the manager saved. Registering validates the fields, packs them into a BroadcastRoom
 * and passes it to QeBroadcastManager, whose callback rebuilds the live list and closes the popup.
 * Widget lookups may come back null, so each use tests its pointer first.
 */
#include "lobby/live/QeUIL_VHLive_SettingPopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "data/text/lookups/BroadcastTypeLookups.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/live/QeUIL_VHLive.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"

#include <chrono>

namespace
{
namespace M = Varnholt::Model;
using M::BroadcastTypeExtension;
using BL = QeE_BROADCAST_LANGUAGE;

constexpr const char* kLog = "[QeUIL_VHLive_SettingPopup.OnClick_Btn_RegisterRoom] ";

BL ViewerLanguage()
{
    return BroadcastTypeExtension::ToBroadCastLanguage(LocalizationDB::language);
}

// A null root, an unknown path and an object without a label all give null, so callers need one
// test.
engine::ui::UILabel* LabelAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
    return found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
}

// Skips a missing label silently, unlike the lookups of inputs in _Awake, which report it.
void SetTextAt(engine::SceneObject* root, std::string_view path, const std::string& key)
{
    if (engine::ui::UILabel* label = LabelAt(root, path))
        label->SetText(LocalizationDB::Dynamic(key));
}

void ShowOkBox(const char* key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// An unbound input reads as empty text, which registration then rejects like a field left blank.
std::string ValueOf(const engine::Ref<engine::ui::UIInput>& input)
{
    const engine::ui::UIInput* found = input.Get();
    return found != nullptr ? found->Value() : std::string();
}

void SetValue(const engine::Ref<engine::ui::UIInput>& input, std::string value)
{
    if (engine::ui::UIInput* found = input.Get())
        found->SetValue(std::move(value));
}

// True for empty text or text the swear-word filter flags. With no filter instance, every
// non-empty text passes.
bool IsBlankOrFiltered(const std::string& text)
{
    if (text.empty())
        return true;
    SwearWordManager* filter = SwearWordManager::Instance();
    return filter != nullptr && filter->IsSwearWordChat(text);
}

// Keeps empty parts: "A,,B" gives "A", "" and "B", and an empty text gives one empty part. The
// result therefore has one part more than the text has commas.
std::vector<std::string> SplitAtComma(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

} // namespace

// ---- A concept button ----

void QeUIL_VHLive_SettingPopup::VHLive_Concept::Init(engine::SceneObject* obj, QeE_VHLIVE_CONCEPT_TYPE type,
                                                     std::function<void(VHLive_Concept*)> onClick)
{
    // Set before the null test, so GetTypeToString gives the right name even for a concept without
    // an object.
    _type = type;
    if (obj == nullptr)
        return;
    (void)QeUIButton::EventClick(obj, [this, onClick = std::move(onClick)] { onClick(this); });
    if (engine::SceneObject* check = QeObjectFinder::FindChild(obj, "Sprite_Check"))
        checkObj = engine::Ref<engine::SceneObject>(check);
    if (engine::ui::UILabel* label = LabelAt(obj, "Label"))
        label->SetText(BroadcastTypeLookups::FromDesc(type));
}

// The check sprite's active flag is the whole state; no separate bool mirrors it. A concept
// without that sprite reads as unchecked whatever Check was given.
bool QeUIL_VHLive_SettingPopup::VHLive_Concept::IsOnCheck() const
{
    const engine::SceneObject* check = checkObj.Get();
    return check != nullptr && check->ActiveSelf();
}

void QeUIL_VHLive_SettingPopup::VHLive_Concept::Check(bool isCheck)
{
    QeOverlayChildren::SetActive(checkObj.Get(), isCheck);
}

// The enumerator's name is what goes into the room's concept text and what _SetData compares on
// reopening, so renaming an enumerator stops older saved texts from matching. The label shows the
// localized text instead.
std::string QeUIL_VHLive_SettingPopup::VHLive_Concept::GetTypeToString() const
{
    return std::string(engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::Name(_type));
}

// ---- The popup ----

void QeUIL_VHLive_SettingPopup::_Awake()
{
    engine::SceneObject* self = Owner();
    SetTextAt(self, "Label_VHLiveSettingTitle", "VHBC_VHLive_BCSetting_Head");
    SetTextAt(self, "Title/Label_Title", "VHBC_VHLive_BCSetting_Title");
    SetTextAt(self, "Info/Label_Title", "VHBC_VHLive_BCSetting_Info");
    SetTextAt(self, "Info/Input_Platform/Label_Platform", "VHBC_VHLive_BCSetting_Platform");
    SetTextAt(self, "Info/Input_Address/Label_Address", "VHBC_VHLive_BCSetting_URL");
    SetTextAt(self, "Info/ComboBox_Language/Label_Language", "VHBC_VHLive_BCSetting_Language");
    SetTextAt(self, "Label_Desc", "VHBC_VHLive_BCSetting_Duration_Guide");
    SetTextAt(self, "Concept/Label_Concept", "VHBC_VHLive_BCSetting_Tag");
    SetTextAt(self, "Concept/Label_ConceptDesc", "VHBC_VHLive_BCSetting_Tag_Guide");
    SetTextAt(self, "Btn_Register/Label", "VHBC_VHLive_BCSetting_Releasebtn");
    SetTextAt(self, "Btn_Release/Label", "VHBC_VHLive_BCSetting_Removebtn");

    // Takes the component type from the Ref it is given: an engine::Ref<UILabel> makes it look for
    // a UILabel. A missing object or component is reported and leaves the Ref null, and binding
    // goes on with the next widget.
    auto find = [self](const char* path, auto& out)
    {
        using Ref = std::remove_reference_t<decltype(out)>;
        using T = std::remove_pointer_t<decltype(std::declval<Ref>().Get())>;
        engine::SceneObject* found = QeObjectFinder::FindChildByPath(self, path);
        T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
        if (component == nullptr)
            QeOverlayChildren::ReportMissing(self, path);
        out = Ref(component);
    };
    find("Title/Input_Title", _titleInput);
    find("Title/Input_Title/Label_Byte", _titleByteLabel);
    find("Info/Input_Platform", _platformInput);
    find("Info/Input_Platform/Label_Byte", _platformByteLabel);
    find("Info/Input_Address", _addressInput);
    find("Info/ComboBox_Language", _languageComboBox);

    // The handlers capture this Ref instead of the raw pointer and test Get() on each call, so a
    // late click or reply finds null instead of a dead popup.
    const engine::Ref<QeUIL_VHLive_SettingPopup> me(this);
    if (engine::SceneObject* grid = QeObjectFinder::FindChildByPath(self, "Concept/Grid"))
    {
        // Buttons and concept types are paired by position: the grid's first child gets the first
        // enum value, and so on. Reordering either one changes what a button means. Children
        // beyond the last type get no handler, and types beyond the last child get no button.
        const std::vector<QeE_VHLIVE_CONCEPT_TYPE> types = engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::Values();
        size_t index = 0;
        for (engine::SceneObject* child : grid->Children())
        {
            if (index >= types.size())
                break;
            // Allocated on its own because Init's click handler captures the concept's address.
            // Growth of _conceptList moves the unique_ptr but leaves the concept where it is.
            auto concept_ = std::make_unique<VHLive_Concept>();
            concept_->Init(child, types[index++],
                           [me](VHLive_Concept* clicked)
                           {
                               if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                                   popup->OnClick_Btn_Concept(clicked);
                           });
            _conceptList.push_back(std::move(concept_));
        }
    }
    else
        QeOverlayChildren::ReportMissing(self, "Concept/Grid");

    if (engine::SceneObject* button = QeUIButton::EventClick(self, "Btn_Register",
                                                             [me]
                                                             {
                                                                 if (QeUIL_VHLive_SettingPopup* popup =
                                                                         me.Get())
                                                                     popup->OnClick_Btn_RegisterRoom();
                                                             }))
        (void)button;
    // Only this button is kept, since _SetData switches it on or off by whether the streamer has a
    // room.
    if (engine::SceneObject* button = QeUIButton::EventClick(self, "Btn_Release",
                                                             [me]
                                                             {
                                                                 if (QeUIL_VHLive_SettingPopup* popup =
                                                                         me.Get())
                                                                     popup->OnClick_Btn_ReleaseRoom();
                                                             }))
        _releaseBtn = engine::Ref<QeUIButton>(button->GetComponent<QeUIButton>());
}

void QeUIL_VHLive_SettingPopup::Start()
{
    // _SetData calls Start itself, so it can run more than once. A second pass would add the
    // onChange handlers again and set the language back to the viewer's, over a saved room's
    // choice.
    if (_started)
        return;
    _started = true;
    const engine::Ref<QeUIL_VHLive_SettingPopup> me(this);
    if (engine::ui::UIInput* title = _titleInput.Get())
        _inputEvents.push_back(title->onChange.Add(
            [me]
            {
                if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                    popup->UpdateTitleLabel();
            }));
    if (engine::ui::UIInput* platform = _platformInput.Get())
    {
        platform->SetDefaultText(LocalizationDB::Dynamic("VHBC_VHLive_BCSetting_Platform_Guide"));
        _inputEvents.push_back(platform->onChange.Add(
            [me]
            {
                if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                    popup->UpdatePlatformLabel();
            }));
    }
    FillLanguageBox();
}

// Without a box this returns before _language is set; _SetData then sets it through
// ChangeLangeage.
void QeUIL_VHLive_SettingPopup::FillLanguageBox()
{
    QeUIComboBox* box = _languageComboBox.Get();
    if (box == nullptr)
        return;
    auto list = std::make_shared<QeUIComboBox::DataList>();
    // All is a filter choice of the live list, not a language a room can have, so it is left out
    // here.
    for (BL language : engine::Enum<BL>::Values())
        if (language != BL::All)
            list->push_back(std::make_shared<QeUIComboBox::QeDropDownData>(
                QeEnumValue(language), BroadcastTypeLookups::FromDesc(language)));
    _language = ViewerLanguage();
    const engine::Ref<QeUIL_VHLive_SettingPopup> me(this);
    box->SetData(QeEnumValue(_language), list,
                 [me](QeEnumValue chosen)
                 {
                     if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                         popup->ChangeLangeage(chosen.As<BL>());
                 });
}

void QeUIL_VHLive_SettingPopup::ChangeLangeage(BL language)
{
    // Both the box's callback and _SetData come through here. As _language is assigned before
    // SetSelectItem, a callback raised by that selection ends at this test instead of going round
    // again.
    if (language == _language)
        return;
    _language = language;
    if (QeUIComboBox* box = _languageComboBox.Get())
        box->SetSelectItem(QeEnumValue(language));
}

void QeUIL_VHLive_SettingPopup::_SetData(const std::any&)
{
    // Opened in the frame it is made: the inputs' events and the language box come first.
    Start();
    // The user may be null; the title guide is then formatted with an empty nickname.
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    SetValue(_titleInput, LocalizationDB::StringFormat("VHBC_VHLive_BCSetting_Title_Guide",
                                                       user ? user->nickname : std::string()));
    SetValue(_platformInput, "");
    SetValue(_addressInput, DEFAULT_ADDRESS);
    // Clears the checks left from an earlier opening, so that only the saved room's concepts end
    // up checked.
    for (const auto& concept_ : _conceptList)
        concept_->Check(false);
    ChangeLangeage(ViewerLanguage());

    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    if (const std::optional<M::BroadcastRoom>& saved = manager.p_savedMyRoom())
    {
        SetValue(_titleInput, saved->title);
        SetValue(_platformInput, saved->platformType);
        SetValue(_addressInput, saved->webAddress);
        // Reverses the mapping used at registration, which stores the app language of the choice.
        // The first broadcast language in enum order with the same app language wins, and a code
        // that matches none falls back to Etc.
        BL language = BL::Etc;
        for (BL candidate : engine::Enum<BL>::Values())
            if (candidate != BL::All && BroadcastTypeExtension::ToAppLanguage(candidate) == saved->langCode)
            {
                language = candidate;
                break;
            }
        ChangeLangeage(language);
        // For "A,C" the buttons whose enum names are A and C get checked; a name without a button
        // is passed over.
        if (!saved->concept_.empty())
            for (const std::string& part : SplitAtComma(saved->concept_))
                for (const auto& concept_ : _conceptList)
                    if (concept_->GetTypeToString() == part)
                        concept_->Check(true);
    }
    // Applies the byte limits and counters to the texts just set, without relying on SetValue to
    // raise onChange.
    UpdateTitleLabel();
    UpdatePlatformLabel();
    if (QeUIButton* release = _releaseBtn.Get())
        release->Enable(manager.IsExistMyRoom());
}

namespace
{
// Cuts the input's text to `limit` EUC-KR bytes and shows its count.
void Limit(engine::ui::UIInput* input, engine::ui::UILabel* counter, int limit, bool& limiting)
{
    if (input == nullptr)
        return;
    const std::string limited = StringUtil::LimitByte(input->Value(), limit);
    // Setting the cut text can raise onChange and so re-enter this function. The flag keeps the
    // nested call from cutting again, though it still refreshes the counter.
    if (limited != input->Value() && !limiting)
    {
        limiting = true;
        input->SetValue(limited);
        limiting = false;
    }
    // Reads the input again rather than using `limited`, so the count matches what the field now
    // holds.
    if (counter != nullptr)
        counter->SetText(StringUtil::GetByte(input->Value(), limit));
}
} // namespace

void QeUIL_VHLive_SettingPopup::UpdateTitleLabel()
{
    Limit(_titleInput.Get(), _titleByteLabel.Get(), TITLE_MAX_BYTE, _limiting);
}

void QeUIL_VHLive_SettingPopup::UpdatePlatformLabel()
{
    Limit(_platformInput.Get(), _platformByteLabel.Get(), PLATFORM_MAX_BYTE, _limiting);
}

void QeUIL_VHLive_SettingPopup::OnClick_Btn_Concept(VHLive_Concept* concept_)
{
    if (concept_ == nullptr)
        return;
    // Unchecking is possible at any count. At the limit a click on an unchecked concept does
    // nothing: no earlier choice is replaced, and one must be unchecked first.
    if (concept_->IsOnCheck())
    {
        concept_->Check(false);
        return;
    }
    size_t checked = 0;
    for (const auto& each : _conceptList)
        checked += each->IsOnCheck() ? 1 : 0;
    if (checked < CONCEPT_MAX_COUNT)
        concept_->Check(true);
}

// Joins the names in button order, not click order: checking the third button and then the first
// still gives "first,third". With nothing checked the text is empty, and _SetData then restores no
// checks.
std::string QeUIL_VHLive_SettingPopup::ConceptText() const
{
    std::string text;
    for (const auto& concept_ : _conceptList)
    {
        if (!concept_->IsOnCheck())
            continue;
        if (!text.empty())
            text += ",";
        text += concept_->GetTypeToString();
    }
    return text;
}

// The checks run in the order streamer, title, platform, address and stop at the first failure, so
// one message shows at a time and the entries stay in the form. A user who is no streamer gets a
// log line but no message box.
void QeUIL_VHLive_SettingPopup::OnClick_Btn_RegisterRoom()
{
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    if (!manager.IsStreamer())
    {
        QeLogger::Log(std::string(kLog) + "User is Not Streamer");
        return;
    }
    const std::string title = ValueOf(_titleInput);
    if (IsBlankOrFiltered(title))
    {
        QeLogger::Log(std::string(kLog) + "Title Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_Title");
        return;
    }
    const std::string platform = ValueOf(_platformInput);
    if (IsBlankOrFiltered(platform))
    {
        QeLogger::Log(std::string(kLog) + "Platform Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_Platform");
        return;
    }
    const std::string address = ValueOf(_addressInput);
    // The address must be one the shell would open: an absolute http or https address with a host.
    if (address.empty() || !engine::IShell::IsOpenableUrl(address))
    {
        QeLogger::Log(std::string(kLog) + "URL Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_URL1");
        return;
    }
    // Logs only the part before the first colon, "https" for an https address, so the rest of the
    // address stays out of the log.
    QeLogger::Log(std::string(kLog) + "Check URL : " + address.substr(0, address.find(':')));

    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    // Dates travel as whole milliseconds.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(engine::Services::WallClock()->UtcNow());
    M::BroadcastRoom room;
    room.nickname = user ? user->nickname : std::string();
    room.langCode = BroadcastTypeExtension::ToAppLanguage(_language);
    room.platformType = platform;
    room.title = title;
    room.webAddress = address;
    room.startDtm = now;
    // The room runs for two hours: a start at 10:00 gives an end at 12:00. Both times come from
    // the same `now`, so the span is exact.
    room.endDtm = now + std::chrono::hours(2);
    room.isBanner = false;
    room.userNum = user ? user->userNum : 0;
    room.rankPoint = user ? user->leaguePoint : 0;
    room.concept_ = ConceptText();
    const engine::Ref<QeUIL_VHLive_SettingPopup> me(this);
    // The popup stays open until the manager calls back; only then is the list rebuilt and the
    // form closed.
    manager.CreateRoom(room,
                       [me]
                       {
                           if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                               popup->RebuildLiveList();
                       });
}

// Asks for no confirmation and ends on the same path as registration, through RebuildLiveList.
void QeUIL_VHLive_SettingPopup::OnClick_Btn_ReleaseRoom()
{
    const engine::Ref<QeUIL_VHLive_SettingPopup> me(this);
    QeBroadcastManager::Instance().ReleaseRoom(
        [me]
        {
            if (QeUIL_VHLive_SettingPopup* popup = me.Get())
                popup->RebuildLiveList();
        });
}

// UpdateRooms without an argument shows the manager's rooms under the list's current filter and
// sends no request, so the manager must already hold the change when this runs.
void QeUIL_VHLive_SettingPopup::RebuildLiveList()
{
    if (QeUIL_VHLive* screen = QeUIManager::Instance().p_vhLive())
        if (QeUIL_VHLivePart_VHLive* list = screen->p_partVHLive())
            list->UpdateRooms();
    // Runs even when the live screen or its list part is absent, so the popup closes in either
    // case.
    Close();
}
