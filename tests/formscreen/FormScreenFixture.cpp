/*
 * Runs the live form screens against a backend that reads sample form files and writes to a
 * temporary folder, and supplies recording doubles for testing a presenter without those screens.
 * SetUp points the backend at the folders, the open helpers build a form controller, and
 * showOnStack hands it to show, which creates the window and the driver that the tapping and
 * reading helpers depend on. Those helpers therefore need a screen shown first. The doubles append
 * to call logs and answer from fields the test sets, while the form builders turn short JSON
 * fragments into forms to feed them.
 */
#include "FormScreenFixture.h"

#include "BuildPaths.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScene.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace formscreen {

namespace fs = std::filesystem;

// The backend folders are set last because they need the temporary folder made just before. The
// settings scope opened here stays in place until TearDown resets it, so useTablet belongs between
// the two.
void FormScreenFixture::SetUp() {
    RuntimeFixture::SetUp();
    m_settings.emplace();
    Foundation::UserDefaults::resetAll();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    std::string pattern = (fs::temp_directory_path() / "plexora-formscreen-XXXXXX").string();
    // mkdtemp rewrites the X characters in place, so it needs a writable buffer, and pattern then
    // holds the real folder name. On failure m_data stays empty, the state TearDown tests before
    // deleting.
    if (mkdtemp(pattern.data())) m_data = pattern;
    RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(
        fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
}

// Screen objects go first and the run loop is drained while the application and service locator
// still stand, so work left in the queue does not run after they are reset. The temporary folder
// is removed only after the service locator has been reset.
void FormScreenFixture::TearDown() {
    navigation.reset();
    driver.reset();
    window.reset();
    scene.reset();
    Foundation::RunLoop::main().runUntilIdle();
    UIKit::UIApplication::shared().resetForTesting();
    RIRavaRodidirov::ServiceLocator::reset();
    Foundation::UserDefaults::resetAll();
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the teardown, so the
    // remaining resets still run.
    if (!m_data.empty()) fs::remove_all(m_data, error);
    m_settings.reset();
    RuntimeFixture::TearDown();
}

// show reads the screen size once, when it creates the window, so this has to come before it: the
// window is then 1180 by 820. A window already made keeps its old frame.
void FormScreenFixture::useTablet() {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    UIKit::PlatformSettings::setMainScreenSize({1180, 820});
}

// Each call replaces both window and driver, so pointers obtained through an earlier driver should
// not be kept. A scene has to be set beforehand, since it is attached before the window becomes
// key and visible.
void FormScreenFixture::show(std::shared_ptr<UIKit::UIViewController> root) {
    const auto size = UIKit::PlatformSettings::current().mainScreenSize;
    window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, size));
    if (scene) window->setWindowScene(scene);
    window->makeKeyAndVisible();
    window->setRootViewController(std::move(root));
    driver = std::make_unique<UIKit::TestDriver>(window);
    driver->pump();
}

// The plain root must already be in a window, as it is the controller that presents the editor's
// stack. This path leaves the navigation member as it was, so reach the editor through the driver
// instead.
void FormScreenFixture::presentRowEditor(std::shared_ptr<UIKit::UIViewController> editor) {
    auto stack = UIKit::UIViewController::make<plexora::SubFormNavigationController>(std::move(editor));
    show(UIKit::UIViewController::make());
    window->rootViewController()->present(stack, false);
    settle();
    driver->pump();
}

// No display name is passed, unlike in openForm. The owner name must match the folder under apps
// that openPatchedForm builds its path from.
std::shared_ptr<const RIRavaRodidirov::Component> FormScreenFixture::sampleComponent(
    const std::string& application, const std::string& formLinkName) {
    auto detail =
        plexora::ComponentDetail::make("plexora_demo", application, formLinkName, std::nullopt, std::nullopt);
    return std::make_shared<const RIRavaRodidirov::Component>(
        detail->coreComponent(RIRavaRodidirov::ComponentType::form));
}

