// The form queue's discipline, on real threads: every write of the form waits
// for a read held open on "FormInteractorQueueMain", and every read waits for
// a write held open there.
#include "engine/EngineTestSupport.h"

#include "Form/LiveForm/Interactor/FormInteractorQueue.h"

#include "Dispatch/DispatchQueue.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using plexora::FormInteractor;
using plexora::FormInteractorQueue;
using plexora::FormOnUserInputClientAPIHandler;

// One block held open on the form queue: a plain block (a reader) or a
// barrier block (a writer). It ends once another block is waiting behind it,
// or when the test lets it go.
class HeldBlock {
public:
    enum class Kind { read, write };

    // The block shares the state by value, so it may still be returning while the object that
    // started it is destroyed. It spins while nothing is pending and nobody has let it go, and
    // sets ended as its last act; an operation that got past the queue can therefore read ended as
    // proof of its turn.
    explicit HeldBlock(Kind kind) {
        auto& queue = FormInteractorQueue::main();
        auto hold = [state = m_state, &queue] {
            while (queue.pendingCount() == 0 && !state->letGo.load()) std::this_thread::yield();
            state->ended = true;
        };
        if (kind == Kind::read) {
            queue.async(hold);
        } else {
            queue.asyncBarrier(hold);
        }
    }
    // letGo comes first, for a block with nothing queued behind it would otherwise spin for good.
    // The wait keeps a held block from reaching into the next case.
    ~HeldBlock() {
        m_state->letGo = true;
        while (!m_state->ended.load()) std::this_thread::yield();
    }
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;

    // Whether the block has already ended: an operation that queued behind it
    // finds it ended once it is done; one that did not still finds it held.
    // Lets the block go either way.
    bool endedBeforeNow() {
        // Read before the release. The other way round, the block could end because of the
        // release, and an operation that had not waited would look as if it had.
        const bool ended = m_state->ended.load();
        m_state->letGo = true;
        return ended;
    }

private:
    struct State {
        std::atomic<bool> letGo{false};
        std::atomic<bool> ended{false};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Carries something for each operation under test: choices to page through in kind and account,
// tasks and alerts to flush, and a next URL task to read.
Form queueForm() {
    auto kind = std::make_shared<DropdownField>(named("kind"));
    kind->value.choices.push_back({"k1", "Retail"});
    auto account = std::make_shared<IntegrationField>(named("account"));
    account->value.choices.push_back({"a1", "Acme"});
    Form form = makeForm({text("name"), text("city"), text("note"), kind, account}, "order",
                         {button(ButtonType::submit)});
    form.clientTasks = {{"openUrl", "#Form:next"}};
    form.alertText = "Saved";
    form.alertMessages = {"Check the city"};
    form.nextUrlTask = OpenUrlTask{};
    return form;
}

class FormQueueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stepQueues(false);  // the form queue runs on its worker threads here
    }
};

