#include "Report/Actions/ReportActionRouter.h"

#include "Constants/Strings.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Report/Actions/BulkEditFieldSelectionViewController.h"
#include "Report/Actions/IpadBulkEditActionViewController.h"
#include "Report/Actions/ReportMetaTexts.h"
#include "Report/DetailView/DetailViewNavigationController.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/DetailView/FilePreview/FilePreviewRequest.h"
#include "Report/DetailView/FilePreview/PreviewRouter.h"
#include "Report/ExportSettings/ExportSettingViewController.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIView.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using RR::Reports::MenuItem;
using RR::Reports::Record;

ReportActionRouter::~ReportActionRouter() = default;

void ReportActionRouter::anchorPopover(UIViewController& presented, const ActionAnchor& anchor) {
    auto popover = presented.popoverPresentationController();
    if (!popover) return;
    if (anchor.barButtonItem) {
        popover->setBarButtonItem(anchor.barButtonItem);
    } else if (anchor.sourceView) {
        popover->setSourceView(anchor.sourceView);
        popover->setSourceRect(anchor.sourceView->bounds());
    }
}

namespace {

bool hasAnchor(const ActionAnchor& anchor) {
    return anchor.barButtonItem || anchor.sourceView;
}

// A question with a confirming and a cancel button: an action sheet, but a
// centred alert on a tablet when there is no control to anchor it at. Only a
// delete confirms destructively.
std::shared_ptr<UIAlertController> confirmation(const std::optional<std::string>& question,
                                                const std::string& confirmTitle, bool destructive,
                                                const ActionAnchor& anchor,
                                                std::function<void(bool)> confirmAction) {
    const bool alert = isPadIdiom() && !hasAnchor(anchor);
    auto sheet = UIViewController::make<UIAlertController>(
        std::nullopt, question, alert ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    if (!alert && hasAnchor(anchor)) {
        ReportActionRouter::anchorPopover(*sheet, anchor);
        if (auto popover = sheet->popoverPresentationController())
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    }
    sheet->addAction(UIAlertAction::make(
        confirmTitle, destructive ? UIAlertActionStyle::destructive : UIAlertActionStyle::default_,
        [confirmAction](UIAlertAction&) { confirmAction(true); }));
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel,
                                         [confirmAction](UIAlertAction&) { confirmAction(false); }));
    return sheet;
}

// A grid row scrolled sideways is only partly on screen: the popover points
// at the part that shows.
CGRect visibleRowRect(UIView& view) {
    const auto bounds = view.bounds();
    auto* cell = dynamic_cast<UIGridViewCell*>(view.superview());
    auto scroll = cell ? cell->tableScrollView() : nullptr;
    if (!scroll) return bounds;
    const double visibleWidth = scroll->bounds().size.width - scroll->contentInset().right;
    if (visibleWidth >= bounds.size.width) return bounds;
    return CGRect{{scroll->contentOffset().x, bounds.origin.y}, {visibleWidth, bounds.size.height}};
}

// Full screen: a sheet could be swiped away with what was typed.
std::shared_ptr<UIViewController> fullScreenForm(const std::shared_ptr<UIViewController>& form) {
    auto navigation = UIViewController::make<ParentNavigationController>(form);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    return navigation;
}

bool isDelete(const ReportAction& action) {
    return action.item && action.item->kind == MenuItem::Kind::delete_;
}

// The report's form, titled with the report's own title for the form when
// it gives one, else with the form's display name.
RR::Component formComponentOf(const RR::ListReport& report,
                              std::optional<std::string> RR::Reports::BaseReport::*customTitle) {
    const auto* base = report.baseReport ? &*report.baseReport : nullptr;
    const std::string formLinkName = base ? base->formLinkName : std::string();
    std::string name = base && !base->formDisplayName.empty() ? base->formDisplayName : formLinkName;
    if (base && base->*customTitle) name = *(base->*customTitle);
    const auto& source = *report.component;
    return RR::Component(source.application(), formLinkName, name, RR::ComponentType::form, false, {},
                         source.environmentInfo(), std::nullopt, std::nullopt);
}

}  // namespace

