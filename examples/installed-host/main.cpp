// Starts the installed library on its embedded sample application, opens one
// form and one report headless and prints the texts each screen shows.
//   installed-host [APPLICATION FORM REPORT]   (default: help_desk Add_Ticket Open_Tickets)

#include "UISDK/ComponentDetail.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/ReportViewProperties.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Clock.h"
#include "Foundation/FileManager.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIWindow.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

class Host final : public plexora::KQUIServiceDelegate {
public:
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};

// Runs what the screens queued and lays the window out until nothing is left.
void settle(UIKit::UIWindow& window) {
    for (int round = 0; round < 1000; ++round) {
        const std::size_t ran =
            Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped();
        window.layoutNow();
        if (ran == 0) return;
    }
}

bool shown(const UIKit::UIView& view) {
    for (const UIKit::UIView* v = &view; v; v = v->superview())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

// The texts a person sees, top to bottom as the view tree holds them.
void collectTexts(const UIKit::UIView& view, std::vector<std::string>& texts) {
    if (!shown(view)) return;
    std::string text;
    if (auto* label = dynamic_cast<const UIKit::UILabel*>(&view))
        text = label->text();
    else if (auto* textView = dynamic_cast<const UIKit::UITextView*>(&view))
        text = textView->text();
    else if (auto* field = dynamic_cast<const UIKit::UITextField*>(&view))
        text = field->text().empty() ? field->placeholder().value_or(std::string()) : field->text();
    if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
    for (const auto& subview : view.subviews()) collectTexts(*subview, texts);
}

int show(const std::string& what, std::shared_ptr<UIKit::UIViewController> screen) {
    if (!screen) {
        std::cerr << "installed-host: the library built no " << what << " screen\n";
        return 1;
    }
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    auto window = std::make_shared<UIKit::UIWindow>(
        UIKit::CGRect({0, 0}, UIKit::PlatformSettings::current().mainScreenSize));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    settle(*window);
    // What the screen loads answers on the main queue; a second lets its timers run too.
    Foundation::RunLoop::main().advance(1);
    settle(*window);
    std::vector<std::string> texts;
    collectTexts(*window, texts);
    std::cout << what << ":\n";
    for (const auto& text : texts) std::cout << "  " << text << "\n";
    window->setRootViewController(nullptr);
    settle(*window);
    return texts.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string application = argc > 1 ? argv[1] : "help_desk";
    const std::string form = argc > 2 ? argv[2] : "Add_Ticket";
    const std::string report = argc > 3 ? argv[3] : "Open_Tickets";
    Foundation::setMainThread();
    // Headless, time moves when this host says: what a screen waits for is run, not waited out.
    Foundation::setCurrentClock(std::make_shared<Foundation::ManualClock>());

    auto host = std::make_shared<Host>();
    if (auto problem = plexora::Plexora::configure(host)) {
        std::cerr << "installed-host: " << *problem << "\n";
        return 2;
    }
    // The library's stores and the sample backend's records live in a folder of this run.
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "plexora-installed-host-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "installed-host: no temporary folder\n";
        return 2;
    }
    const fs::path data = pattern;
    const fs::path resources = plexora::Plexora::resourcesFolder();
    RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(resources / "sample-app", data);
    Foundation::FileManager::setSandboxRoot((data / "sandbox").string());

    int failures = 0;
    auto formDetail =
        plexora::ComponentDetail::make("plexora_demo", application, form, std::nullopt, std::nullopt);
    auto reportDetail =
        plexora::ComponentDetail::make("plexora_demo", application, report, std::nullopt, std::nullopt);
    if (!formDetail || !reportDetail) {
        std::cerr << "installed-host: no component detail\n";
        failures = 1;
    } else {
        failures +=
            show("form " + form, plexora::KQUIService::getViewControllerForForm(*formDetail, nullptr));
        failures += show("report " + report,
                         plexora::KQUIService::getViewControllerForReport(*reportDetail, std::nullopt));
    }
    RIRavaRodidirov::ServiceLocator::reset();
    Foundation::FileManager::setSandboxRoot({});
    std::error_code error;
    fs::remove_all(data, error);
    Foundation::setCurrentClock(nullptr);
    return failures == 0 ? 0 : 1;
}
