/*
 * Supplies the avatars' random durations, speeds and chances, plus the falling step and the walk
 * animation's pace, all computed from the tuning fields. Callers go through Current, which works
 * with or without a config in the scene. Each random method takes a new draw from the shared
 * source, so a caller that needs the same value twice must keep it.
 */
#include "lobby/decoration/SDCharacterConfig.h"

#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace
{

engine::IRandom& Draws()
{
    return *engine::Services::Random();
}

} // namespace

const SDCharacterConfig& SDCharacterConfig::Current()
{
    if (const SDCharacterConfig* scene = Instance())
        return *scene;
    // Built once on first need and never given scene properties, so it keeps the header's values.
    static const SDCharacterConfig defaults;
    return defaults;
}

float SDCharacterConfig::RANDOM_INTERACTING_RANGE() const
{
    return Draws().Range(INTERACTING_SECONDS_RANGE_MIN, INTERACTING_SECONDS_RANGE_MAX);
}

float SDCharacterConfig::RANDOM_MOVE_RANGE() const
{
    return Draws().Range(MOVE_SECONDS_RANGE_MIN, MOVE_SECONDS_RANGE_MAX);
}

float SDCharacterConfig::RANDOM_SPEED_X() const
{
    return Draws().Range(X_POSITION_MOVE_SPEED_MIN, X_POSITION_MOVE_SPEED_MAX);
}

float SDCharacterConfig::RANDOM_SPEED_Y() const
{
    return Draws().Range(Y_POSITION_MOVE_SPEED_MIN, Y_POSITION_MOVE_SPEED_MAX);
}

int32_t SDCharacterConfig::RANDOM_TALK_MESSAGE_NUM() const
{
    // The integer upper bound is excluded, hence 6 for a highest number of 5.
    return Draws().Range(1, 6);
}

bool SDCharacterConfig::SpecialMotionActivated() const
{
    // Strictly below: at 0.7 a draw of 0.69 passes and 0.7 does not; a value of 0 never passes.
    return Draws().Value() < SPECIAL_PERCENT;
}

bool SDCharacterConfig::MessageMotionActivated() const
{
    return Draws().Value() < MESSAGE_PERCENT;
}

engine::Vector3 SDCharacterConfig::GetFallingVector(float scale) const
{
    // Scaling by the frame time keeps the fall equally fast at any frame rate. A 0.02 s frame with
    // mass 500 and scale 0.025 drops 0.25.
    const float drop = static_cast<float>(engine::Time::DeltaTime()) * DEFAULT_FALLING_MASS * scale;
    return engine::Vector3(0.0f, -drop, 0.0f);
}

float SDCharacterConfig::GetRandomSpeed(float speedX, float speedY, float x, float y) const
{
    // A zero step on one axis removes that axis's term: x = 1, y = 0 and speedX = 1.5 give 1.5 *
    // 1.4 = 2.1. Both zero give 0.
    if (x == 0.0f || y == 0.0f)
        return std::fabs(y) * speedY * Y_ANIMATOR_SPEED_SCALE +
               std::fabs(x) * speedX * X_ANIMATOR_SPEED_SCALE;
    // On a diagonal the step sizes no longer count, only the speeds: speedX = 1.5 and speedY = 1
    // give 0.2 * 1 + 0.8 * 1.5 = 1.4.
    return XY_ANIMATOR_SPEED_SCALE_Y * speedY + XY_ANIMATOR_SPEED_SCALE_X * speedX;
}

void SDCharacterConfig::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    // A new tuning field must be added here too, or the scene cannot set it. The first entry
    // spells out the pair type because the list's element type is deduced from it; the bare braces
    // after it cannot supply one.
    for (auto [key, field] :
         {std::pair<const char*, float*>{"INTERACTING_SECONDS_RANGE_MIN", &INTERACTING_SECONDS_RANGE_MIN},
          {"INTERACTING_SECONDS_RANGE_MAX", &INTERACTING_SECONDS_RANGE_MAX},
          {"MOVE_SECONDS_RANGE_MIN", &MOVE_SECONDS_RANGE_MIN},
          {"MOVE_SECONDS_RANGE_MAX", &MOVE_SECONDS_RANGE_MAX},
          {"X_POSITION_MOVE_SPEED_MIN", &X_POSITION_MOVE_SPEED_MIN},
          {"X_POSITION_MOVE_SPEED_MAX", &X_POSITION_MOVE_SPEED_MAX},
          {"Y_POSITION_MOVE_SPEED_MIN", &Y_POSITION_MOVE_SPEED_MIN},
          {"Y_POSITION_MOVE_SPEED_MAX", &Y_POSITION_MOVE_SPEED_MAX},
          {"XY_ANIMATOR_SPEED_SCALE_X", &XY_ANIMATOR_SPEED_SCALE_X},
          {"XY_ANIMATOR_SPEED_SCALE_Y", &XY_ANIMATOR_SPEED_SCALE_Y},
          {"X_ANIMATOR_SPEED_SCALE", &X_ANIMATOR_SPEED_SCALE},
          {"Y_ANIMATOR_SPEED_SCALE", &Y_ANIMATOR_SPEED_SCALE},
          {"IDLE_SECONDS", &IDLE_SECONDS},
          {"IDLE_PERCENT", &IDLE_PERCENT},
          {"DEFAULT_FALLING_MASS", &DEFAULT_FALLING_MASS},
          {"FALLING_SCALE", &FALLING_SCALE},
          {"SPECIAL_PERCENT", &SPECIAL_PERCENT},
          {"MESSAGE_PERCENT", &MESSAGE_PERCENT},
          {"ENABLE_TALK_DELAY", &ENABLE_TALK_DELAY}})
        (void)read.Float(key, *field);
}
