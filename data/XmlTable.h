#pragma once

#include "core/QeXml.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one reader of the game's XML table assets. Every such asset has the same layout: the
// document element is named after the table; each child element is one row, named by a fixed
// format with the row's key attribute in place of {0} ("Skin_{0}" keyed by "SkinCode"), and
// carries the row's values as attributes; comments are skipped. Rows are found by that element
// name (QeXml::GetAllChildData), so a row element whose name differs from its key reads the
// element of the key's name instead.
//
// What a missing or malformed asset does belongs to each table: XmlTable reports which of the two
// happened and the table decides (see XmlTable::Read). A value that is not a number raises the
// XML reader's conversion error (QeXmlError) out of the row builder; a table built inside a load
// job lets it fail the table's construction, which the loader treats as a failed table load.
// Main thread only (the assets come from the resource manager).
class XmlTable
{
public:
    // Where a table's rows are.
    struct Layout
    {
        std::string_view asset;        // the text asset's file name, e.g. "CharacterSkinData.xml"
        std::string_view root;         // the document element, e.g. "CharacterSkinData"
        std::string_view keyAttribute; // e.g. "SkinCode"
        std::string_view rowFormat;    // e.g. "Skin_{0}"
    };

    enum class Status
    {
        Loaded,
        // The resource manager holds no text asset of that name.
        Missing,
        // The asset is there but is not well-formed XML; no row is read from it.
        Malformed,
    };

    // What a table does when its asset is missing.
    enum class MissingAsset
    {
        // The table cannot be built: Read throws XmlTableMissing.
        FailsTable,
        // The table is built without these rows.
        LeavesEmpty,
    };

    // Loads the asset through the resource manager (QeXml::Load) and finds its rows.
    static XmlTable Load(const Layout& layout);

    Status status() const { return _status; }
    const std::vector<QeXmlNode>& rows() const { return _rows; }

    // The asset's rows, one `build(const XmlRow&)` per row element, in document order. A malformed
    // asset gives no row; a missing one gives no row or throws XmlTableMissing, as `onMissing` says.
    // `rowClass` names the row class in the reader's log lines.
    template <class Build>
    static auto Read(const Layout& layout, MissingAsset onMissing, std::string_view rowClass, Build&& build);

private:
    Status _status = Status::Missing;
    std::vector<QeXmlNode> _rows;
};

// A table whose construction needs an XML asset the resource manager does not hold.
class XmlTableMissing : public std::runtime_error
{
public:
    explicit XmlTableMissing(std::string_view asset);
};

// One row element of an XML table, read attribute by attribute. Every read is separate: a missing
// attribute logs "[DataLoad] <row class> - DataLoad Failed !!! -  <attribute>" (two blanks before
// the attribute), leaves the member as it was and reading goes on with the next attribute.
class XmlRow
{
public:
    XmlRow(QeXmlNode node, std::string_view rowClass) : _node(std::move(node)), _rowClass(rowClass) {}

    // Reads the attribute into `member` with the XML reader's typed getter (text, bool "TRUE" in
    // any case, decimal numbers, enumerations by member name as written or upper-cased). True when
    // the attribute was there and converted. A missing attribute is logged; an enumeration
    // attribute that names no member is not (the caller knows what it wants logged then), and
    // leaves the member as it was. A number that does not convert throws QeXmlError.
    template <class T> bool Read(std::string_view attribute, T& member) const
    {
        if (!_node.AttributeText(attribute))
        {
            ReportFailed(attribute);
            return false;
        }
        if constexpr (std::is_enum_v<T>)
            return _node.GetAttr(attribute, member);
        else
        {
            (void)_node.GetAttr(attribute, member);
            return true;
        }
    }

    // Whether the row carries the attribute.
    bool Has(std::string_view attribute) const { return _node.AttributeText(attribute).has_value(); }

    // Logs "[DataLoad] <row class> - DataLoad Failed !!! -  " followed by `detail`.
    void ReportFailed(std::string_view detail) const;

    const QeXmlNode& Node() const { return _node; }
    std::string_view RowClass() const { return _rowClass; }

private:
    QeXmlNode _node;
    std::string_view _rowClass;
};

template <class Build>
auto XmlTable::Read(const Layout& layout, MissingAsset onMissing, std::string_view rowClass, Build&& build)
{
    using Row = std::remove_cvref_t<std::invoke_result_t<Build&, const XmlRow&>>;
    std::vector<Row> list;
    const XmlTable table = Load(layout);
    if (table.status() == Status::Missing && onMissing == MissingAsset::FailsTable)
        throw XmlTableMissing(layout.asset);
    list.reserve(table.rows().size());
    for (const QeXmlNode& node : table.rows())
        list.push_back(build(XmlRow(node, rowClass)));
    return list;
}
