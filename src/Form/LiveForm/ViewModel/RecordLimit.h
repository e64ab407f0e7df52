#pragma once
// The length of a recording in minutes and seconds.

#include <optional>
#include <string>

#include "Base/Error.h"
#include "Base/Expected.h"

namespace plexora {

struct RecordLimit {
    int minutes = 0;
    int seconds = 0;

    // Whole seconds (cut towards zero) as minutes and seconds; none for a
    // negative, non-finite or too large duration.
    static std::optional<RecordLimit> fromDuration(double seconds);

    // Keyed form {"minutes", "seconds"} as JSON text.
    std::string encoded() const;
    static Base::Expected<RecordLimit, Base::Error> decode(std::string_view json);

    bool operator==(const RecordLimit&) const = default;
};

// A keyed value that could not be read: a required key is missing, a value
// has the wrong type, or a value is out of range (data corrupted).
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

}  // namespace plexora
