/*
 * Runs the tutorial's side of a match: it locks input, shows a fake timer, loads a prepared
 * character and match state, edits that state and switches parts of the HUD. A job's Start reads
 * its settings from the JobContext, finds the match objects or HUD panels it needs and acts on
 * them at once. A missing panel is skipped or logged so that the script goes on, while a missing
 * match root or a player context of the wrong kind throws ScenarioError. The HUD has to exist
 * before IngameUIControl is constructed, because its buttons are looked up there and kept for
 * Start. The table at the end hands the methods out as factories.
 */
#include "scenario/methods/TutorialMatchMethods.h"

#include "core/QeLogger.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SmallTables.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "scenario/JobContext.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ScenarioManager.h"
#include "scenario/methods/SearchResultMethods.h"

#include <algorithm>
#include <array>

namespace M = Varnholt::Model;

namespace Scenario::ScenarioMethods::Tutorial
{

namespace
{

// The method's scripted contexts; failing here fails the job, as a method that needs them does.
ScenarioPlayerContext& ScriptedPlayer()
{
    if (Ingame::inst == nullptr)
        throw ScenarioError("no match root");
    // The match holds its player through a more general type. The pointer cast gives null for any
    // context that is not scripted, which becomes a job error here instead of a call on the wrong
    // object.
    auto* player = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player());
    if (player == nullptr)
        throw ScenarioError("the match's player context is not a scripted one");
    return *player;
}

// Needs the match root alone, so the work on field lists does not depend on the player context
// being a scripted one.
GameContext& Game()
{
    if (Ingame::inst == nullptr)
        throw ScenarioError("no match root");
    return Ingame::inst->game();
}

// The path is relative to the panel's own object. A null panel gives null quietly and a missing
// path gives null with a warning; callers may store or pass on either, since the switch and fade
// helpers ignore a null control.
engine::SceneObject* Under(engine::Component* panel, std::string_view path)
{
    if (panel == nullptr)
        return nullptr;
    engine::SceneObject* found = panel->Owner()->Find(path);
    if (found == nullptr)
        QeLogger::LogWarning("[IngameUIContext] no control {0} under {1}", std::string(path),
                             panel->Owner()->Name());
    return found;
}

// The fade of a whole area: its widget or panel's alpha, eased over the time given (0: at once).
void FadeTo(engine::SceneObject* object, float alpha, float seconds)
{
    if (object == nullptr)
        return;
    // The early return matters: falling through to SetAlpha would jump to the end value while the
    // tween is still starting. An object without a UIRect is left as it is, whatever the time.
    if (seconds > 0.0f && object->GetComponent<engine::ui::UIRect>() != nullptr)
    {
        (void)engine::TweenAlpha::Begin(*object, seconds, alpha);
        return;
    }
    if (auto* rect = object->GetComponent<engine::ui::UIRect>())
        rect->SetAlpha(alpha);
}

// The field list with one more entry (kept once).
std::vector<int32_t> With(std::vector<int32_t> list, int32_t field)
{
    // SetFieldInfo is handed a whole list, so the fields marked earlier have to be carried along.
    // For example, {3, 5} with 5 stays {3, 5}, and with 7 it becomes {3, 5, 7}. The list is a
    // copy, so the caller's own is untouched.
    if (std::find(list.begin(), list.end(), field) == list.end())
        list.push_back(field);
    return list;
}

} // namespace

// ---- clickBlock ----

ClickBlock::ClickBlock(ScenarioManager& manager) : ScenarioMethod(manager)
{
    // While an overlay exists, a further instance makes nothing and goes on using the panel
    // already held in s_panel.
    if (s_overlay.Get() != nullptr)
        return;
    if (engine::SceneObject* made = s_overlay.Ensure(manager))
    {
        // Found by its name among the manager's descendants, as every shared overlay's widget is.
        engine::SceneObject* named = manager.Owner()->FindDescendant(made->Name());
        // A null result is kept as an empty reference. Start then skips the alpha but still sets
        // the strip and the gesture lock.
        s_panel = engine::Ref<engine::ui::UIPanel>(
            named != nullptr ? named->GetComponent<engine::ui::UIPanel>() : nullptr);
        if (!s_panel)
            QeLogger::LogError("[ClickBlock] the template {0} has no panel", std::string(kTemplate));
    }
}

