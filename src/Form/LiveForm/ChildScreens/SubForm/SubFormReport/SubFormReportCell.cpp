#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportCell.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormImageLabelView.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

SubFormReportCell::SubFormReportCell(UIKit::UITableViewCellStyle, const std::string& identifier)
    : UIKit::UITableViewCell(UIKit::UITableViewCellStyle::subtitle, identifier) {
    auto& content = contentView();
    // A grouped table's row stands on its card colour.
    if (const auto& card = ColorConstants::secondaryGroupedBackground()) setBackgroundColor(*card);
    m_errorLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_errorLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_errorLabel->setNumberOfLines(0);
    m_errorLabel->setTextColor(FormColorConstants::errorFontColor());
    m_errorLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 10, UIKit::UIFontWeight::medium));
    m_errorLabel->setHidden(true);
    m_imageLabelView = UIKit::UIView::make<SubFormImageLabelView>();
    m_imageLabelView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_dragIcon = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icSlidingPane));
    m_dragIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_dragIcon->setTintColor(UIKit::UIColor(177 / 255.0, 177 / 255.0, 180 / 255.0, 1));
    content.addSubview(m_errorLabel);
    content.addSubview(m_imageLabelView);
    content.addSubview(m_dragIcon);
    // A hidden error line sits below the cell and takes no room in it.
    m_errorHideConstraint = m_errorLabel->topAnchor().constraintEqualTo(content.bottomAnchor());
    m_errorShowConstraint = m_errorLabel->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15);
    m_errorHideConstraint->setActive(true);
    m_edgeTrailingConstraint =
        m_imageLabelView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -5);
    m_handleTrailingConstraint =
        m_imageLabelView->trailingAnchor().constraintLessThanOrEqualTo(m_dragIcon->leadingAnchor(), -5);
    activateConstraints({
        {m_imageLabelView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
         m_imageLabelView->topAnchor().constraintEqualTo(content.topAnchor(), 15),
         m_imageLabelView->bottomAnchor().constraintEqualTo(m_errorLabel->topAnchor(), -15)},
        horizontalEdgesEqual(*m_errorLabel, *m_imageLabelView),
        {m_dragIcon->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
         m_dragIcon->centerYAnchor().constraintEqualTo(content.centerYAnchor())},
    });
    m_dragIcon->setAlpha(0);
}

SubFormReportCell::~SubFormReportCell() = default;

std::string SubFormReportCell::className() const {
    return "SubFormReportCell";
}

const std::shared_ptr<UIKit::UILabel>& SubFormReportCell::titleLabel() const {
    return m_imageLabelView->titleLabel();
}

const std::shared_ptr<UIKit::UIImageView>& SubFormReportCell::recordImageView() const {
    return m_imageLabelView->imageView();
}

void SubFormReportCell::setTitle(const std::optional<std::string>& title) {
    m_imageLabelView->setTitle(title);
}

void SubFormReportCell::setError(const std::optional<std::string>& error) {
    m_errorLabel->setText(error.value_or(""));
    m_errorLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 10, UIKit::UIFontWeight::medium));
    const bool shown = error && !error->empty();
    m_errorLabel->setHidden(!shown);
    (shown ? m_errorHideConstraint : m_errorShowConstraint)->setActive(false);
    (shown ? m_errorShowConstraint : m_errorHideConstraint)->setActive(true);
}

void SubFormReportCell::setRecordImage(std::shared_ptr<UIKit::UIImage> image) {
    m_imageLabelView->setImage(std::move(image));
}

void SubFormReportCell::setDragHandleShown(bool shown) {
    (shown ? m_edgeTrailingConstraint : m_handleTrailingConstraint)->setActive(false);
    (shown ? m_handleTrailingConstraint : m_edgeTrailingConstraint)->setActive(true);
    m_dragIcon->setAlpha(shown ? 1 : 0);
}

}  // namespace plexora
