#pragma once
// The web links a copy-link action puts on the clipboard: a report's
// ("{base}/{owner}[/environment/{env}]/{app}/#Report:{report}") and a
// record's ("{base}/{owner}[/environment/{env}]/{app}/record-summary/
// {report}/{record}/"). Every name and ID is percent-encoded as one path
// segment, so an ID holding "/", "?", "#" or spaces cannot change the link.

#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>

namespace plexora::ReportLinks {

// None without a base URL, or when the text is no valid URL.
std::optional<std::string> reportLink(const std::string& base,
                                      const RIRavaRodidirov::ComponentProtocol& report,
                                      std::optional<RIRavaRodidirov::Environment> environment);
std::optional<std::string> recordLink(const std::string& base,
                                      const RIRavaRodidirov::ComponentProtocol& report,
                                      const std::string& recordID,
                                      std::optional<RIRavaRodidirov::Environment> environment);

}  // namespace plexora::ReportLinks
