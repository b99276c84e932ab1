/*
 * Draws the observer's overview map: one zone per map area, showing its ban state, living and dead
 * players, traps, monsters, sounds and timed skill icons. Spectator_Minimap::Init gathers the
 * active zones and wakes them before the first UpdateStatus, which pulls players and map data from
 * the Spectator context and hands each zone its share. Zones pass that on to their player mark,
 * area picture and icon group, which tolerate missing scene parts at most steps. Events such as
 * deaths and field sounds reach a zone through its field type. Reveals, marks and blinks run on
 * countdowns in the Update methods, where zero means idle.
 */
#include "observer/screens/OverviewMap.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/HudChildren.h"
#include "model/records/BattleActionSet.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

namespace S = Varnholt::Model::Spectator;

namespace
{
// Length in seconds of one reveal, shared by the corpse, monster and trap countdowns.
constexpr float kRevealSeconds = 9.0f;

// Turns 0 to 255 channel values into the 0 to 1 floats of engine::Color: 252, 175, 42, 220 becomes
// about 0.99, 0.69, 0.16, 0.86.
engine::Color Rgba(int r, int g, int b, int a)
{
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Accepts null, so callers can pass optional scene parts unchecked. It compares the object's own
// flag, not its parents', and skips SetActive when nothing would change, which matters because
// status refreshes call it repeatedly.
void Show(engine::SceneObject* object, bool shown)
{
    if (object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

// Stricter than the flag Show sets: an object switched on under a hidden parent still counts as
// not shown.
bool Shown(const engine::SceneObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}
} // namespace

// ---- MapFieldObject ----

void MapFieldObject::_Awake()
{
    // SpectateMapZone::_Awake calls this directly, so it has to survive a second call. Running
    // again would read the name's position after ShowMarks may have shifted it, and would put the
    // area back to Normal.
    if (_awoken)
        return;
    _awoken = true;
    const hud_children::Binder parts(*this, "MapFieldObject");
    button = parts.Get<TessTweenButton>("", true);
    MapImg = parts.Get<engine::ui::UISprite>("", true);
    nameback = parts.Get<engine::ui::UIWidget>("Nameback", true);
    mapName = parts.Get<engine::ui::UILabel>("Nameback/Label_MapName", true);
    Warning = parts.Object("Spr_Warning", true);
    Ban = parts.Object("Spr_Ban", true);
    SafetyEffect = parts.Object("SafetyEffect", true);
    if (mapName.Get() != nullptr)
    {
        mapName->SetEffect(engine::ui::LabelEffect::Outline8);
        // The label's resting place, kept as the base from which ShowMarks works out each shift.
        namePosition = mapName->Owner()->LocalPosition();
    }
    SetupMapStatus(FieldStatus::Normal, false);
}

bool MapFieldObject::p_warningShown() const
{
    return Shown(Warning.Get());
}

bool MapFieldObject::p_banShown() const
{
    return Shown(Ban.Get());
}

// Sets the three marks and the name together, so nothing from the previous status is left behind.
// The shift is added to the stored resting position and not to the current one, so repeated calls
// don't push the name further along.
void MapFieldObject::ShowMarks(bool warning, bool ban, const engine::Color& nameColor, bool shifted,
                               bool glow)
{
    Show(Warning.Get(), warning);
    Show(Ban.Get(), ban);
    Show(SafetyEffect.Get(), glow);
    if (engine::ui::UILabel* name = mapName.Get())
    {
        name->SetColor(nameColor);
        engine::Vector3 position = namePosition;
        if (shifted)
            position.x += 0.3f * static_cast<float>(panelAppend);
        name->Owner()->SetLocalPosition(position);
    }
}

// Each case sets grey, tint, marks and name colour in full, because the area may come from another
// status; Normal, for instance, must undo the dark tint of ForeverBan. An unlisted value leaves
// the look as it was. While the colour tween runs, Update replaces the tint again on its next
// frame.
void MapFieldObject::SetupMapStatus(FieldStatus type)
{
    engine::ui::UISprite* picture = MapImg.Get();
    switch (type)
    {
    case FieldStatus::Normal:
        // The comma joins both calls into one statement, so the null test covers the tint as well
        // as the grey switch.
        if (picture != nullptr)
            picture->SetGrey(false), picture->SetColor(engine::Color::White());
        ShowMarks(false, false, Rgba(252, 255, 255, 255), false, true);
        break;
    case FieldStatus::Ban:
        if (picture != nullptr)
            picture->SetGrey(true), picture->SetColor(engine::Color::White());
        ShowMarks(false, false, Rgba(120, 114, 114, 255), false, false);
        break;
    case FieldStatus::PreBan:
        if (picture != nullptr)
            picture->SetGrey(false), picture->SetColor(engine::Color::White());
        ShowMarks(true, false, Rgba(252, 175, 42, 220), true, false);
        break;
    case FieldStatus::ForeverBan:
        if (picture != nullptr)
            picture->SetGrey(true), picture->SetColor(Rgba(70, 70, 70, 255));
        ShowMarks(false, true, Rgba(120, 114, 114, 255), true, false);
        break;
    default:
        break;
    }
}

// The flag matters for Ban alone, which it turns into ForeverBan; PreBan with the flag set stays
// PreBan.
void MapFieldObject::SetupMapStatus(FieldStatus type, bool isForeverRestriction)
{
    if (type == FieldStatus::Ban && isForeverRestriction)
        type = FieldStatus::ForeverBan;
    SetupMapStatus(type);
}

// Switching off puts the picture back to white, since the fade may stop at any shade between white
// and red.
void MapFieldObject::EnableColorTween(bool enabled)
{
    startTween = enabled;
    if (!enabled && MapImg.Get() != nullptr)
        MapImg->SetColor(engine::Color::White());
}

// Fades the picture between white and red, half a second each way. The phase names the colour the
// fade starts from. With 0.25 s elapsed in phase WHITE, t is 0.5 and the colour is 1, 0.5, 0.5.
void MapFieldObject::Update()
{
    if (!startTween || MapImg.Get() == nullptr)
        return;
    tick += static_cast<float>(engine::Time::DeltaTime());
    // The clamp makes a long frame land exactly on the target colour instead of running past it;
    // the extra time is dropped when the phase flips.
    const float t = std::min(tick * 2.0f, 1.0f);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const engine::Color white = engine::Color::White();
    const engine::Color& from = phase == Phase::WHITE ? white : red;
    const engine::Color& to = phase == Phase::WHITE ? red : white;
    MapImg->SetColor(engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                   from.b + (to.b - from.b) * t, 1.0f));
    if (t >= 1.0f)
    {
        phase = phase == Phase::WHITE ? Phase::RED : Phase::WHITE;
        tick = 0.0f;
    }
}

// ---- MapFieldSound ----

void MapFieldSound::_Awake()
{
    // Cleared first so that waking twice doesn't double the list. The order of the names is a
    // contract with Play: sound types 1, 2 and 3 index this list from zero, so reordering them
    // would show the wrong mark.
    _marks.clear();
    for (const char* name : {"Noisy", "Scream", "Gun"})
        _marks.emplace_back(Owner()->Find(name));
    Reset();
}

// Zeroing the countdown also makes Update idle, so a mark hidden here is not hidden a second time
// later.
void MapFieldSound::Reset()
{
    _hideIn = 0.0f;
    _shown = 0;
    for (const auto& mark : _marks)
        Show(mark.Get(), false);
}

// A hidden map gives neither mark nor sound. Otherwise the previous mark is cleared first, so one
// mark shows at a time and a repeat starts its countdown afresh.
void MapFieldSound::Play(int32_t fieldSoundType)
{
    if (!Owner()->ActiveInHierarchy())
        return;
    Reset();
    const auto type = static_cast<S::FieldSoundType>(fieldSoundType);
    // Types outside 1 to 3 have no mark but still reach the sound lookup below. Type 2 uses
    // _marks[1], the "Scream" object.
    if (fieldSoundType >= 1 && fieldSoundType <= 3 && static_cast<size_t>(fieldSoundType) <= _marks.size())
    {
        if (engine::SceneObject* mark = _marks[static_cast<size_t>(fieldSoundType - 1)].Get())
        {
            Show(mark, true);
            if (engine::Animator* animator = mark->GetComponent<engine::Animator>())
                animator->Play("Situation");
        }
        _shown = fieldSoundType;
        _hideIn = kShownSeconds;
    }
    // Zero means that this type has no sound effect.
    if (const int32_t fx = S::FieldSoundTypeExtension::GetSoundFXType(type); fx != 0)
        QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(fx));
}

void MapFieldSound::Update()
{
    if (_hideIn <= 0.0f)
        return;
    _hideIn -= static_cast<float>(engine::Time::DeltaTime());
    if (_hideIn <= 0.0f)
        Reset();
}

// ---- FieldStatusIcon, MapFieldStatusEffect ----

FieldStatusIcon::FieldStatusIcon(engine::ui::UISprite* sprite_) : sprite(sprite_) {}

// Serves new and recycled icons alike: it overwrites the id, time and callback, and switches the
// sprite back on because Progress hides it on expiry. The child's position isn't touched, so a
// recycled icon stays in the place it was created with.
void FieldStatusIcon::Init(int32_t id_, const std::string& spriteName, float leftTime_, int32_t depth,
                           std::function<void()> callback_)
{
    id = id_;
    if (engine::ui::UISprite* picture = sprite.Get())
    {
        picture->SetDepth(depth);
        picture->SetSpriteName(spriteName);
        picture->Owner()->SetActive(true);
        picture->MakePixelPerfect();
    }
    isFree = false;
    callback = std::move(callback_);
    leftTime = leftTime_;
}

void FieldStatusIcon::Progress(float tick)
{
    // An icon given no time never runs out.
    if (isFree || leftTime <= 0.0f)
        return;
    leftTime -= tick;
    if (leftTime >= 0.0f)
        return;
    // The icon is marked free before the callback runs, so the callback already sees it as
    // finished.
    id = 0;
    isFree = true;
    if (engine::ui::UISprite* picture = sprite.Get())
        picture->Owner()->SetActive(false);
    // Moved into a local first, so the function being run no longer lives in the icon and
    // refilling the icon from inside it would be harmless to the call.
    if (std::function<void()> done = std::move(callback))
        done();
}

int32_t MapFieldStatusEffect::GetIndex()
{
    if (idx < 4)
        return idx++;
    idx = 0;
    return 0;
}

// Tries three ways in order: refresh a running icon of the same skill, reuse an expired one, then
// create another. A refresh changes the time alone and keeps the callback given first, dropping
// the new one. An unknown skill adds nothing, and its callback is never called.
void MapFieldStatusEffect::AddIcon(int32_t skillId, float leftTime, std::function<void()> callback)
{
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillId);
    if (skill == nullptr)
        return;
    for (FieldStatusIcon& icon : icons)
        if (!icon.Free() && icon.p_id() == skillId)
        {
            icon.UpdateTime(leftTime);
            return;
        }
    for (FieldStatusIcon& icon : icons)
        if (icon.Free())
        {
            icon.Init(skillId, skill->GetFieldEffectIcon(), leftTime, idx + kDepth, std::move(callback));
            return;
        }
    // Places for newly created icons, each 20 units from the owner's origin along one axis.
    static const engine::Vector3 kPositions[] = {{-20, 0, 0}, {0, -20, 0}, {20, 0, 0}, {0, 20, 0}};
    const int32_t index = GetIndex();
    engine::SceneObject* child = engine::SceneObject::Create("FieldStatusIcon", Owner());
    child->SetLocalPosition(kPositions[static_cast<size_t>(index)]);
    auto* sprite = child->AddComponent<engine::ui::UISprite>();
    sprite->SetAtlasName("EffectTotal");
    icons.emplace_back(sprite);
    icons.back().Init(skillId, skill->GetFieldEffectIcon(), leftTime, idx + kDepth, std::move(callback));
}

