/*
 * Runs the popup in which a streamer sets up a ready room or a visitor looks at one and joins it,
 * along with two smaller views: a box with a prize and a warning tab, and a scrolling text popup.
 * SetRoomInformation decides between creating and joining and fills the widgets; OnOpen then
 * applies that mode's texts, offsets and colliders, so it has to run second. A choice in a box is
 * stored in _setOptionList and passes through OnChooseItem to the Check methods, which redraw what
 * depends on it. The confirm button reads the same list to join or create. While code writes into
 * an input, _writing mutes the change handlers.
 */
#include "observer/broadcast/BroadcastReadyView.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shell/BigPopupControl.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessBroadcastTabButton.h"
#include "ui/kit/TessComboBox.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cctype>

namespace
{
namespace M = Varnholt::Model;

// Join and Create both log under this prefix, because both run from the confirm button.
constexpr const char* kLog = "[BroadcastReadyView.OnClickConfirmButton] ";

// The texts of item 0 and item 1 of each box, by box number.
constexpr const char* kItems[4][2] = {
    {"VHBC_CustomGameLobby_CGCreate_Mode_Option1", "VHBC_CustomGameLobby_CGCreate_Mode_Option2"},
    {"VHBC_CustomGameLobby_CGCreate_Prize_Option1", "VHBC_CustomGameLobby_CGCreate_Prize_Option2"},
    {"VHBC_CustomGameLobby_CGCreate_Spectator_Option1", "VHBC_CustomGameLobby_CGCreate_Spectator_Option2"},
    {"VHBC_CustomGameLobby_CGCreate_Private_Option1", "VHBC_CustomGameLobby_CGCreate_Private_Option2"},
};
// The position of a name is also its Option value, its row in kItems and its slot in
// _setOptionList, so the three must keep the same order.
constexpr const char* kBoxes[4] = {"ComboBox_Mode", "ComboBox_Reward", "ComboBox_Observer",
                                   "ComboBox_Private"};

// Empty text counts as blank too, since all_of holds for an empty range. The parameter is an
// unsigned char because isspace is undefined for negative values, which bytes of non-ASCII text
// can be.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Returns null for a null root or an unknown path, and both are reported. An object that is found
// but lacks the component is not reported, so callers still have to test the result.
template <class T> T* At(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChildByPath(root, path) : nullptr;
    if (found == nullptr)
    {
        QeOverlayChildren::ReportMissing(root, path);
        return nullptr;
    }
    return found->GetComponent<T>();
}

// The reference is overwritten even when nothing is found and is then empty. Code that uses these
// members therefore tests them or goes through the null-tolerant helpers below.
template <class T> void Bind(engine::Ref<T>& ref, engine::SceneObject* root, std::string_view path)
{
    ref = engine::Ref<T>(At<T>(root, path));
}

// This and the next two helpers do nothing for a missing widget, so a layout that lacks one part
// still shows the rest.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

void SetAlpha(engine::ui::UIWidget* widget, float alpha)
{
    if (widget != nullptr)
        widget->SetAlpha(alpha);
}

void SetCollider(engine::ui::UIBoxCollider* collider, bool enabled)
{
    if (collider != nullptr)
        collider->SetEnabled(enabled);
}

// Takes a text key, not finished text. Without a message box nothing is shown, and the callers
// return in either case.
void ShowOkBox(const char* key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// A missing input reads as empty text, so Create refuses a missing title input just as it refuses
// an empty title.
std::string ValueOf(const engine::Ref<engine::ui::UIInput>& input)
{
    return input ? input->Value() : std::string();
}

// The open popup is closed before the next one opens. Callers finish writing the shared player,
// network and broadcast state first, so that it is complete when the new category opens.
void OpenCategory(BigPopupCategory category)
{
    if (BigPopupControl* control = BigPopupControl::inst())
    {
        control->close();
        control->open(category);
    }
}

// Only the absolute offset changes. The side's relative anchor is read back and passed on, so the
// edge stays tied to the same point of its parent.
void SetAnchorOffset(engine::ui::UIRect* rect, engine::ui::Side side, float offset)
{
    if (rect == nullptr)
        return;
    rect->SetAnchorPosition(side, rect->Anchor(side).relative, offset);
}

} // namespace

void BroadcastReadyView::Awake()
{
    category = BigPopupCategory::BroadcastReadyView;
    SetUp();
}

// Called from Awake, SetRoomInformation and OnOpen, so whichever comes first does the binding. The
// flag is raised before the work, so the handlers are added once and a missing widget is not
// looked up again.
void BroadcastReadyView::SetUp()
{
    if (_setUp)
        return;
    _setUp = true;
    engine::SceneObject* self = Owner();
    Bind(_titleLabel, self, "Title/Label_Head");
    Bind(_topLabel, self, "Title/Label_Top");
    Bind(_subTitleLabel, self, "Title/Label_SubTitle");
    Bind(_titleCountLabel, self, "Title/Label_Count");
    Bind(_titleInput, self, "Title/Input_Title");
    Bind(_titleBackground, self, "Title/Input_Title/Background");
    if (engine::SceneObject* master = QeObjectFinder::FindChild(self, "MasterName"))
        _masterName = engine::Ref<engine::SceneObject>(master);
    Bind(_masterNameLabel, self, "MasterName/Label_Name");
    Bind(_masterLeague, self, "MasterName/League");
    Bind(_masterLeagueCount, self, "MasterName/LeagueCount");
    Bind(_settingLabel, self, "Label_Setting");
    if (engine::SceneObject* pass = QeObjectFinder::FindChild(self, "PrivatePass"))
        _privatePassInput = engine::Ref<engine::SceneObject>(pass);
    Bind(_privateBackground, self, "PrivatePass/Background");
    Bind(_passInput, self, "PrivatePass/Input_Pass");
    Bind(_observerLable, self, "ComboBox_Observer/Label_Observer");
    Bind(_observerSelectBox, self, "ComboBox_Observer/SeletedBox");
    Bind(_rewardLabel, self, "Reward/Label_Reward");
    Bind(_rewardDisablePanel, self, "Reward/DisablePanel");
    Bind(_totalJamLabel, self, "Reward/Label_TotalJam");
    Bind(_totalNeedGemLabel, self, "Reward/Label_TotalNeedGem");
    Bind(_bottomLabel, self, "Label_Bottom");
    Bind(_confirmLabel, self, "Button_Confirm/Label");

    // The callbacks below capture this reference instead of the bare pointer and test it on each
    // call, doing nothing when it yields null.
    const engine::Ref<BroadcastReadyView> me(this);
    // Step 1: the boxes in index order, then the places.
    for (int index = 0; index < 4; ++index)
    {
        engine::SceneObject* boxObject = QeObjectFinder::FindChild(self, kBoxes[index]);
        // A missing box leaves its slots empty but keeps the numbering, so the boxes after it
        // still match their Option values.
        if (boxObject == nullptr)
        {
            QeOverlayChildren::ReportMissing(self, kBoxes[index]);
            continue;
        }
        if (engine::SceneObject* open = QeObjectFinder::FindChild(boxObject, "OpenDeco"))
            _openDecoList[index] = engine::Ref<engine::SceneObject>(open);
        if (engine::SceneObject* closed = QeObjectFinder::FindChild(boxObject, "CloseDeco"))
            _closeDecoList[index] = engine::Ref<engine::SceneObject>(closed);
        // These colliders, with the title input's added below, are switched together by OnOpen: on
        // for creating, off for joining. The observer box's collider is also kept by itself
        // because CheckMode switches it alone.
        if (auto* collider = At<engine::ui::UIBoxCollider>(boxObject, "SeletedBox"))
        {
            _comboBoxColliderList.emplace_back(collider);
            if (index == OBSERVER)
                _observerComboBoxCollider = engine::Ref<engine::ui::UIBoxCollider>(collider);
        }
        TessComboBox* box = boxObject->GetComponent<TessComboBox>();
        if (box == nullptr)
            continue;
        _comboBoxList[index] = engine::Ref<TessComboBox>(box);
        // Step 3: at most 4 rows, font 20 in grey, the two items centred.
        box->SetMaxRow(4);
        box->SetFontSize(20);
        box->SetFontColor(engine::Rgba32{124, 124, 124, 255});
        // The box is emptied first so that its rows are exactly the two added here, and row 0 or 1
        // equals the item number handed to OnChooseItem.
        box->ClearAllItem();
        for (int item = 0; item < 2; ++item)
        {
            const Option option = static_cast<Option>(index);
            box->AddItem(
                LocalizationDB::Dynamic(kItems[index][item]),
                [me, option, item]
                {
                    if (BroadcastReadyView* view = me.Get())
                        view->OnChooseItem(option, item);
                },
                engine::ui::TextAlignment::Center);
        }
        const int opened = index;
        // The first callback runs when the box opens and the second when it closes. Opening one
        // hides the other three, so their lists do not overlap, and the pair of decorations shows
        // the state: one is on while the other is off.
        box->SetSubEvent(
            [me, opened]
            {
                BroadcastReadyView* view = me.Get();
                if (view == nullptr)
                    return;
                for (int other = 0; other < 4; ++other)
                    if (other != opened)
                        if (TessComboBox* sibling = view->_comboBoxList[other].Get())
                            sibling->Hide();
                QeOverlayChildren::SetActive(view->_openDecoList[opened].Get(), true);
                QeOverlayChildren::SetActive(view->_closeDecoList[opened].Get(), false);
            },
            [me, opened]
            {
                if (BroadcastReadyView* view = me.Get())
                {
                    QeOverlayChildren::SetActive(view->_openDecoList[opened].Get(), false);
                    QeOverlayChildren::SetActive(view->_closeDecoList[opened].Get(), true);
                }
            });
    }
    // The title cannot be edited while joining, so its collider goes into the list that OnOpen
    // switches.
    if (engine::ui::UIInput* title = _titleInput.Get())
        if (auto* collider = title->Owner()->GetComponent<engine::ui::UIBoxCollider>())
            _comboBoxColliderList.emplace_back(collider);
    // The order of the children gives each place its number: the first child is place 0, which is
    // also key 0 in the prize map.
    if (engine::SceneObject* list = QeObjectFinder::FindChildByPath(self, "Reward/GemList"))
    {
        for (engine::SceneObject* placeObject : list->Children())
        {
            // A place is stored even if its input or label is missing. Skipping it would shift the
            // numbers of all later places against the prize keys.
            Place place;
            if (auto* input = At<engine::ui::UIInput>(placeObject, "Input"))
            {
                place.input = engine::Ref<engine::ui::UIInput>(input);
                place.collider = engine::Ref<engine::ui::UIBoxCollider>(
                    input->Owner()->GetComponent<engine::ui::UIBoxCollider>());
                // One handler serves both typing and submitting. It ignores changes made while
                // _writing is set; otherwise OnChangeRewardInput, which corrects the inputs
                // itself, could call itself again through SetValue.
                auto recount = [me]
                {
                    if (BroadcastReadyView* view = me.Get(); view != nullptr && !view->_writing)
                        view->OnChangeRewardInput();
                };
                _inputEvents.push_back(input->onChange.Add(recount));
                _inputEvents.push_back(input->onSubmit.Add(recount));
            }
            place.label = engine::Ref<engine::ui::UILabel>(At<engine::ui::UILabel>(placeObject, "Label"));
            place.background = engine::Ref<engine::ui::UIWidget>(
                At<engine::ui::UIWidget>(placeObject, "Background/InputBackground"));
            _places.push_back(std::move(place));
        }
    }
    // Step 2: the password's guide and its check.
    if (engine::ui::UIInput* pass = _passInput.Get())
    {
        pass->SetDefaultText(LocalizationDB::Dynamic(PASS_DEFAULT_FORMAT));
        _inputEvents.push_back(pass->onChange.Add(
            [me]
            {
                if (BroadcastReadyView* view = me.Get(); view != nullptr && !view->_writing)
                    view->OnChangePassInput();
            }));
    }
}

// Used when code rather than the user makes a choice. If the box also runs its own item callback,
// OnChooseItem runs twice with the same item, which only stores and draws the same state again.
void BroadcastReadyView::SelectOption(Option option, int item)
{
    if (TessComboBox* box = _comboBoxList[option].Get())
        box->SelectItem(item);
    // A box that already shows the item runs nothing: the handler runs here in every case.
    OnChooseItem(option, item);
}

void BroadcastReadyView::OnChooseItem(Option option, int item)
{
    // The choice is stored before the switch because the Check methods take no arguments and read
    // it from this list.
    _setOptionList[option] = item;
    if (TessComboBox* box = _comboBoxList[option].Get())
        box->UpdateSelection(item);
    switch (option)
    {
    case MODE:
        // The mode limits how many prize places can be used, so the prize table is redrawn along
        // with the observer box. For example, going from item 0 to item 1 changes the limit from
        // CLASSIC_MAX_REWARD to TEAM_MAX_REWARD.
        CheckRewardTable();
        CheckMode();
        break;
    case REWARD:
        CheckRewardTable();
        break;
    case OBSERVER:
        break;
    case PRIVATE:
        CheckPasswordRow();
        break;
    }
}

PlayMode BroadcastReadyView::ModeOfOption() const
{
    return _setOptionList[MODE] == 1 ? PlayMode::TEAM_PRIVATE : PlayMode::HIDDEN;
}

// A room fills the widgets with its data; an empty optional clears them for a new one. The flag
// chooses between joining and creating, and it is set early because CheckRewardTable reads it when
// deciding whether the prize inputs can be clicked.
void BroadcastReadyView::SetRoomInformation(const std::optional<M::BroadcastReadyRoom>& room,
                                            bool isRoomInformation)
{
    SetUp();
    _isRoomInformation = isRoomInformation;
    // Back to item 0 everywhere, so nothing of a previously shown room remains, including its
    // prizes: option 0 of REWARD resets every place.
    for (int index = 0; index < 4; ++index)
        SelectOption(static_cast<Option>(index), 0);
    // _writing is a plain flag, not a counter, and CheckRewardTable clears it on its way out.
    // SelectOption therefore has to stay outside the stretches guarded by it, which is why the
    // guard ends before the options are chosen below.
    _writing = true;
    if (room)
    {
        // The manager learns which room is on display. Join later compares its own key with this
        // one and stops if another room has been bound in between.
        QeBroadcastManager::Instance().p_bindJoinReadyRoom(room);
        if (_passInput)
            _passInput->SetValue("");
        if (_titleInput)
            _titleInput->SetValue(room->title);
        SetText(_masterNameLabel, room->hostUserNick);
        // Without the league table the room shows as NONE instead of failing, and the level mark
        // below falls back to the lookup by league.
        const M::League league =
            GameDB::league != nullptr ? GameDB::league->GetLeagueByPoint(room->leaguePoint) : M::League::NONE;
        if (engine::ui::UISprite* icon = _masterLeague.Get())
            icon->SetSpriteName(M::LeagueExtension::GetIconName(league));
        if (engine::ui::UISprite* mark = _masterLeagueCount.Get())
        {
            mark->SetSpriteName(GameDB::league != nullptr ? GameDB::league->GetLevelMarkSprite(league)
                                                          : M::LeagueLookups::GetLevelMarkSpriteName(league));
            QeOverlayChildren::SetActive(mark->Owner(), true);
        }
    }
    else
    {
        if (_titleInput)
            _titleInput->SetValue("");
        SetText(_masterNameLabel, "");
        for (Place& place : _places)
            if (place.input)
                place.input->SetValue("");
        if (_passInput)
            _passInput->SetValue("");
        SetText(_totalJamLabel, REWARD_EMPTY);
        QeLogger::Log("[BroadcastReadyView.SetRewardList] rewardList is Null or Count 0");
    }
    _writing = false;
    if (room)
    {
        // MODE goes before OBSERVER because choosing the team mode sets the observer option to 0.
        // In this order the room's own observer value is written last and stands.
        SelectOption(MODE, room->playMode == PlayMode::TEAM_PRIVATE ? 1 : 0);
        SelectOption(OBSERVER, room->hostObserver ? 1 : 0);
        SelectOption(PRIVATE, IsBlank(room->password) ? 0 : 1);
        // The amounts are written before REWARD is chosen, since that choice runs
        // CheckRewardTable, which fills only the places still showing REWARD_EMPTY and then adds
        // up. With prizes 500 and 200 in places 0 and 1, both active and within MAX_REWARD, the
        // total becomes 700.
        if (room->enablePrize)
        {
            _setOptionList[REWARD] = 1;
            _writing = true;
            // Keys are read from 0 up to the map's size, so they are expected to run without gaps,
            // as MakeRewardList builds them. Prizes beyond the number of places in the layout are
            // not shown.
            for (int32_t i = 0; i < static_cast<int32_t>(room->prizeMap.size()); ++i)
            {
                const auto found = room->prizeMap.find(i);
                if (found != room->prizeMap.end() && static_cast<size_t>(i) < _places.size() &&
                    _places[i].input)
                    _places[i].input->SetValue(std::to_string(found->second));
            }
            _writing = false;
        }
        else
            _setOptionList[REWARD] = 0;
        SelectOption(REWARD, _setOptionList[REWARD]);
    }
    else
    {
        for (int index = 0; index < 4; ++index)
            SelectOption(static_cast<Option>(index), 0);
    }
    // Kept as a copy for Join, which needs the key and password. An empty optional is stored as
    // well, so Join then finds no room and stops.
    _bindReadyRoom = room;
}

// Applies the mode that SetRoomInformation left in _isRoomInformation. Both branches set the same
// widgets, because the one popup serves both modes and keeps whatever the last opening did to it.
void BroadcastReadyView::OnOpen()
{
    SetUp();
    QeBroadcastManager::IsReadyRoomProgress = false;
    engine::ui::UILabel* titleText = _titleInput ? _titleInput->Label() : nullptr;
    if (_isRoomInformation)
    {
        SetText(_titleLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGJoin_Head"));
        SetText(_topLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGJoin_Info"));
        SetText(_confirmLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Join"));
        SetText(_rewardLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGJoin_Price"));
        SetText(_totalNeedGemLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGJoin_Price_Board_Total"));
        SetText(_bottomLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Pricing_Warning"));
        if (titleText != nullptr)
        {
            titleText->SetAlignment(engine::ui::TextAlignment::Center);
            // The right margin mirrors the left one so that the centred title sits in the middle:
            // a left offset of 20 gives a right offset of -20.
            SetAnchorOffset(titleText, engine::ui::Side::Right,
                            -titleText->Anchor(engine::ui::Side::Left).absolute);
        }
        SetAnchorOffset(_titleBackground.Get(), engine::ui::Side::Left, 150.0f);
        SetAlpha(_subTitleLabel.Get(), ALPHA_FULL);
        SetAlpha(_titleCountLabel.Get(), ALPHA_ZERO);
        SetAlpha(_settingLabel.Get(), ALPHA_ZERO);
        QeOverlayChildren::SetActive(_masterName.Get(), true);
        // The boxes cannot be opened while joining, so neither the open nor the closed decoration
        // is shown.
        for (int index = 0; index < 4; ++index)
        {
            QeOverlayChildren::SetActive(_openDecoList[index].Get(), false);
            QeOverlayChildren::SetActive(_closeDecoList[index].Get(), false);
        }
        // The room is read-only here. The password input's collider is in neither list, so a
        // visitor can still type a password.
        for (const auto& collider : _comboBoxColliderList)
            SetCollider(collider.Get(), false);
        for (Place& place : _places)
            SetCollider(place.collider.Get(), false);
    }
    else
    {
        // Creating starts from item 0 in every box, whatever was chosen at the last opening. With
        // MODE at 0 the observer box is usable, which agrees with switching on all the colliders
        // below.
        for (int index = 0; index < 4; ++index)
            SelectOption(static_cast<Option>(index), 0);
        SetText(_titleLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Head"));
        SetText(_topLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Title"));
        SetText(_confirmLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Createbtn"));
        SetText(_rewardLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Pricing"));
        SetText(_totalNeedGemLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_RequiredGem"));
        SetText(_bottomLabel, LocalizationDB::Dynamic("VHBC_CustomGameLobby_CGCreate_Prize_guide"));
        if (titleText != nullptr)
        {
            titleText->SetAlignment(engine::ui::TextAlignment::Left);
            SetAnchorOffset(titleText, engine::ui::Side::Right, -110.0f);
        }
        SetAnchorOffset(_titleBackground.Get(), engine::ui::Side::Left, 30.0f);
        if (_titleInput)
            _titleInput->SetDefaultText(LocalizationDB::Dynamic(TITLE_DEFAULT_FORMAT));
        SetAlpha(_subTitleLabel.Get(), ALPHA_ZERO);
        SetAlpha(_titleCountLabel.Get(), ALPHA_FULL);
        SetAlpha(_settingLabel.Get(), ALPHA_FULL);
        QeOverlayChildren::SetActive(_masterName.Get(), false);
        for (const auto& collider : _comboBoxColliderList)
            SetCollider(collider.Get(), true);
        for (int index = 0; index < 4; ++index)
        {
            QeOverlayChildren::SetActive(_openDecoList[index].Get(), false);
            QeOverlayChildren::SetActive(_closeDecoList[index].Get(), true);
        }
    }
    // Needed in both modes: OnClose resets the PRIVATE option without redrawing its row, and the
    // prize places must get colliders that fit the current mode.
    CheckPasswordRow();
    CheckRewardTable();
}

// Clearing the flag makes creating the default, so joining needs a new SetRoomInformation before
// the next opening. The typed texts and the bound room are left as they are.
void BroadcastReadyView::OnClose()
{
    _setOptionList[PRIVATE] = 0;
    _isRoomInformation = false;
}

void BroadcastReadyView::CheckPasswordRow()
{
    const bool shown = _setOptionList[PRIVATE] == 1;
    QeOverlayChildren::SetActive(_privatePassInput.Get(), shown);
    // The background's bottom edge moves by 45 units, from -55 to -100, to take in the password
    // row when it shows.
    SetAnchorOffset(_privateBackground.Get(), engine::ui::Side::Bottom, shown ? -100.0f : -55.0f);
}

// A hyphen anywhere clears the whole entry, not just that character: "12-3" becomes empty. The
// flag is raised around the write so that the change handler does not answer it.
void BroadcastReadyView::OnChangePassInput()
{
    engine::ui::UIInput* pass = _passInput.Get();
    if (pass == nullptr || pass->Value().find('-') == std::string::npos)
        return;
    _writing = true;
    pass->SetValue("");
    _writing = false;
}

// Does not look at _isRoomInformation, so for any mode but the team one it switches the observer
// box's collider on even for a joined room. OnOpen, which runs later, switches it off again.
void BroadcastReadyView::CheckMode()
{
    const bool team = ModeOfOption() == PlayMode::TEAM_PRIVATE;
    SetAlpha(_observerLable.Get(), team ? ALPHA_HALF : ALPHA_FULL);
    SetAlpha(_observerSelectBox.Get(), team ? ALPHA_HALF : ALPHA_FULL);
    SetCollider(_observerComboBoxCollider.Get(), !team);
    if (team)
    {
        // A team room's host always plays.
        _setOptionList[OBSERVER] = 0;
        if (TessComboBox* box = _comboBoxList[OBSERVER].Get())
            box->UpdateSelection(0);
    }
}

// The label's alpha doubles as the record of whether a place is in use: CheckRewardTable sets it
// to full or half. A place without a label counts as unused.
bool BroadcastReadyView::IsPlaceFaded(const Place& place) const
{
    const engine::ui::UILabel* label = place.label.Get();
    return label == nullptr || label->Alpha() <= ALPHA_HALF;
}

// Splits the places into a usable front part and a closed rest, then adds up again. If 3 of 5
// places are active, places 0 to 2 open and places 3 and 4 are faded and set to REWARD_EMPTY. With
// prizes off, the front part is empty and all places close.
void BroadcastReadyView::CheckRewardTable()
{
    const bool prizeOn = _setOptionList[REWARD] == 1;
    size_t active = 0;
    if (prizeOn)
    {
        SetAlpha(_rewardDisablePanel.Get(), ALPHA_ZERO);
        SetAlpha(_totalJamLabel.Get(), ALPHA_FULL);
        SetAlpha(_totalNeedGemLabel.Get(), ALPHA_FULL);
        if (_setOptionList[MODE] == 0)
            active = CLASSIC_MAX_REWARD;
        else if (_setOptionList[MODE] == 1)
            active = TEAM_MAX_REWARD;
        // The layout may hold fewer places than the mode allows; the smaller number keeps the
        // index within the list.
        active = std::min(active, _places.size());
        _writing = true;
        for (size_t i = 0; i < active; ++i)
        {
            Place& place = _places[i];
            SetAlpha(place.label.Get(), ALPHA_FULL);
            if (engine::ui::UIInput* input = place.input.Get())
            {
                if (engine::ui::UILabel* text = input->Label())
                    text->SetAlpha(ALPHA_FULL);
                // Only the placeholder is replaced, so amounts already typed or loaded survive
                // when the table is redrawn.
                if (input->Value() == REWARD_EMPTY)
                    input->SetValue(REWARD_ZERO);
            }
            SetAlpha(place.background.Get(), 0.8f);
            // An active place can be edited only while creating. When joining it looks the same
            // but takes no clicks.
            SetCollider(place.collider.Get(), !_isRoomInformation);
        }
        _writing = false;
    }
    else
    {
        SetAlpha(_rewardDisablePanel.Get(), ALPHA_HALF);
        SetAlpha(_totalJamLabel.Get(), ALPHA_HALF);
        SetAlpha(_totalNeedGemLabel.Get(), ALPHA_HALF);
        SetText(_totalJamLabel, REWARD_EMPTY);
    }
    _writing = true;
    for (size_t i = active; i < _places.size(); ++i)
    {
        Place& place = _places[i];
        SetAlpha(place.label.Get(), ALPHA_HALF);
        if (engine::ui::UIInput* input = place.input.Get())
        {
            input->SetValue(REWARD_EMPTY);
            if (engine::ui::UILabel* text = input->Label())
                text->SetAlpha(ALPHA_HALF);
        }
        SetAlpha(place.background.Get(), ALPHA_HALF);
        SetCollider(place.collider.Get(), false);
    }
    _writing = false;
    // The handlers were muted during the writes above, so the total has to be brought up to date
    // by hand.
    OnChangeRewardInput();
}

// Corrects the amounts in the inputs and adds them up. The prize option decides only whether the
// sum is shown; with prizes off all places are faded, so the sum is 0 and the label keeps its
// REWARD_EMPTY text.
void BroadcastReadyView::OnChangeRewardInput()
{
    int total = 0;
    _writing = true;
    for (Place& place : _places)
    {
        // The usable places are always at the front, so the first faded one ends the count.
        if (IsPlaceFaded(place))
            break;
        engine::ui::UIInput* input = place.input.Get();
        // An empty input adds nothing and is left empty, so that the user can delete an amount and
        // type another.
        if (input == nullptr || input->Value().empty())
            continue;
        if (input->Value().find('-') != std::string::npos)
            input->SetValue(REWARD_ZERO);
        int value = 0;
        try
        {
            // stoi reads the leading number and throws when there is none; such text counts as 0
            // without being rewritten.
            value = std::stoi(input->Value());
        }
        catch (const std::exception&)
        {
            value = 0;
        }
        if (value > MAX_REWARD)
        {
            // The limit is written back into the input, because MakeRewardList reads the text
            // again and applies no limit itself.
            input->SetValue(REWARD_MAX);
            value = MAX_REWARD;
        }
        total += std::max(value, 0);
    }
    _writing = false;
    _total = total;
    if (_setOptionList[REWARD] == 1)
        SetText(_totalJamLabel, std::to_string(total));
}

// Gives the amounts keyed by place number, or nullopt if the layout has no places, which Create
// treats as a failure. With prizes off, every place is listed with 0.
std::optional<std::map<int32_t, int32_t>> BroadcastReadyView::MakeRewardList() const
{
    if (_places.empty())
    {
        QeLogger::Log("[BroadcastReadyView.MakeRewardList] rewardInputList is Empty");
        return std::nullopt;
    }
    std::map<int32_t, int32_t> list;
    if (_setOptionList[REWARD] == 1)
    {
        for (size_t i = 0; i < _places.size(); ++i)
        {
            // Here an enabled collider marks a usable place, which holds because the method is
            // called from Create, where CheckRewardTable enables exactly the active ones. Inputs
            // "100" and "" followed by a closed place give {0: 100, 1: 0}.
            const engine::ui::UIBoxCollider* collider = _places[i].collider.Get();
            if (collider == nullptr || !collider->Enabled())
                break;
            int value = 0;
            const std::string text = _places[i].input ? _places[i].input->Value() : std::string();
            try
            {
                value = text.empty() ? 0 : std::stoi(text);
            }
            catch (const std::exception&)
            {
                value = 0;
            }
            list[static_cast<int32_t>(i)] = value;
        }
    }
    else
    {
        for (size_t i = 0; i < _places.size(); ++i)
            list[static_cast<int32_t>(i)] = 0;
    }
    return list;
}

void BroadcastReadyView::OnClickConfirmButton()
{
    if (_isRoomInformation)
        Join();
    else
        Create();
}

// Every check comes before the first change to shared state, so a refused join leaves the manager,
// the network manager and the player as they were.
void BroadcastReadyView::Join()
{
    if (!_bindReadyRoom || IsBlank(_bindReadyRoom->roomKey))
    {
        QeLogger::Log(std::string(kLog) + "Room Key is Null");
        return;
    }
    const std::string typed = ValueOf(_passInput);
    // A convenience only: the join sends the password and the server checks it again.
    if (_setOptionList[PRIVATE] == 1 && (IsBlank(typed) || typed != _bindReadyRoom->password))
    {
        ShowOkBox("VHBC_CustomGameLobby_CGJoin_Popup_Wrong_Password");
        return;
    }
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    const std::optional<M::BroadcastReadyRoom>& bound = manager.p_bindJoinReadyRoom();
    // If the manager has no bound room this check passes, and the room is bound again further
    // down. Only a different key stops the join.
    if (bound && bound->roomKey != _bindReadyRoom->roomKey)
    {
        QeLogger::Log(std::string(kLog) + "RoomKey Not Equals");
        return;
    }
    manager.p_enterReadyRoom(true);
    QeNetworkManager::Instance().secretRoomKey = _bindReadyRoom->roomKey;
    QePlayerInfo& player = QePlayerInfo::Instance();
    player.p_PlayMode = ModeOfOption();
    player.p_Invited = true;
    manager.p_bindJoinReadyRoom(_bindReadyRoom);
    manager.p_joinRoomPass(typed);
    OpenCategory(BigPopupCategory::MatchingReadyView);
}

// Like Join, it tests everything before writing anything. The checks run in the order streamer,
// password, title, prizes, and the first failure ends the attempt.
void BroadcastReadyView::Create()
{
    QeBroadcastManager& manager = QeBroadcastManager::Instance();
    if (!manager.IsStreamer())
    {
        QeLogger::Log(std::string(kLog) + "User is Not Streamer");
        return;
    }
    const bool isPrivate = _setOptionList[PRIVATE] == 1;
    const std::string typed = ValueOf(_passInput);
    // A blank password counts as none: a join would send the open room's mark for it, so a room
    // made with one could never be entered.
    if (isPrivate && IsBlank(typed))
    {
        // The key of the password input's guide text serves as the warning as well.
        ShowOkBox(PASS_DEFAULT_FORMAT);
        return;
    }
    const std::string title = ValueOf(_titleInput);
    SwearWordManager* filter = SwearWordManager::Instance();
    // Without a word filter only an empty title is refused.
    if (title.empty() || (filter != nullptr && filter->IsSwearWordChat(title)))
    {
        QeLogger::Log(std::string(kLog) + "inputTitle Swear Word Catch");
        ShowOkBox("VHBC_CustomGameLobby_CGCreate_Popup_Rejected_Title");
        return;
    }
    std::optional<std::map<int32_t, int32_t>> rewardList = MakeRewardList();
    if (!rewardList)
    {
        QeLogger::Log(std::string(kLog) + "rewardList is Null");
        return;
    }
    QeBroadcastManager::ReadyRoomInfo info;
    info.title = title;
    // An open room keeps no password, whatever was typed before the option was switched off.
    info.pass = isPrivate ? typed : std::string();
    info.isObserver = _setOptionList[OBSERVER] == 1;
    info.mode = ModeOfOption();
    info.rewardList = std::move(*rewardList);
    info.enablePrize = _setOptionList[REWARD] == 1;
    // Copied out because info is moved into the manager on the way and must not be read after
    // that.
    const bool observer = info.isObserver;
    const PlayMode mode = info.mode;
    manager.SetReadyRoomInfo(std::move(info));
    QePlayerInfo::Instance().p_PlayMode = mode;
    // Join stores a room key in this field; clearing it keeps a new room from carrying the key of
    // one joined earlier.
    QeNetworkManager::Instance().secretRoomKey.clear();
    // A host who only observes has the room requested at once. A host who plays goes on to the
    // matching view, and no request is sent from here.
    if (observer)
        manager.RequestCreateReadyRoom();
    else
        OpenCategory(BigPopupCategory::MatchingReadyView);
}

// ---- The prize and warning box ----

void RewardView::Awake()
{
    // The four parts found through the lambda are switched on and off as whole objects, so they
    // are kept as scene objects and not as components like the table and tabs.
    engine::SceneObject* self = Owner();
    auto object = [self](const char* name, engine::Ref<engine::SceneObject>& out)
    {
        if (engine::SceneObject* found = QeObjectFinder::FindChild(self, name))
            out = engine::Ref<engine::SceneObject>(found);
        else
            QeOverlayChildren::ReportMissing(self, name);
    };
    object("RewardBackground", _rewardBackground);
    object("RewardBox", _rewardBox);
    object("WarningBackground", _warningBackground);
    object("WarningText", _warningText);
    Bind(_warningTable, self, "WarningText/Table");
    Bind(_rewardTab, self, "Tab_Reward");
    Bind(_warningTab, self, "Tab_Warning");
    const engine::Ref<RewardView> me(this);
    // Active and inactive tabs get the same font size, so a label does not change size when its
    // tab is selected.
    for (auto* tab : {_rewardTab.Get(), _warningTab.Get()})
    {
        if (tab == nullptr)
            continue;
        tab->ACTIVE_FONT_SIZE = 22;
        tab->DEACTIVE_FONT_SIZE = 22;
    }
    if (TessBroadcastTabButton* tab = _rewardTab.Get())
        tab->onSelect.push_back(
            [me]
            {
                if (RewardView* view = me.Get())
                    view->SelectReward();
            });
    if (TessBroadcastTabButton* tab = _warningTab.Get())
        tab->onSelect.push_back(
            [me]
            {
                if (RewardView* view = me.Get())
                    view->SelectWarning();
            });
}

// Shows one half and hides the other, so prizes and warning are not visible together. The
// warning's table is laid out again only after its object has been switched on.
void RewardView::Show(bool reward)
{
    QeOverlayChildren::SetActive(_rewardBackground.Get(), reward);
    QeOverlayChildren::SetActive(_rewardBox.Get(), reward);
    QeOverlayChildren::SetActive(_warningBackground.Get(), !reward);
    QeOverlayChildren::SetActive(_warningText.Get(), !reward);
    if (!reward)
        if (engine::ui::UITable* table = _warningTable.Get())
            table->Reposition();
}

void RewardView::SelectReward()
{
    Show(true);
}

void RewardView::SelectWarning()
{
    Show(false);
}

// ---- The text view ----

void TextView::Awake()
{
    // The category is set here, while binding sits in its own method because SetData can arrive
    // before this object wakes.
    category = BigPopupCategory::TextView;
    Bind();
}

// A bound title is the sign that the work is done, so the lookups repeat on later calls while the
// title is missing. The leading :: picks the file's helper template; a plain Bind would find this
// method instead.
void TextView::Bind()
{
    if (_title)
        return;
    engine::SceneObject* self = Owner();
    ::Bind(_title, self, "Title");
    ::Bind(_scrollView, self, "Scroll View");
    ::Bind(_desc, self, "Scroll View/Table/Desc");
}

void TextView::OnOpen()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_OPEN);
}

void TextView::OnClose()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE);
}

// Binds first so that it also works before Awake. The scroll position is reset after the new text
// is in, so a long text starts at its top and not where the last one was left.
void TextView::SetData(const std::string& title, const std::string& desc)
{
    Bind();
    SetText(_title, title);
    SetText(_desc, desc);
    if (engine::ui::UIScrollView* view = _scrollView.Get())
        view->ResetPosition();
}
