/*
 * Runs a three-slot team pick: it fills the slots, fetches the character and skin lists, sends
 * each choice over the match socket and counts the remaining time down. Bind finds the widgets,
 * and the entry points that may run before the first showing call it themselves. A tap updates
 * p_enterCharacterClass or p_enterSkinCode at once; the socket's callback then writes them again
 * and refreshes the local slot. Three flags steer the rest: _isReady blocks further choices,
 * _isAllReady ends the countdown early, and _isStarting keeps the countdown from overwriting the
 * start notice. Callbacks and the countdown routine hold an engine::Ref to the part and test it
 * before use, since the part may be gone by then.
 */
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Character_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Skin_Item.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/FadeControl.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <array>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// The position in this array is the slot index, so "Player_01" is slot 0. Raising kSlotCount
// without adding a name here still compiles and leaves an empty name for Bind to look up.
constexpr std::array<std::string_view, QeUIL_GameWaitingPart_TeamRoom::kSlotCount> kSlotNames{
    "Player_01", "Player_02", "Player_03"};

// A missing piece is logged and comes back as null, so a layout that lacks one can still bind the
// others. `parent` must not be null, because the error line reads its name.
engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(parent, name);
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + parent->Name() + " : " + std::string(name));
    return child;
}

// The Ref is empty in two cases: the child is missing, which Child logs, or the child lacks the
// component, which is not logged here. Users of the bound references therefore test Get() each
// time.
template <class T> engine::Ref<T> ComponentOf(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = Child(parent, name);
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// A label on the object itself wins over one further down. Null is accepted because the callers
// pass on lookup results unchecked.
void SetLabelUnder(engine::SceneObject* object, const std::string& text)
{
    if (object == nullptr)
        return;
    if (auto* label = object->GetComponent<engine::ui::UILabel>())
        label->SetText(text);
    else if (auto* below = object->GetComponentInChildren<engine::ui::UILabel>(true))
        below->SetText(text);
}

// Gives 0 while there is no user record; the comparisons with it then match only a record whose
// number is 0.
int64_t MyUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->userNum : 0;
}

int32_t MyPotentialSkillId()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->activatedPotentialSkillId : 0;
}

// The player's perk list for the character request: main, first and second perk; an entry the
// list lacks goes as 0.
std::array<int32_t, 3> MyPerks()
{
    const std::vector<int32_t>& perks = QePlayerInfo::Instance().p_perkList();
    std::array<int32_t, 3> sent{};
    // Both bounds are needed: a list {11, 12} goes as {11, 12, 0}, and entries past the third are
    // not sent.
    for (size_t index = 0; index < sent.size() && index < perks.size(); ++index)
        sent[index] = perks[index];
    return sent;
}

// A pattern text with one value; a broken row shows as it is.
std::string Filled(std::string_view key, const auto& value)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, value).value_or(pattern);
}

// The skill's row, holding its table so that a slot may keep it across a table reload.
std::shared_ptr<const SkillData> PotentialData(int32_t skillId)
{
    // The local copy keeps the table alive between the lookup and the return, even if
    // GameDB::skill is pointed at a new table.
    std::shared_ptr<const SkillDB> table = GameDB::skill;
    if (table == nullptr)
        return nullptr;
    const SkillData* row = table->Find(skillId);
    // The aliasing constructor: the result points at the row but counts as an owner of the whole
    // table, so the row is not copied.
    return row != nullptr ? std::shared_ptr<const SkillData>(table, row) : nullptr;
}

// The preset the local slot shows: the chosen one, else the first activated one.
const PerkApi::PerkPreset* ShownPreset()
{
    // The result points into the player info's own data, so it must be used before the chosen
    // preset or the list changes. SlotPerk reads it at once and keeps only strings.
    const QePlayerInfo& info = QePlayerInfo::Instance();
    if (const auto& chosen = info.p_selectPerkPreset())
        return &*chosen;
    if (!info.p_perkPresetList)
        return nullptr;
    const auto found = std::find_if(info.p_perkPresetList->begin(), info.p_perkPresetList->end(),
                                    [](const PerkApi::PerkPreset& preset) { return preset.activated; });
    return found != info.p_perkPresetList->end() ? &*found : nullptr;
}

