#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIEventHandler.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/widgets/QeClickDebounce.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

// A tab of one of the fixed tab groups. Clicking it shows its own "Selected" marker, hides those
// of the other tabs of its group and calls its handler; screens also select a tab by name. A tab
// is listed in its group while its object is enabled. The groups live for the whole run. Main
// thread only.
class QeUITabButton : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    using Callback = std::function<void()>;

    float _delayTime = 0.5f;

    // AddComponent(go, objectName), then the next form; the tab's object or null.
    static engine::SceneObject* EventClick(QeE_TOOGLE_GROUP type, engine::SceneObject* go,
                                           std::string_view objectName, Callback onClick,
                                           QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    static engine::SceneObject* EventClick(QeE_TOOGLE_GROUP type, QeUITabButton* uiButton, Callback onClick,
                                           QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    engine::SceneObject* EventClick(QeE_TOOGLE_GROUP type, Callback onClick,
                                    QeE_SOUND_FX_TYPE soundType = QeE_SOUND_FX_TYPE::UI_BTN);
    // The tab of the first object of that name at or below `go`, added when missing; a missing
    // child logs "Not found child in <go> : <name>" and gives null.
    static QeUITabButton* AddComponent(engine::SceneObject* go, std::string_view strObjectName);

    // Stores the group, handler and sound, finds the direct child "Selected" and registers.
    void SetTabButtonUI(QeE_TOOGLE_GROUP groupType, Callback onClick, QeE_SOUND_FX_TYPE sound);
    // Shows the marker of the tab named targetTab and hides the others; no handler, no sound.
    // The tab (the last match), or null.
    static QeUITabButton* ActiveTabButtonUI(QeE_TOOGLE_GROUP type, std::string_view targetTab);
    // Empties the group's list without touching the tabs.
    static void ClearTab(QeE_TOOGLE_GROUP type);

    void OnClick() override;
    // Whether no spacing holds a click back now (see QeUIButton::TakesClickNow).
    [[nodiscard]] bool TakesClickNow() const
    {
        return !_onClick || _time.WouldAccept(static_cast<double>(_delayTime));
    }

    engine::SceneObject* p_selectUI() const { return _selectUI.Get(); }
    QeE_TOOGLE_GROUP GroupType() const { return _groupType; }
    // The registered tabs of a group (empty when it has no list).
    static std::vector<QeUITabButton*> GroupTabs(QeE_TOOGLE_GROUP type);

    // Reads "delayTime".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static std::map<QeE_TOOGLE_GROUP, std::vector<engine::Ref<QeUITabButton>>>& _dicGroup();
    void Register();
    void Unregister();

    QeE_TOOGLE_GROUP _groupType = QeE_TOOGLE_GROUP::None;
    QeE_SOUND_FX_TYPE _sound = QeE_SOUND_FX_TYPE::UI_BTN;
    Callback _onClick;
    QeClickDebounce _time;
    engine::Ref<engine::SceneObject> _selectUI;
};
