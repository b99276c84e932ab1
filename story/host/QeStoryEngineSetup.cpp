#include "story/host/QeStoryEngineSetup.h"

#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "story/QeIlvenneStoryManager.h"
#include "story/QeQuillmereManager.h"
#include "story/commands/QeStoryCommands.h"
#include "story/ui/SpriteActor.h"
#include "story/ui/StoryUIComponents.h"
#include "ui/screens/QeUIManager.h"

void RegisterStoryEngine()
{
    engine::vn::EngineConfiguration& config = engine::vn::Engine::Configuration();
    config.actorFactories["SpriteCharacter"] =
        [](const std::string& id, const engine::vn::ActorMetadata& metadata,
           engine::SceneObject* parent) -> std::shared_ptr<engine::vn::Actor>
    { return std::make_shared<Quillmere::SpriteCharacter>(id, metadata, parent); };
    config.actorFactories["SpriteBackground"] =
        [](const std::string& id, const engine::vn::ActorMetadata& metadata,
           engine::SceneObject* parent) -> std::shared_ptr<engine::vn::Actor>
    { return std::make_shared<Quillmere::SpriteBackground>(id, metadata, parent); };
    config.characterDefaults.implementation = "SpriteCharacter";
    config.characterDefaults.pathPrefix = "Characters";
    config.backgroundDefaults.implementation = "SpriteBackground";
    config.backgroundDefaults.pathPrefix = "Backgrounds";

    Quillmere::Commands::RegisterStoryCommands(engine::vn::CommandRegistry::Instance());
    RegisterStoryUIComponents();

    QeUIManager::Instance().Hooks().isStoryEngineInitialized = []
    { return QeQuillmereManager::Instance().p_isInitialized(); };
    LobbyStartSeams::InstallIlvenneStoryManager(QeIlvenneStoryManager::MakeLobbySeam());
}
