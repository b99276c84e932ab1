#include "lobby/social/SocialComponents.h"

#include "data/text/SwearWordData.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"
#include "lobby/social/profile/ProfileRecordComponents.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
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
    RegisterProfileRecordComponents();
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Profile>(QeE_UI_SCENE::L_Profile, "UIL_Profile");
}
