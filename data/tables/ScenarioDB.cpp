/*
 * Turns the built-in scenario XML files into ScenarioInfo entries and finds them by id.
 * LoadBuiltIn calls Load for each file, which fetches the text asset and hands it to Parse. A
 * failure at any step throws, so one bad file means no table at all. Scene name, goal and
 * description are localised during parsing, so a language change shows only after loading again.
 */
#include "data/tables/ScenarioDB.h"

#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/text/Format.h"
#include "resources/QeResourceManager.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace Varnholt::Model
{

namespace
{

// Drops the two characters backslash and n and puts nothing in their place, so the text on either
// side joins up. Real line feeds stay, and so does a lone backslash at the very end.
std::string RemoveEscapedLineBreaks(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            // Steps onto the n; the loop's own increment then passes it.
            ++i;
            continue;
        }
        cleaned += text[i];
    }
    return cleaned;
}

QeXmlNode FirstElement(const QeXml& xml, std::string_view name)
{
    // The "//" prefix is XPath for any depth, so the element need not be a direct child of the
    // root.
    std::optional<QeXmlNode> node = xml.GetRootChild("//" + std::string(name));
    if (!node || !node->HasElement())
        throw std::runtime_error("the scenario has no " + std::string(name) + " element");
    return *node;
}

std::string RequiredAttribute(const QeXmlNode& node, std::string_view element, std::string_view attribute)
{
    std::optional<std::string> text = node.AttributeText(attribute);
    if (!text)
        throw std::runtime_error("the scenario's " + std::string(element) + " has no " + std::string(attribute));
    return *text;
}

std::string OuterXml(const QeXmlNode& node)
{
    std::ostringstream out;
    // format_raw adds no indentation or line breaks of its own to the body.
    node.p_xmlElement().print(out, "", pugi::format_raw);
    return out.str();
}

} // namespace

ScenarioDB ScenarioDB::LoadBuiltIn()
{
    ScenarioDB table;
    for (std::string_view file : kFiles)
        table._scenarioList.push_back(Load(file));
    return table;
}

ScenarioInfo ScenarioDB::Load(std::string_view filename)
{
    const std::string name(filename);
    // The cast gives null both for a missing resource and for one that is not a text asset, so
    // both end in the error below.
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(
        QeResourceManager::Instance().Load(name + ".xml", QeE_PRELOAD_TYPE::None, true));
    if (asset == nullptr)
    {
        QeLogger::LogError("[ScenarioDB.Load] {0} File is not Exist!!", name);
        throw std::runtime_error("the scenario file " + name + ".xml is missing");
    }
    return Parse(*asset);
}

ScenarioInfo ScenarioDB::Parse(const engine::TextAsset& asset)
{
    return Parse(asset.Text());
}

ScenarioInfo ScenarioDB::Parse(std::string_view text)
{
    QeXml xml;
    // The pairs go before parsing, so attributes and the contents body are cleaned alike.
    xml.LoadXml(RemoveEscapedLineBreaks(text));
    const QeXmlNode scene = FirstElement(xml, "scene");
    const QeXmlNode summary = FirstElement(xml, "summary");
    const QeXmlNode contents = FirstElement(xml, "contents");

    ScenarioInfo info;
    info.id = RequiredAttribute(scene, "scene", "id");
    const std::string name = RequiredAttribute(scene, "scene", "name");
    const std::string goal = RequiredAttribute(summary, "summary", "goal");
    const std::string desc = RequiredAttribute(summary, "summary", "desc");
    info.sceneName = LocalizationDB::Dynamic(name);
    info.goal = LocalizationDB::Dynamic(goal);
    info.desc = LocalizationDB::Dynamic(desc);
    info.data = OuterXml(contents);
    return info;
}

const ScenarioInfo* ScenarioDB::GetScenario(int32_t id) const
{
    // 7 becomes "00007" and 123456 stays as it is. A file whose id is written "7" is therefore
    // found only through the text overload.
    return GetScenario(engine::Format("{0:00000}", id));
}

// Compares text, not numbers, so leading zeros count. The result points into _scenarioList and
// lives no longer than this table.
const ScenarioInfo* ScenarioDB::GetScenario(std::string_view id) const
{
    for (const ScenarioInfo& info : _scenarioList)
    {
        if (info.id == id)
            return &info;
    }
    return nullptr;
}

} // namespace Varnholt::Model
