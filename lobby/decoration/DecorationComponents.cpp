#include "lobby/decoration/DecorationComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterAnimation.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "lobby/decoration/SDMessageBox.h"
#include "lobby/decoration/SDTalk.h"

namespace
{

template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

} // namespace

void RegisterDecorationComponents()
{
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
}
