#pragma once

#include "core/QeEnum.h"
#include "engine/reflect/Enum.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A parse error that the XML reader hands to its caller: markup given to QeXml::LoadXml that is not
// well-formed, or an attribute whose text is not the number asked for. Table loaders let it end the
// load of their table.
class QeXmlError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace qe_xml_detail
{

// One document, shared by the QeXml that loaded it and by every wrapper of its elements, so that an
// element stays readable for as long as anything refers to it.
struct Document
{
    pugi::xml_document doc;
    // Counts the removals of nodes from the document. A wrapper made before the latest removal
    // checks that its element is still in the document before it touches it, so that a wrapper of a
    // removed element reads as one without element instead of pointing at freed memory.
    uint64_t removals = 0;

    // Whether `node` is in the tree. Compares node identities only; never reads a removed node.
    bool Contains(pugi::xml_node node) const;
};

// How the reader parses: comments and the declaration are kept, processing instructions and the
// document type declaration are skipped. No document type declaration, external entity or entity
// other than the five predefined ones and character references is ever expanded.
inline constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

template <class T>
concept Vector3Like = requires(T v)
{
    {
        v.x
        } -> std::convertible_to<float>;
    {
        v.y
        } -> std::convertible_to<float>;
    {
        v.z
        } -> std::convertible_to<float>;
}
&&!requires(T v)
{
    v.w;
};

template <class T>
concept Vector4Like = requires(T v)
{
    {
        v.x
        } -> std::convertible_to<float>;
    {
        v.y
        } -> std::convertible_to<float>;
    {
        v.z
        } -> std::convertible_to<float>;
    {
        v.w
        } -> std::convertible_to<float>;
};

template <class T>
concept ColorLike = requires(T v)
{
    {
        v.r
        } -> std::convertible_to<float>;
    {
        v.g
        } -> std::convertible_to<float>;
    {
        v.b
        } -> std::convertible_to<float>;
    {
        v.a
        } -> std::convertible_to<float>;
};

// The integers an attribute may be read as.
template <class T>
concept AttrInteger = std::same_as<T, uint8_t> || std::same_as<T, uint16_t> || std::same_as<T, int32_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, uint64_t>;

// Reads a decimal integer in the invariant format: white space around it and one leading sign are
// accepted, nothing else. Nothing when the text is no such number or the number does not fit T.
template <AttrInteger T> std::optional<T> ParseInteger(std::string_view text);
// Reads a decimal number in the invariant format ("-1.5", "2e3", ".5"; white space around it and
// one leading sign accepted; "Infinity" and "NaN" in any case). Nothing when it is no such number.
std::optional<float> ParseFloat(std::string_view text);

// Logs a failed conversion: the error, then "[Xml] Error!!! xml load failed - Code : {0}, Key : {1},
// Value : {2}" with the element's name, the attribute's name and its text.
void ReportConversionFailure(const std::exception& error, std::string_view elementName,
                             std::string_view attrName, std::string_view text);
// ReportConversionFailure, then throws the error.
[[noreturn]] void FailNumber(std::string_view typeName, std::string_view elementName,
                             std::string_view attrName, std::string_view text);

// Parses up to `count` floats of a vector text (already trimmed) split at ","; the parsed values go
// to `out` in order. Returns the error of the first part that is missing or does not convert.
std::optional<QeXmlError> ParseComponents(std::string_view text, float* const* out, size_t count);

std::string TrimChars(std::string_view text, std::string_view chars);
std::string RemoveSpaces(std::string_view text);

} // namespace qe_xml_detail

// One element of a document read by QeXml (or a wrapper without element, which several lookups
// answer when what they found is no element). Cheap to copy; every copy refers to the same element,
// and the element and its document stay valid as long as any wrapper or the QeXml refers to them,
// even after the QeXml has loaded another document.
//
// An operation that needs the element does nothing on a wrapper without one: a lookup answers none,
// a getter false, an edit is logged and skipped. Main thread only (like the document it shares).
class QeXmlNode
{
public:
    QeXmlNode() = default;
    QeXmlNode(std::shared_ptr<qe_xml_detail::Document> document, pugi::xml_node node);

    // The wrapped element; an empty node when there is none. Valid while this wrapper lives and the
    // element has not been removed; callers read its name.
    pugi::xml_node p_xmlElement() const;
    bool HasElement() const { return static_cast<bool>(p_xmlElement()); }

    // The element's inner markup (its children, without indentation); empty without an element.
    std::string p_InnerXml() const;
    // Replaces the element's content by the parsed markup. False (logged, content unchanged) when the
    // markup is not well-formed or there is no element.
    bool set_p_InnerXml(std::string_view markup);

    // The first node the XPath expression selects from this element, when it is an element; none
    // otherwise, and for a malformed expression (logged).
    std::optional<QeXmlNode> GetChild(std::string_view strNodeName) const;
    // The first child element named exactly `name`, without XPath: for names built from data.
    std::optional<QeXmlNode> GetChildByName(std::string_view name) const;
    // One wrapper per node the expression selects, in document order (a node that is not an element
    // gets a wrapper without element); none, not an empty list, when it selects nothing.
    std::optional<std::vector<QeXmlNode>> GetChilds(std::string_view strNodeName) const;
    // The parent; a wrapper without element when the parent is the document (or there is no element).
    QeXmlNode GetParentNode() const;

    // The typed attribute getters. Each answers false, leaving `out` as it was, when there is no
    // attribute of that name (an enumeration becomes its zero value then); otherwise it converts the
    // attribute's text into `out` and answers true.

