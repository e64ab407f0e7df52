// A record's row values of every kind (texts, files, links, addresses, choices, linked and
// nested records) as the report screens turn them into text, plain or attributed.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Report/ReportUtilities.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/UIFont.h"

#include <string>

namespace fuzz_row_values {

namespace RRR = RIRavaRodidirov::Reports;

// The first byte picks the kind. Below depth 3 it is taken modulo 10, so the default case can
// nest; from depth 3 on it is modulo 9, which leaves that case out and ends the recursion. A byte
// of 19 gives a nested value at depth 0 (19 % 10 = 9) but a file at depth 3 (19 % 9 = 1). Once the
// input is used up, byte() returns 0 and the result is an empty text.
RRR::Value valueOf(plxfuzz::FuzzInput& in, int depth) {
    switch (in.byte() % (depth < 3 ? 10 : 9)) {
        case 0:
            return {RRR::TextValue{in.text()}};
        case 1: {
            RRR::FileValue file;
            file.url = in.text();
            file.fileName = in.text();
            if (in.byte() % 2) file.labelText = in.text();
            // The remainder keeps the cast within 0 to 4.
            file.fileType = static_cast<RRR::FileValue::FileType>(in.byte() % 5);
            return {file};
        }
        case 2:
            return {RRR::NameValue{in.text()}};
        case 3: {
            RRR::AddressValue address{in.text(), std::nullopt, std::nullopt};
            // Both coordinates are read or neither, so an address never has only one of them.
            if (in.byte() % 2) {
                address.latitude = in.text();
                address.longitude = in.text();
            }
            return {address};
        }
        case 4: {
            RRR::PhoneNumberValue phone;
            if (in.byte() % 2) phone.telephoneURL = in.text();
            phone.displayText = in.text();
            return {phone};
        }
        case 5: {
            RRR::LinkValue link;
            link.title = in.text();
            link.url = in.text();
            return {link};
        }
        case 6: {
            RRR::LinkedRecords records;
            // The count is read once, when the loop starts: 0 to 3 records, a byte of 7 giving 3.
            for (int i = in.byte() % 4; i > 0; --i) {
                RRR::LinkedRecord record;
                if (in.byte() % 2) record.recordID = in.text();
                record.display = in.text();
                records.items.push_back(record);
            }
            if (in.byte() % 2) records.separator = in.text();
            return {records};
        }
        case 7: {
            RRR::Choices choices;
            for (int i = in.byte() % 4; i > 0; --i) choices.items.push_back({in.text(), in.text()});
            if (in.byte() % 2) choices.separator = in.text();
            return {choices};
        }
        case 8:
            // Braces evaluate their items from left to right, so the three texts are read before
            // the two flags; function arguments would leave that order open.
            return {RRR::ARData{in.text(), in.text(), in.text(), bool(in.byte() % 2), bool(in.byte() % 2)}};
        default: {
            RRR::NestedValues nested;
            for (int i = in.byte() % 4; i > 0; --i) nested.items.push_back(valueOf(in, depth + 1));
            return {nested};
        }
    }
}

}  // namespace fuzz_row_values

PLX_FUZZ_TARGET(row_values) {
    namespace RR = RIRavaRodidirov;
    using plexora::ReportUtilities;
    plxfuzz::FuzzInput in(input);
    // Numbers 0 to 31 are tried; one that names no column type ends the run.
    const auto type = RR::columnTypeFromRaw(in.byte() % 32);
    if (!type) return;
    const auto viewType = in.byte() % 2 ? RR::ReportViewType::detail : RR::ReportViewType::listing;
    // The column's type is drawn apart from the value's kind, so the two need not match.
    RR::Column column("value", "Value", *type, RR::ColumnProperty{}, true, true, RR::ColumnAccessType::standard);
    column.isEncrypted = in.byte() % 4 == 0;
    RR::Reports::Record record;
    record.recordID = in.text();
    record.values.push_back({column, fuzz_row_values::valueOf(in, 0)});
    // This refers into record.values, so nothing may be added to the vector while it is in use.
    const auto& recordValue = record.values.back();
    static const auto font = UIKit::UIFont::systemFont(14);
    (void)recordValue.value.string(column, viewType, record.recordID);
    (void)ReportUtilities::shouldRenderAsHTML(recordValue);
    const ReportUtilities::TextOptions all{
        .uppercased = true, .underlined = true, .conditionalFormatting = true};
    (void)ReportUtilities::plainListingText(recordValue, record, all, viewType);
    (void)ReportUtilities::attributedString(recordValue, record, font, std::nullopt, all,
                                            UIKit::NSTextAlignment::natural, viewType);
}
