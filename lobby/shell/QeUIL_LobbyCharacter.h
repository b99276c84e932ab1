#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

class QeUIL_DeadMark;
class SkinRenderer;

namespace engine
{
class SceneObject;
}

// The entered character, shown large in the middle of the lobby screen (child "MainCharacter"):
// its active skin in the shared skin renderer ("UIL_SkinRenderer"), grey with the revival
// countdown ("DeadMark") while the character is dead. When the countdown ends the character is
// revived here at once and the user record is sent; the server's answer then becomes the account's
// user, and a failed update leaves the local revival as it is. A tap on it opens the character's
// detail screen on that character. Main thread only.
class QeUIL_LobbyCharacter : public engine::Component
{
public:
    // GET "/characters/activeCharacter": the answer's character becomes the entered character,
    // its tournament start is handed on, and the block shows it. An error is logged and changes
    // nothing.
    void RequestActiveCharacter();
    // Shows the entered character's active skin and its status; nothing without one.
    void UpdateEnterCharacter();

    [[nodiscard]] SkinRenderer* p_skinRenderer() const { return _skinRenderer.Get(); }
    [[nodiscard]] QeUIL_DeadMark* p_deadMark() const { return _deadMark.Get(); }
    [[nodiscard]] int p_requestCount() const { return _requestCount; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FindChildren();
    void SetCharacterStatus();
    void OnRevivalTime();
    void OnClickCharacter();

    bool _isFound = false;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<QeUIL_DeadMark> _deadMark;
    int _requestCount = 0;
};
