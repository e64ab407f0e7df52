/*
 * Lays out a table cell with a picture, a title, an error text and a drag icon. The constructor
 * creates the views and their constraints once, and the setters then change only content and
 * visibility, so they can be called in any order. Hidden or transparent views stay in the layout,
 * which keeps the title at the same place in rows with and without a picture. A setter's effect
 * lasts until its next call, so a cell used for another row needs its values set again.
 */
#include "Form/LiveForm/HelperControllers/SubForm/SubFormReport/SubFormReportCell.h"

#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

// The style argument is ignored: the base is given the subtitle style whatever the caller asks
// for.
SubFormReportCell::SubFormReportCell(UIKit::UITableViewCellStyle, const std::string& identifier)
    : UIKit::UITableViewCell(UIKit::UITableViewCellStyle::subtitle, identifier) {
    auto& content = contentView();
    m_imageView = UIKit::UIView::make<UIKit::UIImageView>();
    m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_imageView->setHidden(true);
    m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_errorLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_errorLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Zero means no limit on lines, so a long error wraps and makes the cell taller.
    m_errorLabel->setNumberOfLines(0);
    m_errorLabel->setTextColor(FormColorConstants::errorFontColor());
    m_errorLabel->setHidden(true);
    m_dragIcon = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icSlidingPane));
    m_dragIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Colour channels run from 0 to 1. Dividing by 255.0 matters, since the integer division 177 /
    // 255 would give 0.
    m_dragIcon->setTintColor(UIKit::UIColor(177 / 255.0, 177 / 255.0, 180 / 255.0, 1));
    m_dragIcon->setAlpha(0);
    // The casts give the braced list a single element type. The views must be in the content view
    // before the constraints are activated, because a constraint needs a common ancestor for its
    // two views.
    for (const auto& view : {std::static_pointer_cast<UIKit::UIView>(m_imageView),
                             std::static_pointer_cast<UIKit::UIView>(m_titleLabel),
                             std::static_pointer_cast<UIKit::UIView>(m_errorLabel),
                             std::static_pointer_cast<UIKit::UIView>(m_dragIcon)})
        content.addSubview(view);
    // An unbroken chain from top to bottom lets the cell size itself. With a title 20 high and no
    // error text the height is 15 + 20 + 5 + 0 + 15 = 55. The title starts at 15 + 30 + 15 = 60
    // from the left, and the picture, centred on it, spans 10 to 40.
    UIKit::NSLayoutConstraint::activate({
        m_imageView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
        m_imageView->centerYAnchor().constraintEqualTo(m_titleLabel->centerYAnchor()),
        m_imageView->widthAnchor().constraintEqualToConstant(30),
        m_imageView->heightAnchor().constraintEqualToConstant(30),
        m_titleLabel->leadingAnchor().constraintEqualTo(m_imageView->trailingAnchor(), 15),
        m_titleLabel->topAnchor().constraintEqualTo(content.topAnchor(), 15),
        m_titleLabel->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
        m_titleLabel->trailingAnchor().constraintLessThanOrEqualTo(m_dragIcon->leadingAnchor(), -5),
        m_errorLabel->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
        m_errorLabel->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
        m_errorLabel->topAnchor().constraintEqualTo(m_titleLabel->bottomAnchor(), 5),
        m_errorLabel->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15),
        m_dragIcon->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
        m_dragIcon->centerYAnchor().constraintEqualTo(content.centerYAnchor()),
    });
}

SubFormReportCell::~SubFormReportCell() = default;

std::string SubFormReportCell::className() const {
    return "SubFormReportCell";
}

void SubFormReportCell::setTitle(const std::optional<std::string>& title) {
    m_titleLabel->setText(title.value_or(""));
    // The font is built on each call, so a changed text size shows the next time the title is set.
    m_titleLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular));
}

void SubFormReportCell::setError(const std::optional<std::string>& error) {
    // The text is emptied as well as hidden, because a hidden label still takes up the height of
    // its text.
    m_errorLabel->setText(error.value_or(""));
    m_errorLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 10, UIKit::UIFontWeight::medium));
    m_errorLabel->setHidden(!error || error->empty());
}

void SubFormReportCell::setRecordImage(std::shared_ptr<UIKit::UIImage> image) {
    // Must come before the move below, which leaves the pointer null.
    m_imageView->setHidden(!image);
    m_imageView->setImage(std::move(image));
}

void SubFormReportCell::setDragHandleShown(bool shown) {
    // Only the opacity changes, so the icon keeps its place and the title's width limit is the
    // same in both states.
    m_dragIcon->setAlpha(shown ? 1 : 0);
}

}  // namespace plexora
