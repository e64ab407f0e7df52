/*
 * Lays out one label per section header and afterwards moves only the constants of its top and
 * bottom constraints. Both constructors hand their label to the shared layOut, which stores the
 * two constraints in the object. reloadContraints reads the label's text to pick the gaps, so it
 * has to run again after the text changes.
 */
#include "Report/ViewElements/GroupHeaderViews.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using namespace UIKit;

namespace {

// The label pinned inside the content view's safe area; the top and bottom
// constraints are kept to change their gaps.
void layOut(UIView& content, const std::shared_ptr<UILabel>& label, std::shared_ptr<NSLayoutConstraint>& top,
            std::shared_ptr<NSLayoutConstraint>& bottom) {
    // Zero means no limit on lines, so a long title wraps and makes the header taller.
    label->setNumberOfLines(0);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    content.addSubview(label);
    const auto guide = content.safeAreaLayoutGuide();
    // Only the top is an inequality: spare height gathers above the title, which stays tied to the
    // bottom.
    top = label->topAnchor().constraintGreaterThanOrEqualTo(guide->topAnchor());
    bottom = label->bottomAnchor().constraintEqualTo(guide->bottomAnchor());
    NSLayoutConstraint::activate({top, label->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 15),
                                  bottom,
                                  label->trailingAnchor().constraintEqualTo(guide->trailingAnchor())});
}

// A label with no attributed text and one with an empty string both count as untitled; a single
// space counts as a title.
bool hasTitle(const UILabel& label) {
    const auto text = label.attributedText();
    return text && !text->string().empty();
}

}  // namespace

ReportTableViewHeaderFooterView::ReportTableViewHeaderFooterView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)), m_label(UIView::make<UILabel>()) {
    layOut(contentView(), m_label, m_top, m_bottom);
}

ReportTableViewHeaderFooterView::~ReportTableViewHeaderFooterView() = default;

std::string ReportTableViewHeaderFooterView::className() const {
    return "ReportTableViewHeaderFooterView";
}

void ReportTableViewHeaderFooterView::reloadFont(UITableViewStyle style) {
    if (style == UITableViewStyle::grouped) {
        m_label->setFont(UIFont::preferredFont(UIFontTextStyle::footnote));
        m_label->setTextColor(
            ColorConstants::secondaryLabel().value_or(UIColor(60 / 255.0, 60 / 255.0, 67 / 255.0, 0.6)));
    } else {
        m_label->setFont(UIFont::preferredFont(UIFontTextStyle::body));
        m_label->setTextColor(ColorConstants::label().value_or(UIColor(0, 0, 0)));
        contentView().setBackgroundColor(UIColor::secondarySystemBackground());
    }
}

void ReportTableViewHeaderFooterView::reloadContraints(UITableViewStyle style) {
    if (hasTitle(*m_label)) {
        // At least 25 points above a grouped title, 7.5 above a plain one. The bottom constant is
        // negative because it moves the label's lower edge up from the guide.
        m_top->setConstant(style == UITableViewStyle::grouped ? 25 : 7.5);
        m_bottom->setConstant(-7.5);
    } else {
        m_top->setConstant(0);
        m_bottom->setConstant(0);
    }
}

IPadTableHeaderFooterView::IPadTableHeaderFooterView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)), m_label(UIView::make<UILabel>()) {
    m_label->setFont(FontManager::shared().customFont(18, UIFontWeight::semibold));
    contentView().setBackgroundColor(ColorConstants::background().value_or(UIColor::white()));
    layOut(contentView(), m_label, m_top, m_bottom);
}

IPadTableHeaderFooterView::~IPadTableHeaderFooterView() = default;

std::string IPadTableHeaderFooterView::className() const {
    return "IPadTableHeaderFooterView";
}

// The table style plays no part here: a title gets at least 25 above and 10 below, and without one
// both gaps collapse.
void IPadTableHeaderFooterView::reloadContraints(UITableViewStyle) {
    const bool titled = hasTitle(*m_label);
    m_top->setConstant(titled ? 25 : 0);
    m_bottom->setConstant(titled ? -10 : 0);
}

}  // namespace plexora
