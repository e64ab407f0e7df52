/*
 * Tests set the public fields of `TestPresenter`, call an inherited presenter method, and read
 * what the fakes appended to their vectors. The inherited code reaches the fakes through the
 * getters overridden here. Interactor calls are logged but never answered, so a test reports a
 * finished load by calling the presenter's output methods itself. Promises come back already
 * fulfilled, while loader completions and alert dismissals wait until the test runs them.
 */
#pragma once
// A report presenter that adopts the shared report behaviour, with an
// interactor, view, router and delegate that record what they are asked.

#include "Report/ReportLoading/RecordListingInteraction.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"

#include "ReportTestSupport.h"

#include "Promise/Promise.h"

#include <string>
#include <vector>

namespace reporttest {

using plexora::ReportServiceOperations;

class FakeInteractor final : public plexora::ReportLoadInteractor {
public:
    explicit FakeInteractor(Kind kind = Kind::listing) : m_kind(kind) {}
    Kind interactorKind() const override { return m_kind; }
    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol& c, bool cache) override {
        // The suffix appears only when caching is asked for: "fetchOnline:orders_report" without
        // it, "fetchOnline:orders_report:cache" with it. Tests compare these strings exactly, so a
        // change of format breaks them.
        calls.push_back("fetchOnline:" + c.linkName() + (cache ? ":cache" : ""));
    }
    void refreshOnlineReport(const ReportServiceOperations& after, bool cache) override {
        // `get` gives null when the operation is not a `Refresh`, so the pointer is tested before
        // its flag is read. A refresh needing the base, with caching, logs
        // "refreshOnline:base:cache".
        const auto* refresh = after.get<ReportServiceOperations::Refresh>();
        calls.push_back(std::string("refreshOnline") + (refresh && refresh->needBaseRefresh ? ":base" : "") +
                        (cache ? ":cache" : ""));
    }
    void refreshOfflineReport(const ReportServiceOperations&) override { calls.push_back("refreshOffline"); }
    void loadMoreOnlineRecords() override { calls.push_back("moreOnline"); }
    void loadMoreOfflineRecords() override { calls.push_back("moreOffline"); }
    // Fulfilled with 0 at once and left out of `calls`, so asking for the count does not disturb
    // an exact comparison of the loads.
    Promises::Promise<int> getAbsoluteRecordCount() override { return Promises::Promise<int>::value(0); }
    std::vector<std::string> calls;

private:
    Kind m_kind;
};

class FakeView final : public plexora::ReportLoadingView {
public:
    void hideAllLoaders() override { calls.push_back("hideAllLoaders"); }
    void completeLoading(const std::optional<std::string>& message, plexora::LoaderCompletionType type,
                         std::function<void()> completion) override {
        // A missing message and an empty one log the same text: for a type whose value is 1, both
        // give "complete::1".
        calls.push_back("complete:" + message.value_or("") + ":" + std::to_string(int(type)));
        // Holding the completion lets a test look at the presenter between the end of a load and
        // the end of the loader's animation.
        pending.push_back(std::move(completion));
    }
    // The loader's ending has played out.
    void finishLoaders() {
        // The list is moved out and cleared before anything runs, because a completion may call
        // `completeLoading` again and append to `pending`. Such a new one waits for the next
        // `finishLoaders` instead of changing the vector being walked.
        auto run = std::move(pending);
        pending.clear();
        for (auto& f : run) f();
    }
    std::vector<std::string> calls;
    std::vector<std::function<void()>> pending;
};

class FakeRouter final : public plexora::ReportRouterProtocol {
public:
    UIKit::UIViewController* viewController() const override { return nullptr; }
    void showAlert(const std::string& message, std::function<void()> dismissed) override {
        alerts.push_back(message);
        // Just the latest dismissal is kept, while `alerts` keeps every message. After two alerts,
        // running `dismissAlert` dismisses the second.
        dismissAlert = std::move(dismissed);
    }
    Promises::Promise<plexora::OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks, const std::shared_ptr<ReportRouterProtocol>&,
        const std::shared_ptr<plexora::ReportModuleUpdateDelegate>&, std::optional<plexora::OpenUrlState>) override {
        executed.push_back(tasks);
        // The promise is fulfilled with the value `status` has at this moment, so a test that
        // wants another outcome sets it before the tasks are executed.
        return Promises::Promise<plexora::OpenUrlManagerStatus>::value(status);
    }
    std::vector<std::string> alerts;
    std::function<void()> dismissAlert;
    std::vector<std::vector<RIRavaRodidirov::OpenUrlTask>> executed;
    plexora::OpenUrlManagerStatus status = plexora::OpenUrlManagerStatus::success;
};

