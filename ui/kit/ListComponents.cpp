/*
 * Makes the list widgets creatable by name through the component factory; RegisterListComponents
 * passes each class with its name to RegisterOnce.
 */
#include "ui/kit/ListComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/kit/TessComboBox.h"
#include "ui/kit/TessPoolTemplate.h"
#include "ui/kit/TessUIRecyclePool.h"
#include "ui/kit/TessWrapContent.h"

namespace
{
// Tests the name, not the class, so whatever was registered first under a name is kept.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterListComponents()
{
    RegisterOnce<TessComboBox>("TessComboBox");
    RegisterOnce<UIDragComboBox>("UIDragComboBox");
    RegisterOnce<TessPoolTemplate>("TessPoolTemplate");
    RegisterOnce<TessPoolTemplateEntry>("TessPoolTemplateEntry");
    RegisterOnce<TessUIRecyclePool>("TessUIRecyclePool");
    RegisterOnce<TessUIRecycle>("TessUIRecycle");
    RegisterOnce<TessUIRecycle_NewIcon>("TessUIRecycle_NewIcon");
    RegisterOnce<TessWrapContent>("TessWrapContent");
}
