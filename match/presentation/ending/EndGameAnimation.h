#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class SceneObject;
namespace ui
{
class UIBasicSprite;
}
} // namespace engine

class OldTvTubeFilter;
class OldTvScreenFilter;

// The broadcast look of the match's end panels (defeat, win and the observer's end): a portrait
// revealed line by line through an old-TV filter, typed text lines, a blinking cursor and the end
// button. The end animation's timeline calls its hooks by name; the code calls only SetGameMode,
// tvoff (the back key and the end button) and the per-frame skip check. What the animator reads:
// bool "Start" plays the ending, bool "End" its close (whose last event calls `result`), bool
// "SkipZone" while a tap may skip, int "GameMode" and int "Skip" pick the normal, team or draw
// branch (1, 2, 3). Main thread only.
//
// Template properties: "camera" (path of the object carrying the TV filters; the parent object
// when empty), "cursor", "button" (paths) and "lines" (paths of the typed text lines).
class EndGameAnimation : public engine::Component
{
public:
    enum class GameMode : int32_t
    {
        Normal = 0,
        Team = 1,
        Draw = 2,
    };

    static constexpr float kScrollStep = 0.02f;
    static constexpr float kNoiseMagnitude = 0.05f;
    static constexpr float kRadialDistortion = 0.04f;
    static constexpr float kStaticStep = 0.005f;
    static constexpr float kLineDelay = 0.1f;
    static constexpr float kCursorStep = 0.2f;

    void SetGameMode(GameMode mode) { gamemode = mode; }
    [[nodiscard]] GameMode p_gamemode() const { return gamemode; }
    // The animator's branch number of the mode: 1 normal, 2 team, 3 draw.
    [[nodiscard]] int32_t BranchNumber() const { return static_cast<int32_t>(gamemode) + 1; }

    // ---- Called by name from the timeline ----
    void tvoff();
    void result();
    void offmode();
    void sound(int fxType);
    void tvfilter();
    void colorback(int colors);
    void scroll();
    void tveffect();
    void typoactive(std::string line);
    void researcher(std::string object);
    void activeskip();
    void inputface();

    // A tap or primary click (checked every frame): inside the skip zone it ends the typing at
    // once, fills the portrait and sets "Skip" to the mode's branch.
    void Skip();

    [[nodiscard]] engine::Animator* p_anim() const { return anim.Get(); }
    [[nodiscard]] engine::ui::UIBasicSprite* p_face() const { return face.Get(); }
    [[nodiscard]] OldTvTubeFilter* p_tvtube() const { return tvtube.Get(); }
    [[nodiscard]] OldTvScreenFilter* p_tvscreen() const { return tvscreen.Get(); }
    [[nodiscard]] engine::SceneObject* p_button() const { return button.Get(); }
    [[nodiscard]] engine::SceneObject* p_cursor() const { return cursor.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& p_tgroup() const { return tgroup; }

    void ReadProperties(const engine::PropertyReader& read) override;
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine ScrollFace();
    engine::Routine RollStatic();
    engine::Routine ActivateLine(engine::Ref<engine::SceneObject> line);
    engine::Routine BlinkCursor(engine::Ref<engine::SceneObject> target);
    void SetCursorShown(bool shown);
    engine::SceneObject* Child(const std::string& path, const char* what) const;

    std::string _cameraPath;
    std::string _cursorPath;
    std::string _buttonPath;
    std::vector<std::string> _linePaths;

    engine::Ref<engine::SceneObject> mcamera;
    engine::Ref<OldTvTubeFilter> tvtube;
    engine::Ref<OldTvScreenFilter> tvscreen;
    float scrolltime = 0.0f;
    engine::Ref<engine::ui::UIBasicSprite> face;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> cursor;
    engine::Ref<engine::SceneObject> button;
    std::vector<engine::Ref<engine::SceneObject>> tgroup;
    GameMode gamemode = GameMode::Normal;
    engine::Routine _scroll;
    engine::Routine _static;
};