void ReportActionRouter::presentAction(const std::shared_ptr<UIViewController>& screen) {
    auto* from = actionPresentingController();
    if (!from || !screen) return;
    presentingOverSheets(*from).present(screen, true);
}

void ReportActionRouter::showActionChooser(const std::vector<ReportAction>& actions,
                                           const std::optional<std::string>& message,
                                           const ActionAnchor& anchor,
                                           std::function<void(const ReportAction&)> chosen, bool onRecord) {
    if (actions.empty()) return;
    const bool alert = isPadIdiom() && (!hasAnchor(anchor) || (onRecord && isCalendarOrMapScreen()));
    auto sheet = UIViewController::make<UIAlertController>(
        std::nullopt, message, alert ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    for (const auto& action : actions) {
        sheet->addAction(UIAlertAction::make(action.title(), UIAlertActionStyle::default_,
                                             [chosen, action](UIAlertAction&) { chosen(action); }));
    }
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    if (auto popover = isPadIdiom() ? sheet->popoverPresentationController() : nullptr) {
        if (anchor.barButtonItem) {
            popover->setBarButtonItem(anchor.barButtonItem);
            if (!onRecord)
                popover->setPermittedArrowDirections(UIPopoverArrowDirection::up |
                                                     UIPopoverArrowDirection::down);
        } else if (anchor.sourceView) {
            popover->setSourceView(anchor.sourceView);
            popover->setSourceRect(onRecord ? visibleRowRect(*anchor.sourceView)
                                            : anchor.sourceView->bounds());
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
        }
    }
    presentAction(sheet);
}

void ReportActionRouter::getConfirmation(const ReportAction& action, const std::vector<Record>& records,
                                         const RR::ListReport& report, bool isBulkSelectionAction,
                                         const ActionAnchor& anchor, ConfirmAction confirmAction) {
    std::optional<std::string> question;
    if (isBulkSelectionAction || records.empty()) {
        if (action.item) question = confirmationMessage(*action.item, records.size(), report);
    } else if (action.item && action.item->kind == MenuItem::Kind::delete_) {
        // Named: a page that moved on under the person shows whose delete is asked.
        const auto name = records.size() == 1 ? recordName(records.front()) : std::string();
        question = name.empty()
                       ? KQLocalizedString("recordsummary.delete.confirmation")
                       : Strings::recordsummaryDeleteConfirmationNamed({Foundation::FormatArg(name)});
    } else if (action.item && action.item->kind == MenuItem::Kind::duplicate) {
        question = KQLocalizedString("recordsummary.duplicate.confirmation");
    }
    // Asked even without a message: the user still confirms the action.
    presentAction(
        confirmation(question, action.buttonTitle(), isDelete(action), anchor, std::move(confirmAction)));
}

void ReportActionRouter::getConfirmation(const std::string& text, const ReportAction& action,
                                         ConfirmAction confirmAction) {
    presentAction(confirmation(text, action.buttonTitle(), isDelete(action), {}, std::move(confirmAction)));
}

void ReportActionRouter::getConfirmationToCancelDownload(ConfirmAction confirmAction) {
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, KQLocalizedString("offline.stopdownload.deletereport.conformation"),
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.stopdownloading"),
                                         UIAlertActionStyle::default_,
                                         [confirmAction](UIAlertAction&) { confirmAction(true); }));
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel,
                                         [confirmAction](UIAlertAction&) { confirmAction(false); }));
    presentAction(alert);
}

void ReportActionRouter::getCustomActionSingleRecordConfirmation(
    const RR::Reports::CustomAction& customAction, const Record& record, ConfirmAction confirmAction) {
    if (!customAction.confirmationMessage || customAction.confirmationMessage->empty()) {
        confirmAction(true);
        return;
    }
    presentAction(confirmation(fillRecordPlaceholders(*customAction.confirmationMessage, record),
                               customAction.displayName, false, {}, std::move(confirmAction)));
}