// The overlay, the inventory strip and the gesture lock are set together from one flag. Only the
// exact text "true" turns the block on; any other text turns it off without an error, unlike the
// stricter reading in IngameUIControl.
void ClickBlock::Start(JobContext& context)
{
    const bool enable = context.GetValue<std::string>("enable") == "true";
    if (engine::ui::UIPanel* panel = s_panel.Get())
        panel->SetAlpha(enable ? 1.0f : 0.0f);
    // The strip takes the opposite value: it may rotate exactly when the block is off.
    if (InventoryRotate* strip = InventoryRotate::Instance())
        strip->SetRotateStatus(!enable);
    TouchGesture::gestureLock = enable;
}

void ClickBlock::Release()
{
    // The overlay and its panel are dropped together, so the next constructor finds no overlay and
    // builds and looks up both again.
    s_overlay.Destroy();
    s_panel.Reset();
}

// ---- fieldTimer ----

void FieldTimer::Start(JobContext& context)
{
    Ingame_Basic* hud = Ingame_Basic::Instance();
    if (hud == nullptr)
    {
        QeLogger::LogWarning("[FieldTimer] no match HUD");
        return;
    }
    // The time is set for a "stop" as well, so "timer" is read whatever the type. With timer 30
    // and type "stop", 30 is handed to the HUD first and the timer is stopped after it; the other
    // order would stop it before the new time is given.
    hud->ShowFakeTime(context.GetValue<int32_t>("timer"));
    if (context.GetValue<std::string>("type") == "stop")
        hud->StopFakeTimer();
}

// ---- ingameLoad ----

