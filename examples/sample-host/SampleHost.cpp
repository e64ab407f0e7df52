#include "SampleHost.h"

#include "BuildPaths.h"

#include "HostGauges.h"
#include "HostScreens.h"

#include "Database/DBManager.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "PluginController/Views/OfflineEntriesActions.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/SectionListView/SectionListViewController.h"
#include "UISDK/UISDKWrapper.h"
#include "Utilities/Translator.h"

#include "ARKit/ARSession.h"
#include "CoreLocation/CLLocationManager.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/Locale.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Foundation/UserDefaults.h"
#include "MapKit/MKAnnotationView.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"
#include "VisionKit/VNDocumentCameraViewController.h"
#include "WebKit/ChromiumWebEngine.h"
#include "WebKit/WKWebView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace samplehost {

namespace fs = std::filesystem;
using RIRavaRodidirov::Result;
using RIRavaRodidirov::SectionList;

namespace {

// The host's answers to the library; open-URL tasks kept for the host are
// not acted on here.
class HostDelegate final : public plexora::KQUIServiceDelegate {
public:
    ~HostDelegate() override;
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};
HostDelegate::~HostDelegate() = default;

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "plexora-sample-host-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// "owner/app", or an application link name looked up among the sample
// application's owners.
std::optional<std::pair<std::string, std::string>> resolveApplication(const fs::path& apps,
                                                                      const std::string& name) {
    if (auto slash = name.find('/'); slash != std::string::npos) {
        return std::pair{name.substr(0, slash), name.substr(slash + 1)};
    }
    std::error_code error;
    for (fs::directory_iterator it(apps, error), end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        if (it->is_directory(unreadable) && fs::is_directory(it->path() / name, unreadable)) {
            return std::pair{it->path().filename().string(), name};
        }
    }
    return std::nullopt;
}

// The name the host's catalogue gives an application (its document's
// "appName"), as a host's own application list names what it launches; none
// when the document does not say.
std::optional<std::string> catalogueName(const fs::path& apps,
                                         const std::pair<std::string, std::string>& names) {
    std::ifstream file(apps / names.first / names.second / "application.json");
    if (!file) return std::nullopt;
    const auto document = nlohmann::json::parse(file, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    const auto name = document.find("appName");
    if (name == document.end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

UIKit::UIView* visibleViewNamed(UIKit::UIView& root, const std::string& name, UIKit::TestDriver& driver,
                                bool byLabel) {
    if (root.isHidden()) return nullptr;
    const std::string& own = byLabel ? root.accessibilityLabel() : root.accessibilityIdentifier();
    if (own == name && driver.isVisible(root)) return &root;
    for (const auto& sub : root.subviews()) {
        if (auto* found = visibleViewNamed(*sub, name, driver, byLabel)) return found;
    }
    return nullptr;
}

// The view a screen reader names so: by its accessibility identifier, else
// by its label (an image button's spoken name).
UIKit::UIView* visibleViewIdentified(UIKit::UIView& root, const std::string& identifier,
                                     UIKit::TestDriver& driver) {
    if (auto* found = visibleViewNamed(root, identifier, driver, false)) return found;
    return visibleViewNamed(root, identifier, driver, true);
}

}  // namespace

namespace {

// The photo library the host's pickers offer: the sample application's
// photos, by name. A photo that cannot be read is offered all the same, with
// no bytes: the library's own reading says what is wrong when it is picked.
std::vector<UIKit::LibraryPhoto> libraryPhotos(const fs::path& folder) {
    std::vector<UIKit::LibraryPhoto> photos;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        const auto status = it->symlink_status(kind);
        if (kind || fs::is_directory(status)) continue;
        std::vector<std::uint8_t> bytes;
        if (std::ifstream in(it->path(), std::ios::binary); in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        photos.push_back(
            {it->path().filename().string(), std::move(bytes), it->path().string(), std::nullopt});
    }
    std::sort(photos.begin(), photos.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return photos;
}

// The files of a sample folder by name: the documents the document picker
// offers, the videos the camera records.
std::vector<std::string> documentFiles(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // Handed on as file URLs, which name a file from the root.
        if (!fs::is_directory(it->symlink_status(kind)) && !kind)
            files.push_back(fs::absolute(it->path(), kind).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What the document camera's "Save" hands back: the sample scan pages, in
// name order; a page that cannot be read is left out.
VisionKit::ScriptedScan scannedPages(const fs::path& folder) {
    VisionKit::ScriptedScan scan;
    for (const auto& file : documentFiles(folder)) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (auto page = UIKit::imageWithData(Foundation::Data(std::move(bytes)))) scan.pages.push_back(page);
    }
    return scan;
}

}  // namespace

SampleHost::SampleHost(HostOptions options) : m_options(std::move(options)) {
    Foundation::setMainThread();
    // Layout measured like the drawing, or text it fits on a line draws wrapped.
    m_measurer = std::make_unique<UIKit::ScopedTextMeasurer>(std::make_shared<UIKit::FreeTypeTextMeasurer>());
    m_clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(m_clock);
    // No step tells an AR session what a camera sees: the device has none that tracks.
    ARKit::ARSession::setDeviceCanTrack(false);

    const fs::path& resources = m_options.resources;
    std::error_code unreadable;
    if (fs::is_directory(resources / "host", unreadable))
        Foundation::Bundle::setMainBundleRoot((resources / "host").string());
    if (fs::is_directory(resources / "bundle", unreadable)) {
        Foundation::Bundle::setFrameworkBundleRoot((resources / "bundle").string());
    }

    if (m_options.data) {
        m_dataFolder = *m_options.data;
        std::error_code error;
        // A folder made here holds the run's stores: closed to others, as the sandbox is.
        if (fs::create_directories(m_dataFolder, error))
            fs::permissions(m_dataFolder, fs::perms::owner_all, error);
    } else {
        m_dataFolder = makeTemporaryFolder();
        m_ownsDataFolder = !m_dataFolder.empty();
    }
    RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(resources / "sample-app", m_dataFolder);
    // The library's own stores (its key-value database, user defaults,
    // caches) live in the run's data folder, not in one shared by every run.
    if (!m_dataFolder.empty()) Foundation::FileManager::setSandboxRoot((m_dataFolder / "sandbox").string());
    // The user defaults a run before this one kept in memory (a language an
    // application's settings picked) are read again from this run's folder.
    Foundation::UserDefaults::resetStandardUserDefaults();
    auto photos = libraryPhotos(resources / "sample-app" / "photos");
    // The camera sees the library's first photo.
    UIKit::PlatformSettings::setCameraCapture(photos.empty() ? std::nullopt : std::optional(photos.front()));
    UIKit::PlatformSettings::setPhotoLibrary(std::move(photos));
    UIKit::PlatformSettings::setDocumentFiles(documentFiles(resources / "sample-app" / "documents"));
    VisionKit::VNDocumentCameraViewController::setScriptedScan(
        scannedPages(resources / "sample-app" / "scans"));
    // Asked for a movie, the camera records the first sample video.
    if (const auto videos = documentFiles(resources / "sample-app" / "videos"); !videos.empty())
        UIKit::PlatformSettings::setCameraRecording(UIKit::LibraryPhoto{
            fs::path(videos.front()).filename().string(), {}, videos.front(), std::nullopt, true});

    m_delegate = std::make_shared<HostDelegate>();
    plexora::Plexora::configure(m_delegate);
    // A host's first call into the library, through an entry point, registers
    // the icon fonts; this host also opens its sections and components itself.
    plexora::loadImageIconFontFilesForFramework();
    // Web pages run in the real browser, started only when a page needs one.
    m_browser = std::make_shared<WebKit::ChromiumWebEngine>(WebKit::ChromiumWebEngine::Options{});
    WebKit::WebEngine::setShared(m_browser);
}

SampleHost::~SampleHost() {
    m_driver.reset();
    Foundation::RunLoop::main().runUntilIdle();
    Foundation::RunLoop::main().invalidateAllTimers();
    RIRavaRodidirov::ServiceLocator::reset();
    UIKit::PlatformSettings::setPhotoLibrary({});
    UIKit::PlatformSettings::setCameraCapture(std::nullopt);
    ARKit::ARSession::setDeviceCanTrack(true);
    UIKit::PlatformSettings::setCameraRecording(std::nullopt);
    VisionKit::VNDocumentCameraViewController::setScriptedScan(std::nullopt);
    UIKit::PlatformSettings::setDocumentFiles({});
    // A device step's tablet ends with the run.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    UIKit::PlatformSettings::setMainScreenSize(UIKit::PlatformSettingsValues{}.mainScreenSize);
    // So does a language step's language.
    const UIKit::PlatformSettingsValues device;
    UIKit::PlatformSettings::setPreferredLanguage(device.preferredLanguage);
    UIKit::PlatformSettings::setLocaleIdentifier(device.localeIdentifier);
    UIKit::PlatformSettings::setLayoutDirection(device.layoutDirection);
    // And an appearance step's look, and a network step's reachability.
    UIKit::PlatformSettings::setInterfaceStyle(device.interfaceStyle);
    RIRavaRodidirov::setNetworkAvailable(true);
    CoreLocation::CLLocationManager::resetSimulation();
    WebKit::WebEngine::setShared(nullptr);
    Foundation::setCurrentClock(nullptr);
    plexora::DBManager::resetShared();
    Foundation::FileManager::setSandboxRoot({});
    if (m_ownsDataFolder) {
        std::error_code error;
        fs::remove_all(m_dataFolder, error);
    }
}

std::optional<std::string> SampleHost::open(const std::string& applicationName,
                                            const std::optional<std::string>& componentLinkName) {
    const fs::path apps = m_options.resources / "sample-app" / "apps";
    auto names = resolveApplication(apps, applicationName);
    if (!names) return "no application \"" + applicationName + "\" in " + apps.string();
    const auto application = RIRavaRodidirov::Application::minimal(names->first, names->second);

    std::optional<Result<SectionList>> answer;
    RIRavaRodidirov::KQAPIService::shared().fetchSectionList(
        application, std::nullopt, [&answer](Result<SectionList> result) { answer = std::move(result); },
        true);
    auto& loop = Foundation::RunLoop::main();
    loop.runUntilIdle();
    // A service that never answers fails by its time-out, on the manual clock.
    if (!answer) loop.advance(RIRavaRodidirov::ServiceLocator::requestTimeout() + 1);
    if (!answer) return "the section list of \"" + applicationName + "\" never arrived";
    if (!answer->hasValue()) {
        const auto& error = answer->error();
        return "could not load \"" + applicationName +
               "\": " + (error ? error->localizedDescription() : std::string("unknown error"));
    }
    const SectionList& list = answer->value();

    std::vector<std::shared_ptr<UIKit::UIViewController>> stack{makeSectionsScreen(list)};
    if (componentLinkName) {
        auto component = list.component(*componentLinkName);
        if (!component) return "\"" + applicationName + "\" has no component \"" + *componentLinkName + "\"";
        if (component->type() == RIRavaRodidirov::ComponentType::form) {
            // A form component opens through the library's form entry.
            auto detail = plexora::ComponentDetail::make(
                names->first, names->second, component->linkName(), component->displayName(),
                component->openUrlInfo() ? component->openUrlInfo()->queryString : std::nullopt);
            if (!detail)
                return "the form \"" + *componentLinkName +
                       "\" cannot be opened: " + detail.error()->localizedDescription();
            stack.push_back(plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
        } else {
            stack.push_back(makeComponentScreen(list, *component));
        }
    }
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers(stack, false);
    show(navigation);
    // A form's pages load and measure themselves as it opens, not in the
    // middle of a later step.
    settleWebPages();
    return std::nullopt;
}

void SampleHost::show(std::shared_ptr<UIKit::UIViewController> root) {
    if (m_driver) {
        // What the old root presents goes with it: left over the new root it
        // would take the next tap.
        if (auto old = m_driver->window()->rootViewController(); old && old->presentedViewController()) {
            old->dismiss(false);
            m_driver->pump();
        }
        m_driver->window()->setRootViewController(std::move(root));
        m_driver->pump();
    } else {
        m_driver = std::make_unique<UIKit::TestDriver>(std::move(root));
        if (UIKit::PlatformSettings::current().idiom == UIKit::UIUserInterfaceIdiom::pad)
            m_driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
    }
}

std::optional<std::string> SampleHost::launch(const std::string& applicationName, std::ostream& out) {
    const fs::path apps = m_options.resources / "sample-app" / "apps";
    auto names = resolveApplication(apps, applicationName);
    if (!names) return "no application \"" + applicationName + "\" in " + apps.string();
    auto navigation = plexora::KQUIService::getViewController(
        RIRavaRodidirov::Application::minimal(names->first, names->second, catalogueName(apps, *names)));
    show(navigation);
    auto stack = navigation->viewControllers();
    auto screen = stack.empty()
                      ? nullptr
                      : std::dynamic_pointer_cast<plexora::SectionListViewController>(stack.front());
    if (!screen) {
        // A shell that takes the entry's place (the no-component screen of an application with nothing to
        // show) stands alone on the stack.
        auto* alone = stack.empty()
                          ? nullptr
                          : dynamic_cast<plexora::SectionOpenUrlHandlerProtocol*>(stack.front().get());
        if (!alone) return std::string("the application entry gave no section-list screen");
        out << "shell: " << stack.front()->className() << "\n";
        return std::nullopt;
    }
    // A service that never answers fails by its time-out, on the manual clock.
    if (screen->children().empty()) m_driver->advance(RIRavaRodidirov::ServiceLocator::requestTimeout() + 1);
    // The shell answers the open-URL handler's questions; a placeholder names its module, a built screen its
    // class.
    const auto& shown = screen->children();
    auto* shell =
        shown.empty() ? nullptr : dynamic_cast<plexora::SectionOpenUrlHandlerProtocol*>(shown.front().get());
    if (!shell) {
        // Started without a network, the entry shows so with its reload button: a person sees that
        // screen and goes on from it (the network back, a tap on Reload).
        if (!shown.empty() && dynamic_cast<plexora::NetworkFailureViewController*>(shown.front().get())) {
            out << "shell: none, no network connection\n";
            return std::nullopt;
        }
        return "\"" + applicationName + "\" shows no shell: its section list did not load";
    }
    auto* named = dynamic_cast<plexora::PlaceholderViewController*>(shown.front().get());
    out << "shell: " << (named ? named->moduleName() : shown.front()->className()) << "\n";
    auto first = screen->currentActiveComponentController();
    auto* component = dynamic_cast<plexora::PlaceholderViewController*>(first.get());
    if (component) {
        out << "first component: " << component->title() << " (" << component->moduleName() << ")\n";
    } else if (first) {
        out << "first component: " << first->title() << " (" << first->className() << ")\n";
    } else {
        out << "first component: none\n";
    }
    return std::nullopt;
}

std::optional<std::string> SampleHost::splash(const std::string& applicationName) {
    const fs::path apps = m_options.resources / "sample-app" / "apps";
    auto names = resolveApplication(apps, applicationName);
    if (!names) return "no application \"" + applicationName + "\" in " + apps.string();
    // The first load stores the list in the cache, where the launcher finds it.
    std::optional<Result<SectionList>> answer;
    RIRavaRodidirov::KQAPIService::shared().fetchSectionList(
        RIRavaRodidirov::Application::minimal(names->first, names->second), std::nullopt,
        [&answer](Result<SectionList> result) { answer = std::move(result); }, true);
    auto& loop = Foundation::RunLoop::main();
    loop.runUntilIdle();
    if (!answer) loop.advance(RIRavaRodidirov::ServiceLocator::requestTimeout() + 1);
    if (!answer || !answer->hasValue()) return "could not load \"" + applicationName + "\"";
    plexora::ShellModuleArguments arguments;
    arguments.application = answer->value().application();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(
        plexora::ModuleRegistry::build(plexora::ScreenModule::sectionLauncher, arguments));
    navigation->setNavigationBarHidden(true, false);
    show(navigation);
    return std::nullopt;
}

std::optional<std::string> SampleHost::perform(const Step& step, std::ostream& out) {
    if (step.kind == StepKind::open) {
        std::optional<std::string> component;
        if (step.arguments.size() > 1) component = step.arguments[1];
        return open(step.arguments[0], component);
    }
    if (step.kind == StepKind::launch) return launch(step.arguments[0], out);
    if (step.kind == StepKind::splash) return splash(step.arguments[0]);
    if (step.kind == StepKind::notifications) {
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(
            plexora::KQUIService::getNotificaticationsViewController());
        show(navigation);
        return std::nullopt;
    }
    if (step.kind == StepKind::gauges) {
        fs::path file = step.arguments[0];
        if (file.is_relative() && m_options.scriptFolder) file = *m_options.scriptFolder / file;
        auto screen = makeGaugesScreen(file);
        if (!screen) return screen.error();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
        navigation->setViewControllers({*screen}, false);
        show(navigation);
        return std::nullopt;
    }
    if (step.kind == StepKind::wait) {
        if (m_driver) {
            m_driver->advance(step.seconds);
        } else {
            Foundation::RunLoop::main().advance(step.seconds);
        }
        return std::nullopt;
    }
    if (step.kind == StepKind::dumpRecords) return dumpRecords(step, out);
    if (step.kind == StepKind::device) {
        // The idiom and screen the next open step builds its screens for.
        const bool tablet = step.arguments[0] == "tablet";
        UIKit::PlatformSettings::setIdiom(tablet ? UIKit::UIUserInterfaceIdiom::pad
                                                 : UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize(tablet ? UIKit::CGSize{1180, 820}
                                                          : UIKit::CGSize{390, 844});
        m_driver.reset();
        return std::nullopt;
    }
    if (step.kind == StepKind::appearance) {
        UIKit::PlatformSettings::setInterfaceStyle(step.arguments[0] == "dark"
                                                       ? UIKit::UIUserInterfaceStyle::dark
                                                       : UIKit::UIUserInterfaceStyle::light);
        return std::nullopt;
    }
    if (step.kind == StepKind::language) {
        // A device set to the language: its texts, formats and reading direction.
        const std::string& code = step.arguments[0];
        UIKit::PlatformSettings::setPreferredLanguage(code);
        UIKit::PlatformSettings::setLocaleIdentifier(code);
        UIKit::PlatformSettings::setLayoutDirection(Foundation::Locale::characterDirection(code) ==
                                                            Foundation::LanguageDirection::rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        m_driver.reset();
        return std::nullopt;
    }
    if (step.kind == StepKind::network) {
        RIRavaRodidirov::setNetworkAvailable(step.arguments[0] == "on");
        return std::nullopt;
    }
    if (step.kind == StepKind::position) {
        // The simulated device's position, for the screens that ask for it next.
        if (step.arguments[0] == "none") {
            CoreLocation::CLLocationManager::setSimulatedPosition(std::nullopt);
        } else {
            CoreLocation::CLLocationManager::setSimulatedPosition(
                CoreLocation::CLLocation(std::stod(step.arguments[0]), std::stod(step.arguments[1])));
        }
        return std::nullopt;
    }
    if (!m_driver) return std::string("no screen is open yet; start with an open step");
    auto& driver = *m_driver;
    switch (step.kind) {
        case StepKind::tap: {
            const std::string& text = step.arguments[0];
            // An alert on top takes the tap on its action of that title.
            if (auto shown = driver.alert(); shown && std::find(shown->actions.begin(), shown->actions.end(),
                                                                text) != shown->actions.end()) {
                auto chosen = driver.tapAlertAction(text);
                if (chosen) return std::nullopt;
                return chosen.message();
            }
            // "tap row N": the Nth row of the first table on screen.
            if (text.rfind("row ", 0) == 0 && text.size() > 4 &&
                std::all_of(text.begin() + 4, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                const long row = std::stol(text.substr(4));
                auto chosen =
                    row > 0 ? driver.tapCell(0, row - 1) : UIKit::DriverResult::failure("rows count from 1");
                if (chosen) return std::nullopt;
                return chosen.message();
            }
            // "tap pin N": the Nth pin of the map on screen.
            if (text.rfind("pin ", 0) == 0 && text.size() > 4 &&
                std::all_of(text.begin() + 4, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                const long wanted = std::stol(text.substr(4));
                long seen = 0;
                auto* pin = driver.findView([&](const UIKit::UIView& view) {
                    return dynamic_cast<const MapKit::MKMarkerAnnotationView*>(&view) && ++seen == wanted;
                });
                if (!pin)
                    return "no pin " + text.substr(4) + " on screen (" + std::to_string(seen) + " pins)";
                auto chosen = driver.tap(*pin);
                if (chosen) return std::nullopt;
                return chosen.message();
            }
            // "tap outside": beside the popover or sheet on top.
            if (text == "outside") {
                auto tapped = driver.tapOutsidePresented();
                if (!tapped) return tapped.message();
                driver.advance(0.5);
                return std::nullopt;
            }
            // "tap web X": the element of a web page on screen that reads X.
            if (text.rfind("web ", 0) == 0 && text.size() > 4) return tapWeb(text.substr(4));
            // "tap link X": the link reading X in a value.
            if (text.rfind("link ", 0) == 0) {
                auto chosen = driver.tapLink(text.substr(5));
                if (!chosen) return chosen.message();
                return std::nullopt;
            }
            auto tapped = driver.tapText(text);
            if (tapped) return std::nullopt;
            if (driver.tapBarButton(text)) return std::nullopt;
            // An image button names itself only by its accessibility identifier.
            if (auto* view = visibleViewIdentified(*driver.window(), text, driver)) {
                if (driver.tap(*view)) return std::nullopt;
            }
            // Text that takes no touches of its own (a markup page's text in a
            // panel with an action, a rich text preview in the area that opens
            // it): the finger lands on the text, and the nearest view under it
            // that takes a tap there has it. Where none does the step says so.
            auto* quiet = visibleViewIdentified(*driver.window(), text, driver);
            if (!quiet) quiet = driver.findView(text);
            if (quiet && driver.isVisible(*quiet)) return tapUnder(*quiet, text, tapped.message());
            std::string seen;
            for (auto& shown : driver.visibleTexts()) seen += (seen.empty() ? "\"" : ", \"") + shown + "\"";
            return tapped.message() + (seen.empty() ? std::string() : "; on screen: " + seen);
        }
        case StepKind::type: {
            auto typed = driver.typeInto(step.arguments[1], step.arguments[0]);
            if (!typed) return typed.message();
            return std::nullopt;
        }
        case StepKind::clear: {
            auto* field = driver.findTextInput(step.arguments[0]);
            if (!field) return "no text field \"" + step.arguments[0] + "\"";
            auto cleared = driver.clearText(*field);
            if (!cleared) return cleared.message();
            return std::nullopt;
        }
        case StepKind::pressReturn:
            if (auto pressed = driver.pressReturn(); !pressed) return pressed.message();
            return std::nullopt;
        case StepKind::sign:
            return sign(step.arguments[0]);
        case StepKind::drag: {
            auto* view = visibleViewIdentified(*driver.window(), step.arguments[0], driver);
            if (!view) return "no view \"" + step.arguments[0] + "\" on screen";
            const UIKit::CGPoint by{std::stod(step.arguments[1]), std::stod(step.arguments[2])};
            if (auto dragged = driver.drag(*view, by, {}, 6); !dragged) return dragged.message();
            return std::nullopt;
        }
        case StepKind::hold:
            return hold(step.arguments[0], {std::stod(step.arguments[1]), std::stod(step.arguments[2])});
        case StepKind::press: {
            // On a tablet a picker comes in a popover with the bar's items, not on the keyboard.
            if (!driver.keyboardWindow()) {
                if (driver.tapText(step.arguments[0]) || driver.tapBarButton(step.arguments[0]))
                    return std::nullopt;
                return "no keyboard on screen, nor a button \"" + step.arguments[0] + "\"";
            }
            if (auto pressed = driver.tapKeyboardItem(step.arguments[0]); !pressed) return pressed.message();
            return std::nullopt;
        }
        case StepKind::pick:
            if (auto picked = driver.pick(step.arguments[0]); !picked) return picked.message();
            return std::nullopt;
        case StepKind::scroll:
            return scroll(step.arguments[0]);
        case StepKind::scrollTo:
            return scrollTo(step.arguments[0]);
        case StepKind::swipe:
            return swipe(step.arguments);
        case StepKind::pull:
            return pullToRefresh();
        case StepKind::pinch:
            return pinch(std::stod(step.arguments[0]));

        case StepKind::back: {
            auto back = driver.tapBack();
            if (!back) {
                // A screen with its own back or cancel button at the leading
                // end of the bar (the form's) is left through that button;
                // any other leading item (a shell's menu or home) is no way back.
                auto top = driver.topViewController();
                auto item = top ? top->navigationItem().leftBarButtonItem() : nullptr;
                if (!item) return back.message();
                const std::string name = item->title().empty() ? item->accessibilityLabel() : item->title();
                bool leaves = false;
                for (const char* key : {"ui.label.back", "ui.label.cancel", "ui.label.close"})
                    leaves = leaves || name == plexora::KQLocalizedString(key);
                if (!leaves) return back.message() + " (its leading item \"" + name + "\" is not a way back)";
                if (!item->tap()) return "the bar's leading item \"" + name + "\" did not take the tap";
                driver.pump();
            }
            // The next step sees the screen underneath once the pop has slid away.
            driver.advance(UIKit::UINavigationController::transitionDuration);
            return std::nullopt;
        }
        case StepKind::dump: {
            const double moved = settleWebPages();
            auto top = driver.topViewController();
            out << "--- line " << step.line << ": " << (top ? top->title() : std::string()) << " ---\n";
            if (moved > 0) out << "(the clock moved " << moved << " s while the pages settled)\n";
            out << driver.dump();
            return std::nullopt;
        }
        case StepKind::offline: {
            auto over = driver.topViewController();
            if (!over) return std::string("no screen to open the offline entries over");
            if (step.arguments[0] == "entries") {
                plexora::showOfflineEntries(*over);
            } else {
                plexora::showFailedEntries(*over);
            }
            driver.advance(1);
            break;
        }
        case StepKind::snapshot:
            return snapshot(step.arguments[0], out);
        case StepKind::open:
        case StepKind::launch:
        case StepKind::splash:
        case StepKind::notifications:
        case StepKind::wait:
        case StepKind::gauges:
        case StepKind::dumpRecords:
        case StepKind::position:
        case StepKind::device:
        case StepKind::appearance:
        case StepKind::language:
        case StepKind::network:
            break;
    }
    return std::nullopt;
}

// The finger lands on the view that reads so (a text, or an accessibility
// id or label); the long press is the nearest one's that listens, from the
// view itself up, and moves in steps of at most 20 points.
std::optional<std::string> SampleHost::hold(const std::string& target, UIKit::CGPoint by) {
    auto& driver = *m_driver;
    UIKit::UIView* view = driver.findView(target);
    if (!view) view = visibleViewIdentified(*driver.window(), target, driver);
    if (!view) {
        view = driver.findView([&](const UIKit::UIView& candidate) {
            return candidate.accessibilityLabel() == target && driver.isVisible(candidate);
        });
    }
    if (!view) return "no view reads \"" + target + "\" on screen";
    UIKit::UIView* pressed = view;
    const auto listens = [](const UIKit::UIView& candidate) {
        for (const auto& recognizer : candidate.gestureRecognizers()) {
            if (recognizer->isEnabled() &&
                dynamic_cast<const UIKit::UILongPressGestureRecognizer*>(recognizer.get()))
                return true;
        }
        return false;
    };
    while (pressed && !listens(*pressed)) pressed = pressed->superview();
    if (!pressed) return "nothing under \"" + target + "\" takes a long press";
    const UIKit::CGRect shown = driver.visibleRect(*view);
    if (shown.isEmpty()) return "\"" + target + "\" is off screen";
    const UIKit::CGPoint from = pressed->convertFrom({shown.midX(), shown.midY()}, driver.window().get());
    const double distance = std::max(std::abs(by.x), std::abs(by.y));
    const int steps = std::max(1, int(std::ceil(distance / 20)));
    std::vector<UIKit::CGPoint> moves;
    for (int i = 1; i <= steps && distance > 0; ++i)
        moves.push_back({from.x + by.x * i / steps, from.y + by.y * i / steps});
    if (auto held = driver.longPress(*pressed, from, moves); !held) return held.message();
    return std::nullopt;
}

// The field's value view (its identifier names the field), then a stroke
// across the pad of the screen it opens, then Done.
std::optional<std::string> SampleHost::sign(const std::string& field) {
    auto& driver = *m_driver;
    auto* value = visibleViewIdentified(*driver.window(), "Value: " + field, driver);
    // A required field's name carries its mark.
    if (!value) value = visibleViewIdentified(*driver.window(), "Value: " + field + " *", driver);
    if (!value) return "no signature field \"" + field + "\" on screen";
    if (auto tapped = driver.tap(*value); !tapped) return tapped.message();
    driver.advance(1);
    answerPages();
    auto* pad = visibleViewIdentified(*driver.window(), "signature_canvas", driver);
    if (!pad) return "tapping \"" + field + "\" opened no signature pad";
    if (auto drawn = driver.drag(*pad, {120, -30}, {}, 6); !drawn) return drawn.message();
    if (auto done = driver.tapBarButton("Done"); !done) return done.message();
    driver.advance(1);
    return std::nullopt;
}

namespace {

void collectWebViews(UIKit::UIView& view, std::vector<std::shared_ptr<WebKit::WKWebView>>& found) {
    if (auto* web = dynamic_cast<WebKit::WKWebView*>(&view))
        found.push_back(std::static_pointer_cast<WebKit::WKWebView>(web->sharedView()));
    for (const auto& sub : view.subviews()) collectWebViews(*sub, found);
}

}  // namespace

namespace {

// A JavaScript string literal of the text, whatever it holds.
std::string scriptString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            static const char* digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// The centre of the innermost shown element whose text (or a button's
// value) reads exactly the text, in the page's CSS pixels, as "x,y"; "" when
// none does.
std::string findElementScript(const std::string& text) {
    return "(function (wanted) {"
           " const reads = (e) => (e.value !== undefined && /^(button|submit|reset)$/i.test(e.type || '')"
           " ? e.value : (e.innerText || '')).replace(/\\s+/g, ' ').trim();"
           " let found = null;"
           " for (const e of document.body ? document.body.querySelectorAll('*') : []) {"
           "  const r = e.getBoundingClientRect();"
           "  if (r.width <= 0 || r.height <= 0 || reads(e) !== wanted) continue;"
           "  found = e;"
           " }"
           " if (!found) return '';"
           // A link broken over two lines is touched on its first line's part.
           " const r = [...found.getClientRects()].find((b) => b.width > 0 && b.height > 0);"
           " return r ? (r.left + r.width / 2) + ',' + (r.top + r.height / 2) : '';"
           "})(" +
           scriptString(text) + ")";
}

}  // namespace

// A finger on a web page's element, found by its text: the page is asked
// where the element is, and the tap lands there if a person could reach it.
// A finger on a text that takes no touches of its own: the nearest view up
// from what lies under the text's middle that takes a tap there has it (a
// tap recogniser's view, an enabled control). With none the tap would do
// nothing, and the step says so rather than tapping somewhere else.
std::optional<std::string> SampleHost::tapUnder(UIKit::UIView& quiet, const std::string& text,
                                                const std::string& why) {
    auto& driver = *m_driver;
    auto& window = *driver.window();
    const UIKit::CGRect shown = driver.visibleRect(quiet);
    if (shown.isEmpty()) return "\"" + text + "\" is off screen";
    const auto takesTap = [](const UIKit::UIView& view) {
        if (!view.isUserInteractionEnabled()) return false;
        if (auto* control = dynamic_cast<const UIKit::UIControl*>(&view)) return control->isEnabled();
        return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(),
                           [](const auto& r) {
                               const auto* tap = dynamic_cast<const UIKit::UITapGestureRecognizer*>(r.get());
                               return tap && tap->isEnabled() && tap->numberOfTapsRequired() == 1;
                           });
    };
    // What a finger at the point meets: the view that takes the tap there, when it is the text's own
    // (the text itself or what holds it: its row, its control, a part of its row drawn over it).
    const auto ownTaker = [&](UIKit::CGPoint point, UIKit::UIView*& covering) -> const UIKit::UIView* {
        UIKit::UIView* hit = window.hitTest(point, nullptr);
        covering = hit;
        if (!hit) return nullptr;
        for (const UIKit::UIView* view = hit; view; view = view->superview()) {
            if (!takesTap(*view)) continue;
            return view == &quiet || quiet.isDescendant(view) || view->isDescendant(&quiet) ? view : nullptr;
        }
        return nullptr;
    };
    // The middle first; where something else lies over it, the part of the text a person still sees
    // and reaches (a backdrop beside the pane over its middle).
    UIKit::UIView* covering = nullptr;
    std::string coveredBy;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // From the middle outwards: 2, 1, 3, 0, 4.
            const int order[] = {2, 1, 3, 0, 4};
            const UIKit::CGPoint point{shown.minX() + shown.width() * (order[column] * 2 + 1) / 10,
                                       shown.minY() + shown.height() * (order[row] * 2 + 1) / 10};
            if (ownTaker(point, covering)) {
                window.tap(point);
                driver.pump();
                return std::nullopt;
            }
            if (coveredBy.empty() && covering && !quiet.isDescendant(covering) &&
                !covering->isDescendant(&quiet))
                coveredBy = covering->className();
        }
    }
    if (!coveredBy.empty()) return "\"" + text + "\" is covered by " + coveredBy;
    return "\"" + text + "\" has no action of its own and nothing under it takes a tap (" + why + ")";
}

std::optional<std::string> SampleHost::tapWeb(const std::string& text) {
    auto& driver = *m_driver;
    settleWebPages();
    std::vector<std::shared_ptr<WebKit::WKWebView>> views;
    collectWebViews(*driver.window(), views);
    auto& loop = Foundation::RunLoop::main();
    std::string reasons;
    for (const auto& view : views) {
        if (!driver.isVisible(*view)) continue;
        std::optional<Base::Expected<WebKit::JSValue, Base::Error>> answer;
        view->evaluateJavaScript(
            findElementScript(text),
            [&answer](Base::Expected<WebKit::JSValue, Base::Error> result) { answer = std::move(result); });
        loop.runUntil([&answer] { return answer.has_value(); }, 30);
        if (!answer || !answer->hasValue()) {
            reasons = "a page did not answer where \"" + text + "\" is";
            continue;
        }
        const auto place = answer->value().stringValue().value_or("");
        const auto comma = place.find(',');
        if (comma == std::string::npos) continue;
        const UIKit::CGPoint inPage{std::strtod(place.c_str(), nullptr),
                                    std::strtod(place.c_str() + comma + 1, nullptr)};
        const UIKit::CGPoint inWindow = view->convert(inPage, driver.window().get());
        if (!driver.visibleRect(*view).contains(inWindow)) {
            reasons = "\"" + text + "\" is on a page but off screen";
            continue;
        }
        auto* hit = driver.window()->hitTest(inWindow, nullptr);
        if (!hit || !hit->isDescendant(view.get())) {
            reasons = "\"" + text + "\" is covered";
            continue;
        }
        view->tap(inPage);
        settleWebPages();
        driver.pump();
        return std::nullopt;
    }
    return reasons.empty() ? "no web page on screen shows \"" + text + "\"" : reasons;
}

// What a step asked of the pages (a load, a height check its clock move fired)
// is answered before the next step acts, the clock still: a row a page's
// answer resizes moves the rows under it alike in every run of a script,
// however long the browser takes. A browser that stalls holds a step 30 s of
// real time in all, not each step's every round.
void SampleHost::answerPages() {
    m_browser->leaveIfForked();
    if (WebKit::WKWebView::liveViewCount() == 0 || !m_driver) return;
    auto& loop = Foundation::RunLoop::main();
    const auto idle = [] { return WebKit::WKWebView::workInFlight() == 0; };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // What is ready runs first (a parsed page goes to its sanitiser, then to
    // its view); an answer laid out may ask again (a page resized measures
    // itself anew).
    for (;;) {
        m_driver->pump();
        const std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
        if (idle() || left.count() <= 0) break;
        loop.runUntil(idle, left.count());
    }
}

// The browser answers on its own time: before a dump, wait (in real time,
// bounded) until no page loads or runs a script, then read the text each page
// shows. The clock moves only while a page still works after that wait (its
// height checks run on timers), half a second at a time, at most 10 s: the
// seconds it moved are returned, for the step to say.
double SampleHost::settleWebPages() {
    // A fork of the host waits on no answer the parent's browser owes.
    m_browser->leaveIfForked();
    if (WebKit::WKWebView::liveViewCount() == 0 || !m_driver) return 0;
    auto& loop = Foundation::RunLoop::main();
    const auto idle = [] { return WebKit::WKWebView::workInFlight() == 0; };
    double moved = 0;
    for (int round = 0; round < 20; ++round) {
        loop.runUntil(idle, 30);
        m_driver->pump();
        if (idle()) break;
        m_driver->advance(0.5);
        moved += 0.5;
    }
    std::vector<std::shared_ptr<WebKit::WKWebView>> views;
    collectWebViews(*m_driver->window(), views);
    for (const auto& view : views) view->readShownText();
    loop.runUntil(idle, 30);
    return moved;
}

std::optional<std::string> SampleHost::dumpRecords(const Step& step, std::ostream& out) {
    const std::string& form = step.arguments[0];
    const fs::path apps = m_options.resources / "sample-app" / "apps";
    std::optional<std::pair<std::string, std::string>> owner;
    std::error_code error;
    for (fs::directory_iterator o(apps, error), end; !owner && !error && o != end; o.increment(error)) {
        for (fs::directory_iterator a(o->path(), error); !error && a != end; a.increment(error)) {
            // A form file that is there but cannot be read is the library's to refuse, with its error.
            std::error_code unreadable;
            if (fs::exists(fs::symlink_status(a->path() / "forms" / (form + ".json"), unreadable))) {
                owner = std::pair{o->path().filename().string(), a->path().filename().string()};
                break;
            }
        }
    }
    if (!owner) return "no form \"" + form + "\" in " + apps.string();
    auto backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
    auto records = backend->formRecords(owner->first, owner->second, form);
    if (!records) return records.error()->localizedDescription();
    out << "--- line " << step.line << ": records of " << form << " (" << owner->first << "/" << owner->second
        << "): " << records->size() << " ---\n";
    for (const auto& [id, values] : *records) {
        out << id << ":";
        for (const auto& [column, value] : values) out << " " << column << "=\"" << value << "\"";
        out << "\n";
    }
    return std::nullopt;
}

UIKit::UIScrollView* SampleHost::scrollTarget() {
    auto& driver = *m_driver;
    // A person scrolls what is on top: a presented sheet's list before the screen under it.
    UIKit::UIScrollView* scrollView = nullptr;
    if (auto presented = driver.presentedController(); presented && presented->isViewLoaded()) {
        auto* view = driver.findView([&](const UIKit::UIView& candidate) {
            const auto* scrolls = dynamic_cast<const UIKit::UIScrollView*>(&candidate);
            return scrolls && scrolls->isScrollEnabled() && candidate.isDescendant(presented->view().get()) &&
                   !candidate.isHidden();
        });
        scrollView = dynamic_cast<UIKit::UIScrollView*>(view);
    }
    // Else the first a finger reaches: a list under the sliding pane, say, is passed over for the pane's own.
    if (!scrollView) {
        auto* reached = driver.findView([&](const UIKit::UIView& candidate) {
            const auto* scrolls = dynamic_cast<const UIKit::UIScrollView*>(&candidate);
            if (!scrolls || !scrolls->isScrollEnabled() || !driver.isVisible(candidate)) return false;
            const UIKit::CGRect shown = driver.visibleRect(candidate);
            if (shown.isEmpty()) return false;
            const UIKit::UIView* hit = driver.window()->hitTest({shown.midX(), shown.midY()}, nullptr);
            return hit && (hit == &candidate || hit->isDescendant(&candidate));
        });
        scrollView = dynamic_cast<UIKit::UIScrollView*>(reached);
    }
    if (!scrollView) scrollView = driver.firstScrollView();
    if (!scrollView) return nullptr;
    // An up or down drag on a view that only scrolls sideways (the tablet
    // grid's columns) moves the list inside it.
    const auto movesUpAndDown = [](const UIKit::UIScrollView& candidate) {
        const UIKit::UIEdgeInsets inset = candidate.adjustedContentInset();
        return candidate.contentSize().height + inset.top + inset.bottom > candidate.bounds().height();
    };
    if (!movesUpAndDown(*scrollView)) {
        auto* inner = driver.findView([&](const UIKit::UIView& candidate) {
            const auto* scrolls = dynamic_cast<const UIKit::UIScrollView*>(&candidate);
            return scrolls && &candidate != scrollView && candidate.isDescendant(scrollView) &&
                   scrolls->isScrollEnabled() && driver.isVisible(candidate) && movesUpAndDown(*scrolls);
        });
        if (auto* list = dynamic_cast<UIKit::UIScrollView*>(inner)) scrollView = list;
    }
    return scrollView;
}

std::optional<std::string> SampleHost::scroll(const std::string& where) {
    auto& driver = *m_driver;
    auto* scrollView = scrollTarget();
    if (!scrollView) return std::string("nothing on screen scrolls");
    UIKit::DriverResult scrolled = UIKit::DriverResult::success();
    if (where == "top") {
        scrolled = driver.scrollToTop(*scrollView);
    } else if (where == "bottom") {
        // Rows measured on the way down grow the content, so the bottom moves
        // until every row has been measured; keep going until it stays put.
        // A list that loads more rows at its end has reached the bottom it was
        // asked for: one more round would load the page after.
        auto* table = dynamic_cast<UIKit::UITableView*>(scrollView);
        const auto rowCount = [table] {
            long rows = 0;
            for (long section = 0; table && section < table->numberOfSections(); ++section)
                rows += table->numberOfRows(section);
            return rows;
        };
        const long rowsBefore = rowCount();
        for (int round = 0; round < 200; ++round) {
            const auto before = scrollView->contentOffset().y;
            scrolled = driver.scrollToBottom(*scrollView);
            if (!scrolled || scrollView->contentOffset().y == before || rowCount() != rowsBefore) break;
            // Pages that came into view load and measure themselves before the next round.
            answerPages();
        }
    } else {
        const double wanted = std::strtod(where.c_str(), nullptr);
        const auto before = scrollView->contentOffset().y;
        scrolled = driver.scroll(*scrollView, {scrollView->contentOffset().x, wanted});
        // A scroll that moved nothing and left the list short of where it was asked to go did not
        // happen: the list cannot go there.
        if (scrolled && scrollView->contentOffset().y == before && std::abs(before - wanted) > 0.5) {
            std::ostringstream why;
            why << "nothing scrolled: " << scrollView->className() << " stays at " << before
                << " (its content is " << scrollView->contentSize().height << " high in "
                << scrollView->bounds().height() << ")";
            return why.str();
        }
    }
    if (!scrolled) return scrolled.message();
    return std::nullopt;
}

namespace {

// A view reading the text (its own text, accessibility id or label) wholly in view and not covered at
// its middle (by a floating bar), if one is.
bool whollyShown(UIKit::TestDriver& driver, const std::string& text) {
    const auto whole = [&](const UIKit::UIView& view) {
        const UIKit::CGRect shown = driver.visibleRect(view);
        if (shown.isEmpty() || shown.height() < view.bounds().height() - 0.5) return false;
        const UIKit::UIView* hit = driver.window()->hitTest({shown.midX(), shown.midY()}, nullptr);
        return hit && (hit == &view || hit->isDescendant(&view) || view.isDescendant(hit));
    };
    for (const auto& item : driver.visibleTextItems())
        if (item.text == text && item.view && whole(*item.view)) return true;
    return driver.findView([&](const UIKit::UIView& view) {
        return (view.accessibilityIdentifier() == text || view.accessibilityLabel() == text) &&
               driver.isVisible(view) && whole(view);
    }) != nullptr;
}

}  // namespace

// A person looking for a text scrolls the list a page at a time: down to its
// end, then back up to its top, stopping once the text is wholly in view.
std::optional<std::string> SampleHost::scrollTo(const std::string& text) {
    auto& driver = *m_driver;
    settleWebPages();
    driver.pump();
    if (whollyShown(driver, text)) return std::nullopt;
    auto* scrollView = scrollTarget();
    if (!scrollView) return "\"" + text + "\" is not in view and nothing on screen scrolls";
    auto keep = scrollView->sharedView();
    for (const double direction : {1.0, -1.0}) {
        for (int page = 0; page < 400; ++page) {
            const UIKit::CGPoint before = scrollView->contentOffset();
            const UIKit::UIEdgeInsets inset = scrollView->adjustedContentInset();
            const double visible = scrollView->bounds().height() - inset.top - inset.bottom;
            // Three quarters of a page: what was at the bottom stays in view at the top.
            const double step = std::max(20.0, visible * 0.75) * direction;
            const double lowest = -inset.top;
            const double highest = std::max(
                lowest, scrollView->contentSize().height + inset.bottom - scrollView->bounds().height());
            const double target = std::clamp(before.y + step, lowest, highest);
            if (target == before.y) break;
            if (auto moved = driver.scroll(*scrollView, {before.x, target}); !moved) return moved.message();
            // Pages that came into view load and measure themselves before the person reads them.
            settleWebPages();
            if (whollyShown(driver, text)) return std::nullopt;
            if (scrollView->contentOffset().y == before.y) break;
        }
    }
    return "no \"" + text + "\" in the list, from its top to its end";
}

std::optional<std::string> SampleHost::swipe(const std::vector<std::string>& arguments) {
    auto& driver = *m_driver;
    // The finger lands on what the pages' browser has drawn by now: a page
    // loaded meanwhile, its loader gone. A fork of the host has no browser of
    // its own to wait for; its pages stay as they stood.
    if (!m_browser->isForked()) settleWebPages();
    driver.pump();
    const UIKit::CGRect screen = driver.window()->bounds();
    const std::string& first = arguments[0];
    if (first == "back") {
        // The leading edge: the right one when the interface reads right to left.
        const bool fromRight = driver.window()->effectiveUserInterfaceLayoutDirection() ==
                               UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        const auto before = driver.topViewController();
        const auto depth = driver.navigationStack().size();
        auto swiped = driver.swipeFromEdge(fromRight ? UIKit::UIRectEdge::right : UIKit::UIRectEdge::left,
                                           screen.width() * 0.6);
        if (!swiped) return swiped.message() + ": no way back from the leading edge here";
        driver.advance(UIKit::UINavigationController::transitionDuration);
        if (driver.topViewController() == before && driver.navigationStack().size() == depth)
            return "the swipe from the leading edge went back nowhere: " +
                   (before ? before->className() : std::string("the screen")) + " stays on top";
        return std::nullopt;
    }
    if (first == "row") {
        const long row = std::stol(arguments[1]);
        auto* table = driver.firstTableView();
        if (!table) return std::string("no list on screen to swipe a row of");
        if (row < 1 || table->numberOfSections() == 0 || row > table->numberOfRows(0))
            return "the list has no row " + arguments[1];
        const auto path = UIKit::IndexPath::forRow(row - 1, 0);
        auto cell = table->cellForRow(path);
        if (!cell || driver.visibleRect(*cell).height() < cell->bounds().height() / 2) {
            // A person scrolls the row into view first.
            table->scrollToRow(path, UIKit::UITableViewScrollPosition::middle, false);
            driver.pump();
            cell = table->cellForRow(path);
        }
        if (!cell) return "row " + arguments[1] + " has no cell on screen";
        const UIKit::CGRect shown = driver.visibleRect(*cell);
        // From the side's edge toward the other: the trailing side is the left one when reading right to
        // left. Far enough to show the row's actions, short of the full swipe that runs the first of them.
        const bool mirrored = driver.window()->effectiveUserInterfaceLayoutDirection() ==
                              UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        const bool leftwards = (arguments[2] == "trailing") != mirrored;
        const double distance = shown.width() * 0.4 * (leftwards ? -1 : 1);
        auto swiped = driver.swipe({shown.midX(), shown.midY()}, {distance, 0});
        if (!swiped) return swiped.message();
        driver.advance(0.5);
        return std::nullopt;
    }
    // Across the middle of the screen on top; down on a sheet starts at its top, where its grabber is.
    UIKit::CGPoint from{screen.midX(), screen.midY()};
    if (auto top = driver.topViewController(); top && top->isViewLoaded()) {
        const UIKit::CGRect shown = driver.visibleRect(*top->view());
        if (!shown.isEmpty()) from = {shown.midX(), shown.midY()};
    }
    if (auto presented = driver.presentedController(); presented && first == "down") {
        if (auto view = presented->presentationController()
                            ? presented->presentationController()->presentedView()
                            : nullptr) {
            const UIKit::CGRect sheet = driver.visibleRect(*view);
            if (!sheet.isEmpty()) from = {sheet.midX(), sheet.minY() + 8};
        }
    }
    const double across = screen.width() * 0.6, along = 300;
    const UIKit::CGPoint by = first == "left"    ? UIKit::CGPoint{-across, 0}
                              : first == "right" ? UIKit::CGPoint{across, 0}
                              : first == "up"    ? UIKit::CGPoint{0, -along}
                                                 : UIKit::CGPoint{0, along};
    auto swiped = driver.swipe(from, by);
    if (!swiped) return swiped.message();
    driver.advance(0.5);
    return std::nullopt;
}

// The list dragged down past its top, as far as a person pulls to refresh it.
std::optional<std::string> SampleHost::pullToRefresh() {
    auto& driver = *m_driver;
    auto* scrollView = scrollTarget();
    if (!scrollView) return std::string("nothing on screen scrolls");
    if (!scrollView->refreshControl()) return std::string("the list on screen has no pull to refresh");
    auto keep = scrollView->sharedView();
    const UIKit::CGPoint top = scrollView->minimumContentOffset();
    if (auto pulled = driver.scroll(*scrollView, {top.x, top.y - 100}); !pulled) return pulled.message();
    driver.advance(1);
    return std::nullopt;
}

std::optional<std::string> SampleHost::pinch(double scale) {
    auto& driver = *m_driver;
    driver.pump();
    const UIKit::CGRect screen = driver.window()->bounds();
    UIKit::CGPoint middle{screen.midX(), screen.midY()};
    if (auto top = driver.topViewController(); top && top->isViewLoaded()) {
        const UIKit::CGRect shown = driver.visibleRect(*top->view());
        if (!shown.isEmpty()) middle = {shown.midX(), shown.midY()};
    }
    // The fingers land on what is there; the nearest view up from it that takes a pinch follows them.
    for (auto* view = driver.window()->hitTest(middle, nullptr); view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled() || !dynamic_cast<UIKit::UIPinchGestureRecognizer*>(recognizer.get()))
                continue;
            if (auto pinched = driver.pinch(*view, scale, 4); !pinched) return pinched.message();
            driver.advance(0.5);
            return std::nullopt;
        }
    }
    return std::string("nothing in the middle of the screen takes a pinch");
}

std::optional<std::string> SampleHost::snapshot(const std::string& file, std::ostream& out) {
    // The picture shows what the browser drew once its pages settled.
    settleWebPages();
    fs::path path = file;
    if (path.is_relative() && m_options.snapshots) path = *m_options.snapshots / path;
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    auto written = m_driver->saveSnapshot(path.string());
    if (!written) return written.message();
    out << "snapshot: " << fs::absolute(path, error).lexically_normal().string() << "\n";
    return std::nullopt;
}

Base::Expected<bool, ScriptError> SampleHost::run(const std::vector<Step>& steps, std::ostream& out) {
    // Whatever the system is asked to open, by whichever step (a link, an
    // alert's Open, a page's button), is printed once, after the step.
    auto& application = UIKit::UIApplication::shared();
    for (const auto& step : steps) {
        const auto before = application.openedURLs().size();
        auto failure = perform(step, out);
        if (!failure) answerPages();
        for (auto i = std::min(before, application.openedURLs().size()); i < application.openedURLs().size();
             ++i)
            out << "opened: " << application.openedURLs()[i].url.absoluteString() << "\n";
        if (failure) return Base::makeUnexpected(ScriptError{step.line, *failure});
    }
    return true;
}

int runSampleHost(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    HostOptions options;
    options.resources = plx::build::resourcesDir();
    std::optional<std::string> scriptPath;
    const char* usage =
        "usage: plexora-sample-host [--resources DIR] [--data DIR] [--snapshots DIR] [SCRIPT | -]\n";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--resources" || argument == "--data" || argument == "--snapshots") {
            if (i + 1 == arguments.size()) {
                err << argument << " needs a folder\n" << usage;
                return 2;
            }
            fs::path& folder = argument == "--resources" ? options.resources
                               : argument == "--data"    ? options.data.emplace()
                                                         : options.snapshots.emplace();
            folder = arguments[++i];
        } else if (argument == "--help" || argument == "-h") {
            out << usage;
            return 0;
        } else if (argument.size() > 1 && argument[0] == '-' && argument != "-") {
            err << "unknown option " << argument << "\n" << usage;
            return 2;
        } else if (scriptPath) {
            err << "one script at a time\n" << usage;
            return 2;
        } else {
            scriptPath = argument;
        }
    }
    if (std::error_code unreadable; !fs::is_directory(options.resources / "sample-app", unreadable)) {
        err << "no sample application under " << options.resources.string() << " (use --resources DIR)\n";
        return 2;
    }

    std::string source;
    std::string name = "standard input";
    if (scriptPath && *scriptPath != "-") {
        std::ifstream file(*scriptPath);
        if (!file) {
            err << "cannot read " << *scriptPath << "\n";
            return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        source = text.str();
        name = *scriptPath;
        options.scriptFolder = fs::absolute(fs::path(*scriptPath)).parent_path();
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        source = text.str();
    }

    auto steps = parseScript(source);
    if (!steps) {
        err << name << ": " << steps.error().text() << "\n";
        return 2;
    }
    // A required constraint broken on the way fails the run, as it fails a
    // test; those of screens whose mends are under way are only told.
    static constexpr const char* mendsUnderWay[] = {
        "PageARViewerView.height",
        "ARHolderView.top",
        "CustomToolBarItemButton.height",
        "ModernSegmentControl.bottom",
        "UITableView.top == UIView.top; UITableView.bottom == UIView.bottom",
        "QueryHeaderGroup.width",
    };
    std::size_t broken = 0;
    UIKit::setLayoutDiagnosticHandler([&](const std::string& message) {
        err << name << ": " << message << "\n";
        for (const char* known : mendsUnderWay)
            if (message.find(known) != std::string::npos) return;
        ++broken;
    });
    SampleHost host(options);
    auto ran = host.run(*steps, out);
    UIKit::setLayoutDiagnosticHandler(nullptr);
    if (!ran) {
        err << name << ": " << ran.error().text() << "\n";
        return 1;
    }
    if (broken > 0) {
        err << name << ": the layout broke " << broken << " required constraint(s)\n";
        return 1;
    }
    return 0;
}

}  // namespace samplehost
