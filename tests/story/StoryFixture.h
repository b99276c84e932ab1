#pragma once

#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Script.h"
#include "engine/vn/Services.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "story/QeCollectionStoryManager.h"
#include "story/QeIlvenneStoryManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"
#include "story/host/QeStoryEngineSetup.h"
#include "story/ui/StoryTextComponents.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// A world with the resource manager, a memory bundle for the story scripts and pictures, the
// sound manager on a recording engine and the story engine's registrations; the story managers
// start fresh in the lobby scene.
class StoryFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        ResetStory();
        RegisterStoryEngine();
        AddStoryDialogue();
        // Lines are shown at once unless a test slows them.
        engine::vn::Engine::Configuration().printSpeed = 1.0;
        sound = std::make_unique<SoundRig>(world);
        sound->Engine().AddEvent("event:/AMB/Lobby");
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);
    }
    void TearDown() override
    {
        engine::vn::Engine::Destroy();
        engine::vn::Engine::ResetConfiguration();
        sound.reset();
        ResetStory();
        LocalizationDB::ResetForTests();
        ResourceFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }
    static void ResetStory()
    {
        QeQuillmereManager::ResetInstanceForTests();
        QeTutorialStoryManager::ResetInstanceForTests();
        QeCollectionStoryManager::ResetInstanceForTests();
        QeIlvenneStoryManager::ResetInstanceForTests();
    }

    // A bundle of its own per asset: the resource manager indexes a bundle when it is added.
    static void AddScript(const std::string& name, const std::string& text)
    {
        auto source = std::make_shared<engine::MemoryAssetSource>("script_" + name);
        source->AddAsset(name + ".quil", std::make_shared<engine::TextAsset>(
                                             name + ".quil", std::vector<uint8_t>(text.begin(), text.end())));
        QeResourceManager::Instance().AddBundle(source);
    }
    static void AddPicture(const std::string& name)
    {
        auto source = std::make_shared<engine::MemoryAssetSource>("picture_" + name);
        source->AddAsset(name + ".png", MakeTexture(name));
        QeResourceManager::Instance().AddBundle(source);
    }
    // The story's own dialogue boxes, backlog and their pictures, as the story bundle ships them.
    static void AddStoryDialogue()
    {
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterStoryTextComponents();
        auto source = std::make_shared<engine::MemoryAssetSource>("story_dialogue");
        for (const char* name :
             {"Dialogue", "FrameLessDialogue", "StoryInputIndicator", "StoryBacklog", "StoryBacklogMessage"})
        {
            std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/story/Dialogue/" + name + ".prefab");
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            source->AddAsset(std::string(name) + ".prefab",
                             engine::ParseObjectTemplate(std::string(name) + ".prefab", bytes));
        }
        for (const char* picture :
             {"IlvenneStory_Name_Back", "IlvenneStory_Dialogue_Full", "IlvenneStory_Dialogue_Input_Icon"})
            source->AddAsset(std::string(picture) + ".png", MakeTexture(picture));
        QeResourceManager::Instance().AddBundle(source);
    }
    // Text rows for every language: key, then the text.
    // The first call loads them as the boot table (the text store is empty in tests).
    static void AddTexts(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        std::string table;
        for (const auto& [key, text] : rows)
        {
            table += key;
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + text;
            table += "\n";
        }
        if (LocalizationDB::Count() == 0)
            LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>(
                "StoryTexts.txt", std::vector<uint8_t>(table.begin(), table.end())));
        else
            LocalizationDB::Merge(table);
    }

    static QeQuillmereManager& Host() { return QeQuillmereManager::Instance(); }
    static engine::vn::ScriptPlayer* Player()
    {
        return engine::vn::Engine::GetService<engine::vn::ScriptPlayer>();
    }
    static engine::vn::TextPrinterActor* Printer()
    {
        auto* printers = engine::vn::Engine::GetService<engine::vn::TextPrinterManager>();
        return printers != nullptr ? printers->GetDefaultPrinter() : nullptr;
    }
    static engine::vn::Actor* Character(const std::string& id)
    {
        auto* characters = engine::vn::Engine::GetService<engine::vn::CharacterManager>();
        return characters != nullptr ? characters->GetActor(id) : nullptr;
    }
    static engine::vn::Actor* Background(const std::string& id)
    {
        auto* backgrounds = engine::vn::Engine::GetService<engine::vn::BackgroundManager>();
        return backgrounds != nullptr ? backgrounds->GetActor(id) : nullptr;
    }
    // Plays a script on the host as a lobby tutorial story and lets the engine come up.
    void PlayOnHost(const std::string& name, const std::string& text, bool isEndDestroy = true)
    {
        Host().StartStory(engine::vn::Script::FromText(name, text), QeE_StoryType::LOBBY_TUTORIAL_STORY,
                          nullptr, nullptr, isEndDestroy, {});
        UntilPlaying(name);
    }
    // Frames until the engine is up, its state reset and the script's first line played.
    // With a name: until that script plays (the player keeps the last script between stories).
    void UntilPlaying(const std::string& name = {})
    {
        auto playing = [&name]
        {
            engine::vn::ScriptPlayer* player = Player();
            return player != nullptr && player->PlayedIndex() >= 0 &&
                   (name.empty() || player->PlayedScriptName() == name);
        };
        for (int i = 0; i < 6 && !playing(); ++i)
            Step();
    }

    bool LobbyMusicPlays() const
    {
        const auto playing = sound->Engine().Playing();
        return std::any_of(playing.begin(), playing.end(),
                           [](const auto& instance) { return instance.path == "event:/AMB/Lobby"; });
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> sound;
};
