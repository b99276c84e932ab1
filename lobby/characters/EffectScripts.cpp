/*
 * Drives textures, particles, sounds and animators from settings written in templates.
 * ReadProperties fills a script's settings, Clone carries them to a new instance, and Awake, Start
 * or OnEnable then looks up the components to work on, so a clone finds those under its own
 * object. Animation clips reach three of the scripts by name through NamedCalls, and two more hear
 * animator states through AnimatorStateBehaviour. Where a widget, particle system or animator is
 * missing, the scripts skip that work, in some cases with a warning. RegisterEffectScripts makes
 * the concrete classes available by name.
 */
#include "lobby/characters/EffectScripts.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Rect.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace
{
// Returns exactly one slot per path, in the same order; an empty path means the owner itself. For
// the paths "a", "missing", "b" the slots 0 and 2 are filled and slot 1 is empty, so index 2 still
// means "b". The script argument only labels the warning.
std::vector<engine::Ref<engine::ParticleSystem>>
SystemsAt(engine::SceneObject& owner, const std::vector<std::string>& paths, const char* script)
{
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    for (const std::string& path : paths)
    {
        engine::SceneObject* object = path.empty() ? &owner : owner.Find(path);
        engine::ParticleSystem* system =
            object != nullptr ? object->GetComponent<engine::ParticleSystem>() : nullptr;
        if (system == nullptr)
            QeLogger::LogWarning(std::string("[") + script + "] no particle system at \"" + path +
                                 "\" under " + owner.Name());
        // The slot is kept empty, so the indices of the others stay as written.
        systems.emplace_back(system);
    }
    return systems;
}

// Alpha counts like the other channels, and one channel outside the tolerance is enough to fail.
// With 0.003, a red of 0.500 matches 0.502 but not 0.504.
bool Within(const engine::Color& a, const engine::Color& b, float tolerance)
{
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}
} // namespace

// ---- TexUVFlow ----

void TexUVFlow::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Float("speed", speed);
}

std::unique_ptr<engine::Component> TexUVFlow::Clone() const
{
    // The texture reference is left out on purpose of the copy: the clone's own Start looks it up,
    // whereas a copied reference would point at the source's widget.
    auto copy = std::make_unique<TexUVFlow>();
    copy->speed = speed;
    return copy;
}

void TexUVFlow::Start()
{
    _texture = GetComponent<engine::ui::UITexture>();
}

void TexUVFlow::Update()
{
    engine::ui::UITexture* texture = _texture.Get();
    if (texture == nullptr)
        return;
    // The offset is computed from the clock rather than added up per frame, so scripts with equal
    // speed stay in step, and a change of speed makes the picture jump. At game time 4 with speed
    // 0.5, x is 2 and the rect spans 2 to 6.12. The offset is not wrapped, so the texture has to
    // repeat.
    const float x = static_cast<float>(engine::Time::GameTime()) * speed;
    texture->SetUVRect(engine::Rect::FromMinSize({x, 0.0f}, {kWidth, 1.0f}));
}

// ---- TextureColorAnimation ----

void TextureColorAnimation::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    // "type" names the component in a template, so the widget kind has a key of its own.
    (void)read.Int("widgetType", type);
    (void)read.Float("value", value);
}

std::unique_ptr<engine::Component> TextureColorAnimation::Clone() const
{
    // The remembered colour is not copied; the clone stays at white until its Awake reads its own
    // widget.
    auto copy = std::make_unique<TextureColorAnimation>();
    copy->type = type;
    copy->value = value;
    return copy;
}

engine::ui::UIWidget* TextureColorAnimation::Target() const
{
    if (type == static_cast<int>(Type::Texture))
        return GetComponent<engine::ui::UITexture>();
    if (type == static_cast<int>(Type::Sprite))
        return GetComponent<engine::ui::UISprite>();
    // Any other number leaves the script without a target, and Awake and Update then do nothing.
    return nullptr;
}

void TextureColorAnimation::Awake()
{
    // Taken once, at creation. Update writes this colour back every frame, so a colour set
    // directly on the widget is lost on the next frame; change it through SetColor instead.
    if (const engine::ui::UIWidget* widget = Target())
        _color = widget->GetColor();
}

