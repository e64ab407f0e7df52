#pragma once
// The record detail module's router: builds a module for a record of a
// report its opener already loaded (sharing the opener's interactor), or for
// a record-summary component or one record by ID (a new interactor that
// fetches), and performs the module's navigation: action choosers,
// confirmations, forms and alerts.

#include "Placeholder/ModuleArguments.h"
#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class CommentCountsUpdateDelegate;
class CommentViewController;

class ComponentUIDelegate;
class DetailViewController;

class DetailViewRouter final : public ReportRouterProtocol, public ReportActionRouter {
public:
    DetailViewRouter();
    ~DetailViewRouter() override;

    // A record among records already loaded; the interactor is the opener's.
    // A detail screen of the request's records on an interactor of its own
    // (the listing's keeps its own detail presenter): drawn, never shown.
    static std::shared_ptr<UIKit::UIViewController> createOffscreenModule(DetailViewRequest request);
    static std::shared_ptr<UIKit::UIViewController> createModule(
        const DetailViewConfiguration& configuration, const DetailViewRequest& request,
        std::optional<OMLKit::EmbedProperties> embedProperties,
        std::weak_ptr<ComponentUIDelegate> componentUIDelegate = {},
        std::optional<ReportAction> onLoadAction = std::nullopt);
    // The record's comments screen, opening at the notification's comment
    // when one is given.
    static std::shared_ptr<CommentViewController> commentsScreen(const RIRavaRodidirov::ListReport& report,
                                                                 const std::string& recordID, bool isReadOnly,
                                                                 bool renderIpadUI,
                                                                 const std::optional<std::string>& commentID);
    // The record a lookup value of `record` links to, loaded through the
    // report hierarchy that leads from the first parent record to it.
    static std::shared_ptr<UIKit::UIViewController> createLinkedRecordModule(
        const std::string& linkedRecordID, const RIRavaRodidirov::Reports::Record& record,
        const RIRavaRodidirov::ListReport& report, const RIRavaRodidirov::Column& column,
        const DetailViewConfiguration& configuration);
    // A record-summary component, or one record of it by ID.
    static std::shared_ptr<UIKit::UIViewController> createRecordSummaryModule(
        const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() const override;
    UIKit::UIViewController* actionPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* detailPresentingController() const override { return viewController(); }
    // The CRM record a link names, full screen over the detail screen;
    // nothing for a link without a known module or an ID.
    void showSummaryForCrmWithURL(const Foundation::URL& url);
    // The linked record a value names, reached from the record shown.
    void presetDetailView(const std::string& linkedRecordID, const RIRavaRodidirov::Reports::Record& record,
                          const RIRavaRodidirov::ListReport& report, const RIRavaRodidirov::Column& column);
    // Pushes the record's comments on the detail screen's stack.
    void showCommentsForReport(const RIRavaRodidirov::ListReport& report,
                               const RIRavaRodidirov::Reports::Record& record, bool isReadOnly,
                               bool renderIPadUI, std::weak_ptr<CommentCountsUpdateDelegate> countDelegate);
    // A new record of `component` (its query pre-fills the form), full
    // screen over the detail screen; the form closes once submitted.
    void previewAddRecord(const RIRavaRodidirov::Component& component,
                          std::weak_ptr<FormModuleDelegate> delegate);

private:
    std::weak_ptr<DetailViewController> m_viewController;
};

// Puts the record-summary builder in the module registry.
void registerDetailViewModules();

}  // namespace plexora
