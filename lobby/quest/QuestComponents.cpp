/*
 * Makes the quest components available to the component factory by name and then registers the
 * quest screen itself through its own Register call.
 */
#include "lobby/quest/QuestComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/quest/QeUIL_Quest.h"
#include "lobby/quest/QeUIL_QuestParts.h"
#include "lobby/quest/QeUIL_Quest_Item.h"

namespace
{
// Skips a name the factory already holds, so a repeated call does not register that kind twice.
// The name is the key, and the type behind an existing name is not compared.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterQuestComponents()
{
    RegisterOnce<QeUIL_Quest>("QeUIL_Quest");
    RegisterOnce<QeUIL_QuestPart_Daily>("QeUIL_QuestPart_Daily");
    RegisterOnce<QeUIL_QuestPart_Weekly>("QeUIL_QuestPart_Weekly");
    RegisterOnce<QeUIL_QuestWeekly_Award_Item>("QeUIL_QuestWeekly_Award_Item");
    RegisterOnce<QeUIL_QuestPart_Ilvenne>("QeUIL_QuestPart_Ilvenne");
    RegisterOnce<QeUIL_QuestPart_Growth>("QeUIL_QuestPart_Growth");
    RegisterOnce<QeUIL_QuestGrowth_Item>("QeUIL_QuestGrowth_Item");
    RegisterOnce<QeUIL_Quest_Item>("QeUIL_Quest_Item");
    RegisterOnce<QeUIL_QuestIlvenne_Item>("QeUIL_QuestIlvenne_Item");
    RegisterOnce<QeUIL_Quest_Help_Popup>("QeUIL_Quest_Help_Popup");
    QeUIL_Quest::Register();
}
