#pragma once
// Keyed JSON coding: the error a decoder reports, and a reader that walks one
// keyed object and keeps the first failure, so a decoder reads every member
// and checks once at the end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Base/Error.h"
#include "Base/Expected.h"

namespace Foundation {

// A keyed value that could not be read: a required key is missing, a value
// has the wrong type, or a value is out of range (data corrupted). The key is
// the coding path, members joined with ".".
class DecodingError final : public Base::ErrorBase {
public:
    enum class Kind : unsigned char { keyNotFound, typeMismatch, dataCorrupted };
    DecodingError(Kind kind, std::string key, std::string detail)
        : m_kind(kind), m_key(std::move(key)), m_detail(std::move(detail)) {}
    Kind kind() const { return m_kind; }
    const std::string& key() const { return m_key; }
    std::string localizedDescription() const override;

private:
    Kind m_kind;
    std::string m_key;
    std::string m_detail;
};

Base::Error makeDecodingError(DecodingError::Kind kind, std::string key, std::string detail);

// The JSON of a text, or a data-corrupted error.
Base::Expected<nlohmann::json, Base::Error> parseJSON(std::string_view text);

class KeyedDecoder {
public:
    // `path` names the object in errors; a value that is not an object fails.
    explicit KeyedDecoder(const nlohmann::json& json, std::string path = {});

    // Required members. A failed read answers a default value and records
    // the failure (the first one wins).
    std::string string(const char* key);
    bool boolean(const char* key);
    int integer(const char* key);
    double number(const char* key);
    // Any JSON value; null after a failure.
    const nlohmann::json* member(const char* key);

    // Optional members: absent or null reads as none.
    std::optional<std::string> optionalString(const char* key);
    std::optional<std::vector<std::uint8_t>> optionalData(const char* key);  // base64 text
    const nlohmann::json* optionalMember(const char* key);

    // The coding path of a member, for nested decoders and errors.
    std::string pathOf(std::string_view key) const;
    void fail(DecodingError::Kind kind, std::string_view key, std::string detail);
    // Takes a nested decoder's failure.
    void fail(Base::Error error);

    bool ok() const { return !m_error; }
    const Base::Error& error() const { return m_error; }

private:
    const nlohmann::json* find(const char* key, bool required);

    const nlohmann::json& m_json;
    std::string m_path;
    Base::Error m_error;
};

// The text of a keyed coder's JSON. Text that is not UTF-8 is written with U+FFFD for each bad
// byte rather than thrown at the caller: an encoder never fails on a value it was given.
std::string encodeJSON(const nlohmann::json& json);

// Base64 text of bytes, as the keyed coders write data.
std::string encodeData(const std::vector<std::uint8_t>& bytes);

}  // namespace Foundation
