/*
 * Runs one banner slot from slide-in to slide-out. SetEventEffectTypeAndShowEffect copies the
 * data, resets the parts and starts the slide; when that completes, the timed steps of the
 * banner's kind go into the delegate queue, with MoveExit as the last entry, and ActvieFale frees
 * the slot after the slide-out. _phase tells which stage the slot is in, and _run is raised on
 * appearing, leaving and release, so that the completion of an earlier slide does nothing. Bind
 * must come first; parts it did not find are skipped by the steps.
 */
#include "match/presentation/EventEffectUI.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/DelegateQueueControl.h"

#include <string>
#include <utility>

namespace
{
constexpr float kScaleFrom = 1.4f;
constexpr float kScaleSeconds = 0.4f;
constexpr float kFlashSeconds = 0.2f;

// The four attack kinds share one sound, as do noise and scream. Kinds not listed give NONE, which
// PlaySound still passes on.
QeE_SOUND_FX_TYPE SoundOf(EventEffectType type)
{
    switch (type)
    {
    case EventEffectType::ATTACKED:
    case EventEffectType::ATTACKED_CRITICAL:
    case EventEffectType::ATTACKED_SKILL:
    case EventEffectType::ATTACKED_ITEMSKILL:
        return QeE_SOUND_FX_TYPE::EFFECT_MET;
    case EventEffectType::INJURY:
        return QeE_SOUND_FX_TYPE::EFFECT_WOUNDED;
    case EventEffectType::BROKEN_WEAPON:
        return QeE_SOUND_FX_TYPE::EFFECT_BROKEN;
    case EventEffectType::ANYONE_DIE:
        return QeE_SOUND_FX_TYPE::EFFECT_DEAD;
    case EventEffectType::NOISY:
    case EventEffectType::SCREAM:
        return QeE_SOUND_FX_TYPE::EFFECT_LOUD;
    case EventEffectType::GUN_SHOT_SOUND:
        return QeE_SOUND_FX_TYPE::EFFECT_GUN;
    case EventEffectType::BAN_MAP_SIREN:
        return QeE_SOUND_FX_TYPE::EFFECT_SIREN;
    case EventEffectType::HALF_BROKEN_WEAPON:
        return QeE_SOUND_FX_TYPE::EFFECT_HALFBROKEN;
    default:
        return QeE_SOUND_FX_TYPE::NONE;
    }
}

// A skill that shows its own effect when cast keeps the banner silent; a code the table lacks
// counts as no such skill.
bool IsCastEffectSkill(int32_t skillCode)
{
    if (skillCode == 0 || GameDB::skill == nullptr)
        return false;
    const SkillData* row = GameDB::skill->Find(skillCode);
    return row != nullptr && row->skillLogNotiType == SkillLogNotiType::Cast_Effect;
}

template <class T> engine::Ref<T> PartOf(engine::SceneObject* root, std::string_view path, const char* slot)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
    // A null slot name silences the warning, as for bare slots. A missing child and a child
    // without the component give the same message and the same empty ref.
    if (component == nullptr && slot != nullptr)
        QeLogger::LogWarning("[EventEffectUI] {0} has no '{1}' of the expected kind; the banner goes without it",
                             slot, path);
    return engine::Ref<T>(component);
}

engine::Ref<engine::SceneObject> ObjectOf(engine::SceneObject* root, std::string_view path, const char* slot)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    // Paths bound both as object and as component are reported once for each: a layout without
    // "Main" gives three warnings, one for the object, one for the sprite and one for the
    // animation.
    if (child == nullptr && slot != nullptr)
        QeLogger::LogWarning("[EventEffectUI] {0} has no '{1}'; the banner goes without it", slot, path);
    return engine::Ref<engine::SceneObject>(child);
}

void Show(const engine::Ref<engine::SceneObject>& part, bool shown)
{
    if (engine::SceneObject* object = part.Get())
        object->SetActive(shown);
}

void SetAlpha(engine::ui::UIWidget* widget, float alpha)
{
    if (widget != nullptr)
        widget->SetAlpha(alpha);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(std::move(text));
}

// Scale 1.4 at once, back to 1 over 0.4 s.
void PopIn(engine::SceneObject* part)
{
    if (part == nullptr)
        return;
    // The tween starts from the scale the part has, so the enlarged scale must be set before it.
    part->SetLocalScale(engine::Vector3(kScaleFrom, kScaleFrom, 1.0f));
    engine::Tweens::Scale(part, 1.0f, kScaleSeconds);
}
} // namespace

