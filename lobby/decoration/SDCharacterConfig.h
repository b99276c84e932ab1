#pragma once

#include "core/SingletonSceneObject.h"

#include <cstdint>

namespace engine
{
struct Vector3;
} // namespace engine

// The tuning values of the avatar rooms' avatars, a scene object; its fields start at the
// defaults below and the scene may set others ("INTERACTING_SECONDS_RANGE_MIN" and the rest,
// by their own names). The draws use the game's seeded random source. Main thread only.
class SDCharacterConfig : public SceneObjectInstance<SDCharacterConfig>
{
public:
    float INTERACTING_SECONDS_RANGE_MIN = 4.0f;
    float INTERACTING_SECONDS_RANGE_MAX = 20.0f;
    float MOVE_SECONDS_RANGE_MIN = 2.0f;
    float MOVE_SECONDS_RANGE_MAX = 10.0f;
    float X_POSITION_MOVE_SPEED_MIN = 0.8f;
    float X_POSITION_MOVE_SPEED_MAX = 2.0f;
    float Y_POSITION_MOVE_SPEED_MIN = 0.8f;
    float Y_POSITION_MOVE_SPEED_MAX = 2.0f;
    float XY_ANIMATOR_SPEED_SCALE_X = 0.8f;
    float XY_ANIMATOR_SPEED_SCALE_Y = 0.2f;
    float X_ANIMATOR_SPEED_SCALE = 1.4f;
    float Y_ANIMATOR_SPEED_SCALE = 1.0f;
    float IDLE_SECONDS = 2.0f;
    float IDLE_PERCENT = 0.1f;
    float DEFAULT_FALLING_MASS = 500.0f;
    float FALLING_SCALE = 0.025f;
    float SPECIAL_PERCENT = 0.7f;
    float MESSAGE_PERCENT = 0.7f;
    float ENABLE_TALK_DELAY = 30.0f;

    // The scene's config, or one with the defaults while the scene has none.
    [[nodiscard]] static const SDCharacterConfig& Current();

    [[nodiscard]] float RANDOM_INTERACTING_RANGE() const;
    [[nodiscard]] float RANDOM_MOVE_RANGE() const;
    [[nodiscard]] float RANDOM_SPEED_X() const;
    [[nodiscard]] float RANDOM_SPEED_Y() const;
    // 1 to 5.
    [[nodiscard]] int32_t RANDOM_TALK_MESSAGE_NUM() const;
    [[nodiscard]] bool SpecialMotionActivated() const;
    [[nodiscard]] bool MessageMotionActivated() const;
    // Downward, by the frame time, the falling mass and the scale.
    [[nodiscard]] engine::Vector3 GetFallingVector(float scale) const;
    // The walk animation's speed: straight walks by the straight factors, diagonal ones by the
    // diagonal factors.
    [[nodiscard]] float GetRandomSpeed(float speedX, float speedY, float x, float y) const;

    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<SDCharacterConfig>(*this);
    }
};