void ReportActionRouter::getCustomActionMultiRecordConfirmation(const RR::Reports::CustomAction& customAction,
                                                                const std::vector<Record>& records,
                                                                ConfirmAction confirmAction) {
    if (!customAction.confirmationMessage || customAction.confirmationMessage->empty()) {
        confirmAction(true);
        return;
    }
    presentAction(confirmation(fillRecordCount(*customAction.confirmationMessage, records.size()),
                               customAction.displayName, false, {}, std::move(confirmAction)));
}

void ReportActionRouter::presentAddEntriesForm(const RR::ListReport& report,
                                               std::weak_ptr<FormModuleDelegate> moduleDelegate,
                                               std::weak_ptr<URLRouterProtocol> parentRouter) {
    if (!report.component) return;
    FormModuleArguments arguments;
    arguments.component = formComponentOf(report, &RR::Reports::BaseReport::addRecordTitle);
    arguments.accessType = RR::FormAccessType::reportAddRecord;
    arguments.viewLinkName = report.component->linkName();
    arguments.delegate = std::move(moduleDelegate);
    arguments.parentRouter = std::move(parentRouter);
    presentAction(fullScreenForm(ModuleRegistry::build(ScreenModule::form, arguments)));
}

void ReportActionRouter::presentAddEntriesForm(const RR::ListReport& report,
                                               const std::optional<std::string>& queryString,
                                               std::weak_ptr<FormModuleDelegate> moduleDelegate) {
    if (!report.component) return;
    auto component = formComponentOf(report, &RR::Reports::BaseReport::addRecordTitle);
    component.setOpenUrlInfo(
        RR::ComponentOpenUrlInfo(queryString, std::nullopt, std::nullopt, queryString, false));
    FormModuleArguments arguments;
    arguments.component = std::move(component);
    arguments.accessType = RR::FormAccessType::reportAddRecord;
    arguments.viewLinkName = report.component->linkName();
    arguments.delegate = std::move(moduleDelegate);
    auto form = UIViewController::make<ParentNavigationController>(
        ModuleRegistry::build(ScreenModule::form, arguments));
    form->setModalPresentationStyle(isPadIdiom() ? UIModalPresentationStyle::formSheet
                                                 : UIModalPresentationStyle::fullScreen);
    presentAction(form);
}

RR::Component ReportActionRouter::addFormComponent(const RR::ListReport& report,
                                                   const RR::Component& fallback) {
    const RR::Component& source = report.component ? *report.component : fallback;
    const auto* base = report.baseReport ? &*report.baseReport : nullptr;
    return RR::Component(RR::Application::minimal(source.workSpaceName(), source.appLinkName()),
                         base ? base->formLinkName : std::string(),
                         base ? base->formDisplayName : std::string(), RR::ComponentType::form, false,
                         RR::ThemeColor{}, source.environmentInfo(), std::nullopt, std::nullopt);
}

std::shared_ptr<UIViewController> ReportActionRouter::addFormScreen(
    const RR::Component& form, const std::string& reportLinkName,
    std::weak_ptr<FormModuleDelegate> delegate) {
    FormModuleArguments arguments;
    arguments.component = form;
    arguments.accessType = RR::FormAccessType::reportAddRecord;
    arguments.forceDismissalOnSubmit = false;
    arguments.viewLinkName = reportLinkName;
    arguments.mode = FormUIMode::normal;
    arguments.delegate = std::move(delegate);
    return UIViewController::make<ParentNavigationController>(
        ModuleRegistry::build(ScreenModule::form, arguments));
}

void ReportActionRouter::presentEditForm(const Record& record, const RR::ListReport& report,
                                         std::weak_ptr<FormModuleDelegate> moduleDelegate,
                                         std::weak_ptr<URLRouterProtocol> parentRouter) {
    if (!report.component) return;
    FormModuleArguments arguments;
    arguments.component = formComponentOf(report, &RR::Reports::BaseReport::editRecordTitle);
    arguments.accessType = RR::FormAccessType::editRecord;
    arguments.viewLinkName = report.component->linkName();
    arguments.recordLinkId = record.recordID;
    arguments.delegate = std::move(moduleDelegate);
    arguments.parentRouter = std::move(parentRouter);
    presentAction(fullScreenForm(ModuleRegistry::build(ScreenModule::form, arguments)));
}