void MapFieldStatusEffect::Update()
{
    const float tick = static_cast<float>(engine::Time::DeltaTime());
    for (FieldStatusIcon& icon : icons)
        icon.Progress(tick);
}

// ---- MobFieldObject ----

void MobFieldObject::_Awake()
{
    mobIcons.clear();
    grid = engine::Ref<engine::ui::UIGrid>(Owner()->GetComponentInChildren<engine::ui::UIGrid>(true));
    // Without a grid the slots are looked up directly under this object. Children that carry no
    // sprite are left out, so slot numbers count sprites and not children.
    engine::SceneObject* holder = grid.Get() != nullptr ? grid->Owner() : Owner();
    for (engine::SceneObject* child : holder->Children())
        if (auto* sprite = child->GetComponent<engine::ui::UISprite>())
            mobIcons.emplace_back(sprite);
}

// Reuses the fixed set of slots and creates none: with 3 slots and 5 monsters the first three are
// drawn, and a null list hides the whole row. Monster 7 asks for the sprite
// "Ingame_Mob_Abil_Icon_007".
void MobFieldObject::UpdateMonster(const std::vector<int32_t>* monsters)
{
    const size_t count = monsters != nullptr ? monsters->size() : 0;
    for (size_t i = 0; i < mobIcons.size(); ++i)
    {
        engine::ui::UISprite* slot = mobIcons[i].Get();
        if (slot == nullptr)
            continue;
        const bool shown = i < count;
        if (shown)
            slot->SetSpriteName(engine::Format("Ingame_Mob_Abil_Icon_{0:000}", (*monsters)[i]));
        Show(slot->Owner(), shown);
    }
    // Laid out last, once the visibility of the slots is settled.
    if (grid.Get() != nullptr)
        grid->Reposition();
}

