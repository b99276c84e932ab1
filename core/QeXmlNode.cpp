/*
 * Wraps one element of a shared document for reading and editing, and converts attribute text to
 * bool, float and vectors. The wrapper keeps the document alive through a shared_ptr, but its
 * element can still be removed through another wrapper. For that the document counts removals, and
 * p_xmlElement compares this count with the one it last saw before handing out the element, so
 * methods must go through it rather than use _xmlElement directly. Code that removes nodes has to
 * raise the count first. Attribute reads meet in AttributeText, and their numbers in ParseFloat.
 */
#include "core/QeXmlNode.h"

#include "core/QeLogger.h"
#include "engine/text/TitleCase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace
{
// The white space the invariant number format accepts around a number.
constexpr std::string_view kNumberSpace = " \t\n\v\f\r";

std::string Print(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------------

bool qe_xml_detail::Document::Contains(pugi::xml_node node) const
{
    // Iterative, so that a deeply nested document cannot exhaust the stack.
    pugi::xml_node current = doc.first_child();
    // Depth-first walk over the whole document. It compares handles only and reads nothing through
    // `node`, which may already have been destroyed.
    while (current)
    {
        if (current == node)
            return true;
        if (pugi::xml_node child = current.first_child())
        {
            current = child;
            continue;
        }
        // Climbs out of finished subtrees. Arriving at the document itself means that the last
        // top-level node is done and the element was not found.
        while (current && !current.next_sibling())
        {
            current = current.parent();
            if (current == doc)
                return false;
        }
        if (current)
            current = current.next_sibling();
    }
    return false;
}

// Strips characters of the set from both ends in whatever order they occur and leaves the inside
// alone: "(1, 2)" with the set "()" gives "1, 2". A text made only of such characters gives the
// empty string.
std::string qe_xml_detail::TrimChars(std::string_view text, std::string_view chars)
{
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = text.find_last_not_of(chars);
    return std::string(text.substr(first, last - first + 1));
}

// Drops the plain space only; tabs and line breaks stay, and ParseFloat trims them when they stand
// around a number.
std::string qe_xml_detail::RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (c != ' ')
            out += c;
    }
    return out;
}

