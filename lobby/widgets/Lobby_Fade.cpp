/*
 * Runs timed alpha fades on a cover texture. FadeIn, FadeOut and FadeOutIn describe their parts as
 * FadeInfo entries; Begin gives each entry its PlayPart routine, and Sequence awaits them in
 * order, calls the callback and releases the cover. isFading is the gate between them: Begin sets
 * it, Sequence or ForceStopFade clears it, and Refuse turns requests away while it is set.
 */
#include "lobby/widgets/Lobby_Fade.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A copy takes the layout settings but no references and no running fade; _Awake looks up its own
// cover and texture.
Lobby_Fade::Lobby_Fade(const Lobby_Fade& other)
    : SceneObjectInstance<Lobby_Fade>(other), IsEaseIn(other.IsEaseIn), _fadeObjectPath(other._fadeObjectPath),
      _texturePath(other._texturePath)
{
}

void Lobby_Fade::ReadProperties(const engine::PropertyReader& read)
{
    read.String("fadeObject", _fadeObjectPath);
    read.String("texture", _texturePath);
    read.Bool("IsEaseIn", IsEaseIn);
}

void Lobby_Fade::_Awake()
{
    panel = GetComponent<engine::ui::UIPanel>();
    // References set beforehand win over the paths from the layout.
    if (!fadeObject && !_fadeObjectPath.empty())
        fadeObject = Owner()->Find(_fadeObjectPath);
    if (!texture && !_texturePath.empty())
        if (engine::SceneObject* found = Owner()->Find(_texturePath))
            texture = found->GetComponent<engine::ui::UITexture>();
    if (!fadeObject || !texture)
        engine::Logger::Write(engine::LogLevel::Warning,
                              "[Lobby_Fade] '" + Owner()->Name() + "' misses its cover object or texture");
}

// Maps progress t to a share of the fade. At t = 0.5 Linear gives 0.5, EaseIn about 0.29,
// SmoothStep 0.5 and Expo 0.25. t may pass 1 on the last sample, and the result is not clamped
// here.
float Lobby_Fade::GetCurveValue(Curve curve, float t)
{
    switch (curve)
    {
    case Curve::EaseIn:
        return 1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f);
    case Curve::SmoothStep:
        return t * t * (3.0f - 2.0f * t);
    case Curve::Expo:
        // A square, whatever the name says: the fades were tuned on it.
        return t * t;
    case Curve::None:
    case Curve::Linear:
    default:
        return t;
    }
}

bool Lobby_Fade::Refuse(const char* operation) const
{
    if (!isFading)
        return false;
    engine::Logger::Write(engine::LogLevel::Warning, std::string("[Lobby_Fade.") + operation + "] is already fading");
    return true;
}

void Lobby_Fade::FadeIn(float duration, Curve curve, std::function<void()> callback)
{
    if (Refuse("FadeIn"))
        return;
    Begin({FadeInfo{{}, curve, duration, false}}, std::move(callback));
}

void Lobby_Fade::FadeOut(float duration, Curve curve, std::function<void()> callback)
{
    if (Refuse("FadeOut"))
        return;
    Begin({FadeInfo{{}, curve, duration, true}}, std::move(callback));
}

void Lobby_Fade::FadeOutIn(float outDuration, float inDuration, Curve curve, std::function<void()> callback)
{
    if (Refuse("FadeOutIn"))
        return;
    Begin({FadeInfo{{}, curve, outDuration, true}, FadeInfo{{}, curve, inDuration, false}}, std::move(callback));
}

void Lobby_Fade::Begin(std::vector<FadeInfo> parts, std::function<void()> callback)
{
    // Nothing has been changed at this point, so isFading stays false and a later request is
    // accepted; this one's callback is dropped.
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        engine::Logger::Write(engine::LogLevel::Warning, "[Lobby_Fade] cannot fade while its object is inactive");
        return;
    }
    for (FadeInfo& part : parts)
        part.enumerator = PlayPart(part.curve, part.duration, part.isFadeOut);
    // Set before the routine runs its first samples, so a request made from inside is refused.
    isFading = true;
    StartRoutine(Sequence(std::move(parts), std::move(callback)));
}

engine::Routine Lobby_Fade::Sequence(std::vector<FadeInfo> parts, std::function<void()> callback)
{
    for (FadeInfo& part : parts)
        co_await part.enumerator;
    // The callback runs while isFading is still true, so a new fade requested directly from it is
    // refused.
    if (callback)
        callback();
    isFading = false;
    // The last part decides: a sequence ending in a fade-in leaves the cover transparent, so its
    // object is switched off, while one ending in a fade-out must keep it on.
    if (!parts.empty() && !parts.back().isFadeOut)
        if (engine::SceneObject* cover = fadeObject.Get(); cover != nullptr && cover->ActiveSelf())
            cover->SetActive(false);
}

engine::Routine Lobby_Fade::PlayPart(Curve curve, float duration, bool isFadeOut)
{
    // A previous fade-in leaves the cover switched off, so it has to come back on before the first
    // sample can show.
    if (engine::SceneObject* cover = fadeObject.Get(); cover != nullptr && !cover->ActiveSelf())
        cover->SetActive(true);
    const float from = isFadeOut ? 0.0f : 1.0f;
    const float to = isFadeOut ? 1.0f : 0.0f;
    // The samples are taken at fixed steps, so they are read on the fixed-step clock.
    const double start = engine::Time::FixedTime();
    double elapsed = 0.0;
    // The test sees the previous sample's time, so one sample lands past the duration: with 0.05 s
    // and steps of 0.02 s the last is at 0.06, t = 1.2, where Expo's 1.44 is clamped to 1. A
    // duration of 0 still enters the loop and sets the end alpha at once.
    while (elapsed <= duration)
    {
        elapsed = engine::Time::FixedTime() - start;
        const float t = duration > 0.0f ? static_cast<float>(elapsed / duration) : 1.0f;
        // The curve's value is what is clamped: a curve that bends back past the end (the smooth
        // step) ends short of the target on a late last sample.
        SetCoverAlpha(from + (to - from) * std::clamp(GetCurveValue(curve, t), 0.0f, 1.0f));
        co_await engine::WaitForFixedUpdate{1};
    }
}

// Without a texture this does nothing, so the fade keeps its timing and its callback still comes.
void Lobby_Fade::SetCoverAlpha(float alpha)
{
    if (engine::ui::UITexture* cover = texture.Get())
        cover->SetAlpha(alpha);
}

// The flag is cleared by hand because the stopped Sequence never reaches its own reset; without
// that, later fades would be refused.
void Lobby_Fade::ForceStopFade(bool defaultstate)
{
    isFading = false;
    StopAllRoutines();
    SetCoverAlpha(defaultstate ? 1.0f : 0.0f);
}

// There is one saved depth, so calls must pair up with Close_For_GameRating: a second open before
// the close would save the lifted depth as the one to restore.
void Lobby_Fade::Open_For_GameRating(int depth)
{
    if (engine::ui::UIPanel* own = panel.Get())
    {
        prev_depth = own->Depth();
        own->SetDepth(depth);
    }
}

void Lobby_Fade::Close_For_GameRating()
{
    if (engine::ui::UIPanel* own = panel.Get())
        own->SetDepth(prev_depth);
}
