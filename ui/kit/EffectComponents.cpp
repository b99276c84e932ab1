#include "ui/kit/EffectComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/kit/AlphaMask.h"
#include "ui/kit/DelegateQueueControl.h"
#include "ui/kit/Depth_Animation.h"
#include "ui/kit/FillAmount_Animation.h"
#include "ui/kit/LabelEffector.h"
#include "ui/kit/Label_Animation.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterEffectComponents()
{
    RegisterOnce<DelegateQueueControl>("DelegateQueueControl");
    RegisterOnce<AlphaMask>("AlphaMask");
    RegisterOnce<LabelEffector>("LabelEffector");
    RegisterOnce<LabelEffectorEntry>("LabelEffectorEntry");
    RegisterOnce<Label_Animation>("Label_Animation");
    RegisterOnce<FillAmount_Animation>("FillAmount_Animation");
    RegisterOnce<Depth_Animation>("Depth_Animation");
}
