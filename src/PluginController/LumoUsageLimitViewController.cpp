/*
 * Builds the usage limit sheet from two wrapping labels stacked under each other, with a height
 * that depends on the model. The labels are created on first access, so the accessors also work
 * before the view has loaded. Loading the view sets the title and background, adds both labels,
 * then constrains and fills them. The text builder is static and uses no state of the screen.
 */
#include "PluginController/LumoUsageLimitViewController.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "UISDK/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::UIView;

namespace {

std::shared_ptr<UIKit::UILabel> makeInfoLabel() {
    auto label = UIView::make<UIKit::UILabel>();
    label->setFont(FontManager::shared().customFont(LumoUsageLimitViewController::titleFontSize,
                                                    UIKit::UIFontWeight::regular));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Zero lifts the limit on lines, so together with word wrapping the label grows downwards with
    // its text. The layout relies on this, as it sets no height.
    label->setNumberOfLines(0);
    label->setLineBreakMode(UIKit::NSLineBreakMode::byWordWrapping);
    return label;
}

// The support address is a setting the host has not given yet.
constexpr const char* supportEmailAddress = "";

}  // namespace

LumoUsageLimitViewController::LumoUsageLimitViewController(RIRavaRodidirov::LumoUsageLimitModel model)
    : m_model(std::move(model)) {}

LumoUsageLimitViewController::~LumoUsageLimitViewController() = default;

UIKit::CGFloat LumoUsageLimitViewController::nominalHeight() const {
    // The comparison is strict: 99 gives 260, while exactly 100 already gives 200.
    return m_model.usagePercentage < 100 ? 260 : 200;
}

UIKit::UILabel& LumoUsageLimitViewController::infoLabel() {
    // Once made, the label is never replaced, so the returned reference stays valid as long as
    // this controller.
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
    // Both labels must join the view before the next step, because a constraint can only be
    // activated between views that share an ancestor.
    view()->addSubview(infoLabel().sharedView());
    view()->addSubview(contactInfoLabel().sharedView());
    addInformationLables();
}

void LumoUsageLimitViewController::addInformationLables() {
    auto& root = *view();
    auto& info = infoLabel();
    auto& contact = contactInfoLabel();
    // The second label hangs from the bottom of the first and so moves down when that one wraps.
    // Trailing constants point inwards when negative: in a view 375 points wide the labels run
    // from 15 to 360.
    UIKit::NSLayoutConstraint::activate({
        info.topAnchor().constraintEqualTo(root.topAnchor(), 15),
        info.leadingAnchor().constraintEqualTo(root.leadingAnchor(), 15),
        info.trailingAnchor().constraintEqualTo(root.trailingAnchor(), -15),
        contact.topAnchor().constraintEqualTo(info.bottomAnchor(), 20),
        contact.leadingAnchor().constraintEqualTo(info.leadingAnchor()),
        contact.trailingAnchor().constraintEqualTo(info.trailingAnchor()),
    });
    auto font = UIKit::UIFont::systemFont(titleFontSize);
    info.setAttributedText(
        attributedText("", "", font, ColorConstants::black().value_or(UIKit::UIColor::black())));
    contact.setAttributedText(
        attributedText("", supportEmailAddress, font, UIKit::UIColor(0, 0.47843137254901963, 1, 1)));
}

void LumoUsageLimitViewController::donePressed() { dismiss(true); }

UIKit::NSAttributedString LumoUsageLimitViewController::attributedText(const std::string& string,
                                                                       const std::string& boldString,
                                                                       const UIKit::UIFont& font,
                                                                       const UIKit::UIColor& textColor) {
    // The font covers the whole string, whereas textColor reaches only the matched part below.
    // With "Call us now" and "us", the range starts at 5 and has length 2.
    UIKit::NSMutableAttributedString text(UIKit::NSAttributedString(string, {{std::string(UIKit::NSAttributedStringKey::font), font}}));
    if (boldString.empty()) return text;
    auto found = Foundation::Strings::range(string, boldString);
    if (found.location == Foundation::NSNotFound) return text;
    // The bold font copies the point size of the given font, so the match differs in weight but
    // not in size. It replaces the font set above for that range.
    text.addAttribute(UIKit::NSAttributedStringKey::font, UIKit::UIFont::boldSystemFont(font.pointSize()), found);
    text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor, textColor, found);
    return text;
}

}  // namespace plexora