void TextureColorAnimation::Update()
{
    if (engine::ui::UIWidget* widget = Target())
        widget->SetColor(_color.WithAlpha(value));
}

// ---- Widget_Animation ----

void Widget_Animation::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Float("value", value);
}

std::unique_ptr<engine::Component> Widget_Animation::Clone() const
{
    auto copy = std::make_unique<Widget_Animation>();
    copy->value = value;
    return copy;
}

void Widget_Animation::Update()
{
    // Only the alpha is written, so a colour that other code gives the widget survives, unlike
    // with TextureColorAnimation.
    if (engine::ui::UIWidget* widget = GetComponent<engine::ui::UIWidget>())
        widget->SetAlpha(value);
}

// ---- random_fx_player ----

void random_fx_player::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Strings("particle", _paths);
}

std::unique_ptr<engine::Component> random_fx_player::Clone() const
{
    auto copy = std::make_unique<random_fx_player>();
    copy->_paths = _paths;
    return copy;
}

// Entries may be null where a path had no particle system. They are kept so that LastPlayed
// indexes this list directly.
std::vector<engine::ParticleSystem*> random_fx_player::Particles() const
{
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& system : _particle)
        systems.push_back(system.Get());
    return systems;
}

void random_fx_player::Awake()
{
    _particle = SystemsAt(*Owner(), _paths, "random_fx_player");
}

void random_fx_player::Start()
{
    // Counts slots, including empty ones, and replaces any value set earlier. Three paths give a
    // draw among 0, 1 and 2.
    maxvalue = static_cast<int>(_particle.size());
}

void random_fx_player::OnEnable()
{
    // An enable before Start still counts 0 systems, and so plays the first.
    const std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    const int index = random != nullptr ? random->Range(0, maxvalue) : 0;
    // This is the index drawn, recorded before the checks below, so it changes even when the slot
    // turns out to hold no system.
    _last = index;
    // Covers an empty list as well: index 0 is not below a size of 0, so nothing is played. The
    // negative test has to come first, because the cast would turn a negative index into a huge
    // one.
    if (index < 0 || static_cast<size_t>(index) >= _particle.size())
        return;
    if (engine::ParticleSystem* system = _particle[static_cast<size_t>(index)].Get())
        system->Play();
}

// ---- WeaponSoundFX ----

WeaponSoundFX::Strike WeaponSoundFX::StrikeOf(QeE_WEAPON_TYPE type)
{
    switch (type)
    {
    case QeE_WEAPON_TYPE::BLUNT:
        return {0, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_BLUNT)};
    case QeE_WEAPON_TYPE::BOW:
        return {1, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_BOW)};
    case QeE_WEAPON_TYPE::BLADE:
        return {2, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_BLADE)};
    case QeE_WEAPON_TYPE::GUN:
        return {3, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_GUN)};
    case QeE_WEAPON_TYPE::STAB:
        return {5, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_PIERCE)};
    case QeE_WEAPON_TYPE::THROW:
        return {6, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_THROW)};
    default:
        // The weapons without a strike of their own (none, the stabbing blade, the fist, the
        // random pick) strike as a punch.
        return {4, static_cast<int>(QeE_SOUND_FX_TYPE::WEAPON_PUNCH)};
    }
}

void WeaponSoundFX::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Enum("weapontype", weapontype);
    (void)read.Strings("fx", _paths);
}

const engine::NamedCallTable* WeaponSoundFX::NamedCalls() const
{
    // The string is the name by which the call is found, so it must stay the same even if the
    // method is renamed. The table holds no instance data, so one static copy serves all
    // instances.
    static const engine::NamedCallTable table{{engine::NamedCall("weaponfx", &WeaponSoundFX::weaponfx)}};
    return &table;
}

std::unique_ptr<engine::Component> WeaponSoundFX::Clone() const
{
    auto copy = std::make_unique<WeaponSoundFX>();
    copy->weapontype = weapontype;
    copy->_paths = _paths;
    return copy;
}

void WeaponSoundFX::Awake()
{
    _fx = SystemsAt(*Owner(), _paths, "WeaponSoundFX");
}