// Goes through the library's service entry with a component detail, whereas openRecordEdit builds
// the form through the module registry with explicit arguments.
std::shared_ptr<plexora::FormViewController> FormScreenFixture::openForm(const std::string& application,
                                                                         const std::string& formLinkName,
                                                                         const std::string& displayName) {
    auto detail =
        plexora::ComponentDetail::make("plexora_demo", application, formLinkName, displayName, std::nullopt);
    auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
    showOnStack(screen);
    return screen;
}

// The order matters: copy the sample, rewrite the one form file, switch the backend to the copy,
// then open the form. The copy lies under m_data, so TearDown deletes it and the source tree is
// never written to.
std::shared_ptr<plexora::FormViewController> FormScreenFixture::openPatchedForm(
    const std::string& application, const std::string& formLinkName, const std::string& displayName,
    const std::function<void(std::string&)>& patch) {
    const auto sample = m_data / "patched-sample";
    // A second patch in one test starts again from the sample's own files.
    fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", sample,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // For application "demo" and form "visit" this ends in apps/plexora_demo/demo/forms/visit.json
    // inside the copy.
    const auto file = sample / "apps" / "plexora_demo" / application / "forms" / (formLinkName + ".json");
    std::string text;
    {
        // The inner block closes the reader before the same file is reopened for truncation below.
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // An ASSERT macro cannot be used in a function that returns a value, so this only marks the
    // test failed and patch still runs, on an empty string.
    EXPECT_FALSE(text.empty()) << "no form " << file;
    patch(text);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the backend is pointed at it.
    std::ofstream(file, std::ios::trunc) << text;
    // Data goes to its own subfolder, apart from what an unpatched form opened earlier in the test
    // may have stored directly in m_data.
    RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(sample, m_data / "patched-data");
    return openForm(application, formLinkName, displayName);
}

// The report link name and the record id together select the record, and the access type turns the
// form into an edit. Returns null, with the test marked failed, when the registry does not yield a
// form controller, so callers should check before using the result.
std::shared_ptr<plexora::FormViewController> FormScreenFixture::openRecordEdit(
    const std::string& application, const std::string& formLinkName, const std::string& reportLinkName,
    const std::string& recordID) {
    plexora::FormModuleArguments arguments;
    arguments.component = *sampleComponent(application, formLinkName);
    arguments.accessType = RIRavaRodidirov::FormAccessType::editRecord;
    arguments.viewLinkName = reportLinkName;
    arguments.recordLinkId = recordID;
    auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
    EXPECT_TRUE(screen) << "no edit of " << formLinkName;
    if (!screen) return nullptr;
    showOnStack(screen);
    settle();
    driver->pump();
    return screen;
}

// With text "a,b", after "a," and insert "x,", the match is at 0, the insertion point is 0 + 2,
// and the result is "a,x,b". A failed ASSERT leaves only this helper, with text unchanged; the
// calling code carries on.
void FormScreenFixture::insertAfter(std::string& text, const std::string& after, const std::string& insert) {
    const auto at = text.find(after);
    ASSERT_NE(at, std::string::npos) << "no " << after << " to change";
    text.insert(at + after.size(), insert);
}

// Two controllers are placed on the stack so that the screen under test has one beneath it to go
// back to.
void FormScreenFixture::showOnStack(std::shared_ptr<UIKit::UIViewController> screen) {
    navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers({UIKit::UIViewController::make(), std::move(screen)}, false);
    show(navigation);
    settle();
    driver->pump();
}

std::string FormScreenFixture::typedTechnician(plexora::FormViewController& screen) {
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen.presenter());
    const auto form = presenter ? presenter->interactor()->form() : std::nullopt;
    const auto field = form ? form->getField("Technician") : nullptr;
    const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
    const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
    return text ? text->value : "<none>";
}

// Scrolling comes first because the button may lie below the visible part of a long form; a screen
// without a scroll view is tapped as it stands. If the tap fails, the ASSERT returns before
// anything settles.
void FormScreenFixture::tapSubmit() {
    if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
    auto tapped = driver->tapButton("Submit");
    ASSERT_TRUE(tapped) << tapped.message();
    settle();
    driver->pump();
}

