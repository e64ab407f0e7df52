#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSectionHeaderView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

namespace {

UIFont addressHeaderFont() {
    return FontManager::shared().customFont(preferredTextSize() + 10, UIFontWeight::regular);
}

}  // namespace

std::shared_ptr<UILabel> AddressSectionHeaderViewHelper::titleLabel() {
    auto label = UIView::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(addressHeaderFont());
    label->setTextAlignment(NSTextAlignment::left);
    label->setTextColor(UIColor::black().withAlphaComponent(0.5));
    label->setNumberOfLines(0);
    return label;
}

AddressSectionHeaderView::AddressSectionHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {}

AddressSectionHeaderView::~AddressSectionHeaderView() = default;

const std::shared_ptr<UILabel>& AddressSectionHeaderView::titleLabel() {
    configureView();
    return m_titleLabel;
}

void AddressSectionHeaderView::configureView() {
    if (m_titleLabel) return;
    m_titleLabel = AddressSectionHeaderViewHelper::titleLabel();
    auto& content = contentView();
    content.addSubview(m_titleLabel);
    activateConstraints({edgesEqual(*m_titleLabel, content, {0, 15, 0, 15})});
}

void AddressSectionHeaderView::reload(const std::optional<std::string>& title) {
    titleLabel()->setText(title);
    m_titleLabel->setFont(addressHeaderFont());
}

}  // namespace plexora
