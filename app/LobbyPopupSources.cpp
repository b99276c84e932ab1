#include "app/LobbyPopupSources.h"

#include "core/QeLogger.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "ui/screens/QeUIPopupManager.h"

#include <memory>

namespace
{

// Every popup kind whose template the game has opens through the popup manager, as the popup
// class the template carries; a kind without a template answers false, so that the caller goes
// on without it. The other answers stay the null ones until their managers exist.
class LobbyPopupSources final : public ILobbyShellSources
{
public:
    bool OpenPopup(QeE_UIPopup_Type type, const std::any& data) override
    {
        QeUIPopupManager& popups = QeUIPopupManager::Instance();
        if (!popups.HasTemplate(type))
        {
            QeLogger::Log("[LobbyPopupSources] no {0} popup in this game",
                          engine::Enum<QeE_UIPopup_Type>::Name(type));
            return false;
        }
        QeUIPopup* popup = popups.GetPopupUI<QeUIPopup>(type);
        if (popup == nullptr)
            return false;
        popup->SetData(data);
        return true;
    }
};

} // namespace

void InstallLobbyPopupSources()
{
    LobbyShellSeams::InstallSources(std::make_shared<LobbyPopupSources>());
}