// ---- PlayerDeadEffect, PlayerMapMark ----

const engine::NamedCallTable* PlayerDeadEffect::NamedCalls() const
{
    // Lets EndEffect be called by its name as a string, and chains to the base table so that
    // inherited names still resolve. The string is part of the contract, so renaming it breaks
    // whoever calls by name.
    static const engine::NamedCallTable table{{engine::NamedCall("EndEffect", &PlayerDeadEffect::EndEffect)},
                                              Component::NamedCalls()};
    return &table;
}

// Asks the mark to take the face away if it is still on screen and has a death recorded, then
// hides the effect object itself in either case.
void PlayerDeadEffect::EndEffect()
{
    PlayerMapMark* mark = playerIcon.Get();
    if (mark != nullptr && mark->ExistDeadCharacter() && mark->Owner()->ActiveInHierarchy())
        mark->EndEffect();
    Owner()->SetActive(false);
}

void PlayerMapMark::_Awake()
{
    const hud_children::Binder parts(*this, "PlayerMapMark");
    player_frame = parts.Object("OnePlayer");
    player_image = parts.Get<engine::ui::UITexture>("OnePlayer/Texture");
    players_frame = parts.Object("Players");
    players_label = parts.Get<engine::ui::UILabel>("Players/PlayersLabel");
    corpse = parts.Get<engine::ui::UIPanel>("Corpse");
    deadplayer_frame = parts.Object("Corpse/corpseAlpha/DeadPlayer");
    deadplayer_image = parts.Get<engine::ui::UITexture>("Corpse/corpseAlpha/DeadPlayer/Texture");
    deadplayers_frame = parts.Object("Corpse/corpseAlpha/DeadPlayers");
    deadplayers_label = parts.Get<engine::ui::UILabel>("Corpse/corpseAlpha/DeadPlayers/Label");
    deadEffect = parts.Object("OnePlayer/Situation_Dead");
    Show(player_frame.Get(), false);
    Show(players_frame.Get(), false);
    if (deadplayer_image.Get() != nullptr)
        deadplayer_image->SetGrey(true);
    if (deadEffect.Get() != nullptr)
    {
        // Gives the effect its way back to this mark, which EndEffect needs to hide the face.
        if (auto* effect = deadEffect->GetComponent<PlayerDeadEffect>())
            effect->Initialize(this);
        Show(deadEffect.Get(), false);
    }
    // The corpse panel is hidden through its alpha and stays active, so SetDeadPlayer can switch
    // the frames below it at any time without making them visible.
    if (corpse.Get() != nullptr)
        corpse->SetAlpha(0.0f);
}

