#include "engine/json/Json.h"

#include "engine/json/Node.h"

#include <cmath>
#include <simdjson.h>
#include <unordered_map>
#include <vector>

namespace engine::json
{

namespace
{

// `position` counts the bytes read, the one the parser stopped at included (the end of the text
// counts as one more).
std::string ParseErrorText(ErrorDetail detail, size_t length, size_t position,
                           const nlohmann::json::exception& exception)
{
    if (detail == ErrorDetail::Quoted)
        return std::string("malformed JSON: ") + exception.what();
    if (position > length)
        return "malformed JSON: the text ends early (" + std::to_string(length) + " bytes)";
    return "malformed JSON at byte " + std::to_string(position == 0 ? 0 : position - 1) + " of " +
           std::to_string(length) + " bytes";
}

std::string DepthErrorText()
{
    return "JSON nests deeper than " + std::to_string(kMaxParseDepth) + " levels";
}

// Runs the library's parser over the text with one of the builders below. Never throws.
template <typename Builder> Result<void> RunSaxParse(std::string_view text, ErrorDetail detail, Builder& builder)
{
    try
    {
        if (!Value::sax_parse(text.begin(), text.end(), &builder))
            return Error(builder.error.empty() ? std::string("malformed JSON") : builder.error);
    }
    catch (const nlohmann::json::exception& e)
    {
        if (detail == ErrorDetail::PositionOnly)
            return Error("malformed JSON (" + std::to_string(text.size()) + " bytes)");
        return Error(std::string("malformed JSON: ") + e.what());
    }
    return {};
}

// Builds the ordered value from parser events. nlohmann's own builder checks every new key of an
// object against all earlier ones, which makes large objects quadratic; here an object switches to
// a hash index of its keys once it has a few, so parsing stays linear. A repeated key replaces the
// earlier value in its place (the last one wins, as elsewhere).
class OrderedBuilder
{
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    OrderedBuilder(ErrorDetail detail, size_t length) : _detail(detail), _length(length) {}

    Value root;
    std::string error;

    bool null() { return Insert(Value(nullptr)); }
    bool boolean(bool value) { return Insert(Value(value)); }
    bool number_integer(number_integer_t value) { return Insert(Value(value)); }
    bool number_unsigned(number_unsigned_t value) { return Insert(Value(value)); }
    bool number_float(number_float_t value, const string_t&) { return Insert(Value(value)); }
    bool string(string_t& value) { return Insert(Value(std::move(value))); }
    bool binary(binary_t& value) { return Insert(Value::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Value::object()); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key)
    {
        _key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& exception)
    {
        error = ParseErrorText(_detail, _length, position, exception);
        return false;
    }

private:
    static constexpr size_t kIndexFrom = 8;

    struct Level
    {
        Value* container;
        std::unordered_map<std::string, size_t> index; // used once the object has kIndexFrom keys
    };