// Reads one number, independent of the device's locale. "-1.5e2" is split into the sign and
// "1.5e2", which gives 150 and then -150. Empty text, a lone sign and trailing characters, as in
// "1.5f", give nullopt.
std::optional<float> qe_xml_detail::ParseFloat(std::string_view text)
{
    const std::string trimmed = TrimChars(text, kNumberSpace);
    std::string_view digits = trimmed;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading plus.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    const std::string lower = engine::ToLowerInvariant(digits);
    if (lower == "infinity")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // The sign is ignored here, so "-nan" reads as NaN too.
    if (lower == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    // from_chars would also take "inf" and a second sign; the invariant format takes neither.
    if (!(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9')))
        return std::nullopt;
    double value = 0.0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
    {
        // Beyond the range of a double: infinity when large, zero when tiny.
        value = digits.find_first_of("eE") != std::string_view::npos &&
                        digits.find('-', digits.find_first_of("eE")) != std::string_view::npos
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    }
    else if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // Narrowed by hand, because converting a double outside the float range is undefined: "1e39"
    // fits a double but not a float and becomes infinity. The sign goes on last, so "-1e39" gives
    // minus infinity and "-0" keeps its negative zero.
    float result = 0.0f;
    if (std::isinf(value) || std::fabs(value) > std::numeric_limits<float>::max())
        result = std::numeric_limits<float>::infinity();
    else
        result = static_cast<float>(value);
    return negative ? -result : result;
}

// Writes two entries, the exception and then the place with the raw attribute text. It does not
// throw by itself: FailNumber does so afterwards, while GetVector carries on.
void qe_xml_detail::ReportConversionFailure(const std::exception& error, std::string_view elementName,
                                            std::string_view attrName, std::string_view text)
{
    QeLogger::LogException(error);
    QeLogger::LogError("[Xml] Error!!! xml load failed - Code : {0}, Key : {1}, Value : {2}", elementName,
                       attrName, text);
}

// Logs and then throws, so it does not return. GetAttr for float relies on this when it reads its
// optional right after the call.
void qe_xml_detail::FailNumber(std::string_view typeName, std::string_view elementName,
                               std::string_view attrName, std::string_view text)
{
    QeXmlError error("\"" + std::string(text) + "\" is not a decimal " + std::string(typeName) +
                     " in the invariant format");
    ReportConversionFailure(error, elementName, attrName, text);
    throw error;
}

// Splits the text at commas and stores each part through out[i] as soon as it parses, so after an
// error the parts before it are already written. `out` must hold at least `count` valid pointers.
// Parts beyond `count` are not looked at.
std::optional<QeXmlError> qe_xml_detail::ParseComponents(std::string_view text, float* const* out,
                                                         size_t count)
{
    size_t start = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // Tells "no part left" from "an empty part". With count 3, "1,2" sets start to 4, past its
        // size of 3, and is reported as having only 2 parts; "1,2," leaves start at 4, equal to
        // its size, and fails on the empty third part as not being a number.
        if (start > text.size())
            return QeXmlError("the vector \"" + std::string(text) + "\" has only " + std::to_string(i) +
                              " parts, " + std::to_string(count) + " were expected");
        const size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::optional<float> value = ParseFloat(part);
        if (!value)
            return QeXmlError("\"" + std::string(part) +
                              "\" is not a decimal number in the invariant format");
        *out[i] = *value;
        // One past the end marks that no comma followed, which the test at the top of the loop
        // recognises.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// QeXmlNode
// ---------------------------------------------------------------------------------------------

QeXmlNode::QeXmlNode(std::shared_ptr<qe_xml_detail::Document> document, pugi::xml_node node)
    : _document(std::move(document)),
      _xmlElement(node.type() == pugi::node_element ? node : pugi::xml_node()),
      _checkedRemovals(_document ? _document->removals : 0)
{
}

// Answers the element, or a null node when the wrapper has none or it was removed. The walk
// through the document runs only when the removal count has changed since the last call, so
// repeated reads cost one comparison. An element found missing is forgotten for good.
pugi::xml_node QeXmlNode::p_xmlElement() const
{
    if (!_document || !_xmlElement)
        return {};
    if (_checkedRemovals != _document->removals)
    {
        // Something was removed from the document since this wrapper last looked: make sure its
        // element was not among it before anything reads the element.
        if (!_document->Contains(_xmlElement))
            _xmlElement = pugi::xml_node();
        _checkedRemovals = _document->removals;
    }
    return _xmlElement;
}

// Empty for a wrapper without element, since pugixml gives a null node an empty name.
std::string QeXmlNode::ElementName() const
{
    return p_xmlElement().name();
}

std::string QeXmlNode::UpperInvariant(std::string_view text)
{
    return engine::ToUpperInvariant(text);
}

// Joins the markup of the children, without the element's own tags; a wrapper without element has
// no children and gives the empty string.
std::string QeXmlNode::p_InnerXml() const
{
    std::string markup;
    for (pugi::xml_node child : p_xmlElement().children())
        markup += Print(child);
    return markup;
}

bool QeXmlNode::set_p_InnerXml(std::string_view markup)
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
    {
        QeLogger::LogError("[Xml] p_InnerXml: the node has no element");
        return false;
    }
    // Parsed into a separate document first, so that malformed markup leaves the element as it
    // was. The fragment option permits text and several elements at the top level; empty markup
    // passes as well and simply clears the element.
    pugi::xml_document fragment;
    pugi::xml_parse_result parsed =
        fragment.load_buffer(markup.data(), markup.size(),
                             qe_xml_detail::kParseOptions | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed)
    {
        QeLogger::LogError("[Xml] p_InnerXml of {0}: the markup is not well-formed: {1} (offset {2})",
                           element.name(), parsed.description(), static_cast<int64_t>(parsed.offset));
        return false;
    }
    if (element.first_child())
    {
        // Raised before the children go, so that wrappers of them or their descendants check
        // themselves before their next read. This wrapper takes over the new count at once, as its
        // own element stays and needs no walk.
        ++_document->removals;
        _checkedRemovals = _document->removals;
        while (pugi::xml_node child = element.first_child())
            element.remove_child(child);
    }
    // Copies, because the nodes belong to the fragment and are destroyed with it on return.
    for (pugi::xml_node child : fragment.children())
        element.append_copy(child);
    return true;
}

// Evaluates the expression relative to this element. Only the first match counts: when that is an
// attribute or text, the answer is nullopt, the same as for no match or a malformed expression.
std::optional<QeXmlNode> QeXmlNode::GetChild(std::string_view strNodeName) const
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
        return std::nullopt;
    try
    {
        pugi::xpath_node found = element.select_node(std::string(strNodeName).c_str());
        if (found.node().type() == pugi::node_element)
            return QeXmlNode(_document, found.node());
    }
    catch (const pugi::xpath_exception& error)
    {
        QeLogger::LogError("[Xml] GetChild: \"{0}\" is not an XPath expression: {1}", strNodeName,
                           error.what());
    }
    return std::nullopt;
}

// Compares the name literally with the direct children, so a slash or bracket in it has no special
// meaning, unlike in GetChild.
std::optional<QeXmlNode> QeXmlNode::GetChildByName(std::string_view name) const
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
        return std::nullopt;
    pugi::xml_node child = element.child(std::string(name).c_str());
    if (!child)
        return std::nullopt;
    return QeXmlNode(_document, child);
}

std::optional<std::vector<QeXmlNode>> QeXmlNode::GetChilds(std::string_view strNodeName) const
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
        return std::nullopt;
    try
    {
        pugi::xpath_node_set found = element.select_nodes(std::string(strNodeName).c_str());
        // No match is nullopt, so a returned vector holds at least one entry. Matches that are no
        // elements stay in it as wrappers without element.
        if (found.empty())
            return std::nullopt;
        // A node set from select_nodes is not guaranteed to be in document order, so it is sorted
        // before the wrappers are made.
        found.sort();
        std::vector<QeXmlNode> nodes;
        nodes.reserve(found.size());
        for (const pugi::xpath_node& node : found)
            nodes.emplace_back(_document, node.node());
        return nodes;
    }
    catch (const pugi::xpath_exception& error)
    {
        QeLogger::LogError("[Xml] GetChilds: \"{0}\" is not an XPath expression: {1}", strNodeName,
                           error.what());
        return std::nullopt;
    }
}

