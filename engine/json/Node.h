#pragma once

#include "engine/core/Result.h"
#include "engine/json/JsonFwd.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A parsed JSON text to read from: a flat, immutable list of cells in document order, and views of
// its values. Reading records goes through these views; an ordered, editable tree (Value) is built
// only where a caller needs one.

namespace engine::json
{

// One value of a document. A container's cell is followed by its contents (an object's members as
// key cell, then the value's cells), and `span` counts the cells it covers, itself included, so
// the next sibling is `span` cells on. Texts point into the document's own buffer.
struct NodeCell
{
    uint32_t kind;  // a Node::Kind
    uint32_t count; // texts: the length in bytes; containers: members or elements
    union
    {
        int64_t integer;
        uint64_t unsignedInteger;
        double number;
        const char* text;
        uint64_t span; // containers
        bool boolean;
    };
};

// A view of one value of a Document, or of nothing (an absent member). Valid while its document
// lives; cheap to copy. Numbers keep what the text said: a non-negative whole number is Unsigned, a
// negative one Integer, one with a fraction or an exponent Float (as the ordered tree reads them).
class Node
{
public:
    enum class Kind : uint32_t
    {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Float,
        String,
        Array,
        Object,
    };

    Node() = default;
    explicit Node(const NodeCell* cell) : _cell(cell) {}

    // False for the view of nothing, which Find gives for a missing key.
    [[nodiscard]] bool Exists() const { return _cell != nullptr; }
    explicit operator bool() const { return Exists(); }

    // Only for a view that exists.
    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(_cell->kind); }
    [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }
    [[nodiscard]] bool IsBoolean() const { return GetKind() == Kind::Boolean; }
    [[nodiscard]] bool IsNumber() const
    {
        Kind kind = GetKind();
        return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float;
    }
    [[nodiscard]] bool IsString() const { return GetKind() == Kind::String; }
    [[nodiscard]] bool IsArray() const { return GetKind() == Kind::Array; }
    [[nodiscard]] bool IsObject() const { return GetKind() == Kind::Object; }

    // Each only for a value of its kind.
    [[nodiscard]] bool AsBool() const { return _cell->boolean; }
    [[nodiscard]] int64_t AsInt64() const { return _cell->integer; }
    [[nodiscard]] uint64_t AsUInt64() const { return _cell->unsignedInteger; }
    // Any number, converted.
    [[nodiscard]] double AsDouble() const
    {
        switch (GetKind())
        {
        case Kind::Integer:
            return static_cast<double>(_cell->integer);
        case Kind::Unsigned:
            return static_cast<double>(_cell->unsignedInteger);
        default:
            return _cell->number;
        }
    }
    [[nodiscard]] std::string_view AsString() const { return {_cell->text, _cell->count}; }

    // Elements of an array, members of an object, else 0.
    [[nodiscard]] size_t Size() const { return IsArray() || IsObject() ? _cell->count : 0; }

    // The cells this value covers.
    [[nodiscard]] static size_t SpanOf(const NodeCell* cell)
    {
        return cell->kind == static_cast<uint32_t>(Kind::Array) || cell->kind == static_cast<uint32_t>(Kind::Object)
                   ? static_cast<size_t>(cell->span)
                   : 1;
    }

    class ElementIterator;
    class MemberIterator;
    struct Member;
    template <typename Iterator> struct Range
    {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };

    // The elements of an array (nothing for any other value).
    [[nodiscard]] Range<ElementIterator> Elements() const;
    // The members of an object in document order, a repeated key each time it occurs (nothing for
    // any other value).
    [[nodiscard]] Range<MemberIterator> Members() const;

    // The value under the key of an object; of a key given more than once, the last one (as a
    // repeated key replaces the earlier value). Nothing when absent or when this is no object.
    [[nodiscard]] Node Find(std::string_view key) const;

    [[nodiscard]] const NodeCell* Cell() const { return _cell; }

private:
    const NodeCell* _cell = nullptr;
};

struct Node::Member
{
    std::string_view key;
    Node value;
};

class Node::ElementIterator
{
public:
    explicit ElementIterator(const NodeCell* cell) : _cell(cell) {}
    Node operator*() const { return Node(_cell); }
    ElementIterator& operator++()
    {
        _cell += SpanOf(_cell);
        return *this;
    }
    bool operator==(const ElementIterator& other) const { return _cell == other._cell; }

private:
    const NodeCell* _cell;
};

class Node::MemberIterator
{
public:
    explicit MemberIterator(const NodeCell* cell) : _cell(cell) {}
    Member operator*() const { return {Node(_cell).AsString(), Node(_cell + 1)}; }
    MemberIterator& operator++()
    {
        _cell += 1 + SpanOf(_cell + 1);
        return *this;
    }
    bool operator==(const MemberIterator& other) const { return _cell == other._cell; }

private:
    const NodeCell* _cell;
};

inline Node::Range<Node::ElementIterator> Node::Elements() const
{
    if (!Exists() || !IsArray())
        return {ElementIterator(nullptr), ElementIterator(nullptr)};
    return {ElementIterator(_cell + 1), ElementIterator(_cell + _cell->span)};
}

inline Node::Range<Node::MemberIterator> Node::Members() const
{
    if (!Exists() || !IsObject())
        return {MemberIterator(nullptr), MemberIterator(nullptr)};
    return {MemberIterator(_cell + 1), MemberIterator(_cell + _cell->span)};
}

inline Node Node::Find(std::string_view key) const
{
    Node found;
    for (Member member : Members())
    {
        if (member.key.size() == key.size() && std::memcmp(member.key.data(), key.data(), key.size()) == 0)
            found = member.value;
    }
    return found;
}

// A parsed JSON text. Move-only; the views of its values stay valid across a move.
class Document
{
public:
    Document() = default;
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses a whole JSON text (UTF-8). Never throws. Accepts and refuses exactly what Parse of
    // Json.h does, with the same error: malformed text, invalid UTF-8, trailing garbage, an empty
    // text, a number beyond a double, or nesting deeper than kMaxParseDepth. A leading byte-order
    // mark is skipped; integers beyond 64 bits read as Float.
    [[nodiscard]] static Result<Document> Parse(std::string_view text, ErrorDetail detail = ErrorDetail::Quoted);
    // The same value as a document.
    [[nodiscard]] static Document FromValue(const Value& value);

    // The whole text's value; nothing for a default-constructed document.
    [[nodiscard]] Node Root() const { return _cells.empty() ? Node() : Node(_cells.data()); }

    class Builder;

private:
    std::vector<NodeCell> _cells;
    std::vector<char> _texts;
};

// An ordered tree of the value (a repeated key's last value in the first one's place, as Parse of
// Json.h builds it); null for nothing.
void AssignValue(Value& out, Node node);

// What Describe of Json.h says of the same value: "number 1.5", "string \"abc\"", ...
std::string Describe(Node node, ErrorDetail detail = ErrorDetail::Quoted);

} // namespace engine::json
