// A report value that carries markup, as the listing and the detail show it: the HTML body
// handed to the web view, and the core's HTML reading into attributed text with its links.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Report/ReportUtilities.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

PLX_FUZZ_TARGET(report_html) {
    namespace RR = RIRavaRodidirov;
    using plexora::ReportUtilities;
    plxfuzz::FuzzInput in(input);
    const auto type = RR::columnTypeFromRaw(in.byte() % 32);
    if (!type) return;
    const auto viewType = in.byte() % 2 ? RR::ReportViewType::detail : RR::ReportViewType::listing;
    const bool plain = in.byte() % 2;
    RR::Column column("notes", "Notes", *type, RR::ColumnProperty{}, true, true, RR::ColumnAccessType::standard);
    if (plain) column.textFormat = "plaintext";
    const std::string html(in.rest());
    static const auto font = UIKit::UIFont::systemFont(14);
    (void)RR::Reports::htmlAttributed(html, font, UIKit::UIColor::black(), "");
    (void)RR::Reports::isAllowedLinkURL(html);
    const RR::Reports::Value value{RR::Reports::TextValue{html}};
    (void)ReportUtilities::htmlBody(value, column, viewType, std::string("4100000012"));
    (void)ReportUtilities::attributedValue(value, column, viewType, std::string("4100000012"));
    RR::Reports::Record record;
    record.recordID = "4100000012";
    record.values.push_back({column, value});
    (void)ReportUtilities::attributedString(record.values.back(), record, font, std::nullopt,
                                            {.conditionalFormatting = true}, UIKit::NSTextAlignment::natural,
                                            viewType);
}
