/*
 * Drives the settings page for resolution, overlay, age rating, cache and keyboard bindings. Awake
 * finds the controls and clones the key rows, Start fills the toggle and the resolution choices,
 * and Show reloads the bindings whenever it runs. A key edit lives in three places: _dicNewKeys
 * has the key names per action as loaded, while _listOriKeyInfo and _listNewKeyInfo have a row's
 * old and edited key. Only a confirmed apply folds the edits into _dicNewKeys, stores them as text
 * and reloads. Both row lists and _listKeySettingItem are matched by index, so their order must
 * agree.
 */
#include "lobby/settings/QeUIL_Setting_Steam.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "input/TessInputManager.h"
#include "lobby/settings/QeUIL_GameRatingPopup.h"
#include "lobby/settings/QeUIL_Setting_SteamKeyItem.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUIToggleOnOff.h"

#include <algorithm>
#include <memory>

namespace
{

using Resolution = QeUIL_Setting_Steam::QeE_RESOLUTION_TYPE;

// This order is the order of the combo box entries, and GetNowResolutionType searches the same
// array. A new entry also needs a case in GetResolutionValue, plus a test in IsFullScreenEntry if
// it is full screen.
constexpr Resolution kResolutions[] = {Resolution::_1920X1080_FULL, Resolution::_1280X720_FULL,
                                       Resolution::_1920X1080_WINDOW, Resolution::_1280X720_WINDOW};

// GetResolutionValue gives the same size for both modes, so this test alone tells them apart.
// Values outside the four entries come out as windowed; callers rule those out through
// GetResolutionValue.
bool IsFullScreenEntry(Resolution type)
{
    return type == Resolution::_1920X1080_FULL || type == Resolution::_1280X720_FULL;
}

// A null root and a missing child both give null and the same log line. A child that is found but
// lacks the component is not logged here, so users of the stored references test them first.
template <class T> T* ComponentOfChild(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] no child " + std::string(name));
        return nullptr;
    }
    return object->GetComponent<T>();
}

engine::SceneObject* ChildOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = QeObjectFinder::FindChild(root, name);
    if (object == nullptr)
        QeLogger::LogError("[QeUIL_Setting_Steam] no child " + std::string(name));
    return object;
}

// The titled form translates both strings itself. With no message box the key is only logged, and
// whatever the caller did before stays done.
void ShowOkBox(const std::string& messageKey, const std::string& titleKey)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic(messageKey), LocalizationDB::Dynamic(titleKey),
                         QeE_MESSAGE_BOX_TYPE::OK);
    else
        QeLogger::LogError("[QeUIL_Setting_Steam] no message box for " + messageKey);
}

// The untitled form hands the key over untranslated, because ShowMessageFromGameText takes the key
// rather than the finished text.
void ShowOkBox(const std::string& messageKey)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(messageKey, QeE_MESSAGE_BOX_TYPE::OK);
    else
        QeLogger::LogError("[QeUIL_Setting_Steam] no message box for " + messageKey);
}

} // namespace

// This word is display text and marker in one: CheckOverlap stores it in KeyInfo::Key, and
// OnClick_Btn_Apply refuses to save while a row's key equals it. Both must obtain it here so that
// the comparison holds.
std::string QeUIL_Setting_Steam::UnassignedKey()
{
    return LocalizationDB::Dynamic("단축키 미지정");
}

