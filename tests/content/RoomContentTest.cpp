// The decorated rooms' content: every avatar row depicts a skin of a character and has its model
// with the motions the avatars play, and every background, furniture and avatar has the pictures
// its goods resource asks for.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

std::string Read(const std::string& path)
{
    // A file that can't be opened gives an empty string here, not an error. The callers notice it
    // later: LoadTable's expectation fails on empty text, and the JSON parser throws on it.
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(std::string(VH_SOURCE_DIR) + "/" + path);
}

// The rows of a table: the root's children, each read by its attributes.
std::vector<pugi::xml_node> Rows(const pugi::xml_document& table)
{
    // The nodes are handles into the document and own nothing, so the table must outlive the
    // returned rows. Both tests keep it in a named local for that reason.
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : table.document_element().children())
        if (row.type() == pugi::node_element)
            rows.push_back(row);
    return rows;
}

pugi::xml_document LoadTable(const std::string& path)
{
    pugi::xml_document table;
    // A failed parse is recorded but does not stop the test: the caller gets a document without
    // usable rows, and its minimum row count then fails as well.
    EXPECT_TRUE(table.load_string(Read(path).c_str())) << path;
    return table;
}

bool AllDigits(std::string_view text, size_t count)
{
    // Empty text with a count of 0 passes, so a caller that takes the count from the text itself
    // must also rule out empty text.
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The emotion an avatar's line ends in: "Interact_[talk_]{code}_[{partner}_]{nn}_{Emotion}", or
// none when the key is no line of that avatar.
std::optional<std::string> LineEmotion(std::string_view key, const std::string& code)
{
    // With code "00012", the key "Interact_talk_00012_00034_01_Happy" is cut down to
    // "00034_01_Happy", splits into "00034", "01" and "Happy", and gives "Happy". Without a
    // partner, "Interact_00012_01_Happy" leaves "01" and "Happy".
    const std::string_view prefix = "Interact_";
    if (!key.starts_with(prefix))
        return std::nullopt;
    key.remove_prefix(prefix.size());
    if (key.starts_with("talk_"))
        key.remove_prefix(5);
    // The underscore belongs to the match, so that code "00012" does not claim a key whose number
    // merely begins with those digits.
    if (!key.starts_with(code + "_"))
        return std::nullopt;
    key.remove_prefix(code.size() + 1);
    std::vector<std::string_view> parts;
    // Empty pieces are kept, so a doubled underscore changes the count or fails the digit checks.
    // The last piece is pushed before the loop ends, so parts holds at least one entry.
    for (size_t start = 0;;)
    {
        const size_t end = key.find('_', start);
        parts.push_back(
            key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const bool partnered = parts.size() == 3 && AllDigits(parts[0], 5) && AllDigits(parts[1], 2);
    const bool alone = parts.size() == 2 && AllDigits(parts[0], 2);
    if (!partnered && !alone)
        return std::nullopt;
    const std::string_view emotion = parts.back();
    // all_of accepts an empty range, hence the separate test for a key that ends in an underscore.
    // The cast is needed because isalpha is undefined for negative char values.
    if (emotion.empty() || !std::all_of(emotion.begin(), emotion.end(),
                                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return std::string(emotion);
}

// Every key of the text table.
std::vector<std::string> TextKeys()
{
    std::vector<std::string> keys;
    // The type is spelled out as std::function because the lambda calls itself by name, which an
    // auto variable would not allow.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node)
    {
        if (node.is_object())
        {
            if (node.contains("key") && node["key"].is_string() && node.contains("value"))
                keys.push_back(node["key"].get<std::string>());
            // The walk goes on below an object whose key was just taken, so entries are found at
            // whatever depth they are nested.
            for (const auto& item : node.items())
                walk(item.value());
        }
        else if (node.is_array())
            for (const auto& item : node)
                walk(item);
    };
    walk(nlohmann::json::parse(Read("content/common/Text/LocalizationData.prefab")));
    return keys;
}

std::string Padded(const std::string& code)
{
    // "42" becomes "00042", while five or more digits stay as they are. The size test comes first
    // because the unsigned subtraction would wrap around for longer codes.
    return std::string(code.size() < 5 ? 5 - code.size() : 0, '0') + code;
}

std::set<std::string> StateNames(const nlohmann::json& model)
{
    // States of all layers and all Animator components go into one set, so a motion counts as
    // present whichever layer holds it.
    std::set<std::string> names;
    for (const auto& component : model["components"])
        if (component["type"] == "Animator")
            for (const auto& layer : component["layers"])
                for (const auto& state : layer["states"])
                    names.insert(state["name"].get<std::string>());
    return names;
}

TEST(RoomContentTest, EveryAvatarDepictsASkinAndHasItsModelWithEveryMotion)
{
    std::set<int> skins;
    const nlohmann::json characters = nlohmann::json::parse(Read("content/server/metaData/character.json"));
    for (const auto& character : characters["characters"])
        for (const auto& skin : character["acs"])
            skins.insert(skin.get<int>());

    const pugi::xml_document avatars = LoadTable("content/tables/Tables/AvatarTypeData.xml");
    const std::vector<std::string> keys = TextKeys();
    int rows = 0;
    for (const pugi::xml_node& row : Rows(avatars))
    {
        ++rows;
        const std::string code = row.attribute("Code").value();
        // This has to precede stoi, which throws on text without a leading number. Being an
        // assertion, it ends the whole test at the first bad row.
        ASSERT_TRUE(AllDigits(code, code.size()) && !code.empty()) << row.name();
        // The comparison is by number, so leading zeros in the code make no difference; only file
        // names and text keys need the padded form.
        EXPECT_TRUE(skins.contains(std::stoi(code))) << "avatar " << code << " depicts no skin";
        const std::string model = "content/lobby/Room/SD_" + Padded(code) + ".prefab";
        ASSERT_TRUE(Exists(model)) << model;
        const nlohmann::json parsed = nlohmann::json::parse(Read(model));
        const std::set<std::string> states = StateNames(parsed);
        for (const char* motion : {"idle", "special", "walk", "choice", "falling", "landing", "sleep_falling",
                                   "sleep_landing", "emotion_Default"})
            EXPECT_TRUE(states.contains(motion)) << model << " lacks " << motion;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" +
                           std::string(row.attribute("Texture").value()) + ".png"))
            << code;
        // Every emotion its lines name is a state of its model.
        int lines = 0;
        // Keys use the padded code, as the model's file name does. A line ending in "Happy"
        // requires the state "emotion_Happy".
        for (const std::string& key : keys)
            if (const auto emotion = LineEmotion(key, Padded(code)))
            {
                ++lines;
                EXPECT_TRUE(states.contains("emotion_" + *emotion)) << model << ": " << *emotion;
            }
        // Without this count, an avatar that no key matches would pass, since the loop above would
        // have checked nothing.
        EXPECT_GT(lines, 0) << "avatar " << code << " says nothing";
    }
    // Guards against a table that parses but holds hardly any rows, for which the loop would pass
    // unnoticed.
    EXPECT_GE(rows, 3);
}

TEST(RoomContentTest, EveryBackgroundAndFurnitureHasItsPictureAndThumbnail)
{
    int found = 0;
    const pugi::xml_document backgrounds = LoadTable("content/tables/Tables/BackgroundTypeData.xml");
    for (const pugi::xml_node& row : Rows(backgrounds))
    {
        // The profile cards' backgrounds share the table; the rooms' are named "BG_".
        if (!std::string_view(row.attribute("BackgroundType").value()).starts_with("BG_"))
            continue;
        const std::string look = row.attribute("Texture").value();
        // An empty name would still form a path, "GoodsTex_.png", and the failure would not tell
        // which row caused it.
        ASSERT_FALSE(look.empty()) << row.name();
        ++found;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_" + look + ".png")) << look;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" + look + ".png")) << look;
    }
    EXPECT_GE(found, 3);

    // The counter is shared by both halves and must restart, or the backgrounds would count
    // towards the furniture's minimum.
    found = 0;
    const pugi::xml_document furniture = LoadTable("content/tables/Tables/FurnitureData.xml");
    for (const pugi::xml_node& row : Rows(furniture))
    {
        const std::string code = row.attribute("Code").value();
        ASSERT_FALSE(code.empty()) << row.name();
        ++found;
        // The picture's name joins type and code, while the thumbnail's uses the code alone: type
        // "Bed" with code "7" needs "Bed7.png" and "GoodsTex_Thum_7.png".
        EXPECT_TRUE(
            Exists("content/lobby/Room/" + std::string(row.attribute("Type").value()) + code + ".png"))
            << code;
        EXPECT_TRUE(Exists("content/lobby/Room/GoodsTex_Thum_" + code + ".png")) << code;
    }
    EXPECT_GE(found, 4);
}

} // namespace
