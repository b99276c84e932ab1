#pragma once

#include "data/tables/SmallTables.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{
class Component;
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UISpriteAnimation;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

class DelegateQueueControl;

// The sprite sequences a banner plays, by the prefix of their atlas frames.
enum class PrefixType : int32_t
{
    ATTACKTED_CHAR = 1,
    ATTACKED_LIGHT = 3,
    ATTACKED_SPARK = 4,
    BROKEN_LIGHT = 5,
    BROKEN_SWORD = 6,
    GUN_FIRE_BULLET = 7,
    GUN_FIRE_FLASH = 8,
    GUN = 9,
    MURDER_BLOOD = 10,
    NOISY = 11,
    SPEAKER_LIGHT = 12,
    SPEAKER = 13,
    SIREN = 14,
    SKULL = 15,
    WOUND_LINE = 16,
};

// The colour of a banner's bar: which atlas sprites its background box, description box and back
// bar show.
enum class BgBarColor : int32_t
{
    NONE = 0,
    RED = 1,
    BLUE = 2,
    YELLOW = 3,
};

// One banner slot of the event-banner panel, around its slot object ("Anchor/EventStat_{0}"):
// the parts it shows, the banner's texts and the step queue that runs the kind's timed steps.
// The panel builds five once and reuses them. Main thread only.
//
//   idle (queue finished, root hidden) -> shown (sliding in, then its steps on the queue)
//   -> last step taken (queue finished, sliding out) -> idle after the exit slide.
//
// A slot pushed out by the panel slides out with its queue unfinished until the slide ends.
class EventEffectUI
{
public:
    enum class Phase
    {
        Idle,
        SlidingIn,
        Showing,
        SlidingOut,
    };

    static constexpr float kEnterX = 1280.0f;
    static constexpr float kExitX = -500.0f;
    static constexpr float kSlideSeconds = 0.2f;

    // The atlas prefix of a sequence; the empty text for values outside 1 to 16 and for 2.
    static std::string GetStringPrefix(PrefixType prefixType);
    // The sprite base name of a bar colour ("Fx_Event_Attack", ...); empty for NONE.
    static std::string_view GetBarBaseName(BgBarColor color);
    // The bar colour a kind sets; NONE for ATTACKED_SKILL, which keeps the slot's colour.
    static BgBarColor BarColorOf(EventEffectType type);

    EventEffectUI() = default;
    EventEffectUI(const EventEffectUI&) = delete;
    EventEffectUI& operator=(const EventEffectUI&) = delete;

    // Finds the parts under the slot's root. `host` is the panel: queued steps and tween ends
    // are dropped once it is gone. A missing part is left out (logged when `fromLayout`: a bare
    // slot made in code has none); the slot gets a step queue when its root has none.
    void Bind(engine::SceneObject* root, engine::Component* host, bool fromLayout = true);

    // Starts a banner at `anchor` (where the slide-in comes to rest).
    void SetEventEffectTypeAndShowEffect(const EventEffectData& data, engine::Vector2 anchor);
    void SetActive(bool active);
    // Slides out; the banner ends (ActvieFale) when the slide does. Nothing when idle or already
    // leaving.
    void MoveExit();
    // Ends the banner: root hidden, step queue finished and emptied.
    void ActvieFale();
    // Moves the row to y over `seconds` (the panel's row update).
    void MoveRowY(float y, float seconds);

    [[nodiscard]] DelegateQueueControl* GetEventEffectStep() const;
    [[nodiscard]] engine::SceneObject* GetGameObject() const;
    void UpdateWidget();
    void SetEventBarPosX(float x);

    [[nodiscard]] Phase GetPhase() const { return _phase; }
    // The step queue has taken its last step or never started.
    [[nodiscard]] bool IsStepFinished() const;
    // The root is shown.
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] EventEffectType p_eventEffectType() const { return eventEffectType; }
    [[nodiscard]] int32_t p_eventCharImgNumb() const { return eventCharImgNumb; }
    [[nodiscard]] const std::string& p_nameText() const { return name_text; }
    [[nodiscard]] const std::string& p_skillName() const { return skill_name; }
    [[nodiscard]] const std::string& p_damageText() const { return damage_text; }
    [[nodiscard]] BgBarColor p_barColor() const { return _barColor; }
    // The description line and the damage label as they read now (empty without the label).
    [[nodiscard]] std::string p_description() const;
    [[nodiscard]] std::string p_damageLabel() const;
    [[nodiscard]] bool p_missShown() const;
    [[nodiscard]] bool p_guardShown() const;
    // The character picture is drawn grey (a dead character).
    [[nodiscard]] bool p_pictureGrey() const;
    // The root's local position now, and where its slide-in comes to rest.
    [[nodiscard]] engine::Vector2 p_position() const;
    [[nodiscard]] engine::Vector2 p_anchor() const { return _anchor; }

