/*
 * Lays out a message, a contact line and a link button from one model, and dresses the navigation
 * bar that wraps the sheet. The subviews are made on first access, so they can be reached before
 * the view loads; viewDidLoad then adds them, ties their constraints and fills in their text, in
 * that order. The wrapping bar is reached through a weakly held controller, and its styling is
 * skipped when that controller is absent. A tap on the link parses the model's address again and
 * presents the screen made by a browser factory that all sheets share.
 */
#include "PluginController/Views/LumoUsageLimitViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "Foundation/URL.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using UIKit::UIView;

namespace {

std::shared_ptr<UIKit::UILabel> makeInfoLabel() {
    auto label = UIView::make<UIKit::UILabel>();
    // This font serves plain text; attributed text set later carries its own font attribute, which
    // takes precedence over it.
    label->setFont(FontManager::shared().customFont(LumoUsageLimitViewController::titleFontSize,
                                                    UIKit::UIFontWeight::regular));
    // Left on, the autoresizing mask would yield constraints of its own that clash with the ones
    // addInformationLables activates.
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Zero means no line limit, so a long message wraps and grows downwards, pushing the views
    // pinned below it.
    label->setNumberOfLines(0);
    label->setLineBreakMode(UIKit::NSLineBreakMode::byWordWrapping);
    return label;
}

// The support address is a setting the host has not given yet.
constexpr const char* supportEmailAddress = "";

// Holds one factory for the whole process, built empty on first use. The reference lets
// setBrowserFactory assign through it, and an empty std::function tests false, which is how
// clickHereTapped knows to fall back to plainBrowser.
LumoUsageLimitViewController::BrowserFactory& browserFactory() {
    static LumoUsageLimitViewController::BrowserFactory factory;
    return factory;
}

std::shared_ptr<UIKit::UIViewController> plainBrowser(const Foundation::URL& url) {
    auto browser = UIKit::UIViewController::make();
    browser->setTitle(url.absoluteString());
    return browser;
}

}  // namespace

LumoUsageLimitViewController::LumoUsageLimitViewController(RIRavaRodidirov::LumoUsageLimitModel model)
    : m_model(std::move(model)) {}

LumoUsageLimitViewController::~LumoUsageLimitViewController() = default;

// The limit itself counts as reached: 99 gives 260 points, while exactly 100 already gives 200.
UIKit::CGFloat LumoUsageLimitViewController::nominalHeight() const {
    return m_model.usagePercentage < 100 ? 260 : 200;
}

// Made on first call and kept, so each later call returns the same label. The controller owns it;
// the reference is good only while the controller lives.
UIKit::UILabel& LumoUsageLimitViewController::infoLabel() {
    if (!m_infoLabel) m_infoLabel = makeInfoLabel();
    return *m_infoLabel;
}

UIKit::UILabel& LumoUsageLimitViewController::contactInfoLabel() {
    if (!m_contactInfoLabel) m_contactInfoLabel = makeInfoLabel();
    return *m_contactInfoLabel;
}

void LumoUsageLimitViewController::viewDidLoad() {
    UIKit::UIViewController::viewDidLoad();
    setTitle(KQLocalizedString("lumo.usagelimit.title"));
    view()->setBackgroundColor(
        UIKit::UIColor::named("clr_lumo_usagelimit_view_bg", frameworkBundle()).value_or(UIKit::UIColor::white()));
    // The views must be in the hierarchy before addInformationLables runs, because a constraint
    // between two views can only be activated once they share an ancestor.
    view()->addSubview(infoLabel().sharedView());
    view()->addSubview(contactInfoLabel().sharedView());
    view()->addSubview(linkButton().sharedView());
    addInformationLables();
    // This is the one place that styles the bar. The navigation controller has to be set before
    // the view loads, since the setter merely stores it and does not style a bar handed over
    // later.
    configureNavigationBar();
}

// Builds the button and its tap handler once; the title and hidden state are not set here but in
// addInformationLables, which knows whether the address parses.
UIKit::UIButton& LumoUsageLimitViewController::linkButton() {
    if (!m_linkButton) {
        m_linkButton = UIView::make<UIKit::UIButton>(UIKit::UIButtonType::system);
        m_linkButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_linkButton->titleLabel()->setFont(UIKit::UIFont::systemFont(titleFontSize));
        // The controller owns the button and the button owns its handler, so a strong capture here
        // would form a cycle and keep the sheet alive. The static cast below relies on this
        // pointer coming from this very controller.
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_linkButton->addHandler(
            [weak](UIKit::UIControl&) {
                auto self = std::static_pointer_cast<LumoUsageLimitViewController>(weak.lock());
                if (self) self->clickHereTapped();
            },
            UIKit::UIControlEvents::touchUpInside);
    }
    return *m_linkButton;
}

void LumoUsageLimitViewController::setTitle(std::string title) {
    ParentViewController::setTitle(title);
    if (auto navigation = choiceSelectionNavigationController()) {
        // The title goes to whichever item is on top of the bar, and is passed over when the bar
        // has no item or the controller is gone.
        if (auto item = navigation->navigationBar().topItem()) item->setTitle(title);
    }
}

