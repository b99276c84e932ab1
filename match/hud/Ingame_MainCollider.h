#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Subscription.h"

// The match's modal backdrop: a full-screen tap catcher shown behind popup panels. A tap on it,
// or the back key through Close, closes the open popups unless one of them blocks dismissal.
// Whether it shows is mirrored into the player's back-key status. The one placed in the match
// scene; it hides itself when created. Main thread only.
class Ingame_MainCollider : public SceneObjectInstance<Ingame_MainCollider>
{
public:
    // Shows or hides the backdrop; the back-key status becomes CLOSE or NONE.
    void SetActiveMainCollider(bool active);
    // The tap. OnClickAutoCloseCollider and Close do the same.
    void OnClickCloseCollider();
    void OnClickAutoCloseCollider() { OnClickCloseCollider(); }
    void Close() { OnClickCloseCollider(); }
    // Closes every popup that shows, then hides the backdrop's object.
    void CloseAllPopupPanel();
    // Closes every panel that shows, then hides the backdrop's object.
    void CloseAllPanel();
    [[nodiscard]] bool IsShown() const;

protected:
    void _Awake() override;

private:
    engine::Subscription _tap;
};
