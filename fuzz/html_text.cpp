// HTML shown as attributed text (field notes, titles, alerts) through libxml2's HTML parser, and
// the check that decides whether a value is HTML at all (run for every report value and title).
#include "support/FuzzTarget.h"

#include "Utilities/HTMLUtil.h"

#include "RIRavaRodidirov/HTMLText.h"

#include "UIKit/UIFont.h"

PLX_FUZZ_TARGET(html_text) {
    (void)plexora::HTMLUtil::checkForHTML(input);
    static const auto font = UIKit::UIFont::systemFont(14);
    (void)RIRavaRodidirov::htmlAttributed(input, font);
}