// Peels off the containers one at a time: a draggable sheet, if there is one, gives way to its
// first child, and that must be the choice navigation controller whose root is the picker. A null
// or a different type at any step ends in null, so a picker of another kind is not reported.
std::shared_ptr<plexora::LookUpChoiceSelectionViewController> FormScreenFixture::presentedLookupPicker() {
    auto shown = driver->presentedController();
    if (auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(shown))
        shown = sheet->children().empty() ? nullptr : sheet->children().front();
    auto frame = std::dynamic_pointer_cast<plexora::ChoiceSelectionNavigationController>(shown);
    return frame ? std::dynamic_pointer_cast<plexora::LookUpChoiceSelectionViewController>(
                       frame->rootViewController())
                 : nullptr;
}

// Finding the card is not enough, since it can be in the view tree without being visible.
bool FormScreenFixture::loaderShown() {
    auto* card = driver->findView(
        [](const UIKit::UIView& view) { return dynamic_cast<const plexora::ActionLoadingView*>(&view); });
    return card && driver->isVisible(*card);
}

std::vector<std::string> FormScreenFixture::texts() {
    return driver->visibleTexts();
}

// Returns false when there is no top controller, no left item, or the item does not accept the
// tap. It pumps but does not settle, so a test that waits for further work must settle itself.
bool FormScreenFixture::tapLeftBarButton() {
    auto top = driver->topViewController();
    auto item = top ? top->navigationItem().leftBarButtonItem() : nullptr;
    if (!item || !item->tap()) return false;
    driver->pump();
    return true;
}

// A pass that leaves the offset unchanged ends the loop: for offsets 0, 400, 520, 520 the third
// pass returns. The limit of ten keeps content that grows on each pass from looping forever.
void FormScreenFixture::scrollToEnd(UIKit::UIScrollView& scrollView) {
    for (int pass = 0; pass < 10; ++pass) {
        const auto before = scrollView.contentOffset();
        driver->scrollToBottom(scrollView);
        if (scrollView.contentOffset().y == before.y) return;
    }
}

// Throws instead of using a test assertion because it must return a Form, and a malformed literal
// leaves nothing to return.
Form parseForm(const std::string& json) {
    auto form = RIRavaRodidirov::FormDocument::parse(json);
    if (!form) throw std::runtime_error("unreadable test form: " + form.error()->localizedDescription());
    return *form;
}

