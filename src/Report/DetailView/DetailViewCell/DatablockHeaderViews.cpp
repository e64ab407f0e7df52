/*
 * Builds the header and footer views placed around a data block and forwards their taps to a
 * delegate. Both follow the same pattern: the constructor lays out the subviews, setDelegate()
 * stores a weak delegate and wires the button on its first call, and a tap looks the delegate up
 * afresh. Until setDelegate() has run, the buttons have no handler from this code. The footer also
 * switches between button, spinner and nothing through updateFor().
 */
#include "Report/DetailView/DetailViewCell/DatablockHeaderViews.h"

#include "Constants/ColorConstants.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

DatablockHeaderDelegate::~DatablockHeaderDelegate() = default;
ButtonFooterViewDelegate::~ButtonFooterViewDelegate() = default;

namespace {

UIFont headerFont() {
    return FontManager::shared().customFont(13, UIFontWeight::regular,
                                            UIFont::preferredFont(UIFontTextStyle::footnote));
}

}  // namespace

// The fixed width of 54 less the 15 point insets on both sides leaves 24 points for the icon;
// aspect fit keeps it from being stretched in that space. Changing the width or the insets alone
// changes the icon's size.
std::shared_ptr<TintButton> DatablockHeaderView::ViewFactory::addButton() {
    auto button = UIView::make<TintButton>();
    button->setImage(UIImage::named("ic_add_semibold", frameworkBundle()), UIControlState::normal);
    if (auto* image = button->imageView()) image->setContentMode(UIViewContentMode::scaleAspectFit);
    button->setImageEdgeInsets({0, 15, 0, 15});
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->widthAnchor().constraintEqualToConstant(54)->setActive(true);
    button->setAccessibilityIdentifier("Data Block Add");
    return button;
}

DatablockHeaderView::DatablockHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)),
      m_titleLabel(UIView::make<UILabel>()),
      m_addButton(ViewFactory::addButton()) {
    m_titleLabel->setFont(UIFont::preferredFont(UIFontTextStyle::footnote));
    m_titleLabel->setTextColor(UIColor::systemGray());
    m_titleLabel->setNumberOfLines(0);
    // Only the title goes into the stack here. The add button is created with the header but is
    // reached through addButton().
    m_stackView = UIView::make<UIStackView>(std::vector<std::shared_ptr<UIView>>{m_titleLabel});
    m_stackView->setAxis(NSLayoutConstraintAxis::horizontal);
    m_stackView->setAlignment(UIStackViewAlignment::bottom);
    m_stackView->setSpacing(15);
    m_stackView->setDistribution(UIStackViewDistribution::fill);
    contentView().addSubview(m_stackView);
    // The first section's header sits under the page label.
    const bool first = this->reuseIdentifier().find("first") != std::string::npos;
    // The constructor's parameter was moved into the base class, so the identifier has to be read
    // back through this->. One that contains "first" gets a top inset of -7.5, any other,
    // including an empty one, gets 35.
    fillSuperView(*m_stackView, {first ? CGFloat(-7.5) : CGFloat(35), 15, 10, 0});
}

DatablockHeaderView::~DatablockHeaderView() = default;

std::string DatablockHeaderView::className() const {
    return "DatablockHeaderView";
}

// Needs a header already owned by a shared_ptr, because shared_from_this() throws otherwise; that
// is why the constructor can't do this wiring. Later calls only swap the delegate, so one tap
// never fires twice.
void DatablockHeaderView::setDelegate(std::weak_ptr<DatablockHeaderDelegate> delegate) {
    m_delegate = std::move(delegate);
    if (m_targetSet) return;
    m_targetSet = true;
    std::weak_ptr<DatablockHeaderView> weak =
        std::static_pointer_cast<DatablockHeaderView>(shared_from_this());
    // The handler holds the header weakly: the header owns the button, and a strong capture would
    // form a cycle that keeps both alive.
    m_addButton->addHandler(Base::weakCallback(weak, [](DatablockHeaderView& header) { header.didTapAdd(); }),
                            UIControlEvents::touchUpInside);
}

// Replaces the font set in the constructor, which therefore applies only until the first title
// arrives.
void DatablockHeaderView::setTitle(const std::optional<std::string>& title) {
    m_titleLabel->setFont(headerFont());
    m_titleLabel->setText(title);
}

const std::shared_ptr<TintButton>& DatablockHeaderView::addButton() {
    return m_addButton;
}

// Locking keeps the delegate alive for the length of the call; if it is gone, the tap does
// nothing.
void DatablockHeaderView::didTapAdd() {
    if (auto delegate = m_delegate.lock()) delegate->didTapAdd(*this);
}

// --- Footer ------------------------------------------------------------------------------

ButtonFooterView::ButtonFooterView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)),
      m_button(UIView::make<TintButton>()),
      m_activityIndicator(UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium)),
      m_seperatorView(UIView::make<UIView>()) {
    m_button->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    addSubview(m_button);
    fillSuperView(*m_button);
    m_seperatorView->setBackgroundColor(ReportColor::DetailView::iPadValueBorder());
    m_seperatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The line is a subview of the button, so hiding the button in updateFor() hides the line too.
    m_button->addSubview(m_seperatorView);
    alignBottom(*m_seperatorView);
    m_seperatorView->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    // Added after the button and filling the same area, so the spinner lies on top of it.
    addSubview(m_activityIndicator);
    fillSuperView(*m_activityIndicator);
    m_activityIndicator->setHidesWhenStopped(true);
}

ButtonFooterView::~ButtonFooterView() = default;

std::string ButtonFooterView::className() const {
    return "ButtonFooterView";
}

UIButton& ButtonFooterView::button() const {
    return *m_button;
}

// The same one-time wiring as in the header, with the same need for a shared_ptr owner.
void ButtonFooterView::setDelegate(std::weak_ptr<ButtonFooterViewDelegate> delegate) {
    m_delegate = std::move(delegate);
    if (m_targetSet) return;
    m_targetSet = true;
    std::weak_ptr<ButtonFooterView> weak = std::static_pointer_cast<ButtonFooterView>(shared_from_this());
    m_button->addHandler(Base::weakCallback(weak, [](ButtonFooterView& footer) { footer.didTapButton(); }),
                         UIControlEvents::touchUpInside);
}

// Every case sets the visibility of both button and spinner, so a reused footer carries nothing
// over and the two are never shown together. It works from the argument alone and leaves m_state
// untouched.
void ButtonFooterView::updateFor(const State& state) {
    switch (state.kind) {
        case State::Kind::empty:
            m_button->setHidden(true);
            m_activityIndicator->stopAnimating();
            m_activityIndicator->setHidden(true);
            break;
        case State::Kind::loading:
            m_button->setHidden(true);
            // Unhidden explicitly, since the other two cases hide the spinner themselves.
            m_activityIndicator->setHidden(false);
            m_activityIndicator->startAnimating();
            break;
        case State::Kind::button:
            m_button->setHidden(false);
            m_button->setTitle(state.title, UIControlState::normal);
            // A base of 9 gives the preferred text size plus 14 points, read again each time the
            // button is shown.
            if (auto* label = m_button->titleLabel()) label->setFont(detailFont(9, UIFontWeight::regular));
            m_activityIndicator->stopAnimating();
            m_activityIndicator->setHidden(true);
            break;
    }
}

void ButtonFooterView::didTapButton() {
    if (auto delegate = m_delegate.lock()) delegate->didSelectButtonFooterView(*this);
}

}  // namespace plexora