// The position in this list is the index of the key row and of its label text, so reordering it
// moves bindings to other labels. The category runs of 9, 3, 8 and 3 must also match the gaps
// between the headers in CreateItem.
const std::vector<std::pair<std::string, TessActionCode>>& QeUIL_Setting_Steam::EditableActions()
{
    using A = TessActionCode;
    static const std::vector<std::pair<std::string, TessActionCode>> actions = {
        {"Basic", A::BASIC_SEARCH},          {"Basic", A::BASIC_OPEN_MINIMAP},
        {"Basic", A::BASIC_OPEN_ALIVELIST},  {"Basic", A::BASIC_OPEN_CHARACTER},
        {"Basic", A::BASIC_OPEN_MEMORY_BOX}, {"Basic", A::BASIC_OPEN_REST},
        {"Basic", A::BASIC_OPEN_STANCE},     {"Basic", A::BASIC_USE_FIELD_SKILL},
        {"Basic", A::BASIC_USE_POTENTIAL},   {"Battle", A::BATTLE_ATTACK},
        {"Battle", A::BATTLE_COMBAT_ATTACK}, {"Battle", A::BATTLE_RUNAWAY},
        {"Item", A::ITEM_POPUP_USE},         {"Item", A::ITEM_POPUP_MAKE},
        {"Item", A::ITEM_POPUP_ABANDON},     {"Item", A::ITEM_MAKE_SELECT_1},
        {"Item", A::ITEM_MAKE_SELECT_2},     {"Item", A::ITEM_MAKE_SELECT_3},
        {"Item", A::ITEM_MAKE_SELECT_4},     {"Item", A::ITEM_MAKE_CONFIRM},
        {"Rest", A::REST_SELECT_SLEEP},      {"Rest", A::REST_SELECT_RECOVERY},
        {"Rest", A::REST_SELECT_FIRST_AID}};
    return actions;
}

// The first action of a pair must appear in EditableActions, since ChangeConnectKey looks it up
// among the rows. The second has no row of its own, so its key can change only by following the
// first.
const std::vector<std::pair<TessActionCode, TessActionCode>>& QeUIL_Setting_Steam::ConnectedActions()
{
    using A = TessActionCode;
    static const std::vector<std::pair<TessActionCode, TessActionCode>> pairs = {
        {A::BASIC_OPEN_MINIMAP, A::MINI_MAP_CLOSE},    {A::BASIC_OPEN_ALIVELIST, A::ALIVELIST_CLOSE},
        {A::BASIC_OPEN_CHARACTER, A::CHARACTER_CLOSE}, {A::BASIC_OPEN_MEMORY_BOX, A::REMEMBER_BOX_CLOSE},
        {A::BASIC_OPEN_REST, A::REST_CLOSE},           {A::ITEM_POPUP_USE, A::CHARACTER_UNEQUIP}};
    return pairs;
}

std::string
QeUIL_Setting_Steam::BuildKeySettingText(const std::map<TessActionCode, std::vector<std::string>>& keys,
                                         const std::map<TessActionCode, std::vector<std::string>>& marks)
{
    // For an action X with names F and G and marks "" and "+", the line is "X=F,+G," and a line
    // feed. The comma follows the last name too, and an action without names still gets its line,
    // "X=".
    std::string text;
    for (const auto& [action, names] : keys)
    {
        if (action == TessActionCode::NONE)
            continue;
        text += engine::Enum<TessActionCode>::Name(action);
        text += '=';
        // A key keeps the direction it was loaded with: the mini-map's arrows and a pad's half
        // axes stop working when an apply writes their names bare.
        const auto found = marks.find(action);
        for (size_t index = 0; index < names.size(); ++index)
        {
            // Marks pair with names by position, and their list may be missing or shorter than the
            // names, hence both tests before the lookup.
            if (found != marks.end() && index < found->second.size())
                text += found->second[index];
            text += names[index];
            text += ',';
        }
        text += '\n';
    }
    return text;
}

// ---- Lifecycle ----