void IngameLoad::Start(JobContext&)
{
    // Both contexts are fetched before the first change, so a missing match root or an unscripted
    // player ends the job with the match untouched.
    GameContext& game = Game();
    ScenarioPlayerContext& player = ScriptedPlayer();
    Ingame_Basic* hud = Ingame_Basic::Instance();

    // 1. The camp warned; the refresh of step 8 takes it away again, as the record has no lists.
    game.SetFieldInfo(std::nullopt, With(game.GetWarningFieldTypes(), kField), {}, 1);

    // 2. An empty record: no enemies, nothing set.
    M::MyInfoData record;
    record.allInformations = std::vector<M::EnemyInfomation>{};
    game.gameStatus = IngameStatus::Idle;

    // 3. The prepared character.
    const CharacterClassData* row =
        GameDB::character != nullptr ? GameDB::character->Find(kCharacterClass) : nullptr;
    // An empty ability list counts as a missing class, because front() below needs at least one
    // entry.
    if (row == nullptr || row->ability.empty())
        throw ScenarioError("the character table has no class 4 with its stats");
    const M::CharacterStat& stat = row->ability.front();
    M::FieldCharacter character;
    // The table's ability is then adjusted to a starting one: level 1, with the inherent maximum
    // as its maximum health. Offence and defence are stored twice, here and in the character's own
    // fields below, and both copies come from the same table row, so change them together.
    M::CharacterAbility ability = stat.CreateCharacterAbility();
    ability.maxHealth = ability.inherentMaxHealth;
    ability.level = 1;
    ability.offence = stat.offence;
    ability.defence = stat.defence;
    character.characterAbility = ability;
    character.CharacterOffence = stat.offence;
    character.CharacterDefence = stat.defence;
    character.characterClass = kCharacterClass;
    character.activeCharacterSkinType = row->defaultSkinCode;
    character.characterGrade = M::CharacterGrade::ONE_STAR;
    character.characterStance = CharacterStance::BATTLE;
    character.characterHealthStatus = M::HealthStatus::NORMAL;
    // Without a user the nickname keeps its default, and loading goes on.
    if (const auto& user = QePlayerInfo::Instance().p_user())
        character.userNickname = user->nickname;
    // The bag starts empty. Its size is the same constant that step 7 gives the HUD, so that the
    // slots shown match the slots the character has.
    character.inventory = M::Inventory{kInventorySize, {}};
    // value_type is the type held inside the field, so this stores a present but empty value
    // instead of leaving the field unset.
    character.woundTypes = decltype(character.woundTypes)::value_type{};
    character.equipments = M::Equipments{};
    const std::array<std::pair<QeE_WEAPON_TYPE, float>, 7> familiarities{{
        {QeE_WEAPON_TYPE::GUN, stat.gunFamiliarity},
        {QeE_WEAPON_TYPE::BLADE, stat.bladeFamiliarity},
        {QeE_WEAPON_TYPE::THROW, stat.throwFamiliarity},
        {QeE_WEAPON_TYPE::PUNCH, stat.punchFamiliarity},
        {QeE_WEAPON_TYPE::BOW, stat.bowFamiliarity},
        {QeE_WEAPON_TYPE::BLUNT, stat.bluntFamiliarity},
        {QeE_WEAPON_TYPE::STAB, stat.stabFamiliarity},
    }};
    // One entry for each of the seven weapon types above, carrying the familiarity from the table
    // and zero for the remaining two numbers.
    std::vector<M::FamiliarityStatus> grades;
    for (const auto& [type, value] : familiarities)
        grades.push_back(M::FamiliarityStatus{type, value, 0.0f, 0});
    character.weaponVeteranGrades = std::move(grades);
    character.perkIdList = std::vector<int32_t>{10001, 10101, 10201};

    // 4, 5.
    if (hud != nullptr)
        hud->SetFamiliarity(QeE_WEAPON_TYPE::PUNCH, kPunchFamiliarity);
    // Step 9 fills the HUD from the character stored in the player context and not from this local
    // one, so it has to be handed over before then.
    player.SetFieldCharacter(character);

    // 6. The camp's background, music and the player's place.
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->ChangeBackGround(kField, false);
    // The background skips an area its table lacks; the player still stands in the camp.
    if (player.currentFieldType != kField)
        player.SetCurrentFieldType(kField);
    if (hud != nullptr)
    {
        hud->SetCurMapPlace(kField);
        // 7.
        hud->initInventoryItems(kInventorySize);
    }

    // 8. The refresh resets the match's mode, map and field lists from the empty record.
    Ingame::inst->Update(record);
    Ingame::inst->Init();

    // The match data is complete by now and what remains prepares the HUD, the effects and the
    // search. A missing HUD therefore ends the job normally, but the search manager is not made
    // ready either.
    if (hud == nullptr)
    {
        QeLogger::LogWarning("[IngameLoad] no match HUD: the match is loaded without it");
        return;
    }
    // 9.
    if (player.fieldCharacter)
        hud->InitFieldCharacter(*player.fieldCharacter);

    // 10. The HUD ready for the lesson.
    if (!hud->Owner()->ActiveSelf())
        hud->Owner()->SetActive(true);
    // Popups are closed before the static panels are opened in step 11, so one left open does not
    // stay over the lesson's first screen.
    IngamePanelManager::Instance().closeAllPopupPanel();
    if (BloodEffect* blood = BloodEffect::Instance())
        blood->open();
    if (EffectManager* effects = EffectManager::Instance())
        effects->open();
    if (Ingame_EnemyInfo* enemy = Ingame_EnemyInfo::Instance())
        enemy->open();
    if (Ingame_MakeItem* make = Ingame_MakeItem::Instance())
        make->ScrollActive(true);
    hud->SetAlphaInfoCommandPanel(1.0f);
    hud->StopFakeTimer();
    hud->SetGrayScaleAliveBtn(true);

    // 11.
    hud->StartGame(false);
    IngamePanelManager::Instance().openAllStaticPanel();
    if (PanelStatusIcon* icons = PanelStatusIcon::Instance())
        icons->InitSkillContext();
    hud->SetExpPercent(0.0f, false);
    if (SearchManager* search = SearchManager::Instance())
        search->Ready();
}

