// The write trial: what a person does next, step after step, on every road
// of a new entry the backend keeps (a record, an offline entry, a draft) and
// on a comment, each send passed, refused, stalled, answered late, twice or
// garbled on its way, the backend killed and started again between steps.
// Generated and shrunk by rapidcheck's stateful testing; after every step
// the store, read with SQL, and what the person was told are judged against
// a model written apart from the code: an entry is held once, as the
// latest of the person's sends that reached the store; a comment once per
// text that reached it; "saved" is said only of what the store holds.
//
// A fixed number of sequences a run; the seed is printed, and
// RC_PARAMS="seed=<seed>" replays a run.
#include "BuildPaths.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteIdentity.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace writetrial {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

enum class Road { record, offlineEntry, draft, comment };
constexpr Road roads[] = {Road::record, Road::offlineEntry, Road::draft, Road::comment};
const char* roadName(Road road) {
    switch (road) {
        case Road::record:
            return "record";
        case Road::offlineEntry:
            return "offline entry";
        case Road::draft:
            return "draft";
        case Road::comment:
            return "comment";
    }
    return "?";
}
// A comment is no entry: the same text again is the same comment.
bool makesEntry(Road road) {
    return road != Road::comment;
}

// What happens to one send on its way to the store and back.
enum class Fault { pass, refused, stalled, late, twice, garbled };
const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::pass:
            return "pass";
        case Fault::refused:
            return "refused";
        case Fault::stalled:
            return "stalled";
        case Fault::late:
            return "late";
        case Fault::twice:
            return "twice";
        case Fault::garbled:
            return "garbled";
    }
    return "?";
}
// Whether the send reaches the store (a late one, when it is let through).
bool reaches(Fault fault) {
    return fault != Fault::refused;
}

// What the person is told of a send.
enum class Told { saved, refused, mayBeSaved };

// --- The model: what the store must hold and what the person must be told ---

struct Sent {
    int entry;
    int turn;
    std::string value;
    int attempt;
};

struct RoadModel {
    std::string typed;
    int entry = 0;
    // Each entry's value as the store must hold it: its latest send (in the
    // person's order) that reached the store.
    std::map<int, std::pair<int, std::string>> held;
    // Comments: each attempt that reached the store, once.
    std::map<int, std::string> comments;
    // Sends held on the way, let through by Release.
    std::vector<Sent> late;
    // A send is the same attempt as an earlier one (the same write asked
    // again) when it sends the same and no answer has said what happened
    // to that one; of an entry only its latest attempt is asked again.
    std::map<std::string, int> openAttempts;
    int lastAttempt = 0;
    // Attempts an answer of which said nothing: a refusal of a retry does
    // not end them (the first send may have been made).
    std::set<int> unknown;

    int attemptFor(const std::string& value, Road road, int& attempts) {
        if (auto open = openAttempts.find(value);
            open != openAttempts.end() && (!makesEntry(road) || open->second == lastAttempt))
            return open->second;
        if (makesEntry(road)) openAttempts.clear();
        return openAttempts[value] = ++attempts;
    }
    void answered(const Sent& sent, bool made) {
        if (!made && unknown.count(sent.attempt)) return;
        if (auto open = openAttempts.find(sent.value);
            open != openAttempts.end() && open->second == sent.attempt)
            openAttempts.erase(open);
    }

    std::vector<std::string> stored() const {
        std::vector<std::string> out;
        for (const auto& [entry, value] : held) out.push_back(value.second);
        for (const auto& [attempt, value] : comments) out.push_back(value);
        std::sort(out.begin(), out.end());
        return out;
    }
    void reach(const Sent& sent, Road road) {
        if (!makesEntry(road)) {
            comments[sent.attempt] = sent.value;
            return;
        }
        auto& kept = held[sent.entry];
        if (kept.second.empty() || sent.turn > kept.first) kept = {sent.turn, sent.value};
    }
    // A success the screen takes ends the entry: the form starts anew.
    void saved(Road road) {
        ++entry;
        typed.clear();
        if (makesEntry(road)) openAttempts.clear();
    }
};

struct Model {
    std::map<Road, RoadModel> roads;
    int turns = 0;
    int attempts = 0;
    // The last send before the last restart: a restart follows some send.
    int restartedAt = 0;
    Model() {
        for (auto road : writetrial::roads) roads[road];
    }
    static std::vector<Road> roads_() { return {std::begin(writetrial::roads), std::end(writetrial::roads)}; }
};