void QeUIL_Setting_Steam::Awake()
{
    engine::SceneObject* owner = Owner();
    _listCachedCode = TessInputManager::p_cachedCode();
    _combo = ComponentOfChild<QeUIComboBox>(owner, "ComboBox");
    _toggleOverlay = ComponentOfChild<QeUIToggleOnOff>(owner, "Toggle_Overlay");
    _sc = ComponentOfChild<engine::ui::UIScrollView>(owner, "ScrollView_Key");
    // The grid is searched below the scroll view, so _sc has to be set first. Without a scroll
    // view _grid stays empty and CreateItem makes no rows.
    if (engine::ui::UIScrollView* view = _sc.Get())
        _grid = ComponentOfChild<engine::ui::UIGrid>(view->Owner(), "Grid_Key");
    _goBtnGameRating = ChildOf(owner, "Btn_GameRating");
    _goBtnOverlayInfo = ChildOf(owner, "Btn_OverlayInfo");
    _goOrgCatagoryItem = ChildOf(owner, "CatagoryItem");
    _goOrgSettingItem = ChildOf(owner, "SettingItem");

    engine::Ref<QeUIL_Setting_Steam> self(this);
    // Connects a button to a member function and labels it when a key is given. The click handler
    // holds a Ref and tests it at click time, so a click does nothing once the page can no longer
    // be reached. The overlay help button passes no label key.
    auto wire = [&](std::string_view name, void (QeUIL_Setting_Steam::*click)(), const char* labelKey)
    {
        engine::SceneObject* button = QeUIButton::EventClick(
            owner, name,
            [self, click]
            {
                if (QeUIL_Setting_Steam* page = self.Get())
                    (page->*click)();
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
        if (button != nullptr && labelKey != nullptr)
            (void)QeUIManager::Instance().SetUILabel(button, "Label", labelKey, true);
    };
    wire("Btn_Cache", &QeUIL_Setting_Steam::OnClick_Btn_Cache, "캐시삭제");
    wire("Btn_Reset", &QeUIL_Setting_Steam::OnClick_Btn_Reset, "단축키 리셋");
    wire("Btn_Apply", &QeUIL_Setting_Steam::OnClick_Btn_Apply, "적용");
    wire("Btn_GameRating", &QeUIL_Setting_Steam::OnClick_Btn_GameRating, "심의등급");
    wire("Btn_OverlayInfo", &QeUIL_Setting_Steam::OnClick_Btn_OverlayInfo, nullptr);

    // The templates serve only as sources for Clone and are hidden themselves; CreateItem asks for
    // active copies explicitly. It has to come last here, as it needs the grid and both templates.
    if (engine::SceneObject* item = _goOrgCatagoryItem.Get())
        item->SetActive(false);
    if (engine::SceneObject* item = _goOrgSettingItem.Get())
        item->SetActive(false);
    CreateItem();
}

void QeUIL_Setting_Steam::Start()
{
    engine::SceneObject* owner = Owner();
    (void)QeUIManager::Instance().SetUILabel(owner, "Label_Aspect", "해상도", true);
    (void)QeUIManager::Instance().SetUILabel(owner, "Label_KeySetting", "키 설정", true);
    engine::Ref<QeUIL_Setting_Steam> self(this);
    if (QeUIToggleOnOff* toggle = _toggleOverlay.Get())
        toggle->SetData(
            QeUserConfig::Instance().GetOverlayOption(),
            [self]
            {
                if (QeUIL_Setting_Steam* page = self.Get())
                    page->OnClick_Btn_Overlay();
            },
            LocalizationDB::Dynamic("오버레이"));
    // The smallest window the layout fits: a lower screen is made 1280 x 720 windowed at once.
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    if (device->ScreenHeight() <= 719)
        device->SetResolution(1280, 720, false);
    if (QeUIComboBox* combo = _combo.Get())
    {
        auto list = std::make_shared<QeUIComboBox::DataList>();
        for (Resolution type : kResolutions)
            list->push_back(std::make_shared<QeUIComboBox::QeDropDownData>(type, GetResolutionDesc(type)));
        // The current entry is read after the possible switch to 1280 x 720 above, not before it.
        // Choosing an entry leads to ChangeResolution, which also restarts the game at the start
        // scene.
        combo->SetData(GetNowResolutionType(), list,
                       [self](QeEnumValue chosen)
                       {
                           if (QeUIL_Setting_Steam* page = self.Get())
                               page->ChangeResolution(chosen.As<Resolution>());
                       });
    }
}

void QeUIL_Setting_Steam::Update()
{
    // Key presses are left alone until a row is selected.
    if (SelectedIndex() < 0)
        return;
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    // The scan goes upwards from code 0 and stops below the first gamepad code. If two keys go
    // down in the same frame, the lower code wins and the other is dropped, because the function
    // returns after one key.
    for (int code = 0; code < engine::kFirstGamepadKeyCode; ++code)
    {
        const auto key = static_cast<engine::KeyCode>(code);
        if (!engine::KeyCodeName(key).empty() && input->GetKeyDown(key))
        {
            (void)TakeKey(key);
            return;
        }
    }
}

bool QeUIL_Setting_Steam::_OnBack()
{
    // True only while the age-rating notice exists and is active. Before the first click on the
    // rating button _ratingPopup is empty, which gives false.
    const QeUIL_GameRatingPopup* notice = _ratingPopup.Get();
    return notice != nullptr && notice->Owner()->ActiveInHierarchy();
}

void QeUIL_Setting_Steam::Show()
{
    // The rating button needs both the system language and the game's language to be Korean; one
    // of them alone keeps it hidden.
    const bool korean = SupportLanguageExtension::FromSystemLanguage() == SupportLanguage::Korean &&
                        LocalizationDB::language == SupportLanguage::Korean;
    if (engine::SceneObject* button = _goBtnGameRating.Get())
        button->SetActive(korean);
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
    // Reloading on show drops edits that were not applied and clears a row left selected.
    SetKeySetting();
}

QeUIL_GameRatingPopup* QeUIL_Setting_Steam::p_ratingPopup() const
{
    return _ratingPopup.Get();
}

QeUIComboBox* QeUIL_Setting_Steam::p_combo() const
{
    return _combo.Get();
}

// ---- Display ----

bool QeUIL_Setting_Steam::GetResolutionValue(QeE_RESOLUTION_TYPE type, int& width, int& height)
{
    // Returns false for None, Count and other values and leaves width and height as they were, so
    // callers that may get such a value must check the result.
    switch (type)
    {
    case Resolution::_1920X1080_FULL:
    case Resolution::_1920X1080_WINDOW:
        width = 1920;
        height = 1080;
        return true;
    case Resolution::_1280X720_FULL:
    case Resolution::_1280X720_WINDOW:
        width = 1280;
        height = 720;
        return true;
    default:
        return false;
    }
}

std::string QeUIL_Setting_Steam::GetResolutionDesc(QeE_RESOLUTION_TYPE type)
{
    int width = 0;
    int height = 0;
    // An unknown type gives an empty string. A valid one is size plus mode: _1280X720_WINDOW
    // starts with "1280x720(" followed by the translated word for windowed mode.
    if (!GetResolutionValue(type, width, height))
        return {};
    return engine::Format("{0}x{1}({2})", width, height,
                          LocalizationDB::Dynamic(IsFullScreenEntry(type) ? "전체 화면" : "창 모드"));
}

QeUIL_Setting_Steam::QeE_RESOLUTION_TYPE QeUIL_Setting_Steam::GetNowResolutionType()
{
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    for (Resolution type : kResolutions)
    {
        int width = 0;
        int height = 0;
        (void)GetResolutionValue(type, width, height);
        // Width, height and mode must all match exactly. A 1600 x 900 window matches no entry and
        // falls through to the default below.
        if (device->ScreenWidth() == width && device->ScreenHeight() == height &&
            device->IsFullScreen() == IsFullScreenEntry(type))
            return type;
    }
    // The combo box needs some entry to show, so an unlisted screen state is reported as 1280 x
    // 720 full screen, even if the device is not in that mode.
    return Resolution::_1280X720_FULL;
}

void QeUIL_Setting_Steam::ChangeResolution(QeE_RESOLUTION_TYPE type)
{
    int width = 0;
    int height = 0;
    // Checked before anything is touched, so an unknown value changes neither the combo box nor
    // the screen.
    if (!GetResolutionValue(type, width, height))
        return;
    if (QeUIComboBox* combo = _combo.Get())
        combo->SetSelectItem(type);
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    device->SetResolution(width, height, IsFullScreenEntry(type));
    device->SetCursorLocked(false);
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    // The restart normally waits for the message to be closed. Without a box it happens at once,
    // since the resolution has already been changed.
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] no message box to announce the restart");
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
        return;
    }
    box->ShowMessage(LocalizationDB::StringFormat("{0}로 변경되었습니다.\\n게임을 재시작 합니다.",
                                                  GetResolutionDesc(type)),
                     LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                     [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); });
}

