#include "OML/List/ListGridCollectionViewCell.h"

#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/TextView.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UITextView.h"

namespace plexora {

ListGridCollectionViewCell::ListGridCollectionViewCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)) {}

ListGridCollectionViewCell::~ListGridCollectionViewCell() = default;

const std::shared_ptr<UIKit::NSLayoutConstraint>& ListGridCollectionViewCell::widthConstraint() {
    if (!m_widthConstraint) m_widthConstraint = contentView().widthAnchor().constraintEqualToConstant(0);
    return m_widthConstraint;
}

void ListGridCollectionViewCell::setPanel(const OMLKit::PagePanel& panel) {
    if (m_panelView) m_panelView->removeFromSuperview();
    contentView().setBackgroundColor(UIKit::UIColor::clear());
    auto view = PageParentView::make<PagePanelView>(panel, true, std::weak_ptr<PageDelegate>());
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView().addSubview(view);
    activateConstraints({edgesEqual(*view, contentView())});
    m_panelView = std::move(view);
}

void ListGridCollectionViewCell::reload(const OMLKit::PageListRecord& data) {
    m_data = data;
    if (m_panelView) iterateSubviewsAndSetValue(*m_panelView);
}

void ListGridCollectionViewCell::iterateSubviewsAndSetValue(UIKit::UIView& view) {
    if (!m_data) return;
    for (const auto& subview : view.subviews()) {
        if (auto* text = dynamic_cast<TextView*>(subview.get())) {
            const auto found = m_data->find(text->textable().value);
            const auto* value = found == m_data->end() ? nullptr : std::get_if<std::string>(&found->second);
            text->textLabel()->setAttributedText(UIKit::NSAttributedString(value ? *value : std::string()));
            // The element is as wide as the text it now shows.
            text->invalidateIntrinsicContentSize();
            continue;
        }
        iterateSubviewsAndSetValue(*subview);
    }
}

UIKit::UICollectionViewLayoutAttributes ListGridCollectionViewCell::preferredLayoutAttributesFitting(
    const UIKit::UICollectionViewLayoutAttributes& attributes) {
    contentView().setTranslatesAutoresizingMaskIntoConstraints(false);
    widthConstraint()->setConstant(attributes.frame.size.width);
    widthConstraint()->setActive(true);
    return UICollectionViewCell::preferredLayoutAttributesFitting(attributes);
}

}  // namespace plexora