bool PlayerMapMark::p_corpseShown() const
{
    return corpse.Get() != nullptr && corpse->Alpha() > 0.0f;
}

// Showing again while a reveal is under way restarts the full nine seconds; hiding clears the
// countdown so that Update doesn't act on it.
void PlayerMapMark::ShowDeadPlayers(bool isActive)
{
    if (corpse.Get() != nullptr)
        corpse->SetAlpha(isActive ? 1.0f : 0.0f);
    _playerTwTime = isActive ? kRevealSeconds : 0.0f;
}

// Nobody hides both frames, one player shows a face, and more show their number: three living
// players give the text "3" and no face.
void PlayerMapMark::SetMark(const std::vector<const SpectatorPlayer*>& players)
{
    Show(players_frame.Get(), players.size() > 1);
    Show(player_frame.Get(), players.size() == 1);
    if (players.size() > 1 && players_label.Get() != nullptr)
        players_label->SetText(std::to_string(players.size()));
    if (players.size() == 1 && player_image.Get() != nullptr)
        player_image->SetMainTexture(CharacterDB::GetEventStatTexture(players[0]->info.skinType));
}

void PlayerMapMark::SetDeadPlayer(const std::vector<const SpectatorPlayer*>* players)
{
    if (players == nullptr)
    {
        Show(deadplayer_frame.Get(), false);
        existDeadCharacter = false;
        return;
    }
    existDeadCharacter = true;
    // These frames become visible only while ShowDeadPlayers holds the panel's alpha up, so a
    // status refresh alone reveals no corpse.
    Show(deadplayers_frame.Get(), players->size() > 1);
    Show(deadplayer_frame.Get(), players->size() == 1);
    if (players->size() > 1 && deadplayers_label.Get() != nullptr)
        deadplayers_label->SetText(std::to_string(players->size()));
    if (players->size() == 1 && deadplayer_image.Get() != nullptr)
        deadplayer_image->SetMainTexture(CharacterDB::GetEventStatTexture((*players)[0]->info.skinType));
}