// The parent of the root element is the document, which is no element, so the constructor turns it
// into a wrapper without element.
QeXmlNode QeXmlNode::GetParentNode() const
{
    return QeXmlNode(_document, p_xmlElement().parent());
}

// Keeps an absent attribute (nullopt) apart from one that is present but empty (an empty string).
// The GetAttr overloads and GetVector return false for the former and leave the caller's value
// untouched.
std::optional<std::string> QeXmlNode::AttributeText(std::string_view strAttrName) const
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
        return std::nullopt;
    pugi::xml_attribute attribute = element.attribute(std::string(strAttrName).c_str());
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

bool QeXmlNode::GetAttr(std::string_view strAttrName, std::string& out) const
{
    std::optional<std::string> text = AttributeText(strAttrName);
    if (!text)
        return false;
    out = std::move(*text);
    return true;
}

bool QeXmlNode::GetAttr(std::string_view strAttrName, bool& out) const
{
    std::optional<std::string> text = AttributeText(strAttrName);
    if (!text)
        return false;
    // "true" and "True" both give true; other text, including "1" or a "true" with spaces around
    // it, gives false. The return value says only that the attribute exists.
    out = UpperInvariant(*text) == "TRUE";
    return true;
}

bool QeXmlNode::GetAttr(std::string_view strAttrName, float& out) const
{
    std::optional<std::string> text = AttributeText(strAttrName);
    if (!text)
        return false;
    std::optional<float> value = qe_xml_detail::ParseFloat(*text);
    if (!value)
        qe_xml_detail::FailNumber("Single", ElementName(), strAttrName, *text);
    out = *value;
    return true;
}