// Gives the common start of the frame names of a sequence; a still picture is the same prefix with
// a frame number, such as "Fx_Event_Attack_Spark_" and "02" in AttackedStep1. A value outside the
// enum gives an empty prefix.
std::string EventEffectUI::GetStringPrefix(PrefixType prefixType)
{
    switch (prefixType)
    {
    case PrefixType::ATTACKTED_CHAR:
        return "Fx_Event_Attack_Char_";
    case PrefixType::ATTACKED_LIGHT:
        return "Fx_Event_Attack_Light_";
    case PrefixType::ATTACKED_SPARK:
        return "Fx_Event_Attack_Spark_";
    case PrefixType::BROKEN_LIGHT:
        return "Fx_Event_Destroy_Flare_";
    case PrefixType::BROKEN_SWORD:
        return "Fx_Event_Destroy_Sword_";
    case PrefixType::GUN_FIRE_BULLET:
        return "Fx_Event_Gunfire_Bullet_";
    case PrefixType::GUN_FIRE_FLASH:
        return "Fx_Event_Gunfire_Flash_";
    case PrefixType::GUN:
        return "Fx_Event_Gunfire_Gun_";
    case PrefixType::MURDER_BLOOD:
        return "Fx_Event_Murder_Blood_";
    case PrefixType::NOISY:
        return "Fx_Event_Pic_Noisy_";
    case PrefixType::SPEAKER_LIGHT:
        return "Fx_Event_Scream_Light_";
    case PrefixType::SPEAKER:
        return "Fx_Event_Scream_Speaker_";
    case PrefixType::SIREN:
        return "Fx_Event_Siren_";
    case PrefixType::SKULL:
        return "Fx_Event_Wound_Skull_";
    case PrefixType::WOUND_LINE:
        return "Fx_Event_Wound_Line_";
    }
    return {};
}

// SetBgBarColor appends "_Box", "_Background" or "_Line" to this base, so a new colour needs
// sprites with all three endings.
std::string_view EventEffectUI::GetBarBaseName(BgBarColor color)
{
    switch (color)
    {
    case BgBarColor::RED:
        return "Fx_Event_Attack";
    case BgBarColor::BLUE:
        return "Fx_Event_Gunfire";
    case BgBarColor::YELLOW:
        return "Fx_Event_Murder";
    case BgBarColor::NONE:
        break;
    }
    return {};
}

BgBarColor EventEffectUI::BarColorOf(EventEffectType type)
{
    switch (type)
    {
    case EventEffectType::NONE:
    case EventEffectType::ATTACKED:
    case EventEffectType::ATTACKED_CRITICAL:
    case EventEffectType::ATTACKED_ITEMSKILL:
    case EventEffectType::INJURY:
        return BgBarColor::RED;
    case EventEffectType::BROKEN_WEAPON:
    case EventEffectType::NOISY:
    case EventEffectType::SCREAM:
    case EventEffectType::GUN_SHOT_SOUND:
        return BgBarColor::BLUE;
    case EventEffectType::ANYONE_DIE:
    case EventEffectType::BAN_MAP_SIREN:
    case EventEffectType::HALF_BROKEN_WEAPON:
        return BgBarColor::YELLOW;
    // This kind has no colour of its own. InitObejctStatus then skips the recolouring, and the
    // slot keeps the sprites of its previous banner.
    case EventEffectType::ATTACKED_SKILL:
        break;
    }
    return BgBarColor::NONE;
}

// Looks up the parts below root once and keeps them as refs. The host is the component that owns
// this slot, and later callbacks use it to tell whether the slot still exists. With a null root
// nothing else is bound, so the slot reads as finished and not shown.
void EventEffectUI::Bind(engine::SceneObject* root, engine::Component* host, bool fromLayout)
{
    ParentObj = engine::Ref<engine::SceneObject>(root);
    _host = engine::Ref<engine::Component>(host);
    if (root == nullptr)
        return;
    // The slot pointer refers to this string's buffer, so the string has to live until the last
    // lookup.
    const std::string name = root->Name();
    // Null: nothing to warn about.
    const char* slot = fromLayout ? name.c_str() : nullptr;
    _rootWidget = engine::Ref<engine::ui::UIWidget>(root->GetComponent<engine::ui::UIWidget>());

    objEventDesc = ObjectOf(root, "Desc", slot);
    sprEventDesc = PartOf<engine::ui::UISprite>(root, "Desc", slot);
    lbEventDesc = PartOf<engine::ui::UILabel>(root, "Desc/Label", slot);
    objEventBG = ObjectOf(root, "Bg", slot);
    sprEventBG = PartOf<engine::ui::UISprite>(root, "Bg", slot);
    // Object, sprite and animation of a part sit on the same child, and each is looked up
    // separately, so a part can have a picture without an animation.
    const auto bindSprite = [&](SpritePart& part, std::string_view path)
    {
        part.obj = ObjectOf(root, path, slot);
        part.spr = PartOf<engine::ui::UISprite>(root, path, slot);
        part.ani = PartOf<engine::ui::UISpriteAnimation>(root, path, slot);
    };
    bindSprite(main, "Main");
    bindSprite(cover, "Cover");
    bindSprite(circle, "Circle");
    bindSprite(add, "Add");
    objTextureMain = ObjectOf(root, "TextureMain", slot);
    texEventMain = PartOf<engine::ui::UITexture>(root, "TextureMain", slot);
    objEventBackBar = ObjectOf(root, "BackBar", slot);
    sprEventBackBar = PartOf<engine::ui::UISprite>(root, "BackBar", slot);
    damageObj = ObjectOf(root, "Damage", slot);
    damage = PartOf<engine::ui::UILabel>(root, "Damage", slot);
    miss = ObjectOf(root, "Miss", slot);
    guard = ObjectOf(root, "Guard", slot);

    DelegateQueueControl* queue = root->GetComponent<DelegateQueueControl>();
    // Added when the template has none, so that a bare slot can run its steps and its exit too.
    if (queue == nullptr)
        queue = root->AddComponent<DelegateQueueControl>();
    eventQueue = engine::Ref<DelegateQueueControl>(queue);
}

