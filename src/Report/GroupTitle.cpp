/*
 * Builds the heading of a group of records and decides which column actions are offered.
 * titleValues reads the grouping values once for all headings; attributedTitle and
 * iPadAttributedTitle style them through the shared title helper and differ only in the separator,
 * while plainTitle joins them as a bare string. Separately, narrowedBy turns embed flags into a
 * FooterConfiguration, and filteredActions uses such a configuration to list a column's actions.
 */
#include "Report/GroupTitle.h"

#include "Extensions/String+HTML.h"
#include "Report/ReportUtilities.h"

#include "OMLKit/EmbedProperties.h"

namespace plexora {

FooterConfiguration FooterConfiguration::narrowedBy(const OMLKit::EmbedProperties* embed) {
    auto configuration = all();
    // With no embed properties nothing is restricted. With them, only the five settings below are
    // replaced; the rest keep what all() gave them.
    if (!embed) return configuration;
    const auto& flags = embed->reportEmbedProperties();
    configuration.allowSearch = flags.isShown("kq_MobileViewSearch");
    configuration.allowAutoFilter = flags.isShown("kq_MobileViewAutoFilter");
    configuration.allowGroup = flags.isShown("kq_MobileViewGroup");
    configuration.allowSort = flags.isShown("kq_MobileViewSort");
    configuration.showTotalRecords = flags.isShown("kq_MobileViewRecCount");
    return configuration;
}

using namespace RIRavaRodidirov::Reports;
namespace Key = UIKit::NSAttributedStringKey;

namespace {

struct TitlePart {
    std::string title;
    bool isHTMLValue = false;
};

// The first record speaks for the whole group, as its members share the grouping values. A group
// with no records gives no parts, and a column the record has no value for is skipped.
std::vector<TitlePart> titleValues(const Group& group) {
    std::vector<TitlePart> parts;
    if (group.records.empty()) return parts;
    const auto& first = group.records.front();
    for (const auto& linkName : group.groupingColumns) {
        const auto* value = first.recordValue(linkName);
        if (!value) continue;
        const int type = RIRavaRodidirov::rawValue(value->column->type);
        // A text column marked "plaintext" is never read as HTML.
        const bool html =
            type == 14 || type == 15 || (type == 9 && !ReportUtilities::isPlainTextFormat(value->column));
        // The HTML flag travels with the text, so each caller can choose how to handle markup:
        // styled text parses it, plain text decodes its entities.
        parts.push_back(
            {value->value.string(value->column, RIRavaRodidirov::ReportViewType::listing, std::nullopt),
             html});
    }
    return parts;
}

// For 12 records this gives " (12) ", with a space at both ends.
std::string countSuffix(const Group& group) {
    return " (" + std::to_string(group.count()) + ") ";
}

UIKit::Attributes plainAttributes(const UIKit::UIFont& font, const UIKit::UIColor& colour) {
    return {{std::string(Key::font), font}, {std::string(Key::foregroundColor), colour}};
}

// Parts with the separator between non-empty ones; no separator when absent.
UIKit::NSAttributedString title(const Group& group, const UIKit::UIFont& font,
                                const std::optional<UIKit::UIColor>& color,
                                const std::optional<UIKit::NSAttributedString>& separator) {
    const auto colour = color.value_or(UIKit::UIColor::black());
    const auto plain = plainAttributes(font, colour);
    UIKit::NSMutableAttributedString out;
    for (const auto& part : titleValues(group)) {
        // Skipped before the separator is considered, so "East", "" and "Open" give one separator,
        // not two in a row.
        if (part.title.empty()) continue;
        UIKit::NSAttributedString piece =
            part.isHTMLValue ? htmlAttributed(part.title, font, colour, ReportUtilities::fontFamilyCSSString())
                             : UIKit::NSAttributedString(part.title, plain);
        if (!out.empty() && separator) out.append(*separator);
        out.append(piece);
    }
    // The count is added even when there are no parts, so such a title is the count alone.
    if (group.showCount) out.append(UIKit::NSAttributedString(countSuffix(group), plain));
    return out;
}

}  // namespace

UIKit::NSAttributedString attributedTitle(const Group& group, const UIKit::UIFont& font,
                                          const std::optional<UIKit::UIColor>& color) {
    const auto colour = color.value_or(UIKit::UIColor::black());
    // The arrow takes the same font and colour as the plain parts around it.
    return title(group, font, color, UIKit::NSAttributedString(" \u2192 ", plainAttributes(font, colour)));
}

UIKit::NSAttributedString iPadAttributedTitle(const Group& group, const UIKit::UIFont& font,
                                              const std::optional<UIKit::UIColor>& color, const std::string& space) {
    std::optional<UIKit::NSAttributedString> separator;
    // The separator is a private-use character that has its intended shape only in this icon font.
    // If the font isn't available the separator stays unset and the parts follow each other
    // directly.
    if (auto icon = UIKit::UIFont::named("nucleo-solid", 10)) {
        const auto colour = color.value_or(UIKit::UIColor::black()).withAlphaComponent(0.4);
        separator = UIKit::NSAttributedString(space + "\uEAD9" + space, plainAttributes(*icon, colour));
    }
    return title(group, font, color, separator);
}

std::string plainTitle(const Group& group) {
    std::string out;
    for (const auto& part : titleValues(group)) {
        // Entities are decoded before the empty test, so a part that decodes to nothing adds no
        // arrow.
        auto text = part.isHTMLValue ? decodingHTMLEntities(part.title) : part.title;
        if (text.empty()) continue;
        if (!out.empty()) out += " \u2192 ";
        out += text;
    }
    if (group.showCount) out += countSuffix(group);
    return out;
}

// The order of the pushes is the order of the result. With everything allowed, a sortable column
// gets search, sortAsc, sortDes, groupAsc, groupDes and hide; one that isn't sortable gets search
// and hide.
std::vector<ColumnAction> filteredActions(const RIRavaRodidirov::Column& column,
                                          const FooterConfiguration& configuration) {
    std::vector<ColumnAction> actions;
    if (configuration.allowSearch) actions.push_back(ColumnAction::search);
    // Grouping depends on this test as well as sorting, so allowGroup has no effect on a column
    // that can't be sorted.
    if (isSortable(column.type, column.property)) {
        if (configuration.allowSort) {
            actions.push_back(ColumnAction::sortAsc);
            actions.push_back(ColumnAction::sortDes);
        }
        if (configuration.allowGroup) {
            actions.push_back(ColumnAction::groupAsc);
            actions.push_back(ColumnAction::groupDes);
        }
    }
    if (configuration.allowShowHideColumns) actions.push_back(ColumnAction::hide);
    return actions;
}

}  // namespace plexora