// Null when the part sits in another kind of scene; SetData_Player then skips the screen's perk
// update and still fills its own slot.
QeUIL_GameWaiting* Screen(QeUIScene* scene)
{
    return dynamic_cast<QeUIL_GameWaiting*>(scene);
}

} // namespace

// ---- Set-up ----

void QeUIL_GameWaitingPart_TeamRoom::Awake()
{
    Bind();
}

void QeUIL_GameWaitingPart_TeamRoom::Bind()
{
    // A second pass would rebuild the slot list and register the click handlers again. The flag is
    // set before the lookups, so a piece missing the first time is not searched for later.
    if (_isBound)
        return;
    _isBound = true;
    engine::SceneObject* owner = Owner();
    // A child bearing the owner's own name is preferred as the holder of the fade. The lookup goes
    // round Child because not finding one is covered by the fallback and should not be logged as
    // an error.
    if (engine::SceneObject* fade = QeObjectFinder::FindChild(owner, owner->Name()))
        _fadeControl = engine::Ref<FadeControl>(fade->GetComponent<FadeControl>());
    else
        _fadeControl = engine::Ref<FadeControl>(owner->GetComponent<FadeControl>());
    _characterScrollView = ComponentOf<QeUIScrollView>(owner, "ScrollView_Character");
    _skinScrollView = ComponentOf<QeUIScrollView>(owner, "ScrollView_Skin");
    _teamPlayers.clear();
    for (std::string_view name : kSlotNames)
    {
        auto slot = ComponentOf<QeUIL_GameWaiting_TeamRoom_Player_Item>(owner, name);
        if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = slot.Get())
            item->Init();
        // Pushed even when the lookup failed, so that the index in _teamPlayers stays equal to the
        // slot number. Skipping a missing "Player_02" would turn "Player_03" into slot 1.
        _teamPlayers.push_back(slot);
    }
    _remainTimeLabel = ComponentOf<engine::ui::UILabel>(owner, "Label_RemainTime");
    _readyButtonSprite = ComponentOf<engine::ui::UISprite>(owner, "Button_Ready");
    _readyButtonLabel = ComponentOf<engine::ui::UILabel>(owner, "Label_Ready");
    _chat = ComponentOf<QeUIL_Chat>(owner, "UIL_Chat");
    if (QeUIL_Chat* chat = _chat.Get())
        chat->Init();

    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // Turns a member function into a click handler. The handler looks the part up at click time
    // and does nothing when the Ref has become empty.
    auto call = [self](void (QeUIL_GameWaitingPart_TeamRoom::*action)())
    {
        return [self, action]
        {
            if (QeUIL_GameWaitingPart_TeamRoom* part = self.Get())
                (part->*action)();
        };
    };
    (void)QeUIButton::EventClick(owner, "Button_Ready",
                                 call(&QeUIL_GameWaitingPart_TeamRoom::OnClick_Btn_Ready));
    // EventClick's result is used as the object to label, so one statement both registers the tab
    // and sets its text.
    SetLabelUnder(QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_GameWaiting_TeamRoom, owner, "Tab_Character",
                                            call(&QeUIL_GameWaitingPart_TeamRoom::OnClick_Tab_Character)),
                  LocalizationDB::Dynamic("LOBBY_START_MULTI_TEAM_READY_TAB_01"));
    SetLabelUnder(QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_GameWaiting_TeamRoom, owner, "Tab_Skin",
                                            call(&QeUIL_GameWaitingPart_TeamRoom::OnClick_Tab_Skin)),
                  LocalizationDB::Dynamic("LOBBY_START_MULTI_TEAM_READY_TAB_02"));
    SetLabelUnder(Child(owner, "Label_TeamPlayers"), LocalizationDB::Dynamic("팀원들"));
}

void QeUIL_GameWaitingPart_TeamRoom::Start()
{
    // The cell templates are read when the part is first shown, not with the lobby's preload.
    QeResourceManager& resources = QeResourceManager::Instance();
    const std::pair<QeUIScrollView*, const char*> lists[] = {
        {_characterScrollView.Get(), kCharacterItemTemplate}, {_skinScrollView.Get(), kSkinItemTemplate}};
    for (const auto& [view, name] : lists)
    {
        // Loaded even when the list view is missing, so a missing template is logged either way.
        std::shared_ptr<engine::ObjectTemplate> cell = resources.LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        if (cell == nullptr)
            QeLogger::LogError("[QeUIL_GameWaitingPart_TeamRoom] no cell template " + std::string(name));
        else if (view != nullptr)
            view->SetPrefab(std::move(cell));
    }
}