// --- The system: the backend's stores, and the screen's keying of each send --

struct Figures {
    int sequences = 0;
    int steps = 0;
    std::map<std::string, int> faults;
    int restarts = 0;
};

class Person {
public:
    std::string typed;
    std::string entry;
    std::string lastKey;
    void newEntry() { entry = makeWriteKey(); }
};

class System {
public:
    System(const fs::path& folder, const Form& form, Figures& figures)
        : m_folder(folder), m_form(form), m_figures(figures) {
        start();
        for (auto road : roads) m_people[road].newEntry();
    }
    ~System() {
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    Person& person(Road road) { return m_people[road]; }

    // A send as the screens make it: the key names the change of the entry
    // (WriteIdentity.h, WriteKey.h); an answer that says what happened ends
    // the attempt, and a success ends the entry.
    Told send(Road road, Fault fault) {
        ++m_figures.faults[faultName(fault)];
        auto& who = m_people[road];
        // The screens' attempts die with the process.
        const WriteIdentity write(roadName(road), WriteBody{"trial", std::to_string(m_generation)},
                                  WriteBody{who.typed});
        const auto key = writeattempts::keyFor(write, makesEntry(road) ? who.entry : std::string());
        who.lastKey = key;
        const auto value = who.typed;
        auto deliver = [this, road, key, value] { return store(road, key, value); };
        auto answer = [this, road, key, write](Result<std::string> result, bool late) -> Told {
            auto& person = m_people[road];
            if (late && person.lastKey != key) return Told::mayBeSaved;
            writeattempts::settle(write, key, callguard::outcomeOf(result));
            if (!result)
                return callguard::saysWhatHappened(result.error()) ? Told::refused : Told::mayBeSaved;
            // Saved, the screen waits for no answer of it any more.
            person.typed.clear();
            person.lastKey.clear();
            person.newEntry();
            return Told::saved;
        };
        switch (fault) {
            case Fault::pass:
                return answer(deliver(), false);
            case Fault::refused:
                return answer(
                    Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("Refused."))),
                    false);
            case Fault::stalled:
                (void)deliver();
                return answer(Base::makeUnexpected(callguard::timedOutError()), false);
            case Fault::twice:
                (void)deliver();
                return answer(deliver(), false);
            case Fault::garbled:
                (void)deliver();
                return answer(Base::makeUnexpected(Base::makeError<PlexoraError::ResponseError>(
                                  PlexoraError::ResponseError::Case::decodingFailed)),
                              false);
            case Fault::late:
                m_held.push_back([deliver, answer]() mutable { return answer(deliver(), true); });
                return answer(Base::makeUnexpected(callguard::timedOutError()), false);
        }
        return Told::refused;
    }
    // The held sends let through, in the order they were made; what the
    // screen was told of each.
    std::vector<Told> release() {
        std::vector<Told> told;
        auto held = std::move(m_held);
        m_held.clear();
        for (auto& one : held) told.push_back(one());
        return told;
    }
    // Killed and started again: what was on its way dies with the process,
    // and so do the screens.
    void restart() {
        ++m_figures.restarts;
        ++m_generation;
        m_held.clear();
        m_backend.reset();
        start();
        for (auto road : roads) {
            m_people[road] = Person{};
            m_people[road].newEntry();
        }
    }

    // What the store holds of every road, read with SQL.
    std::vector<std::string> stored(Road road) const {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((m_folder / LocalBackend::databaseFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {"<unreadable store>"};
        }
        auto rows = [&](const char* sql) {
            std::vector<std::string> texts;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
                sqlite3_finalize(stmt);
                return texts;  // a table not made yet holds nothing
            }
            while (sqlite3_step(stmt) == SQLITE_ROW)
                texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            return texts;
        };
        auto technician = [](const std::string& body) -> std::string {
            auto item = FormEncoderItem::decode(body);
            if (!item) return "<undecodable>";
            const auto field = item->form.getField("Technician");
            if (!field) return "<no technician>";
            const auto value = field->getValue();
            const auto* text = value.as<TextFieldValue>();
            return text ? text->value : "<no technician>";
        };
        switch (road) {
            case Road::record:
                out = rows(
                    "SELECT v.value FROM records r JOIN record_values v ON v.seq = r.seq WHERE r.form = "
                    "'Add_Work_Order' AND v.column_name = 'Technician'");
                break;
            case Road::offlineEntry:
                for (const auto& body : rows("SELECT body FROM offline_entries"))
                    out.push_back(technician(body));
                break;
            case Road::draft:
                for (const auto& body : rows("SELECT body FROM form_drafts")) out.push_back(technician(body));
                break;
            case Road::comment:
                out = rows("SELECT body FROM record_comments WHERE record_id = 'trial-record'");
                break;
        }
        sqlite3_close(db);
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    void start() {
        m_backend =
            std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_folder);
    }
    Result<std::string> store(Road road, const std::string& key, const std::string& value) {
        Form form = m_form;
        form.setField(form.getField("Technician")->setValueFor(TextFieldValue{value}));
        form.writeKey = key;
        switch (road) {
            case Road::record:
                return m_backend->submitRecord(form);
            case Road::offlineEntry: {
                auto made = m_backend->submitForm(form).wait();
                if (!made) return Base::makeUnexpected(made.error());
                return std::string("entry");
            }
            case Road::draft: {
                auto made = m_backend->saveDraft(form);
                if (!made) return Base::makeUnexpected(made.error());
                return std::to_string(*made);
            }
            case Road::comment: {
                auto made = m_backend
                                ->addComment(CommentScope{"plexora_demo", "field_service", "All_Work_Orders"},
                                             "trial-record", value, std::nullopt, key)
                                .wait();
                if (!made) return Base::makeUnexpected(made.error());
                return made->comment.id;
            }
        }
        return std::string();
    }

    fs::path m_folder;
    Form m_form;
    Figures& m_figures;
    std::shared_ptr<LocalBackend> m_backend;
    std::map<Road, Person> m_people;
    std::vector<std::function<Told()>> m_held;
    int m_generation = 0;
};

