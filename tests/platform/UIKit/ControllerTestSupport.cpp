#include "ControllerTestSupport.h"

#include "UIKit/UIView.h"

using namespace UIKit;

JournalingController::JournalingController(std::string name, std::shared_ptr<Journal> journal)
    : m_name(std::move(name)), m_journal(std::move(journal)) {}

JournalingController::~JournalingController() = default;

void JournalingController::note(const std::string& what) { m_journal->push_back(m_name + "." + what); }

void JournalingController::viewDidLoad() {
    ++loads;
    note("viewDidLoad");
}
void JournalingController::viewWillAppear(bool) { note("viewWillAppear"); }
void JournalingController::viewDidAppear(bool) { note("viewDidAppear"); }
void JournalingController::viewWillDisappear(bool) { note("viewWillDisappear"); }
void JournalingController::viewDidDisappear(bool) { note("viewDidDisappear"); }
void JournalingController::viewWillLayoutSubviews() {
    if (logLayout) note("viewWillLayoutSubviews");
}
void JournalingController::willMove(UIViewController* parent) { note(parent ? "willMove(parent)" : "willMove(nil)"); }
void JournalingController::didMove(UIViewController* parent) {
    note(parent ? "didMove(parent)" : "didMove(nil)");
    UIViewController::didMove(parent);
}
void JournalingController::traitCollectionDidChange(const UITraitCollection*) { note("traitCollectionDidChange"); }

void ControllerFixture::SetUp() {
    ViewTestFixture::SetUp();
    UIViewController::clearDebugMessages();
}

void ControllerFixture::TearDown() {
    if (window) window->setRootViewController(nullptr);
    window.reset();
    UIViewController::clearDebugMessages();
    ViewTestFixture::TearDown();
}

std::shared_ptr<JournalingController> ControllerFixture::make(const std::string& name) {
    return UIViewController::make<JournalingController>(name, journal);
}

void ControllerFixture::show(const std::shared_ptr<UIViewController>& root, CGSize size) {
    window = makeWindow(size);
    window->setRootViewController(root);
    window->layoutNow();
}

Journal ControllerFixture::take() {
    Journal out = std::move(*journal);
    journal->clear();
    return out;
}
