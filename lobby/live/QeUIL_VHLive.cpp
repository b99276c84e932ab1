/*
 * Drives the live screen: its tab bar, the list of live rooms with rows and tags, and the help
 * pages. A tab click asks QeUIManager for a scene change, and the live and help parts prepare
 * themselves in _ChangePart. Choosing a language requests the rooms through QeBroadcastManager;
 * the answer is filtered or sorted, put behind a banner row and given to the scroll view. Binding
 * can be repeated without harm, so a part can be used before its own Awake. Callbacks that touch a
 * screen object hold an engine::Ref and check it first.
 */
#include "lobby/live/QeUIL_VHLive.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/BroadcastTypeLookups.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/live/QeUIL_VHLive_SettingPopup.h"
#include "model/records/LeagueExtension.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>

namespace
{
namespace M = Varnholt::Model;
using M::BroadcastRoom;
using M::BroadcastTypeExtension;
using BL = QeE_BROADCAST_LANGUAGE;

constexpr const char* kRowTemplate = "UIL_VHLive_Item";
constexpr const char* kTagTemplate = "UIL_VHLive_Item_Tag";

// The broadcast language of the text language the viewer reads.
BL ViewerLanguage()
{
    return BroadcastTypeExtension::ToBroadCastLanguage(LocalizationDB::language);
}

// A handle that was never filled, or whose object is gone, gives null and the text is dropped
// without a message. Callers can therefore set labels without checking them first.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

// Several children share the name "Label", so a path such as "Scale/ItemTitle/Label" is needed to
// tell them apart. The result is null when the root, the object or the component is missing.
engine::ui::UILabel* LabelAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
    return found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
}

// The last argument is a text key, not the text itself; it is looked up in the language current at
// the time of the call.
void SetTextAt(engine::SceneObject* root, std::string_view path, const std::string& key)
{
    if (engine::ui::UILabel* label = LabelAt(root, path))
        label->SetText(LocalizationDB::Dynamic(key));
}

// Red sits in the top byte and alpha in the lowest. 0xFFCF28FF splits into 255, 207, 40 and 255,
// which gives about 1.0, 0.81, 0.16 and 1.0.
engine::Color FromRgba(uint32_t rgba)
{
    return engine::Color(
        static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
        static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f);
}

// Opens an address through the game manager, whose shell takes absolute http and https addresses
// only and never through a command interpreter; a refused one is logged there and nothing opens.
void OpenAddress(const std::string& address)
{
    (void)QeGameManager::Instance().OpenURL(address);
}

} // namespace

// ---- The screen ----

void QeUIL_VHLive::_Awake()
{
    engine::SceneObject* root = Owner();
    // The click handlers can outlive the screen. They go through this handle and do nothing once
    // Get() gives null.
    const engine::Ref<QeUIL_VHLive> me(this);
    struct Tab
    {
        const char* object;
        const char* textKey;
        void (QeUIL_VHLive::*onClick)();
    };
    const Tab tabs[] = {
        {"UIL_Tab_VHLive", "VHBC_VHLive_Tab", &QeUIL_VHLive::OnClick_Tab_VHLive},
        {"UIL_Tab_WaitingRoom", "VHBC_CustomGameLobby_Tab", &QeUIL_VHLive::OnClick_Tab_WaitingRoom},
        {"UIL_Tab_Help", "VHBC_IntroTeamVH_Tab", &QeUIL_VHLive::OnClick_Tab_Help}};
    QeUIManager& ui = QeUIManager::Instance();
    for (const Tab& tab : tabs)
    {
        // Copied out of the table row, because the handler is kept after the tabs array has gone.
        auto onClick = tab.onClick;
        engine::SceneObject* object = QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_VHLive, root, tab.object,
                                                                [me, onClick]
                                                                {
                                                                    if (QeUIL_VHLive* screen = me.Get())
                                                                        (screen->*onClick)();
                                                                });
        // A tab that is not in the layout is passed over, and the remaining ones are still wired.
        if (object == nullptr)
            continue;
        (void)ui.SetUILabel(object, "Label_Selected", std::string(tab.textKey));
        (void)ui.SetUILabel(object, "Label_UnSelected", std::string(tab.textKey));
    }
    // The waiting rooms are not offered here: their tab goes at once and the others close up.
    QeOverlayChildren::SetActive(QeObjectFinder::FindChild(root, "UIL_Tab_WaitingRoom"), false);
    engine::Ref<engine::ui::UIGrid> grid;
    // The order matters: laid out before the tab is hidden, the bar would keep a gap in its place.
    if (engine::ui::UIGrid* tabGrid = QeOverlayChildren::Find(root, "Grid_Tab", grid))
        tabGrid->Reposition();

    _partVHLive = engine::Ref<QeUIL_VHLivePart_VHLive>(
        FindPart<QeUIL_VHLivePart_VHLive>(QeE_UI_PART::L_VHLive_VHLive, "Part_VHLive"));
    // Still looked up although its tab is hidden, since _ChangeScene and OnClick_Tab_WaitingRoom
    // go on handling this part type.
    _partWaitingRoom = engine::Ref<QeUIL_VHLivePart_WaitingRoom>(
        FindPart<QeUIL_VHLivePart_WaitingRoom>(QeE_UI_PART::L_VHLive_WaitingRoom, "Part_WaitingRoom"));
    _partHelp = engine::Ref<QeUIL_VHLivePart_Help>(
        FindPart<QeUIL_VHLivePart_Help>(QeE_UI_PART::L_VHLive_Help, "Part_Help"));
}

