/*
 * Keeps one installed source object for the whole program and falls back to a shared null object,
 * so callers of Sources need no null check.
 */
#include "lobby/shell/LobbyShellSeams.h"

namespace
{
std::shared_ptr<ILobbyShellSources>& Installed()
{
    static std::shared_ptr<ILobbyShellSources> sources;
    return sources;
}
} // namespace

void LobbyShellSeams::InstallSources(std::shared_ptr<ILobbyShellSources> sources)
{
    Installed() = std::move(sources);
}

ILobbyShellSources& LobbyShellSeams::Sources()
{
    static ILobbyShellSources nullSources;
    ILobbyShellSources* installed = Installed().get();
    return installed != nullptr ? *installed : nullSources;
}