void QeUIL_GameWaitingPart_TeamRoom::_ChangePart()
{
    // Has to come first: the tabs are registered and the list views found there, and ShowLists
    // does nothing while both references are empty.
    Bind();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_GameWaiting_TeamRoom, "Tab_Character");
    // The marked tab's list is the one shown, whichever tab the last pick ended on.
    ShowLists(true);
}

void QeUIL_GameWaitingPart_TeamRoom::_ClosePart()
{
    // The loadout's perk-set and potential popups would close here; the client has neither yet
    // (the slot's buttons open nothing).
    if (QeUIL_Chat* chat = _chat.Get())
        chat->Clear();
}

// ---- The pick's time ----

void QeUIL_GameWaitingPart_TeamRoom::SetTime(int32_t remainTime)
{
    // The flags and marks are reset right away, while the countdown starts only once the character
    // list has arrived. With 0, as OnClick_Tab_Character passes, the list is fetched again and no
    // new count starts; one already running is left alone.
    Bind();
    _isReady = false;
    _isStarting = false;
    ShowReadyButton(false);
    for (const auto& slot : _teamPlayers)
        if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = slot.Get())
            item->ActiveReady(false);
    RequestCharacters(remainTime);
}

void QeUIL_GameWaitingPart_TeamRoom::RequestCharacters(int32_t remainTime)
{
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // The seconds are counted from the answer, not from the request. Without a result, neither the
    // list nor the time line changes.
    CharacterApi::RequestAllCharacterList(
        static_cast<int32_t>(PlayMode::TEAM),
        [self, remainTime](std::shared_ptr<CharacterApi::CharactersResult> result)
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr || result == nullptr)
                return;
            // An empty list leaves the former one in place, but the countdown below starts all the
            // same.
            part->SetChracters(result->characters);
            if (remainTime > 0)
                (void)part->StartRoutine(part->RemainTime(remainTime));
        });
}

engine::Routine QeUIL_GameWaitingPart_TeamRoom::RemainTime(int32_t remainTime)
{
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // With remainTime 3 the line shows 3, 2 and 1, a second apart; the next pass has left at 0 and
    // ends the pick. The loop has no condition of its own, as the exits are inside.
    for (int32_t left = remainTime;; --left)
    {
        // Fetched anew on each pass: the part may have been destroyed during the one-second wait,
        // so no pointer is carried across co_await.
        QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
        if (part == nullptr)
            co_return;
        // _isAllReady is looked at once per pass, so the early end can come up to a second after
        // the flag is set. If the ready answer has already called the three methods below, they
        // set the same flags, marks and texts again.
        if (left < 1 || part->_isAllReady)
        {
            part->ShowAllReady();
            part->ReadyGame();
            part->StartGame();
            co_return;
        }
        // Once the start notice shows, the count goes on silently until its end, so that the
        // notice is not replaced by a number.
        if (!part->_isStarting)
            part->SetRemainTimeText(Filled("게임시작 {0}초 전", left));
        co_await engine::WaitForSeconds{1.0f};
    }
}

// ---- The character list ----

