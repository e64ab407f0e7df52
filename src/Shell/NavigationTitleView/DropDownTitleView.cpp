/*
 * Draws the title with its arrow and carries a tap on it to the host screen. The tap turns the
 * arrow first and then asks the delegate to open or close the list: as a child controller on a
 * phone, as a popover on a tablet. The title view owns the list's controller but refers to the
 * delegate weakly, so it still draws, in fallback colours, when the screen has gone. The action
 * sheet is a second way to offer the same rows; it talks to the controller's data source and
 * delegate directly and leaves the title and the arrow alone.
 */
#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cmath>

namespace plexora {

namespace {
constexpr UIKit::CGFloat arrowGap = 5;
constexpr UIKit::CGFloat arrowSide = 8;
}  // namespace

TitleDelegate::~TitleDelegate() = default;
DropDownTitleDelegate::~DropDownTitleDelegate() = default;

// A screen without a theme is treated like one with a light theme and gets black; other styles get
// the theme's solid tint.
std::optional<UIKit::UIColor> TitleDelegate::titleTintColor() {
    auto shown = theme(titleScreen());
    if (!shown || shown->style == RIRavaRodidirov::ThemeInfo::Style::light) return ColorConstants::black();
    return getSolidThemeTintColor(*shown);
}

// No flag records whether the list is open: it is open if the controller is among the host's
// children. Closing removes it from there at the end of the animation, and the next tap then takes
// the opening path below.
void DropDownTitleDelegate::toggleDropDownController(const std::shared_ptr<DropDownController>& controller) {
    auto& host = titleScreen();
    for (const auto& child : host.children()) {
        if (!dynamic_cast<DropDownController*>(child.get())) continue;
        // The tap already turned the arrow.
        if (child == controller) controller->pushToHiddenState(nullptr, false);
        if (child == controller) return;
        break;
    }
    // The order matters. The controller needs its parent before its view joins the screen, because
    // viewWillAppear looks for the navigation controller through parent(). UIKit also expects
    // didMove after the view has been added.
    host.addChild(controller);
    auto shown = controller->view();
    host.view()->addSubview(shown);
    controller->didMove(&host);
    shown->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto guide = host.view()->safeAreaLayoutGuide();
    // Vertically the view stays within the safe area, so it begins below the navigation bar;
    // sideways it spans the whole screen, so the dimming leaves no strips at the edges.
    activateConstraints({verticalEdgesEqual(*shown, *guide), horizontalEdgesEqual(*shown, *host.view())});
}

void DropDownTitleDelegate::previewDropDownControllerForiPad(const std::shared_ptr<DropDownController>& controller,
                                                             DropDownTitleView& titleView) {
    // Must come before popoverPresentationController() is read, which gives null for other
    // presentation styles.
    controller->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
    const auto& list = controller->dropDownView();
    // The popover is sized before it is shown, so the rows are loaded and laid out here to give
    // contentSize a current value. Unlike defaultHeight, this asks for the height of all rows:
    // eight rows make 352 points.
    list->reloadData();
    list->layoutIfNeeded();
    controller->setPreferredContentSize(list->contentSize());
    if (auto popover = controller->popoverPresentationController()) {
        // UIKit needs an anchor for a popover and raises an exception at presentation when there
        // is none.
        popover->setSourceView(std::static_pointer_cast<UIKit::UIView>(titleView.shared_from_this()));
        popover->setSourceRect(titleView.bounds());
    }
    titleScreen().present(controller, true);
}

void DropDownTitleDelegate::setBarItemsEnabled(bool enabled) {
    auto& screen = titleScreen();
    for (const auto& item : screen.toolbarItems()) item->setEnabled(enabled);
    // Items on the left, such as a custom back button, are not touched.
    for (const auto& item : screen.navigationItem().rightBarButtonItems()) item->setEnabled(enabled);
}

void DropDownTitleDelegate::showToolbarActionSheet(const std::shared_ptr<DropDownController>& controller) {
    auto source = controller->dataSource();
    if (!source) return;
    // On a tablet an action sheet would need a popover anchor like the one above; an alert needs
    // none.
    auto sheet = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, std::nullopt,
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
    const auto list = controller->dropDownView();
    const long count = source->numberOfElements(*list);
    std::weak_ptr<DropDownController> weak = controller;
    for (long index = 0; index < count; ++index) {
        // The index is fixed when the sheet is built, so the rows should keep their order while it
        // is open. The action holds the controller weakly: if nothing else keeps it alive until
        // the tap, the choice is dropped.
        sheet->addAction(UIKit::UIAlertAction::make(source->element(*list, index).titleText,
                                                    UIKit::UIAlertActionStyle::default_, [weak, index](UIKit::UIAlertAction&) {
                                                        auto strong = weak.lock();
                                                        auto listener = strong ? strong->delegate() : nullptr;
                                                        if (!listener) return;
                                                        // The choice is reported before the closing. The
                                                        // title text is not changed here as it is in
                                                        // didSelectRow, so a delegate that wants it to
                                                        // follow the choice sets it itself.
                                                        listener->didSelectIndex(*strong->dropDownView(), index);
                                                        listener->dropDownViewWillDisappear(*strong->dropDownView());
                                                    }));
    }
    // With no rows the loop has added nothing, and the sheet is dropped without being presented or
    // reported to the delegate.
    if (count <= 0) return;
    sheet->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel,
                                                [weak](UIKit::UIAlertAction&) {
                                                    auto strong = weak.lock();
                                                    auto listener = strong ? strong->delegate() : nullptr;
                                                    if (listener) listener->dropDownViewWillDisappear(*strong->dropDownView());
                                                }));
    // The delegate is told once the presentation has finished, so here dropDownViewWillAppear
    // arrives when the sheet is already visible.
    titleScreen().present(sheet, true, [weak] {
        auto strong = weak.lock();
        auto listener = strong ? strong->delegate() : nullptr;
        if (listener) listener->dropDownViewWillAppear(*strong->dropDownView());
    });
}

