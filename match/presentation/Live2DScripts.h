#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
class ParticleSystem;
namespace model2d
{
class DeformableDrawable;
class DeformableRenderController;
class EyeBlinkController;
} // namespace model2d
namespace ui
{
class UIScrollView;
class UIWidget;
} // namespace ui
} // namespace engine

class SkinRenderer;

// The game's own scripts on the deformable character models: optional parts, blink delay, flash
// and particles driven by the model's clips; the authoring helper; the position a test model
// is shown at; the motion-preview popup; the title model's framing; the eye effect pinned to a
// vertex. Main thread only.

// On every character model, beside its animator and eye-blink controller. The optional parts
// ("Drawables/<name>" under the model) are shown or hidden by the player's choice, kept per
// model in the plain preferences under `cha_num` ("<parent name>_Switch": "On" or "Off"); the
// match's own renderer always shows them. The model's clips call the blink, flash and particle
// operations by name.
class Live2D_Effect : public engine::Component
{
public:
    static constexpr float kFlashReset = 0.5f;

    std::vector<std::string> parts_name;
    bool parts_switch = true;
    // Whether the model has optional parts at all; set each time the model is enabled.
    bool parts_check = false;
    std::string cha_num;
    float blinktime_min = 0.3f;
    float blinktime_max = 0.05f;
    float animspeed = 0.0f;
    float colorchange_time = 0.2f;
    engine::Color colorchange_color{0.9f, 0.4f, 0.1f, 1.0f};

    // Toggles the optional parts and stores the choice.
    void Parts_Switch();
    void Parts_Switch_On();
    void Parts_Switch_Off();
    // Shows or hides every optional part; a model without them is left as it is.
    void PartsOnOff(bool onOff);

    // ---- Called by name from the model's clips ----

    // A random blink delay between the two bounds, into the animator's float "blinkdelay".
    void blinktime();
    // Tints the model for colorchange_time seconds, then back to white.
    void colorchange();
    void fxstart();
    void fxstop();
    void fxclear();
    void fxstart_target(std::string name);
    void fxstop_target(std::string name);
    void fxclear_target(std::string name);
    void fx_allclear();

    float ResetTime() const { return _resetTime; }
    engine::ParticleSystem* TargetFx() const { return _targetFx.Get(); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& AllFx() const { return _fxAll; }

    // Reads "parts", "blinkMin", "blinkMax", "flashTime", "flashColor".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine startchange();
    engine::ParticleSystem* FxOfChild(const std::string& name);
    void SetRenderColor(const engine::Color& color);

    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::model2d::EyeBlinkController> _blink;
    engine::Ref<engine::ParticleSystem> _fx;
    engine::Ref<engine::model2d::DeformableRenderController> _crender;
    engine::Ref<engine::ParticleSystem> _targetFx;
    std::vector<engine::Ref<engine::ParticleSystem>> _fxAll;
    float _resetTime = 0.0f;
};

// Where the skin renderer's test entry shows a model placed by hand: the model node at (x, y),
// the model at |scale|, turned about the vertical axis when scale is negative.
class Live2DPositionForTest : public engine::Component
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;

    // Reads "x", "y", "scale".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<Live2DPositionForTest>(*this);
    }
};

// The authoring helper that prepares a model for the game: the target (a descendant named by
// "target", else this object) gets the sorting, the components and the eye-blink marks a
// character or a small avatar needs, on the UI layer.
class Live2DComponent : public engine::Component
{
public:
    // The layer the models are drawn on by the UI cameras.
    static constexpr int kUILayer = 5;
    // The small avatar's model stands this far up in its renderer.
    static constexpr float kSDCharacterY = 134.0f;

    enum class SDClipName
    {
        Choice = 0,
        Falling = 1,
        Idle = 2,
        Landing = 3,
        Sleep_Landing = 4,
        Special = 5,
        Walk = 6,
        Etc = 7,
    };
    enum class CharClipName
    {
        idle = 0,
        attack = 1,
        damage = 2,
        touch = 3,
        victory = 4,
        victory_idle = 5,
        E_lowhp = 6,
        E_rest = 7,
        E_exhaustion = 8,
        E_surprise = 9,
        E_success = 10,
        E_failed = 11,
        enemy_damage = 12,
    };

    void Live2DCharacter();
    // As Live2DCharacter, plus the small-avatar animation (by its registered name
    // "SDCharacterAnimation"; logged and left out while no such kind is registered) and a
    // Live2DPositionForTest at y 134; each eye parameter that exists is marked.
    void SDCharacter();

    engine::SceneObject* Target() const;

    // Reads "target".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<Live2DComponent>(*this);
    }

private:
    void Prepare(engine::SceneObject& model, bool markLeftAlways);

    std::string _target;
};

// The motion-preview popup over the research room: plays named motions on its skin renderer at
// once, and moves to the other side of the screen on "Reverse". While open, touching the skin
// plays nothing.
class Live2DPopup : public engine::Component
{
public:
    // Moved left by this much on a device with a display cutout.
    static constexpr float kCutoutShift = 100.0f;

    bool isOpen = false;

    void Init();
    void Open();
    void Close();
    bool IsOpen() const { return isOpen; }
    // Places the frame at the research room panel's right edge and the reverse button at its left
    // edge. Without the research room everything stays where it is (logged).
    void Reset();
    void Reverse();

    void Play_Idle();
    void Play_Touch();
    void Play_Surprise();
    void Play_Success();
    void Play_Failed();
    void Play_Attack();
    void Play_Damaged();
    void Play_Rest();
    void Play_Victory();

    engine::SceneObject* popupPanel() const { return _popupPanel.Get(); }
    engine::SceneObject* popupFrame() const { return _popupFrame.Get(); }
    engine::SceneObject* contentWidget() const { return _contentWidget.Get(); }
    engine::SceneObject* reverseButton() const { return _reverseButton.Get(); }

    // Reads "scrollView" and "skinRenderer" (paths under this object).
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    void Play(const char* state);

    std::string _scrollViewPath = "PopupPanel/Frame/ScrollView";
    std::string _skinRendererPath;
    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<engine::SceneObject> _popupPanel;
    engine::Ref<engine::SceneObject> _popupFrame;
    engine::Ref<engine::SceneObject> _contentWidget;
    engine::Ref<engine::SceneObject> _reverseButton;
};

// Keeps the title screen's model framed when the screen's aspect changes; frees the model's mask
// textures when it goes.
class Live2D_Title_Resize : public engine::Component
{
public:
    static constexpr const char* kRiggedName = "Rigged";
    static constexpr float kBaseScale = 2.7f;

    int pre_width = 0;
    int pre_height = 0;

    // The offset and scale for a screen of that size, the reference's local y being parentY.
    struct Framing
    {
        float offset = 0.0f;
        float scale = kBaseScale;
    };
    static Framing FramingFor(int width, int height, float parentY);

    engine::SceneObject* rigged() const { return _rigged.Get(); }

    // Reads "parent" (a path from this object's parent) and "rigged" (the model's name).
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string _parentPath;
    std::string _riggedName = kRiggedName;
    engine::Ref<engine::SceneObject> _parent;
    engine::Ref<engine::SceneObject> _rigged;
};

// Pins the child "Eye_FX" to vertex `vertex_num` of the drawable "Drawables/eyefx" every frame.
class Live2D_VertexPosition : public engine::Component
{
public:
    int vertex_num = 0;

    // Reads "vertex".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::model2d::DeformableDrawable> _draw;
    engine::Ref<engine::SceneObject> _obj;
};
