#include "Utilities/HTMLUtil.h"

#include "Foundation/RegularExpression.h"
#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

bool HTMLUtil::checkForHTML(std::string_view string) {
    auto expression =
        Foundation::NSRegularExpression::make("<[a-z][\\s\\S]*>", Foundation::NSRegularExpression::caseInsensitive);
    if (!expression) {
        RIRavaRodidirov::printOnDebug(expression.error()->localizedDescription());
        return false;
    }
    return expression.value().numberOfMatches(string) > 0;
}

}  // namespace plexora