// Cleans the text according to its kind and hands it to ParseComponents. The result is true
// whenever the attribute exists, even if a part did not parse: that is logged, and the components
// from the failed one on keep the caller's values.
bool QeXmlNode::GetVector(std::string_view strAttrName, VectorKind kind, float* const* parts,
                          size_t count) const
{
    std::optional<std::string> text = AttributeText(strAttrName);
    if (!text)
        return false;
    std::string cleaned;
    switch (kind)
    {
    case VectorKind::Vector3:
        // "(1, 2, 3)" loses its brackets and then its spaces and becomes "1,2,3". The two other
        // kinds keep their inner spaces, which ParseFloat trims from each part.
        cleaned = qe_xml_detail::RemoveSpaces(qe_xml_detail::TrimChars(*text, "()"));
        break;
    case VectorKind::Vector4:
        cleaned = qe_xml_detail::TrimChars(*text, "() ");
        break;
    case VectorKind::Color:
        // The letters are in the set for text such as "RGBA(1.0, 0.5, 0.0, 1.0)", which leaves
        // "1.0, 0.5, 0.0, 1.0".
        cleaned = qe_xml_detail::TrimChars(*text, "() RGBA");
        break;
    }
    if (std::optional<QeXmlError> error = qe_xml_detail::ParseComponents(cleaned, parts, count))
        qe_xml_detail::ReportConversionFailure(*error, ElementName(), strAttrName, *text);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------------------------

QeXmlNode QeXmlNode::AddNode(std::string_view strNodeName)
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
    {
        QeLogger::LogError("[Xml] AddNode {0}: the node has no element", strNodeName);
        return QeXmlNode();
    }
    // Adding nodes leaves existing handles valid, so the removal count stays as it is.
    return QeXmlNode(_document, element.append_child(std::string(strNodeName).c_str()));
}

void QeXmlNode::AddAttribute(std::string_view strAttrName, std::string_view strValue)
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
    {
        QeLogger::LogError("[Xml] AddAttribute {0}: the node has no element", strAttrName);
        return;
    }
    const std::string name(strAttrName);
    pugi::xml_attribute attribute = element.attribute(name.c_str());
    // An existing attribute is overwritten in place, so adding the same name twice leaves one
    // attribute with the later value.
    if (!attribute)
        attribute = element.append_attribute(name.c_str());
    attribute.set_value(std::string(strValue).c_str());
}

QeXmlNode QeXmlNode::AddNodeAttribute(std::string_view strNodeName, std::string_view strAttrName,
                                      std::string_view strValue)
{
    QeXmlNode node = AddNode(strNodeName);
    // AddNode has already logged a failure; the test avoids a second message from AddAttribute.
    if (node.HasElement())
        node.AddAttribute(strAttrName, strValue);
    return node;
}

bool QeXmlNode::RemoveNode(const QeXmlNode& removeNode)
{
    pugi::xml_node element = p_xmlElement();
    pugi::xml_node child = removeNode.p_xmlElement();
    // Both wrappers must share the document and the node must be a direct child; a deeper
    // descendant is refused. An element removed earlier is already null here, so removing it twice
    // ends in this branch.
    if (!element || !child || removeNode._document != _document || child.parent() != element)
    {
        QeLogger::LogError("[Xml] RemoveNode: the node to remove is not a child element of {0}",
                           element.name());
        return false;
    }
    // Makes removeNode and wrappers inside the removed subtree find out on their next use that
    // their element is gone.
    ++_document->removals;
    _checkedRemovals = _document->removals;
    return element.remove_child(child);
}

bool QeXmlNode::RemoveAttribute(std::string_view strAttrName)
{
    pugi::xml_node element = p_xmlElement();
    if (!element)
        return false;
    pugi::xml_attribute attribute = element.attribute(std::string(strAttrName).c_str());
    if (!attribute)
        return false;
    // The count is not raised, because wrappers hold elements and never attributes.
    return element.remove_attribute(attribute);
}
