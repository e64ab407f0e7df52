/*
 * Builds what a screen shows in the middle of its navigation bar: plain text, a title with an
 * optional subtitle and list, or a page title in quieter type. Apart from the plain text, each
 * call creates a fresh vertical stack and puts it in place of the previous title view. The tinted
 * parts keep a weak pointer to the screen and ask it for their colour again when the tint changes.
 * That pointer comes from weakAdopter, so the titles never keep their screen alive.
 */
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "Base/WeakCallback.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace {

// The label starts in the standard label colour; the delegate is first asked for its own in
// tintColorDidChange.
std::shared_ptr<TintLabel> tintLabel(const std::weak_ptr<TitleDelegate>& delegate, double size, UIKit::UIFontWeight weight) {
    auto label = UIKit::UIView::make<TintLabel>(delegate);
    label->setTextColor(ColorConstants::label());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setFont(FontManager::shared().customFont(size, weight));
    return label;
}

}  // namespace

TintLabel::~TintLabel() = default;

void TintLabel::tintColorDidChange() {
    auto delegate = m_delegate.lock();
    auto colour = delegate ? delegate->titleTintColor() : std::nullopt;
    // Falls back to the label colour where the views with an arrow fall back to black.
    setTextColor(colour ? colour : ColorConstants::label());
    UILabel::tintColorDidChange();
}

std::string TintLabel::className() const { return "TintLabel"; }

std::shared_ptr<TintLabel> NavigationTitleHelper::titleLabel(const std::weak_ptr<TitleDelegate>& delegate) {
    auto label = tintLabel(delegate, 17, UIKit::UIFontWeight::semibold);
    label->setNumberOfLines(1);
    return label;
}

std::shared_ptr<TintLabel> NavigationTitleHelper::subtitleLabel(const std::weak_ptr<TitleDelegate>& delegate) {
    return tintLabel(delegate, 10, UIKit::UIFontWeight::regular);
}

std::shared_ptr<UIKit::UIImageView> NavigationTitleHelper::arrowImageView(const std::weak_ptr<TitleDelegate>& delegate) {
    auto arrow = UIKit::UIView::make<UIKit::UIImageView>();
    auto image = UIKit::UIImage::named("SubtitleDropDown", frameworkBundle());
    arrow->setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
    // Asked for once here; later changes reach the arrow through the view that holds it, as in
    // DownArrowSubtitleView::tintColorDidChange.
    if (auto strong = delegate.lock()) arrow->setTintColor(strong->titleTintColor());
    arrow->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    arrow->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A square as wide as the arrow: the picture's own height would reach
    // out of the subtitle's line over the title above it.
    activateConstraints({sizeEqualToConstant(*arrow, {5, 5})});
    return arrow;
}

// A plain UILabel without a delegate, so unlike titleLabel it does not take the screen's title
// colour when the tint changes.
std::shared_ptr<UIKit::UILabel> NavigationTitleHelper::pageLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTextColor(ColorConstants::label());
    label->setAlpha(0.5);
    label->setNumberOfLines(1);
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::medium));
    return label;
}

std::shared_ptr<UIKit::UILabel> NavigationTitleHelper::pageSubtitleLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTextColor(ColorConstants::label());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setFont(FontManager::shared().customFont(10, UIKit::UIFontWeight::regular));
    return label;
}

DownArrowSubtitleView::DownArrowSubtitleView(const std::optional<std::string>& text, std::weak_ptr<TitleDelegate> delegate)
    : m_delegate(delegate),
      m_subtitleLabel(NavigationTitleHelper::subtitleLabel(delegate)),
      m_downArrowImageView(NavigationTitleHelper::arrowImageView(delegate)) {
    m_subtitleLabel->setText(text);
    setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    setDistribution(UIKit::UIStackViewDistribution::equalCentering);
    // The empty views on both sides centre the text. The arrow is added as an ordinary subview, 5
    // points after the text, so it does not push the text off centre.
    addArrangedSubview(UIKit::UIView::make());
    addArrangedSubview(m_subtitleLabel);
    addArrangedSubview(UIKit::UIView::make());
    addSubview(m_downArrowImageView);
    UIKit::NSLayoutConstraint::activate({
        m_downArrowImageView->centerYAnchor().constraintEqualTo(m_subtitleLabel->centerYAnchor()),
        m_downArrowImageView->leadingAnchor().constraintEqualTo(m_subtitleLabel->trailingAnchor(), 5),
    });
}