void QeUIL_GameWaitingPart_TeamRoom::SetChracters(const std::vector<M::Character>& characters)
{
    if (characters.empty())
        return;
    // A sorted copy, so the caller's list keeps its order. The same shared list is then kept in
    // _characters and handed to the view.
    auto sorted = std::make_shared<std::vector<M::Character>>(characters);
    const int32_t entered = p_enterCharacterClass;
    // The entered character first; then owned and free ones, trial ones, unowned ones; a higher
    // grade first; then the class.
    const auto usable = [](const M::Character& c)
    { return std::min(static_cast<int32_t>(c.characterPurchaseType), 2); };
    // `usable` caps the purchase type at 2, so types 2 and 3 rank alike. Example with class 7
    // entered, written as class/type/grade: 3/2/1, 5/1/3, 4/3/2 and 7/0/1 become 7, 4, 3, 5. Class
    // 7 leads despite its type, 4 beats 3 by grade, and 5 comes last because its type ranks below
    // theirs, whatever its grade.
    std::stable_sort(sorted->begin(), sorted->end(),
                     [&](const M::Character& a, const M::Character& b)
                     {
                         const bool aEntered = a.characterClass == entered;
                         const bool bEntered = b.characterClass == entered;
                         if (aEntered != bEntered)
                             return aEntered;
                         if (usable(a) != usable(b))
                             return usable(a) > usable(b);
                         if (a.characterGrade != b.characterGrade)
                             return a.characterGrade > b.characterGrade;
                         return a.characterClass < b.characterClass;
                     });
    // Overrides the skin in the fetched record, which may differ from the one picked here, so that
    // the entered character's cell stands for the current choice. SelectCharacter reads the skin
    // back from the cell.
    for (M::Character& character : *sorted)
        if (character.characterClass == entered)
            character.activeCharacterSkinType = p_enterSkinCode;
    _characters = sorted;
    if (QeUIScrollView* view = _characterScrollView.Get())
        view->SetData(_characters);
}

std::vector<QeUIL_GameWaiting_TeamRoom_Character_Item*>
QeUIL_GameWaitingPart_TeamRoom::p_characterItems() const
{
    // A missing view or a view without an item list both give an empty vector, so the focus loops
    // need no check of their own.
    QeUIScrollView* view = _characterScrollView.Get();
    auto items =
        view != nullptr ? view->GetItemList<QeUIL_GameWaiting_TeamRoom_Character_Item>() : std::nullopt;
    return items.value_or(std::vector<QeUIL_GameWaiting_TeamRoom_Character_Item*>{});
}

std::vector<QeUIL_GameWaiting_TeamRoom_Skin_Item*> QeUIL_GameWaitingPart_TeamRoom::p_skinItems() const
{
    QeUIScrollView* view = _skinScrollView.Get();
    auto items = view != nullptr ? view->GetItemList<QeUIL_GameWaiting_TeamRoom_Skin_Item>() : std::nullopt;
    return items.value_or(std::vector<QeUIL_GameWaiting_TeamRoom_Skin_Item*>{});
}

void QeUIL_GameWaitingPart_TeamRoom::RefreshCharacterFocus()
{
    // Focus is set on or off for each listed cell, so the former choice loses its mark without
    // having to be remembered.
    for (QeUIL_GameWaiting_TeamRoom_Character_Item* cell : p_characterItems())
        cell->OnFocus(cell->GetChracterClass() == p_enterCharacterClass);
}

void QeUIL_GameWaitingPart_TeamRoom::RefreshSkinFocus()
{
    for (QeUIL_GameWaiting_TeamRoom_Skin_Item* cell : p_skinItems())
        cell->OnFocus(cell->GetSkinCode() == p_enterSkinCode);
}