    bool GetAttr(std::string_view strAttrName, std::string& out) const;
    // True exactly when the upper-cased text is "TRUE" ("1" is false).
    bool GetAttr(std::string_view strAttrName, bool& out) const;

    // Decimal numbers in the invariant format. A text that is no such number (or does not fit) is
    // logged (the error, then the "[Xml] Error!!! xml load failed" line) and throws QeXmlError.
    template <qe_xml_detail::AttrInteger T> bool GetAttr(std::string_view strAttrName, T& out) const
    {
        std::optional<std::string> text = AttributeText(strAttrName);
        if (!text)
            return false;
        std::optional<T> value = qe_xml_detail::ParseInteger<T>(*text);
        if (!value)
            qe_xml_detail::FailNumber(IntegerTypeName<T>(), ElementName(), strAttrName, *text);
        out = *value;
        return true;
    }
    bool GetAttr(std::string_view strAttrName, float& out) const;

    // "(x, y, z)": "(" and ")" stripped from both ends, every space removed, split at ",". When a
    // part is missing or no number, the parts before it are set, the rest kept, the failure logged,
    // and the answer is still true. Parts after the third are ignored.
    template <qe_xml_detail::Vector3Like V> bool GetAttr(std::string_view strAttrName, V& out) const
    {
        float x = out.x, y = out.y, z = out.z;
        float* parts[] = {&x, &y, &z};
        bool found = GetVector(strAttrName, VectorKind::Vector3, parts, 3);
        out.x = x, out.y = y, out.z = z;
        return found;
    }
    // "(x, y, z, w)": "(", ")" and spaces stripped from both ends; otherwise as the 3-vector.
    template <qe_xml_detail::Vector4Like V> bool GetAttr(std::string_view strAttrName, V& out) const
    {
        float x = out.x, y = out.y, z = out.z, w = out.w;
        float* parts[] = {&x, &y, &z, &w};
        bool found = GetVector(strAttrName, VectorKind::Vector4, parts, 4);
        out.x = x, out.y = y, out.z = z, out.w = w;
        return found;
    }
    // "RGBA(r, g, b, a)": "(", ")", spaces and the capitals R, G, B, A stripped from both ends;
    // otherwise as the 4-vector.
    template <qe_xml_detail::ColorLike C> bool GetAttr(std::string_view strAttrName, C& out) const
    {
        float r = out.r, g = out.g, b = out.b, a = out.a;
        float* parts[] = {&r, &g, &b, &a};
        bool found = GetVector(strAttrName, VectorKind::Color, parts, 4);
        out.r = r, out.g = g, out.b = b, out.a = a;
        return found;
    }

    // The member the text names exactly, else the one its upper case names; false (out untouched)
    // when neither names one.
    template <class T>
    requires std::is_enum_v<T> && engine::HasEnumTable<T>
    bool GetAttr(std::string_view strAttrName, T& out) const
    {
        std::optional<std::string> text = AttributeText(strAttrName);
        if (!text)
        {
            out = T{};
            return false;
        }
        if (QeEnum::IsDefined<T>(*text))
        {
            out = QeEnum::Convert<T>(*text);
            return true;
        }
        const std::string upper = UpperInvariant(*text);
        if (QeEnum::IsDefined<T>(upper))
        {
            out = QeEnum::Convert<T>(upper);
            return true;
        }
        return false;
    }

    // GetAttr on GetChild(strNodeName); false when that gives none.
    template <class T>
    bool GetChildAttr(std::string_view strNodeName, std::string_view strAttrName, T& out) const
    {
        std::optional<QeXmlNode> child = GetChild(strNodeName);
        return child && child->GetAttr(strAttrName, out);
    }

    // ---- Editing ----

    // Appends a new element of that name as the last child; a wrapper without element (logged) when
    // this wrapper has none.
    QeXmlNode AddNode(std::string_view strNodeName);
    // Sets the attribute, replacing one of the same name.
    void AddAttribute(std::string_view strAttrName, std::string_view strValue);
    QeXmlNode AddNodeAttribute(std::string_view strNodeName, std::string_view strAttrName,
                               std::string_view strValue);
    // Removes that child element. False (logged) when it is not a child of this element; wrappers of
    // the removed element read as wrappers without element from then on.
    bool RemoveNode(const QeXmlNode& removeNode);
    // False when there is no such attribute.
    bool RemoveAttribute(std::string_view strAttrName);

    // The attribute's text, or none when the element lacks it (or there is no element).
    std::optional<std::string> AttributeText(std::string_view strAttrName) const;

private:
    enum class VectorKind
    {
        Vector3,
        Vector4,
        Color
    };

    bool GetVector(std::string_view strAttrName, VectorKind kind, float* const* parts, size_t count) const;
    std::string ElementName() const;
    static std::string UpperInvariant(std::string_view text);
    template <class T> static constexpr std::string_view IntegerTypeName()
    {
        if constexpr (std::same_as<T, uint8_t>)
            return "Byte";
        else if constexpr (std::same_as<T, uint16_t>)
            return "UInt16";
        else if constexpr (std::same_as<T, int32_t>)
            return "Int32";
        else if constexpr (std::same_as<T, uint32_t>)
            return "UInt32";
        else
            return "UInt64";
    }

    std::shared_ptr<qe_xml_detail::Document> _document;
    mutable pugi::xml_node _xmlElement;
    mutable uint64_t _checkedRemovals = 0;
};

template <qe_xml_detail::AttrInteger T> std::optional<T> qe_xml_detail::ParseInteger(std::string_view text)
{
    return engine::ParseDecimalInteger<T>(TrimChars(text, " \t\n\v\f\r"));
}