// The controller must not be null, because layoutSubviews uses it unchecked. The delegate is
// stored before the body runs, as titleLabel() and arrowImageView() ask it for their colour while
// they are being built.
DropDownTitleView::DropDownTitleView(std::shared_ptr<DropDownController> dropDownController,
                                     const std::optional<std::string>& text, std::weak_ptr<DropDownTitleDelegate> delegate)
    : m_dropDownController(std::move(dropDownController)), m_delegate(std::move(delegate)) {
    titleLabel()->setText(text);
    setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    setDistribution(UIKit::UIStackViewDistribution::equalCentering);
    // An empty view on either side, together with equal centering, keeps the label in the middle.
    addArrangedSubview(UIKit::UIView::make());
    addArrangedSubview(titleLabel());
    addArrangedSubview(UIKit::UIView::make());
    addGestureRecognizer(tapGesture());
    const auto& arrow = arrowImageView();
    // The arrow has to be in the view tree before its constraints to the label are activated;
    // without a common ancestor UIKit raises an exception.
    addSubview(arrow);
    UIKit::NSLayoutConstraint::activate({
        arrow->centerYAnchor().constraintEqualTo(titleLabel()->centerYAnchor()),
        arrow->leadingAnchor().constraintEqualTo(titleLabel()->trailingAnchor(), arrowGap),
    });
    // The arrow is no arranged view, so the title keeps room for it on both
    // sides (it stays centred); where the bar is too narrow the text gives
    // way and ends in a truncation mark instead of running under the arrow.
    const UIKit::CGFloat room = arrowGap + arrowSide;
    setLayoutMargins({0, room, 0, room});
    // Without this the stack ignores its margins when it places arranged views, and the 5 + 8 = 13
    // points kept on each side would be lost.
    setLayoutMarginsRelativeArrangement(true);
    titleLabel()->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    titleLabel()->setContentCompressionResistancePriority(UIKit::LayoutPriority::defaultLow,
                                                          UIKit::NSLayoutConstraintAxis::horizontal);
}

DropDownTitleView::~DropDownTitleView() = default;

