#pragma once
// What a report screen does with the footer's results; each report screen's
// view protocol adopts it, so its presenter hands its view on as it is.

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <optional>
#include <string>

namespace plexora {

class ReportFooterViewProtocol {
public:
    virtual ~ReportFooterViewProtocol();
    // Shows the criteria now in force (the tablet's query header).
    virtual void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) = 0;
    virtual void showActionLoading(const std::optional<std::string>& message) = 0;
};

}  // namespace plexora
