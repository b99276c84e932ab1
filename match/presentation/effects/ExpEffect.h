#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>

namespace engine
{
class Animator;
class ParticleSystem;
} // namespace engine

// The experience coin: the animator on its object or below it plays PLAY, and the first particle
// system below it sparkles. Its sound plays whether or not the match's effects are muted. Main
// thread only.
class ExpEffect : public engine::Component
{
public:
    static constexpr const char* PLAY = "Search";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> particle;
    bool isPlaying = false;

    // Restarts the coin when it plays already.
    void Play();
    void Stop();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool _bound = false;
};
