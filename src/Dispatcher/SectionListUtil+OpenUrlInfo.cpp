/*
 * Derives two things for SectionListUtil: the open-URL details of a component descriptor, and the
 * label of a section list's search field. getOpenURLInfo() parses the follow-up link, if there is
 * one, against the given application and splits the query into decoded and encoded forms. The
 * search label depends on which kinds of component the list holds and is looked up by key in the
 * translator.
 */
#include "Dispatcher/SectionListUtil.h"

#include "Utilities/HostQueryString.h"
#include "Utilities/Translator.h"

#include "Foundation/PercentEncoding.h"
#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::OpenUrlParser;
using RIRavaRodidirov::OpenUrlTask;
using RIRavaRodidirov::OpenUrlType;

namespace {

// Takes the first entry of the server details. The check is needed because front() on an empty
// list is undefined; the parser then gets an empty string.
std::string platformURL() {
    const auto details = RIRavaRodidirov::SDKManager::shared().serverURLDetails();
    return details.empty() ? std::string() : details.front();
}

// Both readings of a link go through here, so they differ in nothing but the text parsed.
OpenUrlTask parseNextURL(const std::string& url, const RIRavaRodidirov::WindowType& window,
                         const RIRavaRodidirov::Application& application) {
    return OpenUrlParser(url, window, application, platformURL(), std::nullopt, std::nullopt, false, std::nullopt)
        .parse();
}

}  // namespace

RIRavaRodidirov::ComponentOpenUrlInfo SectionListUtil::getOpenURLInfo(const RIRavaRodidirov::ComponentInfo& info,
                                                                      const RIRavaRodidirov::Application& application) {
    std::optional<OpenUrlTask> nextTask;
    if (const auto& next = info.nextUrlInfo) {
        nextTask = parseNextURL(next->nextUrlString, next->windowType, application);
        // A link may arrive percent-encoded; only then is it read a second time.
        if (nextTask->type.tag() == OpenUrlType::Tag::unclassified) {
            // Text that cannot be decoded gives none, and the first reading stands.
            if (auto decoded = Foundation::Strings::removingPercentEncoding(next->nextUrlString)) {
                auto second = parseNextURL(*decoded, next->windowType, application);
                // The second reading replaces the first only when it was classified. Otherwise the
                // task parsed from the link as it arrived is kept, so a link that is present still
                // yields a task.
                if (second.type.tag() != OpenUrlType::Tag::unclassified) nextTask = std::move(second);
            }
        }
    }
    std::optional<std::string> query;
    std::optional<std::string> encoded;
    // Without a query both forms stay unset, which keeps a missing query distinct from an empty
    // one.
    if (info.queryString) {
        auto strings = HostQueryString::from(*info.queryString);
        query = std::move(strings.decoded);
        encoded = std::move(strings.encoded);
    }
    return {std::move(query), info.recordEditInfo, std::move(nextTask), std::move(encoded), info.isToRetainQuery};
}

std::string SectionListUtil::searchStringKey(const RIRavaRodidirov::SectionList& sectionList) {
    bool hasForm = false;
    bool hasPage = false;
    bool hasReport = false;
    for (const auto& section : sectionList.sections()) {
        for (const auto& component : section.components) {
            switch (component.type()) {
                case ComponentType::form: hasForm = true; break;
                case ComponentType::page:
                case ComponentType::htmlPage: hasPage = true; break;
                // Every type not named above counts as a report, among them calendars, kanban
                // boards and approvals.
                default: hasReport = true; break;
            }
        }
    }
    // The order matters: combinations must be tested before the single kinds they contain. A list
    // with a form and a report but no page fails the first two tests and gives
    // "ui.label.search.formsreports"; testing hasReport alone any earlier would hide the form. A
    // list without components reaches the general key at the end.
    if (hasForm && hasReport && hasPage) return "ui.label.search.all";
    if (hasReport && hasPage) return "ui.label.search.reportspages";
    if (hasForm && hasReport) return "ui.label.search.formsreports";
    if (hasReport) return "ui.label.search.reports";
    if (hasForm && hasPage) return "ui.label.search.formspages";
    if (hasPage) return "ui.label.search.pages";
    if (hasForm) return "ui.label.search.forms";
    return "ui.label.search";
}

std::string SectionListUtil::searchString(const RIRavaRodidirov::SectionList& sectionList) {
    return KQLocalizedString(searchStringKey(sectionList));
}

}  // namespace plexora
