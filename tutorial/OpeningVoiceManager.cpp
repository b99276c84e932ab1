/*
 * Plays a fixed script of voice lines, pauses, animator states and one view shake as a chain of
 * routines. A table built at compile time holds a row for each scene number, and Scene turns that
 * row into the routine to run. Control travels by name: StartScene builds the name whose table
 * entry calls Scene, so code and animation enter the script the same way. Talk and silent scenes
 * start their successor, while the other kinds leave the next move to the animation or a press.
 * scene_number, dontstop and voicetime carry state between scenes, and Awake looks up the parts
 * they act on.
 */
#include "tutorial/OpeningVoiceManager.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/EffectScripts.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QePluginLogManager.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace
{
using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;

// What a script scene does. A talk line plays line `line` (1 to 106) for `speaker`; the others
// hand over to the talk object's animation, shake the view, or wait.
enum class SceneKind
{
    Talk,
    Shake,     // scene 5
    Animated,  // plays an animator state and ends after a frame
    WaitPress, // scene 33: no line, waits for a press or the animation
    Silence,   // scene 79: "......" under speaker 1
};

struct ScriptScene
{
    // The defaults also mark a forgotten row: Animated with state 0 is what the static_assert
    // below refuses.
    SceneKind kind = SceneKind::Animated;
    int line = 0;
    int speaker = 0;
    // Presses count again from this scene on.
    bool clearsDontStop = false;
    // Animated scenes: an effect first, the state played, an app event sent.
    bool pip = false;
    // The number that ends the animator state's name, so 7 plays "scene_7"; 0 means none was set.
    int state = 0;
    Event event = Event::None;
};

// The runs of talk lines: consecutive scenes speaking consecutive lines, the speakers in turn.
struct TalkRun
{
    int firstScene;
    int firstLine;
    std::string_view speakers;
};
constexpr TalkRun kTalkRuns[] = {
    {1, 1, "0000"},
    {6, 5, "1"},
    {8, 6, "22221222121211212"},
    {26, 23, "111111"},
    {35, 29, "3"},
    {37, 30, "4"},
    {39, 31, "1"},
    {41, 32, "2443344141333322141441441224331322233"},
    {80, 69, "1"},
    {82, 70, "2122212121222122122121212221221"},
    {114, 101, "2212"},
    {119, 105, "11"},
};
// A talk scene not listed leaves dontstop as the scene before it did. Scene 81 sets it and 82 to
// 112 are absent, so presses stay off through that whole run until 114 clears it.
constexpr int kClearingScenes[] = {1, 6, 8, 23, 26, 35, 37, 39, 41, 114};

using ScriptTable = std::array<ScriptScene, Tutorial_Voice_Manager::kSceneCount>;

// The runs are written first and the single scenes after them. Rows sit at number - 1, so
// table[33] is scene 34. The compiler evaluates this for kScript, so an index outside the table
// stops the build instead of writing past the end.
constexpr ScriptTable MakeScript()
{
    ScriptTable table{};
    for (const TalkRun& run : kTalkRuns)
        for (size_t i = 0; i < run.speakers.size(); ++i)
        {
            ScriptScene& scene = table[static_cast<size_t>(run.firstScene) + i - 1];
            scene.kind = SceneKind::Talk;
            scene.line = run.firstLine + static_cast<int>(i);
            scene.speaker = run.speakers[i] - '0';
        }
    for (int number : kClearingScenes)
        table[static_cast<size_t>(number - 1)].clearsDontStop = true;
    table[4].kind = SceneKind::Shake;
    for (int number : {7, 25, 32})
    {
        table[static_cast<size_t>(number - 1)].pip = true;
        table[static_cast<size_t>(number - 1)].state = number;
    }
    // These play the state of their own number, without the effect first.
    for (int number : {34, 36, 38, 40, 78, 81, 113, 118})
        table[static_cast<size_t>(number - 1)].state = number;
    table[33].event = Event::PrologueTalkEnd;
    table[32].kind = SceneKind::WaitPress;
    table[32].clearsDontStop = true;
    table[78].kind = SceneKind::Silence;
    table[78].clearsDontStop = true;
    // The last scene plays the state one below its own number.
    table[120].state = 120;
    return table;
}
constexpr ScriptTable kScript = MakeScript();

// Every scene is either a line or has its own steps.
constexpr bool EveryAnimatedSceneNamesAState()
{
    // Catches a gap between runs, since a row that no step of MakeScript filled still has state 0.
    // Overlapping runs pass unnoticed: the later one overwrites the earlier.
    for (const ScriptScene& scene : kScript)
        if (scene.kind == SceneKind::Animated && scene.state == 0)
            return false;
    return true;
}
static_assert(EveryAnimatedSceneNamesAState(), "a scene is neither a line nor has its own steps");

// The four speakers' own key words; speaker 0 is the announcer.
constexpr const char* kSpeakerKeys[Tutorial_Voice_Manager::kSpeakers] = {
    "prologue_cha_announce", "prologue_cha_veska", "prologue_cha_ilmar", "prologue_cha_brannoc",
    "prologue_cha_oriel"};

// Pads to three digits for voice codes and text keys: 7 gives "007", 106 stays "106". The size is
// tested before the subtraction because size_t would wrap around for a number of four digits or
// more.
std::string LineNumber(int line)
{
    std::string digits = std::to_string(line);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// Null outside 1 to 121. Scene tests for that, while TalkLine and Animated dereference the result
// at once, so they may be entered only with a number Scene has let through.
const ScriptScene* Row(int number)
{
    if (number < 1 || number > Tutorial_Voice_Manager::kSceneCount)
        return nullptr;
    return &kScript[static_cast<size_t>(number - 1)];
}

void Track(Event event)
{
    QePluginLogManager::Instance().TrackEvent_NewUser(event);
}

// The number is captured by value, so each entry keeps its own scene, while the component arrives
// with the call and one table serves all instances. The cast is to a reference and throws
// std::bad_cast for a component of another class.
engine::NamedCallEntry SceneEntry(int number)
{
    engine::NamedCallEntry entry;
    entry.name = Tutorial_Voice_Manager::SceneName(number);
    entry.returnsRoutine = true;
    entry.invoke = [number](engine::Component& component, const engine::CallArg&) -> engine::Routine
    { return dynamic_cast<Tutorial_Voice_Manager&>(component).Scene(number); };
    return entry;
}

const engine::NamedCallTable& Operations()
{
    // Static because the scene table is given this table's address as its base.
    static const engine::NamedCallTable table{
        {engine::NamedCall("voiceplay", &Tutorial_Voice_Manager::voiceplay),
         engine::NamedCall("openingVoicePlay", &Tutorial_Voice_Manager::openingVoicePlay),
         engine::NamedCall("PlayEffect", &Tutorial_Voice_Manager::PlayEffect),
         engine::NamedCall("PlayBgm", &Tutorial_Voice_Manager::PlayBgm),
         engine::NamedCall("StopBgm", &Tutorial_Voice_Manager::StopBgm),
         engine::NamedCall("fxalloff", &Tutorial_Voice_Manager::fxalloff),
         engine::NamedCall("empty", &Tutorial_Voice_Manager::empty)}};
    return table;
}

// The scenes by name, with the operations as the base: one entry per scene, all calling Scene.
template <int... Index> engine::NamedCallTable MakeSceneTable(std::integer_sequence<int, Index...>)
{
    // Index runs from 0 to 120, hence the + 1.
    return engine::NamedCallTable({SceneEntry(Index + 1)...}, &Operations());
}
} // namespace

// The table entries and StartScene both take their names from here, which keeps them equal. Scene
// 1 is listed under its special name alone, so "scene_1" is not an entry.
std::string Tutorial_Voice_Manager::SceneName(int number)
{
    return number == 1 ? "scene01_announce" : "scene_" + std::to_string(number);
}

const engine::NamedCallTable* Tutorial_Voice_Manager::NamedCalls() const
{
    static const engine::NamedCallTable table =
        MakeSceneTable(std::make_integer_sequence<int, Tutorial_Voice_Manager::kSceneCount>());
    return &table;
}

void Tutorial_Voice_Manager::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Float("talkDelay", talk_delay);
}

