#pragma once

#include "engine/platform/GameServices.h"
#include "engine/platform/PartnerLibrary.h"
#include "engine/platform/PcStoreClient.h"
#include "engine/platform/SocialSignIn.h"

#include <memory>

namespace engine
{

// Where the game finds the outside sign-in services. Each is made as this platform's default on
// first use (no game services, an uninitialised store client, no partner library, no social
// sign-in library); the app installs its stand-ins at start-up and tests install fakes
// (ScopedFakeSignInServices). Main thread.
class SignInServices
{
public:
    struct Installed
    {
        std::shared_ptr<IGameServices> gameServices;
        std::shared_ptr<IPcStoreClient> pcStore;
        std::shared_ptr<IPartnerLibrary> partnerLibrary;
        std::shared_ptr<ISocialSignIn> socialSignIn;
    };

    [[nodiscard]] static std::shared_ptr<IGameServices> GameServices();
    [[nodiscard]] static std::shared_ptr<IPcStoreClient> PcStore();
    [[nodiscard]] static std::shared_ptr<IPartnerLibrary> PartnerLibrary();
    [[nodiscard]] static std::shared_ptr<ISocialSignIn> SocialSignIn();

    static void SetGameServices(std::shared_ptr<IGameServices> services);
    static void SetPcStore(std::shared_ptr<IPcStoreClient> client);
    static void SetPartnerLibrary(std::shared_ptr<IPartnerLibrary> library);
    static void SetSocialSignIn(std::shared_ptr<ISocialSignIn> library);

    // What is installed now (empty slots are still to be defaulted), and putting it back.
    [[nodiscard]] static Installed Current();
    static void Restore(Installed installed);
    static void Reset() { Restore({}); }
};

// Installs a fake of each sign-in service for its lifetime and puts back what was there before.
class ScopedFakeSignInServices
{
public:
    ScopedFakeSignInServices();
    ~ScopedFakeSignInServices();
    ScopedFakeSignInServices(const ScopedFakeSignInServices&) = delete;
    ScopedFakeSignInServices& operator=(const ScopedFakeSignInServices&) = delete;

    FakeGameServices& GameServices() const { return *_gameServices; }
    FakePcStoreClient& PcStore() const { return *_pcStore; }
    RecordingPartnerLibrary& PartnerLibrary() const { return *_partnerLibrary; }
    RecordingSocialSignIn& SocialSignIn() const { return *_socialSignIn; }

private:
    SignInServices::Installed _previous;
    std::shared_ptr<FakeGameServices> _gameServices;
    std::shared_ptr<FakePcStoreClient> _pcStore;
    std::shared_ptr<RecordingPartnerLibrary> _partnerLibrary;
    std::shared_ptr<RecordingSocialSignIn> _socialSignIn;
};

} // namespace engine
