#pragma once
// Reading JSON documents that come from outside (sample files, stored
// definitions): their nesting is measured before they are parsed, so that no
// recursive walk or re-serialisation after it meets more than kMaxDepth
// levels; and members are read with their types checked, a member of another
// type being a fault that names where it is, caught where the document is
// decoded.

#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace RIRavaRodidirov::jsonreading {

constexpr int kMaxDepth = 256;

// The deepest nesting of arrays and objects in the text, counted in one pass
// without recursion; brackets inside strings do not count.
int nesting(std::string_view text);

// The parsed text; an error naming the document when it is not JSON or nests
// deeper than kMaxDepth.
Base::Expected<nlohmann::json, Base::Error> parse(std::string_view text, const std::string& name);
// What parse says of a text it refuses before parsing (too deep, a NUL), or
// none: for a reader that parses with a callback of its own.
std::optional<Base::Error> refusedBeforeParsing(std::string_view text, const std::string& name);

// A member of the wrong type, with the path to it ("users[2].name").
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Members read with their types checked: the fallback when the member is
// missing or null, a Fault naming `where` and the key when it holds another
// type.
std::string text(const nlohmann::json& object, const char* key, const std::string& where,
                 const std::string& fallback = {});
long long integer(const nlohmann::json& object, const char* key, const std::string& where,
                  long long fallback);
double number(const nlohmann::json& object, const char* key, const std::string& where, double fallback);
bool flag(const nlohmann::json& object, const char* key, const std::string& where, bool fallback);
// An array member, or an empty array when it is missing.
const nlohmann::json& array(const nlohmann::json& object, const char* key, const std::string& where);
// An object at `where`, or a Fault.
const nlohmann::json& object(const nlohmann::json& value, const std::string& where);

// A member that may be left out: none when missing or null, a Fault when it
// holds another type.
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key,
                                        const std::string& where);
// An object member, or none when it is missing.
const nlohmann::json* optionalObject(const nlohmann::json& object, const char* key, const std::string& where);
// A value itself (a list's entry, an object's member by a name from outside)
// read as text, or a Fault naming `where`.
std::string textValue(const nlohmann::json& value, const std::string& where);
double numberValue(const nlohmann::json& value, const std::string& where);
long long integerValue(const nlohmann::json& value, const std::string& where);
// The value as a whole number; none when it is not one or is beyond long long.
std::optional<long long> wholeNumber(const nlohmann::json& value);
bool flagValue(const nlohmann::json& value, const std::string& where);
// The member of an object by a name from outside; none when it is missing.
const nlohmann::json* find(const nlohmann::json& object, const std::string& key);

// The member's path for messages: "where.key", or "key" at the top.
std::string memberPath(const std::string& where, const char* key);
// A Fault naming the member and what it should hold ("a whole number from 0 to 3").
[[noreturn]] void wrongMember(const std::string& where, const char* key, const std::string& expected);

// The value as JSON text; an error naming the document when a text in it is
// not UTF-8 (which JSON cannot carry), where nlohmann's dump() would throw.
Base::Expected<std::string, Base::Error> write(const nlohmann::json& value, const std::string& name);

}  // namespace RIRavaRodidirov::jsonreading