// Colours the bar on each call but adds the hairline at most once. A missing named colour falls
// back to white for the bar and to a light grey for the line.
void LumoUsageLimitViewController::addNavigationBarSeperator() {
    auto navigation = choiceSelectionNavigationController();
    if (!navigation) return;
    auto& bar = navigation->navigationBar();
    bar.setBackgroundColor(
        UIKit::UIColor::named("clr_lumo_navigationbar_bg", frameworkBundle()).value_or(UIKit::UIColor::white()));
    if (!m_navigationBarSeparator) {
        m_navigationBarSeparator = UIView::make();
        m_navigationBarSeparator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_navigationBarSeparator->setBackgroundColor(UIKit::UIColor::named("userSelectionSeperator", frameworkBundle())
                                                         .value_or(UIKit::UIColor(230.0 / 255, 230.0 / 255,
                                                                                  230.0 / 255, 1)));
    }
    // A hairline already placed keeps its constraints; going on would activate a second, identical
    // set.
    if (m_navigationBarSeparator->superview()) return;
    // Has to come before the constraints, which tie the hairline to the bar as its ancestor.
    bar.addSubview(m_navigationBarSeparator);
    activateConstraints({
        {m_navigationBarSeparator->heightAnchor().constraintEqualToConstant(1),
         m_navigationBarSeparator->bottomAnchor().constraintEqualTo(bar.bottomAnchor())},
        horizontalEdgesEqual(*m_navigationBarSeparator, bar),
    });
}

void LumoUsageLimitViewController::configureNavigationBar() {
    addNavigationBarSeperator();
    auto navigation = choiceSelectionNavigationController();
    if (!navigation) return;
    // Works on the bar's present attributes and replaces just the font, so a title colour or other
    // attribute set elsewhere is kept.
    UIKit::Attributes attributes = navigation->navigationBar().titleTextAttributes();
    attributes[std::string(UIKit::NSAttributedStringKey::font)] = UIKit::UIFont::systemFont(18, UIKit::UIFontWeight::medium);
    navigation->navigationBar().setTitleTextAttributes(attributes);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    auto done = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"), UIKit::UIBarButtonItemStyle::done,
                                                  [weak](UIKit::UIBarButtonItem&) {
                                                      auto self = std::static_pointer_cast<LumoUsageLimitViewController>(
                                                          weak.lock());
                                                      if (self) self->donePressed();
                                                  });
    // Done goes on this controller's own navigation item, so it shows in the bar while this screen
    // is the top one.
    navigationItem().setRightBarButtonItem(done);
}

void LumoUsageLimitViewController::setBrowserFactory(BrowserFactory factory) { browserFactory() = std::move(factory); }

// The factory is looked up at each tap, so one installed after the sheet opened is still used. Its
// result is used without a null check, so a factory must return a screen.
void LumoUsageLimitViewController::clickHereTapped() {
    auto url = Foundation::URL::make(m_model.urlString);
    if (!url) return;
    const auto& factory = browserFactory();
    auto browser = factory ? factory(*url) : plainBrowser(*url);
    browser->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
    present(browser, true);
}

void LumoUsageLimitViewController::addInformationLables() {
    auto& root = *view();
    auto& info = infoLabel();
    auto& contact = contactInfoLabel();
    activateConstraints({
        {info.topAnchor().constraintEqualTo(root.topAnchor(), 15)},
        horizontalEdgesEqual(info, root, 15),
        {contact.topAnchor().constraintEqualTo(info.bottomAnchor(), 20)},
        horizontalEdgesEqual(contact, info),
        {linkButton().topAnchor().constraintEqualTo(contact.bottomAnchor(), 10),
         linkButton().leadingAnchor().constraintEqualTo(info.leadingAnchor()),
         linkButton().trailingAnchor().constraintLessThanOrEqualTo(info.trailingAnchor())},
    });
    auto font = UIKit::UIFont::systemFont(titleFontSize);
    info.setAttributedText(
        attributedText(m_model.message, "", font, ColorConstants::black().value_or(UIKit::UIColor::black())));
    // Uses the same parse as clickHereTapped, so a visible link is one that a tap can open.
    const bool hasLink = Foundation::URL::make(m_model.urlString).has_value();
    linkButton().setTitle(hasLink ? std::optional<std::string>(m_model.urlString) : std::nullopt,
                          UIKit::UIControlState::normal);
    linkButton().setHidden(!hasLink);
    contact.setAttributedText(
        attributedText("", supportEmailAddress, font, UIKit::UIColor(0, 0.47843137254901963, 1, 1)));
}

void LumoUsageLimitViewController::donePressed() { dismiss(true); }

// Sets the font on the whole string, then restyles the first match on top of it. For "Limit
// reached today" and "reached" the range is location 6, length 7, and just those seven characters
// turn bold and take textColor. Text outside the match gets no colour attribute, so textColor has
// no effect when boldString is empty or not found.
UIKit::NSAttributedString LumoUsageLimitViewController::attributedText(const std::string& string,
                                                                       const std::string& boldString,
                                                                       const UIKit::UIFont& font,
                                                                       const UIKit::UIColor& textColor) {
    UIKit::NSMutableAttributedString text(UIKit::NSAttributedString(string, {{std::string(UIKit::NSAttributedStringKey::font), font}}));
    if (boldString.empty()) return text;
    auto found = Foundation::Strings::range(string, boldString);
    if (found.location == Foundation::NSNotFound) return text;
    // Bold is taken from the system font at the same point size, whatever family the passed font
    // belongs to.
    text.addAttribute(UIKit::NSAttributedStringKey::font, UIKit::UIFont::boldSystemFont(font.pointSize()), found);
    text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor, textColor, found);
    return text;
}

}  // namespace plexora