TEST_F(FormQueueTest, EveryWriteOfTheFormWaitsForAReadHeldOnTheFormQueue) {
    // Entering name sets city to Ruled, which gives the rule run a change to merge.
    runner->rules["name"] = [](const Form& snapshot) { return settingText(snapshot, "city", "Ruled"); };
    using Write = std::function<void(FormInteractor&, HeldBlock&, std::optional<bool> & waited)>;
    struct Case {
        const char* name;
        // A case may fill waited itself when its write happens later than the call; if it leaves
        // it empty, the loop judges as soon as the call returns.
        Write write;
        // False only for the load completion, which needs a request still open for it to answer.
        bool loaded = true;
    };
    const Case cases[] = {
        {"saveChanges",
         [](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             i.saveChanges(FieldAccessPath::field("name"), TextFieldValue{"Ann"});
         }},
        {"saveChanges of several values",
         [](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             i.saveChanges({FieldAccessPath::field("name"), FieldAccessPath::field("city")},
                           {TextFieldValue{"Ann"}, TextFieldValue{"Oslo"}});
         }},
        {"onUserInputUpdation",
         [](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             i.onUserInputUpdation(settingText(queueForm(), "city", "Oslo"));
         }},
        {"locationUpdation",
         [](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             i.locationUpdation(settingText(queueForm(), "city", "Oslo"),
                                FormOnUserInputClientAPIHandler::LocationState::found, 59.9, 10.7,
                                FieldAccessPath::field("city"));
         }},
        {"the merge of a rule run",
         [this](FormInteractor& i, HeldBlock& held, std::optional<bool>& waited) {
             // The merge runs in a main-queue block; judge it when it reports.
             presenter->onWorkflow = [&held, &waited](const WorkFlowChangeSet&) {
                 // Only the first report counts, since asking also lets the block go and a later
                 // answer would prove nothing.
                 if (!waited) waited = held.endedBeforeNow();
             };
             i.checkAndExecuteRule("name");
             pump();
         }},
        {"a plain page of choices",
         [this](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             i.loadMoreChoice(FieldAccessPath::field("kind"), "", 0);
             pump();
         }},
        {"an integration field's plain page",
         [this](FormInteractor& i, HeldBlock&, std::optional<bool>&) {
             // The typed empty vector picks the overload for criteria; an empty string would ask
             // for a text search as in the row above.
             i.loadMoreChoice(FieldAccessPath::field("account"), std::vector<IntegrationSearchCriteria>{}, 0);
             pump();
         }},
        {"flushTasks", [](FormInteractor& i, HeldBlock&, std::optional<bool>&) { i.flushTasks(); }},
        {"flushAlerts", [](FormInteractor& i, HeldBlock&, std::optional<bool>&) { i.flushAlerts(); }},
        {"the load completion",
         [this](FormInteractor&, HeldBlock&, std::optional<bool>&) { service->answer(queueForm()); }, false},
        {"setForm", [](FormInteractor& i, HeldBlock&, std::optional<bool>&) { i.setForm(queueForm()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<FormInteractor> interactor;
        if (c.loaded) {
            interactor = loadedInteractor(queueForm());
        } else {
            interactor = makeInteractor();
            // The fetch is left unanswered, so that the case can complete it while the block is
            // held.
            interactor->fetchForm();
        }
        std::optional<bool> waited;
        {
            // Held only after the interactor is ready. Earlier, the load's own work on the queue
            // would wait behind the block and end it too soon.
            HeldBlock held(HeldBlock::Kind::read);
            c.write(*interactor, held, waited);
            if (!waited) waited = held.endedBeforeNow();
            settle();
            // The callback refers to held and waited, so it is removed while both still exist.
            presenter->onWorkflow = nullptr;
        }
        EXPECT_TRUE(*waited) << "the write did not wait for the read held on the form queue";
    }
}

TEST_F(FormQueueTest, EveryReadOfTheFormWaitsForAWriteHeldOnTheFormQueue) {
    runner->rules["name"] = [](const Form& snapshot) { return settingText(snapshot, "city", "Ruled"); };
    struct Case {
        const char* name;
        std::function<void(FormInteractor&)> read;
        bool online = true;
    };
    const Case cases[] = {
        {"form", [](FormInteractor& i) { (void)i.form(); }},
        {"getUpdatedForm", [](FormInteractor& i) { (void)i.getUpdatedForm(); }},
        {"checkFormHasModified", [](FormInteractor& i) { (void)i.checkFormHasModified(); }},
        {"checkDraftHasModified", [](FormInteractor& i) { (void)i.checkDraftHasModified(); }},
        {"canAutoSubmit", [](FormInteractor& i) { (void)i.canAutoSubmit(); }},
        {"formAnalyticsInfo", [](FormInteractor& i) { (void)i.formAnalyticsInfo(); }},
        {"nextUrlTask offline", [](FormInteractor& i) { (void)i.nextUrlTask(); }, false},
        {"standardOCRFieldsTobeRemoved",
         [](FormInteractor& i) { (void)i.standardOCRFieldsTobeRemoved(FieldAccessPath::field("name")); }},
        {"getFieldInfo", [](FormInteractor& i) { (void)i.getFieldInfo(FieldAccessPath::field("name")); }},
        {"the snapshot of a rule run", [](FormInteractor& i) { i.checkAndExecuteRule("name"); }},
        {"onUserInputStarted",
         [](FormInteractor& i) { i.onUserInputStarted(FieldAccessPath::field("name"), std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto interactor = loadedInteractor(queueForm());
        setNetwork(c.online);
        bool waited = false;
        {
            // A barrier block runs alone on its queue, so a plain read sent there must wait until
            // it ends.
            HeldBlock held(HeldBlock::Kind::write);
            c.read(*interactor);
            // Judged right after the call, with no callback: even the rule run and the start of
            // input must have taken their read before they return.
            waited = held.endedBeforeNow();
        }
        EXPECT_TRUE(waited) << "the read did not wait for the write held on the form queue";
        // The network comes back before the leftover work is run, so the offline row does not
        // colour that work or the next row.
        setNetwork(true);
        settle();
    }
}

}  // namespace
}  // namespace enginetest
