#pragma once
// The kanban board over the sample application's "Work Order Board" (the
// seeded work orders by status): a fixture that asks the registry for the
// module, shows it on a navigation stack and records every board, column,
// count and move request, with helpers that read a column as a person
// would and drag a card with the long press.

#include "Kanban/KanbanInteractor.h"
#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"
#include "Kanban/KanbanListReport/KanbanReportListView/KanbanReportListView.h"
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"
#include "Kanban/KanbanPresenter.h"
#include "Kanban/KanbanRouter.h"
#include "Kanban/KanbanViewController.h"

#include "Extensions/TintButton.h"

#include "Dispatcher/ModuleProtocols.h"
#include "LocalBackendReportFixture.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace kanban_board_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// Keeps every kanban request and answers it from the local backend; a test
// may strip the columns' data from board answers or refuse moves.
class KanbanRequestRecorder final : public RR::KQReportService {
public:
    explicit KanbanRequestRecorder(std::shared_ptr<RR::LocalBackend> backend)
        : m_backend(std::move(backend)) {}
    void fetchKanbanReport(const RR::Reports::ReportInfo& report,
                           const RR::Reports::KanbanReportAPIConfiguration& configuration,
                           RR::CompletionHandler<RR::Reports::KanbanReport> completion) override {
        asked.push_back(configuration);
        const bool strip = withoutColumnData && !configuration.categories;
        if (holdPages && configuration.categories && configuration.fromIndex > 1) {
            // Answered as the store was when asked (or, with heldAsStoredNow,
            // as it is when let go), once the test lets it go.
            auto page = std::make_shared<std::optional<RR::Result<RR::Reports::KanbanReport>>>();
            m_backend->fetchKanbanReport(
                report, configuration,
                [page](RR::Result<RR::Reports::KanbanReport> answer) { *page = std::move(answer); });
            auto waiting =
                std::make_shared<RR::CompletionHandler<RR::Reports::KanbanReport>>(std::move(completion));
            heldPages.push_back([this, page, waiting, report, configuration] {
                if (heldAsStoredNow) {
                    m_backend->fetchKanbanReport(report, configuration, std::move(*waiting));
                } else if (*page) {
                    (*waiting)(std::move(**page));
                }
            });
            return;
        }
        m_backend->fetchKanbanReport(report, configuration,
                                     [strip, completion = std::move(completion)](
                                         RR::Result<RR::Reports::KanbanReport> answer) mutable {
                                         if (strip && answer) answer->data.clear();
                                         completion(std::move(answer));
                                     });
    }
    void fetchTotalRecordsCount(const RR::Reports::ReportInfo& report,
                                const RR::ReportAPIConfiguration& configuration,
                                RR::CompletionHandler<int> completion) override {
        ++counted;
        m_backend->fetchTotalRecordsCount(report, configuration, std::move(completion));
    }
    void fetchFilterOptions(const RR::Reports::ReportInfo& report, const std::optional<std::string>& field,
                            std::optional<int> from, const std::optional<std::string>& digest, bool allOptions,
                            RR::CompletionHandler<std::vector<RR::Reports::Filter>> completion) override {
        m_backend->fetchFilterOptions(report, field, from, digest, allOptions, std::move(completion));
    }
    void updateKanbanRecord(const RR::Reports::ReportInfo& report, const std::string& recordID,
                            const std::string& field, const std::string& key,
                            RR::CompletionHandler<bool> completion,
                            const std::optional<std::string>& writeKey = std::nullopt) override {
        moves.push_back({recordID, field, key});
        if (refuseMoves) {
            completion(RR::Result<bool>(Base::makeUnexpected(
                Base::makeError<Base::GenericError>("The record is locked by another user."))));
            return;
        }
        m_backend->updateKanbanRecord(report, recordID, field, key, std::move(completion), writeKey);
    }
    void deleteRecords(const std::vector<std::string>& recordIDs, const RR::Reports::ReportInfo& report,
                       RR::CompletionHandler<RR::Reports::DeleteResponse> completion,
                       const std::optional<std::string>& writeKey = std::nullopt) override {
        m_backend->deleteRecords(recordIDs, report, std::move(completion), writeKey);
    }
    void duplicateRecords(const std::vector<std::string>& recordIDs, const RR::Reports::ReportInfo& report,
                          RR::CompletionHandler<bool> completion,
                          const std::optional<std::string>& writeKey = std::nullopt) override {
        m_backend->duplicateRecords(recordIDs, report, std::move(completion), writeKey);
    }
    // Column fetches (those naming categories), by category key.
    std::vector<std::string> columnFetches() const {
        std::vector<std::string> keys;
        for (const auto& configuration : asked) {
            if (!configuration.categories) continue;
            for (const auto& category : *configuration.categories) keys.push_back(category.key);
        }
        return keys;
    }
    struct Move {
        std::string recordID, field, key;
    };
    // What a report launcher fetches before it opens the board.
    void fetchView(const RR::Reports::ReportInfo& report,
                   RR::CompletionHandler<RR::ComponentData> completion) override {
        ++viewsFetched;
        m_backend->fetchView(report, std::move(completion));
    }
    std::vector<RR::Reports::KanbanReportAPIConfiguration> asked;
    std::vector<Move> moves;
    int viewsFetched = 0;
    int counted = 0;
    bool withoutColumnData = false;
    bool refuseMoves = false;
    // With holdPages a column's pages after its first wait in heldPages.
    bool holdPages = false;
    bool heldAsStoredNow = false;
    std::vector<std::function<void()>> heldPages;

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

class KanbanBoardTest
    : public report_fixture::LocalBackendReportTest<KanbanRequestRecorder, KanbanViewController> {
protected:
    KanbanBoardTest() : LocalBackendReportTest("kanban") {}

    static RR::Component board(std::optional<std::string> queryString = std::nullopt) {
        RR::Component component(RR::Application::minimal("plexora_demo", "field_service"), "Work_Order_Board",
                                "Work Order Board", RR::ComponentType::kanban, false, {}, std::nullopt,
                                std::nullopt, std::nullopt);
        if (queryString)
            component.setOpenUrlInfo(
                RR::ComponentOpenUrlInfo(queryString, std::nullopt, std::nullopt, std::nullopt, false));
        return component;
    }
    void open(UIKit::UIUserInterfaceIdiom idiom = UIKit::UIUserInterfaceIdiom::phone,
              std::optional<std::string> queryString = std::nullopt) {
        showStack(idiom);
        ReportModuleArguments arguments;
        arguments.component = board(queryString);
        arguments.embedProperties = embed;
        arguments.componentUIDelegate = host;
        push(ScreenModule::kanban, arguments);
    }

    // Opens a report launcher of the board, which fetches it and then puts
    // the board in its place.
    void openFromLauncher() {
        showStack(UIKit::UIUserInterfaceIdiom::phone);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(
            RR::Application::minimal("plexora_demo", "field_service"), "Work_Order_Board", "Work Order Board",
            RR::ComponentType::reportLauncher, false, {}, std::nullopt, std::nullopt, std::nullopt);
        navigation->pushViewController(ModuleRegistry::build(ScreenModule::reportLaunch, arguments), false);
        driver->pump();
        driver->advance(1);
        screen = std::dynamic_pointer_cast<KanbanViewController>(navigation->topViewController());
    }
    KanbanReportListView& column(const std::string& key) {
        for (const auto& shown : screen->reportViewControllers()) {
            if (shown->kanbanCategory().key == key) return *shown;
        }
        throw std::runtime_error("no column " + key);
    }
    KanbanReportListViewController& list(const std::string& key) {
        return *column(key).listReportViewController();
    }
    // The head of a column as it reads: title and count (none when hidden).
    std::pair<std::string, std::optional<std::string>> head(const std::string& key) {
        const auto& header = *column(key).reportHeader();
        std::optional<std::string> count;
        if (header.countView()->alpha() > 0) count = header.countLabel()->text();
        return {header.choiceTitleLabel()->text(), count};
    }
    // The record IDs a column's list shows, top to bottom.
    std::vector<std::string> shownIDs(const std::string& key) {
        std::vector<std::string> ids;
        for (const auto& record : list(key).records()) ids.push_back(record.recordID);
        return ids;
    }
    // The centre of a column's card in the board's own coordinates.
    UIKit::CGPoint card(const std::string& key, long row) {
        driver->pump();
        auto& table = *list(key).tableView();
        const auto rect = table.rectForRow(Foundation::IndexPath::forRow(row, 0));
        const UIKit::CGPoint centre{rect.origin.x + rect.size.width / 2,
                                    rect.origin.y + rect.size.height / 2};
        return table.convert(centre, screen->view().get());
    }
    // The centre of a column's head in the board's coordinates.
    UIKit::CGPoint headOf(const std::string& key) {
        auto& header = *column(key).reportHeader();
        return header.convert(UIKit::CGPoint{header.bounds().size.width / 2, header.bounds().size.height / 2},
                              screen->view().get());
    }
    UIKit::UIGestureRecognizer& pressRecognizer() {
        for (const auto& recognizer : screen->view()->gestureRecognizers()) {
            if (dynamic_cast<UIKit::UILongPressGestureRecognizer*>(recognizer.get())) return *recognizer;
        }
        throw std::runtime_error("no long press");
    }
    // Presses a card, moves through the points and lets go; the landing runs.
    void dragCard(const std::string& key, long row, const std::vector<UIKit::CGPoint>& moves) {
        auto pressed = driver->longPress(*screen->view(), card(key, row), moves);
        ASSERT_TRUE(pressed) << pressed.message();
        driver->advance(0.6);
    }
    // Taps the action of the alert on top and lets it go.
    ::testing::AssertionResult tapAlert(const std::string& title) {
        auto tapped = driver->tapAlertAction(title);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(1);
        return ::testing::AssertionSuccess();
    }
    std::string storedStatus(const std::string& recordID) {
        auto values = backend->recordValues("plexora_demo", "field_service", "Work_Order_Board", recordID);
        if (!values) return "<error>";
        for (const auto& [column, value] : *values)
            if (column == "Status") return value;
        return "<none>";
    }

    // The page a board is embedded in, and its bar.
    class PageHost final : public ComponentUIDelegate {
    public:
        void updateRightBarButtons(std::vector<PageComponentBarButtonItem> items) override {
            rightButtons = items.size();
        }
        void updateTitleItem(std::optional<PageComponentTitleItem> item) override { title = std::move(item); }
        std::optional<std::size_t> rightButtons;
        std::optional<PageComponentTitleItem> title;
    };
    std::optional<OMLKit::EmbedProperties> embed;
    std::shared_ptr<PageHost> host = std::make_shared<PageHost>();
};

}  // namespace kanban_board_tests