// Brings the tab bar in line with the part being shown, whether a click or other code asked for
// it. A part type other than the waiting room or help marks the live tab.
void QeUIL_VHLive::_ChangeScene(QeE_UI_PART partType)
{
    const char* tab = "UIL_Tab_VHLive";
    if (partType == QeE_UI_PART::L_VHLive_WaitingRoom)
        tab = "UIL_Tab_WaitingRoom";
    else if (partType == QeE_UI_PART::L_VHLive_Help)
        tab = "UIL_Tab_Help";
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_VHLive, tab);
}

// Goes through the manager instead of switching the part here, so the manager's idea of the
// current scene and part stays in step with the screen.
void QeUIL_VHLive::OnClick_Tab_VHLive()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_VHLive);
}

void QeUIL_VHLive::OnClick_Tab_WaitingRoom()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_WaitingRoom);
}

void QeUIL_VHLive::OnClick_Tab_Help()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_Help);
}

// ---- A tag ----

void QeUIL_VHLivePart_VHLive_Item_Tag::Awake()
{
    Bind();
}

// Called from Awake and again from SetData, since a tag created in SetRoom may get its data before
// its Awake has run. A handle is searched for only while it is empty, so a found child is not
// looked up twice and a missing one is tried again.
void QeUIL_VHLivePart_VHLive_Item_Tag::Bind()
{
    engine::SceneObject* self = Owner();
    if (!_frameSprite)
        (void)QeOverlayChildren::Find(self, "Sprite_Frame", _frameSprite);
    if (!_label)
        (void)QeOverlayChildren::Find(self, "Label", _label);
}

void QeUIL_VHLivePart_VHLive_Item_Tag::SetData(QeE_VHLIVE_CONCEPT_TYPE tagType)
{
    Bind();
    SetText(_label, BroadcastTypeLookups::FromDesc(tagType));
    const int32_t number = engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::ToUnderlying(tagType);
    uint32_t rgba = 0;
    // The colour goes by the enum's number: 1 to 4 share one, 5 to 7 another, and 8 has its own.
    // Number 6, for example, takes 0xFFCF28FF. Outside 1 to 8 the method returns before painting,
    // so the text changes but frame and label keep the colours they had.
    if (number >= 1 && number <= 4)
        rgba = 0xBFBFBFFF;
    else if (number >= 5 && number <= 7)
        rgba = 0xFFCF28FF;
    else if (number == 8)
        rgba = 0xFF6E6EFF;
    else
        return;
    const engine::Color color = FromRgba(rgba);
    if (engine::ui::UISprite* frame = _frameSprite.Get())
        frame->SetColor(color);
    if (engine::ui::UILabel* label = _label.Get())
        label->SetColor(color);
}

// ---- A row ----

void QeUIL_VHLivePart_VHLive_Item::_Init()
{
    // SetData and SetRoom both come through here, so the guard keeps the click handler from being
    // attached again. The flag is set before the searches, which means a child that is missing now
    // is not looked for later.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* self = Owner();
    if (engine::ui::UILabel* label = LabelAt(self, "Scale/ItemTitle/Label"))
        _roomTitleLabel = engine::Ref<engine::ui::UILabel>(label);
    (void)QeOverlayChildren::Find(self, "League", _leagueIconSprite);
    (void)QeOverlayChildren::Find(self, "LeagueCount", _leagueNumSprite);
    (void)QeOverlayChildren::Find(self, "Label_NickName", _nickNameLabel);
    if (engine::ui::UILabel* label = LabelAt(self, "Scale/ItemLanguage/Label"))
        _languageLabel = engine::Ref<engine::ui::UILabel>(label);
    if (engine::ui::UILabel* label = LabelAt(self, "Scale/ItemPlatform/Label"))
        _platformLabel = engine::Ref<engine::ui::UILabel>(label);
    if (engine::ui::UILabel* label = LabelAt(self, "Scale/ItemTime/Label"))
        _timeLabel = engine::Ref<engine::ui::UILabel>(label);
    if (engine::ui::UILabel* label = LabelAt(self, "Button_Watching/Label"))
        _watchingBtnLabel = engine::Ref<engine::ui::UILabel>(label);
    // If the object carries no UITable the handle holds null, and SetRoom then creates no tags.
    if (engine::SceneObject* table = QeObjectFinder::FindChildByPath(self, "Scale/ItemConceptTag/Table"))
        _tagTable = engine::Ref<engine::ui::UITable>(table->GetComponent<engine::ui::UITable>());
    const engine::Ref<QeUIL_VHLivePart_VHLive_Item> me(this);
    (void)QeUIButton::EventClick(self, "Button_Watching",
                                 [me]
                                 {
                                     if (QeUIL_VHLivePart_VHLive_Item* row = me.Get())
                                         row->OnClick_Btn_Watching();
                                 });
}

