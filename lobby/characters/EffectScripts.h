#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Color.h"
#include "engine/ui/MeshEffect.h"
#include "model/records/MatchEnums.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
class ParticleSystem;
namespace ui
{
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// Small scripts the screens, models and effects carry: each reacts to one moment (created,
// enabled, every frame, an animation event, an animator state entered) and sets one thing.
// Main thread only.

// Scrolls its texture sideways with the game's scaled time.
class TexUVFlow : public engine::Component
{
public:
    static constexpr float kWidth = 4.12f;
    float speed = 1.0f;

    // Reads "speed".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::UITexture> _texture;
};

// Keeps the widget's own colour and animates only its alpha, from `value`.
class TextureColorAnimation : public engine::Component
{
public:
    enum class Type
    {
        Texture = 0,
        Sprite = 1,
    };
    int type = static_cast<int>(Type::Texture);
    float value = 1.0f;

    // The colour the widget is given each frame (its alpha comes from `value`); a talk lights
    // or dims a speaker's portrait through it.
    [[nodiscard]] const engine::Color& GetColor() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }

    // Reads "widgetType" (0 texture, 1 sprite) and "value".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::UIWidget* Target() const;

    engine::Color _color = engine::Color::White();
};

// The widget's alpha follows `value` (an animation drives it).
class Widget_Animation : public engine::Component
{
public:
    float value = 1.0f;

    // Reads "value".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;
};

// Plays one of its particle systems, picked by the game's seeded random source, each time the
// object is enabled.
class random_fx_player : public engine::Component
{
public:
    int maxvalue = 0;

    std::vector<engine::ParticleSystem*> Particles() const;
    // Index of the system played last; -1 before the first.
    int LastPlayed() const { return _last; }

    // Reads "particle" (paths of the systems under this object, in order).
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    std::vector<std::string> _paths;
    std::vector<engine::Ref<engine::ParticleSystem>> _particle;
    int _last = -1;
};

// The weapon's strike: one particle system and one sound by weapon type.
class WeaponSoundFX : public engine::Component
{
public:
    QeE_WEAPON_TYPE weapontype = QeE_WEAPON_TYPE::NONE;

    // The particle index and the sound of a weapon type.
    struct Strike
    {
        int particle = 0;
        int sound = 0;
    };
    static Strike StrikeOf(QeE_WEAPON_TYPE type);

    // The animation event.
    void weaponfx();

    // Reads "weapontype" and "fx" (paths of the systems under this object, in order).
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    std::vector<std::string> _paths;
    std::vector<engine::Ref<engine::ParticleSystem>> _fx;
};

// Sounds and lobby music called by the clips.
class SFX_Player : public engine::Component
{
public:
    void sfx_play(int type);
    void bgm_play(int type);

    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<SFX_Player>();
    }
};

// The clips switch the animator's root motion: 1 on, 0 off, anything else ignored.
class RootMotion : public engine::Component
{
public:
    void SetRootMotion(int value);

    // Reads "animator" (a path under this object; this object's animator when absent).
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    std::string _path;
    engine::Ref<engine::Animator> _animator;
};

// A behaviour attached to states of the animator on its object: it hears each state entered and
// reacts to those of its own `states`. The base keeps the subscription for as long as the
// component is enabled.
class AnimatorStateBehaviour : public engine::Component
{
public:
    std::vector<std::string> states;

    // Reads "states".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    AnimatorStateBehaviour() = default;
    AnimatorStateBehaviour(const AnimatorStateBehaviour& other)
        : engine::Component(other), states(other.states)
    {
    }

    void OnEnable() override;
    void OnDisable() override;
    bool Holds(const std::string& state) const;
    // `entered` is one of `states`; `previous` the layer's last state before it (empty at first).
    virtual void OnStateEntered(engine::Animator& animator, const std::string& entered,
                                const std::string& previous) = 0;

private:
    engine::Subscription _subscription;
    std::vector<std::string> _lastByLayer;
};

// When its state machine (the states listed) is entered from outside, sets the animator's integer
// `ParamID` to a seeded random pick in [min, max).
class Random_Motion : public AnimatorStateBehaviour
{
public:
    std::string ParamID;
    int min = 0;
    int max = 0;

    // Reads "states", "ParamID", "min", "max".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void OnStateEntered(engine::Animator& animator, const std::string& entered,
                        const std::string& previous) override;
};

// Hides the animator's object when one of its states is entered.
class SkillEffectIdle : public AnimatorStateBehaviour
{
public:
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

protected:
    void OnStateEntered(engine::Animator& animator, const std::string& entered,
                        const std::string& previous) override;
};

// A texture widget framing one part of a picture.
class PivotManager : public engine::Component
{
public:
    static constexpr float kPivotX = 0.199f;
    static constexpr float kPivotY = 0.3375f;

    // The centre of the framed part (logged "x : y").
    engine::Vector2 SavePivot();
    void RebuildPanel();

    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<PivotManager>();
    }

protected:
    void Awake() override;
};

// Colours a graphic's vertices with a two-colour gradient each time its mesh is built.
class U_SpriteGradient : public engine::ui::MeshEffect
{
public:
    enum class GradientMode
    {
        Global = 0,
        Local = 1,
    };
    enum class GradientDir
    {
        Vertical = 0,
        Horizontal = 1,
        DiagonalLeftToRight = 2,
        DiagonalRightToLeft = 3,
    };
    static constexpr float kTolerance = 0.003f;

    GradientMode _gradientMode = GradientMode::Local;
    GradientDir _gradientDir = GradientDir::Horizontal;
    bool _overwriteAllColor = false;
    engine::Color _vertex1 = engine::Color::White();
    engine::Color _vertex2 = engine::Color::Black();

    void ModifyMesh(const engine::ui::UIWidget& widget, std::vector<engine::ui::UIVertex>& vertices) override;

    // Reads "mode" ("Global" | "Local"), "direction", "overwriteAllColor", "color1", "color2".
    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<U_SpriteGradient>(*this);
    }
};

// Makes the scripts above nameable in templates.
void RegisterEffectScripts();
