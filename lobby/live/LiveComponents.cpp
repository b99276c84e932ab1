/*
 * Makes the live screen's component classes creatable by name and ties the scene L_VHLive to its
 * screen class under the name "UIL_VHLive".
 */
#include "lobby/live/LiveComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/live/QeUIL_VHLive.h"
#include "lobby/live/QeUIL_VHLive_SettingPopup.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// A name the factory already holds is skipped, so a repeated call leaves the first registration in
// place and a different type under the same name is not taken.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterLiveComponents()
{
    RegisterOnce<QeUIL_VHLive>("QeUIL_VHLive");
    RegisterOnce<QeUIL_VHLivePart_VHLive>("QeUIL_VHLivePart_VHLive");
    RegisterOnce<QeUIL_VHLivePart_VHLive_Item>("QeUIL_VHLivePart_VHLive_Item");
    RegisterOnce<QeUIL_VHLivePart_VHLive_Item_Tag>("QeUIL_VHLivePart_VHLive_Item_Tag");
    RegisterOnce<QeUIL_VHLivePart_Help>("QeUIL_VHLivePart_Help");
    RegisterOnce<QeUIL_VHLivePart_WaitingRoom>("QeUIL_VHLivePart_WaitingRoom");
    RegisterOnce<QeUIL_VHLive_SettingPopup>("QeUIL_VHLive_SettingPopup");
    QeUIManager::Instance().RegisterSceneUI<QeUIL_VHLive>(QeE_UI_SCENE::L_VHLive, "UIL_VHLive");
}
