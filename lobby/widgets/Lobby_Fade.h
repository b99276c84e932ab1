#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIPanel;
class UITexture;
} // namespace ui
} // namespace engine

// The older lobby's full-screen cover: its texture's alpha fades in (1 to 0), out (0 to 1) or out
// and back in, shaped by a curve, sampled once per fixed step on the fixed-step clock. One fade at
// a time: a request while fading is refused with a warning and its callback never runs. After a
// fade-in the cover object is switched off; after a fade-out it stays on and opaque. The layout
// names the cover object ("fadeObject") and its texture ("texture") by child path. Main thread
// only.
class Lobby_Fade : public SceneObjectInstance<Lobby_Fade>
{
public:
    enum class Curve
    {
        None = 0,
        Linear = 1,
        EaseIn = 2,
        SmoothStep = 3,
        Expo = 4,
    };

    struct FadeInfo
    {
        engine::Routine enumerator;
        Curve curve = Curve::Linear;
        float duration = 0.0f;
        bool isFadeOut = false;
    };

    Lobby_Fade() = default;
    Lobby_Fade(const Lobby_Fade& other);

    void FadeIn(float duration, Curve curve, std::function<void()> callback);
    void FadeOut(float duration, Curve curve, std::function<void()> callback);
    void FadeOutIn(float outDuration, float inDuration, Curve curve, std::function<void()> callback);
    // Ends a fade at once without its callback; the cover's alpha becomes 1 (defaultstate) or 0,
    // its object keeps its active state.
    void ForceStopFade(bool defaultstate);
    static float GetCurveValue(Curve curve, float t);

    // The age-rating popup lifts the cover's panel above itself while it shows.
    void Open_For_GameRating(int depth);
    void Close_For_GameRating();

    bool IsFading() const { return isFading; }

    engine::Ref<engine::ui::UIPanel> panel;
    engine::Ref<engine::SceneObject> fadeObject;
    engine::Ref<engine::ui::UITexture> texture;
    bool isFading = false;
    bool IsEaseIn = false;
    int prev_depth = 0;

    // Reads "fadeObject" and "texture" (child paths below this object) and "IsEaseIn".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Lobby_Fade>(*this); }

protected:
    void _Awake() override;

private:
    bool Refuse(const char* operation) const;
    void Begin(std::vector<FadeInfo> parts, std::function<void()> callback);
    engine::Routine Sequence(std::vector<FadeInfo> parts, std::function<void()> callback);
    engine::Routine PlayPart(Curve curve, float duration, bool isFadeOut);
    void SetCoverAlpha(float alpha);

    std::string _fadeObjectPath;
    std::string _texturePath;
};
