/*
 * Picks the translated texts for clearing a kind of query element by using the variant's index as
 * the position in a key table, so both tables must keep the order Search, Filter, Sort, Group: a
 * Sort has index 2 and gets "report.label.clearsort".
 */
#include "Report/QueryElement.h"

#include "Utilities/Translator.h"

namespace plexora {

std::string QueryElement::clearingMessage() const {
    static constexpr const char* keys[] = {"report.label.clearsearch", "report.label.clearfilter",
                                           "report.label.clearsort", "report.label.cleargrouping"};
    return KQLocalizedString(keys[kind.index()]);
}

std::string QueryElement::titleMessage() const {
    static constexpr const char* keys[] = {
        "customsave.clearallsearch.message", "customsave.clearallfilter.message",
        "customsave.clearallsort.message", "customsave.clearallgroup.message"};
    return KQLocalizedString(keys[kind.index()]);
}

}  // namespace plexora