void ReportActionRouter::presentBulkEditForm(const std::vector<Record>& records, const RR::ListReport& report,
                                             const ActionAnchor& anchor,
                                             std::weak_ptr<FormModuleDelegate> moduleDelegate) {
    if (!report.component) return;
    if (isPadIdiom()) {
        // A popover at the tapped control; the chooser adapts it in a compact width.
        auto chooser = UIViewController::make<IpadBulkEditActionViewController>(records, report);
        chooser->setFormModuleDelegate(std::move(moduleDelegate));
        auto navigation = UIViewController::make<ParentNavigationController>(chooser);
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        navigation->setModalInPresentation(true);
        anchorPopover(*navigation, anchor);
        if (auto popover = navigation->popoverPresentationController())
            popover->setDelegate(std::static_pointer_cast<UIPopoverPresentationControllerDelegate>(chooser));
        presentAction(navigation);
        return;
    }
    auto selection = UIViewController::make<BulkEditFieldSelectionViewController>(records, report);
    selection->setFormModuleDelegate(std::move(moduleDelegate));
    auto navigation = UIViewController::make<UINavigationController>(selection);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    presentAction(navigation);
}

void ReportActionRouter::getExportType(const std::vector<Record>&, const RR::ListReport& report,
                                       const ActionAnchor& anchor,
                                       std::function<void(const ExportViewModel&)> completion) {
    auto settings = UIViewController::make<ExportSettingViewController>(report);
    settings->parentSourceView = anchor.sourceView;
    settings->parentbarbutton = anchor.barButtonItem;
    settings->completionFunc = std::move(completion);
    auto navigation = UIViewController::make<ParentNavigationController>(settings);
    if (isPadIdiom()) {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        anchorPopover(*navigation, anchor);
        if (auto popover = hasAnchor(anchor) ? navigation->popoverPresentationController() : nullptr)
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    }
    presentAction(navigation);
}

void ReportActionRouter::showSelectionMenuOptions(const ReportAction& action, const RR::ListReport& report,
                                                  std::function<void(ReportSelectionMenuOption)> completion) {
    auto sheet = UIViewController::make<UIAlertController>(
        std::nullopt, action.title(),
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIAlertAction::make(
        displayString(report.meta, ReportMessage::exportAllRecords), UIAlertActionStyle::default_,
        [completion](UIAlertAction&) { completion(ReportSelectionMenuOption::allRecords); }));
    sheet->addAction(UIAlertAction::make(
        displayString(report.meta, ReportMessage::exportSelectedRecords), UIAlertActionStyle::default_,
        [completion](UIAlertAction&) { completion(ReportSelectionMenuOption::selectedRecords); }));
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    presentAction(sheet);
}

std::shared_ptr<UIViewController> ReportActionRouter::detailView(const DetailViewRequest& request) {
    return DetailViewRouter::createOffscreenModule(request);
}

DetailViewConfiguration ReportActionRouter::detailViewConfiguration() const {
    if (!isCalendarOrMapScreen()) return {};
    DetailViewConfiguration alone;
    alone.showPageNumber = false;
    alone.allowsPaging = false;
    return alone;
}

