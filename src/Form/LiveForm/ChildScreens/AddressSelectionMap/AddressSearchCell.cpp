#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSearchCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

AddressSearchCell::AddressSearchCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

AddressSearchCell::~AddressSearchCell() = default;

const std::shared_ptr<UIActivityIndicatorView>& AddressSearchCell::activityIndicator() {
    configure();
    return m_activityIndicator;
}

void AddressSearchCell::configure() {
    if (m_activityIndicator) return;
    setBackgroundColor(UIColor::clear());
    contentView().setBackgroundColor(UIColor::clear());
    textLabel()->setNumberOfLines(0);
    textLabel()->setFont(FontManager::shared().customFont(preferredTextSize() + 14, UIFontWeight::regular));
    m_activityIndicator = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium);
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);
    contentView().addSubview(m_activityIndicator);
    activateConstraints({centersEqual(*m_activityIndicator, contentView())});
}

void AddressSearchCell::startAnimating() {
    activityIndicator()->startAnimating();
}

void AddressSearchCell::stopAnimating() {
    activityIndicator()->stopAnimating();
}

}  // namespace plexora
