// Every template the client ships (the built-in resources and every bundle the build packed from
// content/), loaded as the client loads it, and every reference it makes resolved as the client
// resolves it: the atlases and sprites its sprites name (and the frames of its sprite animations),
// its textures, the templates it includes or names as rows and parts, the sounds its buttons play,
// the fonts its labels force and the text keys its labels carry, in Korean and in English. A
// reference that does not resolve is a gap the player meets as an empty widget, a raw key or a
// silent button, and the client only logs it when the screen shows.

#include "app/ClientComponents.h"
#include "data/text/LocalizationDB.h"
#include "data/text/LocalizationData.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/sound/SoundBankText.h"
#include "engine/ui/UIAtlas.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundFx.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const fs::path kSource(VH_SOURCE_DIR);
const fs::path kBuild(VH_BINARY_DIR);

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The packed bundles: every bundle of the content server's folder (the one version folder the
// build wrote), which holds the shipped ones too.
std::vector<fs::path> PackedBundles()
{
    std::vector<fs::path> bundles;
    const fs::path server = kBuild / "content-server";
    if (!fs::is_directory(server))
        return bundles;
    for (const auto& version : fs::directory_iterator(server))
    {
        const fs::path android = version.path() / "Android";
        if (!fs::is_directory(android))
            continue;
        for (const auto& file : fs::directory_iterator(android))
            if (file.path().extension() == ".bundle")
                bundles.push_back(file.path());
    }
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// The components whose properties name other templates (rows, parts, pooled entries), by the
// property's key.
const std::map<std::string, std::vector<std::string>> kTemplateProperties = {
    {"QeUIScrollView", {"itemPrefab"}},
    {"PanelStatusIcon", {"templateStatusIcon"}},
    {"Ingame_EnemyInfo", {"templateStatus"}},
    {"Ingame_TreeNavigator", {"targetListTemplate"}},
};

// The components whose properties name a sound effect of the buttons' table, by the key.
const std::map<std::string, std::vector<std::string>> kSoundProperties = {
    {"TessTweenButton", {"onclickFXType"}},
    {"QeUIButton", {"sound"}},
};

// Whether the text holds a Hangul syllable: words of the Korean source that a label would show
// as they stand in every language.
bool HasHangul(const std::string& text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i)
    {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0)
            continue;
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (code >= 0xAC00 && code <= 0xD7A3)
            return true;
    }
    return false;
}

// One text row: its Korean and English texts.
struct TextRow
{
    std::string korean;
    std::string english;
};

class ShippedTemplatesTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        RegisterClientComponents();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        auto builtIns = std::make_shared<engine::DirectoryAssetSource>((kSource / "assets").string());
        QeResourceManager::Instance().AddBundle(builtIns);
        QeResourceManager::Instance().SetBuiltInResources(builtIns);
        sources.emplace_back("assets", builtIns);
        for (const fs::path& bundle : PackedBundles())
        {
            auto opened = engine::BundleAssetSource::Open(bundle);
            ASSERT_FALSE(opened.IsError()) << opened.ErrorMessage();
            QeResourceManager::Instance().AddBundle(opened.Value());
            sources.emplace_back(bundle.filename().string(), opened.Value());
        }
        ASSERT_GT(sources.size(), 3u) << "the build packs content/ into " << (kBuild / "content-server");
        ReadTexts();
        ReadSoundEvents();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    // The game text (LocalizationData) and the boot table the start screen carries before it.
    void ReadTexts()
    {
        auto game =
            QeResourceManager::Instance().LoadPrefab("LocalizationData.prefab", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(game, nullptr);
        LocalizationData data;
        ASSERT_TRUE(LocalizationData::ReadFromTemplate(*game, data));
        for (const LocalizationDataRawData& row : data.rawDataList)
            if (row.value.size() >= 2)
                texts.emplace(row.key, TextRow{row.value[0], row.value[1]});
        for (const LocalizationDataRawData& row :
             LocalizationDB::ParseTable(ReadFile(kSource / "assets/Text/StartGameText.txt")))
            if (row.value.size() >= 2)
                texts.emplace(row.key, TextRow{row.value[0], row.value[1]});
        ASSERT_GT(texts.size(), 100u);
    }

    // The events of every sound bank that ships.
    void ReadSoundEvents()
    {
        for (const auto& [label, source] : sources)
            for (const std::string& entry : source->Entries())
            {
                if (!entry.ends_with(".bytes") || entry.find("Sound/") == std::string::npos)
                    continue;
                auto loaded = QeResourceManager::Instance().Load(fs::path(entry).filename().string(),
                                                                 QeE_PRELOAD_TYPE::None, false);
                auto* text = dynamic_cast<engine::TextAsset*>(loaded.get());
                ASSERT_NE(text, nullptr) << entry;
                auto events = engine::sound::ParseSoundBank(text->Bytes());
                if (events.IsError())
                    continue; // the strings banks are no event banks
                for (const engine::sound::SoundBankEvent& event : events.Value())
                    soundEvents.insert(event.path);
            }
        ASSERT_FALSE(soundEvents.empty());
    }

    // Every template asset, by its entry and its source.
    std::vector<std::pair<std::string, std::string>> Templates() const
    {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& [label, source] : sources)
            for (const std::string& entry : source->Entries())
                if (entry.ends_with(".prefab"))
                    found.emplace_back(label, entry);
        return found;
    }

    bool HasAsset(const std::string& fileName) const
    {
        return QeResourceManager::Instance().IsExistResource(fileName);
    }

    bool HasTexture(const std::string& name) const
    {
        const std::string base = fs::path(name).filename().string();
        return HasAsset(base + ".png") || HasAsset(base + ".jpg") || HasAsset(base + ".jpeg");
    }

    static bool Named(const nlohmann::json& properties, const std::string& key, std::string& value)
    {
        if (!properties.is_object() || !properties.contains(key) || !properties[key].is_string())
            return false;
        value = properties[key].get<std::string>();
        return !value.empty();
    }

    // Checks one component's entry (or an override's) of the template at `where`.
    void CheckComponent(const std::string& type, const nlohmann::json& properties, const std::string& where,
                        std::set<std::string>& problems) const
    {
        std::string value;
        if (type == "UISprite" && Named(properties, "atlas", value))
        {
            const auto atlas = engine::ui::UIAtlasRegistry::Find(value);
            std::string sprite;
            if (atlas == nullptr)
                problems.insert(where + ": no atlas \"" + value + "\"");
            else if (Named(properties, "sprite", sprite) && atlas->GetSprite(sprite) == nullptr)
                problems.insert(where + ": no sprite \"" + sprite + "\" on the atlas \"" + value + "\"");
            lastSpriteAtlas = atlas;
        }
        // Components that name an atlas for sprites of theirs.
        if (((type == "QeUIAtlas" && Named(properties, "atlas", value)) ||
             (type == "PopUpControl" && Named(properties, "titleAtlas", value))) &&
            engine::ui::UIAtlasRegistry::Find(value) == nullptr)
            problems.insert(where + ": no atlas \"" + value + "\" (" + type + ")");
        if (type == "UISpriteAnimation" && Named(properties, "prefix", value))
        {
            bool framed = false;
            if (lastSpriteAtlas != nullptr)
                for (const std::string& name : lastSpriteAtlas->SpriteNames())
                    framed = framed || name.starts_with(value);
            if (!framed)
                problems.insert(where + ": no frames \"" + value + "*\" on the object's atlas");
        }
        if (type == "UITexture" && Named(properties, "texture", value) && !HasTexture(value))
            problems.insert(where + ": no texture \"" + value + "\"");
        if (type == "UILabel")
        {
            if (Named(properties, "text", value) && value[0] != '#' && HasHangul(value))
                problems.insert(where + ": the label's own text \"" + value +
                                "\" is Korean in every language (a text key, \"#" + value + "\", is looked up)");
            if (Named(properties, "text", value) && value[0] == '#')
            {
                const std::string key = value.substr(1);
                const auto row = texts.find(key);
                if (row == texts.end())
                    problems.insert(where + ": no text row \"" + key + "\"");
                else if (row->second.korean.empty() || row->second.english.empty())
                    problems.insert(where + ": the text row \"" + key + "\" lacks " +
                                    (row->second.korean.empty() ? "Korean" : "English"));
            }
            if (Named(properties, "font", value) && value != LocalizationDB::kTessFont &&
                value != LocalizationDB::kJapaneseFont && value != LocalizationDB::kGoogleFont &&
                value != LocalizationDB::kThaiFont)
                problems.insert(where + ": no font \"" + value + "\"");
        }
        if (auto named = kTemplateProperties.find(type); named != kTemplateProperties.end())
            for (const std::string& key : named->second)
                if (Named(properties, key, value) && engine::TemplateRegistry::Find(value) == nullptr)
                    problems.insert(where + ": no template \"" + value + "\" (" + type + "." + key + ")");
        if (auto sounds = kSoundProperties.find(type); sounds != kSoundProperties.end())
            for (const std::string& key : sounds->second)
                if (Named(properties, key, value))
                {
                    const auto fx = engine::Enum<QeE_SOUND_FX_TYPE>::FromName(value);
                    const QeSoundFxRow* row = fx ? QeSoundFx::FindRow(*fx) : nullptr;
                    if (row == nullptr)
                        problems.insert(where + ": no sound effect \"" + value + "\"");
                    else if (!soundEvents.contains(std::string(row->path)))
                        problems.insert(where + ": the sound \"" + value + "\" plays \"" +
                                        std::string(row->path) + "\", which no bank holds");
                }
    }

    void CheckNode(const engine::TemplateNode& node, const std::string& where,
                   std::set<std::string>& problems) const
    {
        const std::string path = where + "/" + node.name;
        if (!node.include.empty() && engine::TemplateRegistry::Find(node.include) == nullptr)
            problems.insert(path + ": no template \"" + node.include + "\" to include");
        lastSpriteAtlas = nullptr;
        for (const engine::TemplateComponent& component : node.components)
            CheckComponent(component.type, *component.properties, path, problems);
        for (const engine::TemplateOverride& change : node.overrides)
            CheckComponent(change.type, *change.properties, path + "/" + change.path, problems);
        for (const engine::TemplateNode& child : node.children)
            CheckNode(child, path, problems);
    }

    std::vector<std::pair<std::string, std::shared_ptr<engine::AssetSource>>> sources;
    std::map<std::string, TextRow> texts;
    std::set<std::string> soundEvents;
    mutable std::shared_ptr<const engine::ui::UIAtlas> lastSpriteAtlas;
};

