/*
 * Builds the observer screen from a fixed, ordered list of panels. Each entry pairs an object name
 * and a template name with a function that attaches the panel's script. Start sets up the UI root,
 * makes the screen object under it, then walks the list, finishing one panel before it begins the
 * next, so a panel's place in the list decides what already exists when it wakes.
 */
#include "observer/screens/QeObserverSceneObject.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "input/BackKeyControl.h"
#include "match/hud/IngameLoading.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "observer/Observer_EndEffect.h"
#include "observer/WatchingBackground.h"
#include "observer/WatchingUIManager.h"
#include "observer/screens/OnePlayerPanel.h"
#include "observer/screens/OverviewPanel.h"
#include "observer/screens/WatchedPlayerLists.h"
#include "observer/screens/WatchingFrame.h"
#include "resources/QeResourceManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/screens/QeUIManager.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// An empty templateName asks for a bare object and is not an error.
struct ObserverPanel
{
    std::string name;
    std::string templateName;
    std::function<void(engine::SceneObject&)> attach;
};

// The component type survives only inside the attach function, which lets panels of different
// types share one list.
template <class T> ObserverPanel Panel(std::string name, std::string templateName)
{
    return {std::move(name), std::move(templateName),
            [](engine::SceneObject& object)
            {
                // A template may already carry the script; adding it again would leave two on one
                // object.
                if (object.GetComponent<T>() == nullptr)
                    (void)object.AddComponent<T>();
            }};
}

// The observer screen's objects, in the order they are made: the ones that others look up when
// they wake come first; the frame comes after the two views it switches between.
const std::vector<ObserverPanel>& ObserverScreenPanels()
{
    // Built on the first call and kept, so the reference returned below stays valid.
    static const std::vector<ObserverPanel> panels = {
        Panel<Spectator_Background>("Spectator_Background", "UIO_Background"),
        Panel<SpectatorUIManager>("SpectatorUIManager", "UIO_UIManager"),
        Panel<PopUpControl>("Panel_PopUp", "PopUp"),
        Panel<SpectatorDefaultPanel>("SpectatorDefaultPanel", "UIO_Default"),
        Panel<SpectatorDetailPanel>("SpectatorDetailPanel", "UIO_Detail"),
        // Before the frame, which registers it as the door of the log's start countdown.
        Panel<DoorAnimationManager>("DoorAnimationManager", "UIB_Door"),
        Panel<SpectateCommonUI>("SpectateCommonUI", "UIO_Common"),
        Panel<Spectator_AliveList>("Spectator_AliveList", "UIO_AliveList"),
        Panel<Observer_EndEffect>("Observer_EndEffect", "UIO_EndEffect"),
        Panel<Observer_Result>("Observer_Result", "UIO_Result"),
        Panel<Ingame_Result_Players>("Ingame_Result_Players", "UIB_ResultPlayers"),
        Panel<IngameLoading>("IngameLoading", "UIB_Loading"),
        // The back key's object has no picture: made bare.
        Panel<BackKeyControl>("BackKeyControl", ""),
    };
    return panels;
}

} // namespace

void QeObserverSceneObject::Start()
{
    QeUIManager& ui = QeUIManager::Instance();
    // Has to come before p_goUIRoot, whose object becomes the parent of the screen.
    ui.CreateSceneUI();
    engine::SceneObject* root = ui.p_goUIRoot();
    engine::SceneObject* screen = engine::SceneObject::Create(std::string(kScreenName), root);
    QeResourceManager& resources = QeResourceManager::Instance();
    for (const ObserverPanel& panel : ObserverScreenPanels())
    {
        engine::SceneObject* object = nullptr;
        // Three ways to get the object: bare by request, instantiated from its template under the
        // panel's name, or, when the template can't be loaded, logged and left null for the
        // fallback below.
        if (panel.templateName.empty())
            object = engine::SceneObject::Create(panel.name, screen);
        else if (auto source = resources.LoadPrefab(panel.templateName, QeE_PRELOAD_TYPE::None))
            object = source->Instantiate(screen, engine::InstantiateOptions{.name = panel.name});
        else
            QeLogger::LogError("[QeObserverSceneObject] the template " + panel.templateName + " of " +
                               panel.name + " is missing; the panel is made bare");
        // Covers both a missing template and an instantiation that gave nothing, so attach has an
        // object to work on and the later panels are still made.
        if (object == nullptr)
            object = engine::SceneObject::Create(panel.name, screen);
        panel.attach(*object);
    }
}
