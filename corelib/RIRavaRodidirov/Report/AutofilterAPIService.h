#pragma once
// The report's auto filter as the footer asks the report service for it:
// every filter option with its first values, or one option's next page.
// Also whether the server offers the all-options request.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov {

class AutofilterAPIService {
public:
    explicit AutofilterAPIService(std::shared_ptr<const ComponentProtocol> report)
        : m_report(std::move(report)) {}

    // With `isForAllOption` (an empty link name, no start, no digest) every
    // option; otherwise one option with the page of values from `from`
    // (counted from 1). Rejects with the service's failure.
    Promises::Promise<std::vector<Reports::Filter>> getSpecificFieldFilters(
        const std::optional<std::string>& fieldLinkName, std::optional<int> from,
        const std::optional<std::string>& optionDigest, bool isForAllOption) const;

private:
    std::shared_ptr<const ComponentProtocol> m_report;
};

struct ReportVersionManager {
    // True unless a test turns it off.
    static bool supportAutoFilterSeperation();
    static void setSupportAutoFilterSeperation(bool supported);
};

}  // namespace RIRavaRodidirov