// Blanks the row before it takes another room, so nothing of the former one shows where the new
// room sets no value.
void QeUIL_VHLivePart_VHLive_Item::Clear()
{
    for (const auto* label : {&_roomTitleLabel, &_nickNameLabel, &_languageLabel, &_platformLabel,
                              &_timeLabel, &_watchingBtnLabel})
        SetText(*label, "");
    if (engine::ui::UISprite* icon = _leagueIconSprite.Get())
        icon->SetSpriteName("");
    QeOverlayChildren::SetActive(_leagueNumSprite, false);
    // Tags are hidden, not destroyed, so the next room can use them again: a row that once showed
    // four tags creates none for a room with three.
    for (const auto& tag : _tagList)
        QeOverlayChildren::SetActive(tag, false);
    // A second layout still waiting from the former room is dropped. Zero means that none is
    // pending.
    if (_pendingLayout != 0)
        CancelInvoke(_pendingLayout);
    _pendingLayout = 0;
    if (engine::ui::UITable* table = _tagTable.Get())
        table->Reposition();
    // With no room stored, a click on the watch button does nothing.
    _broadcastRoom.reset();
}

void QeUIL_VHLivePart_VHLive_Item::SetData(const std::any& data)
{
    _Init();
    // Data that cannot be read as a BroadcastRoom blanks the row, so it does not go on showing its
    // last room.
    if (const BroadcastRoom* room = DataAs<BroadcastRoom>(data))
    {
        SetRoom(*room);
        return;
    }
    Clear();
}

std::string QeUIL_VHLivePart_VHLive_Item::FormatAge(std::chrono::system_clock::duration age)
{
    using namespace std::chrono;
    // Only the minutes within the hour: 135 minutes leave 15, and with the hours in front the text
    // is "2h 15m". Hours are not folded into days, so 26 hours read "26h 0m".
    const auto minutes = duration_cast<std::chrono::minutes>(age).count() % 60;
    std::string text;
    // The hours appear for any age above zero, so five minutes read "0h 5m", while an age of
    // exactly zero reads "0m".
    if (age > system_clock::duration::zero())
        text = std::to_string(duration_cast<hours>(age).count()) + "h ";
    return text + std::to_string(minutes) + "m";
}

