// A purified HTML page as the core reads it: snippets, iframes, embedded components and the
// open-URL tasks of its scripts.
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/HTMLParser.h"

#include <string>

PLX_FUZZ_TARGET(html_parser) {
    using namespace RIRavaRodidirov;
    static const Application application = Application::minimal("acme", "field_service");
    (void)HTMLParser(std::string(input), application, true, std::nullopt).parseNow();
    (void)HTMLParser(std::string(input), application, false, std::string("@font-face{}")).parseNow();
}
