/*
 * Finds a link by platform first and by language second, falling back to the platform's "En" link.
 * Both methods only read `snsLinks`, and the comparisons are exact.
 */
#include "data/tables/SnsDB.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/tables/GameTable.h"

using Varnholt::Model::SnsLink;

std::string SnsDB::FindLink(std::string_view platform, std::string_view language) const
{
    // Collects pointers into `snsLinks`, not copies; they are used only within this call.
    const std::vector<const SnsLink*> links =
        GameTable::FindAll(snsLinks, [platform](const SnsLink& link) { return link.platform == platform; });
    if (links.empty())
    {
        QeLogger::LogError("[SnsDB.FindLink] platform is not exist");
        return {};
    }
    for (const SnsLink* link : links)
    {
        if (link->language == language)
            return link->link;
    }
    // The platform is known to have links here, so a missing "En" link gives an empty text without
    // a log entry.
    return GetDefualtLink(platform);
}

std::string SnsDB::GetDefualtLink(std::string_view platform) const
{
    if (!GameTable::Any(snsLinks, [platform](const SnsLink& link) { return link.platform == platform; }))
    {
        QeLogger::LogError("[SnsDB.GetDefualtLink] platform is not exist");
        return {};
    }
    const SnsLink* found =
        GameTable::FindFirst(snsLinks, [platform](const SnsLink& link)
                             { return link.platform == platform && link.language == "En"; });
    return found != nullptr ? found->link : std::string();
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(SnsDB::Model)
