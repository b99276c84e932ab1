#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine::ui
{
class UIPanel;
class UITexture;
} // namespace engine::ui

// The sizes of the mask's hole, in texture coordinates.
enum class MaskScale
{
    None = 0,
    Profile = 1,
    MailBox = 2,
    SmallButton = 3,
    MiddleButton = 4,
    LargeButton = 5,
    PopUp = 6,
    Frame = 7,
    Record = 8,
};

// Where the mask's hole sits, in texture coordinates.
enum class MaskPosition
{
    None = 0,
    PopUp = 1,
    MainCharacter = 2,
    SelectCharacter1 = 3,
    Upgrade = 4,
    MailBox = 5,
    Dictionary = 6,
    Frame = 7,
    Revival = 8,
    Record = 9,
};

// The fixed tables of the mask's holes. A value outside the tables (None included) gives 0.
class MaskExtension
{
public:
    static float GetWidth(MaskScale scale);
    static float GetHight(MaskScale scale);
    static float GetRextX(MaskPosition position);
    static float GetRextY(MaskPosition position);
};

// A full-screen masking texture with a hole over a chosen area, whose cut-off ("_CutOff" of the
// texture's material) can pulse to draw the eye there. Closed (texture object inactive), shown
// still, or pulsing. The pulse runs on the fixed steps. Main thread.
class AlphaMask : public engine::Component
{
public:
    static constexpr const char* kCutOff = "_CutOff";

    // The masking texture (from the layout's "texture" path, else the first texture at or below
    // this object) and the own panel.
    engine::Ref<engine::ui::UITexture> texture;
    bool isFocusingAni = false;
    engine::Ref<engine::ui::UIPanel> uiPanel;
    bool isPlaying = false;

    // Finds the own panel, and the texture when none is set.
    void Init();
    void SetDepth(int depth);
    // Shows the texture with the UV rectangle (rectX, rectY, width, height); pulses with isPlay,
    // else holds the cut-off at 1 (a pulse that is running ends its cycle there).
    void SetMask(float rectX, float rectY, float width, float height, bool isPlay);
    // The hole from the tables; the frame hole is shown on a 1500 x 900 texture turned by -2.32
    // degrees.
    void SetMask(MaskScale scale, MaskPosition position, bool isPlay);
    // Starts pulsing when not pulsing: 1.0 to 0.7 over 0.5 s, back over 0.5 s, again while playing.
    void Play();
    void Stop();
    // Stop, then the texture back to 1280 x 720 and unturned, and its object hidden.
    void Close();
    // Sets a float of the texture's material when it has that property (the texture is disabled
    // and enabled around it, so that the new value is drawn); otherwise logs an error and changes
    // nothing. False in that case.
    bool SetProperty(const std::string& name, float value);

    // "texture": the path of the texture's object from this object.
    void ReadProperties(const engine::PropertyReader& read) override;
    // A copy is closed and still; its references point into the copied subtree.
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Routine Pulse();
    engine::Routine Fade(float from, float to, float duration);

    std::string _texturePath;
    engine::Routine _pulse;
};