// --- What a person does --------------------------------------------------------

using Command = rc::state::Command<Model, System>;

std::string show(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const auto& value : values) out += (out.size() > 1 ? ", " : "") + value;
    return out + "]";
}

void expectStored(const Model& model, System& system) {
    for (auto road : roads) {
        const auto want = model.roads.at(road).stored();
        const auto got = system.stored(road);
        if (got != want)
            RC_FAIL(std::string(roadName(road)) + " holds " + show(got) + ", the model " + show(want));
    }
}

// Types a value, or corrects what is typed (a comment's text likewise).
struct Type : Command {
    Type() = default;
    Type(Road r, std::string v) : road(r), value(std::move(v)) {}
    Road road = *rc::gen::elementOf(Model::roads_());
    std::string value = *rc::gen::element<std::string>("Ann", "Bo", "Cy");
    void apply(Model& model) const override { model.roads[road].typed = value; }
    void run(const Model&, System& system) const override { system.person(road).typed = value; }
    void show(std::ostream& os) const override { os << "type \"" << value << "\" on the " << roadName(road); }
};

// Reset: the form is empty and what is typed next is a new entry.
struct Reset : Command {
    Reset() = default;
    explicit Reset(Road r) : road(r) {}
    Road road = *rc::gen::element(Road::record, Road::offlineEntry, Road::draft);
    void apply(Model& model) const override {
        auto& one = model.roads[road];
        one.typed.clear();
        one.openAttempts.clear();
        ++one.entry;
    }
    void run(const Model&, System& system) const override {
        auto& who = system.person(road);
        who.typed.clear();
        who.newEntry();
    }
    void show(std::ostream& os) const override { os << "reset the " << roadName(road); }
};

