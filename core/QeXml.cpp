/*
 * Loads, builds, queries and saves one pugixml document, and picks the rows of a game table out of
 * it. Loads and CreateRootNode work on a fresh Document held by shared_ptr, so nodes handed out
 * earlier keep their old tree alive rather than point into a replaced one. The lookups wrap
 * pugixml nodes together with that pointer. Both table readers go through TableChildren, which
 * finds the root with GetRootChild and drops children by HoldsComment. Load reports a parse
 * failure through its result, LoadXml through an exception.
 */
#include "core/QeXml.h"

#include "core/QeLogger.h"
#include "engine/assets/TextAsset.h"
#include "engine/text/Format.h"

#include <array>
#include <sstream>

namespace
{
// The text of a parse result: the reason, and where in the text it was found when it is about the
// text rather than the file.
std::string ErrorText(const pugi::xml_parse_result& result)
{
    std::string text = result.description();
    switch (result.status)
    {
    case pugi::status_file_not_found:
    case pugi::status_io_error:
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
        return text;
    default:
        return text + " (offset " + std::to_string(result.offset) + ")";
    }
}

// One reader shared by all QeXml objects. As a local static it is made on first use, so it can be
// installed even while other globals are still being constructed.
QeXml::ResourceReader& Reader()
{
    static QeXml::ResourceReader reader;
    return reader;
}

void ReportLoadError(std::string_view fileName, const std::string& error)
{
    QeLogger::LogError("xml load error : " + std::string(fileName));
    QeLogger::LogError(error);
}

// A comment (or, as its markup would show, a CDATA section holding a comment's delimiters)
// anywhere in the subtree of `node`, the node itself included. Iterative, so that a deeply nested
// row cannot exhaust the stack.
bool HoldsComment(pugi::xml_node node)
{
    auto isComment = [](pugi::xml_node n)
    {
        if (n.type() == pugi::node_comment)
            return true;
        // Either delimiter alone is enough; the section need not hold a complete comment.
        if (n.type() == pugi::node_cdata)
        {
            const std::string_view value = n.value();
            return value.find("<!--") != std::string_view::npos ||
                   value.find("-->") != std::string_view::npos;
        }
        return false;
    };
    // Depth-first in document order: down to the first child, else on to the next sibling, else up
    // until an ancestor has one. For a row with children a and b, where a holds c, the visits are
    // row, a, c, b.
    pugi::xml_node current = node;
    while (current)
    {
        if (isComment(current))
            return true;
        if (pugi::xml_node child = current.first_child())
        {
            current = child;
            continue;
        }
        // The climb ends at `node` before its own siblings are looked at; otherwise a comment in a
        // later row would count against this one.
        while (current != node && !current.next_sibling())
            current = current.parent();
        if (current == node)
            return false;
        current = current.next_sibling();
    }
    return false;
}
} // namespace

void QeXml::SetResourceReader(ResourceReader reader)
{
    Reader() = std::move(reader);
}

bool QeXml::Load(std::string_view strFileName, bool bLoadResMgr)
{
    auto document = std::make_shared<qe_xml_detail::Document>();
    pugi::xml_parse_result result;
    if (bLoadResMgr)
    {
        // Calling an empty std::function throws, so the reader is tested first and its absence is
        // handled like a missing asset.
        std::shared_ptr<engine::TextAsset> asset = Reader() ? Reader()(strFileName) : nullptr;
        if (asset == nullptr)
        {
            _doc.reset();
            ReportLoadError(strFileName, "the resource manager holds no text asset of that name");
            return false;
        }
        // load_buffer parses its own copy of the bytes, so the tree does not need the asset after
        // this block.
        result = document->doc.load_buffer(asset->Bytes().data(), asset->Bytes().size(),
                                           qe_xml_detail::kParseOptions, pugi::encoding_auto);
    }
    else
        result = document->doc.load_file(std::string(strFileName).c_str(), qe_xml_detail::kParseOptions,
                                         pugi::encoding_auto);
    // Has to come before the check below: a failed parse leaves its partial tree in _doc, while
    // the missing-asset branch above resets it, and callers tell the two apart by IsLoad().
    _doc = std::move(document);
    if (!result)
    {
        ReportLoadError(strFileName, ErrorText(result));
        return false;
    }
    return true;
}

void QeXml::LoadXml(std::string_view strXml)
{
    // A new Document instead of a reload into the old one, because reloading would destroy nodes
    // that existing wrappers still point to.
    _doc = std::make_shared<qe_xml_detail::Document>();
    // The text is read as UTF-8 whatever encoding its declaration names; the two file and asset
    // loads detect the encoding instead.
    pugi::xml_parse_result result = _doc->doc.load_buffer(strXml.data(), strXml.size(),
                                                          qe_xml_detail::kParseOptions, pugi::encoding_utf8);
    if (!result)
        throw QeXmlError("the XML text is not well-formed: " + ErrorText(result));
}

