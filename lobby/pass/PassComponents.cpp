#include "lobby/pass/PassComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterPassComponents()
{
    RegisterOnce<QeUIL_IlvennePassDetail>("QeUIL_IlvennePassDetail");
    RegisterOnce<QeUIL_IlvennePassStoryArchivePopup>("QeUIL_IlvennePassStoryArchivePopup");
    RegisterOnce<QeUIL_IlvennePassStoryItem>("QeUIL_IlvennePassStoryItem");
    QeUIL_IlvennePassDetail::Register();
}
