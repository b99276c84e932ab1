#pragma once

#include "engine/runtime/Component.h"
#include "lobby/panels/BigPopupCategory.h"

#include <functional>

// The base of a view hosted by the big popup control: a child object of the control, keyed by
// its category (a setting of its object template, "category"). Shown, a view first fetches its
// data through RequestData; OnOpen runs once the data has arrived.
//
// A view stops being shown whenever it goes inactive, on its own or with the control: isOpend
// clears, its own object is switched off for good (so a view hidden with the control stays
// hidden when the control opens again) and OnClose runs. Main thread only.
class BigPopUpView : public engine::Component
{
public:
    BigPopupCategory category = BigPopupCategory::LeagueView;
    // Shown: from the start of its request until it goes inactive.
    bool isOpend = false;

    // Whether the derived view is in the middle of an action; cleared at every Open.
    bool IsDoingAction() const { return _isDoingAction; }
    void IsDoingAction(bool doing) { _isDoingAction = doing; }

    // Shows the view: through the control's open when the control is closed; inside an open
    // control, activates the view and starts its request. A failed request hides the view again
    // while the control stays open.
    void Open();

    virtual void OnOpen() {}
    virtual void OnClose() {}
    // Fetches the view's data and calls back once, true on success and false on failure. The
    // callback may come in a later frame.
    virtual void RequestData(std::function<void(bool)> callback) = 0;

    // "category": a member name or number.
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void OnDisable() override;

private:
    bool _isDoingAction = false;
};
