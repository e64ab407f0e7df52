#pragma once
// Fixture of the live form screen tests: the framework bundle and the sample
// application of the source tree served by the local backend, a phone or a
// tablet, a window with a navigation stack to open form modules in, and
// recording stand-ins for the engine, the router and the screen that a
// presenter can be built on.

#include "support/RuntimeFixture.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "UIKit/Forward.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {
class FormPresenter;
class FormViewController;
class LookUpChoiceSelectionViewController;
}  // namespace plexora

namespace formscreen {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::Form;

class FormScreenFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A tablet (regular width) or a phone, before anything is shown.
    void useTablet();
    // Shows the root in a key window of the device's screen size.
    void show(std::shared_ptr<UIKit::UIViewController> root);
    // Shows the screen pushed on a navigation stack over a plain first
    // screen, and lets it settle.
    void showOnStack(std::shared_ptr<UIKit::UIViewController> screen);
    // Presents a sub-form row editor in its own navigation stack over a
    // plain first screen, as the rows listing does, and lets it settle.
    void presentRowEditor(std::shared_ptr<UIKit::UIViewController> editor);
    // The library's form entry for a component of the sample application,
    // pushed on a navigation stack over a plain first screen; the form has
    // loaded when this returns.
    std::shared_ptr<plexora::FormViewController> openForm(const std::string& application,
                                                          const std::string& formLinkName,
                                                          const std::string& displayName);
    // The same, on a copy of the sample application in which `patch` has
    // rewritten the form's definition text first.
    std::shared_ptr<plexora::FormViewController> openPatchedForm(
        const std::string& application, const std::string& formLinkName, const std::string& displayName,
        const std::function<void(std::string&)>& patch);
    // The edit of a record of the form, as its report's edit action opens
    // it, pushed like openForm's; it has loaded when this returns.
    std::shared_ptr<plexora::FormViewController> openRecordEdit(const std::string& application,
                                                                const std::string& formLinkName,
                                                                const std::string& reportLinkName,
                                                                const std::string& recordID);
    // Puts `insert` after the first occurrence of `after` in `text`; fails the
    // test when `after` is not there.
    static void insertAfter(std::string& text, const std::string& after, const std::string& insert);
    // The component of a sample application's form.
    static std::shared_ptr<const RIRavaRodidirov::Component> sampleComponent(const std::string& application,
                                                                             const std::string& formLinkName);
    // The texts a person reads on screen, in reading order.
    std::vector<std::string> texts();
    // Taps the leading button of the top screen's bar (the form's back or cancel).
    bool tapLeftBarButton();
    // Scrolls until the end of the content stays in view (a table's content
    // grows as it measures the rows it shows).
    void scrollToEnd(UIKit::UIScrollView& scrollView);
    // The form's Technician value as the form holds it ("<none>" without one).
    static std::string typedTechnician(plexora::FormViewController& screen);
    // Scrolls to the form's end and taps its Submit.
    void tapSubmit();
    // Whether the action loader's card is on screen.
    bool loaderShown();
    // The lookup picker presented (in its sheet on the phone), or null.
    std::shared_ptr<plexora::LookUpChoiceSelectionViewController> presentedLookupPicker();

    std::shared_ptr<UIKit::UIWindow> window;
    // When set, the windows shown join this scene.
    std::shared_ptr<UIKit::UIWindowScene> scene;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<UIKit::UINavigationController> navigation;

private:
    std::optional<UIKit::ScopedPlatformSettings> m_settings;
    std::filesystem::path m_data;
};

// A form read from a sample-form document text.
Form parseForm(const std::string& json);
// A form of text fields (one per link name) with the given buttons.
Form textForm(const std::vector<std::string>& linkNames, const std::string& buttonsJson = "[]");
// A sub-form of the given fields (a document text's list) with one empty
// row, "r1", as the rows listing hands it to a row editor.
plexora::SubFormViewModel oneRowSubForm(const std::string& linkName, const std::string& displayName,
                                        const std::string& fieldsJson);

// --- Recording stand-ins -------------------------------------------------------------