void QeUIL_GameWaitingPart_TeamRoom::SelectCharacter(QeUIL_GameWaiting_TeamRoom_Character_Item* cell)
{
    if (_isReady || cell == nullptr)
        return;
    // The cell is a pooled row: what it shows now is what is chosen, whatever it shows later.
    const int32_t characterClass = cell->GetChracterClass();
    const int32_t skinType = cell->GetActiveSkinType();
    const int32_t grade = cell->GetCharacterGrade();
    // The match server is also told the skin's activeLive2D, which is taken from the owned skin's
    // record. A cell whose shown skin is not owned is therefore refused, before the entered choice
    // or the focus has changed.
    const auto& ownSkins = QeProductManager::Instance().GetOwnSkinList();
    const M::CharacterSkin* ownSkin = nullptr;
    if (ownSkins)
    {
        const auto found = std::find_if(ownSkins->begin(), ownSkins->end(),
                                        [&](const M::CharacterSkin& skin) {
                                            return skin.characterClass == characterClass &&
                                                   skin.characterSkinType == skinType;
                                        });
        ownSkin = found != ownSkins->end() ? &*found : nullptr;
    }
    if (ownSkin == nullptr)
    {
        QeLogger::LogWarning(
            "[QeUIL_GameWaitingPart_TeamRoom] SelectCharacter: no owned skin {0} of class {1}", skinType,
            characterClass);
        return;
    }
    // The tap shows in the list before the server has answered. This comes before the socket
    // check, so the mark moves even when there is no socket to send on.
    p_enterCharacterClass = characterClass;
    p_enterSkinCode = skinType;
    RefreshCharacterFocus();

    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaitingPart_TeamRoom] no match socket: the character is not sent");
        return;
    }
    const std::array<int32_t, 3> perks = MyPerks();
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // The callback captures plain copies of the class and skin. The cell may show another row by
    // the time the answer comes, and ownSkin points into a list that may have changed.
    socket->ChangeEnterCharacter(
        characterClass, skinType, grade, MyPotentialSkillId(), ownSkin->activeLive2D, perks[0], perks[1],
        perks[2],
        [self, characterClass, skinType]
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr)
                return;
            const auto& owned = QeProductManager::Instance().GetOwnCharacterList();
            // Ownership is checked again when the answer comes, this time against the characters.
            // If the class is not owned, the local slot keeps what it showed.
            if (std::none_of(owned.begin(), owned.end(),
                             [&](const M::Character& c) { return c.characterClass == characterClass; }))
                return;
            // Written from the captured values, so the entered choice follows what was answered
            // and not merely the latest tap.
            part->p_enterCharacterClass = characterClass;
            part->p_enterSkinCode = skinType;
            part->RefreshCharacterFocus();
            // The 0 stands in the grade's place, which this overload ignores. For the local user
            // the perk list decides only whether the perk is hidden.
            part->SetData_Player(MyUserNum(), characterClass, part->p_enterSkinCode, 0, MyPotentialSkillId(),
                                 QePlayerInfo::Instance().p_perkList());
        });
}

// ---- The skin list ----

void QeUIL_GameWaitingPart_TeamRoom::OnClick_Tab_Skin()
{
    if (_isReady)
        return;
    // The list is switched before the request, so the view appears at once and keeps its former
    // rows until the answer fills it.
    ShowLists(false);
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    CharacterApi::RequestCharacterSkinList(p_enterCharacterClass,
                                           [self](std::shared_ptr<CharacterApi::SkinsResult> result)
                                           {
                                               QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
                                               if (part == nullptr || result == nullptr)
                                                   return;
                                               // The skins are moved out of the result, so nothing
                                               // after this may read result->skins. _skins shares
                                               // ownership of the list given to the view.
                                               part->_skins = std::make_shared<std::vector<M::CharacterSkin>>(
                                                   std::move(result->skins));
                                               if (QeUIScrollView* view = part->_skinScrollView.Get())
                                                   view->SetData(part->_skins);
                                           });
}

void QeUIL_GameWaitingPart_TeamRoom::OnClick_Tab_Character()
{
    if (_isReady)
        return;
    ShowLists(true);
    // Fetches the list again, which brings the entered character to the front with its chosen
    // skin, and starts no new count.
    SetTime(0);
}

void QeUIL_GameWaitingPart_TeamRoom::ShowLists(bool characters)
{
    // The two views are switched in opposite directions, so one list shows at a time. The owner
    // objects are toggled, and a missing view does not keep the other from switching.
    if (QeUIScrollView* view = _characterScrollView.Get())
        view->Owner()->SetActive(characters);
    if (QeUIScrollView* view = _skinScrollView.Get())
        view->Owner()->SetActive(!characters);
}

void QeUIL_GameWaitingPart_TeamRoom::SelectSkin(QeUIL_GameWaiting_TeamRoom_Skin_Item* cell)
{
    if (_isReady || cell == nullptr)
        return;
    const int32_t skinType = cell->GetSkinCode();
    // Read from the cell here, whereas SelectCharacter takes this flag from the owned skin's
    // record.
    const bool isActiveLive2d = cell->IsActiveLive2D();
    const int32_t characterClass = p_enterCharacterClass;
    // The grade goes with the skin; without the player's character of the class there is none to
    // send, and nothing changes.
    const auto& characters = QePlayerInfo::Instance().p_characters;
    const M::Character* character = nullptr;
    if (characters)
    {
        const auto found =
            std::find_if(characters->begin(), characters->end(),
                         [&](const M::Character& c) { return c.characterClass == characterClass; });
        character = found != characters->end() ? &*found : nullptr;
    }
    // Checked before p_enterSkinCode is written, so a refused tap leaves both the entered skin and
    // the focus as they were.
    if (character == nullptr)
    {
        QeLogger::LogWarning(
            "[QeUIL_GameWaitingPart_TeamRoom] SelectSkin: the player has no character of class {0}",
            characterClass);
        return;
    }
    const int32_t grade = static_cast<int32_t>(character->characterGrade);
    p_enterSkinCode = skinType;
    RefreshSkinFocus();

    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaitingPart_TeamRoom] no match socket: the skin is not sent");
        return;
    }
    const std::array<int32_t, 3> perks = MyPerks();
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    socket->ChangeEnterCharacter(
        characterClass, skinType, grade, MyPotentialSkillId(), isActiveLive2d, perks[0], perks[1], perks[2],
        [self, skinType]
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr)
                return;
            part->p_enterSkinCode = skinType;
            part->RefreshSkinFocus();
            part->SetData_Player(MyUserNum(), part->p_enterCharacterClass, skinType, 0, MyPotentialSkillId(),
                                 QePlayerInfo::Instance().p_perkList());
        });
}

