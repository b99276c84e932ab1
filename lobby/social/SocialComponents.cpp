#include "lobby/social/SocialComponents.h"

#include "data/text/SwearWordData.h"
#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"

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
}
