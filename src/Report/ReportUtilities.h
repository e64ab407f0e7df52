#pragma once
// Record values as display text on report screens: an HTML fragment for
// values that carry markup, else attributed text, with links that the record
// detail's URL handler acts on (files, phones, addresses, linked records,
// encrypted values). Only text values carry markup into the HTML; every other
// value is escaped, parts of links are percent-encoded, and a link whose
// scheme may not be acted on is left out (the text stays).

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/NSAttributedString.h"

#include <optional>
#include <string>

namespace plexora {

class ReportUtilities {
public:
    ReportUtilities() = delete;
    using RecordValue = RIRavaRodidirov::Reports::RecordValue;
    using Record = RIRavaRodidirov::Reports::Record;
    using Value = RIRavaRodidirov::Reports::Value;
    using Column = RIRavaRodidirov::Column;
    using ViewType = RIRavaRodidirov::ReportViewType;

    // How a value's text is dressed beyond its font, colour and alignment.
    struct TextOptions {
        bool uppercased = false;
        bool underlined = false;
        // The record's conditional formatting of the column over the value's style.
        bool conditionalFormatting = false;
    };

    // The one way a record value becomes display text on report screens.
    static UIKit::NSAttributedString attributedString(const RecordValue& value, const Record& record,
                                                      const UIKit::UIFont& font,
                                                      const std::optional<UIKit::UIColor>& color,
                                                      TextOptions options,
                                                      UIKit::NSTextAlignment textAlignment,
                                                      ViewType viewType);
    // The attributes a plain value's text takes: texts of one style may share them.
    static UIKit::SharedAttributes textAttributes(const UIKit::UIFont& font,
                                                  const std::optional<UIKit::UIColor>& color,
                                                  bool addUnderline, UIKit::NSTextAlignment textAlignment);
    // A listing value's text when it shows as one run of textAttributes (no
    // markup, no conditional formatting): attributedString makes it into
    // NSAttributedString(text, textAttributes(...)). None otherwise. The
    // options' underline plays no part.
    static std::optional<std::string> plainListingText(const RecordValue& value, const Record& record,
                                                       TextOptions options, ViewType viewType);
    // Font-face rules of the application's downloaded fonts, or the system font.
    static std::string fontFamilyCSSString();

    static bool shouldRenderAsHTML(const RecordValue& value);
    // A text column whose format says "plaintext": never read as HTML.
    static bool isPlainTextFormat(const Column& column);
    static std::string htmlBody(const Value& value, const Column& column, ViewType viewType,
                                const std::optional<std::string>& recordId);
    static UIKit::NSAttributedString attributedValue(const Value& value, const Column& column, ViewType viewType,
                                                     const std::optional<std::string>& recordId);

    // Link forms shared with the record detail's URL handler.
    static std::string decryptLink(const std::string& columnLinkName);
    static std::string linkedRecordLink(const std::string& recordID, const std::string& columnLinkName);
    static std::string addressCellLink(const RIRavaRodidirov::Reports::AddressValue& address,
                                       const std::string& columnLinkName);
    static std::string appleMapsLink(const RIRavaRodidirov::Reports::AddressValue& address);
    static std::string googleMapsLink(const RIRavaRodidirov::Reports::AddressValue& address);

    // Map web hosts; settings the URL handler reads too.
    static std::string platformMapsHost;
    static std::string googleMapsHost;
};

}  // namespace plexora