// Submit, save, send (again, after what the screen said).
struct Send : Command {
    Send() = default;
    Send(Road r, Fault f) : road(r), fault(f) {}
    // What a person sends is what they typed on: one of the roads typed on.
    explicit Send(const Model& model) : road(typedRoad(model)) {}
    static Road typedRoad(const Model& model) {
        std::vector<Road> typed;
        for (const auto& [road, one] : model.roads)
            if (!one.typed.empty()) typed.push_back(road);
        return typed.empty() ? Road::record : *rc::gen::elementOf(typed);
    }
    Road road = *rc::gen::elementOf(Model::roads_());
    Fault fault = *rc::gen::element(Fault::pass, Fault::refused, Fault::stalled, Fault::late, Fault::twice,
                                    Fault::garbled);
    void checkPreconditions(const Model& model) const override {
        RC_PRE(!model.roads.at(road).typed.empty());
    }
    void apply(Model& model) const override {
        auto& one = model.roads[road];
        const Sent sent{one.entry, ++model.turns, one.typed, one.attemptFor(one.typed, road, model.attempts)};
        one.lastAttempt = sent.attempt;
        if (fault == Fault::late) {
            one.late.push_back(sent);
            one.unknown.insert(sent.attempt);
            return;
        }
        if (reaches(fault)) one.reach(sent, road);
        // A stalled or garbled answer says nothing of what happened.
        if (fault == Fault::stalled || fault == Fault::garbled) one.unknown.insert(sent.attempt);
        if (fault == Fault::pass || fault == Fault::twice || fault == Fault::refused)
            one.answered(sent, fault != Fault::refused);
        if (fault == Fault::pass || fault == Fault::twice) one.saved(road);
    }
    void run(const Model& before, System& system) const override {
        const auto told = system.send(road, fault);
        Model after = before;
        apply(after);
        const Told want = fault == Fault::pass || fault == Fault::twice ? Told::saved
                          : fault == Fault::refused                     ? Told::refused
                                                                        : Told::mayBeSaved;
        RC_ASSERT(told == want);
        expectStored(after, system);
    }
    void show(std::ostream& os) const override {
        os << "send the " << roadName(road) << " (" << faultName(fault) << ")";
    }
};

// The answers held on the way come, after whatever the person did meanwhile.
struct Release : Command {
    void checkPreconditions(const Model& model) const override {
        RC_PRE(std::any_of(model.roads.begin(), model.roads.end(),
                           [](const auto& one) { return !one.second.late.empty(); }));
    }
    void apply(Model& model) const override {
        // In the order they were sent, across the roads.
        std::vector<std::pair<Road, Sent>> held;
        for (auto& [road, one] : model.roads) {
            for (const auto& sent : one.late) held.emplace_back(road, sent);
            one.late.clear();
        }
        std::sort(held.begin(), held.end(),
                  [](const auto& a, const auto& b) { return a.second.turn < b.second.turn; });
        for (const auto& [road, sent] : held) {
            auto& one = model.roads[road];
            one.reach(sent, road);
            // Taken by the screen only while it is the attempt last sent.
            if (sent.entry == one.entry && sent.attempt == one.lastAttempt) {
                one.answered(sent, true);
                one.saved(road);
            }
        }
    }
    void run(const Model& before, System& system) const override {
        (void)system.release();
        Model after = before;
        apply(after);
        expectStored(after, system);
    }
    void show(std::ostream& os) const override { os << "the late answers come"; }
};

// The process is killed and started again: the screens start empty.
struct Restart : Command {
    void checkPreconditions(const Model& model) const override { RC_PRE(model.turns > model.restartedAt); }
    void apply(Model& model) const override {
        model.restartedAt = model.turns;
        for (auto& [road, one] : model.roads) {
            one.late.clear();
            one.typed.clear();
            one.openAttempts.clear();
            ++one.entry;
        }
    }
    void run(const Model& before, System& system) const override {
        system.restart();
        expectStored(before, system);
    }
    void show(std::ostream& os) const override { os << "kill and start again"; }
};

// --- The run -------------------------------------------------------------------

class WriteTrial : public RuntimeFixture {
protected:
    void TearDown() override {
        ServiceLocator::reset();
        RuntimeFixture::TearDown();
    }
    Form workOrder() {
        LocalBackend backend(fs::path(plx::build::resourcesDir()) / "sample-app", folder("form"));
        const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                                  "Add Work Order", ComponentType::form, false, {}, std::nullopt,
                                  std::nullopt, std::nullopt);
        auto form = FormDocument::parse(*backend.formDefinition(component));
        EXPECT_TRUE(form);
        fs::remove_all(folder("form"));
        return *form;
    }
    static fs::path folder(const std::string& name) {
        return fs::temp_directory_path() / ("plx-writetrial-" + name + "-" + std::to_string(::getpid()));
    }
};