const std::shared_ptr<UIKit::UILabel>& DropDownTitleView::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        auto delegate = m_delegate.lock();
        m_titleLabel->setTextColor(delegate ? delegate->titleTintColor() : std::nullopt);
        m_titleLabel->setNumberOfLines(1);
        m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        // 17 points at the default text size, following the person's setting
        // up to the largest size short of the accessibility ones, so a bar
        // still has room for a report's name beside its items.
        constexpr UIKit::CGFloat largest = 23;
        // A preferred size of 3 gives 17 points; from 9 upwards the result stays at 23.
        m_titleLabel->setFont(FontManager::shared().customFont(std::min(preferredTextSize() + 14, largest),
                                                               UIKit::UIFontWeight::semibold));
        m_titleLabel->setAccessibilityIdentifier("Navbar Title");
    }
    return m_titleLabel;
}

const std::shared_ptr<UIKit::UIImageView>& DropDownTitleView::arrowImageView() {
    if (!m_arrowImageView) {
        m_arrowImageView = UIKit::UIView::make<UIKit::UIImageView>();
        auto image = UIKit::UIImage::named("ic_title_arrow", frameworkBundle());
        // Template mode makes the picture take the tint colour, which is how the arrow follows the
        // theme. A picture that cannot be found leaves the view empty but keeps its place.
        m_arrowImageView->setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
        m_arrowImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        if (auto delegate = m_delegate.lock()) m_arrowImageView->setTintColor(delegate->titleTintColor());
        m_arrowImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // A square as wide as the arrow: the picture's own height would
        // reach out of the title's line.
        activateConstraints({sizeEqualToConstant(*m_arrowImageView, {arrowSide, arrowSide})});
    }
    return m_arrowImageView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& DropDownTitleView::tapGesture() {
    if (!m_tapGesture) {
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>();
        // Finds the title through the recognizer's view and captures nothing, so the recognizer,
        // which this object owns, does not hold it in return.
        m_tapGesture->addAction([](UIKit::UIGestureRecognizer& recognizer) {
            if (auto* title = dynamic_cast<DropDownTitleView*>(recognizer.view())) title->titleTapped();
        });
    }
    return m_tapGesture;
}

// The angle adds up and is never reset: 0, then pi, then 2 pi, which looks like 0 again. It
// changes at once while the picture follows over 0.3 seconds. Each opening turn needs exactly one
// closing turn, or the arrow ends up pointing the wrong way.
void DropDownTitleView::rotateArrow() {
    m_arrowAngle += M_PI;
    auto arrow = arrowImageView();
    const double angle = m_arrowAngle;
    UIKit::UIView::animate(0.3, [arrow, angle] { arrow->setTransform(UIKit::CGAffineTransform::makeRotation(angle)); });
}

// The row count is checked only during layout, so after rows are added or removed the title needs
// a new layout pass before the arrow and the tap follow.
void DropDownTitleView::layoutSubviews() {
    UIStackView::layoutSubviews();
    // No rows: nothing to open.
    auto source = m_dropDownController->dataSource();
    const bool hasRows = source && source->numberOfElements(*m_dropDownController->dropDownView()) > 0;
    tapGesture()->setEnabled(hasRows);
    arrowImageView()->setHidden(!hasRows);
}

// Asks the delegate again instead of keeping a colour, so a new theme shows as soon as the tint
// changes. Black stands in when there is no delegate or no colour.
void DropDownTitleView::tintColorDidChange() {
    auto delegate = m_delegate.lock();
    auto colour = delegate ? delegate->titleTintColor() : std::nullopt;
    const UIKit::UIColor shown = colour ? *colour : UIKit::UIColor::black();
    arrowImageView()->setTintColor(shown);
    titleLabel()->setTextColor(shown);
    UIStackView::tintColorDidChange();
}

// The arrow turns before the delegate acts, which is why toggleDropDownController closes with
// rotateArrow set to false.
void DropDownTitleView::titleTapped() {
    rotateArrow();
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    if (isPadIdiom()) {
        delegate->previewDropDownControllerForiPad(m_dropDownController, *this);
    } else {
        delegate->toggleDropDownController(m_dropDownController);
    }
}

std::string DropDownTitleView::className() const { return "DropDownTitleView"; }

}  // namespace plexora