DelegateQueueControl* EventEffectUI::GetEventEffectStep() const
{
    return eventQueue.Get();
}

engine::SceneObject* EventEffectUI::GetGameObject() const
{
    return ParentObj.Get();
}

bool EventEffectUI::IsStepFinished() const
{
    const DelegateQueueControl* queue = eventQueue.Get();
    // A slot without a queue counts as finished, as it has no steps that could still run.
    return queue == nullptr || queue->IsEndExcute();
}

bool EventEffectUI::IsShown() const
{
    const engine::SceneObject* root = ParentObj.Get();
    // Reads the slot's own flag, so a hidden parent does not make the slot look free.
    return root != nullptr && root->ActiveSelf();
}

void EventEffectUI::SetActive(bool active)
{
    Show(ParentObj, active);
}

void EventEffectUI::UpdateWidget()
{
    if (engine::ui::UIWidget* widget = _rootWidget.Get())
        widget->UpdateAnchors();
}

void EventEffectUI::SetEventBarPosX(float x)
{
    if (engine::SceneObject* bar = objEventBackBar.Get())
    {
        // Read, changed in x and written back, so the bar keeps its height and depth.
        engine::Vector3 position = bar->LocalPosition();
        position.x = x;
        bar->SetLocalPosition(position);
    }
}

engine::Vector2 EventEffectUI::p_position() const
{
    const engine::SceneObject* root = ParentObj.Get();
    if (root == nullptr)
        return {};
    return engine::Vector2(root->LocalPosition().x, root->LocalPosition().y);
}

std::string EventEffectUI::p_description() const
{
    const engine::ui::UILabel* label = lbEventDesc.Get();
    return label != nullptr ? label->Text() : std::string();
}

std::string EventEffectUI::p_damageLabel() const
{
    const engine::ui::UILabel* label = damage.Get();
    return label != nullptr ? label->Text() : std::string();
}

bool EventEffectUI::p_missShown() const
{
    return miss.Get() != nullptr && miss->ActiveSelf();
}

bool EventEffectUI::p_guardShown() const
{
    return guard.Get() != nullptr && guard->ActiveSelf();
}

bool EventEffectUI::p_pictureGrey() const
{
    const engine::ui::UITexture* texture = texEventMain.Get();
    return texture != nullptr && texture->IsGrey();
}

void EventEffectUI::SetEventEffectTypeAndShowEffect(const EventEffectData& data, engine::Vector2 anchor)
{
    // The fields are filled before the two calls at the end: InitObejctStatus picks the bar colour
    // from the kind, and MoveAppear needs the anchor, the kind and the skill code.
    eventEffectType = data.GetEventType();
    eventCharImgNumb = data.GetCharNum();
    name_text = data.GetNickName().value_or(std::string());
    // Item skills have a name source of their own. An empty name makes the attack steps use the
    // text without a skill.
    skill_name = eventEffectType == EventEffectType::ATTACKED_ITEMSKILL ? data.GetItemSkillName() : data.GetSkillName();
    damage_text = data.GetDamage();
    hitSuccess = data.GetHitSuccess();
    _skillCode = data.SkillCode();
    _anchor = anchor;
    InitObejctStatus();
    MoveAppear();
}

// Slots are reused, so this undoes what the previous banner may have left: visible parts, moved
// positions, texts, flashes, fades, scales and grey pictures. The back bar is not among the hidden
// parts, because MoveAppear shows it for the slide-in.
void EventEffectUI::InitObejctStatus()
{
    for (const engine::Ref<engine::SceneObject>* part :
         {&main.obj, &objTextureMain, &add.obj, &cover.obj, &circle.obj, &objEventBG, &objEventDesc})
        Show(*part, false);
    for (SpritePart* part : {&main, &add, &cover})
    {
        // Sprite and animation are disabled as well as hidden; StartSequence and the still-picture
        // setters enable just what they need.
        if (engine::ui::UISprite* sprite = part->spr.Get())
            sprite->SetEnabled(false);
        if (engine::ui::UISpriteAnimation* animation = part->ani.Get())
            animation->SetEnabled(false);
    }
    // Starting positions for steps that place nothing themselves. The broken-weapon steps, for
    // example, rely on them, while the injury steps move the same parts far away.
    Place(main.obj, 50.0f, 0.0f);
    Place(add.obj, 51.0f, 1.0f);
    Place(cover.obj, 50.0f, 0.0f);
    SetText(lbEventDesc, {});
    SetText(damage, {});
    Show(miss, false);
    Show(guard, false);

    // AttackedStep1 fades the add sprite to 0.2; without this the next banner in the slot could
    // start with a faint one.
    StopAlphaTweens(objEventDesc.Get());
    StopAlphaTweens(main.obj.Get());
    StopAlphaTweens(add.obj.Get());
    StopAlphaTweens(cover.obj.Get());
    if (engine::ui::UILabel* label = lbEventDesc.Get())
        StopAlphaTweens(label->Owner());
    // Position tweens of the main and add sprites; a pop cut short with them must not leave its
    // scale behind.
    for (SpritePart* part : {&main, &add})
    {
        if (engine::SceneObject* object = part->obj.Get())
        {
            engine::Tweens::Kill(object);
            object->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        }
    }
    if (engine::ui::UISprite* sprite = main.spr.Get())
        sprite->SetGrey(false);
    // DieStep2 turns the picture grey, which must not carry over to the next character shown.
    if (engine::ui::UITexture* texture = texEventMain.Get())
        texture->SetGrey(false);

    const BgBarColor color = BarColorOf(eventEffectType);
    if (color != BgBarColor::NONE)
        SetBgBarColor(color);
}

