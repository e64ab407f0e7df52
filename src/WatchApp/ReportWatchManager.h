#pragma once
// Keeps the list of reports chosen for the watch in a property list in the
// Documents folder: { "applications": [ { "appOwner", "linkName",
// "displayName", "components": [report dictionaries] } ] }.

#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class ReportWatchManager {
public:
    static constexpr const char* defaultFileName = "AppleWatchReports.plist";

    explicit ReportWatchManager(std::string reportPlistFileName = defaultFileName);

    const std::string& reportPlistFileName() const { return m_reportPlistFileName; }
    // The Documents folder joined with the file name; none without one.
    const std::optional<std::string>& reportPlistPath();

    // Adds the report under its application entry, writes the list and then
    // tells the watch; a report already listed changes nothing and sends
    // nothing. False when the list cannot be written (the watch is not told).
    // Changes from any queue take turns.
    bool saveToWatch(const RIRavaRodidirov::ComponentProtocol& component);
    // Removes the report, drops an emptied application and writes the list
    // (or deletes the file when none is left), then tells the watch. Nothing
    // happens when the file, the application or the report is missing. False
    // when the list could not be written: the watch is not told.
    bool removeFromWatch(const RIRavaRodidirov::ComponentProtocol& component);
    // Deletes the list; false when it is there and cannot be deleted.
    bool flushPlist();

private:
    std::string m_reportPlistFileName;
    std::optional<std::optional<std::string>> m_reportPlistPath;
};

}  // namespace plexora
