#include "ui/kit/DisplayKitComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "ui/kit/GoogleUILabel.h"
#include "ui/kit/TessByteCount.h"
#include "ui/kit/TessImageRenderer.h"
#include "ui/kit/TessMaskLetterbox.h"
#include "ui/kit/TessNotchScreenHelper.h"
#include "ui/kit/TessRatioScale.h"
#include "ui/kit/TessTableBackGround.h"
#include "ui/kit/TessTooltip.h"
#include "ui/kit/TypewriterScrollView.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterDisplayKitComponents()
{
    RegisterOnce<GoogleUILabel>("GoogleUILabel");
    RegisterOnce<TypewriterScrollView>("TypewriterScrollView");
    RegisterOnce<TessRatioScale>("TessRatioScale");
    RegisterOnce<QeRatioScale>("QeRatioScale");
    RegisterOnce<TessMaskLetterbox>("TessMaskLetterbox");
    RegisterOnce<TessNotchScreenHelper>("TessNotchScreenHelper");
    RegisterOnce<TessTableBackGround>("TessTableBackGround");
    RegisterOnce<TessTooltip>("TessTooltip");
    RegisterOnce<TessImageRenderer>("TessImageRenderer");
    RegisterOnce<TessByteCount>("TessByteCount");
}