void EventEffectUI::SetBgBarColor(BgBarColor color)
{
    _barColor = color;
    const std::string base(GetBarBaseName(color));
    if (engine::ui::UISprite* box = sprEventBG.Get())
        box->SetSpriteName(base + "_Box");
    if (engine::ui::UISprite* box = sprEventDesc.Get())
        box->SetSpriteName(base + "_Background");
    if (engine::ui::UISprite* bar = sprEventBackBar.Get())
    {
        bar->SetSpriteName(base + "_Line");
        // Comes after the new name, because the pixel-perfect size is taken from the sprite being
        // shown.
        bar->MakePixelPerfect();
    }
}

void EventEffectUI::MoveAppear()
{
    engine::SceneObject* root = ParentObj.Get();
    if (root == nullptr)
        return;
    // The number is captured by the completion below. If the slot leaves or starts again before
    // then, _run has moved on and the old completion returns early.
    const uint64_t run = ++_run;
    _slide.Kill();
    // The slot starts at its final height, so only x has to be tweened; z stays as the layout set
    // it.
    root->SetLocalPosition(engine::Vector3(kEnterX, _anchor.y, root->LocalPosition().z));
    Show(objEventBackBar, true);
    _phase = Phase::SlidingIn;
    // Played as the slide begins, ahead of the first step, so sound and movement start together.
    PlaySound();
    _slide = engine::Tweens::LocalMoveAxis(root, engine::Axis::X, _anchor.x, kSlideSeconds, true);
    _slide.OnComplete(
            [this, run, host = _host]
            {
                // The host is tested first, through the captured copy, because the slot lives
                // inside it: once the host is gone, reading _run or _phase would touch freed
                // memory.
                if (host.Get() == nullptr || run != _run || _phase != Phase::SlidingIn)
                    return;
                _phase = Phase::Showing;
                // The steps are scheduled only here, so their delays count from the end of the
                // slide-in and not from its start.
                AddQueueEventEffectMethod();
            });
}

void EventEffectUI::PlaySound() const
{
    if (IsCastEffectSkill(_skillCode))
        return;
    QeSoundManager::Instance().PlayFx(SoundOf(eventEffectType));
}

void EventEffectUI::MoveRowY(float y, float seconds)
{
    engine::SceneObject* root = ParentObj.Get();
    if (root == nullptr)
        return;
    // Moves y alone and does not touch _slide, so a row change can run beside the horizontal
    // slide.
    engine::Tweens::LocalMoveAxis(root, engine::Axis::Y, y, seconds);
}

// Called from two sides: by the panel when the next banner comes, and by the slot's own last queue
// entry. Whichever comes second finds the phase at SlidingOut or Idle and does nothing. A slot
// still sliding in may be sent out as well.
void EventEffectUI::MoveExit()
{
    engine::SceneObject* root = ParentObj.Get();
    if (root == nullptr || !root->ActiveSelf() || _phase == Phase::Idle || _phase == Phase::SlidingOut)
        return;
    _phase = Phase::SlidingOut;
    // Raised before the old slide is killed, so its completion cannot schedule steps for a slot
    // that is leaving.
    const uint64_t run = ++_run;
    // A slide-in cut short never schedules its steps.
    _slide.Kill();
    _slide = engine::Tweens::LocalMoveAxis(root, engine::Axis::X, kExitX, kSlideSeconds, true);
    _slide.OnComplete(
            [this, run, host = _host]
            {
                // Same order as in MoveAppear: the host is checked before a member is read. The
                // queue is left alone until this point, so steps that fall due may still run
                // during the slide-out.
                if (host.Get() != nullptr && run == _run)
                    ActvieFale();
            });
}

// Frees the slot. The queue is stopped and marked as ended, and the root is hidden; GetIdelEventUI
// needs both before it hands the slot out again.
void EventEffectUI::ActvieFale()
{
    _phase = Phase::Idle;
    ++_run;
    _slide.Kill();
    if (DelegateQueueControl* queue = eventQueue.Get())
    {
        queue->StopAllRoutines();
        // Emptied as well as stopped, so entries not yet run cannot appear in the next banner.
        queue->ClearQueue();
        queue->SetIsEndExcute(true);
    }
    SetActive(false);
}

void EventEffectUI::AddStep(float delay, void (EventEffectUI::*step)())
{
    // The step is kept as a member pointer and called on this slot later; the host goes along as
    // the entry's owner. Without a queue the step is dropped.
    if (DelegateQueueControl* queue = eventQueue.Get())
        queue->addEntry(delay, [this, step] { (this->*step)(); }, _host.Get());
}