// The arguments are spliced into the JSON unescaped, so names must not contain quotes or
// backslashes. fieldsJson is the inside of the list, without its square brackets.
plexora::SubFormViewModel oneRowSubForm(const std::string& linkName, const std::string& displayName,
                                        const std::string& fieldsJson) {
    const auto form = parseForm(
        R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
            "buttons": [], "fields": [{"type": "subForm", "linkName": ")" +
        linkName + R"(", "displayName": ")" + displayName + R"(", "viewType": 1, "fields": [)" + fieldsJson +
        R"(], "rows": [{"entryId": "r1", "values": {}}]}]})");
    // field is a plain pointer that owns nothing; form stays alive until the view model has been
    // built from it. The cast also yields null if the name belongs to a field of another type.
    const auto* field = dynamic_cast<const RIRavaRodidirov::SubFormField*>(form.getField(linkName).get());
    if (!field) throw std::runtime_error("no sub-form " + linkName);
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

// buttonsJson carries its own square brackets, as its default "[]" shows, unlike fieldsJson above.
// Names "a" and "b" give two objects joined by one comma, each using its link name as display name
// too; an empty list gives a form without fields.
Form textForm(const std::vector<std::string>& linkNames, const std::string& buttonsJson) {
    std::string fields;
    for (const auto& name : linkNames) {
        if (!fields.empty()) fields += ",";
        fields +=
            R"({"type": "singleLine", "linkName": ")" + name + R"(", "displayName": ")" + name + R"("})";
    }
    return parseForm(
        R"({"linkName": "order", "displayName": "Order", "appLinkName": "demo", "appOwnerName": "owner",
                         "successMessage": "Saved.", "buttons": )" +
        buttonsJson + R"(, "fields": [)" + fields + "]}");
}

// --- Stand-ins ------------------------------------------------------------------------------

FakeInteractor::ComponentPtr FakeInteractor::getComponent() const {
    // Makes a new component on each call, so compare contents and not pointers. The owner and
    // application names agree with those in the JSON of the form builders.
    return std::make_shared<const RIRavaRodidirov::Component>(
        RIRavaRodidirov::Application::minimal("owner", "demo"), componentLinkName, componentName,
        RIRavaRodidirov::ComponentType::form, false, RIRavaRodidirov::ThemeColor{}, std::nullopt,
        std::nullopt, std::nullopt);
}

RIRavaRodidirov::Application FakeInteractor::getApplication() const {
    return RIRavaRodidirov::Application::minimal("owner", "demo");
}

// The promise is already fulfilled with true, as if the alerts had been accepted. Messages
// accumulate over calls: one message and then two leave three in alertsShown but two entries in
// calls.
Promises::Promise<bool> RecordingRouter::showAlerts(const std::vector<std::string>& messages) {
    calls.push_back("showAlerts");
    alertsShown.insert(alertsShown.end(), messages.begin(), messages.end());
    return Promises::Promise<bool>::value(true);
}

// Tasks are recorded, not opened. The status is read at the time of the call, so a test that wants
// another result sets it beforehand.
Promises::Promise<plexora::OpenUrlManagerStatus> RecordingRouter::execute(
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<plexora::URLRouterProtocol>&, const std::shared_ptr<plexora::FormModuleDelegate>&,
    plexora::OpenUrlState) {
    calls.push_back("execute");
    tasksRun.insert(tasksRun.end(), openUrlTasks.begin(), openUrlTasks.end());
    return Promises::Promise<plexora::OpenUrlManagerStatus>::value(status);
}

// The handler is held back, not called, so the test plays the user by invoking dismissalHandler
// with true or false. A second alert overwrites the first.
void RecordingRouter::showDismissalAlert(const std::string& message, std::function<void(bool)> handler) {
    calls.push_back("showDismissalAlert");
    dismissalMessage = message;
    dismissalHandler = std::move(handler);
}

Promises::Promise<plexora::PaymentOutcome> RecordingRouter::presentPaymentPortal(
    const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>&, const std::string& url) {
    calls.push_back("presentPaymentPortal:" + url);
    return Promises::Promise<plexora::PaymentOutcome>::value(paymentOutcome);
}

void RecordingView::handle(const Base::Error& error) {
    calls.push_back("handle");
    handled = error;
}

// An absent message is stored as "", so it cannot be told from an empty one. completeLoading
// appends to the same list, which keeps both kinds in call order.
void RecordingView::showActionLoader(const std::optional<std::string>& message) {
    calls.push_back("showActionLoader");
    loaderMessages.push_back(message.value_or(""));
}

// The completion is stored without being run, which lets a test inspect the state before the
// loader finishes and then invoke it. It may be an empty function, and calling an empty
// std::function throws.
void RecordingView::completeLoading(const std::optional<std::string>& message,
                                    plexora::LoaderCompletionType type, std::function<void()> completion) {
    calls.push_back(type == plexora::LoaderCompletionType::success ? "completeLoading(success)"
                                                                   : "completeLoading(error)");
    loaderMessages.push_back(message.value_or(""));
    loaderCompletions.push_back(std::move(completion));
}

void RecordingView::toastAlertForDraft(const std::string& message, bool, std::optional<double>,
                                       bool shouldVibrate) {
    calls.push_back(shouldVibrate ? "toast(shaking)" : "toast");
    toasts.push_back(message);
}

void RecordingView::configureTitle(const std::optional<std::string>& title) {
    calls.push_back("configureTitle:" + title.value_or(""));
}

// Only the number of buttons is logged: two types give "configureRightBarButtonItems(2)".
void RecordingView::configureRightBarButtonItems(const std::vector<plexora::FormBarButtonTypes>& types) {
    calls.push_back("configureRightBarButtonItems(" + std::to_string(types.size()) + ")");
}

// Unlike completeLoading, this runs the completion at once, after logging, so whatever the
// completion records comes after "dismiss".
void RecordingView::dismiss(std::function<void()> completion) {
    calls.push_back("dismiss");
    if (completion) completion();
}

void RecordingView::dismissNavigation(std::function<void()> completion) {
    calls.push_back("dismissNavigation");
    if (completion) completion();
}

void RecordingModuleDelegate::formLoaded(const Base::Error& error) {
    calls.push_back(error ? "formLoaded(error)" : "formLoaded(nil)");
}

// Calling code "1" with number "555" gives "(1)555", a single choice gives "{key:value}" or "{}"
// when nothing is selected, and a multiple choice lists keys only, as in "[a,b]". Value types not
// tested for here give "?".
std::string describeValue(const RIRavaRodidirov::InputValues& value) {
    namespace rr = RIRavaRodidirov;
    if (const auto* text = value.as<rr::TextFieldValue>()) return text->value;
    if (const auto* decision = value.as<rr::DecisionFieldValue>()) return decision->value ? "yes" : "no";
    if (const auto* phone = value.as<rr::PhoneInputValue>())
        return "(" + phone->callingCode + ")" + phone->number;
    if (const auto* link = value.as<rr::LinkInputValue>())
        return "<" + link->url + "|" + link->title + "|" + link->linkName + ">";
    if (const auto* single = value.as<rr::SingleSelectChoiceFieldValue>())
        return "{" +
               (single->selectedChoice ? single->selectedChoice->key + ":" + single->selectedChoice->value
                                       : std::string()) +
               "}";
    if (const auto* multi = value.as<rr::MultiSelectChoiceFieldValue>()) {
        std::string keys;
        for (const auto& choice : multi->selectedChoices) keys += (keys.empty() ? "" : ",") + choice.key;
        return "[" + keys + "]";
    }
    return "?";
}

// Only logs: the form in current is not changed by a write. The engine and the view each start
// with a log of their own, so one's log must be assigned to the other before their entries
// interleave.
void LoggingEngine::saveChanges(const FieldAccessPath& path, const RIRavaRodidirov::InputValues& value) {
    log->push_back("write " + FieldAccessPath::getLinkNameForV2(path) + "=" + describeValue(value));
}

void LoggingEngine::checkAndExecuteRule(const std::string& linkName) {
    log->push_back("rule " + linkName);
}

// A tag is added after the path, and the suffix appears only when updateLocation is false.
void LoggingEngine::checkForUserInputChanges(const FieldAccessPath& path,
                                             const std::optional<std::string>& tagId, bool updateLocation) {
    log->push_back("onUserInput " + FieldAccessPath::getLinkNameForV2(path) + (tagId ? " " + *tagId : "") +
                   (updateLocation ? "" : " (no lookup)"));
}

void LoggingView::reload(const Positions& positions, bool animated) {
    RecordingView::reload(positions, animated);
    log->push_back(animated ? "redraw animated" : "redraw");
}

// Does not call the base method, so the entry in calls is the bare name, whereas RecordingView
// adds the count in parentheses. Here the count goes to the shared log.
void LoggingView::reloadValuesForCells(const Positions& positions) {
    calls.push_back("reloadValuesForCells");
    log->push_back("redraw values(" + std::to_string(positions.size()) + ")");
}

void LoggingView::reloadLocationInfoForCells(const Positions& positions) {
    RecordingView::reloadLocationInfoForCells(positions);
    log->push_back("redraw location(" + std::to_string(positions.size()) + ")");
}

// The presenter takes the doubles held at this moment, so swap in a LoggingEngine or LoggingView
// before calling. Their fields can still be changed afterwards, as they are shared. Without the
// delegate, the option keeps its default although the delegate member still exists.
void PresenterParts::build(bool withDelegate, bool forceDismissalOnSubmit) {
    plexora::FormPresenter::Options options;
    options.forceDismissalOnSubmit = forceDismissalOnSubmit;
    if (withDelegate) options.delegate = delegate;
    presenter = std::make_shared<plexora::FormPresenter>(view, interactor, router, std::move(options));
}

}  // namespace formscreen