    Value* Place(Value&& value)
    {
        if (_levels.empty())
        {
            root = std::move(value);
            return &root;
        }
        Level& level = _levels.back();
        if (level.container->is_array())
        {
            auto& array = level.container->get_ref<Value::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = level.container->get_ref<Value::object_t&>();
        if (object.size() < kIndexFrom)
        {
            for (auto& entry : object)
            {
                if (entry.first == _key)
                {
                    entry.second = std::move(value);
                    return &entry.second;
                }
            }
        }
        else
        {
            if (level.index.empty())
            {
                for (size_t i = 0; i < object.size(); ++i)
                    level.index.emplace((object.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
            }
            auto found = level.index.find(_key);
            if (found != level.index.end())
            {
                auto& entry = *(object.begin() + static_cast<std::ptrdiff_t>(found->second));
                entry.second = std::move(value);
                return &entry.second;
            }
            level.index.emplace(_key, object.size());
        }
        object.emplace_back(std::move(_key), std::move(value));
        return &object.back().second;
    }

    bool Insert(Value&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(Value&& container)
    {
        if (_levels.size() >= kMaxParseDepth)
        {
            error = DepthErrorText();
            return false;
        }
        Value* placed = Place(std::move(container));
        _levels.push_back(Level{placed, {}});
        return true;
    }

    bool Close()
    {
        _levels.pop_back();
        return true;
    }

    ErrorDetail _detail;
    size_t _length;
    std::vector<Level> _levels;
    std::string _key;
};

} // namespace

Result<Value> Parse(std::string_view text, ErrorDetail detail)
{
    OrderedBuilder builder(detail, text.size());
    Result<void> parsed = RunSaxParse(text, detail, builder);
    if (parsed.IsError())
        return parsed.GetError();
    return std::move(builder.root);
}

std::string Dump(const Value& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Describe(const Value& value, ErrorDetail detail)
{
    if (detail == ErrorDetail::PositionOnly)
    {
        switch (value.type())
        {
        case Value::value_t::boolean:
            return "boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return "number";
        case Value::value_t::string:
            return "string of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
        default:
            break; // null, array, object and binary say nothing of their content anyway
        }
    }
    switch (value.type())
    {
    case Value::value_t::null:
        return "null";
    case Value::value_t::boolean:
        return value.get<bool>() ? "boolean true" : "boolean false";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        return "number " + Dump(value);
    case Value::value_t::string:
    {
        constexpr size_t kShown = 40;
        const auto& text = value.get_ref<const std::string&>();
        Value shown = text.size() > kShown ? Value(text.substr(0, kShown) + "...") : value;
        return "string " + Dump(shown);
    }
    case Value::value_t::array:
        return "array";
    case Value::value_t::object:
        return "object";
    case Value::value_t::binary:
        return "binary";
    case Value::value_t::discarded:
        break;
    }
    return "nothing";
}

// ---- Documents -------------------------------------------------------------------------------

// Appends cells in document order. Texts are copied into the document's buffer and their cells
// hold offsets until Finish, since the buffer may move while it grows.
class Document::Builder
{
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    Builder(ErrorDetail detail, size_t length) : _detail(detail), _length(length) {}

    std::string error;

    void Reserve(size_t cells, size_t textBytes)
    {
        _document._cells.reserve(cells);
        _document._texts.reserve(textBytes);
    }

    void Scalar(Node::Kind kind, NodeCell cell)
    {
        cell.kind = static_cast<uint32_t>(kind);
        Push(cell);
    }
    void Null() { Scalar(Node::Kind::Null, NodeCell{0, 0, {0}}); }
    void Boolean(bool value)
    {
        NodeCell cell{0, 0, {0}};
        cell.boolean = value;
        Scalar(Node::Kind::Boolean, cell);
    }
    void Signed(int64_t value)
    {
        NodeCell cell{0, 0, {0}};
        if (value >= 0)
        {
            cell.unsignedInteger = static_cast<uint64_t>(value);
            Scalar(Node::Kind::Unsigned, cell);
        }
        else
        {
            cell.integer = value;
            Scalar(Node::Kind::Integer, cell);
        }
    }
    void Unsigned(uint64_t value)
    {
        NodeCell cell{0, 0, {0}};
        cell.unsignedInteger = value;
        Scalar(Node::Kind::Unsigned, cell);
    }
    void Float(double value)
    {
        NodeCell cell{0, 0, {0}};
        cell.number = value;
        Scalar(Node::Kind::Float, cell);
    }
    void Text(std::string_view text) { Push(TextCell(text)); }
    // A member's key; the value that follows counts the member.
    void Key(std::string_view key) { _document._cells.push_back(TextCell(key)); }
    [[nodiscard]] bool Open(Node::Kind kind)
    {
        if (_open.size() >= kMaxParseDepth)
        {
            error = DepthErrorText();
            return false;
        }
        Push(NodeCell{static_cast<uint32_t>(kind), 0, {0}});
        _open.push_back(OpenContainer{_document._cells.size() - 1, 0});
        return true;
    }
    void Close()
    {
        OpenContainer open = _open.back();
        _open.pop_back();
        NodeCell& cell = _document._cells[open.index];
        cell.count = open.count;
        cell.span = _document._cells.size() - open.index;
    }

    Document Finish()
    {
        const char* texts = _document._texts.data();
        for (NodeCell& cell : _document._cells)
        {
            if (cell.kind == static_cast<uint32_t>(Node::Kind::String))
                cell.text = texts + cell.unsignedInteger;
        }
        return std::move(_document);
    }

    // The library parser's events, for the texts the fast parser does not take.
    bool null()
    {
        Null();
        return true;
    }
    bool boolean(bool value)
    {
        Boolean(value);
        return true;
    }
    bool number_integer(number_integer_t value)
    {
        Signed(value);
        return true;
    }
    bool number_unsigned(number_unsigned_t value)
    {
        Unsigned(value);
        return true;
    }
    bool number_float(number_float_t value, const string_t&)
    {
        Float(value);
        return true;
    }
    bool string(string_t& value)
    {
        Text(value);
        return true;
    }
    bool binary(binary_t&)
    {
        // Text never holds binary values; only the binary formats the library also reads do.
        error = "malformed JSON: a binary value";
        return false;
    }
    bool start_object(std::size_t) { return Open(Node::Kind::Object); }
    bool start_array(std::size_t) { return Open(Node::Kind::Array); }
    bool end_object()
    {
        Close();
        return true;
    }
    bool end_array()
    {
        Close();
        return true;
    }
    bool key(string_t& key)
    {
        Key(key);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& exception)
    {
        error = ParseErrorText(_detail, _length, position, exception);
        return false;
    }

private:
    struct OpenContainer
    {
        size_t index;
        uint32_t count;
    };

    NodeCell TextCell(std::string_view text)
    {
        NodeCell cell{static_cast<uint32_t>(Node::Kind::String), static_cast<uint32_t>(text.size()), {0}};
        cell.unsignedInteger = _document._texts.size();
        _document._texts.insert(_document._texts.end(), text.begin(), text.end());
        return cell;
    }

    void Push(const NodeCell& cell)
    {
        if (!_open.empty())
            ++_open.back().count;
        _document._cells.push_back(cell);
    }

    ErrorDetail _detail;
    size_t _length;
    Document _document;
    std::vector<OpenContainer> _open;
};

namespace
{

using DocumentBuilder = Document::Builder;

// Larger texts get a parser of their own, so a thread does not keep a huge parser's buffers.
constexpr size_t kKeptParserLimit = 16 * 1024 * 1024;

// The fast parser's buffers, kept per thread between parses of small and middling texts.
struct FastParser
{
    simdjson::dom::parser parser;
    std::vector<char> padded;
    bool ready = false;
};

bool Walk(simdjson::dom::element element, DocumentBuilder& builder)
{
    switch (element.type())
    {
    case simdjson::dom::element_type::ARRAY:
        if (!builder.Open(Node::Kind::Array))
            return false;
        for (simdjson::dom::element child : simdjson::dom::array(element))
        {
            if (!Walk(child, builder))
                return false;
        }
        builder.Close();
        return true;
    case simdjson::dom::element_type::OBJECT:
        if (!builder.Open(Node::Kind::Object))
            return false;
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(element))
        {
            builder.Key(field.key);
            if (!Walk(field.value, builder))
                return false;
        }
        builder.Close();
        return true;
    case simdjson::dom::element_type::INT64:
        builder.Signed(int64_t(element));
        return true;
    case simdjson::dom::element_type::UINT64:
        builder.Unsigned(uint64_t(element));
        return true;
    case simdjson::dom::element_type::DOUBLE:
        builder.Float(double(element));
        return true;
    case simdjson::dom::element_type::STRING:
        builder.Text(std::string_view(element));
        return true;
    case simdjson::dom::element_type::BOOL:
        builder.Boolean(bool(element));
        return true;
    case simdjson::dom::element_type::NULL_VALUE:
        builder.Null();
        return true;
    }
    return false;
}

// The fast road: true with the document built, false when the fast parser does not take the
// text (the exact road then decides, and gives the error).
bool FastParse(std::string_view text, DocumentBuilder& builder)
{
    auto run = [&](FastParser& fast) -> bool
    {
        if (!fast.ready)
        {
            if (fast.parser.allocate(4096, kMaxParseDepth) != simdjson::SUCCESS)
                return false;
            fast.ready = true;
        }
        fast.padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
        std::memcpy(fast.padded.data(), text.data(), text.size());
        std::memset(fast.padded.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        simdjson::dom::element root;
        if (fast.parser.parse(fast.padded.data(), text.size(), false).get(root) != simdjson::SUCCESS)
            return false;
        // Texts that servers send average more than four bytes a value, and hold no more text
        // than themselves; a larger document grows the list as it goes.
        builder.Reserve(std::min<size_t>(text.size() / 4 + 16, size_t(1) << 24), text.size());
        return Walk(root, builder);
    };
    if (text.size() > kKeptParserLimit)
    {
        FastParser once;
        return run(once);
    }
    thread_local FastParser kept;
    return run(kept);
}

// Appends a built value's cells.
bool AddValue(const Value& value, DocumentBuilder& builder)
{
    switch (value.type())
    {
    case Value::value_t::null:
    case Value::value_t::discarded:
        builder.Null();
        return true;
    case Value::value_t::boolean:
        builder.Boolean(value.get<bool>());
        return true;
    case Value::value_t::number_integer:
        builder.Signed(value.get<int64_t>());
        return true;
    case Value::value_t::number_unsigned:
        builder.Unsigned(value.get<uint64_t>());
        return true;
    case Value::value_t::number_float:
        builder.Float(value.get<double>());
        return true;
    case Value::value_t::string:
        builder.Text(value.get_ref<const std::string&>());
        return true;
    case Value::value_t::binary:
        builder.Null();
        return true;
    case Value::value_t::array:
        if (!builder.Open(Node::Kind::Array))
            return false;
        for (const Value& element : value)
        {
            if (!AddValue(element, builder))
                return false;
        }
        builder.Close();
        return true;
    case Value::value_t::object:
        if (!builder.Open(Node::Kind::Object))
            return false;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            builder.Key(it.key());
            if (!AddValue(it.value(), builder))
                return false;
        }
        builder.Close();
        return true;
    }
    return false;
}

} // namespace

Result<Document> Document::Parse(std::string_view text, ErrorDetail detail)
{
    {
        DocumentBuilder fast(detail, text.size());
        if (FastParse(text, fast))
            return fast.Finish();
    }
    // What the fast parser refused (or could not represent, such as integers beyond 64 bits or a
    // byte-order mark) goes the exact road, which takes and refuses what Parse does.
    DocumentBuilder exact(detail, text.size());
    Result<void> parsed = RunSaxParse(text, detail, exact);
    if (parsed.IsError())
        return parsed.GetError();
    return exact.Finish();
}

Document Document::FromValue(const Value& value)
{
    DocumentBuilder builder(ErrorDetail::Quoted, 0);
    if (!AddValue(value, builder))
    {
        // Only a value nested deeper than any parse allows gets here; it reads as null.
        DocumentBuilder flat(ErrorDetail::Quoted, 0);
        flat.Null();
        return flat.Finish();
    }
    return builder.Finish();
}

namespace
{

Value ToValue(Node node)
{
    switch (node.GetKind())
    {
    case Node::Kind::Null:
        return Value(nullptr);
    case Node::Kind::Boolean:
        return Value(node.AsBool());
    case Node::Kind::Integer:
        return Value(node.AsInt64());
    case Node::Kind::Unsigned:
        return Value(node.AsUInt64());
    case Node::Kind::Float:
        return Value(node.AsDouble());
    case Node::Kind::String:
        return Value(std::string(node.AsString()));
    case Node::Kind::Array:
    {
        Value array = Value::array();
        auto& elements = array.get_ref<Value::array_t&>();
        elements.reserve(node.Size());
        for (Node element : node.Elements())
            elements.push_back(ToValue(element));
        return array;
    }
    case Node::Kind::Object:
    {
        Value object = Value::object();
        auto& entries = object.get_ref<Value::object_t&>();
        entries.reserve(node.Size());
        std::unordered_map<std::string_view, size_t> index;
        const bool indexed = node.Size() > 8;
        for (Node::Member member : node.Members())
        {
            // A repeated key replaces the earlier value in its place, as the parse does.
            size_t found = entries.size();
            if (indexed)
            {
                auto [it, added] = index.emplace(member.key, entries.size());
                if (!added)
                    found = it->second;
            }
            else
            {
                for (size_t i = 0; i < entries.size(); ++i)
                {
                    if ((entries.begin() + static_cast<std::ptrdiff_t>(i))->first == member.key)
                    {
                        found = i;
                        break;
                    }
                }
            }
            if (found < entries.size())
                (entries.begin() + static_cast<std::ptrdiff_t>(found))->second = ToValue(member.value);
            else
                entries.emplace_back(std::string(member.key), ToValue(member.value));
        }
        return object;
    }
    }
    return Value(nullptr);
}

} // namespace

void AssignValue(Value& out, Node node)
{
    out = node.Exists() ? ToValue(node) : Value(nullptr);
}

std::string Describe(Node node, ErrorDetail detail)
{
    if (!node.Exists())
        return "nothing";
    switch (node.GetKind())
    {
    case Node::Kind::Null:
        return "null";
    case Node::Kind::Boolean:
        if (detail == ErrorDetail::PositionOnly)
            return "boolean";
        return node.AsBool() ? "boolean true" : "boolean false";
    case Node::Kind::Integer:
    case Node::Kind::Unsigned:
    case Node::Kind::Float:
    case Node::Kind::String:
        return Describe(ToValue(node), detail);
    case Node::Kind::Array:
        return "array";
    case Node::Kind::Object:
        return "object";
    }
    return "nothing";
}

} // namespace engine::json