void WeaponSoundFX::weaponfx()
{
    const Strike strike = StrikeOf(weapontype);
    if (static_cast<size_t>(strike.particle) < _fx.size())
    {
        // An empty slot is passed over quietly, since SystemsAt has already warned about a path
        // that found nothing. The warning below is for a list that is too short, such as a bow
        // strike (index 1) with only one path.
        if (engine::ParticleSystem* system = _fx[static_cast<size_t>(strike.particle)].Get())
            system->Play();
    }
    else
        QeLogger::LogWarning("[WeaponSoundFX] " + Owner()->Name() + " has no particle system " +
                             std::to_string(strike.particle));
    // Stands outside the particle check, so a strike without a particle system is still heard.
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(strike.sound));
}

// ---- SFX_Player ----

const engine::NamedCallTable* SFX_Player::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("sfx_play", &SFX_Player::sfx_play),
                                               engine::NamedCall("bgm_play", &SFX_Player::bgm_play)}};
    return &table;
}

// Clips pass the enum's number and it is cast unchecked, so renumbering QeE_SOUND_FX_TYPE would
// change what existing clips play. The same holds for bgm_play and QeE_LobbyBgmType.
void SFX_Player::sfx_play(int type)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(type));
}

void SFX_Player::bgm_play(int type)
{
    QeSoundManager::Instance().PlayBgm(static_cast<QeE_LobbyBgmType>(type));
}

// ---- RootMotion ----

void RootMotion::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("animator", _path);
}

const engine::NamedCallTable* RootMotion::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("SetRootMotion", &RootMotion::SetRootMotion)}};
    return &table;
}

std::unique_ptr<engine::Component> RootMotion::Clone() const
{
    auto copy = std::make_unique<RootMotion>();
    copy->_path = _path;
    return copy;
}

void RootMotion::Awake()
{
    // Looked up once. A path that finds nothing leaves the reference empty without a log line, and
    // SetRootMotion then ignores its calls.
    engine::SceneObject* object = _path.empty() ? Owner() : Owner()->Find(_path);
    _animator = object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
}

void RootMotion::SetRootMotion(int value)
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr || (value != 0 && value != 1))
        return;
    animator->SetApplyRootMotion(value == 1);
}

// ---- State behaviours ----

void AnimatorStateBehaviour::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Strings("states", states);
}

bool AnimatorStateBehaviour::Holds(const std::string& state) const
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

void AnimatorStateBehaviour::OnEnable()
{
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr)
    {
        QeLogger::LogWarning("[" + TypeName() + "] " + Owner()->Name() + " has no animator to follow");
        return;
    }
    // Forgets the states from before the component was disabled. The first state heard on each
    // layer after enabling thus has an empty previous state, which Random_Motion treats as coming
    // from outside.
    _lastByLayer.clear();
    // The handler holds a reference it can test instead of a raw pointer, because the animator may
    // be gone by the time the handler runs.
    engine::Ref<engine::Animator> watched(animator);
    _subscription = animator->OnStateEnter(
        [this, watched](int layer, const std::string& state)
        {
            if (layer < 0)
                return;
            // Layers get their slot when first heard. If layer 2 reports first, three slots are
            // made and those of layers 0 and 1 stay empty.
            if (_lastByLayer.size() <= static_cast<size_t>(layer))
                _lastByLayer.resize(static_cast<size_t>(layer) + 1);
            // Stored for every state, also those not in `states`, and before Holds is asked;
            // otherwise `previous` would skip the states in between. With `states` A and B, the
            // sequence A, Walk, A reports the second A with previous Walk, not A.
            const std::string previous = std::exchange(_lastByLayer[static_cast<size_t>(layer)], state);
            engine::Animator* animator = watched.Get();
            if (animator != nullptr && Holds(state))
                OnStateEntered(*animator, state, previous);
        });
}

void AnimatorStateBehaviour::OnDisable()
{
    // Assigning an empty subscription releases the old one and with it the handler that captured
    // `this`. Without this a disabled component would go on reacting.
    _subscription = engine::Subscription();
}

void Random_Motion::ReadProperties(const engine::PropertyReader& read)
{
    AnimatorStateBehaviour::ReadProperties(read);
    (void)read.String("ParamID", ParamID);
    (void)read.Int("min", min);
    (void)read.Int("max", max);
}

std::unique_ptr<engine::Component> Random_Motion::Clone() const
{
    // The base's copy constructor takes over `states` but neither the subscription nor the layer
    // history, so the clone starts unsubscribed and follows its own animator once enabled.
    // ParamID, min and max are copied along.
    return std::make_unique<Random_Motion>(*this);
}