// The engine as a presenter sees it; answers from its fields.
class FakeInteractor : public plexora::FormInteractorInputProtocol {
public:
    std::optional<Form> current;
    bool modified = false;
    RIRavaRodidirov::FormAccessType accessType = RIRavaRodidirov::FormAccessType::newRecord;
    // The component the form was opened for: its link name and the name it shows.
    std::string componentLinkName = "order";
    std::string componentName = "Order";
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookUp;
    std::optional<plexora::NextUrlTask> next;
    std::vector<std::string> calls;

    void fetchForm() override { calls.push_back("fetchForm"); }
    std::optional<Form> form() const override { return current; }
    void setForm(std::optional<Form> form) override {
        calls.push_back(form ? "setForm" : "setForm(none)");
        current = std::move(form);
    }
    void setSubFormDeletedEntries(std::unordered_map<std::string, std::string>) override {
        calls.push_back("setSubFormDeletedEntries");
    }
    const std::unordered_map<std::string, std::string>& deletedSubFormEntries() const override {
        return deletedEntries;
    }
    std::unordered_map<std::string, std::string> deletedEntries;
    using plexora::FormInteractorInputProtocol::saveChanges;
    void saveChanges(const FieldAccessPath&, const RIRavaRodidirov::InputValues&) override {}
    void saveChanges(const std::vector<FieldAccessPath>&,
                     const std::vector<RIRavaRodidirov::InputValues>&) override {}
    void checkAndExecuteRule(const std::string&) override {}
    void checkForFormula(const FieldAccessPath&, const std::optional<std::string>&, bool) override {}
    bool checkFormHasModified() const override { return modified; }
    bool checkDraftHasModified() const override { return false; }
    bool canAutoSubmit() const override { return false; }
    std::optional<plexora::NextUrlTask> nextUrlTask() const override { return next; }
    RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(const FieldAccessPath&) const override {
        return {};
    }
    std::vector<std::string> standardOCRFieldsTobeRemoved(const FieldAccessPath&) const override {
        return {};
    }
    void flushTasks() override { calls.push_back("flushTasks"); }
    void flushAlerts() override { calls.push_back("flushAlerts"); }
    ComponentPtr getComponent() const override;
    RIRavaRodidirov::Application getApplication() const override;
    RIRavaRodidirov::FormAccessType getFormAccessType() const override { return accessType; }
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> getLookUpAssitant() const override {
        return lookUp;
    }
    std::optional<plexora::FormAnalyticsInfo> formAnalyticsInfo() const override { return std::nullopt; }
    void downloadData(const std::vector<FieldAccessPath>&) override { calls.push_back("downloadData"); }
    void saveDraftAfterCompletionOfPendingTasks() override { calls.push_back("saveDraft"); }
    void performAction(const std::string& linkName) override { calls.push_back("performAction:" + linkName); }
};

// The router as a presenter sees it; records each call and answers alerts,
// tasks and payments with what the test sets.
class RecordingRouter : public plexora::FormRouterProtocol {
public:
    using plexora::FormRouterProtocol::execute;
    std::vector<std::string> calls;
    std::vector<std::string> alertsShown;
    std::vector<RIRavaRodidirov::OpenUrlTask> tasksRun;
    std::optional<std::string> dismissalMessage;
    std::function<void(bool)> dismissalHandler;
    plexora::OpenUrlManagerStatus status = plexora::OpenUrlManagerStatus::success;
    // How the payment page ends.
    plexora::PaymentOutcome paymentOutcome;
    std::weak_ptr<plexora::SubFormReportCallBackDelegate> listing;
    std::weak_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> lookupPicker;
    std::weak_ptr<plexora::ChoiceSelectionCallBackDelegate> choicePicker;

