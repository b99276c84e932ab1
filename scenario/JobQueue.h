#pragma once

#include "core/QeXmlNode.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace Scenario
{

// One node of a job list: an element whose name selects a scenario method, or the text, character
// data or other node an author placed in a list, which selects none. Holds its document, so that a
// node stays readable for as long as a line or a slot refers to it.
class JobNode
{
public:
    JobNode() = default;
    JobNode(QeXmlNode owner, pugi::xml_node node) : _owner(std::move(owner)), _node(node) {}

    // The method id: the element's name; "#text", "#cdata-section", "#comment" and so on for the
    // nodes that are no element, so that they select no method.
    [[nodiscard]] std::string Name() const;
    // The node's markup without indentation, for the debug log.
    [[nodiscard]] std::string Markup() const;
    [[nodiscard]] pugi::xml_node Node() const { return _node; }
    [[nodiscard]] const QeXmlNode& Owner() const { return _owner; }

private:
    QeXmlNode _owner;
    pugi::xml_node _node;
};

// A line of a scenario: the jobs not yet started, first in first out, and the count of the jobs it
// started that have not ended. The manager starts its jobs while it is idle (no running job) and
// has nodes; an anonymous line leaves the manager once it is idle and empty. Main thread only.
class JobQueue
{
public:
    JobQueue() = default;
    // Throws QeXmlError when the markup is not well-formed.
    explicit JobQueue(std::string_view markup) { LoadString(markup); }
    JobQueue(const JobNode& parent, bool anonymous) : anonymous(anonymous) { EnqueueChilds(parent); }

    // Parses the markup and queues the child nodes of its root element, comments left out. Throws
    // QeXmlError (and queues nothing) when the markup is not well-formed.
    void LoadString(std::string_view markup);
    // Queues the node's child nodes in order, comments left out.
    void EnqueueChilds(const JobNode& parent);
    void Enqueue(JobNode node) { _jobs.push_back(std::move(node)); }
    // Takes the next node and counts it as running. Only on a line with nodes.
    JobNode Dequeue();
    // A job of this line ended; the count never goes below 0.
    void Report()
    {
        if (_activeCount > 0)
            --_activeCount;
    }
    void ClearQueue()
    {
        _jobs.clear();
        _activeCount = 0;
    }

    [[nodiscard]] int32_t ActiveCount() const { return _activeCount; }
    [[nodiscard]] size_t Count() const { return _jobs.size(); }
    [[nodiscard]] bool IsIdle() const { return _activeCount == 0; }
    [[nodiscard]] bool IsFinished() const { return _activeCount == 0 && _jobs.empty(); }

    bool anonymous = false;

private:
    std::deque<JobNode> _jobs;
    int32_t _activeCount = 0;
};

} // namespace Scenario