// ---- ingameContextControl ----

void IngameContextControl::Start(JobContext& context)
{
    // The type picks one branch, and each branch reads just the values it needs. A type that
    // matches none of them changes nothing and logs nothing.
    const std::string type = context.GetValue<std::string>("type");
    if (type == "navigator")
    {
        // Without an item code the job does nothing, and the switch "index" keeps whatever it held
        // before.
        if (!context.IsContainsValue("itemCode"))
            return;
        const int32_t itemCode = context.GetValue<int32_t>("itemCode");
        Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
        NavigatorTargetList* list = navigator != nullptr ? navigator->p_targetSelectList() : nullptr;
        if (list == nullptr)
        {
            QeLogger::LogWarning("[IngameContextControl] no crafting navigator");
            return;
        }
        // The index that SetItemPage returns is passed to the script as text: a result of 2 leaves
        // "2" in the switch "index", where later scenario lines can read it.
        Manager().SetSwitch("index", std::to_string(list->SetItemPage(itemCode)));
        return;
    }
    if (type == "characterUpdate")
    {
        // Sets both values in one call. The second key is read as "deffence", so scripts have to
        // spell it that way.
        ScriptedPlayer().UpdateBattleAbility(context.GetValue<float>("offence"),
                                             context.GetValue<float>("deffence"));
        return;
    }
    if (type == "characterUpdateOffence")
    {
        ScriptedPlayer().UpdateBattleAbilityOffence(context.GetValue<float>("value"));
        return;
    }
    if (type == "characterUpdateDefence")
    {
        ScriptedPlayer().UpdateBattleAbilityDefence(context.GetValue<float>("value"));
        return;
    }
    if (type == "takeItem")
    {
        // Only the item code and the quantity come from the script; the other fields keep their
        // defaults.
        M::FieldItem item;
        item.item = context.GetValue<int32_t>("itemCode");
        item.quantity = context.GetValue<int32_t>("quantity");
        // A full bag refuses it without a word: the lesson's script decides what the player holds.
        (void)ScriptedPlayer().AddItem(item);
        return;
    }
    if (type == "fieldRestricted" || type == "fieldWill")
    {
        GameContext& game = Game();
        // "cur" stands for the field the player is in. It is replaced in the job's context before
        // the number is read: with the player in field 7, "num" becomes "7" and the next line
        // reads 7. Without this step the word itself would reach the integer read.
        if (context.GetValue<std::string>("num") == "cur")
            context.SetValue("num", std::to_string(Ingame::inst->player().currentFieldType));
        const int32_t field = context.GetValue<int32_t>("num");
        if (type == "fieldRestricted")
        {
            // The new field joins the restricted list, while the warning list is passed as unset.
            // The other branch does it the other way round.
            game.SetFieldInfo(With(game.GetRestrictedFieldTypes(), field), std::nullopt, {}, 1);
            return;
        }
        game.SetFieldInfo(std::nullopt, With(game.GetWarningFieldTypes(), field), {}, 1);
        // Asked after SetFieldInfo, so that the field just added counts. The alert depends on
        // where the player stands, not on the field named: with the player in 7, adding 7 turns it
        // on, while adding 3 does so only if 7 was already warned.
        if (EffectManager* effects = EffectManager::Instance())
            effects->SetRestrictionAlert(game.IsWarningField(Ingame::inst->player().currentFieldType), false);
    }
}

// ---- ingameUIControl ----

