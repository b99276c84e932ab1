/*
 * Turns scenario markup into a queue of nodes and hands them out singly. LoadString parses and
 * passes the root to EnqueueChilds, which appends behind any jobs already waiting; Dequeue raises
 * the running count that Report later lowers.
 */
#include "scenario/JobQueue.h"

#include "core/QeLogger.h"
#include "core/QeXml.h"

#include <sstream>

namespace Scenario
{

std::string JobNode::Name() const
{
    switch (_node.type())
    {
    case pugi::node_element:
        return _node.name();
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    case pugi::node_pi:
        return "#processing-instruction";
    case pugi::node_declaration:
        return "#declaration";
    case pugi::node_doctype:
        return "#doctype";
    default:
        return {};
    }
}

std::string JobNode::Markup() const
{
    std::ostringstream out;
    _node.print(out, "", pugi::format_raw);
    return out.str();
}

void JobQueue::LoadString(std::string_view markup)
{
    QeXml xml;
    xml.LoadXml(markup);
    const std::optional<QeXmlNode> root = xml.GetRootChild("/*");
    if (!root || !root->HasElement())
        throw QeXmlError("the scenario markup has no root element");
    EnqueueChilds(JobNode(*root, root->p_xmlElement()));
}

void JobQueue::EnqueueChilds(const JobNode& parent)
{
    for (pugi::xml_node child : parent.Node().children())
    {
        if (child.type() == pugi::node_comment)
            continue;
        // Each job takes the parent's owner along, which keeps the document alive after the local
        // parser in LoadString is gone.
        _jobs.emplace_back(parent.Owner(), child);
    }
}

JobNode JobQueue::Dequeue()
{
    // Calling front on an empty deque is undefined, so callers check Count first.
    JobNode node = std::move(_jobs.front());
    _jobs.pop_front();
    ++_activeCount;
    return node;
}

} // namespace Scenario
