/*
 * Holds one process-wide record of installed subsystems and gives each caller either the installed
 * one or a default. The screens and tutorial getters create their default on first need and keep
 * it in the same slot an install writes, so installing null simply empties the slot for the next
 * getter to refill. The two factories work differently: they are asked at each call and what they
 * make belongs to the caller. The tournament has no slot here; its install and getter forward to
 * IAccountTournament, so the account state and the endpoint requests share one object.
 */
#include "model/state/AccountSeams.h"

#include "core/QeLogger.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

namespace
{

// The message box and current screen of the screen manager; the lobby shell's calls do nothing
// until the lobby installs its own.
class DefaultScreens final : public IAccountScreens
{
public:
    void ShowGameTextBox(const std::string& messageKey, std::function<void()> onClose) override
    {
        QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
        if (box == nullptr)
        {
            // No box to wait for: the caller's chain goes on as if it had been closed.
            QeLogger::LogWarning("[AccountSeams] no message box for \"{0}\"", messageKey);
            if (onClose)
                onClose();
            return;
        }
        // The callback moves into the box's handler because this call returns before the player
        // closes the box. The confirm type is ignored, so the caller learns that the box closed
        // but not by which button.
        box->ShowMessageFromGameText(messageKey, QeE_MESSAGE_BOX_TYPE::OK,
                                     [onClose = std::move(onClose)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                                     {
                                         if (onClose)
                                             onClose();
                                     });
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()> onClose) override
    {
        QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
        if (box == nullptr)
        {
            QeLogger::LogWarning("[AccountSeams] no message box for \"{0}\"", message);
            if (onClose)
                onClose();
            return;
        }
        // Takes texts that are ready to show, where ShowGameTextBox passes a key for the box to
        // look up.
        box->ShowMessage(message, title, type,
                         [onClose = std::move(onClose)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                         {
                             if (onClose)
                                 onClose();
                         });
    }
    bool IsLobbyScreenShown() const override
    {
        return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby;
    }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}
};

class NullTutorial final : public IAccountTutorial
{
public:
    void SetFinishLoginOpenEvent(bool) override {}
};

class EmptyFurnitureManager final : public IFurnitureManager
{
public:
    bool IsEmpty() const override { return true; }
};

class EmptySkinCollectionManager final : public ISkinCollectionManager
{
public:
    // The reference points into this manager, so it is valid only as long as the caller holds the
    // manager.
    const std::vector<Varnholt::Model::UserCollection>& CollectionProgress() const override
    {
        return _progress;
    }

private:
    std::vector<Varnholt::Model::UserCollection> _progress;
};

// An empty slot means that the default applies; no separate flag records what is installed.
struct Installed
{
    std::shared_ptr<IAccountScreens> screens;
    std::shared_ptr<IAccountTutorial> tutorial;
    AccountSeams::FurnitureFactory furniture;
    AccountSeams::SkinCollectionFactory skinCollection;
};

Installed& Current()
{
    // Built on the first call, so an install made during another file's static initialisation
    // still finds it ready.
    static Installed installed;
    return installed;
}

} // namespace

void AccountSeams::InstallScreens(std::shared_ptr<IAccountScreens> screens)
{
    Current().screens = std::move(screens);
}

void AccountSeams::InstallTutorial(std::shared_ptr<IAccountTutorial> tutorial)
{
    Current().tutorial = std::move(tutorial);
}

void AccountSeams::InstallTournament(std::shared_ptr<IAccountTournament> tournament)
{
    IAccountTournament::Install(std::move(tournament));
}

void AccountSeams::InstallFurnitureFactory(FurnitureFactory factory)
{
    Current().furniture = std::move(factory);
}

void AccountSeams::InstallSkinCollectionFactory(SkinCollectionFactory factory)
{
    Current().skinCollection = std::move(factory);
}

void AccountSeams::Reset()
{
    // Assigning a fresh record releases the installed objects and both factories together.
    // References obtained earlier from Screens or Tutorial may dangle afterwards, so callers
    // should ask again and not store them.
    Current() = Installed{};
    IAccountTournament::Install(nullptr);
}

IAccountScreens& AccountSeams::Screens()
{
    // The default is stored once made, so repeated calls return the same object until an install
    // or Reset replaces it.
    if (!Current().screens)
        Current().screens = std::make_shared<DefaultScreens>();
    return *Current().screens;
}

IAccountTutorial& AccountSeams::Tutorial()
{
    if (!Current().tutorial)
        Current().tutorial = std::make_shared<NullTutorial>();
    return *Current().tutorial;
}

IAccountTournament& AccountSeams::Tournament()
{
    return IAccountTournament::Current();
}

std::shared_ptr<IFurnitureManager> AccountSeams::NewFurnitureManager()
{
    if (Current().furniture)
    {
        // A factory that returns null falls through to the empty manager, so the caller gets a
        // usable object either way.
        if (std::shared_ptr<IFurnitureManager> made = Current().furniture())
            return made;
    }
    return std::make_shared<EmptyFurnitureManager>();
}

std::shared_ptr<ISkinCollectionManager> AccountSeams::NewSkinCollectionManager()
{
    if (Current().skinCollection)
    {
        // Same fallback as for the furniture: a null result still ends in an empty manager.
        if (std::shared_ptr<ISkinCollectionManager> made = Current().skinCollection())
            return made;
    }
    return std::make_shared<EmptySkinCollectionManager>();
}