void PlayerMapMark::StartDeadEffect(int32_t skinCode)
{
    existDeadCharacter = true;
    // The blink: once, 0.1 s after the death shows (one under way goes on).
    if (Shown(player_frame.Get()) && _blinkStep == 0)
    {
        _blinkStep = 1;
        _blinkIn = 0.1f;
        _blinkSkin = skinCode;
    }
    // The face is forced on with the dead player's picture, because the mark may have been showing
    // a count or nobody.
    Show(player_frame.Get(), true);
    if (player_image.Get() != nullptr)
        player_image->SetMainTexture(CharacterDB::GetEventStatTexture(skinCode));
    Show(deadEffect.Get(), true);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_DEAD);
}

// Hides the single face until the next SetMark or StartDeadEffect decides again what to show.
void PlayerMapMark::EndEffect()
{
    Show(player_frame.Get(), false);
}

void PlayerMapMark::Update()
{
    const float tick = static_cast<float>(engine::Time::DeltaTime());
    if (_playerTwTime > 0.0f)
    {
        _playerTwTime -= tick;
        if (_playerTwTime < 0.0f)
            ShowDeadPlayers(false);
    }
    // The blink has two waits of 0.1 s. Step 1 ends by hiding the effect, step 2 by showing it
    // again, so it reappears about 0.2 s after the death; step 0 is idle.
    if (_blinkStep == 0)
        return;
    _blinkIn -= tick;
    if (_blinkIn > 0.0f)
        return;
    if (_blinkStep == 1)
    {
        Show(deadEffect.Get(), false);
        _blinkStep = 2;
        _blinkIn = 0.1f;
        return;
    }
    // Face and picture are set again from the stored skin, since a SetMark during the blink may
    // have hidden or replaced them.
    Show(player_frame.Get(), true);
    if (player_image.Get() != nullptr)
        player_image->SetMainTexture(CharacterDB::GetEventStatTexture(_blinkSkin));
    Show(deadEffect.Get(), true);
    _blinkStep = 0;
}

// ---- MiniMapIconZone ----

void MiniMapIconZone::_Awake()
{
    const hud_children::Binder parts(*this, "MiniMapIconZone");
    trapObject = parts.Object("Trap");
    trapTexture = parts.Get<engine::ui::UITexture>("Trap/TrapIcon");
    monObject = parts.Object("Monster");
    mobIconZone = parts.Get<MobFieldObject>("Monster");
    fieldSound = parts.Get<MapFieldSound>("Fx");
    fieldStatusIcon = parts.Get<MapFieldStatusEffect>("FieldStatusEffect");
    // Woken by hand so that the sound marks and monster slots are filled before the first update
    // uses them. Both methods clear their lists first, which makes a further wake harmless.
    if (MapFieldSound* sound = fieldSound.Get())
        sound->_Awake();
    if (MobFieldObject* mobs = mobIconZone.Get())
        mobs->_Awake();
    if (trapTexture.Get() != nullptr)
        trapTexture->SetMainTexture(nullptr);
    for (engine::SceneObject* object : {trapObject.Get(), monObject.Get()})
        if (object != nullptr)
            if (auto* tween = object->GetComponent<engine::TweenAlpha>())
                tween->SetDuration(TWEEN_TIME);
    Show(monObject.Get(), false);
    Show(trapObject.Get(), false);
}

bool MiniMapIconZone::p_trapShown() const
{
    return Shown(trapObject.Get());
}

bool MiniMapIconZone::p_monsterShown() const
{
    return Shown(monObject.Get());
}