// Turns the banner's kind into a list of timed steps. Entries are added in the order they are
// meant to run, and the delays need not rise: SCREAM lists 0, 0.2, 0.15 and 0.5. A kind with steps
// must end with exitAfter, otherwise the slot stays on screen until another banner pushes it out.
void EventEffectUI::AddQueueEventEffectMethod()
{
    Show(objEventDesc, true);
    SetText(damage, {});
    DelegateQueueControl* queue = eventQueue.Get();
    if (queue == nullptr)
        return;
    // Cleared before the first AddStep, so the table holds the entries of this banner alone.
    queue->ClearQueue();
    const auto exitAfter = [this](float delay) { AddStep(delay, &EventEffectUI::MoveExit); };
    switch (eventEffectType)
    {
    case EventEffectType::ATTACKED:
    // An attack with an item skill runs the same steps; it differs only in the skill name chosen
    // when the data was copied.
    case EventEffectType::ATTACKED_ITEMSKILL:
        AddStep(0.0f, &EventEffectUI::AttackedStep1);
        AddStep(0.5f, &EventEffectUI::AttackedStep2);
        exitAfter(2.0f);
        break;
    case EventEffectType::ATTACKED_CRITICAL:
        AddStep(0.0f, &EventEffectUI::CriticalStep1);
        AddStep(0.5f, &EventEffectUI::CriticalStep2);
        exitAfter(2.0f);
        break;
    case EventEffectType::INJURY:
        AddStep(0.0f, &EventEffectUI::InjuryStep1);
        AddStep(0.4f, &EventEffectUI::InjuryStep2);
        AddStep(0.4f, &EventEffectUI::InjuryStep3);
        exitAfter(2.0f);
        break;
    case EventEffectType::BROKEN_WEAPON:
        AddStep(0.0f, &EventEffectUI::BrokenStep1);
        AddStep(0.3f, &EventEffectUI::BrokenStep2);
        exitAfter(2.5f);
        break;
    case EventEffectType::ANYONE_DIE:
        AddStep(0.0f, &EventEffectUI::DieStep1);
        AddStep(0.6f, &EventEffectUI::DieStep2);
        exitAfter(2.5f);
        break;
    case EventEffectType::NOISY:
        AddStep(0.0f, &EventEffectUI::NoisyStep1);
        exitAfter(2.5f);
        break;
    case EventEffectType::GUN_SHOT_SOUND:
        AddStep(0.0f, &EventEffectUI::GunShotStep1);
        exitAfter(2.5f);
        break;
    case EventEffectType::BAN_MAP_SIREN:
        AddStep(0.0f, &EventEffectUI::SirenStep1);
        exitAfter(2.5f);
        break;
    case EventEffectType::SCREAM:
        AddStep(0.0f, &EventEffectUI::ScreamStep1);
        AddStep(0.2f, &EventEffectUI::ScreamStep2);
        AddStep(0.15f, &EventEffectUI::ScreamStep3);
        exitAfter(0.5f);
        break;
    case EventEffectType::HALF_BROKEN_WEAPON:
        AddStep(0.0f, &EventEffectUI::HalfBrokenStep1);
        AddStep(0.3f, &EventEffectUI::HalfBrokenStep2);
        AddStep(2.0f, &EventEffectUI::HalfBrokenStep3);
        exitAfter(0.5f);
        break;
    case EventEffectType::NONE:
    case EventEffectType::ATTACKED_SKILL:
        // Nothing to show: the slot leaves right after its slide-in rather than staying for good.
        MoveExit();
        return;
    }
    // Started once the whole table is filled, with the exit as its last entry.
    queue->EnqueByTimeTable();
}

// ---- Steps ----

