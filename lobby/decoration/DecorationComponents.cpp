/*
 * Makes the decoration's component classes available by name from the component factory, then ties
 * the two room screens to their scenes in the UI manager. Component names go through RegisterOnce,
 * which leaves a name alone once it is taken; room interactions and pickers are added by functions
 * of their own.
 */
#include "lobby/decoration/DecorationComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/QeUIL_ResearchRoom.h"
#include "lobby/decoration/QeUIL_ResearchRoomItemViewer.h"
#include "lobby/decoration/QeUIL_SDRoom.h"
#include "lobby/decoration/QeUIL_SDRoomPopup.h"
#include "lobby/decoration/RoomCharacter.h"
#include "lobby/decoration/RoomPickers.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterAnimation.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "lobby/decoration/SDMessageBox.h"
#include "lobby/decoration/SDTalk.h"
#include "ui/screens/QeUIManager.h"

namespace
{

// Only the name is compared: if it is already taken, even by another class, the first registration
// stays and T is ignored.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

} // namespace

void RegisterDecorationComponents()
{
    // Class and name are written separately, so a mistyped string still compiles and shows up only
    // when a lookup by the right name finds nothing.
    RegisterOnce<QeUIL_LobbyBackground>("QeUIL_LobbyBackground");
    RegisterOnce<SDCharacter>("SDCharacter");
    // The name the characters' model scripts add to a small avatar's model.
    RegisterOnce<SDCharacterAnimation>("SDCharacterAnimation");
    RegisterOnce<SDCharacterConfig>("SDCharacterConfig");
    RegisterOnce<SDCharacterManager>("SDCharacterManager");
    RegisterOnce<SDMessageBox>("SDMessageBox");
    RegisterOnce<SDTalk>("SDTalk");
    RegisterOnce<SDTalkManager>("SDTalkManager");
    RegisterOnce<ObjectInteraction>("ObjectInteraction");
    RegisterOnce<BedInteraction>("BedInteraction");
    RegisterOnce<StoolInteraction>("StoolInteraction");
    RegisterOnce<Test_Interaction>("Test_Interaction");
    RegisterRoomInteractions();
    // The room screens, their viewer, popups, characters and pickers.
    RegisterOnce<QeUIL_ResearchRoomItemViewer>("QeUIL_ResearchRoomItemViewer");
    RegisterOnce<AdUIL_ResearchRoomViewerItem>("AdUIL_ResearchRoomViewerItem");
    RegisterOnce<QeUIL_SDRoomPopup>("QeUIL_SDRoomPopup");
    RegisterOnce<QeUIL_SDRoomSimplePurchasePopup>("QeUIL_SDRoomSimplePurchasePopup");
    RegisterOnce<QeUIL_SDRoom>("QeUIL_SDRoom");
    RegisterOnce<QeUIL_ResearchRoom>("QeUIL_ResearchRoom");
    RegisterOnce<QeUIL_ModelMotionViewer>("QeUIL_ModelMotionViewer");
    RegisterOnce<LobbyRoomCharacter>("LobbyRoomCharacter");
    RegisterOnce<CharAnimationControl>("CharAnimationControl");
    RegisterRoomPickerComponents();
    QeUIManager& ui = QeUIManager::Instance();
    // These calls bypass RegisterOnce, and their strings have no "Qe" in front, unlike the
    // component names registered above.
    ui.RegisterSceneUI<QeUIL_ResearchRoom>(QeE_UI_SCENE::L_ResearchRoom, "UIL_ResearchRoom");
    ui.RegisterSceneUI<QeUIL_SDRoom>(QeE_UI_SCENE::L_SDRoom, "UIL_SDRoom");
}
