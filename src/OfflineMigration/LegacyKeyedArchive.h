#pragma once
// The platform's keyed-archive format for the legacy model: a property list
// { "$archiver", "$version", "$top": { key: UID }, "$objects": [...] } in which
// objects refer to each other by UID and name their class in a class entry.
// Binary and XML property lists are read; archives are written as XML.
// Reading never trusts the file: a wrong class, a dangling reference or a
// malformed entry is an error, not a crash.

#include "OfflineMigration/LegacyModel.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"

#include <string>

namespace plexora {

class LegacyArchiveError final : public Base::ErrorBase {
public:
    explicit LegacyArchiveError(std::string detail) : m_detail(std::move(detail)) {}
    std::string localizedDescription() const override;

private:
    std::string m_detail;
};

class LegacyKeyedArchive {
public:
    // The value stored under key; null when the key holds nothing.
    static Base::Expected<LegacyValue, Base::Error> decode(const Foundation::Data& data,
                                                           const std::string& key);
    static Base::Expected<Foundation::Data, Base::Error> encode(const LegacyValue& value,
                                                                const std::string& key);
};

}  // namespace plexora
