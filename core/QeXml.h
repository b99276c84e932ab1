#pragma once

#include "core/QeXmlNode.h"

namespace engine
{
class TextAsset;
}

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One XML document, loaded from a text asset of the resource manager or from a file, with XPath 1.0
// lookups and the row reader the XML game tables share. Each load replaces the document; wrappers of
// an earlier document keep it alive. Only the five predefined entities and character references are
// expanded: a document type declaration is skipped and nothing it declares is ever fetched or
// expanded, so a table cannot pull in other files. Main thread only (text assets come from the
// resource manager).
class QeXml
{
public:
    // Where a load with bLoadResMgr finds its text assets. The resource manager installs itself as
    // the reader when it is made; with no reader, such a load finds no asset.
    using ResourceReader = std::function<std::shared_ptr<engine::TextAsset>(std::string_view name)>;
    static void SetResourceReader(ResourceReader reader);

    // Replaces the document. With bLoadResMgr, parses the text asset named strFileName from the
    // resource manager (QeResourceManager::Load(strFileName, None, true)); otherwise the file at that
    // path. True when it parsed. A parse or file error logs "xml load error : " + strFileName, then
    // the error's text, and answers false; the document then holds what was parsed before the error
    // and IsLoad() is true. A text asset the resource manager does not hold answers false with the
    // same two lines and leaves no document (IsLoad() false), so a caller for which a missing asset
    // is fatal can tell it from a malformed one.
    [[nodiscard]] bool Load(std::string_view strFileName, bool bLoadResMgr);
    // Replaces the document with one parsed from the text; throws QeXmlError (after replacing it)
    // when the text is not well-formed.
    void LoadXml(std::string_view strXml);
    // Replaces the document with a new one holding the declaration (version "1.0", encoding "UTF-8",
    // standalone "yes") and one root element of that name; answers the root.
    QeXmlNode CreateRootNode(std::string_view strNodeName);
    // Writes the document, indented with tabs, as UTF-8. False (logged) without a document or when
    // the file cannot be written.
    [[nodiscard]] bool Save(const std::string& strFileName) const;

    bool IsLoad() const { return _doc != nullptr; }
    // The document's markup without indentation; empty without a document.
    std::string p_InnerXml() const;

    // None without a document; otherwise the first node the XPath expression selects from the
    // document (a plain name selects the root element of that name), as a wrapper without element
    // when that is no element or nothing matches (or the expression is malformed, logged).
    std::optional<QeXmlNode> GetRootChild(std::string_view strNodeName) const;

    // The children of the root element named rootType, in document order, leaving out comments and
    // any child that holds a comment anywhere inside it; a child that is no element comes as a
    // wrapper without element. Empty (logged) when there is no such root element.
    std::vector<QeXmlNode> GetAllChildData(std::string_view rootType) const;

    // The table reader. For each child of the root rootType, skipped as above: reads its attribute
    // nodeType; when absent logs "[DataLoad] Error 1 !!!  Not found NodeData   rootType - {0}, nodeType
    // - {1}" and goes on; otherwise builds the name nodeFormat with the attribute's text in place of
    // {0} and adds the first child element of the root of that name, or logs "[DataLoad] Error 2 !!!
    // Not found NodeData   nodeType - {0}, formatType - {1}" when there is none. When two rows share
    // a name, the first comes back for both. Empty (logged) when there is no such root element.
    std::vector<QeXmlNode> GetAllChildData(std::string_view rootType, std::string_view nodeType,
                                           std::string_view nodeFormat) const;

private:
    // The children of the root as the two readers walk them; none (logged) without that root.
    std::optional<std::vector<pugi::xml_node>> TableChildren(std::string_view rootType,
                                                             QeXmlNode& root) const;

    std::shared_ptr<qe_xml_detail::Document> _doc;
};
