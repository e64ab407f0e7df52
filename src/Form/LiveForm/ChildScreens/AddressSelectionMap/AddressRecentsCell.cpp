#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressRecentsCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

AddressRecentsCellDelegate::~AddressRecentsCellDelegate() = default;

AddressRecentsCell::AddressRecentsCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

AddressRecentsCell::~AddressRecentsCell() = default;

const std::shared_ptr<UILabel>& AddressRecentsCell::addressLabel() {
    configure();
    return m_addressLabel;
}

const std::shared_ptr<UIButton>& AddressRecentsCell::useButton() {
    configure();
    return m_useButton;
}

// Built at first use: the button's target is the cell itself.
void AddressRecentsCell::configure() {
    if (m_configured) return;
    m_configured = true;
    setBackgroundColor(UIColor::clear());
    contentView().setBackgroundColor(UIColor::clear());
    setSelectionStyle(UITableViewCellSelectionStyle::none);

    m_addressLabel = UIView::make<UILabel>();
    m_addressLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_addressLabel->setAdjustsFontSizeToFitWidth(true);
    m_addressLabel->setNumberOfLines(0);

    m_useButton = UIView::make<UIButton>();
    m_useButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_useButton->setTitle(KQLocalizedString("ui.label.use"));
    m_useButton->titleLabel()->setFont(UIFont::systemFont(14, UIFontWeight::regular));
    m_useButton->layer().setBorderWidth(1);
    m_useButton->layer().setCornerRadius(5);
    m_useButton->setContentCompressionResistancePriority(LayoutPriority::required,
                                                         NSLayoutConstraintAxis::horizontal);
    m_useButton->addTarget(sharedAs<AddressRecentsCell>(), &AddressRecentsCell::useButtonTapped,
                           UIControlEvents::touchUpInside);

    m_indicator = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium);
    m_indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_indicator->setHidesWhenStopped(true);

    m_separator = UIView::make();
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(hexString("#C8C7CC", 0.3));

    auto& content = contentView();
    for (const auto& part :
         {std::static_pointer_cast<UIView>(m_addressLabel), std::static_pointer_cast<UIView>(m_useButton),
          std::static_pointer_cast<UIView>(m_indicator), m_separator})
        content.addSubview(part);
    activateConstraints({
        {m_addressLabel->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
         m_addressLabel->trailingAnchor().constraintEqualTo(m_useButton->leadingAnchor(), -15),
         m_addressLabel->centerYAnchor().constraintEqualTo(content.centerYAnchor()),
         m_addressLabel->topAnchor().constraintGreaterThanOrEqualTo(content.topAnchor(), 10),
         m_addressLabel->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -10),
         m_useButton->topAnchor().constraintGreaterThanOrEqualTo(content.topAnchor(), 15),
         m_useButton->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), 15)},
        sizeEqualToConstant(*m_useButton, {50, 30}),
        {m_useButton->centerYAnchor().constraintEqualTo(content.centerYAnchor()),
         m_useButton->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15)},
        horizontalEdgesEqual(*m_separator, content, 15, 0),
        {m_separator->topAnchor().constraintEqualTo(content.topAnchor()),
         m_separator->heightAnchor().constraintEqualToConstant(1)},
        centersEqual(*m_indicator, *m_useButton),
    });
    applyTint();
    reloadFont();
}

void AddressRecentsCell::applyTint() {
    if (!m_useButton) return;
    const auto tint = tintColor();
    m_useButton->setTitleColor(tint);
    m_useButton->layer().setBorderColor(tint);
}

void AddressRecentsCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    applyTint();
}

void AddressRecentsCell::reloadFont() {
    addressLabel()->setFont(
        FontManager::shared().customFont(preferredTextSize() + 13, UIFontWeight::regular));
}

void AddressRecentsCell::setLoading(bool loading) {
    configure();
    if (loading)
        m_indicator->startAnimating();
    else
        m_indicator->stopAnimating();
}

void AddressRecentsCell::setSeparatorHidden(bool hidden) {
    configure();
    m_separator->setHidden(hidden);
}

void AddressRecentsCell::setUseButtonHidden(bool hidden) {
    useButton()->setHidden(hidden);
}

void AddressRecentsCell::setAddress(const std::string& address) {
    addressLabel()->setText(address);
}

void AddressRecentsCell::useButtonTapped() {
    if (!m_indexPath) return;
    if (auto delegate = m_delegate.lock()) delegate->addressRecentsCell(*this, *m_indexPath);
}

}  // namespace plexora
