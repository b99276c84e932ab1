#pragma once

#include "model/records/AccountRecords.h"
#include "net/api/IAccountTournament.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the account state asks of the subsystems above it: the screens and the lobby, the tutorial,
// and the managers that live for one sign-in. Each is an interface that its subsystem installs at
// start-up; until then a default answers (the screens' default shows the message box of the screen
// manager; every other default does nothing). Main thread only.

// The screens and the lobby shell.
class IAccountScreens
{
public:
    virtual ~IAccountScreens() = default;
    // An OK box with the looked-up game text of `messageKey`, queued behind one already shown;
    // `onClose` runs once when the player closes it (at once when no box can be shown).
    virtual void ShowGameTextBox(const std::string& messageKey, std::function<void()> onClose) = 0;
    // A box of that type with texts already looked up (an empty title shows none), queued the same
    // way; `onClose` runs once when the player closes it (at once when no box can be shown).
    virtual void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                             std::function<void()> onClose) = 0;
    // The lobby is the screen manager's current screen.
    [[nodiscard]] virtual bool IsLobbyScreenShown() const = 0;
    // The lobby screen's event-popup update: the package banners still marked in the account state
    // and the first-purchase attendance banner.
    virtual void UpdateLobbyEventPopup() = 0;
    // The lobby navigation bar refreshes its red dots.
    virtual void RefreshLobbyRedDots() = 0;
};

// The tutorial.
class IAccountTutorial
{
public:
    virtual ~IAccountTutorial() = default;
    // The lobby's once-per-run opening events are over.
    virtual void SetFinishLoginOpenEvent(bool finished) = 0;
};

// The lobby background's furniture, made anew at every sign-in: pieces in use, pieces waiting to
// be reused and update listeners, all empty when made.
class IFurnitureManager
{
public:
    virtual ~IFurnitureManager() = default;
    [[nodiscard]] virtual bool IsEmpty() const = 0;
};

// The skin-collection progress, made anew at every sign-in with an empty progress list.
class ISkinCollectionManager
{
public:
    virtual ~ISkinCollectionManager() = default;
    [[nodiscard]] virtual const std::vector<Varnholt::Model::UserCollection>& CollectionProgress() const = 0;
};

class AccountSeams
{
public:
    using FurnitureFactory = std::function<std::shared_ptr<IFurnitureManager>()>;
    using SkinCollectionFactory = std::function<std::shared_ptr<ISkinCollectionManager>()>;

    // Null puts the default back.
    static void InstallScreens(std::shared_ptr<IAccountScreens> screens);
    static void InstallTutorial(std::shared_ptr<IAccountTutorial> tutorial);
    // The endpoint requests' sink too (IAccountTournament::Install).
    static void InstallTournament(std::shared_ptr<IAccountTournament> tournament);
    static void InstallFurnitureFactory(FurnitureFactory factory);
    static void InstallSkinCollectionFactory(SkinCollectionFactory factory);
    // Every default back.
    static void Reset();

    static IAccountScreens& Screens();
    static IAccountTutorial& Tutorial();
    static IAccountTournament& Tournament();
    // A new manager from the installed factory, or an empty one when none is installed (or the
    // factory gives none).
    static std::shared_ptr<IFurnitureManager> NewFurnitureManager();
    static std::shared_ptr<ISkinCollectionManager> NewSkinCollectionManager();
};
