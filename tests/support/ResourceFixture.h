#pragma once

#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "resources/QeResourceManager.h"
#include "support/TestWorld.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// A fresh world with a fresh, initialised resource manager and a memory "bundle" to fill; call
// Register() once the bundle holds what the test needs.
class ResourceFixture : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeResourceManager::ResetInstanceForTests();
        Resources().Init();
        bundle = std::make_shared<engine::MemoryAssetSource>("bundleA");
    }
    void TearDown() override
    {
        engine::EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    static QeResourceManager& Resources() { return QeResourceManager::Instance(); }

    // A template built in code; the root is named after the entry's base name.
    std::shared_ptr<engine::ObjectTemplate> AddTemplate(const std::string& entry,
                                                        nlohmann::json root = nlohmann::json::object())
    {
        if (!root.contains("name"))
            root["name"] = QeResourceManager::BaseName(entry);
        auto made = engine::ObjectTemplateFromJson(entry.substr(entry.rfind('/') + 1), root);
        bundle->AddAsset(entry, made);
        return made;
    }
    static std::shared_ptr<engine::TextureAsset> MakeTexture(const std::string& name, int width = 2,
                                                             int height = 2)
    {
        engine::Texture2D texture{name, width, height,
                                  std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
        return std::make_shared<engine::TextureAsset>(std::move(texture));
    }
    std::shared_ptr<engine::TextureAsset> AddTexture(const std::string& entry, int width = 2, int height = 2)
    {
        auto texture = MakeTexture(entry.substr(entry.rfind('/') + 1), width, height);
        bundle->AddAsset(entry, texture);
        return texture;
    }
    void Register() { Resources().AddBundle(bundle); }

    // Makes a test component nameable in templates (registrations outlive the world).
    template <class T> static void RegisterComponentType(const char* name)
    {
        if (!engine::ComponentFactory::Contains(name))
            (void)engine::ComponentFactory::Register<T>(name);
    }

    std::shared_ptr<engine::MemoryAssetSource> bundle;
};