void EventEffectUI::BeginFirstStep()
{
    // Shared start of the first step of each kind: the bar seen during the slide-in gives way to
    // the box behind the picture.
    Show(objEventBackBar, false);
    Show(objEventBG, true);
    SetText(damage, {});
    if (engine::SceneObject* label = damageObj.Get())
    {
        // A punch cut short could leave the label enlarged, so its tween is killed before the
        // scale goes back to 1.
        engine::Tweens::Kill(label);
        label->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

// Used by the attack kinds only; for the others the label stays empty and both marks stay hidden
// as InitObejctStatus left them. The punch is the strength of the scale kick: 2 for a normal hit
// and 4 for a critical one.
void EventEffectUI::SetDamageLabel(float punch, float seconds)
{
    SetText(damage, damage_text);
    if (engine::SceneObject* label = damageObj.Get())
        engine::Tweens::PunchScale(label, engine::Vector3(punch, punch, 1.0f), seconds, 1, 1.0f)
            .SetEase(engine::Ease::InExpo);
    // The two marks depend on different data: Guard on the hit flag, Miss on an empty damage text.
    Show(guard, !hitSuccess);
    Show(miss, damage_text.empty());
}

void EventEffectUI::AttackedStep1()
{
    BeginFirstStep();
    SetDamageLabel(2.0f, 0.4f);
    Place(add.obj, 53.0f, 17.0f);
    SetSprite_Add("Fx_Event_Attack_Spark_02");
    // The plain text takes the nickname alone, the skill text the nickname and then the skill
    // name, so the argument order has to match the placeholders of each entry.
    SetDesc(skill_name.empty() ? LocalizationDB::StringFormat("누구의공격", name_text)
                               : LocalizationDB::StringFormat("스킬로공격", name_text, skill_name),
            false, false);
    if (engine::ui::UISprite* sprite = add.spr.Get())
    {
        sprite->SetAlpha(1.0f);
        // Fades the spark over 0.5 s, the same time as the delay of AttackedStep2, which then
        // hides it. A change to one of them should be matched in the other.
        engine::Tweens::Fade(sprite, 0.2f, 0.5);
    }
}

void EventEffectUI::AttackedStep2()
{
    // The spark makes room for the attacker's picture, which appears together with the circle and
    // the light.
    Show(add.obj, false);
    SetTexture_Main(eventCharImgNumb, false);
    ShowAniCircle(false);
    ShowAniCorver(PrefixType::ATTACKED_LIGHT, false, false, 10);
}

void EventEffectUI::CriticalStep1()
{
    BeginFirstStep();
    SetDamageLabel(4.0f, 0.6f);
    ShowAniAdd(PrefixType::ATTACKED_SPARK, false, false, 8);
    // Clears the text for now; CriticalStep2 fills it in once the picture is there.
    SetDesc({}, false, false);
}

void EventEffectUI::CriticalStep2()
{
    SetTexture_Main(eventCharImgNumb, false);
    ShowAniCircle(false);
    if (skill_name.empty())
        SetDesc(LocalizationDB::StringFormat("치명타입혔다", name_text), true, false);
    else
        SetDesc(LocalizationDB::StringFormat("스킬로공격", name_text, skill_name), false, false);
    ShowAniCorver(PrefixType::ATTACKED_LIGHT, false, false, 10);
    ShowAniCircle(false);
}

void EventEffectUI::InjuryStep1()
{
    BeginFirstStep();
    // Placed before the animation is shown, so the skull does not appear for a moment at the
    // default position.
    Place(main.obj, -574.0f, -21.5f);
    ShowAniAdd(PrefixType::WOUND_LINE, true, false, 2);
    ShowAniMain(PrefixType::SKULL, true, false, 4);
    // A short jolt of the skull, 7.1 units to the left in 0.1 s, while the line sweeps 236.9 units
    // the same way in 0.5 s.
    MoveFromTo(main.obj, {-574.0f, -21.5f}, {-581.1f, -21.5f}, 0.1f);
    MoveFromTo(add.obj, {-507.4f, 22.2f}, {-744.3f, 22.2f}, 0.5f);
}

void EventEffectUI::InjuryStep2()
{
    ShowAniAdd(PrefixType::WOUND_LINE, true, false, 2);
    ShowAniCircle(false);
    // Skull and line jump to new start points near the middle and now move right, the skull by
    // 18.3 units and the line by 266.9.
    MoveFromTo(main.obj, {48.9f, -3.5f}, {67.2f, -3.5f}, 0.1f);
    MoveFromTo(add.obj, {-144.3f, -27.5f}, {122.6f, -27.5f}, 0.5f);
}

void EventEffectUI::InjuryStep3()
{
    // The text comes only with the last step, after both sweeps have been started; the line is
    // then hidden and the skull stays.
    SetDesc(LocalizationDB::Dynamic("부상 당했다"), false, false);
    ShowAniCircle(false);
    Show(add.obj, false);
}

void EventEffectUI::BrokenStep1()
{
    BeginFirstStep();
    ShowAniAdd(PrefixType::BROKEN_LIGHT, false, false, 4);
    SetDesc(LocalizationDB::Dynamic("무기가 파괴되었다."), false, false);
}

void EventEffectUI::BrokenStep2()
{
    // The character's surprise is triggered together with the broken sword, not with the flare of
    // the first step. Without a running match the banner goes on alone.
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().AnimationUpdate("E_surprise");
    ShowAniMain(PrefixType::BROKEN_SWORD, false, false, 7);
    ShowAniCircle(false);
}

void EventEffectUI::DieStep1()
{
    BeginFirstStep();
    // Moves the add part from its default of (51, 1) to (50, 0), where the picture's default
    // position also lies.
    Place(add.obj, 50.0f, 0.0f);
    SetTexture_Main(eventCharImgNumb, false);
    ShowAniAdd(PrefixType::MURDER_BLOOD, true, false, 8);
    SetDesc(LocalizationDB::StringFormat("누군가살해되었다", name_text), false, false);
}

void EventEffectUI::DieStep2()
{
    // The picture appears in colour in the first step and loses it here; InitObejctStatus restores
    // the colour for the next banner.
    if (engine::ui::UITexture* texture = texEventMain.Get())
        texture->SetGrey(true);
    ShowAniCircle(false);
}

void EventEffectUI::NoisyStep1()
{
    BeginFirstStep();
    // This kind has a single step, so everything it shows is set up here and stays until the exit.
    Place(main.obj, 64.0f, 7.4f);
    ShowAniMain(PrefixType::NOISY, false, false, 5);
    SetDesc(LocalizationDB::Dynamic("소란스럽다"), false, false);
}

void EventEffectUI::ScreamStep1()
{
    BeginFirstStep();
    Place(main.obj, 55.1f, -2.3f);
    // A still frame is used, so the scream's movement comes from the position changes in the next
    // two steps.
    SetSprite_Main("Fx_Event_Scream_Speaker_01", false);
    SetDesc(LocalizationDB::Dynamic("비명소리가 난다"), false, false);
}

void EventEffectUI::ScreamStep2()
{
    // The speaker is thrown 97.3 units to the left, from x 55.1 to -42.2, while the light appears
    // on the right.
    Place(main.obj, -42.2f, 15.4f);
    Place(add.obj, 109.7f, 24.1f);
    ShowAniAdd(PrefixType::SPEAKER_LIGHT, false, false, 8);
    ShowAniCircle(false);
}

void EventEffectUI::ScreamStep3()
{
    // Returns the speaker to exactly the place ScreamStep1 gave it; the two pairs of numbers must
    // stay equal.
    Place(main.obj, 55.1f, -2.3f);
}

void EventEffectUI::GunShotStep1()
{
    BeginFirstStep();
    Place(main.obj, 39.6f, 3.4f);
    Place(cover.obj, 80.6f, 38.3f);
    // The bullet starts left of the gun and the jump below carries it to x 88.1, so this start
    // must be set before the tween is created.
    Place(add.obj, -39.3f, -3.1f);
    ShowAniMain(PrefixType::GUN, true, false, 10);
    ShowAniCorver(PrefixType::GUN_FIRE_FLASH, false, false, 10);
    ShowAniAdd(PrefixType::GUN_FIRE_BULLET, false, false, 8);
    ShowAniCircle(false);
    if (engine::SceneObject* part = add.obj.Get())
        engine::Tweens::LocalJump(part, engine::Vector3(88.1f, -12.6f, part->LocalPosition().z), 4.0f, 1, 0.5, true);
    SetDesc(LocalizationDB::Dynamic("총소리가 들렸다"), false, false);
}

void EventEffectUI::SirenStep1()
{
    BeginFirstStep();
    Place(main.obj, 59.0f, 6.0f);
    // The one sequence here that loops, so the siren keeps turning until the exit hides the slot.
    ShowAniMain(PrefixType::SIREN, true, true, 8);
    ShowAniCircle(false);
    // Flashes the background and not the label, so the warning text itself stays readable.
    SetDesc(LocalizationDB::Dynamic("금지구역 경보!"), false, true);
}

void EventEffectUI::HalfBrokenStep1()
{
    BeginFirstStep();
    // Uses the same flare as a weapon that really broke; the text and the slower sword tell the
    // two apart.
    ShowAniAdd(PrefixType::BROKEN_LIGHT, false, false, 4);
    SetDesc(LocalizationDB::Dynamic("무기파괴 위험!"), false, false);
}

void EventEffectUI::HalfBrokenStep2()
{
    // The sword frames of BrokenStep2 at 2 frames per second in place of 7.
    ShowAniMain(PrefixType::BROKEN_SWORD, false, false, 2);
    ShowAniCircle(false);
}

void EventEffectUI::HalfBrokenStep3()
{
    // The sword stays as it ended until the exit.
}

// ---- Part operations ----

void EventEffectUI::SetDesc(const std::string& contents, bool labelFlashOn, bool BgFlashOn)
{
    // Sets the text and pops it in. The flags choose what blinks, the label or the background;
    // passing false also ends a blink that an earlier step started. The background is handled even
    // when the label is missing.
    engine::ui::UILabel* label = lbEventDesc.Get();
    if (label != nullptr)
    {
        label->SetText(contents);
        // Full alpha is restored before Flash, because switching a blink off leaves the alpha
        // wherever it had got to.
        label->SetAlpha(1.0f);
        PopIn(label->Owner());
        Flash(label->Owner(), labelFlashOn);
    }
    SetAlpha(sprEventDesc.Get(), 1.0f);
    Flash(objEventDesc.Get(), BgFlashOn);
}

void EventEffectUI::StartSequence(SpritePart& part, PrefixType prefixType, bool endActiveOn, bool loopOn, int frame)
{
    // Common to the main, add and cover parts: enables sprite and animation, which the reset or a
    // still picture may have disabled, and sets up the sequence. The frame argument is a rate in
    // frames per second.
    engine::ui::UISprite* sprite = part.spr.Get();
    engine::ui::UISpriteAnimation* animation = part.ani.Get();
    if (sprite != nullptr)
    {
        sprite->SetEnabled(true);
        sprite->SetAlpha(1.0f);
    }
    if (animation != nullptr)
    {
        animation->SetEnabled(true);
        animation->SetFramesPerSecond(frame);
        animation->SetLoop(loopOn);
        animation->SetActiveAtEnd(endActiveOn);
        animation->SetNamePrefix(GetStringPrefix(prefixType));
    }
    // Shown last, so that the part becomes visible with its new prefix and rate already set.
    Show(part.obj, true);
}

void EventEffectUI::ShowAniMain(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame)
{
    // The main sprite and the character texture share one place in the banner, so showing the one
    // switches off the other; SetTexture_Main does the reverse.
    if (engine::ui::UITexture* texture = texEventMain.Get())
        texture->SetEnabled(false);
    StartSequence(main, prefixType, endActiveOn, loopOn, frame);
    Show(objTextureMain, false);
    PopIn(main.obj.Get());
    if (engine::ui::UISprite* sprite = main.spr.Get())
    {
        // Has to follow StartSequence, which sets full alpha. The sprite then rises from half to
        // full in 0.2 s while it shrinks back from the pop.
        sprite->SetAlpha(0.5f);
        engine::Tweens::Fade(sprite, 1.0f, 0.2);
    }
}

void EventEffectUI::ShowAniAdd(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame)
{
    StartSequence(add, prefixType, endActiveOn, loopOn, frame);
}

void EventEffectUI::ShowAniCorver(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame)
{
    StartSequence(cover, prefixType, endActiveOn, loopOn, frame);
}

// One flag decides both looping and staying active at the end; the steps pass false, so the ring
// plays once. No rate is set here, so the animation keeps its own.
void EventEffectUI::ShowAniCircle(bool endActiveOn)
{
    if (engine::ui::UISprite* sprite = circle.spr.Get())
    {
        sprite->SetEnabled(true);
        sprite->SetAlpha(1.0f);
    }
    if (engine::ui::UISpriteAnimation* animation = circle.ani.Get())
    {
        animation->SetEnabled(true);
        animation->SetLoop(endActiveOn);
        animation->SetActiveAtEnd(endActiveOn);
        animation->SetNamePrefix("Fx_Event_Circle_");
    }
    // A circle still playing from an earlier step starts over.
    Show(circle.obj, true);
}

void EventEffectUI::SetSprite_Add(const std::string& spriteName)
{
    // A running animation would soon replace the still picture with its own frames; StartSequence
    // enables it again when needed.
    if (engine::ui::UISpriteAnimation* animation = add.ani.Get())
        animation->SetEnabled(false);
    if (engine::ui::UISprite* sprite = add.spr.Get())
    {
        sprite->SetEnabled(true);
        sprite->SetSpriteName(spriteName);
        sprite->MakePixelPerfect();
    }
    Show(add.obj, true);
}

void EventEffectUI::SetSprite_Main(const std::string& spriteName, bool IsGrayScale)
{
    // As for the add part, the animation is stopped so that the still picture remains.
    if (engine::ui::UISpriteAnimation* animation = main.ani.Get())
        animation->SetEnabled(false);
    if (engine::ui::UISprite* sprite = main.spr.Get())
    {
        sprite->SetEnabled(true);
        sprite->SetSpriteName(spriteName);
        sprite->MakePixelPerfect();
        sprite->SetGrey(IsGrayScale);
    }
    Show(main.obj, true);
    // Hides the character picture, since the two take the same place.
    Show(objTextureMain, false);
}

void EventEffectUI::SetTexture_Main(int32_t skin, bool IsGrayScale)
{
    // Sprite and animation are disabled as well as hidden, so nothing of an earlier main sequence
    // remains when the picture takes over.
    if (engine::ui::UISprite* sprite = main.spr.Get())
        sprite->SetEnabled(false);
    if (engine::ui::UISpriteAnimation* animation = main.ani.Get())
        animation->SetEnabled(false);
    if (engine::ui::UITexture* texture = texEventMain.Get())
    {
        texture->SetEnabled(true);
        texture->SetMainTexture(CharacterDB::GetEventStatTexture(skin));
        // Follows the texture change, because the size is taken from the texture now set.
        texture->MakePixelPerfect();
        texture->SetGrey(IsGrayScale);
    }
    Show(objTextureMain, true);
    Show(main.obj, false);
}

void EventEffectUI::Place(const engine::Ref<engine::SceneObject>& part, float x, float y)
{
    // Sets the position at once and keeps z, so the parts stay in the depth order of the layout.
    if (engine::SceneObject* object = part.Get())
        object->SetLocalPosition(engine::Vector3(x, y, object->LocalPosition().z));
}

void EventEffectUI::MoveFromTo(const engine::Ref<engine::SceneObject>& part, engine::Vector2 from, engine::Vector2 to,
                               float seconds)
{
    engine::SceneObject* object = part.Get();
    if (object == nullptr)
        return;
    const float z = object->LocalPosition().z;
    // The tween runs from wherever the object is, so the start point is set first. Both ends use
    // the same z, which keeps the movement flat.
    object->SetLocalPosition(engine::Vector3(from.x, from.y, z));
    engine::Tweens::LocalMove(object, engine::Vector3(to.x, to.y, z), seconds);
}

void EventEffectUI::StopAlphaTweens(engine::SceneObject* part)
{
    if (part == nullptr)
        return;
    // Alpha can be driven in two ways, by the TweenAlpha component that Flash uses and by fades on
    // the widget. Both are stopped before alpha goes back to 1, or one of them could overwrite it.
    if (engine::TweenAlpha* tween = part->GetComponent<engine::TweenAlpha>())
        tween->SetEnabled(false);
    if (engine::ui::UIWidget* widget = part->GetComponent<engine::ui::UIWidget>())
    {
        engine::Tweens::Kill(widget);
        widget->SetAlpha(1.0f);
    }
}

void EventEffectUI::Flash(engine::SceneObject* part, bool on)
{
    if (part == nullptr)
        return;
    engine::TweenAlpha* tween = part->GetComponent<engine::TweenAlpha>();
    if (!on)
    {
        // Switching off does not create a tween and does not restore the alpha; callers set that
        // themselves.
        if (tween != nullptr)
            tween->SetEnabled(false);
        return;
    }
    tween = engine::GetOrAddTween<engine::TweenAlpha>(*part);
    tween->SetFrom(1.0f);
    tween->SetTo(0.0f);
    tween->SetDuration(kFlashSeconds);
    // Runs from 1 to 0 in 0.2 s and back in another 0.2 s, so a full blink takes 0.4 s and repeats
    // until the tween is disabled.
    tween->SetStyle(engine::TweenStyle::PingPong);
    tween->SetUnscaledTime(false);
    // The component is reused between banners, so it is rewound to full alpha before it plays.
    tween->ResetToBeginning();
    tween->PlayForward();
}
