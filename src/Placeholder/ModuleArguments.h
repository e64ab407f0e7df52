#pragma once
// What each screen module is built from, as the dispatcher, the shells and
// the entry points pass it. A placeholder screen keeps these so that tests
// and the sample host see which module was asked for with what.

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Foundation/Date.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"

#include "Base/Error.h"
#include "Foundation/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class ComponentUIDelegate;
class FormModuleDelegate;
class FormSDKDelegate;
class ReportModuleDelegate;
class SectionListNotificationProtocol;
class URLRouterProtocol;

// The settings of a record detail screen, in their order.
struct DetailViewConfiguration {
    enum class SummaryType { dataBlock, custom };
    bool showPageNumber = true;
    bool allowsPaging = true;
    SummaryType summaryType = SummaryType::dataBlock;
    bool allowConfigureParentNavigation = false;
    bool showCloseButton = false;
    bool showPageNumberInTitle = false;
    bool newUI = false;

    bool operator==(const DetailViewConfiguration&) const = default;
};

// What a report or record summary does once it has loaded, for a task that
// asks it to print: print, save a PDF under the file name, or export the
// report as a PDF.
struct ReportLoadAction {
    enum class Kind : std::uint8_t { print, pdf, pdfExport };
    Kind kind = Kind::print;
    std::optional<std::string> fileName;

    bool operator==(const ReportLoadAction&) const = default;
};

// Delegates are kept weakly, as the modules keep them.
struct ModuleArguments {
    virtual ~ModuleArguments();
    // Name and value lines for a person reading a screen dump.
    virtual std::vector<std::pair<std::string, std::string>> describe() const;

    std::optional<RIRavaRodidirov::Component> component;
    std::optional<OMLKit::EmbedProperties> embedProperties;
    std::weak_ptr<ComponentUIDelegate> componentUIDelegate;
    std::weak_ptr<URLRouterProtocol> parentRouter;
};

struct FormModuleArguments : ModuleArguments {
    ~FormModuleArguments() override;
    std::vector<std::pair<std::string, std::string>> describe() const override;

    RIRavaRodidirov::FormAccessType accessType = RIRavaRodidirov::FormAccessType::newRecord;
    bool forceDismissalOnSubmit = false;
    std::optional<std::string> viewLinkName;
    std::optional<std::string> recordLinkId;
    std::optional<std::vector<std::string>> bulkRecordLinkIds;
    // Those records, ID and name as the listing shows them.
    std::vector<std::pair<std::string, std::string>> bulkRecordNames;
    // A form the caller already holds (a bulk edit's chosen fields).
    std::shared_ptr<const RIRavaRodidirov::Form> form;
    FormUIMode mode = FormUIMode::normal;
    std::weak_ptr<FormModuleDelegate> delegate;
    std::weak_ptr<FormSDKDelegate> sdkDelegate;
    // A stored offline entry to edit instead of a server record.
    std::optional<RIRavaRodidirov::OfflineRecord> offlineRecord;
};

// Report listings, calendars and timelines, maps, kanban boards, record
// summaries, pivots and the report launcher: one shape, each module reading
// what it takes.
struct ReportModuleArguments : ModuleArguments {
    ~ReportModuleArguments() override;
    std::vector<std::pair<std::string, std::string>> describe() const override;

    std::weak_ptr<ReportModuleDelegate> delegate;
    std::weak_ptr<SectionListNotificationProtocol> notificationDelegate;
    // The module delegate as given, without a protocol filter (identity only).
    Foundation::ObjectIdentity moduleDelegate;
    bool hasPreloadedReport = false;
    // The list or calendar report the caller already loaded, when it did.
    std::shared_ptr<const RIRavaRodidirov::ListReport> preloadedReport;
    // The kanban board the caller already loaded, when it did.
    std::shared_ptr<const RIRavaRodidirov::Reports::KanbanReport> preloadedBoard;
    std::optional<Foundation::Date> initialDate;
    std::optional<std::string> recordID;
    // An approval task's summary: the task and its form (with recordID).
    std::optional<std::string> approvalID;
    std::optional<std::string> formLinkName;
    // The comment a notification names: the record's comments open at it.
    std::optional<std::string> commentIdFromNotification;
    std::optional<DetailViewConfiguration> viewConfiguration;
    std::optional<std::string> reportURLString;
    RIRavaRodidirov::PrintOrPDFInfo::UrlAction action = RIRavaRodidirov::PrintOrPDFInfo::UrlAction::none;
    // Report listings and record summaries: the action to run once loaded.
    std::optional<ReportLoadAction> onLoadAction;
};

struct ShellModuleArguments : ModuleArguments {
    ~ShellModuleArguments() override;
    std::vector<std::pair<std::string, std::string>> describe() const override;

    std::optional<RIRavaRodidirov::SectionList> sectionList;
    // The application of a module that loads its list itself (the launcher).
    std::optional<RIRavaRodidirov::Application> application;
    bool isToFetchSection = false;
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;
    Base::Error error;
};

struct NotificationModuleArguments : ModuleArguments {
    ~NotificationModuleArguments() override;
    std::vector<std::pair<std::string, std::string>> describe() const override;

    std::optional<RIRavaRodidirov::KQNotification> notification;
};

}  // namespace plexora
