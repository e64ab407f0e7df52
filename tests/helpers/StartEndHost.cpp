// A host that starts the library and ends a while into the start, as a host
// ends at any moment: the start tests run it many times and take any report,
// crash or hang as a fault. Says nothing; its exit status is the result.
//
//   plx_start_end_host MICROSECONDS ENDING [form]
//
// It runs its main loop for MICROSECONDS after the start (the start's own
// posts to the main queue run in that time), with `form` first opening a form
// in a window at once and closing it, then ends by ENDING: `return` (from
// main), `exit` (exit(0)), `appearance` (dark, right to left and a larger text
// size set while the start's work may run, then a return) or `teardown` (the
// library's work ahead of need ended, then exit(0)). Three endings leave by
// exit(0) from a thread other than the first, MICROSECONDS after the start,
// while the first thread waits outside the library: `exit-elsewhere` from a
// thread of the host's, `exit-from-starter` from the thread that started the
// library, `exit-from-idle` from a step of the library's own idle work,
// `exit-from-worker` from a block on one of the library's queues;
// `exit-beside-loop` from a thread of the host's while the first thread runs
// its main loop, the start's off-screen form laid out a piece at a time there.

#include "Form/LiveForm/Router/FormRouter.h"
#include "UISDK/FormScreenWarmUp.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

class StartEndDelegate final : public plexora::KQUIServiceDelegate {
public:
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};

bool openAndCloseForm() {
    auto form = RIRavaRodidirov::FormDocument::parse(plexora::warmUpFormDocument());
    if (!form) return false;
    auto screen = plexora::FormRouter::createFormModule(*form, plexora::FormRouter::ModuleOptions{});
    if (!screen) return false;
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers({screen}, false);
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
    window->makeKeyAndVisible();
    window->setRootViewController(navigation);
    window->layoutNow();
    Foundation::RunLoop::main().runUntilIdle();
    window->setRootViewController(nullptr);
    return true;
}

// The main loop as a host runs it: what is posted to it runs as it comes.
void runMainLoopFor(std::chrono::microseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    do {
        Foundation::RunLoop::main().runUntilIdle();
        if (span.count() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    } while (std::chrono::steady_clock::now() < until);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Foundation::setCurrentClock(std::make_shared<Foundation::ManualClock>());
    const auto span = std::chrono::microseconds(std::strtol(argv[1], nullptr, 10));
    const std::string_view ending = argv[2];
    const bool form = argc > 3 && std::string_view(argv[3]) == "form";

    auto host = std::make_shared<StartEndDelegate>();
    if (ending == "exit-from-starter") {
        std::thread starter([host, span] {
            Foundation::setMainThread();
            if (plexora::Plexora::configure(host)) std::_Exit(3);
            std::this_thread::sleep_for(span);
            std::exit(0);
        });
        starter.join();  // never returns: the starter's exit ends the process
        return 2;
    }
    Foundation::setMainThread();
    if (ending == "exit-elsewhere") {
        if (plexora::Plexora::configure(host)) return 3;
        std::thread leaver([span] {
            std::this_thread::sleep_for(span);
            std::exit(0);
        });
        leaver.join();  // never returns: the leaver's exit ends the process
        return 2;
    }
    if (ending == "exit-from-idle") {
        if (plexora::Plexora::configure(host)) return 3;
        std::vector<Dispatch::DispatchQueue::Work> steps;
        steps.emplace_back([span] {
            std::this_thread::sleep_for(span);
            std::exit(0);
        });
        Dispatch::runAtIdlePriority("start-end host", std::move(steps));
        for (;;) ::pause();  // the step's exit ends the process meanwhile
    }
    if (ending == "exit-beside-loop") {
        if (plexora::Plexora::configure(host)) return 3;
        std::thread([span] {
            std::this_thread::sleep_for(span);
            std::exit(0);
        }).detach();
        for (;;) runMainLoopFor(std::chrono::milliseconds(1));  // the exit ends the process meanwhile
    }
    if (ending == "exit-from-worker") {
        if (plexora::Plexora::configure(host)) return 3;
        Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::utility).async([span] {
            std::this_thread::sleep_for(span);
            std::exit(0);
        });
        for (;;) ::pause();  // the block's exit ends the process meanwhile
    }
    if (plexora::Plexora::configure(host)) return 3;
    if (form && !openAndCloseForm()) return 4;
    runMainLoopFor(span);

    if (ending == "exit") std::exit(0);
    if (ending == "appearance") {
        UIKit::PlatformSettings::setInterfaceStyle(UIKit::UIUserInterfaceStyle::dark);
        UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
        UIKit::PlatformSettings::setContentSizeCategory(UIKit::UIContentSizeCategory::extraExtraLarge);
        Foundation::RunLoop::main().runUntilIdle();
        return 0;
    }
    if (ending == "teardown") {
        Dispatch::endIdleWork();
        std::exit(0);
    }
    return ending == "return" ? 0 : 2;
}