    UIKit::UIViewController* viewController() override { return nullptr; }
    Promises::Promise<bool> showAlerts(const std::vector<std::string>& messages) override;
    Promises::Promise<plexora::OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<plexora::URLRouterProtocol>&,
        const std::shared_ptr<plexora::FormModuleDelegate>&, plexora::OpenUrlState) override;
    void showDismissalAlert(const std::string& message, std::function<void(bool)> handler) override;
    std::shared_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override {
        return lookupPicker.lock();
    }
    void setLookupChoiceSelectionCallBackDelegate(
        std::weak_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> p) override {
        lookupPicker = std::move(p);
    }
    std::shared_ptr<plexora::ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate()
        const override {
        return choicePicker.lock();
    }
    void setChoiceSelectionCallBackDelegate(
        std::weak_ptr<plexora::ChoiceSelectionCallBackDelegate> p) override {
        choicePicker = std::move(p);
    }
    std::shared_ptr<plexora::SubFormReportCallBackDelegate> subFormReportCallBackDelegate() const override {
        return listing.lock();
    }
    void subFormWorkFlowActionsCompleted(const SubFormViewModels&,
                                         const std::vector<FieldAccessPath>&) override {
        calls.push_back("subFormWorkFlowActionsCompleted");
    }
    void choiceWorkFlowActionsCompleted(const SubFormViewModels&) override {
        calls.push_back("choiceWorkFlowActionsCompleted");
    }
    void subFormLocationUpdated(const SubFormViewModels&,
                                plexora::FormOnUserInputClientAPIHandler::LocationState,
                                const FieldAccessPath&, std::optional<double>,
                                std::optional<double>) override {
        calls.push_back("subFormLocationUpdated");
    }
    void presentImageCameraController(const plexora::ImageViewModel&, const std::shared_ptr<UIKit::UIView>&,
                                      const std::shared_ptr<plexora::FormImageManagerDelegate>&) override {
        calls.push_back("presentImageCameraController");
    }
    void presentDraftFor(const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>&,
                         const std::shared_ptr<UIKit::UIBarButtonItem>&,
                         const std::shared_ptr<plexora::DraftManagerDelegate>&,
                         const std::optional<std::unordered_map<std::string, std::string>>&) override {
        calls.push_back("presentDraftFor");
    }
    Promises::Promise<plexora::PaymentOutcome> presentPaymentPortal(
        const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>&, const std::string& url) override;
    void presentDatePicker(const plexora::DateViewModel&, const std::shared_ptr<UIKit::UIView>&,
                           std::weak_ptr<plexora::PickerDelegate>) override {
        calls.push_back("presentDatePicker");
    }
    void presentDateTimePicker(const plexora::DateTimeViewModel&, const std::shared_ptr<UIKit::UIView>&,
                               std::weak_ptr<plexora::PickerDelegate>) override {
        calls.push_back("presentDateTimePicker");
    }
    void presentTimePicker(const plexora::TimeViewModel&, const std::shared_ptr<UIKit::UIView>&,
                           std::weak_ptr<plexora::PickerDelegate>) override {
        calls.push_back("presentTimePicker");
    }
    void presentChoicePicker(const plexora::FieldViewModel&, const std::shared_ptr<UIKit::UIView>&,
                             std::weak_ptr<plexora::ChoiceSelectionDelegate>) override {
        calls.push_back("presentChoicePicker");
    }
    void presentMapController(const plexora::AddressViewModel&, const std::shared_ptr<UIKit::UIView>&,
                              std::weak_ptr<plexora::AddressSelectionMapViewControllerDelegate>) override {
        calls.push_back("presentMapController");
    }
    void presentContactsController(const plexora::FieldViewModel&, const std::shared_ptr<UIKit::UIView>&,
                                   std::weak_ptr<plexora::FormCellDelegate>) override {
        calls.push_back("presentContactsController");
    }
    void presentDocumentScanner(const plexora::FieldViewModel&, const std::shared_ptr<UIKit::UIView>&,
                                std::weak_ptr<plexora::FormDocumentScanManagerDelegate>) override {
        calls.push_back("presentDocumentScanner");
    }
    std::shared_ptr<plexora::SubFormCallBackDelegate> subFormCallBackDelegate() const override {
        return rowEditor.lock();
    }
    std::weak_ptr<plexora::SubFormCallBackDelegate> rowEditor;
};

// The screen as a presenter sees it: a log of every call, in order.
class RecordingView : public plexora::FormViewProtocol {
public:
    std::vector<std::string> calls;
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<plexora::ViewModelColumnPosition> scrolledTo;
    std::vector<std::string> loaderMessages;
    std::vector<std::function<void()>> loaderCompletions;
    std::vector<std::string> toasts;
    Base::Error handled;