// ---- Team slots ----

QeUIL_GameWaiting_TeamRoom_Player_Item* QeUIL_GameWaitingPart_TeamRoom::p_teamPlayer(size_t slot) const
{
    // Null for an index past the end, for a slot missing from the layout, and for any index before
    // Bind has filled the list.
    return slot < _teamPlayers.size() ? _teamPlayers[slot].Get() : nullptr;
}

QeUIL_GameWaiting_TeamRoom_Player_Item* QeUIL_GameWaitingPart_TeamRoom::SlotOf(int64_t userNum) const
{
    // The first match wins. Slots missing from the layout are skipped, and a user of another team
    // normally ends at null, which makes the callers do nothing.
    for (const auto& slot : _teamPlayers)
        if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = slot.Get();
            item != nullptr && item->IsSamePlayer(userNum))
            return item;
    return nullptr;
}

void QeUIL_GameWaitingPart_TeamRoom::SetData(
    const std::vector<M::Character>& myTeam, int32_t myTeamNumber,
    const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
    const engine::OrderedMap<int64_t, int32_t>& titleList)
{
    Bind();
    // JoinTeamPlayer compares against this number, so it has to be set before joins are handled;
    // until then it is 0.
    _myTeamNumber = myTeamNumber;
    // Without an entered character the previous class and skin stay as they are.
    if (const auto& entered = QePlayerInfo::Instance().p_enterCharacter)
    {
        p_enterCharacterClass = entered->characterClass;
        p_enterSkinCode = entered->activeCharacterSkinType;
    }
    // Runs over the slots, not the team: with two players slot 2 is cleared, and a fourth player
    // would have no slot and be left out.
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        if (slot < myTeam.size())
        {
            const M::Character& player = myTeam[slot];
            const std::vector<int32_t>* perks = perkList.Find(player.userNum);
            const int32_t* title = titleList.Find(player.userNum);
            // A player without an entry in the perk list gets no perk icon or name, and one
            // without a title entry gets title 0.
            SetData_Player(slot, player, perks != nullptr ? std::optional(*perks) : std::nullopt,
                           title != nullptr ? *title : 0);
        }
        else if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = p_teamPlayer(slot))
            item->Clear();
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // Asked for after the slots are filled, because ReadyPlayer finds a slot by the user number
    // stored in it. Without a socket the slots are filled but no ready marks are fetched.
    socket->TeamReadyStatus(
        [self](const engine::OrderedMap<int64_t, bool>& status)
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr)
                return;
            for (const auto& [userNum, ready] : status)
                if (ready)
                    part->ReadyPlayer(userNum, true);
        });
}

std::pair<std::string, std::string>
QeUIL_GameWaitingPart_TeamRoom::SlotPerk(int64_t userNum,
                                         const std::optional<std::vector<int32_t>>& perkIdList) const
{
    if (!perkIdList || perkIdList->empty())
        return {};
    // For the local user the list above only decides whether a perk shows at all; icon and name
    // come from the shown preset. The name is the preset's own, while a team-mate's slot gets the
    // title of the perk.
    if (userNum == MyUserNum())
    {
        const PerkApi::PerkPreset* preset = ShownPreset();
        const PerkData* main = preset != nullptr ? PerkPresetTables::GetPerkData(*preset) : nullptr;
        if (main == nullptr)
            return {};
        return {main->GetPerkIconName_Main(), preset->GetName()};
    }
    // Only the first entry is shown, which is the main perk in the list's order.
    const PerkData* perk = GameDB::TableOf(GameDB::perk).GetPerkData(perkIdList->front());
    if (perk == nullptr)
        return {};
    return {perk->GetPerkIconName_Main(), perk->GetPerkTitle_Main()};
}

