#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Animator;
class PropertyReader;
class SceneObject;
namespace ui
{
class UILabel;
} // namespace ui
} // namespace engine

// The voiced talk of the opening: a fixed script of 121 script scenes, most of them one voice
// line each (the speaker's name and the subtitle, the speaker's portrait lit and the others
// dimmed, a wait for the voice and a pause, then the next scene), the rest handing over to the
// talk object's animation, shaking the view or playing effects. The talk's animation starts the
// script and resumes it after each animated passage by naming a scene ("scene01_announce",
// "scene_2" ... "scene_121"); a press anywhere moves on to the next scene wherever the script
// allows it. On the film object it only fills the film's seven captions and offers its sound
// operations to the film's animation.
//
// Parts below its object: "Label_Name" (the speaker), "Label_Talk" (the subtitle),
// "Portrait_1" to "Portrait_4" (each with a TextureColorAnimation), "Fx_1" to "Fx_4" (the
// speaking effects), and on the film "Label_Caption_1" to "Label_Caption_7". Main thread only.
class Tutorial_Voice_Manager : public engine::Component
{
public:
    static constexpr int kSceneCount = 121;
    static constexpr int kSpeakers = 5;
    static constexpr const char* kStoryCode = "Tutorial";

    // The pause after each voice line, in seconds (the template's "talkDelay").
    float talk_delay = 0.3f;
    // The length of the voice last started.
    float voicetime = 0.0f;
    std::array<std::string, kSpeakers> _name;
    engine::Vector3 originPos;
    // The number of the script scene last started; 0 before the first.
    int32_t scene_number = 0;
    // While set, presses do not move the script on.
    bool dontstop = false;

    engine::Ref<engine::ui::UILabel> _cha_name;
    engine::Ref<engine::ui::UILabel> talk;
    engine::Ref<engine::Animator> anim;
    std::array<engine::Ref<engine::ui::UILabel>, 7> scenelabel;
    std::array<engine::Ref<engine::SceneObject>, kSpeakers> cha_tex;
    std::array<engine::Ref<engine::SceneObject>, kSpeakers> talk_fx;

    // The speaker's name and the subtitle of that line; speakers 1 to 4 are lit, the others dimmed.
    void voicetext(int name, const std::string& number);
    // Plays the line's voice and keeps its length.
    void voiceplay(std::string voice_number);
    void openingVoicePlay(std::string voiceNum);
    void PlayEffect(int type);
    void PlayBgm(std::string soundCode);
    void StopBgm();
    void fxalloff();
    void empty();

    // The script scene of that number as a routine (1 to 121); an empty routine otherwise.
    engine::Routine Scene(int number);
    // Starts the scene by its name, as the animation does; nothing for a number without a scene.
    void StartScene(int number);
    // "scene01_announce" for 1, else "scene_" and the number.
    [[nodiscard]] static std::string SceneName(int number);

    const engine::NamedCallTable* NamedCalls() const override;
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    // One voice line: wait, then the next scene (by number from scene 13 on).
    engine::Routine TalkLine(int number);
    engine::Routine Shake();
    engine::Routine Animated(int number);
    engine::Routine Silent(int number);
    engine::Routine WaitForPress(int number);
    void LightSpeaker(int speaker);
};