class FakeModuleDelegate final : public plexora::ReportModuleUpdateDelegate {
public:
    // Always declines, so the tasks are never taken over by a parent.
    bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override { return false; }
    void reportUpdated(const ReportServiceOperations&, const std::optional<RIRavaRodidirov::Component>& c) override {
        // An update without a component still leaves an entry, so the number of updates stays
        // right.
        updates.push_back(c ? c->linkName() : "<none>");
    }
    std::vector<std::string> updates;
};

// The fakes are held by their concrete types, so tests read their records without casts, and the
// getters return whatever the fields hold at the time of the call. A replacement such as an
// interactor of another kind therefore has to be assigned before the method under test is called.
class TestPresenter final : public plexora::ReportDataLoadOutput,
                            public plexora::ReportLoadPresenter,
                            public plexora::RecordListingInteraction {
public:
    TestPresenter() : m_component(reportComponent()) {}

    std::shared_ptr<plexora::ReportLoadingView> reportView() const override { return view; }
    std::shared_ptr<plexora::ReportLoadInteractor> reportInteractor() const override { return interactor; }
    std::shared_ptr<plexora::ReportRouterProtocol> reportRouter() const override { return router; }
    // Handed out by reference: tests seed it directly, for example with a report to make the
    // presenter count as loaded, and the inherited code works on the same object.
    plexora::ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    // Points into `embed`, so the pointer holds only while that optional keeps its value. Null
    // stands for a report that is not embedded.
    const OMLKit::EmbedProperties* embedProperties() const override { return embed ? &*embed : nullptr; }
    std::shared_ptr<plexora::ReportModuleUpdateDelegate> delegate() const override { return moduleDelegate; }
    std::optional<Reports::ChildReport::Kind> reportKind() const override { return kind; }
    bool isDetailViewPresenter() const override { return detail; }
    std::optional<Reports::Record> currentRecord() const override { return current; }

    void dataLoaded(const Base::Error&) override {}
    void updateRecordCount(std::optional<int>) override {}
    // Records which of the two view states was chosen, not the operation that led to it.
    void handleViewForNoDataState(const ReportServiceOperations&) override { viewStates.push_back("empty"); }
    void handleViewForLoadedState(const ReportServiceOperations&) override { viewStates.push_back("loaded"); }

    std::optional<Reports::Record> record(const Foundation::IndexPath& indexPath) const override {
        // The size is cast to a signed type so that a negative row compares correctly. With two
        // records, rows 0 and 1 are found and row 2 gives nothing; the section is ignored.
        if (indexPath.row < 0 || indexPath.row >= long(m_state.records.size())) return std::nullopt;
        return m_state.records[std::size_t(indexPath.row)];
    }
    void didChoose(const plexora::ReportAction& action, Reports::MenuPosition position,
                   const Reports::Record& chosen) override {
        // The overload without a source view stores null in its place, so both overloads fill the
        // same list in the order of the calls.
        choices.push_back({action, position, chosen.recordID, nullptr});
    }
    void didChoose(const plexora::ReportAction& action, Reports::MenuPosition position, const Reports::Record& chosen,
                   const std::shared_ptr<UIKit::UIView>& sourceView) override {
        choices.push_back({action, position, chosen.recordID, sourceView});
    }

    // Keeps the record's ID rather than the record, and shares ownership of the source view, which
    // stays alive as long as the choice does.
    struct Choice {
        plexora::ReportAction action;
        Reports::MenuPosition position;
        std::string recordID;
        std::shared_ptr<UIKit::UIView> sourceView;
    };

    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    std::shared_ptr<FakeInteractor> interactor = std::make_shared<FakeInteractor>();
    std::shared_ptr<FakeRouter> router = std::make_shared<FakeRouter>();
    std::shared_ptr<FakeModuleDelegate> moduleDelegate = std::make_shared<FakeModuleDelegate>();
    std::optional<OMLKit::EmbedProperties> embed;
    std::optional<Reports::ChildReport::Kind> kind;
    bool detail = false;
    std::optional<Reports::Record> current;
    std::vector<std::string> viewStates;
    std::vector<Choice> choices;

private:
    RIRavaRodidirov::Component m_component;
    plexora::ReportPresenterState m_state;
};

// Fills in only the kind and the link name. The default name is the one the offline tests save a
// copy under, so the report and its saved copy match.
inline Reports::ChildReport childReport(Reports::ChildReport::Kind kind = Reports::ChildReport::Kind::list,
                                        const std::string& linkName = "orders_report") {
    Reports::ChildReport report;
    report.kind = kind;
    report.meta.linkName = linkName;
    return report;
}

}  // namespace reporttest
