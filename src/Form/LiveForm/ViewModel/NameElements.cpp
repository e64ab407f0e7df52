/*
 * Joins the non-empty parts of a name with single blanks, so a prefix "Dr" and suffix "Jr" alone
 * give "Dr Jr".
 */
#include "Form/LiveForm/ViewModel/NameElements.h"

namespace plexora {

std::string NameElements::stringValue() const {
    std::string out;
    for (const std::string* part : {&prefix, &firstName, &lastName, &suffix}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ' ';
        out += *part;
    }
    return out;
}

}  // namespace plexora
