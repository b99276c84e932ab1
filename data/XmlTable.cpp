#include "data/XmlTable.h"

#include "core/QeLogger.h"

XmlTable XmlTable::Load(const Layout& layout)
{
    XmlTable table;
    QeXml xml;
    if (xml.Load(layout.asset, true))
    {
        table._status = Status::Loaded;
        table._rows = xml.GetAllChildData(layout.root, layout.keyAttribute, layout.rowFormat);
    }
    else
        // QeXml keeps a document (what parsed before the error) only for an asset it found.
        table._status = xml.IsLoad() ? Status::Malformed : Status::Missing;
    return table;
}

XmlTableMissing::XmlTableMissing(std::string_view asset)
    : std::runtime_error("the XML table asset " + std::string(asset) + " is missing")
{
}

void XmlRow::ReportFailed(std::string_view detail) const
{
    QeLogger::LogError("[DataLoad] {0} - DataLoad Failed !!! -  {1}", _rowClass, detail);
}
