/*
 * Supplies the fonts and colours of the report screens through accessor functions, nearly all of
 * which keep their value in a function-local static. The first call makes the value and later
 * calls hand back the same one, so a change in the font manager or asset bundle after that call
 * doesn't show. The colour accessors are stamped out by a macro over a few helpers that look up an
 * asset or build its fallback. The history button's shadow stands apart: it is built on each call
 * and picks its shade from the traits it is resolved with.
 */
#include "Report/ReportUI.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/UITraitCollection.h"

namespace plexora {

namespace ReportUI::Footer {
// Returned by value, so a caller gets its own copy of the font that the first call fetched from
// the font manager.
UIKit::UIFont TotalLabel::font() {
    static const auto made = FontManager::shared().customFont(16, UIKit::UIFontWeight::regular);
    return made;
}
UIKit::UIFont SelectedLabel::font() {
    static const auto made = FontManager::shared().customFont(15, UIKit::UIFontWeight::regular);
    return made;
}
UIKit::UIFont RefreshingLabel::font() {
    static const auto made = FontManager::shared().customFont(14, UIKit::UIFontWeight::regular);
    return made;
}
}  // namespace ReportUI::Footer

// Light or dark is decided when the colour is resolved against traits, not when this function is
// called. The provider captures nothing, so it may be kept and run long after the call.
UIKit::UIColor SearchUI::HistoryButton::shadowColor() {
    return UIKit::UIColor([](const UIKit::UITraitCollection& traits) {
        return traits.userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark ? UIKit::UIColor::clear()
                                                                               : UIKit::UIColor(0.76, 0.76, 0.76, 1);
    });
}

namespace {

// The asset wins; the fallback only when the asset is missing.
ReportColor::Colour assetOr(std::string_view asset, ReportColor::Colour fallback) {
    // The asset is sought in the framework's own bundle. The fallback is an argument, so it is
    // built even when the asset wins, and an empty fallback makes the result empty too.
    if (auto colour = UIKit::UIColor::named(asset, frameworkBundle())) return colour;
    return fallback;
}

// The alpha goes into the fallback alone; an asset keeps whatever alpha it was defined with.
ReportColor::Colour hexFallback(std::string_view asset, std::string_view hexText, double alpha = 1.0) {
    return assetOr(asset, hexString(hexText, alpha));
}

// An empty colour is passed on as empty rather than dereferenced, so the result of a parse can be
// fed in directly.
ReportColor::Colour withAlpha(const ReportColor::Colour& colour, double alpha) {
    if (!colour) return std::nullopt;
    return colour->withAlphaComponent(alpha);
}

// Channels run from 0 to 255. Dividing by 255.0 keeps the arithmetic in floating point: 80 becomes
// about 0.314, where integer division would give 0.
UIKit::UIColor rgb(int r, int g, int b) {
    return UIKit::UIColor(r / 255.0, g / 255.0, b / 255.0, 1.0);
}

}  // namespace

// Defines one accessor that the header declares under ReportColor; the path may name nested
// namespaces. Each expansion has its own static, so the returned reference stays valid between
// calls. Commas in the expression must sit inside parentheses, or the preprocessor takes them for
// further macro arguments.
#define PLX_REPORT_COLOUR(path, expression)            \
    const ReportColor::Colour& ReportColor::path() {   \
        static const ReportColor::Colour made = expression; \
        return made;                                    \
    }

// The 0.82 alpha is applied to the fallback before the lookup, so it doesn't touch the asset. Rows
// built on ColorConstants look up no asset here and take the shared colour.
PLX_REPORT_COLOUR(QuickView::Footer::bg, assetOr("clr_report_footer", withAlpha(hexString("#F8F8F8", 1.0), 0.82)))
PLX_REPORT_COLOUR(QuickView::Footer::border, hexFallback("clr_report_footer_seperator", "#E6E6E6"))
PLX_REPORT_COLOUR(QuickView::Footer::totalLabel, assetOr("clr_report_footer_total_label", rgb(143, 142, 148)))
PLX_REPORT_COLOUR(QuickView::Footer::countLabel, assetOr("clr_report_footer_count_label", rgb(80, 80, 80)))
PLX_REPORT_COLOUR(QuickView::FloatingFooter::bg, hexFallback("clr_report_floating_footer_bg", "#F9F9F9"))
PLX_REPORT_COLOUR(QuickView::FloatingFooter::label,
                  withAlpha(ColorConstants::label(), 0.5))
PLX_REPORT_COLOUR(QuickView::ReportHeader::contentBg, hexFallback("clr_report_header_content_bg", "#F5F5F5"))
PLX_REPORT_COLOUR(QuickView::ReportHeader::buttonLabelNormal, ColorConstants::secondaryLabel())
PLX_REPORT_COLOUR(QuickView::QueryHeader::elementBorder, hexFallback("clr_query_header_element_border", "#E5E5E5"))
PLX_REPORT_COLOUR(QuickView::QueryHeader::elementBg, assetOr("clr_query_header_element_bg", UIKit::UIColor::clear()))
PLX_REPORT_COLOUR(QuickView::QueryHeader::closeButtonTint,
                  assetOr("clr_query_header_close_button_tint", UIKit::UIColor::gray()))
PLX_REPORT_COLOUR(QuickView::Grid::label, assetOr("clr_report_value", rgb(24, 26, 39)))
PLX_REPORT_COLOUR(QueryCell::label, hexFallback("clr_report_footer_cell_label", "#030303"))
PLX_REPORT_COLOUR(QueryCell::secondaryLabel, hexFallback("clr_report_footer_cell_secondary_label", "#676767"))
PLX_REPORT_COLOUR(DetailView::iPadTitle, hexFallback("clr_ipad_detailview_title", "#000000"))
PLX_REPORT_COLOUR(DetailView::iPadTitleBg, hexFallback("clr_ipad_detailview_title_bg", "#FAFAFA"))
PLX_REPORT_COLOUR(DetailView::iPadValueBg, hexFallback("clr_ipad_detailview_value_bg", "#FFFFFF"))
PLX_REPORT_COLOUR(DetailView::iPadValueBorder, hexFallback("clr_ipad_value_border", "#EDEDED"))
PLX_REPORT_COLOUR(DetailView::title, hexFallback("clr_detailview_title", "#343434"))
PLX_REPORT_COLOUR(FileView::imageBg, hexFallback("clr_report_image_file_background", "#FCFCFC"))
PLX_REPORT_COLOUR(FileView::bg, hexFallback("clr_report_file_background", "#FCFCFC"))
PLX_REPORT_COLOUR(FileView::border, hexFallback("clr_report_file_border", "#F1F1F1"))
PLX_REPORT_COLOUR(ARView::nameBg, assetOr("clr_report_ar_name_background", UIKit::UIColor::black().withAlphaComponent(0.1126)))
PLX_REPORT_COLOUR(ARView::bg, hexFallback("clr_report_ar_view_background", "#E8E8E8"))
PLX_REPORT_COLOUR(Offline::headerLabel, assetOr("clr_report_offline_header_label", rgb(54, 54, 54)))
PLX_REPORT_COLOUR(Offline::secondaryLabel, hexFallback("clr_report_offline_secondary_label", "#7c7c7c"))

#undef PLX_REPORT_COLOUR

const UIKit::UIColor& ReportColor::QuickView::FloatingFooter::fillLabel() {
    // Written out by hand because it returns a plain colour, while the macro's accessors return an
    // optional one.
    static const UIKit::UIColor white = UIKit::UIColor::white();
    return white;
}

// The fallback is black and never empty, so value() finds a colour whether or not the asset
// exists. An optional fallback that could be empty would make value() throw here.
const UIKit::UIColor& ReportColor::QuickView::swipeBg() {
    static const UIKit::UIColor made = assetOr("clr_report_swipe_bg", UIKit::UIColor::black()).value();
    return made;
}

}  // namespace plexora
