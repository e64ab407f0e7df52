/*
 * Lays out a block's title in a horizontal stack and builds an add button on demand. Taps on the
 * button reach the delegate, which is held weakly, so a header whose owner is gone ignores them.
 */
#include "Report/DetailView/DetailViewCell/IPadDatablockHeaderView.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

IPadDataBlockHeaderViewDelegate::~IPadDataBlockHeaderViewDelegate() = default;

IPadDatablockHeaderView::IPadDatablockHeaderView(CGRect frame) : UIView(frame) {
    m_titleLabel = UIView::make<UILabel>();
    // Font and colour here last until the first setTitle, which replaces both.
    m_titleLabel->setFont(UIFont::preferredFont(UIFontTextStyle::footnote));
    m_titleLabel->setTextColor(UIColor::systemGray());
    m_titleLabel->setNumberOfLines(0);
    // The header is as tall as its title: the block below takes the rest.
    m_titleLabel->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::vertical);
    m_stackView = UIView::make<UIStackView>(std::vector<std::shared_ptr<UIView>>{m_titleLabel});
    m_stackView->setAxis(NSLayoutConstraintAxis::horizontal);
    m_stackView->setSpacing(15);
    m_stackView->setAlignment(UIStackViewAlignment::bottom);
    m_stackView->setDistribution(UIStackViewDistribution::fill);
    m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_stackView);
    // The 15 is the gap below the stack, between title and block; the other edges are flush.
    activateConstraints({edgesEqual(*m_stackView, *this, {0, 0, 15, 0})});
}

IPadDatablockHeaderView::~IPadDatablockHeaderView() = default;

std::string IPadDatablockHeaderView::className() const {
    return "IPadDatablockHeaderView";
}

// The size is worked out anew with each title, so a changed text size shows at the next call: a
// preferred size of 2 gives 2 + 13 + 5 = 20.
void IPadDatablockHeaderView::setTitle(const std::string& title) {
    m_titleLabel->setFont(FontManager::shared().customFont(preferredTextSize() + 13 + 5, UIFontWeight::bold));
    m_titleLabel->setTextColor(ColorConstants::label());
    m_titleLabel->setText(title);
}

// Builds the button on the first call and returns the same one afterwards, so the handler is added
// once. The button is not placed into the stack here.
const std::shared_ptr<UIButton>& IPadDatablockHeaderView::addButton() {
    if (!m_addButton) {
        auto button = UIView::make<TintButton>();
        button->setImage(UIImage::named("ic_add_semibold", frameworkBundle()), UIControlState::normal);
        if (auto* image = button->imageView()) image->setContentMode(UIViewContentMode::scaleAspectFit);
        // The width of 54 leaves room to tap, while the plus itself sits at the right edge.
        button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->widthAnchor().constraintEqualToConstant(54)->setActive(true);
        // Named for those who do not see the plus.
        button->setAccessibilityLabel(KQLocalizedString("report.label.add"));
        m_addButton = std::move(button);
        m_addButton->setAccessibilityIdentifier("Data Block Add");
        // The header owns the button and the button its handler; a strong pointer in the handler
        // would keep all three alive.
        std::weak_ptr<UIResponder> weak = shared_from_this();
        m_addButton->addHandler(
            Base::weakCallback<IPadDatablockHeaderView>(
                weak, [](IPadDatablockHeaderView& header, UIControl&) { header.didTapAdd(); }),
            UIControlEvents::touchUpInside);
    }
    return m_addButton;
}

void IPadDatablockHeaderView::didTapAdd() {
    if (auto delegate = m_delegate.lock()) delegate->didTapAdd(*this);
}

}  // namespace plexora
