/*
 * Covers the window with a title, a spinner and an application icon or company logo while the
 * presenter obtains the section list. The views are made on first use, and launcherView() joins
 * the title and spinner to the cover that the other methods build on. showContentLoader() puts the
 * cover on screen. renderedSectionList() then applies the list's theme and language, has the
 * router push the real layout and fades the cover out.
 */
#include "Shell/SectionLauncher/SectionLauncher.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeColorConstant.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/SectionLauncher/CompanyLogoCacher.h"
#include "Shell/ShellLook.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

namespace {

// Kinds of the application icon, and the launcher styles.
constexpr unsigned char glyphIcon = 0;
constexpr unsigned char textIcon = 2;
// Any other style number, 2 for instance, takes the default case in viewDidLoad() and shows the
// application icon.
constexpr unsigned char plainLauncher = 0;
constexpr unsigned char companyLogoLauncher = 1;

// Shown for a glyph name the icon table lacks.
constexpr const char* fallbackGlyph = "\xEE\xA4\x80";  // U+E900

}  // namespace

// Tries the application's own colour, then the theme's, then system blue. A colour text that
// hexString() cannot read counts as missing and moves on to the theme.
UIKit::UIColor currentBackgroundColor(const RIRavaRodidirov::Application& application) {
    if (application.backgroundColor) {
        if (auto colour = hexString(*application.backgroundColor, 1.0)) return *colour;
    }
    if (const auto& theme = ThemeColorConstant::themeOne()) return *theme;
    return UIKit::UIColor::systemBlue();
}

SectionLauncher::SectionLauncher(RIRavaRodidirov::Application application,
                                 const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo), m_application(std::move(application)) {}

SectionLauncher::~SectionLauncher() = default;

const std::shared_ptr<UIKit::UILabel>& SectionLauncher::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_titleLabel->setFont(UIKit::UIFont::systemFont(20, UIKit::UIFontWeight::medium));
        m_titleLabel->setTextColor(SectionListColorConstant::launcherTitleColor());
        // Zero means no line limit, so a long title wraps within the cover's width instead of
        // being cut.
        m_titleLabel->setNumberOfLines(0);
        m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_titleLabel->setLineBreakMode(UIKit::NSLineBreakMode::byWordWrapping);
    }
    return m_titleLabel;
}

// Font, colour and text are left to addAppIconView(), since they depend on the application and its
// kind of icon.
const std::shared_ptr<UIKit::UILabel>& SectionLauncher::appIconLabel() {
    if (!m_appIconLabel) {
        m_appIconLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_appIconLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_appIconLabel;
}

const std::shared_ptr<UIKit::UIImageView>& SectionLauncher::companyLogo() {
    if (!m_companyLogo) {
        m_companyLogo = UIKit::UIView::make<UIKit::UIImageView>();
        m_companyLogo->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Keeps the logo's proportions inside the fixed box that addCompanyLogo() gives it.
        m_companyLogo->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    }
    return m_companyLogo;
}

const std::shared_ptr<UIKit::UIActivityIndicatorView>& SectionLauncher::loader() {
    if (!m_loader) {
        m_loader =
            UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::white);
        m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Animates from creation on; nothing here stops it, it simply leaves the screen together
        // with the cover.
        m_loader->startAnimating();
    }
    return m_loader;
}

const std::shared_ptr<UIKit::UIView>& SectionLauncher::launcherView() {
    if (!m_launcherView) {
        m_launcherView = UIKit::UIView::make<UIKit::UIView>();
        auto& cover = *m_launcherView;
        auto& title = *titleLabel();
        auto& spinner = *loader();
        cover.addSubview(titleLabel());
        cover.addSubview(loader());
        // The labels are added first because constraints can only be activated between views that
        // share an ancestor. In a cover 800 high, a title 24 high is centred at 368 and ends at
        // 380, which puts the spinner's top at 400. A taller title pushes the spinner down.
        UIKit::NSLayoutConstraint::activate({
            title.centerYAnchor().constraintEqualTo(cover.centerYAnchor(), -32),
            title.centerXAnchor().constraintEqualTo(cover.centerXAnchor()),
            title.widthAnchor().constraintEqualTo(cover.widthAnchor()),
            spinner.centerXAnchor().constraintEqualTo(cover.centerXAnchor()),
            spinner.topAnchor().constraintEqualTo(title.bottomAnchor(), 20),
        });
    }
    return m_launcherView;
}

void SectionLauncher::viewDidLoad() {
    ParentViewController::viewDidLoad();
    switch (m_application.launcherStyle) {
        case plainLauncher:
            break;
        case companyLogoLauncher:
            addCompanyLogo();
            break;
        default:
            addAppIconView();
            break;
    }
    // The presenter starts last, when the cover already carries its icon or logo. Without a
    // presenter the screen loads but nothing is launched.
    if (m_presenter) m_presenter->launch(getEnvironmentInfo());
}

void SectionLauncher::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    recordLastState(m_application, getEnvironmentInfo());
}

UIKit::UIStatusBarStyle SectionLauncher::preferredStatusBarStyle() const {
    return UIKit::UIStatusBarStyle::lightContent;
}