DownArrowSubtitleView::~DownArrowSubtitleView() = default;

// Recolours the text and the arrow together, so the two always match after a change.
void DownArrowSubtitleView::tintColorDidChange() {
    auto delegate = m_delegate.lock();
    auto colour = delegate ? delegate->titleTintColor() : std::nullopt;
    const UIKit::UIColor shown = colour ? *colour : UIKit::UIColor::black();
    m_downArrowImageView->setTintColor(shown);
    m_subtitleLabel->setTextColor(shown);
    UIStackView::tintColorDidChange();
}

std::string DownArrowSubtitleView::className() const { return "DownArrowSubtitleView"; }

NavigationTitleProtocol::~NavigationTitleProtocol() = default;

// Gives a weak pointer to this protocol part of the screen that expires together with the screen.
// The shared pointer built here shares the screen's ownership but points at this object, so no
// second owner is created. When the screen cannot be locked the result is empty, and the titles
// use their fallback colours.
std::weak_ptr<NavigationTitleProtocol> NavigationTitleProtocol::weakAdopter() {
    auto screen = titleScreen().weakController().lock();
    if (!screen) return {};
    return std::shared_ptr<NavigationTitleProtocol>(std::move(screen), this);
}

void NavigationTitleProtocol::setNavigationTitle(const std::string& title) {
    auto& item = titleScreen().navigationItem();
    // A title view takes precedence over the title text in UIKit, so one left from an earlier call
    // would hide the new text.
    item.setTitleView(nullptr);
    item.setTitle(title);
}

// Gives a title that opens a list when there is a controller, and a plain label otherwise. The
// subtitle line depends on the optional alone: an empty string still adds a line, std::nullopt
// adds none.
void NavigationTitleProtocol::setNavigationTitle(const std::string& title, const std::optional<std::string>& subTitle,
                                                 const std::shared_ptr<DropDownController>& dropDownController,
                                                 bool withDownArrow) {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    const std::weak_ptr<DropDownTitleDelegate> self = weakAdopter();
    if (dropDownController) {
        auto titleView = UIKit::UIView::make<DropDownTitleView>(dropDownController, title, self);
        // The controller needs this link to turn the arrow and change the text after a choice. It
        // is set anew on each call, since the previous title view is replaced along with its
        // stack.
        dropDownController->setTitleView(titleView);
        if (isPadIdiom()) {
            stack->addArrangedSubview(titleView);
        } else {
            // The stack sets the frames of its arranged views itself, so the 15 points on the left
            // and right have to come from a container around the title.
            auto container = UIKit::UIView::make();
            container->addSubview(titleView);
            fillSuperView(*titleView, UIKit::UIEdgeInsets{0, 15, 0, 15});
            stack->addArrangedSubview(container);
        }
    } else {
        auto label = NavigationTitleHelper::titleLabel(self);
        label->setText(title);
        stack->addArrangedSubview(label);
    }
    if (subTitle) {
        if (withDownArrow) {
            stack->addArrangedSubview(UIKit::UIView::make<DownArrowSubtitleView>(subTitle, self));
        } else {
            auto label = NavigationTitleHelper::subtitleLabel(self);
            label->setText(subTitle);
            stack->addArrangedSubview(label);
        }
    }
    titleScreen().navigationItem().setTitleView(stack);
    if (withDownArrow) {
        auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        // The screen holds the stack through its navigation item and the stack holds this
        // recognizer, so a strong pointer to the screen would close a cycle. The tap covers the
        // whole stack and is added even when there is no subtitle.
        tap->addAction(Base::weakCallback(weakAdopter(), &NavigationTitleProtocol::titleViewTapped));
        stack->addGestureRecognizer(tap);
    }
}

// Takes no part in tinting or tapping: no delegate is handed on and no recognizer is added.
void NavigationTitleProtocol::setNavigationPageTitle(const std::string& title,
                                                     const std::optional<UIKit::NSAttributedString>& subTitle) {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    auto label = NavigationTitleHelper::pageLabel();
    label->setText(title);
    stack->addArrangedSubview(label);
    if (subTitle) {
        auto second = NavigationTitleHelper::pageSubtitleLabel();
        // Attributes in the text, such as a font or colour of its own, win over the ones the
        // helper gave the label.
        second->setAttributedText(*subTitle);
        stack->addArrangedSubview(second);
    }
    titleScreen().navigationItem().setTitleView(stack);
}

}  // namespace plexora