// With `states` IdleA and IdleB, going from Walk to IdleA makes a new pick, while going on to
// IdleB keeps it. An empty previous state counts as outside and also makes a pick.
void Random_Motion::OnStateEntered(engine::Animator& animator, const std::string& entered,
                                   const std::string& previous)
{
    (void)entered;
    // Moving between the machine's own states is not entering it.
    if (!previous.empty() && Holds(previous))
        return;
    const std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    // With min 1 and max 4 the parameter becomes 1, 2 or 3. Without a random source it is set to
    // min, so the parameter is written either way.
    animator.SetInteger(ParamID, random != nullptr ? random->Range(min, max) : min);
}

std::unique_ptr<engine::Component> SkillEffectIdle::Clone() const
{
    return std::make_unique<SkillEffectIdle>(*this);
}

void SkillEffectIdle::OnStateEntered(engine::Animator& animator, const std::string& entered,
                                     const std::string& previous)
{
    (void)entered;
    (void)previous;
    // OnEnable took the animator from this component's own object, so the script hides itself as
    // well and must be shown again from elsewhere. It stays the last step of the state handler,
    // with no member touched after it.
    animator.Owner()->SetActive(false);
}

// ---- PivotManager ----

void PivotManager::Awake()
{
    if (engine::ui::UITexture* texture = GetComponent<engine::ui::UITexture>())
    {
        // Replaces whatever rect and size the template gave the texture, so a different framing
        // has to be set after Awake.
        texture->SetUVRect(engine::Rect::FromMinSize({0.0f, 0.0f}, {0.378f, 0.555f}));
        texture->SetDimensions(194, 284);
    }
}

// Stores nothing: the result goes to the log and the caller. The constants are offsets from the
// lower corner of the current UV rect. Right after Awake that corner is 0, 0 and the line reads
// "0.199 : 0.3375"; with the corner at 0.5, 0.25 it reads "0.699 : 0.5875". Without a texture the
// bare constants are returned.
engine::Vector2 PivotManager::SavePivot()
{
    engine::Vector2 pivot{kPivotX, kPivotY};
    if (const engine::ui::UITexture* texture = GetComponent<engine::ui::UITexture>())
        pivot = {texture->UVRect().xMin + kPivotX, texture->UVRect().yMin + kPivotY};
    char line[64];
    // %g prints at most six significant digits, so two numbers and the separator fit well within
    // 64 characters.
    std::snprintf(line, sizeof line, "%g : %g", static_cast<double>(pivot.x), static_cast<double>(pivot.y));
    QeLogger::Log(std::string(line));
    return pivot;
}

void PivotManager::RebuildPanel()
{
    engine::ui::UITexture* texture = GetComponent<engine::ui::UITexture>();
    // A texture may have no panel, and the panel is dereferenced just below.
    if (texture == nullptr || texture->Panel() == nullptr)
        return;
    engine::ui::UIPanel::InvalidateWidgetLists(*texture->Panel()->Owner());
    texture->MarkAsChanged();
}

// ---- U_SpriteGradient ----

void U_SpriteGradient::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Enum("mode", _gradientMode,
                    {{"Global", GradientMode::Global}, {"Local", GradientMode::Local}});
    (void)read.Enum("direction", _gradientDir,
                    {{"Vertical", GradientDir::Vertical},
                     {"Horizontal", GradientDir::Horizontal},
                     {"DiagonalLeftToRight", GradientDir::DiagonalLeftToRight},
                     {"DiagonalRightToLeft", GradientDir::DiagonalRightToLeft}});
    (void)read.Bool("overwriteAllColor", _overwriteAllColor);
    (void)read.ColorValue("color1", _vertex1);
    (void)read.ColorValue("color2", _vertex2);
}