// Repeated calls reuse the one cover and only change its colour and text. An empty colour clears
// the background, and an empty text gives the screen an empty title.
void SectionLauncher::showContentLoader(const std::optional<std::string>& text,
                                        const std::optional<UIKit::UIColor>& bgColor) {
    const auto& cover = launcherView();
    cover->setBackgroundColor(bgColor);
    titleLabel()->setText(text);
    // Placed on the navigation controller's view where there is one, the cover also hides the
    // navigation bar and stays above a layout pushed underneath it.
    UIKit::UIView& host = navigationController() ? *navigationController()->view() : *view();
    host.addSubview(cover);
    fillSuperView(*cover);
    setTitle(text.value_or(""));
}

void SectionLauncher::addAppIconView() {
    // launcherView() has to be called before the constraints below, because it is what puts the
    // title, to which the icon is tied, into the cover.
    auto& cover = *launcherView();
    auto& icon = *appIconLabel();
    cover.addSubview(appIconLabel());
    UIKit::NSLayoutConstraint::activate({
        icon.centerXAnchor().constraintEqualTo(cover.centerXAnchor()),
        icon.bottomAnchor().constraintEqualTo(titleLabel()->topAnchor(), -10),
    });
    std::optional<UIKit::UIColor> foreground;
    if (m_application.foregroundColor) foreground = hexString(*m_application.foregroundColor, 1.0);
    // White serves both when the application names no colour and when its text cannot be read.
    icon.setTextColor(foreground.value_or(UIKit::UIColor::white()));
    const auto& value = m_application.appIcon;
    switch (m_application.appIconType) {
        case glyphIcon:
            icon.setFont(UIKit::UIFont::named("kq-app-brand-icons", 50));
            // A name missing from the icon table shows the fallback glyph; without any name the
            // label stays empty.
            if (value) icon.setText(iconGlyph(PlexoraIcon::iconDict(), *value, fallbackGlyph));
            break;
        case textIcon:
            icon.setFont(UIKit::UIFont::systemFont(28, UIKit::UIFontWeight::medium));
            icon.setText(value);
            break;
        // Other kinds leave the label in the cover without text.
        default:
            break;
    }
}

// The logo is only read from the cache, under the application's owner name. If none can be read
// the launcher keeps just its title and spinner.
void SectionLauncher::addCompanyLogo() {
    auto image = CompanyLogoCacher::read(m_application.appOwnerName);
    if (!image) return;
    auto& cover = *launcherView();
    auto& logo = *companyLogo();
    logo.setImage(std::move(image));
    cover.addSubview(companyLogo());
    // The box is 80 high, ends 10 above the title and is 20 narrower than the cover in all: 370 in
    // a cover 390 wide, which leaves 10 on each side.
    UIKit::NSLayoutConstraint::activate({
        logo.centerXAnchor().constraintEqualTo(cover.centerXAnchor()),
        logo.bottomAnchor().constraintEqualTo(titleLabel()->topAnchor(), -10),
        logo.widthAnchor().constraintEqualTo(cover.widthAnchor(), -20),
        logo.heightAnchor().constraintEqualToConstant(80),
    });
}

// Theme and language are applied at once; the push always goes through the main queue, after
// cachedListDelay for a list from a file and with no added delay otherwise. The launcher is held
// weakly meanwhile, so if it is gone by then nothing is pushed. The list is captured by value
// because the caller's reference may not last that long.
void SectionLauncher::renderedSectionList(const RIRavaRodidirov::SectionList& sectionList, bool fromFile) {
    setThemeAndLocalization(sectionList);
    auto self = std::static_pointer_cast<SectionLauncher>(sharedController());
    Dispatch::DispatchQueue::main().asyncAfter(
        fromFile ? cachedListDelay : 0.0,
        Base::weakCallback(std::weak_ptr<SectionLauncher>(self), [sectionList](SectionLauncher& launcher) {
            // Pushed before the cover starts to fade, so that the new layout is already behind it.
            if (launcher.m_presenter) launcher.m_presenter->router().pushRespectiveLayout(sectionList);
            launcher.removeLauncherView();
        }));
}

void SectionLauncher::removeLauncherView() {
    // Reads the member rather than launcherView(), which would build a cover only to remove it.
    // The animation blocks own the cover themselves, so it lives until the fade ends even if the
    // launcher does not. It leaves its superview only on completion, as removing it earlier would
    // cut the fade short.
    auto cover = m_launcherView;
    if (!cover) return;
    UIKit::UIView::animate(
        fadeDuration, [cover] { cover->setAlpha(0); }, [cover](bool) { cover->removeFromSuperview(); });
}

// The environment and the list's look are stored first; the navigation look is reloaded last so
// that it follows the new values.
void SectionLauncher::setThemeAndLocalization(const RIRavaRodidirov::SectionList& sectionList) {
    setParentEnvironmentInfo(*this, getEnvironmentInfo());
    takeSectionListLook(*this, sectionList);
    reloadNavigationLook(*this);
}

// The flag is passed on inverted: a network that comes back calls fetchSectionList(false), a lost
// one fetchSectionList(true).
void SectionLauncher::networkDidChange(bool isNetworkAvailable) {
    if (m_presenter) m_presenter->fetchSectionList(!isNetworkAvailable);
}

std::string SectionLauncher::className() const {
    return "SectionLauncher";
}

}  // namespace plexora
