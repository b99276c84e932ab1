/*
 * Makes the observer's component kinds known to the component factory and creates the object that
 * starts the scene. RegisterObserverComponents installs the answers to the match, registers the
 * kinds by name, and installs the answers to the back key. BuildObserverScene then puts the
 * scene's script on a new scene object.
 */
#include "observer/ObserverComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "observer/ObserverBackKey.h"
#include "observer/EnemyPlayerActionUI.h"
#include "observer/EnemyPlayerRenderer.h"
#include "observer/Observer_EndEffect.h"
#include "observer/PlayerActionUI.h"
#include "observer/PlayerMainSkillUI.h"
#include "observer/PlayerMessageBox.h"
#include "observer/PlayerRenderer.h"
#include "observer/TargetPlayerActionUI.h"
#include "observer/TargetPlayerRenderer.h"
#include "observer/WatchAnswers.h"
#include "observer/WatchedPlayerEffect.h"
#include "observer/WatchedSkinRenderer.h"
#include "observer/WatchingBackground.h"
#include "observer/WatchingUIManager.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/screens/DetailStage.h"
#include "observer/screens/OnePlayerPanel.h"
#include "observer/screens/OverviewMap.h"
#include "observer/screens/OverviewPanel.h"
#include "observer/screens/QeObserverSceneObject.h"
#include "observer/screens/SimpleEventEffectUI.h"
#include "observer/screens/WatchedPlayerLists.h"
#include "observer/screens/WatchedPlayerPanel.h"
#include "observer/screens/WatchedPlayerProfile.h"
#include "observer/screens/WatchedPlayerSlots.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/screens/WatchedStatusIconPanel.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/screens/WatchingLogPanel.h"

namespace
{
// The factory key is passed as a string because the template cannot take it from T. Renaming a
// class therefore leaves its key as it was until the string is changed too.
template <class T> void RegisterOnce(const char* name)
{
    // The test makes a second call to RegisterObserverComponents harmless: a name the factory
    // already holds keeps its entry, and after a reset the missing ones are added again. The
    // result of Register is dropped on purpose.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterObserverComponents()
{
    // Runs on each call, unlike the registrations below, which are skipped for names already
    // present.
    InstallWatchAnswers();
    // The scene's own script, the same type that BuildObserverScene adds to its object. The names
    // in this list are all different, so no entry is skipped because of an earlier one. A new
    // component kind needs its own line here.
    RegisterOnce<QeObserverSceneObject>("QeObserverSceneObject");
    RegisterOnce<SpectatorUIManager>("SpectatorUIManager");
    RegisterOnce<Spectator_Background>("Spectator_Background");
    RegisterOnce<SpectatorBackgroundAnimation>("SpectatorBackgroundAnimation");
    RegisterOnce<SpectateCommonUI>("SpectateCommonUI");
    RegisterOnce<AllPlayerUI>("AllPlayerUI");
    RegisterOnce<PlayerIcon>("PlayerIcon");
    RegisterOnce<Spectator_AliveList>("Spectator_AliveList");
    RegisterOnce<RestrictionTimeLabel>("RestrictionTimeLabel");
    RegisterOnce<SpectatorDefaultPanel>("SpectatorDefaultPanel");
    RegisterOnce<Spectator_Minimap>("Spectator_Minimap");
    RegisterOnce<SpectateMapZone>("SpectateMapZone");
    RegisterOnce<MiniMapIconZone>("MiniMapIconZone");
    RegisterOnce<PlayerMapMark>("PlayerMapMark");
    RegisterOnce<PlayerDeadEffect>("PlayerDeadEffect");
    RegisterOnce<MapFieldObject>("MapFieldObject");
    RegisterOnce<MapFieldSound>("MapFieldSound");
    RegisterOnce<MapFieldStatusEffect>("MapFieldStatusEffect");
    RegisterOnce<MobFieldObject>("MobFieldObject");
    RegisterOnce<SpectateLogPanel>("SpectateLogPanel");
    RegisterOnce<SpectateLiveLogItem>("SpectateLiveLogItem");
    RegisterOnce<SpectateLogMessageTable>("SpectateLogMessageTable");
    RegisterOnce<SpectateLogImageGrid>("SpectateLogImageGrid");
    RegisterOnce<SpectatorDetailPanel>("SpectatorDetailPanel");
    RegisterOnce<SpectateDetailCenterUI>("SpectateDetailCenterUI");
    RegisterOnce<SpectatorFieldEffect>("SpectatorFieldEffect");
    RegisterOnce<Spectator_PlayerUI>("Spectator_PlayerUI");
    RegisterOnce<SpectatePlayerProfile>("SpectatePlayerProfile");
    RegisterOnce<SpectatePlayerLifeBar>("SpectatePlayerLifeBar");
    RegisterOnce<SpectatePlayerEquipSlot>("SpectatePlayerEquipSlot");
    RegisterOnce<SpectatePlayerInventorySlot>("SpectatePlayerInventorySlot");
    RegisterOnce<SimpleEventEffectUI>("SimpleEventEffectUI");
    RegisterOnce<SimpleEventTag>("SimpleEventTag");
    RegisterOnce<SpectatorStatusIconPanel>("SpectatorStatusIconPanel");
    RegisterOnce<Spectator_StatusIcon>("Spectator_StatusIcon");
    RegisterOnce<SpectateStatusIconGrid>("SpectateStatusIconGrid");
    RegisterOnce<PlayerMainSkillUI>("PlayerMainSkillUI");
    // The base figure and its action panel have entries of their own beside the Enemy and Target
    // forms, because a key stands for one exact type. Registering a base does not register what
    // derives from it.
    RegisterOnce<PlayerRenderer>("PlayerRenderer");
    RegisterOnce<PlayerActionUI>("PlayerActionUI");
    RegisterOnce<EnemyPlayerRenderer>("EnemyPlayerRenderer");
    RegisterOnce<EnemyPlayerActionUI>("EnemyPlayerActionUI");
    RegisterOnce<TargetPlayerRenderer>("TargetPlayerRenderer");
    RegisterOnce<TargetPlayerActionUI>("TargetPlayerActionUI");
    RegisterOnce<PlayerMessageBox>("PlayerMessageBox");
    RegisterOnce<SpectatePlayerEffect>("SpectatePlayerEffect");
    RegisterOnce<SpectateSkinRenderer>("SpectateSkinRenderer");
    // The end banner and the result panel it opens. The back key's answers look both up through
    // Instance() when the key is pressed, so installing them below needs neither panel to exist
    // yet.
    RegisterOnce<Observer_EndEffect>("Observer_EndEffect");
    RegisterOnce<Observer_Result>("Observer_Result");
    // The back key asks the end panels and the way out of the watching from now on.
    InstallObserverBackKey();
}

void BuildObserverScene()
{
    // There is no guard against repeats here, unlike in RegisterOnce, so each call asks for
    // another object with its own script. Call it once for each start of the scene.
    engine::SceneObject::Create("QeObserverSceneObject")->AddComponent<QeObserverSceneObject>();
}