// Copies the template's value and the enabled state. The references are left empty because they
// point at the source's own children; the copy finds its own in Awake. A new property read in
// ReadProperties has to be copied here as well.
std::unique_ptr<engine::Component> Tutorial_Voice_Manager::Clone() const
{
    auto copy = std::make_unique<Tutorial_Voice_Manager>();
    copy->talk_delay = talk_delay;
    copy->SetEnabled(Enabled());
    return copy;
}

// A part that is not found leaves an empty reference, and the methods below test for that, so the
// component also works on an object that has only some of the parts.
void Tutorial_Voice_Manager::Awake()
{
    engine::SceneObject* own = Owner();
    anim = engine::Ref<engine::Animator>(own->GetComponent<engine::Animator>());
    for (int speaker = 0; speaker < kSpeakers; ++speaker)
        _name[static_cast<size_t>(speaker)] = LocalizationDB::Dynamic(kSpeakerKeys[speaker]);
    const auto label = [own](const std::string& name)
    {
        engine::SceneObject* found = QeObjectFinder::FindChild(own, name);
        return engine::Ref<engine::ui::UILabel>(found != nullptr ? found->GetComponent<engine::ui::UILabel>()
                                                                 : nullptr);
    };
    _cha_name = label("Label_Name");
    talk = label("Label_Talk");
    // Slot 0 stays empty in both arrays: the announcer has a name but no portrait or effect.
    for (int speaker = 1; speaker < kSpeakers; ++speaker)
    {
        cha_tex[static_cast<size_t>(speaker)] = engine::Ref<engine::SceneObject>(
            QeObjectFinder::FindChild(own, "Portrait_" + std::to_string(speaker)));
        talk_fx[static_cast<size_t>(speaker)] =
            engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(own, "Fx_" + std::to_string(speaker)));
    }
    // The captions take the keys "prologue_op_001" to "prologue_op_007".
    if (own->Name() == "Tutorial_Scene01")
        for (size_t i = 0; i < scenelabel.size(); ++i)
        {
            scenelabel[i] = label("Label_Caption_" + std::to_string(i + 1));
            if (engine::ui::UILabel* caption = scenelabel[i].Get())
                caption->SetText(
                    LocalizationDB::Dynamic("prologue_op_" + LineNumber(static_cast<int>(i) + 1)));
        }
    // scene_number is still 0, so a press let through now would start scene 1 on its own. The flag
    // holds presses back until a scene clears it.
    dontstop = true;
}