// The argument must not be the row's own _broadcastRoom, because Clear resets that before the copy
// is made.
void QeUIL_VHLivePart_VHLive_Item::SetRoom(const BroadcastRoom& room)
{
    _Init();
    // Has to follow _Init, as it works on the handles found there, and has to come before the new
    // values, which it would otherwise wipe.
    Clear();
    _broadcastRoom = room;
    SetText(_roomTitleLabel, room.title);
    SetText(_nickNameLabel, room.nickname);
    SetText(_platformLabel, room.platformType);
    engine::ui::UISprite* icon = _leagueIconSprite.Get();
    if (room.isBanner)
    {
        // The streaming service's logo in place of a league.
        if (icon != nullptr)
            icon->SetSpriteName("twich_logo");
        QeOverlayChildren::SetActive(_leagueNumSprite, false);
        SetText(_languageLabel, LocalizationDB::Dynamic("VHBC_VHLive_Banner_Language"));
        SetText(_watchingBtnLabel, LocalizationDB::Dynamic("VHBC_VHLive_Banner_Link"));
        SetText(_timeLabel, "");
    }
    else
    {
        // Without the league table the league is NONE, and the icon and level mark are then chosen
        // for NONE.
        const M::League league =
            GameDB::league != nullptr ? GameDB::league->GetLeagueByPoint(room.rankPoint) : M::League::NONE;
        if (icon != nullptr)
            icon->SetSpriteName(M::LeagueExtension::GetIconName(league));
        if (engine::ui::UISprite* mark = _leagueNumSprite.Get())
        {
            // The level mark comes from the loaded league table if there is one, otherwise from
            // the fixed lookup.
            mark->SetSpriteName(GameDB::league != nullptr ? GameDB::league->GetLevelMarkSprite(league)
                                                          : M::LeagueLookups::GetLevelMarkSpriteName(league));
            // Clear switched the mark off, so a league row has to switch it on again. A banner row
            // leaves it off.
            QeOverlayChildren::SetActive(mark->Owner(), true);
        }
        SetText(_languageLabel, BroadcastTypeLookups::ConvertLanguageDesc(std::string_view(room.langCode)));
        SetText(_watchingBtnLabel, LocalizationDB::Dynamic("VHBC_VHLive_List_Link"));
        // A room without a start time gets an age of zero and shows "0m".
        const auto age = room.startDtm ? engine::Services::WallClock()->UtcNow() - *room.startDtm
                                       : std::chrono::system_clock::duration::zero();
        SetText(_timeLabel, FormatAge(age));
    }
    // Clear has already hidden the old tags, so a room without concepts needs no further work.
    if (room.concept_.empty())
        return;

    std::vector<std::string> parts;
    size_t start = 0;
    // Cuts at each comma and trims nothing. "A,B" is cut at index 1 and gives "A" and "B"; "A,"
    // gives "A" and an empty part, which still takes a slot below.
    while (true)
    {
        const size_t comma = room.concept_.find(',', start);
        parts.push_back(
            room.concept_.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    engine::ui::UITable* table = _tagTable.Get();
    // Only the shortfall is created: with two tags at hand and four parts, two more are made. The
    // table's object is their parent, so without a table none are made.
    if (table != nullptr && _tagList.size() < parts.size())
    {
        const std::shared_ptr<engine::ObjectTemplate> tagTemplate =
            QeResourceManager::Instance().LoadPrefab(kTagTemplate, QeE_PRELOAD_TYPE::None);
        if (tagTemplate == nullptr)
            QeLogger::LogError(std::string("[QeUIL_VHLivePart_VHLive_Item] the tag template ") +
                               kTagTemplate + " is missing");
        // The template is tested in the loop condition, so when it is missing the creation is
        // skipped but the tags already at hand are still filled below.
        while (tagTemplate != nullptr && _tagList.size() < parts.size())
        {
            engine::SceneObject* object = tagTemplate->Instantiate(table->Owner());
            if (object == nullptr)
                break;
            // Numbered, so that each tag has a path of its own.
            object->SetName(std::string(kTagTemplate) + std::to_string(_tagList.size()));
            // The template may already carry the component. Adding it only when it is absent keeps
            // a tag object from having two.
            auto* tag = object->GetComponent<QeUIL_VHLivePart_VHLive_Item_Tag>();
            if (tag == nullptr)
                tag = object->AddComponent<QeUIL_VHLivePart_VHLive_Item_Tag>();
            _tagList.emplace_back(tag);
        }
    }
    // Runs over the tags and not the parts, so tags left from a room with more concepts are
    // switched off. A name the enum does not know hides its own slot without moving the others: if
    // the first of two parts is unknown, tag 0 is hidden and tag 1 shows the second.
    for (size_t i = 0; i < _tagList.size(); ++i)
    {
        QeUIL_VHLivePart_VHLive_Item_Tag* tag = _tagList[i].Get();
        if (tag == nullptr)
            continue;
        const std::optional<QeE_VHLIVE_CONCEPT_TYPE> type =
            i < parts.size() ? engine::Enum<QeE_VHLIVE_CONCEPT_TYPE>::FromName(parts[i]) : std::nullopt;
        QeOverlayChildren::SetActive(tag->Owner(), type.has_value());
        if (type)
            tag->SetData(*type);
    }
    // Comes after the switching, because the layout depends on which tags are visible.
    LayoutTags();
}

void QeUIL_VHLivePart_VHLive_Item::LayoutTags()
{
    engine::ui::UITable* table = _tagTable.Get();
    if (table == nullptr)
        return;
    // This first pass keeps the tags from standing at their old places until the delayed one runs.
    table->Reposition();
    // Labels measure themselves on their next draw: a second layout a frame later takes their sizes.
    if (_pendingLayout != 0)
        CancelInvoke(_pendingLayout);
    const engine::Ref<engine::ui::UITable> target(table);
    const engine::Ref<QeUIL_VHLivePart_VHLive_Item> me(this);
    // The returned number is kept so that Clear, or another layout, can cancel the call. The delay
    // is in seconds, about 0.017.
    _pendingLayout = Invoke(
        [me, target]
        {
            // The call has now fired, so its number is forgotten; otherwise the next Clear would
            // try to cancel something no longer pending. The table has a handle of its own and is
            // checked separately from the row.
            if (QeUIL_VHLivePart_VHLive_Item* row = me.Get())
                row->_pendingLayout = 0;
            if (engine::ui::UITable* again = target.Get())
                again->Reposition();
        },
        1.0 / 60.0);
}

void QeUIL_VHLivePart_VHLive_Item::OnClick_Btn_Watching()
{
    if (!_broadcastRoom)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    // Copied before the box opens, since the row may hold another room by the time the viewer
    // answers. The address opened is then still the one the question was about.
    const std::string address = _broadcastRoom->webAddress;
    box->ShowMessage(LocalizationDB::StringFormat("VHBC_VHLive_Popup_Link", _broadcastRoom->nickname),
                     QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [address](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
                     {
                         if (confirm != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             return;
                         // Only the scheme and host: a stream address may carry a key in its path
                         // or query.
                         QeLogger::Log("[QeUIL_VHLivePart_VHLive_Item.OnClick_Btn_Watching] URL : " +
                                       engine::IShell::AddressForLog(address));
                         OpenAddress(address);
                     });
}

// ---- The live list ----

void QeUIL_VHLivePart_VHLive::Awake()
{
    Bind();
}

// Runs its body once, whichever of Awake, _ChangePart and UpdateRooms comes first. The _bound flag
// keeps the button handlers from being attached a second time.
void QeUIL_VHLivePart_VHLive::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* self = Owner();
    SetTextAt(self, "Label_Title", "VHBC_VHLive_Main_Title");
    SetTextAt(self, "Button_Registration/Label", "VHBC_VHLive_Main_BCSetting");
    // Kept as an object handle because UpdateRooms switches the whole button on or off with the
    // streamer record.
    if (engine::SceneObject* button = QeOverlayChildren::Child(self, "Button_Registration"))
        _registrationBtnObj = engine::Ref<engine::SceneObject>(button);
    (void)QeOverlayChildren::Find(self, "Label_SelectedDropDown", _selectedDropBoxLabel);
    (void)QeOverlayChildren::Find(self, "UIL_DropDown_View", _languageDropDown);
    (void)QeOverlayChildren::Find(self, "ScrollView", _scrollView);
    const engine::Ref<QeUIL_VHLivePart_VHLive> me(this);
    // This helper refers to local variables and is used only inside Bind. The handler it stores
    // copies the handle and the member pointer, so it holds no reference to this call.
    auto bind = [&](const char* name, void (QeUIL_VHLivePart_VHLive::*onClick)())
    {
        (void)QeUIButton::EventClick(self, name,
                                     [me, onClick]
                                     {
                                         if (QeUIL_VHLivePart_VHLive* part = me.Get())
                                             (part->*onClick)();
                                     });
    };
    bind("Button_Refresh", &QeUIL_VHLivePart_VHLive::OnClick_Btn_Refresh);
    bind("Button_Registration", &QeUIL_VHLivePart_VHLive::OnClick_Btn_Registration);
    bind("Button_DropDown", &QeUIL_VHLivePart_VHLive::OnClick_Btn_DropDown);
    // The panel passes its choice as a general QeDropDownValue; SelectDropDown checks that it is a
    // language before using it.
    if (QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get())
        dropDown->SetItemClickCallback(
            [me](QeDropDownValue value)
            {
                if (QeUIL_VHLivePart_VHLive* part = me.Get())
                    part->SelectDropDown(value);
            });
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // A missing row template is logged and leaves the view without a prefab, while Bind still
        // completes.
        if (auto row = QeResourceManager::Instance().LoadPrefab(kRowTemplate, QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(std::string("[QeUIL_VHLivePart_VHLive] the row template ") + kRowTemplate +
                               " is missing");
    }
}

void QeUIL_VHLivePart_VHLive::Start()
{
    if (_filled)
        return;
    // Set before the panel is checked, so a part without a drop-down does not try again.
    _filled = true;
    QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get();
    if (dropDown == nullptr)
        return;
    std::vector<QeUIL_DropDown_Panel::DropDownData> entries;
    // One entry for each value of the language enum, in the order Values() gives them, so a new
    // enum value shows up here without a change to this loop.
    for (BL language : engine::Enum<BL>::Values())
        entries.push_back({language, BroadcastTypeLookups::FromDesc(language)});
    dropDown->SetData(entries, engine::ui::TextAlignment::Left);
}

void QeUIL_VHLivePart_VHLive::_ChangePart()
{
    Bind();
    // Filled in the frame the part is first shown, before its own Start would run.
    Start();
    // Closes the panel only. Its entries and its current choice remain available while it is
    // hidden, and OnClick_Btn_Refresh reads that choice.
    QeOverlayChildren::SetActive(_languageDropDown, false);
    // The part starts from All when it is changed to: the panel's own mark is set here, and
    // SelectDropDown below sets the label and asks for the rooms.
    if (QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get())
        dropDown->ActiveSelectObjOfItem(BL::All);
    SelectDropDown(BL::All);
}

void QeUIL_VHLivePart_VHLive::SelectDropDown(const QeDropDownValue& type)
{
    // A value of another type, or a number the language enum does not define, is ignored: the
    // label stays and no request goes out.
    if (!type.Is<BL>() || !engine::Enum<BL>::IsDefinedNumber(type.Number()))
        return;
    const BL language = type.As<BL>();
    SetText(_selectedDropBoxLabel, BroadcastTypeLookups::FromDesc(language));
    const engine::UtcTime now = engine::Services::WallClock()->UtcNow();
    // False until a first answer has been recorded, so the first request goes out without delay.
    // The age is cut to whole seconds before the comparison: 2.9 seconds count as 2.
    const bool recent =
        _lastRequestBroadcastListAllTime &&
        std::chrono::duration_cast<std::chrono::seconds>(now - *_lastRequestBroadcastListAllTime).count() <
            REQUEST_THROTTLE_SECONDS;
    const engine::Ref<QeUIL_VHLivePart_VHLive> me(this);
    // A choice made soon after an answer is delayed, not dropped, so it still leads to a request
    // for the current rooms. The label above has already changed by then.
    QeBroadcastManager::Instance().RequestBroadcastListAll(recent ? REQUEST_DELAY_SECONDS : 0.0f,
                                                           [me, language]
                                                           {
                                                               QeUIL_VHLivePart_VHLive* part = me.Get();
                                                               if (part == nullptr)
                                                                   return;
                                                               // Taken when the answer arrives and not when the
                                                               // request was sent. A failed request does not come
                                                               // here, so it leaves the time as it was.
                                                               part->_lastRequestBroadcastListAllTime =
                                                                   engine::Services::WallClock()->UtcNow();
                                                               // Uses the language this request was made for, which
                                                               // may differ from the panel's choice by the time the
                                                               // answer is in.
                                                               part->UpdateRooms(language);
                                                           });
}

// Works on copies, so the manager's list keeps the order of the server's answer. The chosen
// language decides between two orders: a filtered list turned round, or the full list sorted.
std::vector<BroadcastRoom> QeUIL_VHLivePart_VHLive::RoomsFor(const std::vector<BroadcastRoom>& rooms,
                                                             BL language, BL viewerLanguage)
{
    std::vector<BroadcastRoom> list;
    if (language != BL::All)
    {
        for (const BroadcastRoom& room : rooms)
            if (BroadcastTypeExtension::OfRoomCode(room.langCode) == language)
                list.push_back(room);
        // For a single language the answer's order is only reversed: matching rooms 1, 2, 3 come
        // out as 3, 2, 1. Start times play no part here.
        std::reverse(list.begin(), list.end());
        return list;
    }
    list = rooms;
    // The sort is stable, so rooms with equal language and start time keep the order of the
    // answer.
    std::stable_sort(list.begin(), list.end(),
                     [viewerLanguage](const BroadcastRoom& a, const BroadcastRoom& b)
                     {
                         const BL la = BroadcastTypeExtension::OfRoomCode(a.langCode);
                         const BL lb = BroadcastTypeExtension::OfRoomCode(b.langCode);
                         const bool aOwn = la == viewerLanguage;
                         const bool bOwn = lb == viewerLanguage;
                         // The viewer's language comes first, then the others by enum number, and
                         // within a language the latest start. For a Korean viewer, Korean 10:00,
                         // Japanese 13:00 and Korean 12:00 become Korean 12:00, Korean 10:00,
                         // Japanese 13:00.
                         if (aOwn != bOwn)
                             return aOwn;
                         if (la != lb)
                             return engine::Enum<BL>::ToUnderlying(la) < engine::Enum<BL>::ToUnderlying(lb);
                         // A missing start counts as the default Instant, so rooms without one
                         // compare as equal and the order stays consistent, as the sort requires.
                         const auto sa = a.startDtm.value_or(engine::json::Instant{});
                         const auto sb = b.startDtm.value_or(engine::json::Instant{});
                         return sa > sb;
                     });
    return list;
}

const BroadcastRoom& QeUIL_VHLivePart_VHLive::BannerRoom()
{
    // Built on first use and then kept, with the texts and the address read at that moment. A
    // change of bannerWebAddress therefore has to come before the first list is shown.
    if (!_twitchBannerRoom)
    {
        BroadcastRoom banner;
        banner.nickname = LocalizationDB::Dynamic("VHBC_VHLive_Banner_Title");
        banner.langCode = LocalizationDB::Dynamic("VHBC_VHLive_Banner_Language");
        banner.platformType = LocalizationDB::Dynamic("VHBC_VHLive_Banner_Platform");
        banner.title = LocalizationDB::Dynamic("VHBC_VHLive_Banner_Desc");
        banner.webAddress = QeBroadcastManager::Instance().bannerWebAddress;
        // This flag sends SetRoom into its banner branch, which shows a logo in place of the
        // league and leaves the time empty.
        banner.isBanner = true;
        banner.startDtm = engine::json::Instant{};
        banner.endDtm = engine::json::Instant{};
        _twitchBannerRoom = std::move(banner);
    }
    return *_twitchBannerRoom;
}

void QeUIL_VHLivePart_VHLive::UpdateRooms(BL language)
{
    Bind();
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    // A new vector for each update, so whoever still holds the previous one does not see it
    // change.
    auto rooms = std::make_shared<std::vector<BroadcastRoom>>();
    // The banner is put in front whatever the language, so the view gets at least one row even
    // when no room matches.
    rooms->push_back(BannerRoom());
    // RoomsFor returns a temporary of copies that lives until the loop ends, so its rooms can be
    // moved out without touching the manager's list.
    for (BroadcastRoom& room : RoomsFor(manager.p_roomList(), language, ViewerLanguage()))
        rooms->push_back(std::move(room));
    _shownRooms = rooms;
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<BroadcastRoom>>(rooms), true);
    // Judged anew with each list update, from the streamer record as last loaded.
    QeOverlayChildren::SetActive(_registrationBtnObj.Get(), manager.IsStreamer());
}

// Rebuilds the list from the rooms the manager already has, without a request, for the language
// selected in the panel. If the panel is missing or its choice is not a defined language, the
// shown list stays.
void QeUIL_VHLivePart_VHLive::UpdateRooms()
{
    QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get();
    if (dropDown == nullptr)
        return;
    const QeDropDownValue choice = dropDown->p_curSelectedType();
    if (!choice.Is<BL>() || !engine::Enum<BL>::IsDefinedNumber(choice.Number()))
        return;
    UpdateRooms(choice.As<BL>());
}

// Repeats the current choice through SelectDropDown, so a refresh soon after an answer is delayed
// in the same way.
void QeUIL_VHLivePart_VHLive::OnClick_Btn_Refresh()
{
    if (QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get())
        SelectDropDown(dropDown->p_curSelectedType());
}

void QeUIL_VHLivePart_VHLive::OnClick_Btn_DropDown()
{
    if (QeUIL_DropDown_Panel* dropDown = _languageDropDown.Get())
        dropDown->Owner()->SetActive(!dropDown->Owner()->ActiveSelf());
}

void QeUIL_VHLivePart_VHLive::OnClick_Btn_Registration()
{
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    // The button's visibility dates from the last list update, so the record is checked again at
    // the click.
    if (!manager.IsStreamer())
        return;
    // The popup is filled only after the load has been answered, so the manager already holds the
    // latest own room and streamer record when SetData runs. If the load fails, the popup is not
    // touched.
    manager.LoadMyBroadcastRoom(
        []
        {
            if (QeUIL_VHLive_SettingPopup* popup = QeUIPopupManager::Instance().p_vhLiveSetting())
                popup->SetData();
        });
}

// ---- The help pages ----

void QeUIL_VHLivePart_Help::Awake()
{
    Bind();
}

void QeUIL_VHLivePart_Help::Bind()
{
    // Awake and _ChangePart both call this; the guard keeps the tab and button handlers from being
    // attached twice.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* self = Owner();
    const engine::Ref<QeUIL_VHLivePart_Help> me(this);
    struct Tab
    {
        const char* object;
        const char* textKey;
        QeE_Part page;
    };
    QeUIManager& ui = QeUIManager::Instance();
    for (const Tab& tab : {Tab{"UIL_SmallTab_01", "VHBC_TeamVH_ProgramInfo", QeE_Part::Program},
                           Tab{"UIL_SmallTab_02", "VHBC_TeamVH_ProgramBenefits", QeE_Part::Benefits},
                           Tab{"UIL_SmallTab_03", "VHBC_TeamVH_Apply", QeE_Part::Apply}})
    {
        // Copied because the list of tabs ends with the loop while the handler stays with the
        // button.
        const QeE_Part page = tab.page;
        engine::SceneObject* object =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_VHLive_Help, self, tab.object,
                                      [me, page]
                                      {
                                          if (QeUIL_VHLivePart_Help* help = me.Get())
                                              help->ShowPage(page);
                                      });
        if (object == nullptr)
            continue;
        (void)ui.SetUILabel(object, "Label_Selected", std::string(tab.textKey));
        (void)ui.SetUILabel(object, "Label_UnSelected", std::string(tab.textKey));
    }
    // EventClick gives back the button's object, or null when there is none. In that case both
    // handles stay empty.
    if (engine::SceneObject* button = QeUIButton::EventClick(self, "Button_Detail",
                                                             [me]
                                                             {
                                                                 if (QeUIL_VHLivePart_Help* help = me.Get())
                                                                     help->OnClick_Btn_Detail();
                                                             }))
    {
        _detailBtnObj = engine::Ref<engine::SceneObject>(button);
        if (engine::ui::UILabel* label = LabelAt(button, "Label"))
            _detailBtnLabel = engine::Ref<engine::ui::UILabel>(label);
    }
    (void)QeOverlayChildren::Find(self, "ScrollView", _scrollView);
    if (engine::ui::UIScrollView* view = _scrollView.Get())
    {
        // The table and the three page blocks are searched below the scroll view's object, so
        // without a scroll view ShowPage has no block to switch on.
        engine::SceneObject* content = view->Owner();
        if (auto* table = content->GetComponentInChildren<engine::ui::UITable>(true))
            _pageTable = engine::Ref<engine::ui::UITable>(table);
        // A block that is not found is reported by name and its handle stays empty, so the texts
        // and the texture belonging to it are skipped below.
        auto block = [&](const char* name, engine::Ref<engine::SceneObject>& out)
        {
            if (engine::SceneObject* found = QeObjectFinder::FindChild(content, name))
                out = engine::Ref<engine::SceneObject>(found);
            else
                QeOverlayChildren::ReportMissing(content, name);
        };
        block("Program", _programObj);
        block("Benefit", _benefitObj);
        block("Apply", _applyObj);
    }
    // The texts are set once here, while the pictures wait for Start.
    if (engine::SceneObject* program = _programObj.Get())
    {
        SetTextAt(program, "Label", "VHBC_TeamVH_ProgramInfo_detail");
        (void)QeOverlayChildren::Find(program, "Texture", _programTexture);
    }
    if (engine::SceneObject* benefit = _benefitObj.Get())
    {
        SetTextAt(benefit, "Label_Title", "VHBC_TeamVH_ProgramBenefits_Title");
        SetTextAt(benefit, "Label_Desc", "VHBC_TeamVH_ProgramBenefits_Detail");
        (void)QeOverlayChildren::Find(benefit, "Texture", _benefitTexture);
    }
    if (engine::SceneObject* apply = _applyObj.Get())
        SetTextAt(apply, "Label", "VHBC_TeamVH_ProgramApply_Detail");
}

// Korean and Japanese have pictures named after their app language, both Chinese forms share one,
// and any other value, All among them, falls back to the English picture.
std::string QeUIL_VHLivePart_Help::BenefitTextureName(BL language)
{
    switch (language)
    {
    case BL::Korean:
    case BL::Japanese:
        return "teamvh_benefit_image_" + BroadcastTypeExtension::ToAppLanguage(language);
    case BL::ChineseSimplified:
    case BL::ChineseTraditional:
        return "teamvh_benefit_image_ch";
    default:
        return "teamvh_benefit_image_en";
    }
}

// Needs the texture handles that Bind finds, so Bind has to run first; _ChangePart calls the two
// in that order.
void QeUIL_VHLivePart_Help::Start()
{
    if (_textured)
        return;
    // Set before the loading, so the pictures are loaded once and later showings go on using them.
    _textured = true;
    QeResourceManager& resources = QeResourceManager::Instance();
    if (engine::ui::UITexture* program = _programTexture.Get())
        program->SetMainTexture(resources.LoadTexture("teamvh_program_image", false));
    // Chosen by the text language in force at this first run.
    const std::string benefit = BenefitTextureName(ViewerLanguage());
    QeLogger::Log("[BroadcastIs.SetBenefitTexture] Texture Image Path : " + benefit);
    if (engine::ui::UITexture* texture = _benefitTexture.Get())
        texture->SetMainTexture(resources.LoadTexture(benefit, false));
}

void QeUIL_VHLivePart_Help::_ChangePart()
{
    Bind();
    Start();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_VHLive_Help, "UIL_SmallTab_01");
    // The tab's look and the page are separate: the line above only marks the first tab, and this
    // call switches the content.
    ShowPage(QeE_Part::Program);
}

void QeUIL_VHLivePart_Help::ShowPage(QeE_Part page)
{
    _page = page;
    // The button and all blocks go off first, so each case below has to switch on only what its
    // own page needs. The Program page has no detail button.
    QeOverlayChildren::SetActive(_detailBtnObj.Get(), false);
    QeOverlayChildren::SetActive(_programObj.Get(), false);
    QeOverlayChildren::SetActive(_benefitObj.Get(), false);
    QeOverlayChildren::SetActive(_applyObj.Get(), false);
    switch (page)
    {
    case QeE_Part::Program:
        QeOverlayChildren::SetActive(_programObj.Get(), true);
        break;
    case QeE_Part::Benefits:
        QeOverlayChildren::SetActive(_benefitObj.Get(), true);
        QeOverlayChildren::SetActive(_detailBtnObj.Get(), true);
        SetText(_detailBtnLabel, LocalizationDB::Dynamic("VHBC_TeamVH_ProgramBenefits_Linktext"));
        break;
    case QeE_Part::Apply:
        QeOverlayChildren::SetActive(_applyObj.Get(), true);
        QeOverlayChildren::SetActive(_detailBtnObj.Get(), true);
        SetText(_detailBtnLabel, LocalizationDB::Dynamic("VHBC_TeamVH_ProgramApply_Linktext"));
        break;
    }
    // The layout comes after the switching, since it depends on which block is active, and the
    // scroll position is reset last, against the new layout.
    if (engine::ui::UITable* table = _pageTable.Get())
        table->Reposition();
    if (engine::ui::UIScrollView* view = _scrollView.Get())
        view->ResetPosition();
}

void QeUIL_VHLivePart_Help::OnClick_Btn_Detail()
{
    // Goes by the block ShowPage left active and not by _page. On the Program page neither block
    // is active and nothing opens. The addresses are localized texts, so each language can lead to
    // its own page.
    engine::SceneObject* benefit = _benefitObj.Get();
    engine::SceneObject* apply = _applyObj.Get();
    if (benefit != nullptr && benefit->ActiveSelf())
        OpenAddress(LocalizationDB::Dynamic("VHBC_TeamVH_ProgramBenefits_Linkaddress"));
    else if (apply != nullptr && apply->ActiveSelf())
        OpenAddress(LocalizationDB::Dynamic("VHBC_TeamVH_ProgramApply_Linkaddress"));
}
