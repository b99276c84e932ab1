#include "lobby/social/SocialComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/SwearWordData.h"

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
}