// ---- Overlay, rating, cache ----

void QeUIL_Setting_Steam::OnClick_Btn_Overlay()
{
    QeUserConfig& config = QeUserConfig::Instance();
    // The new state is the opposite of the stored option, not of what the widget shows. The config
    // is written first and the widget then follows it.
    const bool isOn = !config.GetOverlayOption();
    config.SetOverlayOption(isOn);
    if (QeUIToggleOnOff* toggle = _toggleOverlay.Get())
        toggle->SetUI(isOn);
    ShowOkBox("오버레이 설정이 변경되었습니다.");
}

void QeUIL_Setting_Steam::OnClick_Btn_OverlayInfo()
{
    QeUIG_ToolTipBox* tooltip = QeUIManager::Instance().p_tooltipBox();
    if (tooltip == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] no tooltip box for the overlay help");
        return;
    }
    tooltip->ShowMessageFromGameText("인게임 메뉴에서 지정된 단축키를 표시해줍니다.", _goBtnOverlayInfo.Get(),
                                     E_DIRECTION::Bottom);
}

void QeUIL_Setting_Steam::OnClick_Btn_GameRating()
{
    // The notice is made on the first click and reused afterwards. If it could not be made, the
    // reference stays empty and the next click tries again.
    if (!_ratingPopup)
    {
        _ratingPopup =
            QeUIManager::Instance().CreateUI<QeUIL_GameRatingPopup>(Owner(), "UIL_GameRatingPopup");
        if (QeUIL_GameRatingPopup* notice = _ratingPopup.Get())
            notice->Owner()->SetLocalPosition({});
    }
    if (QeUIL_GameRatingPopup* notice = _ratingPopup.Get())
        notice->Open();
    else
        QeLogger::LogError("[QeUIL_Setting_Steam] the age-rating notice UIL_GameRatingPopup cannot be made");
}