// Each showing restarts both the countdown and the fade, so asking again in the middle of a reveal
// plays it from the beginning.
void MiniMapIconZone::ShowMonster(bool isActive)
{
    Show(monObject.Get(), isActive);
    _monTwTime = isActive ? kRevealSeconds : 0.0f;
    if (isActive && monObject.Get() != nullptr)
        if (auto* tween = monObject->GetComponent<engine::TweenAlpha>())
        {
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void MiniMapIconZone::ShowTrap(bool isActive)
{
    // The request is remembered even where no trap lies, because SetTrap consults it when one
    // appears. The icon itself needs both the request and a trap.
    isShowingTrap = isActive;
    const bool shown = isActive && isExistTrap;
    Show(trapObject.Get(), shown);
    _trapTwTime = shown ? kRevealSeconds : 0.0f;
    if (shown)
        if (auto* tween = trapObject->GetComponent<engine::TweenAlpha>())
        {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void MiniMapIconZone::Reset()
{
    if (MapFieldSound* sound = fieldSound.Get())
        sound->Reset();
}

void MiniMapIconZone::SetFieldStatusEffect(int32_t skillId, float leftTime, std::function<void()> callback)
{
    if (MapFieldStatusEffect* icons = fieldStatusIcon.Get())
        icons->AddIcon(skillId, leftTime, std::move(callback));
}

void MiniMapIconZone::ShowFieldSound(int32_t type)
{
    if (MapFieldSound* sound = fieldSound.Get())
        sound->Play(type);
}

void MiniMapIconZone::UpdateMonster(const std::vector<int32_t>* mobs)
{
    if (MobFieldObject* row = mobIconZone.Get())
        row->UpdateMonster(mobs);
}

// An item code of zero means no trap. This runs on each status refresh, so it must not reveal
// anything by itself: an existing trap shows only while a reveal is asked for, and once the
// countdown has cleared that request later refreshes leave it hidden.
void MiniMapIconZone::SetTrap(int32_t itemCode)
{
    isExistTrap = itemCode != 0;
    if (isExistTrap)
    {
        if (trapTexture.Get() != nullptr)
            trapTexture->SetMainTexture(GameDB::TableOf(GameDB::item).GetIconTexture(itemCode));
        Show(trapObject.Get(), isShowingTrap);
    }
    else
    {
        if (trapTexture.Get() != nullptr)
            trapTexture->SetMainTexture(nullptr);
        Show(trapObject.Get(), false);
    }
}

void MiniMapIconZone::Update()
{
    const float tick = static_cast<float>(engine::Time::DeltaTime());
    // The left test guards the subtraction, so an idle countdown stays at zero. With 0.010 s left
    // and a frame of 0.016 s the result is below zero and the row is hidden, which also resets the
    // countdown.
    if (_monTwTime > 0.0f && (_monTwTime -= tick) < 0.0f)
        ShowMonster(false);
    if (_trapTwTime > 0.0f && (_trapTwTime -= tick) < 0.0f)
        ShowTrap(false);
}

// ---- SpectateMapZone ----

void SpectateMapZone::_Awake()
{
    const hud_children::Binder parts(*this, "SpectateMapZone");
    playerIcon = parts.Get<PlayerMapMark>("PlayerMark");
    mapFieldObject = parts.Get<MapFieldObject>("Zone");
    mapIconZone = parts.Get<MiniMapIconZone>("MapIcons");
    // The button's option number is this zone's field type, the key by which the map finds it and
    // asks for its data. It has to be read before the area name is looked up further down.
    if (const ButtonProperty* property = parts.Get<ButtonProperty>("Zone", true))
        fieldType = property->optionNumber;
    if (TessTweenButton* button = parts.Get<TessTweenButton>("Zone", true))
    {
        // The callback holds a Ref and tests it when clicked, instead of relying on a bare pointer
        // to the zone.
        engine::Ref<SpectateMapZone> self(this);
        button->SetClickCallback(
            [self]
            {
                if (SpectateMapZone* zone = self.Get())
                    zone->OnClick();
            });
    }
    // The parts are woken here because Init calls UpdateStatus right after waking the zones, and
    // their bindings must exist by then.
    if (PlayerMapMark* mark = playerIcon.Get())
        mark->_Awake();
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->_Awake();
    if (MapFieldObject* area = mapFieldObject.Get())
    {
        area->_Awake();
        if (engine::ui::UILabel* name = area->p_mapName())
            name->SetText(GameDB::TableOf(GameDB::fieldType).GetFieldName(fieldType));
    }
}

void SpectateMapZone::Reset()
{
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->Reset();
}

// Splits the area's players into living and dead, and keeps the living players' numbers for
// OnClick. Numbers are stored instead of pointers because the click comes later. With three
// players, one of them dead, the mark reads "2", the corpse panel holds one face and a click can
// pick either survivor.
void SpectateMapZone::UpdatePlayer(const std::vector<const SpectatorPlayer*>& players)
{
    _living.clear();
    _dead.clear();
    for (const SpectatorPlayer* player : players)
        (player->info.isDead ? _dead : _living).push_back(player);
    cachePlayers.clear();
    for (const SpectatorPlayer* player : _living)
        cachePlayers.push_back(player->info.userNum);
    if (PlayerMapMark* mark = playerIcon.Get())
    {
        mark->SetMark(_living);
        mark->SetDeadPlayer(&_dead);
    }
}

// Without information for this area the last known look and monster row stay.
void SpectateMapZone::UpdateMapField(const MapInformation* information)
{
    if (information == nullptr)
        return;
    if (MapFieldObject* area = mapFieldObject.Get())
        area->SetupMapStatus(information->fieldStatus);
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->UpdateMonster(&information->Monsters());
}

void SpectateMapZone::UpdateTrap(int32_t itemCode)
{
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->SetTrap(itemCode);
}

void SpectateMapZone::StartDeadEffect(int32_t skinCode)
{
    if (PlayerMapMark* mark = playerIcon.Get())
        mark->StartDeadEffect(skinCode);
}

void SpectateMapZone::ShowDeadPlayer(bool active)
{
    if (PlayerMapMark* mark = playerIcon.Get())
        mark->ShowDeadPlayers(active);
}

void SpectateMapZone::ShowTrap(bool active)
{
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->ShowTrap(active);
}

void SpectateMapZone::ShowMonster(bool active)
{
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->ShowMonster(active);
}

void SpectateMapZone::PlayFieldSound(int32_t type)
{
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->ShowFieldSound(type);
}

void SpectateMapZone::PlayFieldStatusEffect(int32_t skillId, float leftTime)
{
    MapFieldObject* area = mapFieldObject.Get();
    // The red fade starts only if an icon can later expire and stop it. An unknown skill gets no
    // icon, and an icon without time never runs out, so in either case the fade would go on with
    // nothing to end it.
    if (leftTime > 0.0f && GameDB::TableOf(GameDB::skill).Find(skillId) != nullptr && area != nullptr)
        area->EnableColorTween(true);
    engine::Ref<MapFieldObject> picture(area);
    if (MiniMapIconZone* icons = mapIconZone.Get())
        icons->SetFieldStatusEffect(skillId, leftTime,
                                    [picture]
                                    {
                                        if (MapFieldObject* still = picture.Get())
                                            still->EnableColorTween(false);
                                    });
}

// Switches from the map to a randomly chosen living player of this area. It does nothing unless
// the frame is in its DEFAULT state and somebody here is alive, which also guarantees an entry to
// index.
void SpectateMapZone::OnClick()
{
    SpectateCommonUI* frame = SpectateCommonUI::Instance();
    if (frame == nullptr || frame->State() != CurrentPanelState::DEFAULT || cachePlayers.empty())
        return;
    SpectatorContext* context = Spectator::Context();
    if (context == nullptr)
        return;
    const int pick = engine::Services::Random()->Range(0, static_cast<int>(cachePlayers.size()));
    (void)context->ChangeTarget(cachePlayers[static_cast<size_t>(pick)], false);
    // Toggled after the target has been changed, so the view that opens is asked for with the new
    // player already requested.
    frame->OnClickToggle();
}

// ---- Spectator_Minimap ----

void Spectator_Minimap::Init()
{
    tarsk = engine::Ref<engine::SceneObject>(Owner()->Find("Map_Tarsk"));
    // Emptied before the search, so a second Init doesn't list zones twice, and a missing
    // Map_Tarsk leaves loops over the zones with nothing to do.
    tarskMaps.clear();
    if (tarsk.Get() == nullptr)
    {
        QeLogger::LogError("[OverviewMap] no Map_Tarsk under " + Owner()->Name());
        return;
    }
    for (engine::SceneObject* child : tarsk->Children())
    {
        // Children that are inactive at this moment are not collected and get no updates until
        // Init runs again.
        if (!child->ActiveSelf())
            continue;
        if (SpectateMapZone* zone = child->GetComponent<SpectateMapZone>())
        {
            zone->_Awake();
            tarskMaps.emplace_back(zone);
        }
    }
    UpdateStatus();
}

void Spectator_Minimap::Reset()
{
    for (const auto& zone : tarskMaps)
        if (SpectateMapZone* z = zone.Get())
            z->Reset();
}

// Returns null for a field type without a collected zone, which callers must test.
SpectateMapZone* Spectator_Minimap::Zone(int32_t fieldType) const
{
    for (const auto& zone : tarskMaps)
        if (zone.Get() != nullptr && zone->FieldType() == fieldType)
            return zone.Get();
    return nullptr;
}

// Refreshes each zone from the session and notes whether any trap or monster is left among the
// collected zones. Without a context the map keeps its last state.
void Spectator_Minimap::UpdateStatus()
{
    const SpectatorContext* context = Spectator::Context();
    if (context == nullptr)
        return;
    const AllMapInformation& map = context->MapInformation();
    bool anyTrap = false;
    bool anyMonster = false;
    for (const auto& ref : tarskMaps)
    {
        SpectateMapZone* zone = ref.Get();
        if (zone == nullptr)
            continue;
        const int32_t code = zone->FieldType();
        context->AllPlayer().GetPlayers(code, _zonePlayers);
        zone->UpdatePlayer(_zonePlayers);
        zone->UpdateMapField(map.GetFieldInformation(code));
        const int32_t trap = map.FindTrap(code);
        zone->UpdateTrap(trap);
        anyTrap |= trap != 0;
        anyMonster |= map.ExistMonster(code);
    }
    // With the last trap gone the reveal is withdrawn. The flag must drop too, because ShowTrap
    // gives its message only when there is no trap and the flag is off. Monsters follow the same
    // pattern below.
    if (!anyTrap && isShowTrap)
    {
        isShowTrap = false;
        for (const auto& zone : tarskMaps)
            if (zone.Get() != nullptr)
                zone->ShowTrap(false);
    }
    if (!anyMonster && isShowMob)
    {
        isShowMob = false;
        for (const auto& zone : tarskMaps)
            if (zone.Get() != nullptr)
                zone->ShowMonster(false);
    }
}

void Spectator_Minimap::PlayerIsDead(int64_t userNum)
{
    // Stops early on a hidden map, since StartDeadEffect also plays a sound that would otherwise
    // be heard without the map.
    if (!Owner()->ActiveInHierarchy())
        return;
    const SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* player = context != nullptr ? context->GetPlayerInfo(userNum) : nullptr;
    if (player == nullptr)
        return;
    // The zone is chosen by the field type recorded for the player when this is called.
    if (SpectateMapZone* zone = Zone(player->info.currentFieldType))
        zone->StartDeadEffect(player->info.skinType);
}

void Spectator_Minimap::PlayFieldSound(int32_t fieldType, int32_t type)
{
    if (SpectateMapZone* zone = Zone(fieldType))
        zone->PlayFieldSound(type);
}

void Spectator_Minimap::PlayFieldStatusEffect(int32_t fieldType, int32_t skillId, float leftTime)
{
    if (SpectateMapZone* zone = Zone(fieldType))
        zone->PlayFieldStatusEffect(skillId, leftTime);
}

void Spectator_Minimap::Message(const char* key) const
{
    if (SpectateCommonUI* frame = SpectateCommonUI::Instance())
        frame->ShowMessageBox(LocalizationDB::Dynamic(key));
}

void Spectator_Minimap::ShowTrap(bool click)
{
    const SpectatorContext* context = Spectator::Context();
    bool anyTrap = false;
    if (context != nullptr)
        for (const auto& zone : tarskMaps)
            anyTrap |= zone.Get() != nullptr && context->MapInformation().FindTrap(zone->FieldType()) != 0;
    // Nothing to reveal and no reveal recorded: a click is answered with a message, while a call
    // with click false ends silently. The trap search covers the collected zones, not the whole
    // session.
    if (context == nullptr || (!anyTrap && !isShowTrap))
    {
        if (click)
            Message("HV_OM_006");
        return;
    }
    isShowTrap = !isShowTrap;
    for (const auto& zone : tarskMaps)
        if (zone.Get() != nullptr)
            zone->ShowTrap(true);
}

void Spectator_Minimap::ShowMonster(bool click)
{
    const SpectatorContext* context = Spectator::Context();
    bool anyMonster = false;
    if (context != nullptr)
        for (const auto& zone : tarskMaps)
            anyMonster |= zone.Get() != nullptr && context->MapInformation().ExistMonster(zone->FieldType());
    // Same rule as for traps, with monsters looked up per collected zone.
    if (context == nullptr || (!anyMonster && !isShowMob))
    {
        if (click)
            Message("HV_OM_008");
        return;
    }
    isShowMob = !isShowMob;
    for (const auto& zone : tarskMaps)
        if (zone.Get() != nullptr)
            zone->ShowMonster(true);
}

void Spectator_Minimap::ShowDeadPlayers(bool click)
{
    const SpectatorContext* context = Spectator::Context();
    // Compares the living with everyone in the session: 15 alive of 18 means there are corpses to
    // show, 18 of 18 means none. A missing context counts as nobody dead, which also keeps the
    // right side from touching a null pointer.
    const bool nobodyDead =
        context == nullptr || context->GetAliveCount() >= static_cast<int32_t>(context->AllPlayer().Count());
    if (nobodyDead && !IsShowCorpse)
    {
        if (click)
            Message("HV_OM_007");
        return;
    }
    IsShowCorpse = !IsShowCorpse;
    // Each zone raises its corpse panel with whatever its last UpdatePlayer put there, so no
    // player data is fetched here.
    for (const auto& zone : tarskMaps)
        if (zone.Get() != nullptr)
            zone->ShowDeadPlayer(true);
}
