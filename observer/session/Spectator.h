#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>

class SpectateEventManager;
class SpectatorContext;
namespace Varnholt::Model
{
struct MyInfoData;
}

// Which observer view shows. Count is no state.
VH_ENUM(SpectatorSceneType, int32_t, None = 0, MinimapView = 1, DetailView = 2, Count = 3)

// The centre stage's positions and the figures' animation names.
struct SpectatorConfig
{
    static constexpr float TARGET_ENCOUNTER_POS_X = -180.0f;
    static constexpr float ENEMY_ENCOUNTER_POS_X = 180.0f;
    static constexpr float ENEMY_HIDE_POS_X = 1100.0f;
    static constexpr const char* SKIN_ANIMATION_IDLE = "Idle";
    static constexpr const char* SKIN_ANIMATION_ENCOUNTER = "Encounter";
    static constexpr const char* SKIN_ANIMATION_ATTACK = "Attack";
    static constexpr const char* SKIN_ANIMATION_DAMAGE = "Damage";
    static constexpr const char* SKIN_ANIMATION_CHASE = "Chase";
    static constexpr const char* SKIN_ANIMATION_EXIT = "Exit";
    static constexpr const char* SKIN_ANIMATION_RETURN = "Return";
    static constexpr const char* SKIN_ANIMATION_RESET = "Reset";
};

// The observer session: the watched match rebuilt from its start data and action log, and the
// hub its screens listen to. `inst` is the only owner; everything else holds a weak handle (or
// re-reads `inst`) and finds it gone after Destroy. Made by "startObserve" or by an observer's
// rejoin answer, destroyed when the observer leaves. Main thread only.
class Spectator
{
public:
    static inline std::shared_ptr<Spectator> inst;

    Spectator();
    ~Spectator();
    Spectator(const Spectator&) = delete;
    Spectator& operator=(const Spectator&) = delete;

    // Makes the session when there is none; otherwise does nothing.
    static void Init();
    // Init, then the start data applied to the session (players, the first watched player, the
    // areas; OnUpdate raised).
    static void Update(const Varnholt::Model::MyInfoData& data, bool fromTitle);
    // Clears `inst` first, then destroys the tick object (every tick handler of the session with
    // it) and the log process, when they exist.
    static void Destroy();
    // The session's hub and context; null without a session.
    [[nodiscard]] static SpectateEventManager* Events();
    [[nodiscard]] static SpectatorContext* Context();

    [[nodiscard]] SpectateEventManager& eventManager() { return *_eventManager; }
    [[nodiscard]] SpectatorContext& context() { return *_context; }

    [[nodiscard]] PlayMode p_PlayMode() const { return _playMode; }
    void p_PlayMode(PlayMode mode) { _playMode = mode; }
    [[nodiscard]] bool FromTitle() const { return _fromTitle; }
    void FromTitle(bool fromTitle) { _fromTitle = fromTitle; }
    SpectatorSceneType SceneType = SpectatorSceneType::None;

private:
    std::unique_ptr<SpectateEventManager> _eventManager;
    std::unique_ptr<SpectatorContext> _context;
    PlayMode _playMode = PlayMode::NONE;
    bool _fromTitle = false;
};
