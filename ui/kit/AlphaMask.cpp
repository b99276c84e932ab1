#include "ui/kit/AlphaMask.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

#include <algorithm>

namespace
{

// Hermite interpolation 3x^2 - 2x^3 between a and b, x clamped to 0..1.
float SmoothStep(float a, float b, float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    x = x * x * (3.0f - 2.0f * x);
    return a + (b - a) * x;
}

bool HasFloat(const engine::ui::UITexture& texture, const std::string& name)
{
    const std::shared_ptr<engine::Material>& material = texture.GetMaterial();
    return material != nullptr && material->Floats().contains(name);
}

} // namespace

float MaskExtension::GetWidth(MaskScale scale)
{
    switch (scale)
    {
    case MaskScale::Profile:
        return 3.26f;
    case MaskScale::MailBox:
        return 3.5f;
    case MaskScale::SmallButton:
        return 2.358f;
    case MaskScale::MiddleButton:
        return 1.7f;
    case MaskScale::PopUp:
        return 0.688f;
    case MaskScale::Frame:
        return 1.054f;
    case MaskScale::Record:
        return 1.25f;
    default:
        return 0.0f;
    }
}

float MaskExtension::GetHight(MaskScale scale)
{
    switch (scale)
    {
    case MaskScale::Profile:
        return 1.396f;
    case MaskScale::MailBox:
        return 2.65f;
    case MaskScale::SmallButton:
        return 2.765f;
    case MaskScale::MiddleButton:
        return 2.9f;
    case MaskScale::PopUp:
        return 0.6f;
    case MaskScale::Frame:
        return 0.545f;
    case MaskScale::Record:
        return 2.9f;
    default:
        return 0.0f;
    }
}

float MaskExtension::GetRextX(MaskPosition position)
{
    switch (position)
    {
    case MaskPosition::PopUp:
        return 0.1567f;
    case MaskPosition::MainCharacter:
        return -0.9667f;
    case MaskPosition::SelectCharacter1:
        return -0.5064f;
    case MaskPosition::Upgrade:
        return -1.05f;
    case MaskPosition::MailBox:
        return 0.05f;
    case MaskPosition::Dictionary:
        return -0.33f;
    case MaskPosition::Frame:
        return -0.056f;
    case MaskPosition::Revival:
        return -1.047f;
    case MaskPosition::Record:
        return -0.57f;
    default:
        return 0.0f;
    }
}

float MaskExtension::GetRextY(MaskPosition position)
{
    switch (position)
    {
    case MaskPosition::PopUp:
        return 0.199f;
    case MaskPosition::MainCharacter:
        return -1.4f;
    case MaskPosition::SelectCharacter1:
        return -0.3155f;
    case MaskPosition::Upgrade:
        return -0.192f;
    case MaskPosition::MailBox:
        return -1.6f;
    case MaskPosition::Dictionary:
        return -1.6f;
    case MaskPosition::Frame:
        return 0.25f;
    case MaskPosition::Revival:
        return -0.192f;
    case MaskPosition::Record:
        return -2.2f;
    default:
        return 0.0f;
    }
}

void AlphaMask::Awake()
{
    Init();
}

void AlphaMask::Init()
{
    uiPanel = GetComponent<engine::ui::UIPanel>();
    if (texture)
        return;
    if (!_texturePath.empty())
    {
        engine::SceneObject* found = Owner()->Find(_texturePath);
        texture = found != nullptr ? found->GetComponent<engine::ui::UITexture>() : nullptr;
        if (!texture)
            QeLogger::LogError("[AlphaMask] no texture at '{0}' below {1}", _texturePath, Owner()->Name());
    }
    else
        texture = GetComponentInChildren<engine::ui::UITexture>(true);
}

void AlphaMask::SetDepth(int depth)
{
    if (engine::ui::UIPanel* panel = uiPanel.Get())
        panel->SetDepth(depth);
    else
        QeLogger::LogError("[AlphaMask] {0} has no panel to set the depth of", Owner()->Name());
}

