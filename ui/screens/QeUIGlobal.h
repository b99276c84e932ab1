#pragma once

#include "engine/runtime/Component.h"

// The base of a global overlay: an object that sits above every screen under the overlay root
// that survives scene loads, one instance per kind (message boxes, tooltip, loading, fade, door,
// the lobby's navigation overlay). The screen manager holds overlays through this base: it tells
// each of them of every completed screen change and offers them the back key. Main thread only.
class QeUIGlobal : public engine::Component
{
public:
    ~QeUIGlobal() override;

    // The screen manager has changed to screen `type` (a QeE_UI_SCENE value) and part `part`
    // (a QeE_UI_PART value); both are passed as the plain integers the manager stores. The
    // default does nothing.
    virtual void ChangeScene(int type, int part)
    {
        (void)type;
        (void)part;
    }

    // The back key is offered; true when the overlay consumed it. The default declines.
    [[nodiscard]] virtual bool OnBack() { return false; }

protected:
    QeUIGlobal() = default;
};
