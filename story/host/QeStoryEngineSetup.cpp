/*
 * Fills the story engine's configuration and connects the lobby and the UI manager to the story
 * host. The configuration is shared by reference, so the settings written here are what later
 * readers of Engine::Configuration() see.
 */
#include "story/host/QeStoryEngineSetup.h"

#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "story/QeIlvenneStoryManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"
#include "story/commands/QeStoryCommands.h"
#include "story/ui/SpriteActor.h"
#include "story/ui/StoryUIComponents.h"
#include "story/ui/UITextPrinter.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>

void RegisterStoryEngine()
{
    engine::vn::EngineConfiguration& config = engine::vn::Engine::Configuration();
    // Keyed assignment, so a repeated call replaces the factory instead of adding a second one.
    config.actorFactories["SpriteCharacter"] =
        [](const std::string& id, const engine::vn::ActorMetadata& metadata,
           engine::SceneObject* parent) -> std::shared_ptr<engine::vn::Actor>
    { return std::make_shared<Quillmere::SpriteCharacter>(id, metadata, parent); };
    config.actorFactories["SpriteBackground"] =
        [](const std::string& id, const engine::vn::ActorMetadata& metadata,
           engine::SceneObject* parent) -> std::shared_ptr<engine::vn::Actor>
    { return std::make_shared<Quillmere::SpriteBackground>(id, metadata, parent); };
    // This must stay the same text as the factory key above; the background pair below follows the
    // same rule.
    config.characterDefaults.implementation = "SpriteCharacter";
    config.characterDefaults.pathPrefix = "Characters";
    config.backgroundDefaults.implementation = "SpriteBackground";
    config.backgroundDefaults.pathPrefix = "Backgrounds";
    // Story lines print into the story's dialogue box; the backlog opens over the story.
    Quillmere::RegisterStoryPrinter();
    // The template list is a plain sequence, so the search keeps a repeated call from adding the
    // name twice.
    if (std::find(config.uiTemplates.begin(), config.uiTemplates.end(), "StoryBacklog") == config.uiTemplates.end())
        config.uiTemplates.push_back("StoryBacklog");

    Quillmere::Commands::RegisterStoryCommands(engine::vn::CommandRegistry::Instance());
    RegisterStoryUIComponents();

    // The hook asks the manager each time it is called, so it reports the state of that moment
    // rather than the one at registration.
    QeUIManager::Instance().Hooks().isStoryEngineInitialized = []
    { return QeQuillmereManager::Instance().p_isInitialized(); };
    LobbyStartSeams::InstallIlvenneStoryManager(QeIlvenneStoryManager::MakeLobbySeam());
    InstallStoryGuideSeams();
}