void QeUIL_Setting_Steam::OnClick_Btn_Cache()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] no message box to confirm clearing the cache");
        return;
    }
    box->ShowMessage(
        LocalizationDB::Dynamic("캐시를 삭제하시겠습니까?게임 재시작이 필요합니다."),
        LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                return;
            // The encrypted settings live in the same store, so one sweep clears both.
            const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
            // The key bindings are written through the same preferences service, so this removes
            // them as well. Save comes before quitting so that the emptied store is written, and
            // the application quits even if that write fails.
            preferences->DeleteAll();
            if (!preferences->Save())
                QeLogger::LogError("[QeUIL_Setting_Steam] the emptied preferences could not be written");
            QeGameManager::Instance().QuitApplication();
        });
}

// ---- Key-binding editor ----

void QeUIL_Setting_Steam::CreateItem()
{
    engine::ui::UIGrid* grid = _grid.Get();
    engine::SceneObject* catagoryTemplate = _goOrgCatagoryItem.Get();
    engine::SceneObject* settingTemplate = _goOrgSettingItem.Get();
    if (grid == nullptr || catagoryTemplate == nullptr || settingTemplate == nullptr)
    {
        QeLogger::LogError(
            "[QeUIL_Setting_Steam] the key rows cannot be made: the grid or a row template is missing");
        return;
    }
    // Grid rows that carry a header instead of a key. The gaps give rows 1-9, 11-13, 15-22 and
    // 24-26 to keys, which is 9 + 3 + 8 + 3 = 23. The key at index 9, BATTLE_ATTACK, therefore
    // sits in grid row 11.
    static const std::pair<int, const char*> kHeaders[] = {
        {0, "기본"}, {10, "조우"}, {14, "아이템"}, {23, "휴식"}};
    // Clearing forgets the references but does not remove rows already cloned into the grid. Awake
    // makes the one call to this function.
    _listCatagoryInfo.clear();
    _listKeySettingItem.clear();
    for (int index = 0; index < kGridRowCount; ++index)
    {
        const auto header = std::find_if(std::begin(kHeaders), std::end(kHeaders),
                                         [index](const auto& entry) { return entry.first == index; });
        const bool isHeader = header != std::end(kHeaders);
        engine::SceneObject* source = isHeader ? catagoryTemplate : settingTemplate;
        engine::SceneObject* row = source->Clone(
            grid->Owner(), {.name = source->Name() + "_" + std::to_string(index), .active = true});
        row->SetLocalPosition({});
        if (isHeader)
        {
            // The name is translated here because it is also kept in _listCatagoryInfo; the label
            // call therefore gets false, where calls that pass a raw key give true.
            const std::string name = LocalizationDB::Dynamic(header->second);
            (void)QeUIManager::Instance().SetUILabel(row, "Label_Title", name, false);
            _listCatagoryInfo.push_back({index, name});
            continue;
        }
        auto* item = row->GetComponent<QeUIL_Setting_SteamKeyItem>();
        if (item == nullptr)
            item = row->AddComponent<QeUIL_Setting_SteamKeyItem>();
        // Headers are skipped above, so this list counts key rows only and its index differs from
        // the grid row.
        _listKeySettingItem.emplace_back(item);
    }
    grid->Reposition();
}

