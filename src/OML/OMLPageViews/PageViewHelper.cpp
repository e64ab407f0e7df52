/*
 * Builds the wrapper views, title strips and stacks that page parts are laid in. The three frame
 * builders share one step, which puts the given view in a fresh container pinned to its edges, and
 * then style the container's layer and leave the inner view's layer alone. Clipping and shadow sit
 * in separate containers, so a card that needs both nests the rounded one inside the shadowed one.
 * The AR error panel takes another way: it is written as markup and read by the same parser type
 * that yields panels, so its caller gets an ordinary panel model.
 */
#include "OML/OMLPageViews/PageViewHelper.h"

#include "Extensions/String+HTML.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PageConstants.h"
#include "OML/OMLPageViews/UIFont+PageFonts.h"
#include "Utilities/Translator.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

// The view is added before it is pinned, because constraints between two views need a common
// ancestor when they are activated. Both views give up autoresizing, whose generated constraints
// would clash with the pinned edges.
std::shared_ptr<UIKit::UIView> pageHelperContainer(const std::shared_ptr<UIKit::UIView>& view) {
    auto container = UIKit::UIView::make();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    fillSuperView(*view);
    return container;
}

}  // namespace

std::shared_ptr<UIKit::UIView> PageViewHelper::cornerRadiusView(const std::shared_ptr<UIKit::UIView>& view) {
    auto container = pageHelperContainer(view);
    // The radius alone rounds the container's own background; masking is what cuts the inner view
    // to the corners.
    container->layer().setCornerRadius(5);
    container->layer().setMasksToBounds(true);
    return container;
}

std::shared_ptr<UIKit::UIView> PageViewHelper::shadowView(const std::shared_ptr<UIKit::UIView>& view) {
    auto container = pageHelperContainer(view);
    // No masking here, since a masked layer clips its own shadow. Core Animation multiplies the
    // colour's alpha by the opacity, so the shadow is drawn at about 0.3 x 0.3 = 0.09 black.
    container->layer().setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.3));
    container->layer().setShadowRadius(4);
    container->layer().setShadowOffset({0, 1});
    container->layer().setShadowOpacity(0.3F);
    return container;
}

std::shared_ptr<UIKit::UIView> PageViewHelper::borderView(const std::shared_ptr<UIKit::UIView>& view) {
    auto container = pageHelperContainer(view);
    bordered(*container);
    return container;
}

void PageViewHelper::bordered(UIKit::UIView& view) {
    view.layer().setMasksToBounds(true);
    view.layer().setBorderWidth(1);
    view.layer().setBorderColor(PageConstants::pagePlainLayoutBorderColor());
}

std::shared_ptr<UIKit::UIView> PageViewHelper::titleView(
    const std::optional<OMLKit::TitleProperties>& title) {
    auto container = UIKit::UIView::make();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    // This tests for missing text, not for empty text: a title whose text is "" still gets a label
    // and its 10-point margins.
    if (!title || !title->text) {
        // Without a title the area takes no room, unless a titled column
        // beside it shares its height (that tie is required).
        auto none = container->heightAnchor().constraintEqualToConstant(0);
        // defaultHigh is 750, so this height holds at 749. Beside a titled column 40 points high,
        // the required tie (1000) wins and the empty strip becomes 40 points high without a
        // conflict.
        none->setPriority(UIKit::LayoutPriority::defaultHigh - 1);
        none->setActive(true);
        return container;
    }
    auto label = titleLabel(*title);
    container->addSubview(label);
    activateConstraints({edgesEqual(*label, *container, {10, 0, 10, 0})});
    return container;
}

std::shared_ptr<UIKit::UIView> PageViewHelper::titleLabel(const OMLKit::TitleProperties& title) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The font before the text, which is then styled once.
    label->setFont(pageFont(title, false));
    // titleView() has already ruled out missing text, but a direct caller may pass a title without
    // any and then gets an empty label.
    label->setText(title.text.value_or(""));
    if (title.color) label->setTextColor(hexString(*title.color, 1));
    if (title.bgColor) label->setBackgroundColor(hexString(*title.bgColor, 1));
    return label;
}

std::shared_ptr<UIKit::UIStackView> PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis axis,
                                                              UIKit::UIStackViewAlignment alignment,
                                                              UIKit::CGFloat spacing) {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(axis);
    stack->setAlignment(alignment);
    stack->setDistribution(UIKit::UIStackViewDistribution::fill);
    stack->setSpacing(spacing);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    return stack;
}

std::optional<OMLKit::PagePanel> PageViewHelper::getARErrorPanel() {
    // The message is text inside markup: its quotes and brackets must not end it.
    const auto message = escapingHTML(KQLocalizedString("ar.page.unavailable"));
    // The message is pasted inside a double-quoted attribute, so it has to be the escaped form; a
    // bare quote in a translation would end errorMsg early.
    const std::string markup =
        "<panel id=\"error_panel\"><panelRow width=\"fill\" height=\"fill\">"
        "<panelColumn id=\"pc_1\" padding=\"20px\" bgColor=\"#FFFFFF\" width=\"100%\" hAlign=\"center\" "
        "vAlign=\"middle\"><panelRow width=\"auto\" height=\"auto\"><panelColumn id=\"pc_2\">"
        "<element type=\"Text\" color=\"#000000\" size=\"24px\" uppercase=\"false\" underline=\"false\" "
        "bold=\"false\" italic=\"false\" id=\"error_text_1\" value=\"\" error=\"true\" errorMsg=\"" +
        message + "\" renderAsHtml=\"false\"/></panelColumn></panelRow></panelColumn></panelRow></panel>";
    // Two steps can fail, reading the markup into a node and turning the node into a panel. Either
    // failure gives nullopt, so callers must be ready to show no panel.
    auto node = OMLKit::XMLNode::node(markup);
    if (!node) return std::nullopt;
    auto panel = OMLKit::NSXMLParser::panel(*node);
    if (!panel) return std::nullopt;
    return std::move(panel).value();
}

}  // namespace plexora
