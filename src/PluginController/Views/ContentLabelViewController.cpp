/*
 * Builds two message screens: a label centred in the safe area, and a variant with a button below
 * its label that passes a query to a handler. Both take their label from the same helper, and it
 * exists from construction on, so a message can be set before the view loads. Loading the view
 * then only places the ready-made parts and wires the button. The query handler is one for the
 * whole process and is looked up at each press.
 */
#include "PluginController/Views/ContentLabelViewController.h"

#include "Constants/HelperColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/ZIRERaradaQueryHandler.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

namespace plexora {

using UIKit::UIView;

namespace {

// `points` is added to the preferred text size and is not a size by itself: with a preferred size
// of 2, an argument of 14 gives a 16 point font.
UIKit::UIFont regularFont(UIKit::CGFloat points) {
    return FontManager::shared().customFont(preferredTextSize() + points, UIKit::UIFontWeight::regular);
}

std::shared_ptr<UIKit::UILabel> makeMessageLabel() {
    auto label = UIView::make<UIKit::UILabel>();
    label->setFont(regularFont(9 + 5));
    label->setTextColor(HelperColorConstants::contentLabelTextColor());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    // Zero means no limit on lines, so a long message wraps instead of being cut off.
    label->setNumberOfLines(0);
    // Without this the label's autoresizing mask would turn into constraints that clash with the
    // ones viewDidLoad activates.
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

// Returned by reference so that setQueryHandler can assign through it. The static is created at
// the first call, with the default handler in it, so installing another one does not depend on the
// order in which static objects are initialised.
LUMOContentLabelViewController::QueryHandler& queryHandler() {
    static LUMOContentLabelViewController::QueryHandler handler = ZIRERaradaQueryHandler::handleQuery;
    return handler;
}

}  // namespace

ContentLabelViewController::ContentLabelViewController() : m_messageLabel(makeMessageLabel()) {}

ContentLabelViewController::~ContentLabelViewController() = default;

void ContentLabelViewController::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    m_messageLabel->setText(m_message);
}

void ContentLabelViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setUserInteractionEnabled(false);
    view()->addSubview(m_messageLabel);
    auto safe = view()->safeAreaLayoutGuide();
    // The side constraints are inequalities: a short text keeps its natural width in the centre,
    // and a long one wraps 15 points before either edge. In a safe area 320 points wide the label
    // gets at most 290. The label has to be a subview by now, since constraints need a common
    // ancestor.
    UIKit::NSLayoutConstraint::activate({
        m_messageLabel->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        m_messageLabel->centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
        m_messageLabel->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 15),
        m_messageLabel->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor(), -15),
    });
}

// The label keeps the font it was given, so a new preferred size shows only once the font is built
// again here.
void ContentLabelViewController::reloadFont() { m_messageLabel->setFont(regularFont(13 + 5)); }

// --- The assistant variant -------------------------------------------------------

LUMOContentLabelViewController::LUMOContentLabelViewController(std::string lumoQuery)
    : m_holderView(UIView::make<UIView>()),
      m_messageLabel(makeMessageLabel()),
      m_searchButton(UIView::make<UIKit::UIButton>(UIKit::UIButtonType::system)),
      m_lumoQuery(std::move(lumoQuery)) {
    m_holderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_searchButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_searchButton->setTitle(KQLocalizedString("lumo.search.button"));
}

LUMOContentLabelViewController::~LUMOContentLabelViewController() = default;

void LUMOContentLabelViewController::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    m_messageLabel->setText(m_message);
}

// Takes effect for screens already showing as well, because search reads the handler when the
// button is pressed.
void LUMOContentLabelViewController::setQueryHandler(QueryHandler handler) { queryHandler() = std::move(handler); }

void LUMOContentLabelViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto tint = view()->tintColor();
    // Colours that resolve themselves from the traits exist from system version 13 on. There the
    // button gets a faint fill of the tint in dark mode and none in light mode, and follows a
    // change of mode without further code; older systems get the clear background.
    if (isSystemVersionAtLeast(13)) {
        m_searchButton->setBackgroundColor(UIKit::UIColor([tint](const UIKit::UITraitCollection& traits) {
            return traits.userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark ? tint.withAlphaComponent(0.2)
                                                                                 : UIKit::UIColor::clear();
        }));
    } else {
        m_searchButton->setBackgroundColor(UIKit::UIColor::clear());
    }
    m_searchButton->layer().setBorderColor(UIKit::UIColor::black().withAlphaComponent(0.1));
    m_searchButton->layer().setBorderWidth(1.0);
    m_searchButton->setTitleColor(tint);
    // The button belongs to this screen and holds its handler, so a strong reference in the
    // handler would close a cycle and the screen would never be freed.
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    m_searchButton->addHandler(
        Base::weakCallback<LUMOContentLabelViewController>(
            weakSelf, [](LUMOContentLabelViewController& self, UIKit::UIControl&) { self.search(); }),
        UIKit::UIControlEvents::touchUpInside);
    view()->addSubview(m_holderView);
    m_holderView->addSubview(m_messageLabel);
    m_holderView->addSubview(m_searchButton);
    auto& root = *view();
    // The side limits follow the plain screen's rule, here measured from the holder, and the
    // button's top hangs 15 points below the label, so it moves down as the message takes more
    // lines. All the views must be in the tree before this call.
    activateConstraints({
        edgesEqual(*m_holderView, root),
        {m_messageLabel->topAnchor().constraintEqualTo(m_holderView->topAnchor()),
         m_messageLabel->centerXAnchor().constraintEqualTo(m_holderView->centerXAnchor()),
         m_messageLabel->leadingAnchor().constraintGreaterThanOrEqualTo(m_holderView->leadingAnchor(), 15),
         m_messageLabel->trailingAnchor().constraintLessThanOrEqualTo(m_holderView->trailingAnchor(), -15),
         m_searchButton->topAnchor().constraintEqualTo(m_messageLabel->bottomAnchor(), 15),
         m_searchButton->centerXAnchor().constraintEqualTo(m_holderView->centerXAnchor()),
         m_searchButton->leadingAnchor().constraintGreaterThanOrEqualTo(m_holderView->leadingAnchor(), 15),
         m_searchButton->trailingAnchor().constraintLessThanOrEqualTo(m_holderView->trailingAnchor(), -15),
         m_searchButton->bottomAnchor().constraintEqualTo(m_holderView->bottomAnchor())},
    });
}

void LUMOContentLabelViewController::reloadFont() { m_messageLabel->setFont(regularFont(13 + 5)); }

// An empty handler makes a press do nothing; calling an empty std::function would throw. The
// button goes along as the sender of the query.
void LUMOContentLabelViewController::search() {
    if (const auto& handler = queryHandler()) handler(m_lumoQuery, *m_searchButton);
}

}  // namespace plexora
