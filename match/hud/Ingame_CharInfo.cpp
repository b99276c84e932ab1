/*
 * Binds the character panel to its layout, fills it from the player's record and turns clicks on
 * it into actions. Awake looks the parts up by path once and keeps them as refs that are tested at
 * use, so a missing part costs a warning or a skipped step. Opening writes a full snapshot from
 * the player context, after which bus events overwrite single values until the panel closes. Slot
 * clicks travel the other way: the button's option number becomes an item type, and that type
 * finds the slot for the popup or the worn item to take off. The row and slot tables tie array
 * positions to layout names, so tables and template have to change together.
 */
#include "match/hud/Ingame_CharInfo.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/MasteryRankExtension.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/CharInfoEquipItem.h"
#include "match/hud/CharInfo_ItemPopup.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo_Research.h"
#include "match/hud/Ingame_CharInfo_Stat.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/PlayMode.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <cmath>
#include <utility>

namespace M = Varnholt::Model;

namespace
{
// The seven mastery rows, in their order on the panel.
constexpr std::array<QeE_WEAPON_TYPE, Ingame_CharInfo::kMasteryRows> kMasteryRowTypes{
    QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::THROW, QeE_WEAPON_TYPE::BLUNT, QeE_WEAPON_TYPE::BOW,
    QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::GUN,   QeE_WEAPON_TYPE::STAB};

// One line of the slot table. Its position carries meaning: index 0 is option number 1 and the
// layout object "Info/Equip_1", so reordering the lines moves item types to other slots.
struct SlotRow
{
    ItemType type;
    // Compared as a whole and case-sensitively in SlotOfKeyNode.
    const char* keyNode;
};
// Slot option numbers 1 to 6.
constexpr std::array<SlotRow, Ingame_CharInfo::kSlotCount> kSlots{{{ItemType::WEAPON, "weapon"},
                                                                   {ItemType::ARM_PROTECTOR, "arm"},
                                                                   {ItemType::TRINKET, "trinket"},
                                                                   {ItemType::HEAD_PROTECTOR, "head"},
                                                                   {ItemType::CHEST_PROTECTOR, "cloth"},
                                                                   {ItemType::LEG_PROTECTOR, "leg"}}};
// The equipable item types from the highest number down, the order the slots are refreshed in.
constexpr std::array<ItemType, Ingame_CharInfo::kSlotCount> kRefreshOrder{
    ItemType::WEAPON,         ItemType::TRINKET,         ItemType::LEG_PROTECTOR,
    ItemType::HEAD_PROTECTOR, ItemType::CHEST_PROTECTOR, ItemType::ARM_PROTECTOR};

// This too is a lookup key: OnOpen passes it through LocalizationDB::Dynamic, so rewording it here
// would ask the table for a different entry.
constexpr const char* kTitleKey = "내 상태를 살펴볼까";
// The layout's label holds this key, not a text: the table gives the player's language.
constexpr const char* kGiveUpKey = "포기";
constexpr const char* kTeamGiveUpKey = "팀전에서는 게임을 포기할 수 없습니다.";
// Filled with a mastery id: id 12 gives "rank_option/12", and SetVeteran gets the following
// grade's text from "rank_option/13".
constexpr const char* kRankOptionKey = "rank_option/{0}";

// A null start, a missing object and an object without the component all end in the same warning
// and an empty ref. That lets BindParts go on when a whole branch such as "Info" is absent: each
// lookup below it warns and the panel still comes up.
template <class T> engine::Ref<T> PartAt(engine::SceneObject* from, std::string_view path)
{
    engine::SceneObject* child = from != nullptr ? from->Find(path) : nullptr;
    T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (component == nullptr)
        QeLogger::LogWarning("[Ingame_CharInfo] no '{0}' of the expected kind; the panel goes without it", path);
    return engine::Ref<T>(component);
}

// The counterpart of PartAt for nodes that are switched on and off or serve as the start of
// further lookups, where no component is needed.
engine::Ref<engine::SceneObject> ObjectAt(engine::SceneObject* from, std::string_view path)
{
    engine::SceneObject* child = from != nullptr ? from->Find(path) : nullptr;
    if (child == nullptr)
        QeLogger::LogWarning("[Ingame_CharInfo] no '{0}'; the panel goes without it", path);
    return engine::Ref<engine::SceneObject>(child);
}

// The text is dropped without a log line when the label is gone, because PartAt has already warned
// about a label that was missing at binding.
void SetText(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}

// Cut towards zero, in decimal.
std::string WholeText(float value)
{
    // Converting NaN or infinity to an integer is undefined behaviour, so both show as "0" before
    // the cast is reached. Finite values lose their fraction: 37.9 gives "37" and -0.5 gives "0".
    if (!std::isfinite(value))
        return "0";
    return std::to_string(static_cast<int64_t>(std::trunc(value)));
}

// Null outside a match, so callers test the result. It is fetched anew on each use and not kept in
// a member, which avoids holding a pointer beyond the match.
PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

// Without a match this is false, which leaves the give-up button enabled in _Awake.
bool IsTeamMatch()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

template <class T> void RegisterOnce(const char* name)
{
    // The name test makes RegisterComponents repeatable: a second call finds the names present and
    // registers nothing.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

// ---- Tables ----

int32_t Ingame_CharInfo::MasteryRowOf(QeE_WEAPON_TYPE weaponType)
{
    // The index found is the panel row and also the layout number minus one: BOW is at index 3,
    // and its labels are "Label_TypeStat_04" and "Label_Type_04".
    for (size_t i = 0; i < kMasteryRowTypes.size(); ++i)
        if (kMasteryRowTypes[i] == weaponType)
            return static_cast<int32_t>(i);
    return -1;
}

ItemType Ingame_CharInfo::SlotItemType(int32_t select)
{
    // The range test has to precede the cast, since 0 or a negative number would wrap to a huge
    // index. Inside the range, 3 reads index 2 and gives TRINKET.
    if (select < 1 || select > kSlotCount)
        return ItemType::NONE;
    return kSlots[static_cast<size_t>(select - 1)].type;
}

int32_t Ingame_CharInfo::SlotOf(ItemType type)
{
    // The inverse of SlotItemType: HEAD_PROTECTOR sits at index 3 and gives 4. Option numbers
    // start at 1, which leaves 0 free to mean that the type has no slot.
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (kSlots[i].type == type)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

int32_t Ingame_CharInfo::SlotOfKeyNode(std::string_view node)
{
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (node == kSlots[i].keyNode)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

void Ingame_CharInfo::RegisterComponents()
{
    RegisterOnce<CharInfoEquipItem>("CharInfoEquipItem");
    RegisterOnce<Ingame_CharInfo_Stat>("Ingame_CharInfo_Stat");
    RegisterOnce<Ingame_CharInfo_Research>("Ingame_CharInfo_Research");
    RegisterOnce<CharInfo_ItemPopup>("CharInfo_ItemPopup");
}

// ---- Life ----

void Ingame_CharInfo::_Awake()
{
    SetOption(PanelOptions::Closable);
    // The give-up lines at the end of this method read refs that are bound here, so binding has to
    // come first.
    BindParts();
    BindSlots();
    BindButtons();
    if (Ingame::inst != nullptr)
    {
        // The handler captures a ref and not the bare this pointer, so an event that arrives after
        // the panel is gone finds null and does nothing. Unlike the handlers made in OnOpen, this
        // one stays subscribed while the panel is closed.
        engine::Ref<Ingame_CharInfo> self(this);
        _familiarity = Ingame::inst->eventManager().OnUpdateEquipFamiliarity.Subscribe(
            [self](QeE_WEAPON_TYPE type, float value)
            {
                if (Ingame_CharInfo* panel = self.Get())
                    panel->OnFamiliarityUpdated(type, value);
            });
    }
    // The mode is read once, at awake. A team match disables the button and shows the block
    // object; other modes do the reverse.
    const bool team = IsTeamMatch();
    if (TessTweenButton* button = giveupButton.Get())
        button->isEnable(!team, true);
    if (engine::SceneObject* block = blockTooltipButton.Get())
        block->SetActive(team);
}

void Ingame_CharInfo::_OnDestroy()
{
    if (Ingame::inst != nullptr)
        _familiarity.Cancel();
    // Covers a panel that is destroyed while still open.
    _openHandlers.clear();
}

void Ingame_CharInfo::BindParts()
{
    engine::SceneObject* owner = Owner();
    labelTitle = PartAt<engine::ui::UILabel>(owner, "Label_Title");
    FullCharacter = PartAt<SkinRenderer>(owner, "SkinRenderer");
    // The paths that follow are relative to this node. If it is missing, `in` is null and each
    // lookup below it ends in a warning and an empty ref.
    info = ObjectAt(owner, "Info");
    engine::SceneObject* in = info.Get();
    NickName = PartAt<engine::ui::UILabel>(in, "Spr_NameBox/Label_UserName");
    Level = PartAt<engine::ui::UILabel>(in, "Spr_NameBox/Label_UserLevel");
    AttackValue = PartAt<engine::ui::UILabel>(in, "StatusInfo/Label_ValueAtk");
    DefenseValue = PartAt<engine::ui::UILabel>(in, "StatusInfo/Label_ValueDfn");
    Stance = PartAt<engine::ui::UILabel>(in, "StatusInfo/Label_ValueStance");
    StanceIcon = PartAt<engine::ui::UISprite>(in, "StatusInfo/Spr_IconStance");
    tooltipVeteran = ObjectAt(in, "SkillInfo/Tooltip_Veteran");
    mastery = ObjectAt(in, "SkillInfo/Tooltip_Veteran/Mastery");
    veteran = PartAt<engine::ui::UILabel>(in, "SkillInfo/Obj_Familiarity/Label_Veteran");
    sprFamiliarityType = PartAt<engine::ui::UISprite>(in, "SkillInfo/Obj_Familiarity/Spr_FamiliarityType");
    masteryExpProgress = PartAt<engine::ui::UIProgressBar>(in, "SkillInfo/Obj_Familiarity/Obj_ExpProgress");
    currnetMastery = PartAt<MasteryUI>(in, "SkillInfo/Obj_MasteryRank/Spr_CurrentRank/Obj_RankMark");
    lbCurrentMasteryOption =
        PartAt<engine::ui::UILabel>(in, "SkillInfo/Obj_MasteryRank/Spr_CurrentRank/Pn_Scroll/Label_Effect");
    nextMastery = PartAt<MasteryUI>(in, "SkillInfo/Obj_MasteryRank/Spr_NextRank/Obj_RankMark");
    lbNextMasteryOption =
        PartAt<engine::ui::UILabel>(in, "SkillInfo/Obj_MasteryRank/Spr_NextRank/Pn_Scroll/Label_Effect");
    // The layout counts from 1 with two digits: row 0 is "Label_TypeStat_01" and row 6 is
    // "Label_TypeStat_07". The same index is used for kMasteryRowTypes, so label order and table
    // order must agree.
    for (int32_t i = 0; i < kMasteryRows; ++i)
    {
        arrLabel_FamiliarityValue[static_cast<size_t>(i)] =
            PartAt<engine::ui::UILabel>(mastery.Get(), engine::Format("Label_TypeStat_{0:00}", i + 1));
        arrLabel_FamiliarityType[static_cast<size_t>(i)] =
            PartAt<engine::ui::UILabel>(mastery.Get(), engine::Format("Label_Type_{0:00}", i + 1));
    }
    stat = PartAt<Ingame_CharInfo_Stat>(owner, "Info/AbilityInfo");
    // Found by type among the children and not by path, so the layout may place it freely. Its
    // absence is not logged; SetCharInfo then skips the perks.
    research = engine::Ref<Ingame_CharInfo_Research>(owner->GetComponentInChildren<Ingame_CharInfo_Research>(true));
    giveupButton = PartAt<TessTweenButton>(owner, "Btn_GiveUp");
    giveupLabel = PartAt<engine::ui::UILabel>(owner, "Btn_GiveUp/Label");
    blockTooltipButton = ObjectAt(owner, "Btn_BlockGiveUp");
}

void Ingame_CharInfo::BindSlots()
{
    engine::Ref<Ingame_CharInfo> self(this);
    for (size_t i = 0; i < kSlots.size(); ++i)
    {
        // The table index plus one gives the object's name, so kSlots[0], the weapon, is looked
        // for at "Info/Equip_1".
        const std::string path = engine::Format("Info/Equip_{0}", i + 1);
        engine::SceneObject* slotObject = Owner()->Find(path);
        CharInfoEquipItem* slot = slotObject != nullptr ? slotObject->GetComponent<CharInfoEquipItem>() : nullptr;
        if (slot == nullptr)
        {
            QeLogger::LogWarning("[Ingame_CharInfo] no slot '{0}'; that item type shows nowhere", path);
            // The type gets no entry in Equipitems, so p_slot returns null for it and SetItemEquip
            // passes over it. Its two buttons are not wired either.
            continue;
        }
        Equipitems[kSlots[i].type] = engine::Ref<CharInfoEquipItem>(slot);
        // Both callbacks below read the option number from this component when clicked and do not
        // use the loop index. The number set in the layout therefore has to match the "Equip_"
        // number, or a click would act on another slot's item.
        engine::Ref<ButtonProperty> property(slotObject->GetComponent<ButtonProperty>());
        if (auto* button = slotObject->GetComponent<TessTweenButton>())
            button->SetClickCallback(
                [self, property]
                {
                    if (Ingame_CharInfo* panel = self.Get())
                        panel->OnClickEquipedItem(property.Get());
                });
        // The take-off button is a child of the slot but hands over the slot's own property, so
        // one option number serves both buttons.
        engine::SceneObject* release = slotObject->Find("Spr_Button");
        if (auto* button = release != nullptr ? release->GetComponent<TessTweenButton>() : nullptr)
            button->SetClickCallback(
                [self, property]
                {
                    if (Ingame_CharInfo* panel = self.Get())
                        panel->OnClickReleaseItem(property.Get());
                });
    }
}

void Ingame_CharInfo::BindButtons()
{
    engine::Ref<Ingame_CharInfo> self(this);
    // Takes the handler as a member function pointer so both buttons share the same liveness test.
    // A missing object or button is passed over without a warning.
    auto bind = [&](engine::SceneObject* object, void (Ingame_CharInfo::*press)())
    {
        if (auto* button = object != nullptr ? object->GetComponent<TessTweenButton>() : nullptr)
            button->SetClickCallback(
                [self, press]
                {
                    if (Ingame_CharInfo* panel = self.Get())
                        (panel->*press)();
                });
    };
    bind(Owner()->Find("Btn_GiveUp"), &Ingame_CharInfo::OnClickGiveUp);
    bind(Owner()->Find("Info/SkillInfo/Obj_Familiarity"), &Ingame_CharInfo::OnClickVeteranTooltip);
}

void Ingame_CharInfo::OnOpen()
{
    SubscribeOpenHandlers();
    PlayerContext* player = Player();
    // Turns the optional record into a pointer, null when there is no player or no record.
    // SetCharInfo then resets the stat list and leaves the other texts as they were.
    SetCharInfo(player != nullptr && player->fieldCharacter ? &*player->fieldCharacter : nullptr);
    EquipItemUpdate(player != nullptr ? player->GetEquipments() : nullptr, true);
    SetText(labelTitle, LocalizationDB::Dynamic(kTitleKey));
    SetText(giveupLabel, LocalizationDB::Dynamic(kGiveUpKey));
    // SetCharInfo fills the seven grade rows but not the mastery box, so the box for the weapon in
    // use is filled separately here.
    if (player != nullptr)
        SetVeteran(player->GetEquipFamiliarity());
    SetTooltipShown(false);
}

void Ingame_CharInfo::OnClose()
{
    if (Ingame::inst != nullptr)
        _openHandlers.clear();
    SetTooltipShown(false);
}

void Ingame_CharInfo::SubscribeOpenHandlers()
{
    // Dropping the old set first means that opening twice without a close in between does not make
    // the handlers run twice.
    _openHandlers.clear();
    if (Ingame::inst == nullptr)
        return;
    IngameEventManager& events = Ingame::inst->eventManager();
    engine::Ref<Ingame_CharInfo> self(this);
    // Wraps a call so that it runs only while the ref still finds the panel. The generic parameter
    // pack lets one wrapper fit events with different signatures, and each call picks the
    // arguments it needs.
    auto with = [self](auto call)
    {
        return [self, call](auto... args)
        {
            if (Ingame_CharInfo* panel = self.Get())
                call(*panel, args...);
        };
    };
    _openHandlers.push_back(events.OnEquipmentsUpdated.Subscribe(
        with([](Ingame_CharInfo& p, const M::Equipments* e) { p.OnEquipmentsUpdated(e); })));
    // The event also carries two further values, which are ignored because this panel shows the
    // level alone.
    _openHandlers.push_back(events.OnUpdateCharacterLevelAndExp.Subscribe(
        with([](Ingame_CharInfo& p, int32_t level, float, bool) { p.SetCharacterLevel(level); })));
    _openHandlers.push_back(events.OnUpdateCharacterOffenceAndDeffence.Subscribe(
        with([](Ingame_CharInfo& p, float offence, float defence)
             {
                 p.SetAtkValue(offence);
                 p.SetDfnValue(defence);
             })));
    _openHandlers.push_back(events.OnUpdateHealthStatus.Subscribe(
        with([](Ingame_CharInfo& p, M::HealthStatus status) { p.SetStatus(status); })));
    // The two animation events differ in what the name means: here it is a state to play on the
    // renderer, in the next one a trigger to set on its animator.
    _openHandlers.push_back(events.OnAnimationUpdate.Subscribe(
        with([](Ingame_CharInfo& p, std::string name) { p.PlayMotion(name); })));
    _openHandlers.push_back(events.OnAnimationSetTrigger.Subscribe(
        with([](Ingame_CharInfo& p, std::string name) { p.PlayTrigger(name); })));
}

// ---- The character ----

void Ingame_CharInfo::SetCharInfo(const M::FieldCharacter* character)
{
    // Done before the null test, so the list is reset even when there is no character to show.
    if (Ingame_CharInfo_Stat* list = stat.Get())
        list->Reset();
    if (character == nullptr)
        return;
    // A record without ability data leaves attack, defence and level at their previous texts.
    if (character->characterAbility)
    {
        SetAtkValue(character->characterAbility->offence);
        SetDfnValue(character->characterAbility->defence);
        SetCharacterLevel(character->characterAbility->level);
    }
    SetText(NickName, character->userNickname);
    SetStance(character->characterStance);
    const BattleDB& battle = GameDB::TableOf(GameDB::battle);
    for (size_t i = 0; i < kMasteryRowTypes.size(); ++i)
    {
        const QeE_WEAPON_TYPE type = kMasteryRowTypes[i];
        // The grade shown is derived from the familiarity value through the rank table, for each
        // weapon kind in turn.
        const CharacterMasteryRankData& rank =
            battle.GetMasteryRankDataByWeaponType(type, character->GetFamiliarity(type));
        SetText(arrLabel_FamiliarityValue[i], VeteranGradeExtension::GetName(rank.grade));
        SetText(arrLabel_FamiliarityType[i], WeaponTypeLookups::GetName(type));
    }
    // The skin is set once in the panel's life and later openings keep it. The flag is raised only
    // when a renderer was there, so a call without one leaves the skin for a later call.
    if (SkinRenderer* renderer = FullCharacter.Get(); renderer != nullptr && !isInitSkin)
    {
        renderer->SetSkin(character->activeCharacterSkinType, character->activeLive2D, false, true);
        isInitSkin = true;
    }
    SetColorEquipedFamiliarityText();
    SetStatus(character->characterHealthStatus);
    if (Ingame_CharInfo_Stat* list = stat.Get())
    {
        // The list sorts what it is given; the player's record keeps its own order.
        std::optional<std::vector<ItemBaseStat>> properties = character->properties;
        list->UpdateStat(properties ? &*properties : nullptr);
    }
    if (Ingame_CharInfo_Research* perks = research.Get())
        perks->SetData(character->perkIdList);
    // Three cases: without a casting UI the figure is sent to idle, while resting it plays the
    // rest motion, and otherwise its present motion is left alone.
    CastingUI* casting = CastingUI::Instance();
    if (casting == nullptr)
        PlayTrigger("idle");
    else if (casting->GetRestStatus(false))
        PlayMotion("E_rest");
}

// Fills the mastery box for one weapon kind. The grade selects a rank row; the row's id builds the
// option text keys, and the row together with the raw familiarity gives the progress bar. Without
// a player or a field character the box keeps what it showed.
void Ingame_CharInfo::SetVeteran(QeE_WEAPON_TYPE weaponType)
{
    PlayerContext* player = Player();
    if (player == nullptr || !player->fieldCharacter)
        return;
    const M::FieldCharacter& character = *player->fieldCharacter;
    const VeteranGrade grade = M::FieldCharacterLookups::GetVeteranGradeByWeaponType(character, weaponType);
    SetText(veteran, WeaponTypeLookups::GetName(weaponType));
    if (engine::ui::UISprite* icon = sprFamiliarityType.Get())
        icon->SetSpriteName(WeaponTypeExtension::GetIconName(weaponType));
    const CharacterMasteryRankData& rank =
        GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(weaponType, grade);
    const QeE_WEAPON_TYPE inUse = player->GetEquipFamiliarity();
    if (MasteryUI* current = currnetMastery.Get())
        current->UpdateRank(rank, inUse, 0);
    SetText(lbCurrentMasteryOption, LocalizationDB::Dynamic(engine::Format(kRankOptionKey, rank.masteryId)));
    // SS is the top grade with nothing after it, so the next mark is set to NONE and its text is
    // emptied.
    if (grade == VeteranGrade::SS)
    {
        if (MasteryUI* next = nextMastery.Get())
            next->UpdateRank(VeteranGrade::NONE, inUse, 0);
        SetText(lbNextMasteryOption, {});
    }
    else
    {
        // Adding one relies on the grades being numbered consecutively upwards. The text below
        // makes the same demand on the mastery ids: the row that follows a grade within a weapon
        // kind must have the next id.
        if (MasteryUI* next = nextMastery.Get())
            next->UpdateRank(static_cast<VeteranGrade>(static_cast<int32_t>(grade) + 1), inUse, 0);
        SetText(lbNextMasteryOption, LocalizationDB::Dynamic(engine::Format(kRankOptionKey, rank.masteryId + 1)));
    }
    if (engine::ui::UIProgressBar* bar = masteryExpProgress.Get())
        bar->SetValue(MasteryRankExtension::GetLevelUpPercent(rank, character.GetFamiliarity(weaponType)));
}

// Repaints all seven rows on each call, so the earlier highlight goes back to grey without having
// to be remembered. With BLADE in use, both labels of row 4 turn orange and the other six rows get
// kRowGrey.
void Ingame_CharInfo::SetColorEquipedFamiliarityText()
{
    PlayerContext* player = Player();
    // A kind without a row of its own (none, blade-and-stab, random) highlights none.
    const int32_t inUse = player != nullptr ? MasteryRowOf(player->GetEquipFamiliarity()) : -1;
    const engine::Color orange = engine::Color::FromRgba32(GlobalConfig::color32_Orange);
    for (int32_t i = 0; i < kMasteryRows; ++i)
    {
        const engine::Color color = i == inUse ? orange : kRowGrey;
        for (const auto* labels : {&arrLabel_FamiliarityValue, &arrLabel_FamiliarityType})
            if (engine::ui::UILabel* label = (*labels)[static_cast<size_t>(i)].Get())
                label->SetColor(color);
    }
}

void Ingame_CharInfo::SetAtkValue(float value)
{
    SetText(AttackValue, WholeText(value));
}

void Ingame_CharInfo::SetDfnValue(float value)
{
    SetText(DefenseValue, WholeText(value));
}

void Ingame_CharInfo::SetCharacterLevel(int32_t level)
{
    SetText(Level, engine::Format("Lv.{0}", level));
}

void Ingame_CharInfo::SetStance(CharacterStance stance)
{
    // Both stay null for any stance other than the two below. The text is then emptied, while the
    // icon keeps its last sprite because there is no name to set.
    const char* key = nullptr;
    const char* sprite = nullptr;
    if (stance == CharacterStance::AVOID)
    {
        key = "회피";
        sprite = "Ingame_Main_Icon_Stance_Evasion";
    }
    else if (stance == CharacterStance::BATTLE)
    {
        key = "전투";
        sprite = "Ingame_Main_Icon_Stance_Attack";
    }
    SetText(Stance, key != nullptr ? LocalizationDB::Dynamic(key) : std::string());
    if (engine::ui::UISprite* icon = StanceIcon.Get(); icon != nullptr && sprite != nullptr)
        icon->SetSpriteName(sprite);
}

void Ingame_CharInfo::SetStatus(M::HealthStatus healthStatus)
{
    SkinRenderer* renderer = FullCharacter.Get();
    if (renderer == nullptr)
        return;
    // The status number is turned into a share of health by taking its reciprocal: 1 gives 1.0, 2
    // gives 0.5 and 4 gives 0.25. Zero or less counts as full health, which also avoids dividing
    // by zero.
    const int32_t band = static_cast<int32_t>(healthStatus);
    renderer->UpdateHealthStatus(band > 0 ? 1.0f / static_cast<float>(band) : 1.0f);
}

void Ingame_CharInfo::PlayMotion(const std::string& stateName)
{
    if (SkinRenderer* renderer = FullCharacter.Get())
        renderer->PlayMotion(stateName, 0.0f);
}

void Ingame_CharInfo::PlayTrigger(const std::string& triggerName)
{
    // Triggers belong to the animated model; a flat picture has no animator and ignores them.
    SkinRenderer* renderer = FullCharacter.Get();
    if (engine::Animator* animator = renderer != nullptr ? renderer->CurrentAnimator() : nullptr)
        animator->SetTrigger(triggerName);
}

// ---- Buttons ----

void Ingame_CharInfo::OnClickGiveUp()
{
    // Tested here as well, although _Awake disables the button in a team match, so a call that
    // does not come from the button gets the same refusal.
    if (IsTeamMatch())
    {
        if (QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
            box->ShowMessage(LocalizationDB::Dynamic(kTeamGiveUpKey), QeE_MESSAGE_BOX_TYPE::OK);
        else
            QeLogger::LogWarning("[Ingame_CharInfo] no message box for the team give-up refusal");
        return;
    }
    // The give-up popup belongs to the basic HUD; without that HUD the click has no effect.
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->OnPopupGiveup();
}

void Ingame_CharInfo::OnClickVeteranTooltip()
{
    SetTooltipShown(!p_tooltipShown());
}

void Ingame_CharInfo::OnClickBackKey()
{
    // The back key undoes one layer at a time: the first press hides the tooltip, the next one
    // closes the panel.
    if (p_tooltipShown())
        SetTooltipShown(false);
    else
        close();
}

void Ingame_CharInfo::SetTooltipShown(bool shown)
{
    // SetActive is called only when the state really changes, so OnOpen and OnClose can ask for
    // hidden without checking first.
    if (engine::SceneObject* tooltip = tooltipVeteran.Get(); tooltip != nullptr && tooltip->ActiveSelf() != shown)
        tooltip->SetActive(shown);
}

// ---- Bus ----

void Ingame_CharInfo::OnEquipmentsUpdated(const M::Equipments* equipments)
{
    QeLogger::LogTrace("Ingame_CharInfo", "OnEquipmentsUpdated", "");
    // On this event null means that nothing is worn, so the slots are emptied. EquipItemUpdate by
    // itself ignores null and would leave the old items showing.
    if (equipments == nullptr)
    {
        ClearEquipments();
        return;
    }
    EquipItemUpdate(equipments, true);
    // A new weapon can change the kind in use, so the highlight and the mastery box follow the
    // slots. Both take the kind from the player context and not from `equipments`, so the context
    // has to be up to date when the event is raised.
    SetColorEquipedFamiliarityText();
    if (PlayerContext* player = Player())
        SetVeteran(player->GetEquipFamiliarity());
}

// The event's value is unnamed because SetVeteran reads the familiarity from the player's record,
// which must therefore hold the new value already. Changes to other weapon kinds are skipped, as
// the box shows the one in use.
void Ingame_CharInfo::OnFamiliarityUpdated(QeE_WEAPON_TYPE weaponType, float)
{
    PlayerContext* player = Player();
    if (player != nullptr && weaponType == player->GetEquipFamiliarity())
        SetVeteran(weaponType);
}

// ---- Slots ----

void Ingame_CharInfo::EquipItemUpdate(const M::Equipments* equipments, bool update)
{
    if (equipments == nullptr)
        return;
    // Visits all six types and not just the worn ones. A type without an item gets a default
    // FieldItem, which is how an item that was taken off disappears from its slot.
    for (ItemType type : kRefreshOrder)
    {
        const M::FieldItem* worn = equipments->GetEquipItem(static_cast<int32_t>(type));
        SetItemEquip(worn != nullptr ? *worn : M::FieldItem{}, type, update);
    }
}

void Ingame_CharInfo::SetItemEquip(const M::FieldItem& item, ItemType itemType, bool update)
{
    CharInfoEquipItem* slot = p_slot(itemType);
    if (slot == nullptr)
        return;
    slot->SetItemInfo(item, update);
    // Passed on for an empty weapon slot too, so the mark follows the present item and does not
    // linger from the former weapon.
    if (itemType == ItemType::WEAPON)
        slot->SetWeaponAlmostBroken(item.weaponAlmostBroken);
}

void Ingame_CharInfo::ClearEquipments()
{
    // Slots that are already empty are left alone; the others get a default item, as in
    // EquipItemUpdate.
    for (const auto& [type, ref] : Equipitems)
        if (CharInfoEquipItem* slot = ref.Get(); slot != nullptr && slot->IsEquip())
            slot->SetItemInfo(M::FieldItem{}, true);
}

void Ingame_CharInfo::OnClickEquipedItem(const ButtonProperty* property)
{
    if (property == nullptr)
        return;
    // An option number outside 1 to 6 becomes NONE, which has no entry in Equipitems, so the null
    // test on the slot also catches bad numbers.
    const ItemType type = SlotItemType(property->optionNumber);
    CharInfoEquipItem* slot = p_slot(type);
    if (slot == nullptr || !slot->IsEquip())
        return;
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    if (popup == nullptr)
    {
        QeLogger::LogWarning("[Ingame_CharInfo] no item popup for the slot {0}", property->optionNumber);
        return;
    }
    // The dereference relies on the IsEquip test above. The popup calls work on a copy, so they
    // all see the same item even if the slot is refilled in between.
    const M::FieldItem item = *slot->GetEquipedItem();
    popup->SetItemBasic(item, true);
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::CharacterEquipment, item);
    // Opened last, once the item and the button state are set, so the popup does not appear with
    // its former content.
    popup->openPopup();
}

void Ingame_CharInfo::OnClickReleaseItem(const ButtonProperty* property)
{
    if (property != nullptr)
        ReleaseItem(property->optionNumber);
}

void Ingame_CharInfo::ReleaseItem(int32_t select)
{
    const ItemType type = SlotItemType(select);
    if (type == ItemType::NONE)
        return;
    PlayerContext* player = Player();
    const M::FieldItem* worn = player != nullptr ? player->GetEquipedFieldItem(type) : nullptr;
    // Empty when there is no player, when nothing is worn, or when the worn item has no code; the
    // branches below cannot tell these apart.
    const std::string code = worn != nullptr ? worn->fieldItemCode : std::string();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (!code.empty() && socket != nullptr)
    {
        // Only the request goes out. The slot keeps its item here and is redrawn when
        // OnEquipmentsUpdated arrives.
        socket->UnEquipMyItem(code);
        return;
    }
    // With no match the player is null; dynamic_cast then yields null as well, and the call ends
    // without a log line.
    if (code.empty() && socket == nullptr)
    {
        // Scripted play: the scripted context decides (it refuses an empty slot or a full bag);
        // the panel closes either way.
        if (auto* scripted = dynamic_cast<ScenarioPlayerContext*>(player))
        {
            if (!scripted->UnEquipItem(type))
                QeLogger::Log("[Ingame_CharInfo.ReleaseItem] the scripted player kept the slot {0}", select);
            close();
        }
        return;
    }
    // Reached when just one of the two is present: a socket but no item code, or an item code but
    // no socket.
    QeLogger::Log("[Ingame_CharInfo.ReleaseItem] nothing sent for the slot {0}", select);
}

void Ingame_CharInfo::ReleaseItemByKeyNode(std::string_view node)
{
    const int32_t slot = SlotOfKeyNode(node);
    if (slot != 0)
        ReleaseItem(slot);
}

void Ingame_CharInfo::Unload()
{
    // Asks the slots to unload but keeps the entries in Equipitems, so the bindings remain in
    // place.
    for (const auto& [type, ref] : Equipitems)
        if (CharInfoEquipItem* slot = ref.Get())
            slot->UnloadAllAssets();
}

// ---- Inspection ----

CharInfoEquipItem* Ingame_CharInfo::p_slot(ItemType type) const
{
    // Uses find because operator[] would add an empty entry for an unknown type. Null covers both
    // a type that was not bound and a slot object that is gone.
    auto found = Equipitems.find(type);
    return found != Equipitems.end() ? found->second.Get() : nullptr;
}

std::string Ingame_CharInfo::p_title() const
{
    const engine::ui::UILabel* title = labelTitle.Get();
    return title != nullptr ? title->Text() : std::string();
}

std::string Ingame_CharInfo::p_text(std::string_view what) const
{
    // Stays null for an unknown name, which then reads as an empty string just like a missing
    // label. The grade names count from 0, unlike the layout: "grade3" is the BOW row, whose label
    // ends in "_04". The length is tested before the sixth character is read, and the limit '7'
    // has to follow kMasteryRows.
    const engine::Ref<engine::ui::UILabel>* label = nullptr;
    if (what == "attack")
        label = &AttackValue;
    else if (what == "defence")
        label = &DefenseValue;
    else if (what == "level")
        label = &Level;
    else if (what == "nickname")
        label = &NickName;
    else if (what == "stance")
        label = &Stance;
    else if (what == "veteran")
        label = &veteran;
    else if (what == "current")
        label = &lbCurrentMasteryOption;
    else if (what == "next")
        label = &lbNextMasteryOption;
    else if (what == "giveup")
        label = &giveupLabel;
    else if (what.starts_with("grade") && what.size() == 6 && what[5] >= '0' && what[5] < '7')
        label = &arrLabel_FamiliarityValue[static_cast<size_t>(what[5] - '0')];
    const engine::ui::UILabel* alive = label != nullptr ? label->Get() : nullptr;
    return alive != nullptr ? alive->Text() : std::string();
}

engine::Color Ingame_CharInfo::p_rowColor(int32_t row) const
{
    // A row outside 0 to 6 gives the default colour, the same answer as a missing label. Reading
    // the value label is enough, since SetColorEquipedFamiliarityText paints both labels of a row
    // alike.
    if (row < 0 || row >= kMasteryRows)
        return {};
    const engine::ui::UILabel* label = arrLabel_FamiliarityValue[static_cast<size_t>(row)].Get();
    return label != nullptr ? label->GetColor() : engine::Color{};
}

float Ingame_CharInfo::p_progress() const
{
    const engine::ui::UIProgressBar* bar = masteryExpProgress.Get();
    // A negative result tells the caller that there is no bar, as distinct from a bar standing at
    // zero.
    return bar != nullptr ? bar->Value() : -1.0f;
}

bool Ingame_CharInfo::p_tooltipShown() const
{
    // A missing tooltip reads as hidden, so the back key then closes the panel at the first press.
    const engine::SceneObject* tooltip = tooltipVeteran.Get();
    return tooltip != nullptr && tooltip->ActiveSelf();
}

bool Ingame_CharInfo::p_blockShown() const
{
    // The state is set once in _Awake, so it reflects the play mode found at that moment.
    const engine::SceneObject* block = blockTooltipButton.Get();
    return block != nullptr && block->ActiveSelf();
}
