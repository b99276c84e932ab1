/*
 * Turns an avatar's intentions (pick, release, walk, stop, talk) into motions on the model's
 * animator and keeps the matching state. Most calls set the state first and then go through
 * PlayMotion, which does nothing but log a warning when there is no animator, so the state still
 * advances on a model without one. Marks in the motions call back in and move the state on later.
 * Idle and Talk also look up a text key by prefix, pass its text to the callback and play the
 * emotion named by the rest of the key.
 */
#include "lobby/decoration/SDCharacterAnimation.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDTalk.h"

namespace
{

constexpr std::string_view kEmotionDefault = "emotion_Default";

// The emotion layer, whose weight the motions set.
constexpr int kEmotionLayer = 2;

} // namespace

engine::Animator* SDCharacterAnimation::GetAnimator() const
{
    // Looked up on first use and again whenever the handle comes back empty, so a call made before
    // the model has its animator is not final.
    if (animator.Get() == nullptr && Owner() != nullptr)
        animator = engine::Ref<engine::Animator>(Owner()->GetComponentInChildren<engine::Animator>(true));
    return animator.Get();
}

void SDCharacterAnimation::OnEnable()
{
    _state = SDState::LANDING_IDLE;
}

void SDCharacterAnimation::PlayMotion(std::string_view motion, float speed)
{
    engine::Animator* model = GetAnimator();
    if (model == nullptr)
    {
        QeLogger::LogWarning("[SDCharacterAnimation] no animator on " +
                             (Owner() ? Owner()->Name() : std::string()));
        return;
    }
    // Speed belongs to the whole animator, not to one motion: whatever plays last sets the pace of
    // every layer.
    model->SetSpeed(speed);
    model->Play(motion);
}

void SDCharacterAnimation::emotion_default()
{
    // Passes the present speed back in, so resetting the face does not change the body's pace:
    // after Walk(1.5) the StateWalk mark lands here and the walk stays at 1.5.
    PlayMotion(kEmotionDefault, GetAnimator() != nullptr ? GetAnimator()->Speed() : 1.0f);
}

void SDCharacterAnimation::FirstStart()
{
    _state = SDState::LANDING_IDLE;
    emotion_default();
    PlayMotion(MOTION_IDLE, 1.0f);
}

void SDCharacterAnimation::Pick()
{
    // Repeated calls while held return here, so the motion is not restarted.
    if (_state == SDState::PICKED_UP)
        return;
    _state = SDState::PICKED_UP;
    emotion_default();
    PlayMotion(MOTION_PICK, 1.0f);
    emotion_default();
}

void SDCharacterAnimation::Release(const std::string& motion)
{
    if (_state == SDState::FALLING)
        return;
    _state = SDState::FALLING;
    PlayMotion(motion, 1.0f);
}

void SDCharacterAnimation::Walk(float speed)
{
    _state = SDState::LANDING_WALK;
    PlayMotion(MOTION_WALK, speed);
}

void SDCharacterAnimation::Idle(int32_t skinCode, const MessageCallback& callback)
{
    engine::IRandom& random = *engine::Services::Random();
    const SDCharacterConfig& config = SDCharacterConfig::Current();
    // The percent values are fractions compared with one draw. With the defaults 0.7 and 0.7, a
    // stop is special in about 70% of cases and speaks in about 0.3 * 0.7 = 21%, if nobody else is
    // talking.
    if (random.Value() < config.SPECIAL_PERCENT)
    {
        _state = SDState::LANDING_SPECIAL;
        PlayMotion(MOTION_SPECIAL, 1.0f);
        emotion_default();
        return;
    }
    _state = SDState::LANDING_IDLE;
    PlayMotion(MOTION_IDLE, 1.0f);
    const SDTalkManager* talks = SDTalkManager::Instance();
    const bool someoneTalks = talks != nullptr && talks->IsExistTalkingCharacter();
    // The draw comes before the talk test, so it is taken from the seeded source either way and
    // the later draws do not shift.
    if (random.Value() < config.MESSAGE_PERCENT && !someoneTalks)
    {
        const int32_t line = random.Range(1, 21);
        const std::string prefix = engine::Format("Interact_{0:00000}_{1:00}_", skinCode, line);
        const std::string key = LocalizationDB::FindKey(prefix);
        // Must return before the substr below, which throws when the key is shorter than the
        // prefix.
        if (key.empty())
        {
            QeLogger::Log("[SDCharacterAnimation.Idle] Wrong Key Check L10 || Key = " + key);
            emotion_default();
            return;
        }
        if (callback)
            callback(LocalizationDB::Dynamic(key), false);
        // What follows the prefix names the motion: a key "Interact_00102_07_smile" plays
        // "emotion_smile".
        PlayMotion("emotion_" + key.substr(prefix.size()), 1.0f);
        return;
    }
    emotion_default();
}

