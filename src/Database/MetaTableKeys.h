#pragma once
// The documents kept in the local database's "AppMetaTable", by key.

#include "RIRavaRodidirov/Forward.h"

#include <string>

namespace plexora {

class MetaTableKeys {
public:
    enum class Case {
        reportSearchHistory,
        mapSearchHistory,
        stateRestoration,
        addressRecents,
        onPremiseClientInfo,
        onPremisePortalInfo,
    };

    // "<owner>_<appLinkName>_<linkName>" of the report.
    static MetaTableKeys reportSearchHistory(const RIRavaRodidirov::ComponentProtocol& report);
    static MetaTableKeys mapSearchHistory() { return MetaTableKeys(Case::mapSearchHistory, "KQMapSearch"); }
    static MetaTableKeys stateRestoration() {
        return MetaTableKeys(Case::stateRestoration, "StateRestoration");
    }
    static MetaTableKeys addressRecents() { return MetaTableKeys(Case::addressRecents, "AddressRecents"); }
    static MetaTableKeys onPremiseClientInfo() {
        return MetaTableKeys(Case::onPremiseClientInfo, "onPremiseClientInfo");
    }
    static MetaTableKeys onPremisePortalInfo() {
        return MetaTableKeys(Case::onPremisePortalInfo, "onPremisePortalInfo");
    }

    // Where a document that could not be read is kept when a write replaces it.
    MetaTableKeys unreadable() const { return MetaTableKeys(m_case, m_uniqueKey + ".unreadable"); }

    Case case_() const { return m_case; }
    const std::string& uniqueKey() const { return m_uniqueKey; }

private:
    MetaTableKeys(Case which, std::string uniqueKey) : m_case(which), m_uniqueKey(std::move(uniqueKey)) {}
    Case m_case;
    std::string m_uniqueKey;
};

}  // namespace plexora
