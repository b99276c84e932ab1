#pragma once

#include "engine/json/Dates.h"
#include "engine/json/Json.h"
#include "engine/json/RecordInfo.h"
#include "engine/json/RecordRead.h"
#include "engine/json/RecordWrite.h"

#include <string_view>

// JSON records: plain structs whose fields travel under declared keys.
//
//   struct Goods {
//       std::optional<std::string> goodsCode;   // absent text is written as null
//       int32_t amount = 0;
//   };
//   VH_JSON_RECORD(Goods, (goodsCode, "c"), (amount, "a"))
//
//   struct InvenGoods : Goods {
//       int64_t num = 0;
//       std::optional<engine::json::Instant> expireDtm;          // milliseconds since 1970 UTC
//       std::optional<engine::json::Instant> createdAt;
//   };
//   VH_JSON_RECORD_DERIVED(InvenGoods, Goods, (num, "n"), (expireDtm, "ed"),
//                          (createdAt, "createdAt", engine::json::TextDate{}))
//
// Each entry is (field), which travels under the field's own name, (field, "key"), or
// (field, "key", Codec{}) to pick how the value is read and written (engine::json::MillisecondDate,
// engine::json::TextDate, or a codec of your own with the static Read/Write of those two). The
// macro goes at namespace scope next to the struct; VH_JSON_FRIEND_RECORD does the same from inside
// the struct (for nested structs, or to reach private fields). Record templates write the function
// the macro would write themselves:
//
//   template <typename T>
//   constexpr auto VhJsonRecord(engine::json::RecordTag<ApiResultContainer<T>>) {
//       using S = ApiResultContainer<T>;
//       return engine::json::MakeRecord<S>("ApiResultContainer", engine::json::Field(&S::code, "code",
//       "cod"),
//                                          engine::json::Field(&S::results, "results", "rst"));
//   }
//
// Hooks: a record may declare (itself, not only inherit)
//   engine::Result<void> AfterJsonRead(const engine::json::Node& object);   // after its fields were read
//   void AfterJsonWrite(engine::json::Value& object) const;                  // after its fields were written
// to derive members or read and write extra keys (see ReadMember and WriteMember). A read hook may
// take the ordered tree (const engine::json::Value&) instead, at the cost of building it for every
// object read. A derived record reads and writes its base first, base hooks included.
//
// Where the code lives: a record's header declares the struct and its keys with RecordInfo.h only;
// VH_JSON_RECORD_EXTERN there and VH_JSON_RECORD_INSTANTIATE in one unit keep its reading and
// writing in that unit (see RecordInfo.h). Reading works on a parsed document (Node.h) and needs
// RecordRead.h; writing builds the ordered tree and needs RecordWrite.h. This header has both.
//
// Reading rules: a missing key leaves the field as it was; null gives an empty text, an empty
// list or map, a default record, no value for an optional, and leaves a date unchanged; null for a
// number, boolean or enumeration is an error, as is any value of the wrong kind, a number out of the
// field's range, or a fraction for an integer. Enumerations are their numbers, kept even when the
// number names no member. Integers are exact over the whole 64-bit range. Maps are JSON objects whose
// keys are texts, or numbers written as text for integer- and enumeration-keyed maps. Reading stops
// at the first error, which names the path, the record and field, and what was found. A key given
// more than once counts once, with its last value.
//
// Writing: the declared key order, base record first; absent optionals as null; compact text.

namespace engine::json
{

namespace detail
{
template <typename T> Result<void> CallValueReadHook(T& out, const Node& object)
{
    Value tree;
    AssignValue(tree, object);
    return out.AfterJsonRead(tree);
}
} // namespace detail

// The readers of Node.h's views, for a value of the ordered tree: the value is turned into a
// document first, so these cost a copy; reading a text (ReadText) does not.
template <typename T>
[[nodiscard]] Result<void> ReadInto(const Value& value, T& out, ErrorDetail detail = ErrorDetail::Quoted)
{
    Document document = Document::FromValue(value);
    return ReadInto(document.Root(), out, detail);
}

template <typename T> [[nodiscard]] Result<T> Read(const Value& value, ErrorDetail detail = ErrorDetail::Quoted)
{
    Document document = Document::FromValue(value);
    return Read<T>(document.Root(), detail);
}

template <typename T> [[nodiscard]] Result<bool> ReadMember(const Value& object, std::string_view key, T& out)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end())
        return false;
    Document document = Document::FromValue(*it);
    ReadContext context;
    if (!ReadValue(document.Root(), out, context))
    {
        context.AtKey(key);
        return context.ToError("member");
    }
    return true;
}

} // namespace engine::json