void QeUIL_Setting_Steam::SetKeySetting()
{
    // Selection is cleared first because SetItemInfo can return without touching the rows, and a
    // row still selected would take the next key press.
    for (const auto& item : _listKeySettingItem)
        if (QeUIL_Setting_SteamKeyItem* row = item.Get())
            row->Selected(false);
    SetKeys();
    SetItemInfo();
}

void QeUIL_Setting_Steam::SetKeys()
{
    // Without an input manager the maps, and _keysLoaded with them, stay as they were.
    TessInputManager* manager = TessInputManager::Instance();
    if (manager == nullptr)
        return;
    if (auto loaded = manager->LoadSettingFile(TessInputManager::kKeySettingPreference); !loaded)
    {
        // Without the default text the stored bindings were not read either: the rows keep what
        // they show and apply stays off, so nothing is written over the player's bindings.
        QeLogger::LogError("[QeUIL_Setting_Steam] the key bindings cannot be loaded: " +
                           loaded.ErrorMessage());
        return;
    }
    // Stays true from the first successful load on; a later failed load leaves the maps of the
    // last good one in place.
    _keysLoaded = true;
    _dicNewKeys.clear();
    _dicKeyMarks.clear();
    // Starts at 1 to leave out NONE. An action without input still gets an empty entry, so
    // BuildKeySettingText writes a line for it too and ChangeKey can find it.
    for (int32_t code = 1; code < kTessActionCodeCount; ++code)
    {
        const auto action = static_cast<TessActionCode>(code);
        const TessInputManager::TessInputInternal* input = manager->GetInput(action);
        _dicNewKeys[action] = input != nullptr ? input->GetKeyCodes() : std::vector<std::string>{};
        _dicKeyMarks[action] = input != nullptr ? input->GetKeyMarks() : std::vector<std::string>{};
    }
}

void QeUIL_Setting_Steam::SetItemInfo()
{
    _listOriKeyInfo.clear();
    _listNewKeyInfo.clear();
    for (const auto& [catagory, action] : EditableActions())
        AddKey(catagory, action);
    // AddKey adds nothing for an action without a usable keyboard key, which would shift the later
    // entries by one. Rather than show keys on the wrong rows, no row is filled, and TakeKey
    // refuses keys on the same size test.
    if (_listKeySettingItem.size() != _listNewKeyInfo.size())
        return;
    engine::Ref<QeUIL_Setting_Steam> self(this);
    for (size_t index = 0; index < _listKeySettingItem.size(); ++index)
    {
        QeUIL_Setting_SteamKeyItem* row = _listKeySettingItem[index].Get();
        if (row == nullptr)
            continue;
        const KeyInfo& info = _listNewKeyInfo[index];
        // The label key uses the key row's index, not the grid row: BATTLE_ATTACK reads
        // "Lobby_UI/KeySetting/9".
        row->SetData(info.p_catagory, LocalizationDB::Dynamic("Lobby_UI/KeySetting/" + std::to_string(index)),
                     info.Key,
                     [self](QeUIL_Setting_SteamKeyItem* clicked)
                     {
                         if (QeUIL_Setting_Steam* page = self.Get())
                             page->OnClickItem(clicked);
                     });
    }
}