QeXmlNode QeXml::CreateRootNode(std::string_view strNodeName)
{
    _doc = std::make_shared<qe_xml_detail::Document>();
    // Appended before the root element, since the declaration has to be the first thing in the
    // written file. pugixml adds a declaration of its own on saving only when the tree has none,
    // so the file gets just this one.
    pugi::xml_node declaration = _doc->doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("yes");
    return QeXmlNode(_doc, _doc->doc.append_child(std::string(strNodeName).c_str()));
}

bool QeXml::Save(const std::string& strFileName) const
{
    if (!_doc)
    {
        QeLogger::LogError("[Xml] Save " + strFileName + ": no document is loaded");
        return false;
    }
    if (!_doc->doc.save_file(strFileName.c_str(), "\t", pugi::format_default, pugi::encoding_utf8))
    {
        QeLogger::LogError("[Xml] Save " + strFileName + ": the file cannot be written");
        return false;
    }
    return true;
}

std::string QeXml::p_InnerXml() const
{
    if (!_doc)
        return std::string();
    std::ostringstream out;
    // Prints what the tree holds and, unlike save_file, adds no declaration.
    _doc->doc.print(out, "", pugi::format_raw);
    return out.str();
}

std::optional<QeXmlNode> QeXml::GetRootChild(std::string_view strNodeName) const
{
    if (!_doc)
        return std::nullopt;
    try
    {
        // select_node answers the first match in document order. The wrapper's constructor drops a
        // node that is no element, so no match, a text node and an attribute all end as a wrapper
        // without element.
        return QeXmlNode(_doc, _doc->doc.select_node(std::string(strNodeName).c_str()).node());
    }
    catch (const pugi::xpath_exception& error)
    {
        QeLogger::LogError("[Xml] GetRootChild: \"{0}\" is not an XPath expression: {1}", strNodeName,
                           error.what());
        // Not nullopt, which is kept for "no document"; a bad expression looks to the caller like
        // one that matched nothing.
        return QeXmlNode(_doc, pugi::xml_node());
    }
}

std::optional<std::vector<pugi::xml_node>> QeXml::TableChildren(std::string_view rootType,
                                                                QeXmlNode& root) const
{
    std::optional<QeXmlNode> found = GetRootChild(rootType);
    if (!found || !found->HasElement())
    {
        QeLogger::LogError("[Xml] GetAllChildData: the document has no root element \"{0}\"", rootType);
        return std::nullopt;
    }
    // Handed back so that the format reader can look rows up by name under the same root without a
    // second XPath search. It is left untouched when nullopt is returned.
    root = *found;
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : root.p_xmlElement().children())
    {
        if (!HoldsComment(child))
            children.push_back(child);
    }
    return children;
}

std::vector<QeXmlNode> QeXml::GetAllChildData(std::string_view rootType) const
{
    QeXmlNode root;
    std::vector<QeXmlNode> rows;
    if (auto children = TableChildren(rootType, root))
    {
        rows.reserve(children->size());
        for (pugi::xml_node child : *children)
            rows.emplace_back(_doc, child);
    }
    return rows;
}

// With nodeType "Id" and nodeFormat "Item_{0}", a child whose Id is 7 gives the name "Item_7", and
// the row added is the root's first child of that name, which need not be the child the Id was
// read from.
std::vector<QeXmlNode> QeXml::GetAllChildData(std::string_view rootType, std::string_view nodeType,
                                              std::string_view nodeFormat) const
{
    QeXmlNode root;
    std::vector<QeXmlNode> rows;
    auto children = TableChildren(rootType, root);
    if (!children)
        return rows;
    // pugixml takes zero-terminated names, which a string_view does not promise, so the copy is
    // made once ahead of the loop.
    const std::string attributeName(nodeType);
    for (pugi::xml_node child : *children)
    {
        // A child that is no element (text between the rows) has no attributes either.
        pugi::xml_attribute key = child.attribute(attributeName.c_str());
        if (!key)
        {
            QeLogger::LogError("[DataLoad] Error 1 !!!  Not found NodeData   rootType - {0}, nodeType - {1}",
                               rootType, nodeType);
            continue;
        }
        const std::array<engine::FormatArg, 1> args{engine::FormatArg(key.value())};
        std::string error;
        std::optional<std::string> name = engine::TryFormatList(nodeFormat, args, &error);
        if (!name)
        {
            QeLogger::LogError("[Xml] GetAllChildData: the row-name format \"{0}\" does not format: {1}",
                               nodeFormat, error);
            // The same format serves each row, so a failure ends the read, with the rows gathered
            // so far, instead of logging again for the rest.
            return rows;
        }
        // The row is looked up by its element name, not through XPath: the name is built from data
        // and must not be read as an expression.
        std::optional<QeXmlNode> row = root.GetChildByName(*name);
        if (!row)
        {
            QeLogger::LogError("[DataLoad] Error 2 !!! Not found NodeData   nodeType - {0}, formatType - {1}",
                               nodeType, *name);
            continue;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}