    void handle(const Base::Error& error) override;
    std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const override { return nullptr; }
    plexora::FormViewMode viewMode() const override { return mode; }
    void endEditing() override { calls.push_back("endEditing"); }
    void hideErrorMessage() override { calls.push_back("hideErrorMessage"); }
    void showContentLoader() override { calls.push_back("showContentLoader"); }
    void hideContentLoader() override { calls.push_back("hideContentLoader"); }
    void setTableViewHidden(bool hidden) override { calls.push_back(hidden ? "hideTable" : "showTable"); }
    void showActionLoader(const std::optional<std::string>& message) override;
    void completeLoading(const std::optional<std::string>& message, plexora::LoaderCompletionType type,
                         std::function<void()> completion) override;
    void hideActionLoader(bool) override { calls.push_back("hideActionLoader"); }
    void showDisabledBanner(bool, std::optional<double>) override { calls.push_back("showDisabledBanner"); }
    void toastAlertForDraft(const std::string& message, bool, std::optional<double>,
                            bool shouldVibrate) override;
    void configureTitle(const std::optional<std::string>& title) override;
    void replaceTitle(const std::string& title) override { calls.push_back("replaceTitle:" + title); }
    void configureRightBarButtonItems(const std::vector<plexora::FormBarButtonTypes>& types) override;
    void reloadData(bool) override { calls.push_back("reloadData"); }
    void resetTable() override { calls.push_back("resetTable"); }
    void reloadView(const std::vector<plexora::ViewModelOperation>&,
                    const plexora::FieldAccessPathCollection&) override {
        calls.push_back("reloadView");
    }
    void beginUpdates() override { calls.push_back("beginUpdates"); }
    void endUpdates() override { calls.push_back("endUpdates"); }
    void reload(const Positions& positions, bool) override {
        calls.push_back("reload(" + std::to_string(positions.size()) + ")");
    }
    void reloadProgressForCells(const Positions&) override { calls.push_back("reloadProgressForCells"); }
    void reloadValuesForCells(const Positions& positions) override {
        calls.push_back("reloadValuesForCells(" + std::to_string(positions.size()) + ")");
    }
    void reloadLoaderForCells(const Positions&) override { calls.push_back("reloadLoaderForCells"); }
    void reloadLocationInfoForCells(const Positions&) override {
        calls.push_back("reloadLocationInfoForCells");
    }
    using plexora::FormViewProtocol::scroll;
    void scroll(const plexora::ViewModelColumnPosition& position) override { scrolledTo.push_back(position); }
    void reloadFooter() override { calls.push_back("reloadFooter"); }
    void dismiss(std::function<void()> completion) override;
    void dismissNavigation(std::function<void()> completion) override;
};

// A value as a log line: a text, a phone's code and number, a link's three
// texts, a decision, or the selected keys of a choice.
std::string describeValue(const RIRavaRodidirov::InputValues& value);

// One log that the engine and the screen below both write to, so the order
// of stores, redraws, writes, on-user-input work and rules shows.
using CallLog = std::vector<std::string>;

class LoggingEngine : public FakeInteractor {
public:
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    using FakeInteractor::saveChanges;
    void saveChanges(const FieldAccessPath& path, const RIRavaRodidirov::InputValues& value) override;
    void checkAndExecuteRule(const std::string& linkName) override;
    void checkForUserInputChanges(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                  bool updateLocation) override;
};

class LoggingView : public RecordingView {
public:
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    void reload(const Positions& positions, bool animated) override;
    void reloadValuesForCells(const Positions& positions) override;
    void reloadLocationInfoForCells(const Positions& positions) override;
};

// A module delegate answering the leave rule's questions and recording what it hears.
class RecordingModuleDelegate : public plexora::FormModuleDelegate {
public:
    bool dismiss = true;
    bool fireAfterDismissal = false;
    std::vector<std::string> calls;
    bool dimissOnSubmit() const override { return dismiss; }
    bool fireSubmissonCompletedAfterDismissal() const override { return fireAfterDismissal; }
    void formLoaded(const Base::Error& error) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override {
        calls.push_back(std::string("formSubmissionCompleted(") +
                        (executesTasksOnDismissal ? "true" : "false") + ")");
    }
};

// A presenter on the recording stand-ins.
struct PresenterParts {
    std::shared_ptr<FakeInteractor> interactor = std::make_shared<FakeInteractor>();
    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::shared_ptr<RecordingModuleDelegate> delegate = std::make_shared<RecordingModuleDelegate>();
    std::shared_ptr<plexora::FormPresenter> presenter;
    // Builds the presenter (with or without the module delegate).
    void build(bool withDelegate = true, bool forceDismissalOnSubmit = false);
};

}  // namespace formscreen
