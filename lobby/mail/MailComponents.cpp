/*
 * Registers the mailbox screen, its rows and its reward popup with the component factory by name,
 * skipping a name the factory already holds, so a repeated call leaves the first registration
 * standing.
 */
#include "lobby/mail/MailComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/mail/QeUIL_MailBox.h"
#include "lobby/mail/QeUIL_MailBoxRewardPopup.h"
#include "lobby/mail/QeUIL_MailBox_Item.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterMailComponents()
{
    RegisterOnce<QeUIL_MailBox>("QeUIL_MailBox");
    RegisterOnce<QeUIL_MailBox_Item>("QeUIL_MailBox_Item");
    RegisterOnce<QeUIL_MailBoxRewardPopup>("QeUIL_MailBoxRewardPopup");
}
