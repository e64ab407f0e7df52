/*
 * Draws one list row and the count badge at its trailing edge. The view model decides once whether
 * the badge may show, and setViewModel copies its texts and that decision into the views, setting
 * the fonts again first. The badge measures itself from its text, insets and border, and Auto
 * Layout takes its size from that measurement. Its border colour is kept on the layer, so it is
 * renewed separately when the appearance changes.
 */
#include "OfflineRecords/OfflineAppListTableCell.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>
#include <limits>

namespace plexora {

using namespace UIKit;

namespace {

CGRect grown(CGRect rect, CGFloat dx, CGFloat dy) {
    return CGRect{{rect.origin.x - dx, rect.origin.y - dy},
                  {rect.size.width + 2 * dx, rect.size.height + 2 * dy}};
}

// The report colour is optional and so is parsing the hex string, so each step has a fallback and
// the caller always gets a colour.
UIColor offlineSecondaryLabel() {
    return ReportColor::Offline::secondaryLabel().value_or(
        UIColor::fromHex("#7c7c7c").value_or(UIColor::gray()));
}

}  // namespace

CustomBadge::CustomBadge() = default;
CustomBadge::~CustomBadge() = default;

CGRect CustomBadge::textRect(CGRect bounds, int numberOfLines) const {
    const CGRect text = UILabel::textRect(bounds, numberOfLines);
    CGFloat gx = m_insets.width + m_borderWidth;
    const CGFloat gy = m_insets.height + m_borderWidth;
    // With the default insets of 2 and border of 1, both margins are 3. A text of 6 by 13 would
    // become 12 by 19, so the side margin grows to (19 - 6) / 2 = 6.5 and the badge measures 19 by
    // 19.
    const CGRect padded = grown(text, gx, gy);
    // Never narrower than high: a single digit makes a circle.
    if (padded.size.width < padded.size.height) gx = (padded.size.height - text.size.width) / 2;
    return grown(text, gx, gy);
}

// An empty text takes no space at all, not even its margins. Otherwise the bounds are made large
// enough not to restrict an ordinary count.
CGSize CustomBadge::intrinsicContentSize() const {
    if (text().empty()) return {0, 0};
    const CGFloat large = 10000;
    return textRect(CGRect{{0, 0}, {large, large}}, numberOfLines()).size;
}

void CustomBadge::layoutSubviews() {
    UILabel::layoutSubviews();
    // The default radius depends on the final height, so it is worked out after the label's own
    // layout and again on each later one: a height of 19 gives 9.5.
    layer().setCornerRadius(m_cornerRadius >= 0 ? m_cornerRadius : bounds().size.height / 2);
}

// showBadge reads the member badge, not the parameter, which has been moved from by then. This
// relies on badge being declared before showBadge in the struct, as members are initialised in
// declaration order. A badge of "0" stays hidden even when the caller asks for it; "3" shows.
OfflineAppListTableCell::ViewModel::ViewModel(std::string title_, std::string subtitle_, std::string badge_,
                                              bool showSubtitle_, bool showBadge_)
    : title(std::move(title_)),
      subtitle(std::move(subtitle_)),
      badge(std::move(badge_)),
      showSubtitle(showSubtitle_),
      showBadge(showBadge_ && !badge.empty() && badge != "0") {}

std::shared_ptr<CustomBadge> OfflineAppListTableCell::ViewFactory::badge() {
    auto badge = UIView::make<CustomBadge>();
    const UIColor colour = offlineSecondaryLabel();
    badge->setTextColor(colour);
    badge->layer().setBorderColor(colour);
    badge->layer().setBorderWidth(0.5);
    badge->setTextAlignment(NSTextAlignment::center);
    return badge;
}

// The style passed in is ignored: the row is always of the subtitle kind, which provides the
// detail label that setViewModel fills.
OfflineAppListTableCell::OfflineAppListTableCell(UITableViewCellStyle, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::subtitle, reuseIdentifier), m_badge(ViewFactory::badge()) {
    setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
    m_badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView().addSubview(m_badge);
    // Required hugging keeps the badge at its measured width; stretched, a single digit would no
    // longer sit in a circle.
    m_badge->setContentHuggingPriority(1000, NSLayoutConstraintAxis::horizontal);
    NSLayoutConstraint::activate({
        m_badge->centerYAnchor().constraintEqualTo(contentView().centerYAnchor()),
        m_badge->trailingAnchor().constraintEqualTo(contentView().trailingAnchor(), -10),
    });
}

OfflineAppListTableCell::~OfflineAppListTableCell() = default;

// Title and subtitle follow the preferred text size, while the badge stays at 11. A step of 2
// gives a title of 16 and a subtitle of 11.
void OfflineAppListTableCell::refreshFonts() {
    const CGFloat step = preferredTextSize();
    auto& fonts = FontManager::shared();
    if (auto* title = textLabel()) {
        title->setTextColor(ColorConstants::label().value_or(UIColor::black()));
        title->setFont(fonts.customFont(step + 14, UIFontWeight::regular));
    }
    if (auto* detail = detailTextLabel()) {
        detail->setTextColor(offlineSecondaryLabel());
        detail->setFont(fonts.customFont(step + 9, UIFontWeight::regular));
    }
    m_badge->setFont(fonts.customFont(11, UIFontWeight::regular));
}

// Every text and the badge's visibility are written each time, because a reused cell still carries
// those of its previous row.
void OfflineAppListTableCell::setViewModel(const ViewModel& viewModel) {
    refreshFonts();
    if (auto* title = textLabel()) title->setText(viewModel.title);
    if (auto* detail = detailTextLabel()) detail->setText(viewModel.subtitle);
    m_badge->setText(viewModel.badge);
    m_badge->setHidden(!viewModel.showBadge);
}

void OfflineAppListTableCell::traitCollectionDidChange(const UITraitCollection* previous) {
    UITableViewCell::traitCollectionDidChange(previous);
    // Without previous traits there is nothing to compare with, so the colour is set anyway.
    if (!previous || traitCollection().hasDifferentColorAppearance(*previous))
        m_badge->layer().setBorderColor(offlineSecondaryLabel());
}

}  // namespace plexora