void QeUIL_Setting_Steam::AddKey(const std::string& catagory, TessActionCode action)
{
    const auto found = _dicNewKeys.find(action);
    // Happens when no load has succeeded yet, as SetKeys otherwise makes an entry for each
    // editable action.
    if (found == _dicNewKeys.end())
    {
        QeLogger::LogError("[SettingView.keySetting.AddKey] keyName is null");
        return;
    }
    // An action can hold several names, but a row shows one: the first that is among the cached
    // codes, resolves to a key code and lies below the gamepad range. With a gamepad name first
    // and F second, the row shows F. The skipped names stay in _dicNewKeys and are saved
    // unchanged.
    for (const std::string& name : found->second)
    {
        if (std::find(_listCachedCode.begin(), _listCachedCode.end(), name) == _listCachedCode.end())
            continue;
        const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(name);
        if (!code || static_cast<int>(*code) >= engine::kFirstGamepadKeyCode)
            continue;
        // Both lists grow together, so an index means the same action in each. The first keeps the
        // loaded key, which apply needs to find the name to replace.
        _listOriKeyInfo.push_back({action, catagory, name});
        _listNewKeyInfo.push_back({action, catagory, name});
        return;
    }
}

void QeUIL_Setting_Steam::ChangeKey(TessActionCode action, const std::string& oriKey,
                                    const std::string& newKey)
{
    const auto found = _dicNewKeys.find(action);
    if (found == _dicNewKeys.end())
        return;
    // Replaces in place, so the number and order of names stay the same and the marks in
    // _dicKeyMarks still line up. If the action does not hold oriKey, nothing changes.
    std::replace(found->second.begin(), found->second.end(), oriKey, newKey);
}

void QeUIL_Setting_Steam::ChangeConnectKey(TessActionCode openAction, TessActionCode closeAction)
{
    for (size_t index = 0; index < _listNewKeyInfo.size() && index < _listOriKeyInfo.size(); ++index)
    {
        // The closing action changes only where it holds the opening action's old key. If the map
        // opens with M and is moved to N, an M in the closing action becomes N, while its other
        // names stay.
        if (_listNewKeyInfo[index].p_actionCode == openAction)
            ChangeKey(closeAction, _listOriKeyInfo[index].Key, _listNewKeyInfo[index].Key);
    }
}

void QeUIL_Setting_Steam::CheckOverlap(engine::KeyCode keyCode, int selectedIndex,
                                       const std::function<void()>& callback)
{
    const std::string name(engine::KeyCodeName(keyCode));
    if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < _listNewKeyInfo.size())
    {
        // Only the selected row's category is searched, so the same key may serve in "Basic" and
        // in "Battle".
        const std::string catagory = _listNewKeyInfo[static_cast<size_t>(selectedIndex)].p_catagory;
        const std::string unassigned = UnassignedKey();
        for (size_t index = 0; index < _listNewKeyInfo.size(); ++index)
        {
            KeyInfo& info = _listNewKeyInfo[index];
            // The selected row is not exempt: pressing the key it already has unassigns it here,
            // and the callback then gives it back. The callback must therefore run after this
            // loop, or the new key would be cleared again.
            if (info.Key != name || info.p_catagory != catagory)
                continue;
            info.Key = unassigned;
            if (index < _listKeySettingItem.size())
                if (QeUIL_Setting_SteamKeyItem* row = _listKeySettingItem[index].Get())
                    row->SetKey(unassigned);
        }
    }
    if (callback)
        callback();
}

bool QeUIL_Setting_Steam::TakeKey(engine::KeyCode keyCode)
{
    const int selected = SelectedIndex();
    if (selected < 0 || static_cast<int>(keyCode) >= engine::kFirstGamepadKeyCode ||
        engine::KeyCodeName(keyCode).empty())
        return false;
    // Rows that kept their template texts (an action without a keyboard key) stand for no entry.
    if (_listNewKeyInfo.size() != _listKeySettingItem.size())
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] the key rows are not filled; the key is not taken");
        return false;
    }
    const std::string name(engine::KeyCodeName(keyCode));
    // With M on row 1 and row 0 selected, pressing M leaves row 1 unassigned and gives M to row 0.
    // The lambda may hold name by reference because CheckOverlap runs it before returning. Nothing
    // is stored yet; that waits for apply.
    CheckOverlap(keyCode, selected,
                 [this, selected, &name]
                 {
                     _listNewKeyInfo[static_cast<size_t>(selected)].Key = name;
                     if (QeUIL_Setting_SteamKeyItem* row =
                             _listKeySettingItem[static_cast<size_t>(selected)].Get())
                     {
                         row->SetKey(name);
                         row->Selected(false);
                     }
                 });
    return true;
}