TEST_F(WriteTrial, EveryEntryIsHeldOnceAsLastSentWhateverHappensToItsSends) {
    setNetworkAvailable(true);
    const Form form = workOrder();
    Figures figures;
    auto params = rc::detail::configuration().testParams;
    // A fixed number of sequences within the suite's budget.
    params.maxSuccess = 150;
    params.maxSize = 30;
    std::cerr << "write trial: seed " << params.seed << " (RC_PARAMS=\"seed=" << params.seed
              << "\" replays it)\n";
    rc::detail::TestMetadata metadata;
    metadata.id = metadata.description = "write trial";
    const auto result = rc::detail::checkTestable(
        [&] {
            ++figures.sequences;
            System system(folder("run"), form, figures);
            Model model;
            const auto commands = *rc::state::gen::commands(
                model,
                rc::state::gen::execOneOfWithArgs<Type, Send, Type, Send, Send, Reset, Release, Restart>());
            figures.steps += static_cast<int>(commands.size());
            rc::state::runAll(commands, model, system);
        },
        metadata, params);
    rc::detail::printResultMessage(result, std::cerr);
    std::cerr << "\nwrite trial figures: roads " << std::size(roads) << ", sequences " << figures.sequences
              << ", steps " << figures.steps << ", restarts " << figures.restarts << ", faults:";
    for (const auto& [name, count] : figures.faults) std::cerr << ' ' << name << ' ' << count;
    std::cerr << '\n';
    EXPECT_TRUE(result.template is<rc::detail::SuccessResult>());
}

// The shortest sequences the trial found failing, and the issue's own
// roads (late, then corrected or Reset, then sent again), kept as cases.
TEST_F(WriteTrial, KeptSequencesHoldWhatWasLastSentOnce) {
    setNetworkAvailable(true);
    const Form form = workOrder();
    Figures figures;
    using Commands = std::vector<std::shared_ptr<const Command>>;
    auto type = [](Road road, const char* value) { return std::make_shared<const Type>(road, value); };
    auto send = [](Road road, Fault fault) { return std::make_shared<const Send>(road, fault); };
    const auto release = std::make_shared<const Release>();
    const auto restart = std::make_shared<const Restart>();
    std::vector<std::pair<std::string, Commands>> cases = {
        {"a comment answered garbled and sent again is one comment",
         {type(Road::comment, "Bo"), send(Road::comment, Fault::garbled),
          send(Road::comment, Fault::garbled)}},
        {"a comment whose retry is refused after a lost answer, sent again, is one comment",
         {type(Road::comment, "Ann"), send(Road::comment, Fault::stalled),
          send(Road::comment, Fault::refused), send(Road::comment, Fault::pass)}},
        {"the same text sent again after it was saved is a second comment",
         {type(Road::comment, "Ann"), send(Road::comment, Fault::pass), type(Road::comment, "Ann"),
          send(Road::comment, Fault::garbled)}},
        {"a comment answered late and sent again is one comment",
         {type(Road::comment, "Bo"), send(Road::comment, Fault::late), send(Road::comment, Fault::pass),
          release}},
    };
    for (auto road : {Road::record, Road::offlineEntry, Road::draft}) {
        const std::string name = roadName(road);
        cases.push_back({name + ": late, corrected, sent again",
                         {type(road, "Ann"), send(road, Fault::late), type(road, "Bo"),
                          send(road, Fault::pass), release}});
        cases.push_back(
            {name + ": lost, corrected, sent again, the first let through last",
             {type(road, "Ann"), send(road, Fault::late), type(road, "Bo"), send(road, Fault::stalled),
              type(road, "Ann"), send(road, Fault::stalled), release}});
        cases.push_back({name + ": lost, Reset, a new entry sent",
                         {type(road, "Ann"), send(road, Fault::stalled), std::make_shared<const Reset>(road),
                          type(road, "Bo"), send(road, Fault::pass)}});
        cases.push_back({name + ": answered twice, then killed with one on its way",
                         {type(road, "Ann"), send(road, Fault::twice), type(road, "Cy"),
                          send(road, Fault::late), restart, type(road, "Cy"), send(road, Fault::pass)}});
    }
    for (const auto& [name, commands] : cases) {
        SCOPED_TRACE(name);
        System system(folder("kept"), form, figures);
        try {
            rc::state::runAll(commands, Model(), system);
        } catch (const rc::detail::CaseResult& result) {
            ADD_FAILURE() << result.description;
        }
    }
}

}  // namespace writetrial