IngameUIControl::IngameUIControl(ScenarioManager& manager) : ScenarioMethod(manager)
{
    // The controls are looked up once, here, and Start uses what was found. If a panel does not
    // exist yet, its references stay empty and their targets do nothing later, even once the panel
    // appears.
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
    {
        combatSkillBtn = Under(hud, "CombatCommand/Skill");
        runBtn = Under(hud, "CombatCommand/Button_03");
        fieldBtn[0] = Under(hud, "FieldCommand/Button_01");
        fieldBtn[1] = Under(hud, "FieldCommand/Button_02");
        fieldBtn[2] = Under(hud, "FieldCommand/Button_03");
        // Our layout keeps the potential skill's button under its slot as "Button".
        potentialBtn = Under(hud, "FieldCommand/Potential/Button");
        fieldCommand = Under(hud, "FieldCommand");
        statusIconPanel = Under(hud, "PanelStatusIcon");
        chatBtn = Under(hud, "InfoCommand/Buttons/Btn_Chat");
        aliveBtn = Under(hud, "InfoCommand/Buttons/Btn_Alive");
        emojiBtn = Under(hud, "InfoCommand/Buttons/Emoji/Btn_Emoji");
    }
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
    {
        itemInfoBtn[0] = Under(popup, "ItemFrameBasic/Btn_01");
        itemInfoBtn[1] = Under(popup, "ItemFrameBasic/Btn_02");
        itemInfoBtn[2] = Under(popup, "ItemFrameBasic/Btn_03");
    }
    // The navigator opens its target list from the target's box, which is its open button here.
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
    {
        navigatorOpenBtn = Under(navigator, "TargetDesc");
        navigatorOpenBg = Under(navigator, "TargetDesc/Bg");
    }
    if (Ingame_MakeItem* make = Ingame_MakeItem::Instance())
        makeItemTargetBtn = Under(make, "MakeParent/CurrentItem/Btn_Target");
    if (Ingame_CharInfo* info = Ingame_CharInfo::Instance())
        giveUpBtn = Under(info, "Btn_GiveUp");
    if (QePlayerInfo::Instance().p_PlayMode == PlayMode::TUTORIAL)
        NarrowFieldCommandRow();
    // Without a socket object the two move buttons in the crafting panel's drop list are greyed
    // and stop taking touches.
    if (Ingame_Socket::Instance() == nullptr)
        GreyDropMoveButtons();
}

void IngameUIControl::NarrowFieldCommandRow()
{
    Ingame_Basic* hud = Ingame_Basic::Instance();
    engine::SceneObject* row = hud != nullptr ? hud->Owner()->Find("FieldCommand/Buttons") : nullptr;
    // The row already narrowed is remembered across instances. Without this check each new
    // instance would halve it again, from 400 to 200 to 100. A different row object, as a rebuilt
    // HUD would have, is narrowed afresh.
    if (row == nullptr || s_narrowedRow.Get() == row)
        return;
    s_narrowedRow = engine::Ref<engine::SceneObject>(row);
    if (engine::SceneObject* quick = row->Find("Button_Quick"))
        quick->SetActive(false);
    if (engine::SceneObject* line = row->Find("Sprite_Line"))
        line->SetActive(false);
    // The button is released from its anchors before the row shrinks, so that it does not follow
    // the row's new edges. The row's own anchors go too, or they could set its old width again.
    if (engine::SceneObject* remember = row->Find("Button_Remember"))
        if (auto* rect = remember->GetComponent<engine::ui::UIRect>())
            rect->ClearAnchors();
    if (auto* widget = row->GetComponent<engine::ui::UIWidget>())
    {
        widget->SetDimensions(widget->Width() / 2, widget->Height());
        widget->ClearAnchors();
    }
}

void IngameUIControl::GreyDropMoveButtons()
{
    Ingame_MakeItem* make = Ingame_MakeItem::Instance();
    if (make == nullptr)
        return;
    for (const char* path : {"MakeParent/DropInfo/Place_1/Btn_Move", "MakeParent/DropInfo/Place_2/Btn_Move"})
        if (engine::SceneObject* button = Under(make, path))
            ControlSwitch(button, "false");
}