void QeUIL_Setting_Steam::OnClickItem(QeUIL_Setting_SteamKeyItem* item)
{
    // A click while a row is waiting for its key is ignored, so clicks never select a second row.
    // The wait ends with a key press or with SetKeySetting.
    if (item == nullptr || SelectedIndex() >= 0)
        return;
    item->Selected(true);
}

// Gives an index into the key rows, or -1 when none is selected. The state is read from the rows
// themselves, so no separate selection has to be kept in step.
int QeUIL_Setting_Steam::SelectedIndex() const
{
    for (size_t index = 0; index < _listKeySettingItem.size(); ++index)
    {
        const QeUIL_Setting_SteamKeyItem* row = _listKeySettingItem[index].Get();
        if (row != nullptr && row->isSelected())
            return static_cast<int>(index);
    }
    return -1;
}

void QeUIL_Setting_Steam::OnClick_Btn_Apply()
{
    if (!_keysLoaded)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] the key bindings were never loaded; nothing is saved");
        return;
    }
    const std::string unassigned = UnassignedKey();
    // Rows are checked in order and the first problem decides the message; the stored bindings are
    // not touched until the player confirms.
    for (const KeyInfo& info : _listNewKeyInfo)
    {
        if (info.Key == unassigned)
        {
            ShowOkBox("미지정 상태인 단축키가 있습니다.", "경고");
            return;
        }
        // C is refused for the "Item" category only; a "Basic" row may hold it.
        if (info.p_catagory == "Item" && (info.Key == "C" || info.Key == "c"))
        {
            ShowOkBox("단축키 사용불가", "경고");
            return;
        }
    }
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] no message box to confirm the key bindings");
        return;
    }
    engine::Ref<QeUIL_Setting_Steam> self(this);
    box->ShowMessage(
        LocalizationDB::Dynamic("변경 내용을 저장하시겠습니까?"), LocalizationDB::Dynamic("알림"),
        QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            // The answer arrives after this function has returned, so the page is looked up again.
            QeUIL_Setting_Steam* page = self.Get();
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK || page == nullptr)
                return;
            const size_t count = std::min(page->_listNewKeyInfo.size(), page->_listOriKeyInfo.size());
            // Old names are replaced per action, so a swap works: if one action goes from F to G
            // and another from G to F, neither replacement sees the other's result.
            for (size_t index = 0; index < count; ++index)
                page->ChangeKey(page->_listNewKeyInfo[index].p_actionCode, page->_listOriKeyInfo[index].Key,
                                page->_listNewKeyInfo[index].Key);
            // The closing actions still need the old keys in _listOriKeyInfo, so this has to run
            // before SetKeySetting rebuilds that list.
            for (const auto& [openAction, closeAction] : ConnectedActions())
                page->ChangeConnectKey(openAction, closeAction);
            engine::Services::Preferences()->SetString(TessInputManager::kKeySettingPreference,
                                                       BuildKeySettingText(page->_dicNewKeys, page->_dicKeyMarks));
            if (TessInputManager* manager = TessInputManager::Instance())
                if (auto loaded = manager->LoadSettingFile(TessInputManager::kKeySettingPreference); !loaded)
                    QeLogger::LogError("[QeUIL_Setting_Steam] the saved key bindings cannot be loaded: " +
                                       loaded.ErrorMessage());
            // Rebuilds the row lists from the saved text, so that the keys just applied become the
            // old keys for the next apply.
            page->SetKeySetting();
            ShowOkBox("단축키가 변경되었습니다.");
        });
}

void QeUIL_Setting_Steam::OnClick_Btn_Reset()
{
    // The defaults are read before the preference is written, so a failed read leaves the player's
    // bindings as they are.
    auto defaults = TessInputManager::ReadDefaultSettingFile();
    if (!defaults)
    {
        QeLogger::LogError("[QeUIL_Setting_Steam] the default key bindings cannot be read: " +
                           defaults.ErrorMessage());
        return;
    }
    engine::Services::Preferences()->SetString(TessInputManager::kKeySettingPreference, defaults.Value());
    // Loads the text just stored into the input manager through SetKeys and refills the rows,
    // which also discards edits that were not applied.
    SetKeySetting();
    ShowOkBox("단축키가 변경되었습니다.");
}