void ReportActionRouter::presentDetailView(const DetailViewRequest& request,
                                           const std::shared_ptr<UIView>& sourceView) {
    auto opened = request;
    if (detailShowsTheRecordAlone()) opened.records = RR::Reports::RecordList{request.record};
    auto* from = detailPresentingController();
    if (!from) return;
    if (auto sheetDelegate = detailSideSheetDelegate())
        return presentDetailSideSheet(opened, *from, sheetDelegate);
    auto screen = DetailViewRouter::createModule(detailViewConfiguration(), opened, {});
    if (!screen) return;
    if (auto presented = std::dynamic_pointer_cast<UINavigationController>(from->presentedViewController())) {
        presented->pushViewController(screen, true);
        return;
    }
    if (isCalendarOrMapScreen() && isPadIdiom()) {
        // A popover beside the tapped event. Its Cancel closes through the
        // calendar or map, which on a tablet takes away the popover only.
        auto cancel = std::make_shared<CustomBarButtonItem>(
            CustomBarButtonType::makeTitle(KQLocalizedString("ui.label.cancel")), UIBarButtonItemStyle::plain,
            std::weak_ptr<void>(from->sharedController()),
            [](void* target) { closeController(*static_cast<UIViewController*>(target)); });
        auto& carrier = holder(*screen);
        carrier.setReservedCustomBarButtonItem(cancel);
        carrier.setReservedLeftBarButtonItem(cancel->getBarButtonItem());
        auto navigation = UIViewController::make<ParentNavigationController>(screen);
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        navigation->setPreferredContentSize({400, 350});
        if (auto popover = navigation->popoverPresentationController()) {
            popover->setDelegate(
                std::dynamic_pointer_cast<UIPopoverPresentationControllerDelegate>(from->sharedController()));
            if (sourceView) {
                popover->setSourceView(sourceView);
                popover->setSourceRect(sourceView->bounds());
            } else {
                navigation->setModalPresentationStyle(UIModalPresentationStyle::formSheet);
            }
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::any);
        } else if (!sourceView) {
            navigation->setModalPresentationStyle(UIModalPresentationStyle::formSheet);
        }
        from->present(navigation, true);
        return;
    }
    if (auto navigation = from->navigationController()) {
        navigation->pushViewController(screen, true);
        return;
    }
    from->present(UIViewController::make<UINavigationController>(screen), true);
}

// The tablet listing's record: the tablet data-block stack in a side sheet
// that pages nothing; a second record replaces the first in the sheet.
void ReportActionRouter::presentDetailSideSheet(
    const DetailViewRequest& request, UIViewController& from,
    const std::shared_ptr<DraggableTransitionDelegate>& sheetDelegate) {
    DetailViewConfiguration sheet;
    sheet.showPageNumber = true;
    sheet.allowsPaging = false;
    sheet.showCloseButton = true;
    sheet.showPageNumberInTitle = true;
    sheet.newUI = true;
    auto screen = DetailViewRouter::createModule(sheet, request, {});
    if (!screen) return;
    if (auto presented = std::dynamic_pointer_cast<UINavigationController>(from.presentedViewController())) {
        auto other =
            std::dynamic_pointer_cast<DraggableTransitionDelegate>(presented->transitioningDelegate());
        if (other && other != sheetDelegate) {
            if (auto visible = presented->visibleViewController()) {
                if (auto parent = other->parent()) parent->willDismiss(*visible);
            }
            presented->setTransitioningDelegate(sheetDelegate);
        }
        presented->setViewControllers({screen}, false);
        return;
    }
    auto navigation = UIViewController::make<DetailViewNavigationController>(screen);
    navigation->setTransitioningDelegate(sheetDelegate);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::custom);
    from.present(navigation, true);
}

// --- File previews ---------------------------------------------------------------------------

void ReportActionRouter::previewFileInFilePath(const Foundation::URL& url, const std::string& fileName,
                                               bool downloadPermission, bool disableDarkMode) {
    auto viewer =
        PreviewRouter(url, fileName, downloadPermission, {}, disableDarkMode).getPreviewController();
    viewer->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    presentAction(viewer);
}

void ReportActionRouter::previewFilesInFilePaths(const std::vector<Foundation::URL>& urls,
                                                 const std::vector<std::string>& fileNames,
                                                 const Foundation::URL& currentFilePath, bool disableDarkMode,
                                                 bool downloadPermission) {
    auto viewer = PreviewRouter(urls, fileNames, downloadPermission, {}, currentFilePath, disableDarkMode)
                      .getPreviewController();
    viewer->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    presentAction(viewer);
}

void ReportActionRouter::previewFile(const FilePreviewRequest& request) {
    if (request.single) {
        if (request.urls.empty()) return;
        previewFileInFilePath(request.urls.front(),
                              request.names.empty() ? std::string() : request.names.front(),
                              request.downloadPermission, request.disableDarkMode);
        return;
    }
    if (!request.current) return;
    previewFilesInFilePaths(request.urls, request.names, *request.current, request.disableDarkMode,
                            request.downloadPermission);
}

}  // namespace plexora