private:
    struct SpritePart
    {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::ui::UISprite> spr;
        engine::Ref<engine::ui::UISpriteAnimation> ani;
    };

    void InitObejctStatus();
    void SetBgBarColor(BgBarColor color);
    void MoveAppear();
    void PlaySound() const;
    void AddQueueEventEffectMethod();
    void AddStep(float delay, void (EventEffectUI::*step)());

    // The steps of each kind.
    void BeginFirstStep();
    void AttackedStep1();
    void AttackedStep2();
    void CriticalStep1();
    void CriticalStep2();
    void InjuryStep1();
    void InjuryStep2();
    void InjuryStep3();
    void BrokenStep1();
    void BrokenStep2();
    void DieStep1();
    void DieStep2();
    void NoisyStep1();
    void ScreamStep1();
    void ScreamStep2();
    void ScreamStep3();
    void GunShotStep1();
    void SirenStep1();
    void HalfBrokenStep1();
    void HalfBrokenStep2();
    void HalfBrokenStep3();

    // Part operations.
    void SetDesc(const std::string& contents, bool labelFlashOn, bool BgFlashOn);
    void ShowAniMain(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame);
    void ShowAniAdd(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame);
    void ShowAniCorver(PrefixType prefixType, bool endActiveOn, bool loopOn, int frame);
    void ShowAniCircle(bool endActiveOn);
    void SetSprite_Add(const std::string& spriteName);
    void SetSprite_Main(const std::string& spriteName, bool IsGrayScale);
    void SetTexture_Main(int32_t skin, bool IsGrayScale);
    void SetDamageLabel(float punch, float seconds);
    static void StartSequence(SpritePart& part, PrefixType prefixType, bool endActiveOn, bool loopOn, int frame);
    static void Place(const engine::Ref<engine::SceneObject>& part, float x, float y);
    static void MoveFromTo(const engine::Ref<engine::SceneObject>& part, engine::Vector2 from, engine::Vector2 to,
                           float seconds);
    static void StopAlphaTweens(engine::SceneObject* part);
    static void Flash(engine::SceneObject* part, bool on);

    engine::Ref<engine::SceneObject> ParentObj;
    engine::Ref<engine::ui::UIWidget> _rootWidget;
    engine::Ref<engine::Component> _host;
    engine::Ref<engine::SceneObject> objEventDesc;
    engine::Ref<engine::ui::UISprite> sprEventDesc;
    engine::Ref<engine::ui::UILabel> lbEventDesc;
    engine::Ref<engine::SceneObject> objEventBG;
    engine::Ref<engine::ui::UISprite> sprEventBG;
    SpritePart main;
    engine::Ref<engine::SceneObject> objTextureMain;
    engine::Ref<engine::ui::UITexture> texEventMain;
    SpritePart cover;
    SpritePart circle;
    SpritePart add;
    engine::Ref<engine::SceneObject> objEventBackBar;
    engine::Ref<engine::ui::UISprite> sprEventBackBar;
    engine::Ref<engine::SceneObject> damageObj;
    engine::Ref<engine::ui::UILabel> damage;
    engine::Ref<engine::SceneObject> miss;
    engine::Ref<engine::SceneObject> guard;
    engine::Ref<DelegateQueueControl> eventQueue;

    EventEffectType eventEffectType = EventEffectType::NONE;
    int32_t eventCharImgNumb = 0;
    std::string damage_text;
    std::string name_text;
    std::string skill_name;
    bool hitSuccess = true;
    int32_t _skillCode = 0;
    BgBarColor _barColor = BgBarColor::NONE;
    Phase _phase = Phase::Idle;
    engine::Vector2 _anchor;
    // The running slide in or out (the row moves run beside it, on y).
    engine::Tween _slide;
    // Which banner a slide's end belongs to: a slot restarted meanwhile ignores the old slide.
    uint64_t _run = 0;
};