void Tutorial_Voice_Manager::Update()
{
    if (dontstop || !engine::Services::Input()->PrimaryPointerPressedThisFrame())
        return;
    // The routines go first: a talk scene left waiting would later start its own successor, and a
    // second chain would run beside the new one.
    StopAllRoutines();
    empty();
    QeSoundManager& sound = QeSoundManager::Instance();
    // Voice and effects are cut; background music is not among the stopped kinds.
    sound.StopStorySound(QeE_StorySoundType::TALK);
    sound.StopStorySound(QeE_StorySoundType::EFFECT);
    StartScene(scene_number + 1);
}

void Tutorial_Voice_Manager::voicetext(int name, const std::string& number)
{
    // A speaker outside 0 to 4 blanks the name instead of reading past the array.
    if (engine::ui::UILabel* speaker = _cha_name.Get())
        speaker->SetText(name >= 0 && name < kSpeakers ? _name[static_cast<size_t>(name)] : std::string());
    if (engine::ui::UILabel* subtitle = talk.Get())
        subtitle->SetText(LocalizationDB::Dynamic("prologue_talk_" + number));
    // Speaker 0 skips this, so portraits and effects stay as the last lit speaker left them.
    if (name >= 1 && name <= 4)
        LightSpeaker(name);
}

// Walks all four slots and not just the new speaker's, so whoever was lit before is dimmed and
// loses the effect in the same pass.
void Tutorial_Voice_Manager::LightSpeaker(int speaker)
{
    for (int k = 1; k <= 4; ++k)
    {
        if (engine::SceneObject* fx = talk_fx[static_cast<size_t>(k)].Get())
            fx->SetActive(k == speaker);
        engine::SceneObject* portrait = cha_tex[static_cast<size_t>(k)].Get();
        if (auto* colour = portrait != nullptr ? portrait->GetComponent<TextureColorAnimation>() : nullptr)
            colour->SetColor(k == speaker ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                          : engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
}

namespace
{
// A non-finite length would spread into the waits computed from voicetime. With 5.0 and the
// default delay a talk scene moves on after 5.3 seconds.
float VoiceLength(const std::string& storyCode, const std::string& number)
{
    const float length = QeSoundManager::Instance().GetStorySoundDuration(
        storyCode, QeStorySoundCode(number), QeE_StorySoundType::TALK, true, false);
    // Before the sound manager is set up it knows no length: the unreadable length holds.
    return std::isfinite(length) ? length : 5.0f;
}
} // namespace

// Has to run before a scene waits, because until then voicetime holds the previous line's length.
void Tutorial_Voice_Manager::voiceplay(std::string voice_number)
{
    voicetime = VoiceLength(kStoryCode, voice_number);
}

// Shares voicetime with voiceplay, so a later wait uses the length from whichever ran last.
void Tutorial_Voice_Manager::openingVoicePlay(std::string voiceNum)
{
    voicetime = VoiceLength("Opening", voiceNum);
}

// The number is cast unchecked, so it has to be a value of QeE_StoryEffectType.
void Tutorial_Voice_Manager::PlayEffect(int type)
{
    QeSoundManager::Instance().PlayStorySound(kStoryCode,
                                              QeStorySoundCode(static_cast<QeE_StoryEffectType>(type)),
                                              QeE_StorySoundType::EFFECT, true);
}

void Tutorial_Voice_Manager::PlayBgm(std::string soundCode)
{
    QeSoundManager::Instance().PlayStorySound(kStoryCode, QeStorySoundCode(std::move(soundCode)),
                                              QeE_StorySoundType::BGM, true);
}

void Tutorial_Voice_Manager::StopBgm()
{
    QeSoundManager::Instance().StopStorySound(QeE_StorySoundType::BGM);
}

// Touches the effects only; the portraits keep their colours until the next LightSpeaker.
void Tutorial_Voice_Manager::fxalloff()
{
    for (int k = 1; k <= 4; ++k)
        if (engine::SceneObject* fx = talk_fx[static_cast<size_t>(k)].Get())
            fx->SetActive(false);
}

void Tutorial_Voice_Manager::empty()
{
    if (engine::ui::UILabel* speaker = _cha_name.Get())
        speaker->SetText("");
    if (engine::ui::UILabel* subtitle = talk.Get())
        subtitle->SetText("");
}

void Tutorial_Voice_Manager::StartScene(int number)
{
    (void)StartRoutineNamed(SceneName(number));
}

// Not a coroutine itself: it picks one and hands back its routine.
engine::Routine Tutorial_Voice_Manager::Scene(int number)
{
    const ScriptScene* row = Row(number);
    if (row == nullptr)
        return {};
    switch (row->kind)
    {
    case SceneKind::Talk:
        return TalkLine(number);
    case SceneKind::Shake:
        return Shake();
    case SceneKind::WaitPress:
        return WaitForPress(number);
    case SceneKind::Silence:
        return Silent(number);
    case SceneKind::Animated:
        break;
    }
    return Animated(number);
}

engine::Routine Tutorial_Voice_Manager::TalkLine(int number)
{
    // The row lies in static storage, so the reference stays good across the waits.
    const ScriptScene& row = *Row(number);
    if (row.clearsDontStop)
        dontstop = false;
    if (number == 1)
    {
        // The laboratory's ambience under the announcer.
        QeSoundManager::Instance().PlayBgm(11);
        Track(Event::PrologueTalkSet1);
    }
    if (number == 12)
        Track(Event::PrologueTalkSet2);
    // Set before the wait, so that a press during the line counts on from this scene.
    scene_number = number;
    const std::string line = LineNumber(row.line);
    voiceplay(line);
    voicetext(row.speaker, line);
    if (number == 4)
    {
        // The announcer is cut short by the shake.
        co_await engine::WaitForSeconds{static_cast<double>(voicetime) - 0.25};
        dontstop = true;
        PlayEffect(static_cast<int>(QeE_StoryEffectType::SHAKE));
        StartScene(5);
        // Falling through would wait again and then start scene 5 a second time.
        co_return;
    }
    // A voice of 2.0 seconds with the default delay of 0.3 makes a wait of 2.3.
    co_await engine::WaitForSeconds{static_cast<double>(voicetime + talk_delay)};
    // Up to scene 12 the next is fixed; from 13 on it follows the scene last started, which an
    // animation may have moved on meanwhile.
    StartScene(number <= 12 ? number + 1 : scene_number + 1);
}

engine::Routine Tutorial_Voice_Manager::Shake()
{
    // A press would stop this routine halfway and leave the object off its place, so presses are
    // off before the first move.
    dontstop = true;
    scene_number = 5;
    engine::SceneObject* own = Owner();
    originPos = own->LocalPosition();
    double shakeTime = 0.0;
    const std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    while (true)
    {
        const engine::Point2 offset = random->InsideUnitCircle();
        // Each offset is taken from originPos and not from the current position, so the object
        // cannot drift.
        own->SetLocalPosition(originPos + engine::Vector3(offset.x * 5.0f, offset.y * 5.0f, 0.0f));
        shakeTime += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
        // With frames of 0.25 seconds the sum is exactly 1.0 after the fourth, which is not over
        // the limit, so a fifth position is shown.
        if (shakeTime > 1.0)
            break;
    }
    own->SetLocalPosition(originPos);
    co_await engine::WaitForSeconds{0.6};
    PlayEffect(static_cast<int>(QeE_StoryEffectType::PIP_1));
    if (engine::Animator* animator = anim.Get())
        animator->Play("scene_5");
}

engine::Routine Tutorial_Voice_Manager::Animated(int number)
{
    const ScriptScene& row = *Row(number);
    if (row.event != Event::None)
        Track(row.event);
    dontstop = true;
    scene_number = number;
    if (row.pip)
        PlayEffect(static_cast<int>(QeE_StoryEffectType::PIP_1));
    if (engine::Animator* animator = anim.Get())
        animator->Play("scene_" + std::to_string(row.state));
    // The wait is also what makes this function a coroutine. No successor is started and presses
    // are off, so the animation has to name the next scene.
    co_await engine::NextFrame{};
}

engine::Routine Tutorial_Voice_Manager::WaitForPress(int number)
{
    // The routine ends after a frame but the cleared flag stays: Update takes the press and starts
    // scene 34.
    dontstop = false;
    scene_number = number;
    co_await engine::NextFrame{};
}

// No voice is played, so voicetime is still that of the voice last started: 2.5 seconds there make
// a pause of 3.5. Portraits and effects are left alone.
engine::Routine Tutorial_Voice_Manager::Silent(int number)
{
    dontstop = false;
    scene_number = number;
    if (engine::ui::UILabel* speaker = _cha_name.Get())
        speaker->SetText(_name[1]);
    if (engine::ui::UILabel* subtitle = talk.Get())
        subtitle->SetText("......");
    co_await engine::WaitForSeconds{static_cast<double>(voicetime) + 1.0};
    StartScene(scene_number + 1);
}
