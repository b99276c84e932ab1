/*
 * Drives the character status part of the HUD: level, experience, battle totals, mastery, stance,
 * portrait and the clock. BindCharacterStatus finds the widgets, InitFieldCharacter fills them
 * from a character, and the setters then keep them current. Most setters store the value before
 * touching the widget, so the stored state is right even when the layout lacks that widget.
 * Experience changes wait in a queue that a routine plays one by one, and the level label follows
 * that animation. The clock is fed through ShowTime, either directly or by a local countdown that
 * restarts itself by name each second.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/MasteryRankExtension.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tweener.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "services/QeGameManager.h"

#include <string>

namespace
{

// The name under which the countdown is registered, started and stopped; NamedCalls, ShowFakeTime,
// StopFakeTimer and StartFakeTimer must all use the same one.
constexpr const char* kFakeTimerName = "StartFakeTimer";
// These open a colour in label markup; SetStance closes each with "[-]", or the colour would run
// on into the following text.
constexpr const char* kGoodColor = "[69E291]";
constexpr const char* kBadColor = "[DE6B5B]";
constexpr const char* kEvenColor = "[C3BEACFF]";

// The result bar's colour tween: on the bar, or on the picture the bar fills, which is what its
// colour changes.
engine::TweenColor* TwinkleTweenOf(const engine::ui::UIProgressBar* bar)
{
    if (bar == nullptr)
        return nullptr;
    if (auto* tween = bar->Owner()->GetComponent<engine::TweenColor>())
        return tween;
    const engine::ui::UIWidget* fill = bar->Foreground();
    return fill != nullptr ? fill->Owner()->GetComponent<engine::TweenColor>() : nullptr;
}

// The text is kept in the caller's string even without a label. SetLevel relies on this when it
// reads _levelText back.
void SetLabel(engine::ui::UILabel* label, std::string& text, std::string value)
{
    text = std::move(value);
    if (label != nullptr)
        label->SetText(text);
}

} // namespace

void Ingame_Basic::BindCharacterStatus()
{
    _infoStatus = FindChild("CharacterStatus");
    _myCharacter = FindWidget<SkinRenderer>("ProfileObject/Container/SkinRenderer");
    _lbLevel = FindWidget<engine::ui::UILabel>("CharacterStatus/Container/LevelObject/Label_Level");
    // The layout's "?" stands until the first level arrives.
    _levelText = _lbLevel ? _lbLevel->Text() : std::string("?");
    _expProgress = FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/ExpObject");
    _lbAttackValue = FindWidget<engine::ui::UILabel>("CharacterStatus/Container/StatBox/Label_AtkPoint");
    _lbDefenseValue = FindWidget<engine::ui::UILabel>("CharacterStatus/Container/StatBox/Label_DfnPoint");
    _sprMasteryType =
        FindWidget<engine::ui::UISprite>("CharacterStatus/Container/MasteryBox/Bg_MasteryType/Spr_MasteryType");
    _masteryUI = FindWidget<MasteryUI>("CharacterStatus/Container/MasteryBox/Obj_Rank");
    _masteryExpProgress = FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/MasteryBox/Obj_MasteryExp");
    _healthProgress = FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/HealthObject");
    _sprHealthBar = FindWidget<engine::ui::UISprite>("CharacterStatus/Container/HealthObject/Health");
    _lbHealthValue = FindWidget<engine::ui::UILabel>("CharacterStatus/Container/HealthObject/Label_Point");
    _healthResultProgress = FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/HealthObject/HealthResult");
    // Reads the bar bound on the line before, so the two must stay in this order; the stamina pair
    // below works the same way.
    _healthTwinkleTween = TwinkleTweenOf(_healthResultProgress.Get());
    _staminaProgress = FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/StaminaObject");
    _sprStaminaBar = FindWidget<engine::ui::UISprite>("CharacterStatus/Container/StaminaObject/Stamina");
    _lbStaminaValue = FindWidget<engine::ui::UILabel>("CharacterStatus/Container/StaminaObject/Label_Point");
    _staminaResultProgress =
        FindWidget<engine::ui::UIProgressBar>("CharacterStatus/Container/StaminaObject/StaminaResult");
    _staminaTwinkleTween = TwinkleTweenOf(_staminaResultProgress.Get());
}

// ---- Level and experience ----

void Ingame_Basic::OnUpdateCharacterLevelAndExp(int32_t level, float expPercent, bool isLevelUp)
{
    // The level goes first, so characterLevel already holds the new number when a level-up step
    // calls ShowCurrentLevel.
    SetLevel(level);
    SetExpPercent(expPercent, isLevelUp);
}

// The level only rises here; a lower or equal one leaves characterLevel as it is. Going from 3 to
// 4 stores 4 at once, but the label keeps "3" until PlayExpStep has filled and emptied the bar.
void Ingame_Basic::SetLevel(int32_t level)
{
    if (level > characterLevel)
        characterLevel = level;
    // Past the first fill the label waits for the experience bar to pass the level-up.
    if (characterLevel == 1 || _levelText == "?")
        ShowCurrentLevel();
}

void Ingame_Basic::ShowCurrentLevel()
{
    SetLabel(_lbLevel.Get(), _levelText, std::to_string(characterLevel));
}

void Ingame_Basic::SetExpPercent(float exp, bool isLevelUp)
{
    QeLogger::Log("[Ingame_Basic.SetExpPercent]  exp = {0}", exp);
    // On an inactive panel the value is dropped, not queued, so it is not played when the panel
    // comes back.
    if (!Owner()->ActiveInHierarchy())
    {
        QeLogger::LogWarning("[Ingame_Basic.SetExpPercent] this panel is deactive");
        return;
    }
    QeLogger::Log("[Ingame_Basic.SetExpPercent] exp = {0} / isLevelUp ={1}", exp, isLevelUp);
    // Queued before the check below: a player already running picks the step up in its own loop,
    // and a second one would move the same bar at the same time.
    expAnimations.push_back(ExpStep{exp, isLevelUp});
    if (!isPlayingExp)
        StartRoutine(PlayExpAnimations());
}

void Ingame_Basic::ShowExp(float value)
{
    // PlayExpStep counts on from _expValue, not from the bar, so the animation also runs to its
    // end without a bar.
    _expValue = value;
    if (engine::ui::UIProgressBar* bar = _expProgress.Get())
        bar->SetValue(value);
}

engine::Routine Ingame_Basic::PlayExpAnimations()
{
    isPlayingExp = true;
    while (!expAnimations.empty())
    {
        // Copied before the erase, which would leave a reference into the queue dangling.
        const ExpStep step = expAnimations.front();
        expAnimations.erase(expAnimations.begin());
        co_await StartRoutine(PlayExpStep(step));
    }
    isPlayingExp = false;
}

// Moves the bar by gagePerTic per fixed update. With a level-up it first fills to 1, drops to 0,
// shows the new level, pauses a second and then climbs to the target: from 0.8 with a target of
// 0.3 it runs 0.8 to 1, then 0 to 0.3. One step empties the bar once, however many levels were
// gained.
engine::Routine Ingame_Basic::PlayExpStep(ExpStep step)
{
    co_await engine::NextFrame{};
    if (engine::ui::UIProgressBar* bar = _expProgress.Get())
        bar->ForceUpdate();
    bool levelChanged = false;
    while (true)
    {
        if (!step.isLevelUp || levelChanged)
        {
            // Setting the exact target removes the overshoot of the last tick. A target below the
            // current value without a level-up is not animated down: 0.8 to 0.5 jumps at once.
            if (_expValue >= step.exp)
            {
                ShowExp(step.exp);
                co_return;
            }
            ShowExp(_expValue + gagePerTic);
        }
        else if (_expValue < 1.0f)
            ShowExp(_expValue + gagePerTic);
        else
        {
            // From here the first branch applies, so the bar climbs to step.exp instead of filling
            // again.
            levelChanged = true;
            ShowExp(0.0f);
            ShowCurrentLevel();
            if (EffectManager* effects = EffectManager::Instance())
                effects->OnStartLevelUp();
            if (Ingame::inst != nullptr)
                Ingame::inst->eventManager().AnimationUpdate("E_success");
            co_await engine::WaitForSeconds{1.0};
            // Asked after the pause, so the trigger depends on the rest state at this moment, not
            // on the one when the level rose.
            if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
                if (Ingame::inst != nullptr)
                    Ingame::inst->eventManager().AnimationSetTrigger("rest");
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

// ---- Totals and mastery ----

void Ingame_Basic::UpdateBattleAbility(float offence, float defence)
{
    SetTotalAtkValue(offence);
    SetTotalDfnValue(defence);
}

// The float overload cuts off the fraction and stores the total, so 57.9 is kept and shown as 57.
// The int overload it calls changes only the label and its text. SetTotalDfnValue is split the
// same way.
void Ingame_Basic::SetTotalAtkValue(float value)
{
    CharTotalAttack = static_cast<int32_t>(value);
    SetTotalAtkValue(CharTotalAttack);
}

void Ingame_Basic::SetTotalDfnValue(float value)
{
    CharTotalDefense = static_cast<int32_t>(value);
    SetTotalDfnValue(CharTotalDefense);
}

void Ingame_Basic::SetTotalAtkValue(int32_t value)
{
    SetLabel(_lbAttackValue.Get(), _attackText, std::to_string(value));
}

void Ingame_Basic::SetTotalDfnValue(int32_t value)
{
    SetLabel(_lbDefenseValue.Get(), _defenseText, std::to_string(value));
}

void Ingame_Basic::RemoveStimulant()
{
    // The argument is an int, so the label-only overload is chosen. With a stored total of 60 the
    // label shows 50 while CharTotalAttack stays 60, and a second call shows 50 again, not 40.
    SetTotalAtkValue(CharTotalAttack - 10);
    SetTotalDfnValue(CharTotalDefense - 10);
}

void Ingame_Basic::UpdateEquipments(const Varnholt::Model::Equipments* equipments)
{
    if (equipments == nullptr)
    {
        QeLogger::LogWarning("[Ingame.OnEquipmentsUpdated] equipments data null");
        return;
    }
    if (Ingame::inst == nullptr || !Ingame::inst->player().fieldCharacter)
        return;
    // The equipment passed in serves only as a null check; type and familiarity come from the
    // player context, which must already hold the new equipment.
    const QeE_WEAPON_TYPE type = Ingame::inst->player().GetEquipFamiliarity();
    SetFamiliarity(type, Ingame::inst->player().fieldCharacter->GetFamiliarity(type));
}

void Ingame_Basic::SetFamiliarity(QeE_WEAPON_TYPE weaponType, float familiarity)
{
    // The grade is read from the character in the player context, not from one the caller holds,
    // so InitFieldCharacter gets no mastery display until that context has its character.
    if (Ingame::inst == nullptr || !Ingame::inst->player().fieldCharacter)
        return;
    const PlayerContext& player = Ingame::inst->player();
    const VeteranGrade grade = Varnholt::Model::FieldCharacterLookups::GetVeteranGradeByWeaponType(*player.fieldCharacter, weaponType);
    const CharacterMasteryRankData& rank =
        GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(weaponType, grade);
    if (MasteryUI* mastery = _masteryUI.Get())
        mastery->UpdateRank(rank, player.GetEquipFamiliarity(), 0);
    _masteryIcon = WeaponTypeExtension::GetIconName(weaponType);
    if (engine::ui::UISprite* icon = _sprMasteryType.Get())
        icon->SetSpriteName(_masteryIcon);
    SetMasteryExpProgress(MasteryRankExtension::GetLevelUpPercent(rank, familiarity), 1.0f);
}

void Ingame_Basic::SetMasteryExpProgress(float value, float maxValue)
{
    // A maximum of zero or less gives an empty bar instead of a division by zero. 30 of 120 gives
    // 0.25; SetFamiliarity passes a maximum of 1, so its value goes through unchanged.
    _masteryValue = maxValue > 0.0f ? value / maxValue : 0.0f;
    if (engine::ui::UIProgressBar* bar = _masteryExpProgress.Get())
        bar->SetValue(_masteryValue);
}

// ---- Stance ----

std::string Ingame_Basic::GetStanceColor(float rate, bool isReverse)
{
    if (rate > 0.0f)
        return isReverse ? kBadColor : kGoodColor;
    if (rate < 0.0f)
        return isReverse ? kGoodColor : kBadColor;
    return kEvenColor;
}

std::string Ingame_Basic::GetStancePercentText(float rate)
{
    const float percent = rate * 100.0f;
    // Only a positive rate needs a sign added, since a negative number brings its own: 0.25 gives
    // a plus before 25, and zero gets no sign.
    return engine::Format(rate > 0.0f ? "+{0}%" : "{0}%", percent);
}

void Ingame_Basic::SetStance(CharacterStance stance)
{
    const CharacterStanceData& row = GameDB::TableOf(GameDB::battle).GetStanceData(static_cast<int32_t>(stance));
    const float find = row.findEnemyRate;
    const float found = row.befindEnemyRate;
    const std::string part1 = engine::Format("{0}{1} [b]{2}[/b][-]", GetStanceColor(find, false),
                                             LocalizationDB::Dynamic("적 발견"), GetStancePercentText(find));
    const std::string part2 = engine::Format("{0}{1} [b]{2}[/b][-]", GetStanceColor(found, true),
                                             LocalizationDB::Dynamic("발견될 확률"), GetStancePercentText(found));
    // Stays empty for stances other than BATTLE and AVOID. The icon below is then left alone,
    // while the action log still gets the two rates.
    std::string head;
    if (stance == CharacterStance::BATTLE)
    {
        _stanceIcon = "Ingame_Main_Icon_Stance_Attack";
        head = LocalizationDB::Dynamic("공격태세로 변경!");
    }
    else if (stance == CharacterStance::AVOID)
    {
        _stanceIcon = "Ingame_Main_Icon_Stance_Evasion";
        head = LocalizationDB::Dynamic("회피태세로 변경!");
    }
    if (!_sprStanceIcon)
    {
        // The stance button comes with the field commands; looked up when first needed.
        engine::SceneObject* object = Owner()->Find("FieldCommand/Button_03/Spr_Icon");
        _sprStanceIcon = object != nullptr ? object->GetComponent<engine::ui::UISprite>() : nullptr;
    }
    if (!head.empty())
        if (engine::ui::UISprite* icon = _sprStanceIcon.Get())
            icon->SetSpriteName(_stanceIcon);
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                   engine::Format("{0} ({1} / {2})", head, part1, part2));
}

// ---- The character picture ----

void Ingame_Basic::SetProfile(int32_t skinType, bool animated)
{
    // Kept even when there is no renderer to show it.
    _profileSkin = skinType;
    SkinRenderer* renderer = _myCharacter.Get();
    if (renderer == nullptr)
        return;
    renderer->SetSkin(skinType, animated, false, true);
    const CharacterSkinData* skin = GameDB::TableOf(GameDB::character).FindSkinData(skinType);
    if (skin == nullptr)
        return;
    engine::SceneObject* picture = renderer->Owner();
    // The pivot is subtracted from 512, so a larger pivot X moves the picture left: 500 puts it at
    // x = 12.
    picture->SetLocalPosition(engine::Vector3{512.0f - static_cast<float>(skin->p_ingamePivotX()),
                                              static_cast<float>(skin->p_ingamePivotY()), 0.0f});
    // Only the sign of the scale is used: a negative one turns the picture half round its vertical
    // axis, which mirrors it.
    picture->SetLocalEulerAngles(engine::Vector3{0.0f, skin->p_ingameScaleX() < 0 ? 180.0f : 0.0f, 0.0f});
}

// The renderer plays the motions and the health look; the HUD keeps the last of each so that a
// renderer made later starts from them.
void Ingame_Basic::PlayMotion(const std::string& clipName)
{
    _lastMotion = clipName;
}

void Ingame_Basic::PlayTrigger(const std::string& triggerName)
{
    _lastTrigger = triggerName;
}

void Ingame_Basic::SetStatus(Varnholt::Model::HealthStatus status)
{
    _healthStatus = status;
}

void Ingame_Basic::InitFieldCharacter(const Varnholt::Model::FieldCharacter& fieldCharacter)
{
    SetProfile(fieldCharacter.activeCharacterSkinType, fieldCharacter.activeLive2D);
    // A character without ability data is shown with the default values of CharacterAbility.
    const Varnholt::Model::CharacterAbility ability =
        fieldCharacter.characterAbility.value_or(Varnholt::Model::CharacterAbility{});
    SetLevel(ability.level);
    // Passed without a level-up, so the first fill does not play the level-up effects.
    SetExpPercent(ability.exp, false);
    SetHealth(ability.health, ability.maxHealth);
    SetStamina(ability.stamina, ability.maxStamina);
    SetTotalAtkValue(fieldCharacter.CharacterOffence);
    SetTotalDfnValue(fieldCharacter.CharacterDefence);
    InitCharacterSpecialty();
    if (Ingame::inst != nullptr)
    {
        const QeE_WEAPON_TYPE type = Ingame::inst->player().GetEquipFamiliarity();
        SetFamiliarity(type, fieldCharacter.GetFamiliarity(type));
    }
}

void Ingame_Basic::SetActiveStatusPanel(bool flagOn)
{
    if (engine::SceneObject* status = _infoStatus.Get())
        if (auto* tween = status->GetComponent<engine::Tweener>())
            tween->Play(!flagOn);
}

void Ingame_Basic::SetCurMapPlace(int32_t area)
{
    const FieldTypeData* field = GameDB::TableOf(GameDB::fieldType).Find(area);
    // An area missing from the table clears the label rather than leaving the previous place name.
    SetLabel(_lbCurrentPlace.Get(), _placeText, field != nullptr ? field->Name() : std::string());
}

// ---- The clock ----

void Ingame_Basic::ShowTime(int32_t secondsLeft)
{
    _shownTime = secondsLeft;
    if (Ingame_MiniMap* map = Ingame_MiniMap::Instance())
        map->SetSafetyEffect(secondsLeft);
    if (secondsLeft < 1)
    {
        realLeftTime = 0;
        SetLabel(_timeLeft.Get(), _timeText, "0:00");
        return;
    }
    realLeftTime = secondsLeft;
    // The seconds are padded to two digits: 125 becomes "2:05".
    SetLabel(_timeLeft.Get(), _timeText, engine::Format("{0}:{1:00}", secondsLeft / 60, secondsLeft % 60));
    if (secondsLeft > 15)
    {
        minimapState = MINIMAP_STATE::Safe;
        return;
    }
    // Must run before minimapState is overwritten below. Once the state has left Safe, later calls
    // skip the notice until a time above 15 sets it back.
    if (minimapState == MINIMAP_STATE::Safe && Ingame::inst != nullptr)
    {
        const GameContext& game = Ingame::inst->game();
        const int32_t step = game.GetRestrictionFieldStep();
        const int32_t reduced = GameDB::TableOf(GameDB::fieldType).GetNextReducedTime(game.p_PlayMode(), step);
        if (reduced > 0)
            Ingame::inst->eventManager().MakeActionLog(
                AllLogType::LOG, LocalizationDB::StringFormat("금지구역이 지정될 예정입니다.", step, reduced));
    }
    const MINIMAP_STATE before = minimapState;
    minimapState = secondsLeft > 10 ? MINIMAP_STATE::Warning : MINIMAP_STATE::Danger;
    // Needs Warning as the state before: 11 then 10 sounds the siren, a direct drop from 20 to 9
    // does not.
    if (before == MINIMAP_STATE::Warning && minimapState == MINIMAP_STATE::Danger)
        if (EventEffect* banners = EventEffect::Instance())
            banners->AddNewEventEffect(EventEffectType::BAN_MAP_SIREN);
}

// Changes the text alone; realLeftTime, _shownTime and minimapState keep their values.
void Ingame_Basic::SetTimer(const std::string& text)
{
    SetLabel(_timeLeft.Get(), _timeText, text);
}

// Sets the state without notice or siren, using the same limits as ShowTime; keep the two in step.
// After a call with 12, ShowTime(12) finds Warning already set and logs no notice.
void Ingame_Basic::SetMinimapState(int32_t leftTime)
{
    if (leftTime > 15)
        minimapState = MINIMAP_STATE::Safe;
    else if (leftTime > 10)
        minimapState = MINIMAP_STATE::Warning;
    else
        minimapState = MINIMAP_STATE::Danger;
}

const engine::NamedCallTable* Ingame_Basic::NamedCalls() const
{
    // Static, so the table is built once and the returned pointer stays valid after the call.
    static const engine::NamedCallTable table{{engine::NamedCall(kFakeTimerName, &Ingame_Basic::StartFakeTimer)}};
    return &table;
}

void Ingame_Basic::ShowFakeTime(int32_t leftTime)
{
    // Set before the start, because the routine takes its time from this field, not from a
    // parameter.
    fakeLeftTime = leftTime;
    StartRoutineNamed(kFakeTimerName);
}

void Ingame_Basic::StopFakeTimer()
{
    // Stops the counting only; the clock stays visible with its last time, and fakeLeftTime is
    // kept.
    StopRoutine(std::string_view(kFakeTimerName));
}

bool Ingame_Basic::p_clockGroupShown() const
{
    return _objLeftTime && _objLeftTime->ActiveSelf();
}

// Each run is one second of the countdown, and the last line starts the next. ShowFakeTime(2)
// shows "0:02", then "0:01", and hides the clock a second later without showing "0:00"; starting
// from 0 shows "0:00" for that second.
engine::Routine Ingame_Basic::StartFakeTimer()
{
    if (engine::SceneObject* clock = _objLeftTime.Get(); clock != nullptr && !clock->ActiveSelf())
        clock->SetActive(true);
    // A negative time ends here, after the clock was switched on, and leaves its text as it was.
    if (fakeLeftTime < 0)
        co_return;
    ShowTime(fakeLeftTime);
    co_await engine::WaitForSeconds{1.0};
    --fakeLeftTime;
    if (fakeLeftTime <= 0)
    {
        if (engine::SceneObject* clock = _objLeftTime.Get())
            clock->SetActive(false);
        co_return;
    }
    // Unlike running out, this end and the one below leave the clock visible; fakeLeftTime has
    // already been counted down.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        co_return;
    // The strip hidden or fading (a tutorial's step) stops the timer where it stands.
    auto* strip = _infoCommand ? _infoCommand->GetComponent<engine::ui::UIWidget>() : nullptr;
    // A missing strip or widget counts as hidden. The alpha must be exactly 1, so even a slight
    // fade ends the countdown.
    if (strip == nullptr || strip->Alpha() != 1.0f)
        co_return;
    StartRoutineNamed(kFakeTimerName);
}