// Gradient colours are multiplied into the vertices, so white leaves a vertex as it is and black
// turns it black. Unless _overwriteAllColor is set, vertices whose colour differs from the
// widget's own are left alone. Global spreads one gradient over the whole mesh, while Local
// repeats it on each group of four vertices.
void U_SpriteGradient::ModifyMesh(const engine::ui::UIWidget& widget,
                                  std::vector<engine::ui::UIVertex>& vertices)
{
    if (vertices.empty() || !IsActiveAndEnabled())
        return;
    const engine::Color own = widget.GetColor();
    if (_gradientMode == GradientMode::Global)
    {
        // Global knows only the two straight directions. The field itself is rewritten, so a
        // diagonal setting stays Vertical even if the mode is later switched to Local.
        if (_gradientDir == GradientDir::DiagonalLeftToRight ||
            _gradientDir == GradientDir::DiagonalRightToLeft)
            _gradientDir = GradientDir::Vertical;
        const bool vertical = _gradientDir == GradientDir::Vertical;
        const auto coordinate = [vertical](const engine::ui::UIVertex& vertex)
        { return vertical ? vertex.position.y : vertex.position.x; };
        // The ends of the gradient are the last and first vertices of the list, not the smallest
        // and largest coordinates. With the first at y 100 and the last at y 0, a vertex at y 75
        // gets 0.75, which is three quarters _vertex1 and one quarter _vertex2.
        const float a = coordinate(vertices.back());
        const float b = coordinate(vertices.front());
        const float span = b - a;
        for (engine::ui::UIVertex& vertex : vertices)
        {
            // The colour must match exactly here, whereas the Local branch allows kTolerance per
            // channel.
            if (!_overwriteAllColor && !(vertex.color == own))
                continue;
            // A mesh flat along the direction has no gradient to spread: it takes the first colour
            // rather than a division by zero.
            const engine::Color blend =
                span == 0.0f ? _vertex1
                             : engine::Color::Lerp(_vertex2, _vertex1, (coordinate(vertex) - a) / span);
            vertex.color = vertex.color * blend;
        }
        return;
    }
    const engine::Color middle = engine::Color::Lerp(_vertex1, _vertex2, 0.5f);
    // Corners are numbered by their order within a quad. With white as _vertex1 and black as
    // _vertex2, DiagonalLeftToRight gives white, grey, black, grey for corners 0 to 3, and
    // DiagonalRightToLeft gives grey, white, grey, black.
    const auto cornerColor = [&](size_t corner) -> engine::Color
    {
        switch (_gradientDir)
        {
        case GradientDir::Vertical:
            return corner < 2 ? _vertex1 : _vertex2;
        case GradientDir::Horizontal:
            return corner == 0 || corner == 3 ? _vertex1 : _vertex2;
        case GradientDir::DiagonalLeftToRight:
            return corner == 0 ? _vertex1 : (corner == 2 ? _vertex2 : middle);
        case GradientDir::DiagonalRightToLeft:
            return corner == 1 ? _vertex1 : (corner == 3 ? _vertex2 : middle);
        }
        // Reached only if the field holds a number outside the enum; the lambda has to return a
        // colour on that path too.
        return _vertex1;
    };
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        engine::ui::UIVertex& vertex = vertices[index];
        if (!_overwriteAllColor && !Within(vertex.color, own, kTolerance))
            continue;
        // Relies on the mesh being a plain run of quads with four vertices each: index 5 is corner
        // 1 of the second quad. Skipped vertices still count, since the corner comes from the
        // position in the list.
        vertex.color = vertex.color * cornerColor(index % 4);
    }
}

// ---- Registration ----

namespace
{
// The unnamed namespace keeps this apart from the template of the same name in
// CharacterComponents.cpp; both consult the same factory.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

// AnimatorStateBehaviour is absent because it is abstract and cannot be created; its two
// subclasses are listed instead. A new script needs a line here before templates can name it.
void RegisterEffectScripts()
{
    RegisterOnce<TexUVFlow>("TexUVFlow");
    RegisterOnce<TextureColorAnimation>("TextureColorAnimation");
    RegisterOnce<Widget_Animation>("Widget_Animation");
    RegisterOnce<random_fx_player>("random_fx_player");
    RegisterOnce<WeaponSoundFX>("WeaponSoundFX");
    RegisterOnce<SFX_Player>("SFX_Player");
    RegisterOnce<RootMotion>("RootMotion");
    RegisterOnce<Random_Motion>("Random_Motion");
    RegisterOnce<SkillEffectIdle>("SkillEffectIdle");
    RegisterOnce<PivotManager>("PivotManager");
    RegisterOnce<U_SpriteGradient>("U_SpriteGradient");
}