void QeUIL_GameWaitingPart_TeamRoom::SetData_Player(size_t slot, const M::Character& character,
                                                    const std::optional<std::vector<int32_t>>& perkIdList,
                                                    int32_t title)
{
    Bind();
    QeUIL_GameWaiting_TeamRoom_Player_Item* item = p_teamPlayer(slot);
    if (item == nullptr)
        return;
    // A copy, because the local player's potential skill is replaced by the one active now, which
    // the team record may not hold.
    M::Character player = character;
    if (player.userNum == MyUserNum())
        player.potentialSkillId = MyPotentialSkillId();
    auto [perkIconName, perkName] = SlotPerk(player.userNum, perkIdList);
    QeUIL_GameWaiting_TeamRoom_Player_Item::PlayerData data;
    data.userNumber = player.userNum;
    data.skinType = player.activeCharacterSkinType;
    data.skinName = GameDB::TableOf(GameDB::character).GetCharacterName(player.characterClass);
    data.nickname = player.userNickname;
    data.potentialData = PotentialData(player.potentialSkillId);
    data.titleId = title;
    data.perkIconName = std::move(perkIconName);
    data.perkName = std::move(perkName);
    item->SetData(data);
}

void QeUIL_GameWaitingPart_TeamRoom::SetData_Player(int64_t userNum, int32_t characterClass,
                                                    int32_t activeSkinType, int32_t /*grade*/,
                                                    int32_t potentialSkillId,
                                                    const std::optional<std::vector<int32_t>>& perkIdList)
{
    QeUIL_GameWaiting_TeamRoom_Player_Item* item = SlotOf(userNum);
    if (item == nullptr)
        return;
    // The slot is changed piece by piece and not through SetData, so the nickname and title from
    // the first filling stay.
    item->SetCharacterTexture(activeSkinType);
    item->SetSkinName(GameDB::TableOf(GameDB::character).GetCharacterName(characterClass));
    // A plain row pointer is enough here, as the icon and name are read at once. The slot-filling
    // overload hands over an owning pointer because the slot may keep it.
    const SkillData* potential = GameDB::TableOf(GameDB::skill).Find(potentialSkillId);
    item->SetPotential(potential != nullptr ? potential->GetIconSprite() : std::string(),
                       potential != nullptr ? potential->GetName() : std::string());
    // Comes before the local-user check, so an empty list hides the perk of the local player as
    // well.
    if (!perkIdList || perkIdList->empty())
    {
        item->ActivePerk(false);
        return;
    }
    // The local perk is the chosen set's, shown by SetPerk_My.
    if (userNum == MyUserNum())
        return;
    // The screen gets the whole perk list, while the slot below shows just the first entry.
    if (QeUIL_GameWaiting* screen = Screen(p_scene()))
        screen->SetPerk(userNum, *perkIdList);
    // An id without a row leaves the perk shown before in place.
    if (const PerkData* perk = GameDB::TableOf(GameDB::perk).GetPerkData(perkIdList->front()))
        item->SetPerk(perk->GetPerkIconName_Main(), perk->GetPerkTitle_Main());
}

void QeUIL_GameWaitingPart_TeamRoom::JoinTeamPlayer(const M::Character& character,
                                                    const std::optional<std::vector<int32_t>>& perkIdList,
                                                    int32_t title)
{
    Bind();
    if (character.teamNumber != _myTeamNumber)
        return;
    for (size_t slot = 0; slot < _teamPlayers.size(); ++slot)
    {
        QeUIL_GameWaiting_TeamRoom_Player_Item* item = _teamPlayers[slot].Get();
        // IsDirty tells a filled slot from an empty one. Slots missing from the layout are passed
        // over, and when none is free the player is not shown.
        if (item != nullptr && !item->IsDirty())
        {
            SetData_Player(slot, character, perkIdList, title);
            return;
        }
    }
}

