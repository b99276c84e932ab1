/*
 * Enters the version check step, the transfer popup, its pages and its account row into the
 * engine's component factory, each under its own class name. The names are plain strings, so
 * renaming a class leaves its string behind unless both are changed together.
 */
#include "startup/transfer/TransferComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "startup/steps/QeUIS_Step_VersionCheck.h"
#include "startup/transfer/QeUIS_TransferAccount.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // The test goes by name alone, so whatever is already registered under the name stays, even if
    // it was registered for another type. This is what makes a repeated call harmless.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterVersionCheckComponents()
{
    RegisterOnce<QeUIS_Step_VersionCheck>("QeUIS_Step_VersionCheck");
    RegisterOnce<QeUIS_TransferAccount>("QeUIS_TransferAccount");
    RegisterOnce<QeUIS_TransferAccount_NoticeTransfer_Android>(
        "QeUIS_TransferAccount_NoticeTransfer_Android");
    RegisterOnce<QeUIS_TransferAccount_NoticeTransfer_IOS>("QeUIS_TransferAccount_NoticeTransfer_IOS");
    RegisterOnce<QeUIS_TransferAccount_CodeIssue>("QeUIS_TransferAccount_CodeIssue");
    RegisterOnce<QeUIS_TransferAccount_NoticeMigration>("QeUIS_TransferAccount_NoticeMigration");
    RegisterOnce<QeUIS_TransferAccount_Migration_Android>("QeUIS_TransferAccount_Migration_Android");
    RegisterOnce<QeUIS_TransferAccount_Migration_IOS>("QeUIS_TransferAccount_Migration_IOS");
    RegisterOnce<QeUIS_TransferAccount_CodeEnter>("QeUIS_TransferAccount_CodeEnter");
    RegisterOnce<QeUIS_TransferAccount_SelectUserAccount>("QeUIS_TransferAccount_SelectUserAccount");
    RegisterOnce<QeUIS_TransferAccount_SelectUserAccount_Item>(
        "QeUIS_TransferAccount_SelectUserAccount_Item");
}
