/*
 * Builds the streamer's room form once, refills it at each opening, and turns the entries into a
 * room for QeBroadcastManager. SetUp ties the inputs, language box, concept toggles and buttons to
 * callbacks that write into the view's own fields. OnOpen puts defaults in those fields, lays a
 * saved room over them and then copies them into the controls. Registering reads the inputs back,
 * checks them in a fixed order and copies them into a BroadcastRoom. OnOpen and
 * OnChangeConceptToggle share _switching, which marks toggle changes made by code so that the
 * concept limit ignores them.
 */
#include "observer/broadcast/BroadcastSettingView.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "data/text/lookups/BroadcastTypeLookups.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"
#include "lobby/live/QeBroadcastManager.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/kit/TessComboBox.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <chrono>

namespace
{
namespace M = Varnholt::Model;
using M::BroadcastTypeExtension;

constexpr const char* kLog = "[BroadcastSettingView.OnClickRegistRoomButton] ";

// Without a message box nothing is shown, so callers must still log the refusal and return by
// themselves.
void ShowOkBox(const char* key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// True means the text must be refused. The empty test comes first, and with no filter manager only
// an empty text is refused.
bool IsBlankOrFiltered(const std::string& text)
{
    if (text.empty())
        return true;
    SwearWordManager* filter = SwearWordManager::Instance();
    return filter != nullptr && filter->IsSwearWordChat(text);
}

} // namespace

void BroadcastSettingView::Awake()
{
    category = BigPopupCategory::BroadcastSettingView;
    SetUp();
}

// Runs from both Awake and OnOpen, so the form is ready whichever comes first. A second pass would
// add every callback again and list each toggle twice, which the _setUp flag prevents.
void BroadcastSettingView::SetUp()
{
    if (_setUp)
        return;
    _setUp = true;
    engine::SceneObject* self = Owner();
    // Each callback holds this Ref rather than a bare pointer and asks it again when it fires, so
    // a late event finds null and does nothing.
    const engine::Ref<BroadcastSettingView> me(this);
    struct Field
    {
        const char* name;
        engine::Ref<engine::ui::UIInput>* out;
        int type;
    };
    // The third value is the inputType that InputSubmit switches on, so these numbers, those cases
    // and the pairs in OnClickRegistRoomButton must stay in step.
    for (const Field& field :
         {Field{"Input_Title", &_titleInput, 0}, Field{"Input_Platform", &_platformInput, 1},
          Field{"Input_Address", &_addressInput, 2}})
    {
        engine::SceneObject* object = QeOverlayChildren::Child(self, field.name);
        auto* input = object != nullptr ? object->GetComponent<engine::ui::UIInput>() : nullptr;
        *field.out = engine::Ref<engine::ui::UIInput>(input);
        // A missing input leaves an empty Ref in its field, and the later code tests for that, so
        // the rest of the form still works.
        if (input == nullptr)
            continue;
        const int type = field.type;
        const engine::Ref<engine::ui::UIInput> held(input);
        _events.push_back(input->onSubmit.Add(
            [me, held, type]
            {
                if (BroadcastSettingView* view = me.Get())
                    view->InputSubmit(held.Get(), type);
            }));
    }
    if (engine::SceneObject* box = QeOverlayChildren::Child(self, "ComboBox_Language"))
        if (auto* combo = box->GetComponent<TessComboBox>())
        {
            _languageBox = engine::Ref<TessComboBox>(combo);
            combo->SetMaxRow(5);
            combo->SetFontSize(20);
            combo->SetFontColor(engine::Rgba32{227, 227, 227, 255});
            combo->ClearAllItem();
            // The items follow the order of LANGUAGES. Their texts matter beyond display, because
            // SelectLanguage finds an item again by the same ConvertLanguageDesc text.
            for (int32_t language : LANGUAGES)
                combo->AddItem(
                    BroadcastTypeLookups::ConvertLanguageDesc(language),
                    [me, language]
                    {
                        // The choice came from the box itself, so only the code is stored and the
                        // box's selection needs no update.
                        if (BroadcastSettingView* view = me.Get())
                            view->_languageCode = language;
                    },
                    engine::ui::TextAlignment::Center);
            // Both decorations are looked up once and held by Ref, so the two callbacks below can
            // swap them, one shown and the other hidden.
            const engine::Ref<engine::SceneObject> open(QeObjectFinder::FindChild(box, "OpenDeco"));
            const engine::Ref<engine::SceneObject> closed(QeObjectFinder::FindChild(box, "CloseDeco"));
            combo->SetSubEvent(
                [open, closed]
                {
                    QeOverlayChildren::SetActive(open.Get(), true);
                    QeOverlayChildren::SetActive(closed.Get(), false);
                },
                [open, closed]
                {
                    QeOverlayChildren::SetActive(open.Get(), false);
                    QeOverlayChildren::SetActive(closed.Get(), true);
                });
        }
    if (engine::SceneObject* grid = QeObjectFinder::FindChildByPath(self, "Concept/Grid"))
        for (engine::SceneObject* child : grid->Children())
        {
            auto* toggle = child->GetComponent<engine::ui::UIToggle>();
            const std::string& name = child->Name();
            // The tag number is what follows the last underscore: in "Toggle_12" the underscore is
            // at 6 and the text from 7 on gives 12. Children without a toggle or an underscore are
            // passed over.
            const size_t underscore = name.rfind('_');
            if (toggle == nullptr || underscore == std::string::npos)
                continue;
            const std::optional<QeE_VHLIVE_CONCEPT_TYPE> type =
                engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::FromNumber(std::atoi(name.c_str() + underscore + 1));
            // A number that is no value of the enum gives no type, and that child stays out of the
            // list: it gets no label text and no handler, and it never counts towards the limit.
            if (!type)
                continue;
            _conceptToggleList.push_back({engine::Ref<engine::ui::UIToggle>(toggle), *type});
            if (engine::SceneObject* label = QeObjectFinder::FindChild(child, "Label"))
                if (auto* text = label->GetComponent<engine::ui::UILabel>())
                    text->SetText(BroadcastTypeLookups::FromDesc(*type));
            const engine::Ref<engine::ui::UIToggle> held(toggle);
            _events.push_back(toggle->onChange.Add(
                [me, held](bool)
                {
                    if (BroadcastSettingView* view = me.Get())
                        view->OnChangeConceptToggle(held.Get());
                }));
        }
    // The option number of each toggle is its tag's value.
    std::stable_sort(_conceptToggleList.begin(), _conceptToggleList.end(),
                     [](const Concept& a, const Concept& b) { return a.type < b.type; });
    (void)QeUIButton::EventClick(self, "Button_Register",
                                 [me]
                                 {
                                     if (BroadcastSettingView* view = me.Get())
                                         view->OnClickRegistRoomButton();
                                 });
    // Only this button is kept, because OnOpen switches it on or off according to whether a room
    // exists.
    if (engine::SceneObject* release = QeUIButton::EventClick(self, "Button_Release",
                                                              [me]
                                                              {
                                                                  if (BroadcastSettingView* view = me.Get())
                                                                      view->OnClickReleaseRoomButton();
                                                              }))
        _releaseButton = engine::Ref<QeUIButton>(release->GetComponent<QeUIButton>());
}

// OnOpen reads the manager's saved room, so the answer waits for the load to call back. The load
// reports no result here, so the answer is true whatever it found.
void BroadcastSettingView::RequestData(std::function<void(bool)> callback)
{
    QeBroadcastManager::Instance().LoadMyBroadcastRoom([callback = std::move(callback)] { callback(true); });
}

// The code is stored before the box is touched, so it holds even when there is no box or when the
// code is not among LANGUAGES.
void BroadcastSettingView::SelectLanguage(int32_t languageCode)
{
    _languageCode = languageCode;
    if (TessComboBox* box = _languageBox.Get())
        box->UpdateSelection(BroadcastTypeLookups::ConvertLanguageDesc(languageCode));
}

// The order matters: defaults first, then the saved room over them, then the controls. The view is
// reused, so text and toggles left from an earlier opening have to be cleared here.
void BroadcastSettingView::OnOpen()
{
    SetUp();
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    // The suggested title carries the player's nickname, or an empty name when no user is loaded.
    _title = LocalizationDB::StringFormat("VHBC_VHLive_BCSetting_Title_Guide",
                                          user ? user->nickname : std::string());
    _platform.clear();
    _address.clear();
    _switching = true;
    for (const Concept& concept_ : _conceptToggleList)
        if (engine::ui::UIToggle* toggle = concept_.toggle.Get())
            toggle->Set(false);
    _switching = false;
    // Starts from the app's current language; a saved room replaces it below.
    SelectLanguage(engine::Enum<SupportLanguage>::ToUnderlying(LocalizationDB::language));
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    if (const std::optional<M::BroadcastRoom>& saved = manager.p_savedMyRoom())
    {
        _title = saved->title;
        _platform = saved->platformType;
        _address = saved->webAddress;
        // The room stores its language in another form than the box does. This turns it back, as
        // ConvertAppLanguage turns it the other way on registering.
        SelectLanguage(BroadcastTypeExtension::ConvertAppLanguageCode(saved->langCode));
        if (!saved->concept_.empty())
        {
            size_t start = 0;
            // Each Set(true) may raise the change event. With the flag up, the handler leaves the
            // saved choice alone instead of undoing toggles while the list is half restored.
            _switching = true;
            while (start <= saved->concept_.size())
            {
                // With no further comma the end of the text closes the last part. For "A,B" the
                // first part is "A" and start becomes 2; the second runs from 2 to 3 and start
                // becomes 4, past the size of 3, which ends the loop.
                const size_t comma = std::min(saved->concept_.find(',', start), saved->concept_.size());
                const std::string part = saved->concept_.substr(start, comma - start);
                // A name the enum does not know is skipped, and the other parts are still
                // restored.
                if (const auto type = engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::FromName(part))
                    for (const Concept& concept_ : _conceptToggleList)
                        if (concept_.type == *type && concept_.toggle)
                            concept_.toggle->Set(true);
                start = comma + 1;
            }
            _switching = false;
        }
    }
    // Writing the controls last means each receives its final text once, whether that came from
    // the defaults or the saved room.
    for (auto [input, text] : {std::pair{&_titleInput, &_title}, std::pair{&_platformInput, &_platform},
                               std::pair{&_addressInput, &_address}})
        if (engine::ui::UIInput* field = input->Get())
            field->SetValue(*text);
    if (QeUIButton* release = _releaseButton.Get())
    {
        // Enabling and graying are set separately and must be opposites: a room to release gives
        // an enabled button in full color.
        release->Enable(manager.IsExistMyRoom());
        release->GrayScale(!manager.IsExistMyRoom());
    }
}

// A null input leaves the stored text as it was, so registering with a missing control uses the
// value set by OnOpen.
void BroadcastSettingView::InputSubmit(engine::ui::UIInput* input, int inputType)
{
    if (input == nullptr)
        return;
    switch (inputType)
    {
    case 0:
        _title = input->Value();
        break;
    case 1:
        _platform = input->Value();
        break;
    case 2:
        _address = input->Value();
        break;
    default:
        break;
    }
}

// Enforces the concept limit after the fact, by turning the newest toggle off again. Changes made
// by code and toggles being turned off need no check.
void BroadcastSettingView::OnChangeConceptToggle(engine::ui::UIToggle* toggle)
{
    if (_switching || toggle == nullptr || !toggle->Value())
        return;
    // The changed toggle already reads as on and is part of the count. With four on, a fifth makes
    // 5, which is over CONCEPT_MAX_COUNT, and is put back; the fourth makes 4 and stays.
    size_t on = 0;
    for (const Concept& concept_ : _conceptToggleList)
        on += concept_.toggle && concept_.toggle->Value() ? 1 : 0;
    if (on <= CONCEPT_MAX_COUNT)
        return;
    QeLogger::Log("[BroadcastSettingView.OnChangeConceptToggle] Check Over ==> Max 5");
    _switching = true;
    toggle->Set(false);
    _switching = false;
}

// The list was sorted by tag value in SetUp, so the same choice gives the same text whatever the
// order of clicks. The names are those OnOpen looks up with FromName, so both must use the same
// separator.
std::string BroadcastSettingView::MakeConceptList() const
{
    if (_conceptToggleList.empty())
    {
        QeLogger::Log("[BroadcastSettingView.MakeConceptList] conceptToggleList is Empty");
        return {};
    }
    std::string text;
    for (const Concept& concept_ : _conceptToggleList)
    {
        if (!concept_.toggle || !concept_.toggle->Value())
            continue;
        if (!text.empty())
            text += ",";
        text += engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::Name(concept_.type);
    }
    return text;
}

// Checks run in the order title, platform, address, and the first that fails shows its own message
// and ends the attempt, so the player sees one message at a time and no room is sent.
void BroadcastSettingView::OnClickRegistRoomButton()
{
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    // A player who is not a streamer gets a log line but no message box.
    if (!manager.IsStreamer())
    {
        QeLogger::Log(std::string(kLog) + "User is Not Streamer");
        return;
    }
    // The inputs are read when the button is pressed, too, not only on submit.
    for (auto [input, type] :
         {std::pair{&_titleInput, 0}, std::pair{&_platformInput, 1}, std::pair{&_addressInput, 2}})
        InputSubmit(input->Get(), type);
    if (IsBlankOrFiltered(_title))
    {
        QeLogger::Log(std::string(kLog) + "Title Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_Title");
        return;
    }
    if (IsBlankOrFiltered(_platform))
    {
        QeLogger::Log(std::string(kLog) + "Platform Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_Platform");
        return;
    }
    // The address must be one the platform shell can open. It does not pass through the word
    // filter, unlike the title and the platform.
    if (_address.empty() || !engine::IShell::IsOpenableUrl(_address))
    {
        QeLogger::Log(std::string(kLog) + "URL Check Failed");
        ShowOkBox("VHBC_VHLive_BCSetting_Popup_Rejected_URL1");
        return;
    }
    // Only the part before the first colon is logged, such as "https", so the rest of the address
    // stays out of the log.
    QeLogger::Log(std::string(kLog) + "Check URL : " + _address.substr(0, _address.find(':')));
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    // The time is cut to whole milliseconds, and both dates are built from this one reading, so
    // they lie exactly two hours apart.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(engine::Services::WallClock()->UtcNow());
    M::BroadcastRoom room;
    room.nickname = user ? user->nickname : std::string();
    room.langCode = BroadcastTypeExtension::ConvertAppLanguage(_languageCode);
    room.platformType = _platform;
    room.title = _title;
    room.webAddress = _address;
    room.startDtm = now;
    room.endDtm = now + std::chrono::hours(2);
    // Without a loaded user the number and the points are sent as 0 and the nickname is empty;
    // registering is not stopped.
    room.userNum = user ? user->userNum : 0;
    room.rankPoint = user ? user->leaguePoint : 0;
    room.concept_ = MakeConceptList();
    // The alarm flag changes when the manager calls back, not at the press. ReleaseRoom's callback
    // sets the opposite value.
    manager.CreateRoom(room, [] { QePlayerInfo::Instance().broadcastAlarmOff = false; });
}

void BroadcastSettingView::OnClickReleaseRoomButton()
{
    QeBroadcastManager::Instance().ReleaseRoom([] { QePlayerInfo::Instance().broadcastAlarmOff = true; });
}
