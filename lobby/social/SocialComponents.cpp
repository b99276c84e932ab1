/*
 * Registers the social component types with the component factory under their class names, and the
 * profile and community screens with the UI manager. Each type goes through RegisterOnce, except
 * those left to RegisterProfileRecordComponents. The screens are registered directly after their
 * own component types.
 */
#include "lobby/social/SocialComponents.h"

#include "data/text/SwearWordData.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/community/QeUIL_Community.h"
#include "lobby/social/community/QeUIL_CommunityPart_AddFriend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Friend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Request.h"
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
// Tests the name before registering, so a repeated call leaves the first registration in place.
// The name is a plain string that the compiler does not tie to T: a misspelt one still builds, but
// the type is then filed under the wrong name.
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
    // Ties the scene id to the screen's type and the name "UIL_Profile". Unlike the component
    // lines, this call has no check here for an earlier registration, so it runs each time the
    // function is called.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Profile>(QeE_UI_SCENE::L_Profile, "UIL_Profile");

    // The community screen, its three tabs, their rows and the friend tab's boxes.
    RegisterOnce<QeUIL_Community>("QeUIL_Community");
    RegisterOnce<QeUIL_CommunityPart_Friend>("QeUIL_CommunityPart_Friend");
    RegisterOnce<QeUIL_Community_FriendItem>("QeUIL_Community_FriendItem");
    RegisterOnce<QeUIL_Community_FriendInfoBox>("QeUIL_Community_FriendInfoBox");
    RegisterOnce<QeUIL_Community_FriendInfoBox_InfoBox>("QeUIL_Community_FriendInfoBox_InfoBox");
    RegisterOnce<QeUIL_Community_FriendInfoBox_DeleteBox>("QeUIL_Community_FriendInfoBox_DeleteBox");
    RegisterOnce<QeUIL_Community_RemoveUserItem>("QeUIL_Community_RemoveUserItem");
    RegisterOnce<QeUIL_CommunityPart_Request>("QeUIL_CommunityPart_Request");
    RegisterOnce<QeUIL_Community_RequestItem>("QeUIL_Community_RequestItem");
    RegisterOnce<QeUIL_CommunityPart_AddFriend>("QeUIL_CommunityPart_AddFriend");
    RegisterOnce<QeUIL_Community_SearchInfo>("QeUIL_Community_SearchInfo");
    RegisterOnce<QeUIL_Community_AddFriendItem>("QeUIL_Community_AddFriendItem");
    // The community screen is registered the same way, under its own scene id and "UIL_Community".
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Community>(QeE_UI_SCENE::L_Community, "UIL_Community");
}