void AlphaMask::SetMask(float rectX, float rectY, float width, float height, bool isPlay)
{
    QeLogger::Debug("[AlphaMask] SetMask x {0} y {1} width {2} height {3}", rectX, rectY, width, height);
    engine::ui::UITexture* tex = texture.Get();
    if (tex == nullptr)
    {
        QeLogger::LogError("[AlphaMask] {0} has no mask texture", Owner()->Name());
        return;
    }
    tex->Owner()->SetActive(true);
    tex->SetUVRect(engine::Rect::FromMinSize({rectX, rectY}, {width, height}));
    tex->SetEnabled(true);
    if (isPlay)
        Play();
    else
    {
        isPlaying = false;
        if (HasFloat(*tex, kCutOff))
            tex->MaterialInstance().SetFloat(kCutOff, 1.0f);
        else
            (void)SetProperty(kCutOff, 1.0f); // logs what is missing
    }
}

void AlphaMask::SetMask(MaskScale scale, MaskPosition position, bool isPlay)
{
    if (scale == MaskScale::Frame)
    {
        if (engine::ui::UITexture* tex = texture.Get())
        {
            tex->SetDimensions(1500, 900);
            tex->Owner()->SetLocalEulerAngles({0.0f, 0.0f, -2.32f});
        }
    }
    SetMask(MaskExtension::GetRextX(position), MaskExtension::GetRextY(position),
            MaskExtension::GetWidth(scale), MaskExtension::GetHight(scale), isPlay);
}

void AlphaMask::Play()
{
    if (isPlaying)
        return;
    isPlaying = true;
    // A pulse still ending its last cycle (SetMask without play, then Play again) simply goes on:
    // two pulses would fight over the cut-off.
    if (!_pulse.IsRunning())
        _pulse = StartRoutine(Pulse());
}

void AlphaMask::Stop()
{
    isPlaying = false;
    if (engine::ui::UITexture* tex = texture.Get())
        tex->SetEnabled(false);
    StopAllRoutines();
    _pulse = {};
}

void AlphaMask::Close()
{
    Stop();
    if (engine::ui::UITexture* tex = texture.Get())
    {
        tex->Owner()->SetLocalRotation(engine::Quaternion());
        tex->SetDimensions(1280, 720);
        tex->Owner()->SetActive(false);
    }
}

bool AlphaMask::SetProperty(const std::string& name, float value)
{
    engine::ui::UITexture* tex = texture.Get();
    if (tex == nullptr || !HasFloat(*tex, name))
    {
        const std::string shader = tex != nullptr ? tex->ShaderName() : std::string("(no texture)");
        QeLogger::LogError("[AlphaMask] the material has no float property '{0}' (shader '{1}')", name,
                           shader);
        return false;
    }
    tex->SetEnabled(false);
    tex->MaterialInstance().SetFloat(name, value);
    tex->SetEnabled(true);
    return true;
}

engine::Routine AlphaMask::Pulse()
{
    do
    {
        engine::ui::UITexture* tex = texture.Get();
        if (tex == nullptr || !HasFloat(*tex, kCutOff))
        {
            (void)SetProperty(kCutOff, 1.0f); // logs what is missing
            isPlaying = false;
            co_return;
        }
        co_await Fade(1.0f, 0.7f, 0.5f);
        co_await Fade(0.7f, 1.0f, 0.5f);
    } while (isPlaying);
}

engine::Routine AlphaMask::Fade(float from, float to, float duration)
{
    float t = 0.0f;
    while (t <= duration)
    {
        t += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await engine::WaitForFixedUpdate{1};
        engine::ui::UITexture* tex = texture.Get();
        if (tex == nullptr || !HasFloat(*tex, kCutOff))
            co_return;
        tex->MaterialInstance().SetFloat(kCutOff, SmoothStep(from, to, t / duration));
    }
}

void AlphaMask::ReadProperties(const engine::PropertyReader& read)
{
    read.String("texture", _texturePath);
}

std::unique_ptr<engine::Component> AlphaMask::Clone() const
{
    auto copy = std::make_unique<AlphaMask>(*this);
    copy->isPlaying = false;
    copy->_pulse = {};
    return copy;
}

void AlphaMask::RemapReferences(const engine::CloneMap& map)
{
    texture = map.Map(texture);
    uiPanel = map.Map(uiPanel);
}
