#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/panels/BigPopUpView.h"
#include "lobby/panels/BigPopupCategory.h"
#include "lobby/panels/Lobby_Panel.h"

#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

// The big popup: one lobby panel hosting large views, at most one per category, of which it
// shows one at a time. Callers prepare a view through GetBigPopupInst<T>() and then open its
// category; to switch they close the control and open the other category (the fade-out is then
// replaced by a fade-in).
//
// Its options are BigPopup alone: it is neither static nor closable, so closeAllPopupPanel
// leaves it open, and its back action is its own. The views are its direct children, listed
// with the close button "Default/CloseButton" when the control is created (Init). Main thread
// only.
class BigPopupControl : public Lobby_Panel<BigPopupControl>
{
public:
    // The hosted views, the first child of each category.
    std::vector<engine::Ref<BigPopUpView>> popupView;
    engine::Ref<engine::SceneObject> closeButton;

    using Lobby_PanelBase::open;
    // Hides the shown views, then opens the control (a fade-in when it was closed) showing the
    // view of that category. A category without a view is logged and leaves the control open or
    // closed as it was, its views hidden.
    void open(BigPopupCategory category);
    // Hides every shown view and closes the control, with the popup-close sound.
    void OnClickClose();
    // OnClickClose when open; nothing when closed.
    void ReturnBack() override;
    // Open, whatever a fade is doing.
    bool IsOpened(bool includeFading) const override;
    // Deactivates every shown view.
    void ResetView();
    // Builds popupView from the direct children (the first child of a category wins) and finds
    // the close button; binds the button's tap to OnClickClose when it is a tween button. Runs
    // when the control is created.
    void Init();
    void SetActiveCloseButton(bool active);

    // The first listed view of the category, or null (logged).
    [[nodiscard]] BigPopUpView* GetBigPopupInst(BigPopupCategory category);
    // The first listed view that is a T, or null (logged with the type's name).
    template <class T> [[nodiscard]] T* GetBigPopupInst()
    {
        ListViews();
        for (const engine::Ref<BigPopUpView>& view : popupView)
        {
            if (T* found = dynamic_cast<T*>(view.Get()))
                return found;
        }
        LogMissingView(engine::TypeNameOf<T>());
        return nullptr;
    }

protected:
    void _Awake() override;
    void OnClose() override;

private:
    // A control asked before it was ever created (its object still inactive) lists its views
    // first, so the views are there for the first open whatever the template's active state.
    void ListViews();
    static void LogMissingView(const std::string& typeName);

    bool _listed = false;
};