TEST_F(ShippedTemplatesTest, EveryTemplateLoadsAndEveryReferenceItMakesResolves)
{
    const auto templates = Templates();
    ASSERT_GT(templates.size(), 150u);
    std::set<std::string> problems;
    for (const auto& [label, entry] : templates)
    {
        const std::string name = fs::path(entry).filename().string();
        auto loaded = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        if (loaded == nullptr)
        {
            problems.insert(label + ":" + entry + ": does not load");
            continue;
        }
        CheckNode(loaded->Root(), label + ":" + entry, problems);

        // A copy reads every component's properties: an unknown component or key, a bad value, an
        // override that matches nothing is logged on the first copy. Inactive, so nothing wakes.
        logs->Clear();
        engine::SceneObject* copy = loaded->Instantiate(nullptr, {.active = false});
        for (const engine::LogRecord& record : logs->Records())
            if (record.level >= engine::LogLevel::Warning)
                problems.insert(label + ":" + entry + ": " + record.text);
        engine::Destroy(copy);
        Step();
    }
    std::string listed;
    for (const std::string& problem : problems)
        listed += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << problems.size() << " references do not resolve:" << listed;
}

// The atlases code loads by their kind (QeResourceManager::LoadAtlas) come from a template of the
// kind's name that carries the atlas; sprites then name it.
TEST_F(ShippedTemplatesTest, EveryAtlasTheClientLoadsByKindHasItsTemplate)
{
    // Kinds that no code or table of this client loads by kind, with the reason.
    const std::map<QeE_ATLAS_TYPE, std::string> notLoaded = {
        {QeE_ATLAS_TYPE::Emoticon, "named by the chat's sprites"},
        {QeE_ATLAS_TYPE::EffectTotal, "the effects draw on EventEffect"},
        {QeE_ATLAS_TYPE::MiniMap, "the mini-map draws on IngameUI_2nd"},
        {QeE_ATLAS_TYPE::LobbyUI_2nd, "a lobby page still to come"},
        {QeE_ATLAS_TYPE::LobbyUI_3rd, "a lobby page still to come"},
        {QeE_ATLAS_TYPE::SeasonTitle, "the season pass's titles, still to come"},
        {QeE_ATLAS_TYPE::cutscene_atlas, "the story's cutscenes, still to come"},
    };
    for (QeE_ATLAS_TYPE kind : engine::Enum<QeE_ATLAS_TYPE>::Values())
    {
        if (kind == QeE_ATLAS_TYPE::None || kind == QeE_ATLAS_TYPE::Count || notLoaded.contains(kind))
            continue;
        const std::string name(engine::Enum<QeE_ATLAS_TYPE>::Name(kind));
        logs->Clear();
        IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(kind);
        ASSERT_NE(atlas, nullptr) << name << ": " << logs->Text();
        ASSERT_NE(atlas->Atlas(), nullptr) << name;
        EXPECT_EQ(atlas->Atlas()->Name(), name);
        EXPECT_FALSE(atlas->Atlas()->Sprites().empty()) << name;
    }
}

} // namespace
