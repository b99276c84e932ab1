#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

void CollectCommonSprites(const nlohmann::json& node, const std::string& file,
                          std::set<std::pair<std::string, std::string>>& out)
{
    if (node.is_object())
    {
        // A sprite without a name is named by code when it shows.
        if (node.value("type", "") == "UISprite" && node.value("atlas", "") == "Common" &&
            !node.value("sprite", "").empty())
            out.emplace(node["sprite"].get<std::string>(), file);
        for (const auto& [key, value] : node.items())
            CollectCommonSprites(value, file, out);
    }
    else if (node.is_array())
        for (const auto& value : node)
            CollectCommonSprites(value, file, out);
}

// A sprite named on the shared atlas but missing from it draws nothing: the screen shows a gap
// and the screen dump leaves the widget out. tools/make-atlases.py adds what is missing.
TEST(CommonAtlas, HoldsEverySpriteThatATemplateNamesOnIt)
{
    const fs::path root(VH_SOURCE_DIR);
    const nlohmann::json described = Read(root / "assets/UI/Common.atlas");
    std::set<std::string> atlas;
    for (const auto& sprite : described.at("sprites"))
        EXPECT_TRUE(atlas.insert(sprite.at("name").get<std::string>()).second) << sprite.at("name");

    std::set<std::pair<std::string, std::string>> named;
    for (const char* folder : {"content", "assets"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".prefab")
                CollectCommonSprites(Read(entry.path()), fs::relative(entry.path(), root).string(), named);
    ASSERT_FALSE(named.empty());
    for (const auto& [sprite, file] : named)
        EXPECT_TRUE(atlas.contains(sprite))
            << sprite << " of " << file << " is not on the Common atlas (run tools/make-atlases.py)";
}

} // namespace