void SDCharacterAnimation::Talk(int32_t fromSkinCode, int32_t toSkinCode, int32_t num,
                                const MessageCallback& callback)
{
    _state = SDState::LANDING_IDLE;
    PlayMotion(MOTION_IDLE, 1.0f);
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    const CharacterClassData* from = characters.FindClassDataBySkinType(fromSkinCode, true);
    const CharacterClassData* to = characters.FindClassDataBySkinType(toSkinCode, true);
    // An unknown skin on either side leaves the avatar standing idle, and the callback is not
    // called.
    if (from == nullptr || to == nullptr)
        return;
    int32_t speaker = fromSkinCode;
    int32_t listener = toSkinCode;
    // Between different characters the line is looked up by their default skins, so one set of
    // lines serves all their skins. Two skins of the same character keep their own codes.
    if (from->characterNum != to->characterNum)
    {
        speaker = from->defaultSkinCode;
        listener = to->defaultSkinCode;
    }
    const std::string prefix =
        engine::Format("Interact_talk_{0:00000}_{1:00000}_{2:00}_", speaker, listener, num);
    const std::string key = LocalizationDB::FindKey(prefix);
    if (!key.empty())
    {
        if (callback)
            callback(LocalizationDB::Dynamic(key), true);
        PlayMotion("emotion_" + key.substr(prefix.size()), 1.0f);
        return;
    }
    // With no line for this pair and number the partner still gets an answer, "...", flagged as
    // talk like a real one.
    if (callback)
        callback("...", true);
    emotion_default();
}

void SDCharacterAnimation::StateIdle()
{
    _state = SDState::LANDING_IDLE;
}

void SDCharacterAnimation::StateSpecial()
{
    _state = SDState::LANDING_SPECIAL;
}

void SDCharacterAnimation::StateWalk()
{
    emotion_default();
    _state = SDState::LANDING_WALK;
}

void SDCharacterAnimation::Interact()
{
    _state = SDState::INTERACTING;
}

void SDCharacterAnimation::FinishFall(const std::string& motion)
{
    // Leaves the state alone: it changes when a mark such as Landed is reached.
    PlayMotion(motion, 1.0f);
}

void SDCharacterAnimation::Landed()
{
    const SDCharacter* avatar =
        Owner() != nullptr ? Owner()->GetComponentInParent<SDCharacter>(true) : nullptr;
    // The floor's interaction is told apart by its name "Default"; a missing avatar or interaction
    // counts as the floor too.
    const bool onFurniture = avatar != nullptr && avatar->CurrentInteraction() != nullptr &&
                             avatar->CurrentInteraction()->Name() != "Default";
    _state = onFurniture ? SDState::INTERACTING : SDState::LANDING_IDLE;
}

void SDCharacterAnimation::emotionlock(float value)
{
    // Layer 2 exists only from three layers up; models with fewer ignore the call.
    if (engine::Animator* model = GetAnimator(); model != nullptr && model->LayerCount() > kEmotionLayer)
        model->SetLayerWeight(kEmotionLayer, value);
}

const engine::NamedCallTable* SDCharacterAnimation::NamedCalls() const
{
    // One table shared by all instances. The strings are what motions call, so renaming one breaks
    // its marks even though the code still compiles.
    static const engine::NamedCallTable table{{
        engine::NamedCall("StateIdle", &SDCharacterAnimation::StateIdle),
        engine::NamedCall("StateSpecial", &SDCharacterAnimation::StateSpecial),
        engine::NamedCall("StateWalk", &SDCharacterAnimation::StateWalk),
        engine::NamedCall("Interact", &SDCharacterAnimation::Interact),
        engine::NamedCall("FinishFall", &SDCharacterAnimation::FinishFall),
        engine::NamedCall("Landed", &SDCharacterAnimation::Landed),
        engine::NamedCall("emotionlock", &SDCharacterAnimation::emotionlock),
        engine::NamedCall("emotion_default", &SDCharacterAnimation::emotion_default),
    }};
    return &table;
}