// Only the exact lower-case words count, so "True", "1" and an empty text are all Bad. Bad is kept
// apart from Off so that a mistyped value does not switch a control off.
IngameUIControl::Switch IngameUIControl::ReadSwitch(std::string_view value)
{
    if (value == "true")
        return Switch::On;
    if (value == "false")
        return Switch::Off;
    return Switch::Bad;
}

// Returns true when the value was bad and has been logged, so that a caller can test it and leave
// in one step.
bool IngameUIControl::ReportBadSwitch(Switch value, std::string_view text)
{
    if (value != Switch::Bad)
        return false;
    QeLogger::LogError("[IngameUIContext] 적합하지 않은 enable {0}", std::string(text));
    return true;
}

// Changes both the look and the touch: "false" greys the sprite and disables the collider, "true"
// undoes both, and a component the control lacks is skipped. The value is checked before the
// control, so a bad value is logged even when the control is missing.
void IngameUIControl::ControlSwitch(engine::SceneObject* control, std::string_view value)
{
    const Switch on = ReadSwitch(value);
    if (ReportBadSwitch(on, value) || control == nullptr)
        return;
    if (auto* sprite = control->GetComponent<engine::ui::UIBasicSprite>())
        sprite->SetGrey(on == Switch::Off);
    if (auto* collider = control->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(on == Switch::On);
}

// Like ControlSwitch but without the grey, so a control that is switched off looks the same and
// just stops taking touches.
void IngameUIControl::TouchSwitch(engine::SceneObject* control, std::string_view value)
{
    const Switch on = ReadSwitch(value);
    if (ReportBadSwitch(on, value) || control == nullptr)
        return;
    if (auto* collider = control->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(on == Switch::On);
}

void IngameUIControl::Start(JobContext& context)
{
    const std::string target = context.GetValue<std::string>("target");
    const std::string enable = context.GetValue<std::string>("enable");
    // A bad value is not reported at this point, because targets such as "invenSlot" and
    // "closePopup" do not use "enable".
    const Switch on = ReadSwitch(enable);
    // A bad value gives 0 here as well, so a branch has to rule out Bad before it uses alpha;
    // otherwise a typo would hide the area.
    const float alpha = on == Switch::On ? 1.0f : 0.0f;

    // The last character gives the index: for "fieldBtn3", '3' - '1' is 2, the third entry.
    // Comparing the full names first keeps the index within 0 to 2. The "itemInfoBtn" targets work
    // the same way.
    if (target == "fieldBtn1" || target == "fieldBtn2" || target == "fieldBtn3")
        ControlSwitch(fieldBtn[target.back() - '1'].Get(), enable);
    else if (target == "runBtn")
        ControlSwitch(runBtn.Get(), enable);
    else if (target == "itemInfoBtn1" || target == "itemInfoBtn2" || target == "itemInfoBtn3")
        ControlSwitch(itemInfoBtn[target.back() - '1'].Get(), enable);
    else if (target == "giveUpInfo")
        ControlSwitch(giveUpBtn.Get(), enable);
    else if (target == "navigatorOpenBtn")
    {
        ControlSwitch(navigatorOpenBtn.Get(), enable);
        // ControlSwitch has already logged a bad value for the button; the test keeps the
        // background from logging it a second time.
        if (on != Switch::Bad)
            ControlSwitch(navigatorOpenBg.Get(), enable);
    }
    else if (target == "makeItemTargetBtn")
    {
        ControlSwitch(makeItemTargetBtn.Get(), enable);
        // The button is hidden or shown as well as switched. The test is needed because FadeTo
        // checks no switch value and would take the 0 of a bad one.
        if (on != Switch::Bad)
            FadeTo(makeItemTargetBtn.Get(), alpha, 0.0f);
    }
    else if (target == "chatBtn")
        TouchSwitch(chatBtn.Get(), enable);
    else if (target == "aliveBtn")
        TouchSwitch(aliveBtn.Get(), enable);
    else if (target == "emoji")
        TouchSwitch(emojiBtn.Get(), enable);
    else if (target == "fieldBtnVisible")
    {
        if (ReportBadSwitch(on, enable))
            return;
        FadeTo(fieldCommand.Get(), alpha, kFadeSeconds);
        FadeTo(statusIconPanel.Get(), alpha, kFadeSeconds);
    }
    else if (target == "naviVisible")
    {
        if (ReportBadSwitch(on, enable))
            return;
        // The navigator is looked up when the job starts, so this target also works for one that
        // appeared after the method was constructed.
        if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
            FadeTo(navigator->Owner(), alpha, kFadeSeconds);
    }
    else if (target == "invenVisible")
    {
        if (ReportBadSwitch(on, enable))
            return;
        if (InventoryRotate* strip = InventoryRotate::Instance())
            FadeTo(strip->Owner(), alpha, 0.0f);
    }
    else if (target == "potentialBtnVisible")
    {
        if (ReportBadSwitch(on, enable))
            return;
        if (engine::SceneObject* button = potentialBtn.Get())
        {
            // The alpha is set at once instead of eased, because switching off also deactivates
            // the button in the next line and would leave no visible time for a fade.
            FadeTo(button, alpha, 0.0f);
            button->SetActive(on == Switch::On);
        }
    }
    else if (target == "invenRotate")
    {
        if (ReportBadSwitch(on, enable))
            return;
        if (InventoryRotate* strip = InventoryRotate::Instance())
            strip->SetRotateStatus(on == Switch::On);
    }
    else if (target == "invenSlot")
    {
        const int32_t slot = context.GetValue<int32_t>("slot");
        if (InventoryRotate* strip = InventoryRotate::Instance())
            strip->SetInventoryPosition(slot);
    }
    else if (target == "bloodEffect")
    {
        std::string name = context.GetValue<std::string>("health");
        // The script may write the status in any case: "normal" becomes "NORMAL" before the lookup
        // by name. The characters go through unsigned char because toupper is undefined for
        // negative values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::optional<M::HealthStatus> status = engine::Enum<M::HealthStatus>::FromName(name);
        // An unknown status fails the job, whereas an unknown target or a bad "enable" is only
        // logged.
        if (!status)
            throw ScenarioError("\"" + name + "\" is no health status");
        if (BloodEffect* blood = BloodEffect::Instance())
            blood->SetStatus(*status);
    }
    else if (target == "noiseSound")
    {
        if (EventEffect* effect = EventEffect::Instance())
            effect->AddNewEventEffect(EventEffectType::SCREAM);
    }
    else if (target == "fakeDeadNoti")
    {
        const int32_t count = context.GetValue<int32_t>("value");
        if (EventEffect* effect = EventEffect::Instance())
            effect->AddNewEventEffect(EventEffectType::ANYONE_DIE, count, "???", 0, 0, false);
    }
    else if (target == "closePopup")
    {
        // Closes both the main collider and the navigator's target list; either may be missing
        // without stopping the other.
        if (Ingame_MainCollider* collider = Ingame_MainCollider::Instance())
            collider->Close();
        if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
            if (NavigatorTargetList* list = navigator->p_targetSelectList())
                list->OnClckClose();
    }
    else if (target == "rememberBtn")
    {
    }
    else
        QeLogger::LogError("[IngameUIContext] 적합하지 않은 target {0}", target);
}

} // namespace Scenario::ScenarioMethods::Tutorial

namespace Scenario
{

std::span<const MethodFactory> TutorialMatchMethods()
{
    using namespace ScenarioMethods::Tutorial;
    // The table has static storage because the returned span merely points into it; an ordinary
    // local array would be gone when the function returns.
    static constexpr std::array kTable{
        &MakeMethod<ActionLog>,    &MakeMethod<ClickBlock>,           &MakeMethod<FieldTimer>,
        &MakeMethod<IngameLoad>,   &MakeMethod<IngameContextControl>, &MakeMethod<IngameUIControl>,
        &MakeMethod<SearchResult>,
    };
    return kTable;
}

} // namespace Scenario