void QeUIL_GameWaitingPart_TeamRoom::ExitPlayer(const M::Character& character)
{
    // No team check is needed: a player of another team has no slot here, so SlotOf finds nothing.
    if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = SlotOf(character.userNum))
        item->Clear();
}

void QeUIL_GameWaitingPart_TeamRoom::ReadyPlayer(int64_t userNum, bool /*isReady*/)
{
    if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = SlotOf(userNum))
        item->ActiveReady(true);
}

void QeUIL_GameWaitingPart_TeamRoom::SetPerk_My(const PerkApi::PerkPreset& preset)
{
    QeUIL_GameWaiting_TeamRoom_Player_Item* item = SlotOf(MyUserNum());
    if (item == nullptr)
        return;
    const PerkData* main = PerkPresetTables::GetPerkData(preset);
    // A preset whose main perk has no row still shows its name, with an empty icon. SlotPerk
    // differs here and leaves both empty.
    item->SetPerk(main != nullptr ? main->GetPerkIconName_Main() : std::string(), preset.GetName());
}

void QeUIL_GameWaitingPart_TeamRoom::ShowAllReady()
{
    // Marks each slot present in the layout, whether or not a player is in it.
    for (const auto& slot : _teamPlayers)
        if (QeUIL_GameWaiting_TeamRoom_Player_Item* item = slot.Get())
            item->ActiveReady(true);
}

// ---- Ready and start ----

void QeUIL_GameWaitingPart_TeamRoom::OnClick_Btn_Ready()
{
    if (_isReady)
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaitingPart_TeamRoom] no match socket: ready is not sent");
        return;
    }
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // Nothing changes on the tap itself: the button turns grey and the choices lock when the
    // answer arrives, so a character or skin can still be picked until then.
    socket->TeamReady(
        [self](bool wasStarted)
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr)
                return;
            part->ReadyGame();
            // True lets a running RemainTime finish at its next pass. With false the player is
            // ready and the count goes on.
            part->_isAllReady = wasStarted;
            if (wasStarted)
            {
                part->ShowAllReady();
                part->StartGame();
            }
        });
}

void QeUIL_GameWaitingPart_TeamRoom::ReadyGame()
{
    // From here on the tabs, both lists and the ready button ignore taps; SetTime is what lifts
    // this again.
    _isReady = true;
    ShowReadyButton(true);
}

void QeUIL_GameWaitingPart_TeamRoom::StartGame()
{
    // Keeps RemainTime from writing seconds over the notice set below.
    _isStarting = true;
    const std::string notice = LocalizationDB::Dynamic("곧 게임이 시작됩니다.");
    // The square brackets are label markup: the first opens red as RRGGBBAA and [-] ends it. If
    // formatting fails, the notice shows without colour.
    SetRemainTimeText(engine::TryFormat("[FF0000FF]{0}[-]", notice).value_or(notice));
}

void QeUIL_GameWaitingPart_TeamRoom::ShowReadyButton(bool ready)
{
    // Grey means ready. Sprite and label are handled apart, so a layout lacking one still updates
    // the other.
    if (engine::ui::UISprite* sprite = _readyButtonSprite.Get())
        sprite->SetGrey(ready);
    if (engine::ui::UILabel* label = _readyButtonLabel.Get())
        label->SetText(LocalizationDB::Dynamic(ready ? "준비완료" : "준비"));
}

void QeUIL_GameWaitingPart_TeamRoom::SetRemainTimeText(const std::string& text)
{
    if (engine::ui::UILabel* label = _remainTimeLabel.Get())
        label->SetText(text);
}

std::string QeUIL_GameWaitingPart_TeamRoom::p_remainTimeText() const
{
    // Reads the text back from the label itself; an empty string can also mean that the layout has
    // no such label.
    const engine::ui::UILabel* label = _remainTimeLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

std::string QeUIL_GameWaitingPart_TeamRoom::p_readyButtonText() const
{
    const engine::ui::UILabel* label = _readyButtonLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

bool QeUIL_GameWaitingPart_TeamRoom::p_isReadyButtonGrey() const
{
    const engine::ui::UISprite* sprite = _readyButtonSprite.Get();
    // False also when the sprite is missing, so p_isReady is the one to ask for the state itself.
    return sprite != nullptr && sprite->IsGrey();
}
