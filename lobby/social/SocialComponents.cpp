#include "lobby/social/SocialComponents.h"

#include "data/text/SwearWordData.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"
#include "lobby/social/profile/ProfileButton.h"
#include "lobby/social/profile/ProfileRecordComponents.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "lobby/social/profile/QeUIL_ProfilePart_LeagueInfo.h"
#include "lobby/social/profile/QeUIL_ProfilePart_Profile.h"
#include "ui/screens/QeUIManager.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterSocialComponents()
{
    RegisterOnce<SwearWordData>("SwearWordData");
    RegisterOnce<SwearWordDataLoader>("SwearWordDataLoader");
    RegisterOnce<QeUIL_NickChangePopup>("QeUIL_NickChangePopup");
    RegisterOnce<QeUIL_Profile>("QeUIL_Profile");
    RegisterOnce<QeUIL_ProfilePart>("QeUIL_ProfilePart");
    RegisterOnce<QeUIL_ProfileRecordItem>("QeUIL_ProfileRecordItem");
    RegisterOnce<QeUIL_ProfilePart_Profile>("QeUIL_ProfilePart_Profile");
    RegisterOnce<QeUIL_ProfilePart_LeagueInfo>("QeUIL_ProfilePart_LeagueInfo");
    RegisterOnce<QeUIL_ProfileLeagueItem>("QeUIL_ProfileLeagueItem");
    RegisterOnce<ProfileButton>("ProfileButton");
    RegisterProfileRecordComponents();
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Profile>(QeE_UI_SCENE::L_Profile, "UIL_Profile");
}
