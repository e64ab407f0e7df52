// Fills the module registry before main with every module that is built; a
// module that lands adds its registration here. This file is linked into
// every program as an object of its own (not from an archive), so the
// registrations cannot be dropped by the linker.

#include "Approval/ApprovalList/ApprovalListRouter.h"
#include "Calendar/CalendarRouter.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/Cells/ARCells/ARCell.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceCell.h"
#include "Form/Cells/CompositeCells/CompositeCell.h"
#include "Form/Cells/DateTimeCells/TimeStampCell.h"
#include "Form/Cells/DecisionBoxCell/DecisionBoxCell.h"
#include "Form/Cells/MediaCells/MediaFieldCell.h"
#include "Form/Cells/OtherCells/SubFormModernCell.h"
#include "Form/Cells/OtherCells/ValueCell.h"
#include "Form/Cells/PhoneCell/PhoneCell.h"
#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/Cells/WebViewCells/NotesCell.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapRouter.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CRMChoiceSelectionRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportRouter.h"
#include "Form/LiveForm/FormModule.h"
#include "Form/RichTextEditor/RichTextEditorViewController.h"
#include "Html/HtmlPageRouter.h"
#include "Kanban/KanbanRouter.h"
#include "Maps/MapsRouter.h"
#include "Notification/NotificationModules.h"
#include "OML/OMLPageRouter.h"
#include "OfflineRecords/OfflineAppListRouter.h"
#include "OpenUrl/OpenUrlModules.h"
#include "OpenUrl/PivotComponent/PivotViewController.h"
#include "OpenUrl/ReportLauncher/ReportLaunchRouter.h"
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/QuickView/ReportModules.h"
#include "Shell/SectionLauncher/SectionLauncherRouter.h"
#include "Shell/ShellModules.h"

namespace plexora {
namespace {

const bool builtModulesRegistered = [] {
    registerShellModules();
    registerSectionLauncherModule();
    registerOpenUrlModules();
    registerOpenUrlTaskScreens();
    registerFormModule();
    registerSubFormModules();
    registerCRMChoiceModules();
    registerRichTextEditorModules();
    registerAddressMapModules();
    installTextCells();
    installChoiceCells();
    installInlineChoiceCells();
    installTimeStampCells();
    installCompositeCells();
    installPhoneCell();
    installDecisionBoxCell();
    installValueCells();
    installSubFormModernCell();
    installMediaCells();
    installWebViewCells();
    installARCells();
    installARAnnotationEditor();
    registerReportModules();
    registerDetailViewModules();
    registerHtmlPageModule();
    registerOMLPageModules();
    registerMapsModule();
    registerKanbanModule();
    registerCalendarModule();
    registerOfflineRecordsModules();
    registerReportLaunchModule();
    registerPivotModule();
    registerNotificationModules();
    registerApprovalModules();
    return true;
}();

}  // namespace
}  // namespace plexora
