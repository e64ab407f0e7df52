/*
 * Runs one button through the steps of a map search: a tinted prompt, a spinner while records are
 * fetched, then the result. Two fields carry the state between calls: m_isFetching is set by
 * showLoader and cleared by hideLoader, and m_footerMode tells tintColorDidChange which pair of
 * colours to restore. configure sets the fixed look and the starting colours.
 */
#include "Maps/MapFooter.h"

#include "Constants/MapsColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using namespace UIKit;

MapFooter::MapFooter() = default;
MapFooter::~MapFooter() = default;

// Makes the spinner at the first call and returns the same one afterwards. It is added to the
// button before the centring constraints, which need both in one hierarchy.
const std::shared_ptr<UIActivityIndicatorView>& MapFooter::loader() {
    if (!m_loader) {
        m_loader = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::white);
        m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_loader);
        activateConstraints({centersEqual(*m_loader, *this)});
    }
    return m_loader;
}

void MapFooter::configure() {
    // The shadow is drawn outside the bounds, so clipping has to be off.
    layer().setMasksToBounds(false);
    layer().setShadowColor(MapsColorConstants::footerShadowColor());
    layer().setShadowOffset({-1, 0});
    layer().setShadowOpacity(0.1f);
    layer().setShadowRadius(2);
    setBackgroundColor(MapsColorConstants::footerBGColor());
    setTitleColor(MapsColorConstants::footerTextColor(), UIControlState::normal);
    // The preferred size is added to a base of 14, so a value of 2 gives 16 points. It is read
    // here only, so a later change needs another configure.
    titleLabel()->setFont(FontManager::shared().customFont(14 + preferredTextSize(), UIFontWeight::regular));
    // A result beside a note on the position takes two lines.
    titleLabel()->setNumberOfLines(2);
    titleLabel()->setTextAlignment(NSTextAlignment::center);
}

// Gives no colour when the screen is gone or has no theme. The screen is locked just for this
// call, so the footer doesn't keep it alive.
std::optional<UIColor> MapFooter::searchTitleColour() const {
    auto screen = m_themeDelegate.lock();
    if (!screen) return std::nullopt;
    auto shown = plexora::theme(*screen);
    if (!shown) return std::nullopt;
    return getSolidThemeTintColor(*shown);
}

void MapFooter::footerTextAsSearch(const std::string& text) {
    // During a fetch the text is dropped, not saved for later, so the spinner and the disabled
    // state stay as they are.
    if (m_isFetching) return;
    setEnabled(true);
    setBackgroundColor(tintColor());
    setTitleColor(searchTitleColour(), UIControlState::normal);
    setTitle(text, UIControlState::normal);
}

void MapFooter::showLoader() {
    // The spinner sits in the button's centre, where the title would be.
    setTitle(std::string(), UIControlState::normal);
    // The spinner alone says nothing to a screen reader.
    setAccessibilityLabel(KQLocalizedString("ui.label.loading"));
    setEnabled(false);
    loader()->startAnimating();
    m_isFetching = true;
}

void MapFooter::showWaiting(const std::string& text) {
    m_footerMode = MapFooterType::FetchRecord;
    setEnabled(false);
    setBackgroundColor(tintColor());
    // The button is disabled here, so the colour is set for that state. The title can stay under
    // normal, because a disabled button without its own title shows the normal one.
    setTitleColor(searchTitleColour(), UIControlState::disabled);
    setTitle(text, UIControlState::normal);
}

void MapFooter::hideLoader(const std::string& text, bool changeBG) {
    setTitle(text, UIControlState::normal);
    setAccessibilityLabel(std::string());
    setEnabled(true);
    // loader() makes the spinner if there is none, so this also works without an earlier
    // showLoader.
    loader()->stopAnimating();
    m_isFetching = false;
    m_footerMode = MapFooterType::ShowRecord;
    // When changeBG is false the old background stays, until a tint change in the ShowRecord mode
    // sets the footer's own.
    if (changeBG) setBackgroundColor(MapsColorConstants::footerBGColor());
    setTitleColor(MapsColorConstants::footerTextColor(), UIControlState::normal);
}

// Colours taken from the tint are copies that don't follow it, so they are set again whenever it
// changes.
void MapFooter::tintColorDidChange() {
    UIButton::tintColorDidChange();
    if (m_footerMode == MapFooterType::ShowRecord) {
        setBackgroundColor(MapsColorConstants::footerBGColor());
        setTitleColor(MapsColorConstants::footerTextColor(), UIControlState::normal);
    } else {
        setBackgroundColor(tintColor());
        setTitleColor(searchTitleColour(), UIControlState::normal);
    }
}

// Appends the footer's state to the button's attributes: showWaiting followed by showLoader adds
// "mode=fetch" and "fetching".
std::vector<std::string> MapFooter::debugAttributes() const {
    auto attributes = UIButton::debugAttributes();
    attributes.emplace_back(m_footerMode == MapFooterType::FetchRecord ? "mode=fetch" : "mode=show");
    if (m_isFetching) attributes.emplace_back("fetching");
    return attributes;
}

}  // namespace plexora
