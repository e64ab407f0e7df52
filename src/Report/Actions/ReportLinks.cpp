/*
 * Joins a base URL and the report's encoded names into a web address, for the report itself or for
 * one record. Both links start from one shared prefix and differ only in what follows it. The
 * finished text is checked last, and the base goes in as given, without encoding.
 */
#include "Report/Actions/ReportLinks.h"

#include "RIRavaRodidirov/Component.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/URL.h"

namespace plexora::ReportLinks {

namespace RR = RIRavaRodidirov;

namespace {

// Encodes every character outside the unreserved set of URLs: "Q1/Q2" becomes "Q1%2FQ2".
std::string segment(const std::string& text) {
    static const auto unreserved = Foundation::CharacterSet::charactersIn(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~");
    return Foundation::Strings::addingPercentEncoding(text, unreserved);
}

// Carries its own leading slash, so an absent or other environment leaves no empty segment between
// owner and application.
std::string environmentSegment(std::optional<RR::Environment> environment) {
    if (environment == RR::Environment::stage) return "/environment/stage";
    if (environment == RR::Environment::development) return "/environment/development";
    return {};
}

// Parsing serves only as the check; the text is returned as built.
std::optional<std::string> validated(const std::string& text) {
    if (!Foundation::URL::make(text)) return std::nullopt;
    return text;
}

std::string applicationPart(const std::string& base, const RR::ComponentProtocol& report,
                            std::optional<RR::Environment> environment) {
    return base + "/" + segment(report.workSpaceName()) + environmentSegment(environment) + "/" +
           segment(report.appLinkName());
}

}  // namespace

std::optional<std::string> reportLink(const std::string& base, const RR::ComponentProtocol& report,
                                      std::optional<RR::Environment> environment) {
    // Without a base the names alone would give "/owner/app/...", which could pass as a relative
    // URL.
    if (base.empty()) return std::nullopt;
    return validated(applicationPart(base, report, environment) + "/#Report:" + segment(report.linkName()));
}

std::optional<std::string> recordLink(const std::string& base, const RR::ComponentProtocol& report,
                                      const std::string& recordID,
                                      std::optional<RR::Environment> environment) {
    if (base.empty()) return std::nullopt;
    return validated(applicationPart(base, report, environment) + "/record-summary/" +
                     segment(report.linkName()) + "/" + segment(recordID) + "/");
}

}  // namespace plexora::ReportLinks
