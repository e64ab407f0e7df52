// The write trial: what a person does next, step after step, on every write
// road of the sample application ("All Work Orders", its board, a pending
// approval, a record's comments), each call passed, refused, stalled,
// answered late, twice, garbled, or made and answered with the core's own
// time-out by the fault service in front of the sample backend; the
// backend killed and started again between steps. Each send goes through
// the keying code the screens use (the report actions, the board's move,
// the comments, the approval screen itself, and for the form's roads the
// form's own way of keying an entry). Generated and shrunk by rapidcheck's
// stateful testing; after every step the store, read with SQL, what the
// person was told and which sends carried the same key are judged against a
// model written apart from the code: an entry is held once, as last sent;
// a change asked again while its answer is unknown is the same write, made
// once; an answer that was lost is told as "may already be made".
//
// A fixed number of sequences a run from a fixed seed (PLX_TRIAL_SEED explores
// others); the seed is printed, and RC_PARAMS="seed=<seed>" replays a run.
#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Comments/CommentInteractor.h"
#include "Kanban/KanbanListReport/KanbanReportPromises.h"
#include "Report/Actions/ReportActionInteractor.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteIdentity.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Base/UniqueFunction.h"
#include "Promise/Promise.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"
#include "support/TrialSeed.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace writetrial {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// --- The roads --------------------------------------------------------------

enum class Road {
    record,
    reportAdd,
    lookupAdd,
    offlineEntry,
    draft,
    comment,
    recordEdit,
    bulkEdit,
    deleteRecord,
    duplicate,
    kanbanMove,
    approval,
    commentDelete,
    customAction,
    transition,
};
constexpr Road roads[] = {Road::record,        Road::reportAdd,    Road::lookupAdd,  Road::offlineEntry,
                          Road::draft,         Road::comment,      Road::recordEdit, Road::bulkEdit,
                          Road::deleteRecord,  Road::duplicate,    Road::kanbanMove, Road::approval,
                          Road::commentDelete, Road::customAction, Road::transition};
const char* roadName(Road road) {
    switch (road) {
        case Road::record:
            return "new record";
        case Road::reportAdd:
            return "report add";
        case Road::lookupAdd:
            return "lookup add";
        case Road::offlineEntry:
            return "offline entry";
        case Road::draft:
            return "draft";
        case Road::comment:
            return "comment";
        case Road::recordEdit:
            return "record edit";
        case Road::bulkEdit:
            return "bulk edit";
        case Road::deleteRecord:
            return "delete";
        case Road::duplicate:
            return "duplicate";
        case Road::kanbanMove:
            return "kanban move";
        case Road::approval:
            return "approval action";
        case Road::commentDelete:
            return "comment delete";
        case Road::customAction:
            return "custom action";
        case Road::transition:
            return "transition";
    }
    return "?";
}
// The call each road's write is, as the fault service names it.
const char* callOf(Road road) {
    switch (road) {
        case Road::record:
            return "KQFormAPIService::submit";
        case Road::reportAdd:
            return "KQFormAPIService::submitForReportLinkName";
        case Road::lookupAdd:
            // The fault service names both submits so: their sends are judged together.
            return "KQFormAPIService::submit";
        case Road::offlineEntry:
            return "OfflineServices::submitForm";
        case Road::draft:
            return "KQFormAPIService::saveInDrafts";
        case Road::comment:
            return "KQRecordCommentsService::addComment";
        case Road::recordEdit:
            return "KQFormAPIService::updateRecord";
        case Road::bulkEdit:
            return "KQFormAPIService::updateRecords";
        case Road::deleteRecord:
            return "KQReportService::deleteRecords";
        case Road::duplicate:
            return "KQReportService::duplicateRecords";
        case Road::kanbanMove:
            return "KQReportService::updateKanbanRecord";
        case Road::approval:
            return "KQApprovalService::executeApprovalAction";
        case Road::commentDelete:
            return "KQRecordCommentsService::deleteComment";
        case Road::customAction:
            return "KQReportService::performCustomAction";
        case Road::transition:
            return "KQReportService::executeTransition";
    }
    return "?";
}
// The calls the roads' writes are, each once.
std::set<std::string> calls();
// A road whose writes make an entry a person types and may correct or Reset.
bool makesEntry(Road road) {
    return road == Road::record || road == Road::reportAdd || road == Road::lookupAdd ||
           road == Road::offlineEntry || road == Road::draft;
}
// A road a person types a text on before sending.
bool isTyped(Road road) {
    return makesEntry(road) || road == Road::comment;
}
const std::vector<Road>& typedRoads() {
    static const std::vector<Road> typed = {Road::record,       Road::reportAdd, Road::lookupAdd,
                                            Road::offlineEntry, Road::draft,     Road::comment};
    return typed;
}
std::set<std::string> calls() {
    std::set<std::string> all;
    for (auto road : roads) all.insert(callOf(road));
    return all;
}
const std::vector<std::string> columns = {"Open", "In Progress", "On Hold", "Closed"};

// --- The every-field record a record edit changes, whole --------------------

// What a person sees of the record on its edit screen and changes: texts, a
// number, a choice with its kept list, a name's and an address's parts, and
// the rows of a sub-form with their cells (a text, a number, a choice).
struct FieldRecord {
    struct Row {
        std::string part;
        std::string qty;
        std::string condition;  // a choice's key, "" none
        bool operator==(const Row&) const = default;
    };
    std::string jobTitle = "Fitter";
    std::string visits = "2";
    std::string priority = "high";  // "", "high" or "low"
    std::string first = "Ann";
    std::string last = "Lee";
    std::string city = "Pune";
    std::vector<Row> rows = {{"Valve", "2", "new"}, {"Gasket", "6", "used"}};
    bool operator==(const FieldRecord&) const = default;

    std::string text() const {
        std::string out = jobTitle + "|" + visits + "|" + priority + "|" + first + "|" + last + "|" + city;
        for (const auto& row : rows) out += "|" + row.part + "," + row.qty + "," + row.condition;
        return out;
    }
};

std::string choiceValue(const std::string& key) {
    return key == "high" ? "High" : key == "low" ? "Low" : key == "new" ? "New" : key == "used" ? "Used" : "";
}

// The record's columns as the store must hold them, written from the model
// alone: the modelled fields' own, and every other column as the record held
// it when made (a row's other cells as its first row held them, for each row
// there is).
std::map<std::string, std::string> fieldColumns(const FieldRecord& record,
                                                const std::map<std::string, std::string>& made) {
    static const std::vector<std::string> modelled = {"job_title",     "visits",       "priority",
                                                      "customer_name", "site_address", "parts"};
    auto fieldOf = [](const std::string& column) {
        return column.substr(0, std::min(column.find('.'), column.find('#')));
    };
    std::map<std::string, std::string> out;
    std::map<std::string, std::string> rowDefaults;
    for (const auto& [column, value] : made) {
        const auto field = fieldOf(column);
        if (std::find(modelled.begin(), modelled.end(), field) == modelled.end()) {
            out[column] = value;
        } else if (column.starts_with("parts.1.")) {
            const auto cell = column.substr(8);
            if (!cell.starts_with("part_name") && !cell.starts_with("qty") && !cell.starts_with("condition"))
                rowDefaults[cell] = value;
        } else if (column.starts_with("site_address.") && column != "site_address.district_city") {
            out[column] = value;
        }
    }
    auto kept = [](const std::string& key) { return "[[\"" + key + "\",\"" + choiceValue(key) + "\"]]"; };
    out["job_title"] = record.jobTitle;
    out["visits"] = record.visits;
    out["priority"] = choiceValue(record.priority);
    if (!record.priority.empty()) out["priority#choices"] = kept(record.priority);
    std::string name;
    for (const auto* part : {&record.first, &record.last})
        if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
    out["customer_name"] = name;
    if (!record.first.empty()) out["customer_name.first_name"] = record.first;
    if (!record.last.empty()) out["customer_name.last_name"] = record.last;
    // The address's other parts as made, the city among them in its place.
    std::string address;
    for (const char* part :
         {"address_line_1", "address_line_2", "district_city", "state_province", "postal_code", "country"}) {
        const std::string column = std::string("site_address.") + part;
        const std::string value = column == "site_address.district_city" ? record.city
                                  : out.count(column)                    ? out[column]
                                                                         : "";
        if (!value.empty()) address += (address.empty() ? "" : " ") + value;
    }
    out["site_address"] = address;
    if (!record.city.empty()) out["site_address.district_city"] = record.city;
    for (std::size_t at = 0; at < record.rows.size(); ++at) {
        const auto& row = record.rows[at];
        const std::string prefix = "parts." + std::to_string(at + 1) + ".";
        if (!row.part.empty()) out[prefix + "part_name"] = row.part;
        if (!row.qty.empty()) out[prefix + "qty"] = row.qty;
        if (!row.condition.empty()) {
            out[prefix + "condition"] = choiceValue(row.condition);
            out[prefix + "condition#choices"] = kept(row.condition);
        }
        for (const auto& [cell, value] : rowDefaults) out[prefix + cell] = value;
    }
    return out;
}

// What the fault service does with one call.
enum class Fault { pass, refused, stalled, late, twice, garbled, timedOut, madeThenGarbled, held };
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
        case Fault::timedOut:
            return "made, then the core's time-out";
        case Fault::madeThenGarbled:
            return "made, then garbled";
        case Fault::held:
            return "request held";
    }
    return "?";
}
// Whether the call reaches the store: a refused, stalled or garbled one is
// never let through; a late one is made at once, only its answer held; a held
// request reaches it when the held requests are let go, the newest first.
bool reaches(Fault fault) {
    return fault == Fault::pass || fault == Fault::late || fault == Fault::twice ||
           fault == Fault::timedOut || fault == Fault::madeThenGarbled;
}
// Whether the answer the person gets says what happened.
bool answered(Fault fault) {
    return fault == Fault::pass || fault == Fault::twice || fault == Fault::refused;
}

// What the person is told of a send.
enum class Told { saved, refused, mayBeSaved };
const char* toldName(Told told) {
    switch (told) {
        case Told::saved:
            return "saved";
        case Told::refused:
            return "refused";
        case Told::mayBeSaved:
            return "may already be made";
    }
    return "?";
}

// --- The model: what the store must hold and what the person must be told ---

// The seeded facts both sides start from, read once before the first step.
struct Facts {
    std::string editTechnician;
    std::string bulkTechnicians[2];
    std::string duplicatedTechnician;
    std::string kanbanColumn;
    std::vector<std::string> comments;
    // The every-field record's columns as it was made.
    std::map<std::string, std::string> fieldRecordColumns;
    // What the every-field form's screen marks required, as its document
    // says: the fields it shows, and the cells of its sub-forms' rows.
    std::vector<std::string> requiredFields;
    std::vector<std::pair<std::string, std::string>> requiredCells;  // sub-form, cell
};

// The open attempts of the writes a person asked, by what they write: asked
// again before an answer said what happened, a write is the same attempt.
struct Attempts {
    struct Open {
        int id;
        bool unknown = false;
    };
    std::map<std::string, Open> open;
    int of(const std::string& write, int& counter) {
        if (auto at = open.find(write); at != open.end()) return at->second.id;
        open[write] = Open{++counter};
        return counter;
    }
    // An answer: made ends the attempt; refused ends it unless an earlier
    // answer said nothing; a lost one leaves it open. A store that refuses
    // what is written itself (a required value left empty) refuses every
    // send of it: that answer ends the attempt whatever came before.
    void settle(const std::string& write, int id, Fault fault, bool made, bool refusedAsWritten = false) {
        auto at = open.find(write);
        if (at == open.end() || at->second.id != id) return;
        if (!answered(fault)) {
            at->second.unknown = true;
            return;
        }
        if (!made && at->second.unknown && !refusedAsWritten) return;
        open.erase(at);
    }
    void settleLate(const std::string& write, int id, bool ends) {
        auto at = open.find(write);
        if (at == open.end() || at->second.id != id) return;
        if (ends) open.erase(at);
    }
};

struct Sent {
    Road road;
    int entry;
    int turn;
    std::string write;  // what the write writes, for its attempt
    std::string value;
    int attempt;
    FieldRecord record;  // a record edit's record as sent
};
// The roads whose requests the trial holds on their way (the fault service
// holds answers only): each change carries its attempt's turn.
bool holdable(Road road) {
    return road == Road::recordEdit || road == Road::bulkEdit;
}

// A road whose writes make an entry (or, for comments, a comment).
struct EntryModel {
    std::string typed;
    int entry = 0;
    // Each entry's value as the store must hold it: its latest send that
    // reached the store.
    std::map<int, std::string> held;
    std::map<std::string, int> openAttempts;
    int lastAttempt = 0;
    std::set<int> unknown;

    int attemptFor(const std::string& value, Road road, int& attempts) {
        if (auto open = openAttempts.find(value);
            open != openAttempts.end() && (!makesEntry(road) || open->second == lastAttempt))
            return open->second;
        if (makesEntry(road)) openAttempts.clear();
        return openAttempts[value] = ++attempts;
    }
    void settle(const Sent& sent, bool made) {
        if (!made && unknown.count(sent.attempt)) return;
        if (auto open = openAttempts.find(sent.value);
            open != openAttempts.end() && open->second == sent.attempt)
            openAttempts.erase(open);
    }
    // A success the screen takes ends the entry: the form starts anew.
    void saved(Road road) {
        ++entry;
        typed.clear();
        if (makesEntry(road)) openAttempts.clear();
    }
};

struct Model {
    Facts facts;
    std::map<Road, EntryModel> entries;
    Attempts attempts;
    int turns = 0;
    int attemptCount = 0;
    int restartedAt = 0;
    // Each road's sends, by the attempt each was: the same attempt carries
    // the same key, and another attempt another.
    std::map<std::string, std::vector<int>> sendAttempts;  // by the call
    // The attempts whose write the store made (a retry of one is answered
    // from what the store kept, and writes nothing).
    std::set<int> made;
    // Sends whose answers are held, in the order they were sent.
    std::vector<Sent> late;
    // Sends whose requests are held, in the order they were sent.
    std::vector<Sent> held;
    // The attempt whose change the every-field record's fields and the
    // bulk-edited records' technicians hold: an older one arriving later
    // leaves them.
    int recordEditMadeBy = 0;
    int bulkEditMadeBy = 0;

    // The store.
    std::string editTechnician;
    std::string bulkTechnicians[2];
    // Two work orders, and the every-field record (deleted from a screen of
    // its own while its edit screen may stay open).
    bool deleted[3] = {false, false, false};
    FieldRecord fieldRecord;
    // The record's edit screen, as the person changed it since it was opened.
    FieldRecord fieldScreen;
    int copies = 0;
    std::string kanbanColumn;
    std::vector<int> approvalHistory;  // the statuses acted, in order
    // The record's comments in the order stored: the add attempt that made
    // each (below 0 for those there before), and its text.
    std::vector<std::pair<int, std::string>> comments;

    // The last send (its road and choice), which a person often repeats,
    // and the road last typed on, which a person sends next.
    std::optional<std::pair<Road, std::string>> lastSent;
    std::optional<Road> lastTyped;

    // The screens.
    std::string kanbanShown;
    bool approvalDone = false;              // told "approved" or "rejected"
    std::optional<int> commentDeleteShown;  // a comment told "may already be deleted"

    explicit Model(Facts given) : facts(std::move(given)) {
        for (auto road : typedRoads()) entries[road];
        editTechnician = facts.editTechnician;
        bulkTechnicians[0] = facts.bulkTechnicians[0];
        bulkTechnicians[1] = facts.bulkTechnicians[1];
        kanbanColumn = kanbanShown = facts.kanbanColumn;
        int before = 0;
        for (const auto& text : facts.comments) comments.emplace_back(--before, text);
    }

    std::vector<std::string> newWorkOrders() const {
        std::vector<std::string> out;
        for (auto road : {Road::record, Road::reportAdd, Road::lookupAdd})
            for (const auto& [entry, value] : entries.at(road).held) out.push_back(value);
        for (int copy = 0; copy < copies; ++copy) out.push_back(facts.duplicatedTechnician);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> heldOf(Road road) const {
        std::vector<std::string> out;
        for (const auto& [entry, value] : entries.at(road).held) out.push_back(value);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> commentTexts() const {
        std::vector<std::string> out;
        for (const auto& [attempt, text] : comments) out.push_back(text);
        return out;
    }
};

// Whether the record, as the store would hold it, leaves empty a value the
// form marks required.
bool lacksRequired(const Facts& facts, const FieldRecord& record) {
    const auto columns = fieldColumns(record, facts.fieldRecordColumns);
    auto blank = [&](const std::string& column) {
        const auto at = columns.find(column);
        return at == columns.end() || at->second.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    auto hasRow = [&](const std::string& prefix) {
        const auto at = columns.lower_bound(prefix);
        return at != columns.end() && at->first.starts_with(prefix);
    };
    for (const auto& field : facts.requiredFields)
        if (blank(field)) return true;
    for (const auto& [rows, cell] : facts.requiredCells)
        for (int row = 1; hasRow(rows + "." + std::to_string(row) + "."); ++row)
            if (blank(rows + "." + std::to_string(row) + "." + cell)) return true;
    return false;
}

// Whether the store refuses the write for what it writes, every send of it alike.
bool refusedAsWritten(const Model& model, const Sent& sent) {
    return sent.road == Road::recordEdit && lacksRequired(model.facts, sent.record);
}

// What a record edit or a bulk edit does reaching the store: made, or refused
// (a required value left empty, a record another screen deleted); a change
// older than the one the fields hold leaves them and is answered as made.
bool editEffect(Model& model, const Sent& sent) {
    if (sent.road == Road::recordEdit) {
        if (lacksRequired(model.facts, sent.record) || model.deleted[2]) return false;
        if (model.recordEditMadeBy > sent.attempt) return true;
        model.fieldRecord = sent.record;
        model.recordEditMadeBy = sent.attempt;
        return true;
    }
    if (model.bulkEditMadeBy > sent.attempt) return true;
    model.bulkTechnicians[0] = model.bulkTechnicians[1] = sent.value;
    model.bulkEditMadeBy = sent.attempt;
    return true;
}

// --- The system: the sample backend behind the fault service, and the screens' keying --

struct Figures {
    int sequences = 0;
    int steps = 0;
    // Changes of the every-field record's screen that remove a value, and
    // record edits sent from a screen whose record another screen deleted.
    std::map<std::string, int> removals;
    int editsOfDeleted = 0;
    // Requests that reached the store after a later one of theirs.
    int reordered = 0;
    std::map<std::string, int> faults;
    std::map<std::string, int> roads;
    int restarts = 0;
};

// The form screens' state of an entry a person is making.
struct Person {
    std::string typed;
    std::string entry;
    std::string lastKey;
    void newEntry() { entry = makeWriteKey(); }
};

Component workOrders() {
    return Component(Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                     "All Work Orders", ComponentType::report, false, {}, std::nullopt, std::nullopt,
                     std::nullopt);
}
Component board() {
    return Component(Application::minimal("plexora_demo", "field_service"), "Work_Order_Board",
                     "Work Order Board", ComponentType::kanban, false, {}, std::nullopt, std::nullopt,
                     std::nullopt);
}
Component everyFieldRecords() {
    return Component(Application::minimal("plexora_demo", "field_catalog"), "Every_Field_Records",
                     "Every Field Records", ComponentType::report, false, {}, std::nullopt, std::nullopt,
                     std::nullopt);
}
Component pendingApprovals() {
    return Component(Application::minimal("plexora_demo", "field_service"), "kq_pending", "Pending Tasks",
                     ComponentType::pendingApprovals, false, {}, std::nullopt, std::nullopt, std::nullopt);
}
const char* const commentedRecord = "trial-record";

// The report screens' actions over "All Work Orders" (or another report).
class WorkOrderActions final : public plexora::ReportActionInteractor {
public:
    explicit WorkOrderActions(const Component& report = workOrders()) {
        m_report.emplace();
        m_report->component = std::make_shared<const Component>(report);
    }
    const std::optional<ListReport>& actionReport() const override { return m_report; }

private:
    std::optional<ListReport> m_report;
};

struct Clock {
    std::function<void(double)> advance;
    std::function<void()> settle;
};

class System {
public:
    // Over a copy of `seeded`, a data folder whose reports and approvals
    // are seeded (made first when there is none).
    System(const fs::path& folder, const fs::path& seeded, const fs::path& apps, const Form& form,
           const Form& everyField, Figures& figures, Clock clock)
        : m_folder(seeded),
          m_apps(apps),
          m_form(form),
          m_everyField(everyField),
          m_figures(figures),
          m_clock(std::move(clock)) {
        if (!fs::exists(seeded)) {
            start();
            seed();
            stop();
            m_summary = {};
        }
        m_folder = folder;
        fs::remove_all(m_folder);
        // A process of its own: no attempt of an earlier one is open.
        m_clock.advance(writeattempts::attemptLifetime + 60);
        fs::copy(seeded, m_folder, fs::copy_options::recursive);
        start();
        seed();
        for (auto road : typedRoads()) m_people[road].newEntry();
    }
    ~System() {
        stop();
        fs::remove_all(m_folder);
    }
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Person& person(Road road) { return m_people[road]; }
    const std::string& target(int which) const { return m_targets[which]; }

    // The facts the model starts from, read with SQL before any step.
    Facts facts() {
        Facts facts;
        facts.editTechnician = technicianOf(m_targets[0]);
        facts.bulkTechnicians[0] = technicianOf(m_targets[1]);
        facts.bulkTechnicians[1] = technicianOf(m_targets[2]);
        facts.duplicatedTechnician = technicianOf(m_targets[5]);
        facts.kanbanColumn = statusOf(m_targets[6]);
        for (const auto& [id, text] : comments()) facts.comments.push_back(text);
        facts.fieldRecordColumns = fieldRecordColumns();
        for (const auto& field : m_everyField.fields()) {
            if (!field || field->isHidden()) continue;
            if (const auto* rows = dynamic_cast<const SubFormField*>(field.get())) {
                for (const auto& cell : rows->fields())
                    if (cell && cell->fieldRequired() && !cell->isHidden())
                        facts.requiredCells.emplace_back(rows->linkName(), cell->linkName());
            } else if (field->fieldRequired()) {
                facts.requiredFields.push_back(field->linkName());
            }
        }
        m_kanbanShown = facts.kanbanColumn;
        return facts;
    }

    // The every-field record's edit screen, changed as the person changes it.
    FieldRecord& fieldScreen() { return m_fieldScreen; }
    Figures& figures() { return m_figures; }

    // One send of a road as its screen makes it, under the fault; what the
    // person was told.
    Told send(Road road, Fault fault, const std::string& choice) {
        ++m_figures.faults[faultName(fault)];
        ++m_figures.roads[roadName(road)];
        if (road == Road::recordEdit && !present(2)) ++m_figures.editsOfDeleted;
        plan(road, fault);
        if (road == Road::commentDelete && fault == Fault::late) m_commentDeleteHeld = true;
        m_holding = fault == Fault::held;
        ++m_sends[road];
        const Told told = ask(road, choice);
        m_holding = false;
        m_core->set(callOf(road), faults::Fault::none);
        return told;
    }

    // The held answers come, in the order they were held.
    void release() {
        // Held requests reach the store now, the newest first.
        auto held = std::move(m_held);
        m_held.clear();
        for (auto at = held.rbegin(); at != held.rend(); ++at) {
            // After a later send of its road: the order of arrival is not the order asked.
            if (m_sends[at->road] > at->sendsBefore) ++m_figures.reordered;
            at->request();
        }
        m_clock.settle();
        m_core->releaseLate();
        m_clock.settle();
        // A delete's late answer reads the thread again; an add's only adds its comment.
        if (m_commentDeleteHeld) m_commentDeleteShown.reset();
        m_commentDeleteHeld = false;
        dismissApproval();
    }

    // Killed and started again: what was on its way dies with the process,
    // and so do the screens and the attempts they kept (a day passes, so
    // that no attempt of the process before is open).
    void restart() {
        ++m_figures.restarts;
        stop();
        m_clock.advance(writeattempts::attemptLifetime + 60);
        start();
        for (auto road : typedRoads()) {
            m_people[road] = Person{};
            m_people[road].newEntry();
        }
        m_kanbanShown = statusOf(m_targets[6]);
        m_commentDeleteShown.reset();
        m_commentDeleteHeld = false;
        reopenFieldRecord();
    }

    // The person leaves the road's screen and comes back to it: a form
    // starts empty on a new entry, a board and a thread are read again, the
    // approval's action screen is opened again. The attempts stay: they are
    // the process's, not a screen's.
    void goBack(Road road) {
        if (isTyped(road)) {
            m_people[road].typed.clear();
            m_people[road].lastKey.clear();
            m_people[road].newEntry();
        }
        if (road == Road::kanbanMove) m_kanbanShown = statusOf(m_targets[6]);
        if (road == Road::recordEdit) reopenFieldRecord();
        if (road == Road::comment || road == Road::commentDelete) m_commentDeleteShown.reset();
        if (road == Road::approval) {
            m_driver.reset();
            m_approvalScreen.reset();
            m_clock.settle();
            openApproval();
        }
    }

    // The keys each road's sends carried, as the fault service saw them.
    std::vector<std::string> keys(const std::string& call) const {
        std::vector<std::string> all =
            m_keysBefore.count(call) ? m_keysBefore.at(call) : std::vector<std::string>{};
        const auto now = m_core->keysSent(call);
        all.insert(all.end(), now.begin(), now.end());
        return all;
    }

    // --- The store, read with SQL ---
    std::vector<std::string> newWorkOrders() {
        std::vector<std::string> out;
        for (const auto& [id, technician] : workOrderRows())
            if (!m_seeded.count(id)) out.push_back(technician);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string technicianOf(const std::string& id) {
        for (const auto& [one, technician] : workOrderRows())
            if (one == id) return technician;
        return "<gone>";
    }
    bool present(int which) {
        if (which == 2) return !query("SELECT 1 FROM records WHERE record_id = ?", {m_fieldRecordID}).empty();
        return technicianOf(m_targets[3 + which]) != "<gone>";
    }
    // The every-field record, whole, read with SQL.
    std::map<std::string, std::string> fieldRecordColumns() {
        std::map<std::string, std::string> out;
        for (const auto& row :
             query("SELECT v.column_name, v.value FROM records r JOIN record_values v ON v.seq = "
                   "r.seq WHERE r.record_id = ?",
                   {m_fieldRecordID}))
            out[row[0]] = row[1];
        return out;
    }
    std::string statusOf(const std::string& id) {
        const auto rows = query(
            "SELECT v.value FROM records r JOIN record_values v ON v.seq = r.seq WHERE r.form = "
            "'Add_Work_Order' AND v.column_name = 'Status' AND r.record_id = ?",
            {id});
        return rows.empty() ? std::string() : rows.front()[0];
    }
    std::string kanbanColumn() { return statusOf(m_targets[6]); }
    std::vector<std::string> bodiesOf(const char* table) {
        std::vector<std::string> out;
        for (const auto& row : query(std::string("SELECT body FROM ") + table, {})) {
            auto item = FormEncoderItem::decode(row[0]);
            const auto field = item ? item->form.getField("Technician") : nullptr;
            if (!field) {
                out.push_back("<no technician>");
                continue;
            }
            const auto value = field->getValue();
            const auto* text = value.as<TextFieldValue>();
            out.push_back(text ? text->value : "<no technician>");
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::pair<std::string, std::string>> comments() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& row : query("SELECT comment_id, body FROM record_comments WHERE record_id = ? AND "
                                     "parent_id IS NULL ORDER BY comment_id",
                                     {commentedRecord}))
            out.emplace_back(row[0], row[1]);
        return out;
    }
    std::vector<int> approvalHistory() {
        std::vector<int> out;
        for (const auto& row :
             query("SELECT status FROM approval_history WHERE approval_id = ? ORDER BY entry_id",
                   {m_summary.approvalID}))
            out.push_back(std::stoi(row[0]));
        return out;
    }

private:
    void start() {
        ServiceLocator::setDefaultBackendFolders(m_apps, m_folder);
        m_backend = ServiceLocator::defaultBackend();
        ServiceLocator::setBackend(m_backend);
        m_core = std::make_unique<faults::FaultyCore>();
        m_actions = std::make_unique<WorkOrderActions>();
        m_fieldActions = std::make_unique<WorkOrderActions>(everyFieldRecords());
        m_comments = std::make_unique<plexora::CommentInteractor>(plexora::ReportComponent::of(workOrders()));
        if (!m_summary.approvalID.empty()) openApproval();
    }
    void stop() {
        for (const auto& call : calls()) {
            auto& kept = m_keysBefore[call];
            if (m_core) {
                const auto sent = m_core->keysSent(call);
                kept.insert(kept.end(), sent.begin(), sent.end());
            }
        }
        m_driver.reset();
        m_approvalScreen.reset();
        m_core.reset();
        m_held.clear();
        m_actions.reset();
        m_fieldActions.reset();
        m_comments.reset();
        m_clock.settle();
        ServiceLocator::reset();
        ServiceLocator::setDefaultBackendFolders({}, {});
        m_backend.reset();
    }
    void seed() {
        bool seeded = false;
        m_backend->withSeededReport("plexora_demo", "field_service", "Work_Order_Board",
                                    [&](Result<Reports::ReportDefinition> done) { seeded = bool(done); });
        m_clock.settle();
        RC_ASSERT(seeded);
        std::vector<std::string> ids;
        for (const auto& [id, technician] : workOrderRows()) {
            m_seeded.insert(id);
            ids.push_back(id);
        }
        RC_ASSERT(ids.size() >= 9u);
        m_targets.assign(ids.begin(), ids.begin() + 9);
        // The every-field record, made once as its form is filled first.
        const auto made = query("SELECT record_id FROM records WHERE form = 'every_field' ORDER BY seq", {});
        if (made.empty()) {
            Form filled = everyFieldForm(FieldRecord{});
            auto id = m_backend->submitRecord(filled);
            RC_ASSERT(bool(id));
            m_fieldRecordID = *id;
        } else {
            m_fieldRecordID = made.front()[0];
        }
        m_fieldScreen = FieldRecord{};
        std::optional<ApprovalTask> task;
        m_backend->fetchRecentApprovalList(ApprovalAPIInfo::make(pendingApprovals()),
                                           [&](Result<Approval> answer) {
                                               if (answer && !answer->approvalTasks.empty())
                                                   task = answer->approvalTasks.front();
                                           });
        m_clock.settle();
        RC_ASSERT(task.has_value());
        m_backend->fetchApprovalSummary(task->form.linkName, task->recordID, task->approvalID,
                                        pendingApprovals(), [&](Result<ApprovalSummary> summary) {
                                            if (summary) m_summary = *summary;
                                        });
        m_clock.settle();
        RC_ASSERT(!m_summary.approvalID.empty());
        openApproval();
    }
    // The approval's action screen, as the summary's "Review" opens it.
    void openApproval() {
        m_approvalScreen = UIKit::UIViewController::make<plexora::ApproverActionViewController>(
            m_summary, std::vector<ApprovalStatus>{ApprovalStatus::approve, ApprovalStatus::reject}, nullptr,
            nullptr);
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        m_driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(m_approvalScreen, false);
        m_driver->advance(1);
    }
    // A told approval's alert is closed; the words left on the screen too.
    void dismissApproval() {
        if (!m_driver) return;
        if (auto alert = m_driver->alert()) {
            m_approvalTold.push_back(alert->message);
            (void)m_driver->tapAlertAction(alert->actions.front());
            m_driver->advance(1);
        }
    }

    // The edit screen opened again shows the record as stored (a deleted
    // one cannot be opened: the screen stays as it was).
    void reopenFieldRecord() {
        if (!present(2)) return;
        const auto held = fieldRecordColumns();
        auto at = [&](const std::string& column) {
            const auto found = held.find(column);
            return found == held.end() ? std::string() : found->second;
        };
        // A kept choice list names the chosen key: [["high","High"]].
        auto key = [&](const std::string& column) {
            const auto list = at(column + "#choices");
            return list.size() > 4 ? list.substr(3, list.find('"', 3) - 3) : std::string();
        };
        FieldRecord record;
        record.jobTitle = at("job_title");
        record.visits = at("visits");
        record.priority = key("priority");
        record.first = at("customer_name.first_name");
        record.last = at("customer_name.last_name");
        record.city = at("site_address.district_city");
        record.rows.clear();
        auto hasRow = [&](int row) {
            const std::string prefix = "parts." + std::to_string(row) + ".";
            return std::any_of(held.begin(), held.end(),
                               [&](const auto& column) { return column.first.starts_with(prefix); });
        };
        for (int row = 1; hasRow(row); ++row) {
            const std::string prefix = "parts." + std::to_string(row) + ".";
            record.rows.push_back({at(prefix + "part_name"), at(prefix + "qty"), key(prefix + "condition")});
        }
        m_fieldScreen = record;
    }

    // The every-field form holding what the edit screen shows.
    Form everyFieldForm(const FieldRecord& record) const {
        Form form = m_everyField;
        auto text = [&](const char* field, const std::string& value) {
            form.setField(form.getField(field)->setValueFor(TextFieldValue{value}));
        };
        text("job_title", record.jobTitle);
        text("visits", record.visits);
        SingleSelectChoiceFieldValue priority;
        if (!record.priority.empty())
            priority.selectedChoice = Choice{record.priority, choiceValue(record.priority)};
        form.setField(form.getField("priority")->setValueFor(priority));
        auto part = [&](const char* field, const char* name, const std::string& value) {
            const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(form.getField(field).get());
            RC_ASSERT(composite != nullptr);
            auto set = composite->setValue(name, TextFieldValue{value});
            RC_ASSERT(set != nullptr);
            form.setField(set);
        };
        part("customer_name", "first_name", record.first);
        part("customer_name", "last_name", record.last);
        part("site_address", "district_city", record.city);
        auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(form.getField("parts")));
        rows->deleteAllEntries();
        for (std::size_t at = 0; at < record.rows.size(); ++at) {
            const auto& row = record.rows[at];
            const std::string entry = "row-" + std::to_string(at + 1);
            rows->appendEntry(SubFormField::createEmptyEntry("parts", rows->fields(), entry, {}));
            auto cell = [&](const char* name) { return FieldAccessPath::subFormField("parts", entry, name); };
            rows->updateEntry(entry, cell("part_name"), TextFieldValue{row.part});
            rows->updateEntry(entry, cell("qty"), TextFieldValue{row.qty});
            SingleSelectChoiceFieldValue condition;
            if (!row.condition.empty())
                condition.selectedChoice = Choice{row.condition, choiceValue(row.condition)};
            rows->updateEntry(entry, cell("condition"), condition);
        }
        form.setField(rows);
        return form;
    }

    void plan(Road road, Fault fault) {
        const auto call = callOf(road);
        switch (fault) {
            case Fault::pass:
            // The request is held here, before the fault service sees it.
            case Fault::held:
                return m_core->set(call, faults::Fault::none);
            case Fault::refused:
                return m_core->set(call, faults::Fault::fail,
                                   Base::makeError<PlexoraError::FormError>(
                                       PlexoraError::FormError::Case::submitFailed, std::string("Refused.")));
            case Fault::stalled:
                return m_core->set(call, faults::Fault::stall);
            case Fault::late:
                return m_core->set(call, faults::Fault::late);
            case Fault::twice:
                return m_core->set(call, faults::Fault::twice);
            case Fault::garbled:
                return m_core->set(call, faults::Fault::garbage);
            case Fault::timedOut:
                return m_core->set(call, faults::Fault::madeThenTimedOut);
            case Fault::madeThenGarbled:
                return m_core->set(call, faults::Fault::madeThenGarbled);
        }
    }

    // What an answer tells: saved, refused, or (lost) may already be made.
    template <class T>
    static Told toldOf(const Result<T>& result, const std::function<bool(const T&)>& success = nullptr) {
        if (!result) return callguard::saysWhatHappened(result.error()) ? Told::refused : Told::mayBeSaved;
        return !success || success(*result) ? Told::saved : Told::refused;
    }
    // Waits for the promise as the screen does, past the guard's time-out
    // when nothing comes.
    template <class T>
    Result<T> await(Promises::Promise<T> promise) {
        auto result = std::make_shared<std::optional<Result<T>>>();
        promise.then([result](const T& value) { *result = Result<T>(value); })
            .catch_([result](const Base::Error& error) { *result = Result<T>(Base::makeUnexpected(error)); });
        m_clock.settle();
        if (!*result) m_clock.advance(ServiceLocator::requestTimeout() + 1);
        m_clock.settle();
        if (!*result)
            return Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no answer")));
        return **result;
    }

    // A form's entry sent as the form keys it: the key names the change of
    // this entry; an answer that says what happened ends the attempt; a
    // success ends the entry; the write's own answer after the time-out is
    // taken while it is the entry's latest send.
    Told sendEntry(Road road) {
        auto& who = m_people[road];
        const WriteIdentity write(roadName(road),
                                  WriteBody{"plexora_demo", "field_service", "Add_Work_Order"},
                                  WriteBody{who.typed});
        const auto key = writeattempts::keyFor(write, who.entry);
        who.lastKey = key;
        Form sent = m_form;
        sent.setField(sent.getField("Technician")->setValueFor(TextFieldValue{who.typed}));
        sent.writeKey = key;
        auto first = std::make_shared<std::optional<Told>>();
        auto answers = std::make_shared<int>(0);
        auto take = [this, road, key, write, first, answers](Told told, bool made) {
            auto& person = m_people[road];
            const bool isLate = (*answers)++ > 0;
            if (isLate && (told != Told::saved || person.lastKey != key)) return;
            writeattempts::settle(write, key,
                                  told == Told::saved     ? writeattempts::Outcome::made
                                  : told == Told::refused ? writeattempts::Outcome::refused
                                                          : writeattempts::Outcome::unknown);
            if (made) {
                person.typed.clear();
                person.lastKey.clear();
                person.newEntry();
            }
            if (!isLate) *first = told;
        };
        auto submitted = [take](Result<SubmitResponse> result) {
            const auto told =
                toldOf<SubmitResponse>(result, [](const SubmitResponse& r) { return bool(r.success()); });
            take(told, told == Told::saved);
        };
        auto& service = KQFormAPIService::shared();
        switch (road) {
            case Road::record:
                service.submit(sent, guardedWrite<SubmitResponse>(submitted, Handing::asGiven));
                break;
            case Road::lookupAdd:
                service.submit(LookUpAPIConfiguration{}, sent,
                               guardedWrite<SubmitResponse>(submitted, Handing::asGiven));
                break;
            case Road::reportAdd:
                service.submitForReportLinkName("All_Work_Orders", sent,
                                                guardedWrite<SubmitResponse>(submitted, Handing::asGiven));
                break;
            case Road::draft:
                service.saveInDrafts(
                    sent, guardedWrite<SaveDraftResponse>(
                              [take](Result<SaveDraftResponse> result) {
                                  const auto told = toldOf<SaveDraftResponse>(
                                      result, [](const SaveDraftResponse& r) { return !r.failure(); });
                                  take(told, told == Told::saved);
                              },
                              Handing::asGiven));
                break;
            case Road::offlineEntry: {
                auto offline = ServiceLocator::offlineServices();
                auto shared = std::make_shared<CompletionHandler<SubmitResponse>>(submitted);
                guarded(offline->submitForm(sent), Handing::asGiven,
                        CompletionHandler<SubmitResponse>(
                            [shared](Result<SubmitResponse> late) { (*shared)(std::move(late)); }))
                    .then([shared](const SubmitResponse& response) {
                        (*shared)(Result<SubmitResponse>(response));
                    })
                    .catch_([shared](const Base::Error& error) {
                        (*shared)(Result<SubmitResponse>(Base::makeUnexpected(error)));
                    });
                break;
            }
            default:
                break;
        }
        m_clock.settle();
        if (!*first) m_clock.advance(ServiceLocator::requestTimeout() + 1);
        m_clock.settle();
        return first->value_or(Told::refused);
    }

    Told ask(Road road, const std::string& choice) {
        switch (road) {
            case Road::record:
            case Road::reportAdd:
            case Road::lookupAdd:
            case Road::offlineEntry:
            case Road::draft:
                return sendEntry(road);
            case Road::comment:
                return toldOf(await(
                    m_comments->addComment(commentedRecord, m_people[road].typed, std::nullopt, nullptr)));
            case Road::recordEdit:
            case Road::bulkEdit: {
                // The edit form keys its change as the form does an edit: by
                // what it writes, no entry. A record edit sends the every-field
                // record whole, as its screen holds it.
                const std::vector<std::string> ids =
                    road == Road::recordEdit ? std::vector<std::string>{m_fieldRecordID}
                                             : std::vector<std::string>{m_targets[1], m_targets[2]};
                const WriteIdentity write(
                    road == Road::recordEdit ? "update" : "bulk update",
                    WriteBody{"plexora_demo", "field_service", "All_Work_Orders"}.add(ids),
                    WriteBody{road == Road::recordEdit ? m_fieldScreen.text() : choice});
                const auto key = writeattempts::keyFor(write);
                Form sent = m_form;
                if (road == Road::recordEdit) {
                    sent = everyFieldForm(m_fieldScreen);
                } else {
                    sent.setField(sent.getField("Technician")->setValueFor(TextFieldValue{choice}));
                }
                sent.writeKey = key;
                auto result = std::make_shared<std::optional<Result<SubmitResponse>>>();
                auto handler = guardedWrite<SubmitResponse>(
                    [write, key, result](Result<SubmitResponse> answer) {
                        // As the form takes a submit's answers: the first, and
                        // a success after the time-out's.
                        if (*result && !answer) return;
                        writeattempts::settle(write, key, callguard::outcomeOf(answer));
                        if (!*result) *result = std::move(answer);
                    },
                    Handing::asGiven);
                auto request = [road, ids, sent, handler = std::move(handler)]() mutable {
                    if (road == Road::recordEdit) {
                        KQFormAPIService::shared().updateRecord(ids.front(), "Every_Field_Records", sent,
                                                                std::move(handler));
                    } else {
                        KQFormAPIService::shared().updateRecords(ids, "All_Work_Orders", sent,
                                                                 std::move(handler));
                    }
                };
                if (m_holding) {
                    m_held.push_back({road, m_sends[road], Base::UniqueFunction<void()>(std::move(request))});
                } else {
                    request();
                }
                m_clock.settle();
                if (!*result) m_clock.advance(ServiceLocator::requestTimeout() + 1);
                m_clock.settle();
                if (!*result) return Told::refused;
                const auto told = toldOf<SubmitResponse>(
                    **result, [](const SubmitResponse& r) { return bool(r.success()); });
                return told;
            }
            case Road::deleteRecord: {
                // The every-field record is deleted from a screen of its own,
                // its edit screen left open.
                Reports::Record record;
                const int which = std::stoi(choice);
                record.recordID = which == 2 ? m_fieldRecordID : m_targets[3 + which];
                return toldOf(
                    await((which == 2 ? m_fieldActions : m_actions)->deleteRecords({record}, nullptr)));
            }
            case Road::duplicate: {
                Reports::Record record;
                record.recordID = m_targets[5];
                return toldOf(await(m_actions->duplicateRecords({record}, nullptr)));
            }
            case Road::kanbanMove: {
                const auto told =
                    toldOf(await(plexora::KanbanReportPromises::updateKanbanRecord(
                               board(), m_targets[6], "Status", m_kanbanShown, choice, nullptr)),
                           std::function<bool(const bool&)>([](const bool& moved) { return moved; }));
                if (told == Told::saved) m_kanbanShown = choice;
                return told;
            }
            case Road::approval:
                return approve(choice == "approve" ? ApprovalStatus::approve : ApprovalStatus::reject);
            case Road::commentDelete: {
                if (!m_commentDeleteShown) {
                    const auto now = comments();
                    if (now.empty()) return Told::refused;
                    m_commentDeleteShown = now.front().first;
                }
                const auto told =
                    toldOf(await(m_comments->deleteComment(commentedRecord, *m_commentDeleteShown, nullptr)));
                if (told != Told::mayBeSaved) m_commentDeleteShown.reset();
                return told;
            }
            case Road::customAction: {
                Reports::Record record;
                record.recordID = m_targets[7];
                Reports::CustomAction action;
                action.linkName = "Close_Order";
                action.displayName = "Close order";
                return toldOf(await(m_actions->performAction(action, {record})));
            }
            case Road::transition: {
                Reports::Transition transition;
                transition.linkName = "Start_Work";
                Reports::BlueprintInfo blueprint;
                blueprint.currentStage = "Open";
                Reports::Record record;
                record.recordID = m_targets[8];
                Reports::BaseReport report;
                report.formLinkName = "Add_Work_Order";
                return toldOf(await(plexora::ReportServicePromises::executeTransition(transition, blueprint,
                                                                                      record, report)));
            }
        }
        return Told::refused;
    }

    // The approval screen's row tapped, as a person does: what it shows.
    Told approve(ApprovalStatus status) {
        const auto row = status == ApprovalStatus::approve ? "Approve" : "Reject";
        RC_ASSERT(bool(m_driver->tapRow(row)));
        m_driver->advance(1);
        if (!m_driver->alert()) m_driver->advance(ServiceLocator::requestTimeout() + 1);
        if (auto alert = m_driver->alert()) {
            const bool done =
                alert->message == "The task was approved." || alert->message == "The task was rejected.";
            (void)m_driver->tapAlertAction(alert->actions.front());
            m_driver->advance(1);
            return done ? Told::saved : Told::refused;
        }
        const auto texts = m_driver->visibleTexts();
        const auto mayBeMade = plexora::KQLocalizedString("commonerror.timedout.edit");
        const bool lost = std::find(texts.begin(), texts.end(), mayBeMade) != texts.end();
        if (m_driver->tapButton(plexora::KQLocalizedString("ui.label.dismiss"))) m_driver->advance(1);
        return lost ? Told::mayBeSaved : Told::refused;
    }

    std::vector<std::vector<std::string>> query(const std::string& sql,
                                                const std::vector<std::string>& bound) {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((m_folder / LocalBackend::databaseFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            for (std::size_t at = 0; at < bound.size(); ++at)
                sqlite3_bind_text(stmt, int(at + 1), bound[at].c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
                    const auto* text = sqlite3_column_text(stmt, column);
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::pair<std::string, std::string>> workOrderRows() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& row :
             query("SELECT r.record_id, COALESCE((SELECT v.value FROM record_values v WHERE v.seq = "
                   "r.seq AND v.column_name = 'Technician'), '') FROM records r WHERE r.form = "
                   "'Add_Work_Order' ORDER BY r.seq",
                   {}))
            out.emplace_back(row[0], row[1]);
        return out;
    }

    fs::path m_folder;
    fs::path m_apps;
    Form m_form;
    Form m_everyField;
    std::string m_fieldRecordID;
    // The every-field record as its edit screen shows it.
    FieldRecord m_fieldScreen;
    std::unique_ptr<WorkOrderActions> m_fieldActions;
    // Requests held on their way (with how many sends of their road there
    // were), and whether the send under way is held.
    struct Held {
        Road road;
        int sendsBefore;
        Base::UniqueFunction<void()> request;
    };
    std::vector<Held> m_held;
    std::map<Road, int> m_sends;
    bool m_holding = false;
    Figures& m_figures;
    Clock m_clock;
    std::shared_ptr<LocalBackend> m_backend;
    std::unique_ptr<faults::FaultyCore> m_core;
    std::unique_ptr<WorkOrderActions> m_actions;
    std::unique_ptr<plexora::CommentInteractor> m_comments;
    std::unique_ptr<UIKit::TestDriver> m_driver;
    std::shared_ptr<plexora::ApproverActionViewController> m_approvalScreen;
    ApprovalSummary m_summary;
    std::vector<std::string> m_approvalTold;
    std::map<Road, Person> m_people;
    std::map<std::string, std::vector<std::string>> m_keysBefore;
    std::set<std::string> m_seeded;
    // Edit, bulk edit (2), delete (2), duplicate, kanban, custom action, transition.
    std::vector<std::string> m_targets;
    std::string m_kanbanShown;
    std::optional<std::string> m_commentDeleteShown;
    bool m_commentDeleteHeld = false;
};

// --- What a person does --------------------------------------------------------

using Command = rc::state::Command<Model, System>;

std::string show(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const auto& value : values) out += (out.size() > 1 ? ", " : "") + value;
    return out + "]";
}

template <class T>
void expectSame(const char* what, const T& got, const T& want) {
    if (got != want) {
        std::ostringstream said;
        said << what << ": the store holds " << ::testing::PrintToString(got) << ", the model "
             << ::testing::PrintToString(want);
        RC_FAIL(said.str());
    }
}

// The store, read with SQL, against the model; and which sends of each road
// carried the same key against which were the same attempt.
void expectStored(const Model& model, System& system) {
    expectSame("new work orders", system.newWorkOrders(), model.newWorkOrders());
    expectSame("offline entries", system.bodiesOf("offline_entries"), model.heldOf(Road::offlineEntry));
    expectSame("drafts", system.bodiesOf("form_drafts"), model.heldOf(Road::draft));
    std::vector<std::string> stored;
    for (const auto& [id, text] : system.comments()) stored.push_back(text);
    expectSame("comments", stored, model.commentTexts());
    expectSame("the edited record", system.technicianOf(system.target(0)), model.editTechnician);
    expectSame("the every-field record", system.fieldRecordColumns(),
               model.deleted[2] ? std::map<std::string, std::string>{}
                                : fieldColumns(model.fieldRecord, model.facts.fieldRecordColumns));
    expectSame("the bulk-edited records",
               std::vector<std::string>{system.technicianOf(system.target(1)),
                                        system.technicianOf(system.target(2))},
               std::vector<std::string>{model.bulkTechnicians[0], model.bulkTechnicians[1]});
    expectSame("the records to delete",
               std::vector<bool>{system.present(0), system.present(1), system.present(2)},
               std::vector<bool>{!model.deleted[0], !model.deleted[1], !model.deleted[2]});
    expectSame("the card's column", system.kanbanColumn(), model.kanbanColumn);
    expectSame("the approval's history", system.approvalHistory(), model.approvalHistory);
    for (const auto& call : calls()) {
        const auto keys = system.keys(call);
        const auto& attempts =
            model.sendAttempts.count(call) ? model.sendAttempts.at(call) : std::vector<int>{};
        if (keys.size() != attempts.size())
            RC_FAIL(call + ": " + std::to_string(keys.size()) + " sends reached the service, the model " +
                    std::to_string(attempts.size()));
        for (std::size_t a = 0; a < keys.size(); ++a)
            for (std::size_t b = a + 1; b < keys.size(); ++b)
                if ((keys[a] == keys[b]) != (attempts[a] == attempts[b]))
                    RC_FAIL(call + ": sends " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                            (keys[a] == keys[b] ? " carried one key" : " carried two keys") + ", the model " +
                            (attempts[a] == attempts[b] ? "one attempt" : "two attempts"));
    }
}

// Types a value, clears it or corrects it (a comment's text likewise).
struct Type : Command {
    Type() = default;
    Type(Road r, std::string v) : road(r), value(std::move(v)) {}
    Road road = *rc::gen::elementOf(typedRoads());
    std::string value = *rc::gen::element<std::string>("Ann", "Bo", "Cy", "");
    void apply(Model& model) const override {
        model.entries[road].typed = value;
        if (!value.empty()) model.lastTyped = road;
    }
    void run(const Model&, System& system) const override { system.person(road).typed = value; }
    void show(std::ostream& os) const override {
        if (value.empty()) {
            os << "clear the " << roadName(road);
        } else {
            os << "type \"" << value << "\" on the " << roadName(road);
        }
    }
};

// A change on the every-field record's edit screen: a value typed, or one
// removed (a row deleted, a cell emptied, a part cleared, a choice cleared).
enum class FieldEdit { jobTitle, visits, priority, first, last, city, addRow, deleteRow, cell, condition };
struct EditField : Command {
    EditField() = default;
    EditField(FieldEdit k, std::string v, int r = 0) : kind(k), value(std::move(v)), row(r) {}
    FieldEdit kind = *rc::gen::element(FieldEdit::jobTitle, FieldEdit::visits, FieldEdit::priority,
                                       FieldEdit::first, FieldEdit::last, FieldEdit::city, FieldEdit::addRow,
                                       FieldEdit::deleteRow, FieldEdit::cell, FieldEdit::condition);
    std::string value = valueFor(kind);
    int row = *rc::gen::inRange(0, 3);

    static std::string valueFor(FieldEdit kind) {
        switch (kind) {
            case FieldEdit::jobTitle:
                return *rc::gen::element<std::string>("Fitter", "Welder", "");
            case FieldEdit::visits:
            case FieldEdit::cell:
                return *rc::gen::element<std::string>("2", "7", "");
            case FieldEdit::priority:
                return *rc::gen::element<std::string>("high", "low", "");
            case FieldEdit::first:
                return *rc::gen::element<std::string>("Ann", "Bo", "");
            case FieldEdit::last:
                return *rc::gen::element<std::string>("Lee", "");
            case FieldEdit::city:
                return *rc::gen::element<std::string>("Pune", "Oslo", "");
            case FieldEdit::addRow:
                return *rc::gen::element<std::string>("Hose", "Seal");
            case FieldEdit::condition:
                return *rc::gen::element<std::string>("new", "used", "");
            case FieldEdit::deleteRow:
                return "";
        }
        return "";
    }
    bool removes() const {
        return kind == FieldEdit::deleteRow || (kind != FieldEdit::addRow && value.empty());
    }
    void checkPreconditions(const Model& model) const override {
        if (kind == FieldEdit::deleteRow || kind == FieldEdit::cell || kind == FieldEdit::condition)
            RC_PRE(std::size_t(row) < model.fieldScreen.rows.size());
        if (kind == FieldEdit::addRow) RC_PRE(model.fieldScreen.rows.size() < 4u);
    }
    void change(FieldRecord& record) const {
        switch (kind) {
            case FieldEdit::jobTitle:
                record.jobTitle = value;
                break;
            case FieldEdit::visits:
                record.visits = value;
                break;
            case FieldEdit::priority:
                record.priority = value;
                break;
            case FieldEdit::first:
                record.first = value;
                break;
            case FieldEdit::last:
                record.last = value;
                break;
            case FieldEdit::city:
                record.city = value;
                break;
            case FieldEdit::addRow:
                record.rows.push_back({value, "1", ""});
                break;
            case FieldEdit::deleteRow:
                record.rows.erase(record.rows.begin() + row);
                break;
            case FieldEdit::cell:
                record.rows[std::size_t(row)].qty = value;
                break;
            case FieldEdit::condition:
                record.rows[std::size_t(row)].condition = value;
                break;
        }
    }
    void apply(Model& model) const override { change(model.fieldScreen); }
    void run(const Model&, System& system) const override {
        change(system.fieldScreen());
        if (removes()) ++system.figures().removals[name()];
    }
    const char* name() const {
        switch (kind) {
            case FieldEdit::jobTitle:
                return "job title";
            case FieldEdit::visits:
                return "visits";
            case FieldEdit::priority:
                return "priority";
            case FieldEdit::first:
                return "first name";
            case FieldEdit::last:
                return "last name";
            case FieldEdit::city:
                return "address city";
            case FieldEdit::addRow:
                return "a row";
            case FieldEdit::deleteRow:
                return "row deleted";
            case FieldEdit::cell:
                return "a row's quantity";
            case FieldEdit::condition:
                return "a row's condition";
        }
        return "?";
    }
    void show(std::ostream& os) const override {
        if (kind == FieldEdit::deleteRow) {
            os << "delete row " << row + 1 << " of the record's parts";
        } else if (kind == FieldEdit::addRow) {
            os << "add a row \"" << value << "\" to the record's parts";
        } else if (value.empty()) {
            os << "clear the record's " << name()
               << (kind == FieldEdit::cell || kind == FieldEdit::condition
                       ? " in row " + std::to_string(row + 1)
                       : std::string());
        } else {
            os << "set the record's " << name() << " to \"" << value << "\""
               << (kind == FieldEdit::cell || kind == FieldEdit::condition
                       ? " in row " + std::to_string(row + 1)
                       : std::string());
        }
    }
};

// Reset: the form is empty and what is typed next is a new entry.
struct Reset : Command {
    Reset() = default;
    explicit Reset(Road r) : road(r) {}
    Road road =
        *rc::gen::element(Road::record, Road::reportAdd, Road::lookupAdd, Road::offlineEntry, Road::draft);
    void apply(Model& model) const override {
        auto& one = model.entries[road];
        one.typed.clear();
        one.openAttempts.clear();
        ++one.entry;
    }
    void run(const Model&, System& system) const override {
        auto& who = system.person(road);
        who.typed.clear();
        who.lastKey.clear();
        who.newEntry();
    }
    void show(std::ostream& os) const override { os << "reset the " << roadName(road); }
};

// What the person picks for a road's write: the value an edit writes, the
// record a delete takes, the column a card goes to, the approval's action.
std::string choiceFor(Road road) {
    switch (road) {
        case Road::bulkEdit:
            return *rc::gen::element<std::string>("Dee", "Eve");
        case Road::deleteRecord:
            return *rc::gen::element<std::string>("0", "1", "2");
        case Road::kanbanMove:
            return *rc::gen::elementOf(columns);
        case Road::approval:
            return *rc::gen::element<std::string>("approve", "reject");
        default:
            return "";
    }
}

// Submit, save, edit, delete, duplicate, move, act, comment: sent (again,
// after what the screen said).
struct Send : Command {
    Send() = default;
    Send(Road r, Fault f, std::string c = "") : road(r), fault(f), choice(std::move(c)) {}
    // What a person sends next: often the last send again (a retry, or the
    // same road with another change), else any road they can send on.
    explicit Send(const Model& model) : road(pick(model)) {
        if (model.lastSent && model.lastSent->first == road && *rc::gen::inRange(0, 2) == 0)
            choice = model.lastSent->second;
    }
    static Road pick(const Model& model) {
        // A person who commented may delete a comment.
        if (model.lastSent && model.lastSent->first == Road::comment && !model.comments.empty() &&
            *rc::gen::inRange(0, 3) == 0)
            return Road::commentDelete;
        if (model.lastSent && *rc::gen::inRange(0, 3) == 0) return model.lastSent->first;
        if (model.lastTyped && !model.entries.at(*model.lastTyped).typed.empty() &&
            *rc::gen::inRange(0, 2) == 0)
            return *model.lastTyped;
        // A person who changed the record on its edit screen saves it.
        if (model.fieldScreen != model.fieldRecord && *rc::gen::inRange(0, 2) == 0) return Road::recordEdit;
        std::vector<Road> open;
        for (auto one : roads)
            if (!isTyped(one) || !model.entries.at(one).typed.empty()) open.push_back(one);
        return *rc::gen::elementOf(open);
    }
    Road road = *rc::gen::elementOf(std::vector<Road>(std::begin(roads), std::end(roads)));
    Fault fault = *rc::gen::element(Fault::pass, Fault::refused, Fault::stalled, Fault::late, Fault::twice,
                                    Fault::garbled, Fault::timedOut, Fault::madeThenGarbled, Fault::held);
    std::string choice = choiceFor(road);

    // The comment a delete asks for: the one still shown after "may
    // already be made", else the first.
    static int commentTarget(const Model& model) {
        return model.commentDeleteShown ? *model.commentDeleteShown : model.comments.front().first;
    }
    // What the write writes, as the person asks it: its attempt's name.
    std::string write(const Model& model) const {
        const std::string name = std::string(roadName(road)) + ":";
        switch (road) {
            case Road::kanbanMove:
                return name + model.kanbanShown + ">" + choice;
            case Road::commentDelete:
                return name + std::to_string(commentTarget(model));
            case Road::recordEdit:
                return name + model.fieldScreen.text();
            default:
                return name + choice;
        }
    }

    void checkPreconditions(const Model& model) const override {
        if (isTyped(road)) RC_PRE(!model.entries.at(road).typed.empty());
        if (fault == Fault::held) RC_PRE(holdable(road));
        switch (road) {
            case Road::deleteRecord: {
                const int which = std::stoi(choice);
                RC_PRE(!model.deleted[which] || model.attempts.open.count(write(model)) > 0);
                break;
            }
            case Road::kanbanMove:
                RC_PRE(choice != model.kanbanShown);
                break;
            case Road::approval:
                RC_PRE(!model.approvalDone);
                break;
            case Road::commentDelete:
                RC_PRE(model.commentDeleteShown || !model.comments.empty());
                break;
            default:
                break;
        }
    }

    // What the store does with a write reaching it for the first time: made
    // or refused.
    bool effect(Model& model, const Sent& sent) const {
        switch (road) {
            case Road::recordEdit:
            case Road::bulkEdit:
                return editEffect(model, sent);
            case Road::deleteRecord:
                model.deleted[std::stoi(choice)] = true;
                return true;
            case Road::duplicate:
                ++model.copies;
                return true;
            case Road::kanbanMove:
                model.kanbanColumn = choice;
                return true;
            case Road::approval:
                // One action per task: a later one is "already acted on".
                if (!model.approvalHistory.empty()) return false;
                model.approvalHistory.push_back(choice == "approve" ? int(ApprovalStatus::approve)
                                                                    : int(ApprovalStatus::reject));
                return true;
            case Road::commentDelete: {
                const int target = std::stoi(sent.value);
                auto& comments = model.comments;
                const auto at = std::find_if(comments.begin(), comments.end(),
                                             [&](const auto& c) { return c.first == target; });
                if (at != comments.end()) comments.erase(at);
                return true;
            }
            case Road::customAction:
                return true;
            case Road::transition:
                // The sample backend takes no transition.
                return false;
            default:
                return true;
        }
    }

    // The told answer and the model's change of one send.
    Told step(Model& model) const {
        model.lastSent = {road, choice};
        if (isTyped(road)) {
            auto& one = model.entries[road];
            const Sent sent{road,      one.entry, ++model.turns,
                            one.typed, one.typed, one.attemptFor(one.typed, road, model.attemptCount)};
            one.lastAttempt = sent.attempt;
            model.sendAttempts[callOf(road)].push_back(sent.attempt);
            if (reaches(fault)) {
                // A retry of a comment made is answered from what was kept;
                // an entry's later send is an edit of what it made.
                if (road == Road::comment && !model.made.count(sent.attempt))
                    model.comments.emplace_back(sent.attempt, sent.value);
                if (road != Road::comment) one.held[sent.entry] = sent.value;
                model.made.insert(sent.attempt);
            }
            if (fault == Fault::late) model.late.push_back(sent);
            if (!answered(fault)) one.unknown.insert(sent.attempt);
            if (answered(fault)) one.settle(sent, fault != Fault::refused);
            if (fault == Fault::pass || fault == Fault::twice) one.saved(road);
            return fault == Fault::pass || fault == Fault::twice ? Told::saved
                   : fault == Fault::refused                     ? Told::refused
                                                                 : Told::mayBeSaved;
        }
        const auto what = write(model);
        const std::string target =
            road == Road::commentDelete ? std::to_string(commentTarget(model)) : choice;
        const Sent sent{road,
                        0,
                        ++model.turns,
                        what,
                        target,
                        model.attempts.of(what, model.attemptCount),
                        model.fieldScreen};
        // A held request reaches the service when it is let go.
        if (fault == Fault::held) {
            model.held.push_back(sent);
        } else {
            model.sendAttempts[callOf(road)].push_back(sent.attempt);
        }
        bool made = model.made.count(sent.attempt) > 0;
        if (reaches(fault) && !made) {
            made = effect(model, sent);
            if (made) model.made.insert(sent.attempt);
        }
        if (fault == Fault::late) model.late.push_back(sent);
        // A refusal says the retry was not made, whatever an earlier send did.
        model.attempts.settle(what, sent.attempt, fault, made && fault != Fault::refused,
                              reaches(fault) && refusedAsWritten(model, sent));
        const Told told = fault == Fault::refused ? Told::refused
                          : !answered(fault)      ? Told::mayBeSaved
                          : made                  ? Told::saved
                                                  : Told::refused;
        // What the screens show next.
        if (road == Road::kanbanMove && told == Told::saved) model.kanbanShown = choice;
        if (road == Road::approval && told == Told::saved) model.approvalDone = true;
        if (road == Road::commentDelete) {
            if (told == Told::mayBeSaved) {
                model.commentDeleteShown = std::stoi(sent.value);
            } else {
                model.commentDeleteShown.reset();
            }
        }
        return told;
    }

    void apply(Model& model) const override { (void)step(model); }
    void run(const Model& before, System& system) const override {
        Model after = before;
        const Told want = step(after);
        const Told told = system.send(road, fault, choice);
        if (told != want)
            RC_FAIL(std::string(roadName(road)) + " told \"" + toldName(told) + "\", the model \"" +
                    toldName(want) + "\"");
        expectStored(after, system);
    }
    void show(std::ostream& os) const override {
        os << "send the " << roadName(road);
        if (!choice.empty()) os << " (" << choice << ")";
        os << ", " << faultName(fault);
    }
};

// The every-field record deleted from another screen, its edit screen left open.
struct DeleteElsewhere : Send {
    DeleteElsewhere()
        : Send(Road::deleteRecord,
               *rc::gen::element(Fault::pass, Fault::late, Fault::twice, Fault::timedOut, Fault::garbled),
               "2") {}
};

// The answers held on the way come, after whatever the person did meanwhile.
struct Release : Command {
    void checkPreconditions(const Model& model) const override {
        RC_PRE(!model.late.empty() || !model.held.empty());
    }
    void apply(Model& model) const override {
        // The held requests first, the newest first: each made unless its
        // attempt was made before (a retry reached the store).
        for (auto at = model.held.rbegin(); at != model.held.rend(); ++at) {
            model.sendAttempts[callOf(at->road)].push_back(at->attempt);
            bool made = model.made.count(at->attempt) > 0;
            if (!made) {
                made = editEffect(model, *at);
                if (made) model.made.insert(at->attempt);
            }
            model.attempts.settleLate(at->write, at->attempt, made || refusedAsWritten(model, *at));
        }
        model.held.clear();
        for (const auto& sent : model.late) {
            const bool made = model.made.count(sent.attempt) > 0;
            if (sent.road == Road::comment) {
                if (made) model.entries[sent.road].settle(sent, true);
                continue;
            }
            if (isTyped(sent.road)) {
                auto& one = model.entries[sent.road];
                // Taken by the form only while it is the entry's latest send.
                if (sent.entry == one.entry && sent.attempt == one.lastAttempt && made) {
                    one.settle(sent, true);
                    one.saved(sent.road);
                }
                continue;
            }
            model.attempts.settleLate(sent.write, sent.attempt, made || refusedAsWritten(model, sent));
            if (sent.road == Road::approval && made) model.approvalDone = true;
        }
        // The comments are read again.
        if (std::any_of(model.late.begin(), model.late.end(),
                        [](const Sent& s) { return s.road == Road::commentDelete; }))
            model.commentDeleteShown.reset();
        model.late.clear();
    }
    void run(const Model& before, System& system) const override {
        system.release();
        Model after = before;
        apply(after);
        expectStored(after, system);
    }
    void show(std::ostream& os) const override { os << "the late answers come"; }
};

// Back out of a road's screen, and into it again.
struct GoBack : Command {
    GoBack() = default;
    explicit GoBack(Road r) : road(r) {}
    Road road = *rc::gen::elementOf(std::vector<Road>(std::begin(roads), std::end(roads)));
    void apply(Model& model) const override {
        if (isTyped(road)) {
            auto& one = model.entries[road];
            one.typed.clear();
            if (makesEntry(road)) one.openAttempts.clear();
            ++one.entry;
        }
        if (road == Road::kanbanMove) model.kanbanShown = model.kanbanColumn;
        if (road == Road::recordEdit && !model.deleted[2]) model.fieldScreen = model.fieldRecord;
        if (road == Road::comment || road == Road::commentDelete) model.commentDeleteShown.reset();
    }
    void run(const Model& before, System& system) const override {
        system.goBack(road);
        Model after = before;
        apply(after);
        expectStored(after, system);
    }
    void show(std::ostream& os) const override {
        os << "go back from the " << roadName(road) << ", and come back";
    }
};

// The process is killed and started again: the screens start empty.
struct Restart : Command {
    void checkPreconditions(const Model& model) const override { RC_PRE(model.turns > model.restartedAt); }
    void apply(Model& model) const override {
        model.restartedAt = model.turns;
        model.late.clear();
        model.held.clear();
        model.attempts.open.clear();
        for (auto& [road, one] : model.entries) {
            one.typed.clear();
            one.openAttempts.clear();
            ++one.entry;
        }
        model.kanbanShown = model.kanbanColumn;
        model.commentDeleteShown.reset();
        if (!model.deleted[2]) model.fieldScreen = model.fieldRecord;
    }
    void run(const Model& before, System& system) const override {
        system.restart();
        Model after = before;
        apply(after);
        expectStored(after, system);
    }
    void show(std::ostream& os) const override { os << "kill and start again"; }
};

// --- The run -------------------------------------------------------------------

class WriteTrial : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
    }
    void TearDown() override {
        ServiceLocator::reset();
        ServiceLocator::setDefaultBackendFolders({}, {});
        fs::remove_all(folder("seeded"));
        fs::remove_all(folder("apps"));
        RuntimeFixture::TearDown();
    }
    // The sample application with a report over the every-field form, whose
    // record the record edit changes and another screen deletes.
    fs::path apps() {
        const auto copy = folder("apps");
        if (fs::exists(copy)) return copy;
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", copy, fs::copy_options::recursive);
        std::ofstream(copy / "apps/plexora_demo/field_catalog/reports/Every_Field_Records.json")
            << R"({"linkName": "Every_Field_Records", "displayName": "Every Field Records", "form": "every_field",)"
            << R"( "columns": [{"linkName": "customer_name", "displayName": "Customer name", "type": 0}]})";
        return copy;
    }
    Form formOf(const char* app, const char* link) {
        const Component component(Application::minimal("plexora_demo", app), link, link, ComponentType::form,
                                  false, {}, std::nullopt, std::nullopt, std::nullopt);
        std::optional<std::string> definition;
        {
            // Its stores open off this thread: it is gone before their folder goes.
            LocalBackend backend(apps(), folder("form"));
            definition = backend.formDefinition(component);
        }
        auto form = FormDocument::parse(*definition);
        EXPECT_TRUE(form);
        fs::remove_all(folder("form"));
        return *form;
    }
    Form workOrder() { return formOf("field_service", "Add_Work_Order"); }
    // Its required drawing is none of the trial's values: the screen hides it.
    Form everyField() {
        Form form = formOf("field_catalog", "every_field");
        form.setField(form.getField("customer_signature")->updateAttributeIsHidden(true));
        return form;
    }
    Clock clockOf() {
        return Clock{[this](double seconds) { advance(seconds); }, [this] { settle(); }};
    }
    static fs::path folder(const std::string& name) {
        return fs::temp_directory_path() / ("plx-writetrial-" + name + "-" + std::to_string(::getpid()));
    }
};

using Commands = std::vector<std::shared_ptr<const Command>>;

constexpr std::uint64_t kWriteTrialSeed = 20270103;

TEST_F(WriteTrial, EveryWriteIsMadeOnceAsLastSentWhateverHappensToItsCalls) {
    const Form form = workOrder();
    const Form everyFieldForm = everyField();
    Figures figures;
    auto params = rc::detail::configuration().testParams;
    // A fixed number of sequences within the suite's budget, from a fixed seed unless RC_PARAMS
    // replays another.
    params.maxSuccess = 150;
    params.maxSize = 40;
    if (const char* given = std::getenv("RC_PARAMS"); !given || !std::strstr(given, "seed="))
        params.seed = plx_test::trialSeed(kWriteTrialSeed);
    std::cerr << "write trial: seed " << params.seed << " (RC_PARAMS=\"seed=" << params.seed
              << "\" replays it)\n";
    rc::detail::TestMetadata metadata;
    metadata.id = metadata.description = "write trial";
    const auto result = rc::detail::checkTestable(
        [&] {
            ++figures.sequences;
            System system(folder("run"), folder("seeded"), apps(), form, everyFieldForm, figures, clockOf());
            const Model model(system.facts());
            const auto commands = *rc::state::gen::commands(
                model,
                rc::state::gen::execOneOfWithArgs<Type, Send, Type, Send, Send, Send, EditField, EditField,
                                                  Reset, GoBack, Release, Restart, DeleteElsewhere>());
            figures.steps += static_cast<int>(commands.size());
            rc::state::runAll(commands, model, system);
        },
        metadata, params);
    rc::detail::printResultMessage(result, std::cerr);
    std::cerr << "\nwrite trial figures: roads " << std::size(roads) << ", sequences " << figures.sequences
              << ", steps " << figures.steps << ", restarts " << figures.restarts << "\n  faults:";
    for (const auto& [name, count] : figures.faults) std::cerr << ' ' << name << ' ' << count << ';';
    std::cerr << "\n  sends by road:";
    for (const auto& [name, count] : figures.roads) std::cerr << ' ' << name << ' ' << count << ';';
    std::cerr << "\n  the record's values removed:";
    for (const auto& [name, count] : figures.removals) std::cerr << ' ' << name << ' ' << count << ';';
    std::cerr << "\n  record edits sent after another screen deleted the record: " << figures.editsOfDeleted
              << "\n  requests that reached the store after a later one: " << figures.reordered << '\n';
    EXPECT_TRUE(result.template is<rc::detail::SuccessResult>());
}

// The shortest sequences the trial found failing, and each road's own
// (late, then corrected or Reset, then sent again), kept as cases.
TEST_F(WriteTrial, KeptSequencesHoldWhatWasLastSentOnce) {
    const Form form = workOrder();
    const Form everyFieldForm = everyField();
    Figures figures;
    auto type = [](Road road, const char* value) { return std::make_shared<const Type>(road, value); };
    auto send = [](Road road, Fault fault, std::string choice = "") {
        return std::make_shared<const Send>(road, fault, std::move(choice));
    };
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
        {"a comment made, its answer lost to the core's time-out, deleted, then sent again is told saved and "
         "not made again",
         {type(Road::comment, "Cy"), send(Road::comment, Fault::timedOut),
          send(Road::commentDelete, Fault::pass), send(Road::comment, Fault::twice)}},
        {"a comment answered late, deleted with its answer lost, then sent again is told saved and not made "
         "again",
         {type(Road::comment, "Ann"), send(Road::comment, Fault::late),
          send(Road::commentDelete, Fault::timedOut), send(Road::comment, Fault::twice)}},
        {"a comment delete answered late and asked again deletes one comment",
         {type(Road::comment, "Ann"), send(Road::comment, Fault::pass), type(Road::comment, "Bo"),
          send(Road::comment, Fault::pass), send(Road::commentDelete, Fault::late),
          send(Road::commentDelete, Fault::pass), release}},
        {"a comment delete made with its answer lost, asked again after a late add's answer came, may "
         "already be made",
         {type(Road::comment, "Bo"), send(Road::comment, Fault::late),
          send(Road::commentDelete, Fault::timedOut), release, send(Road::commentDelete, Fault::late)}},
    };
    for (auto road : {Road::record, Road::reportAdd, Road::lookupAdd, Road::offlineEntry, Road::draft}) {
        const std::string name = roadName(road);
        cases.push_back({name + ": late, corrected, sent again",
                         {type(road, "Ann"), send(road, Fault::late), type(road, "Bo"),
                          send(road, Fault::pass), release}});
        cases.push_back({name + ": made, the core's time-out, sent again",
                         {type(road, "Ann"), send(road, Fault::timedOut), send(road, Fault::pass)}});
        cases.push_back({name + ": made, garbled, sent again",
                         {type(road, "Ann"), send(road, Fault::madeThenGarbled), send(road, Fault::pass)}});
        cases.push_back(
            {name + ": lost, corrected, sent again, the first answered last",
             {type(road, "Ann"), send(road, Fault::late), type(road, "Bo"), send(road, Fault::stalled),
              type(road, "Ann"), send(road, Fault::stalled), release}});
        cases.push_back({name + ": lost, Reset, a new entry sent",
                         {type(road, "Ann"), send(road, Fault::stalled), std::make_shared<const Reset>(road),
                          type(road, "Bo"), send(road, Fault::pass)}});
        cases.push_back({name + ": answered twice, then killed with one on its way",
                         {type(road, "Ann"), send(road, Fault::twice), type(road, "Cy"),
                          send(road, Fault::late), restart, type(road, "Cy"), send(road, Fault::pass)}});
    }
    auto edit = [](FieldEdit kind, std::string value = "", int row = 0) {
        return std::make_shared<const EditField>(kind, std::move(value), row);
    };
    cases.push_back(
        {"record edit: a row deleted, a cell emptied, a part and a choice cleared, saved, "
         "then the screen opened again",
         {edit(FieldEdit::deleteRow, "", 0), edit(FieldEdit::cell, "", 0), edit(FieldEdit::last),
          edit(FieldEdit::priority), edit(FieldEdit::condition, "", 0), send(Road::recordEdit, Fault::pass),
          std::make_shared<const GoBack>(Road::recordEdit), edit(FieldEdit::city),
          send(Road::recordEdit, Fault::pass)}});
    cases.push_back({"record edit: late, a row deleted and sent again, the first answered last",
                     {edit(FieldEdit::jobTitle, "Welder"), send(Road::recordEdit, Fault::late),
                      edit(FieldEdit::deleteRow, "", 1), send(Road::recordEdit, Fault::pass), release}});
    cases.push_back({"record edit: a row added, made with the core's time-out, then removed and sent",
                     {edit(FieldEdit::addRow, "Hose"), send(Road::recordEdit, Fault::timedOut),
                      edit(FieldEdit::deleteRow, "", 2), send(Road::recordEdit, Fault::pass)}});
    cases.push_back({"record edit: the first request held, a row deleted and saved, then the first arrives",
                     {edit(FieldEdit::jobTitle, "Welder"), send(Road::recordEdit, Fault::held),
                      edit(FieldEdit::deleteRow, "", 0), send(Road::recordEdit, Fault::pass), release}});
    cases.push_back(
        {"record edit: two requests held, each arriving after the one asked after it",
         {edit(FieldEdit::priority), send(Road::recordEdit, Fault::held), edit(FieldEdit::priority, "low"),
          send(Road::recordEdit, Fault::held), release, send(Road::recordEdit, Fault::pass)}});
    cases.push_back(
        {"bulk edit: the first request held, another value saved, then the first arrives",
         {send(Road::bulkEdit, Fault::held, "Dee"), send(Road::bulkEdit, Fault::pass, "Eve"), release}});
    cases.push_back({"record edit: the record deleted on another screen, then the open edit sent",
                     {edit(FieldEdit::first, "Bo"), send(Road::deleteRecord, Fault::pass, "2"),
                      send(Road::recordEdit, Fault::pass), send(Road::recordEdit, Fault::late), release}});
    // The customer's name is required: with both its parts cleared the store refuses the edit,
    // however its answer comes, and takes it once a part is given again.
    for (auto fault : {Fault::pass, Fault::twice, Fault::late, Fault::madeThenGarbled}) {
        Commands cleared = {edit(FieldEdit::first, ""), edit(FieldEdit::last, ""),
                            send(Road::recordEdit, fault)};
        if (fault == Fault::late) cleared.push_back(release);
        cleared.push_back(edit(FieldEdit::last, "Lee"));
        cleared.push_back(send(Road::recordEdit, Fault::pass));
        cases.push_back({std::string("record edit: both name parts cleared, ") + faultName(fault) +
                             ", then a part given and sent again",
                         cleared});
    }
    cases.push_back({"record edit: both name parts cleared, the request held and let go, then sent again",
                     {edit(FieldEdit::first, ""), edit(FieldEdit::last, ""),
                      send(Road::recordEdit, Fault::held), release, send(Road::recordEdit, Fault::twice)}});
    cases.push_back(
        {"record edit: both name parts cleared, stalled, refused as written, then sent again",
         {edit(FieldEdit::last, ""), edit(FieldEdit::first, ""), send(Road::recordEdit, Fault::stalled),
          send(Road::recordEdit, Fault::twice), send(Road::recordEdit, Fault::garbled)}});
    for (auto fault : {Fault::late, Fault::stalled, Fault::timedOut, Fault::garbled}) {
        Commands again = {edit(FieldEdit::visits, "7"), send(Road::recordEdit, fault),
                          send(Road::recordEdit, Fault::pass)};
        Commands other = {edit(FieldEdit::visits, "7"), send(Road::recordEdit, fault),
                          edit(FieldEdit::visits), send(Road::recordEdit, Fault::pass)};
        if (fault == Fault::late) {
            again.push_back(release);
            other.push_back(release);
        }
        cases.push_back({std::string("record edit: ") + faultName(fault) + ", asked again", again});
        cases.push_back(
            {std::string("record edit: ") + faultName(fault) + ", a value removed and asked", other});
    }
    const std::vector<std::pair<Road, std::vector<std::string>>> changes = {
        {Road::bulkEdit, {"Dee", "Eve"}},
        {Road::deleteRecord, {"0", "1"}},
        {Road::duplicate, {"", ""}},
        {Road::kanbanMove, {"In Progress", "On Hold"}},
        {Road::approval, {"approve", "reject"}},
        {Road::customAction, {"", ""}},
        {Road::transition, {"", ""}},
    };
    for (const auto& [road, choices] : changes) {
        const std::string name = roadName(road);
        for (auto fault :
             {Fault::late, Fault::stalled, Fault::timedOut, Fault::garbled, Fault::madeThenGarbled}) {
            Commands again = {send(road, fault, choices[0]), send(road, Fault::pass, choices[0])};
            Commands other = {send(road, fault, choices[0]), send(road, Fault::pass, choices[1])};
            if (fault == Fault::late) {
                again.push_back(release);
                other.push_back(release);
            }
            cases.push_back({name + ": " + faultName(fault) + ", asked again", again});
            cases.push_back({name + ": " + faultName(fault) + ", another change asked", other});
        }
    }
    for (const auto& [name, commands] : cases) {
        SCOPED_TRACE(name);
        try {
            System system(folder("kept"), folder("seeded"), apps(), form, everyFieldForm, figures, clockOf());
            const Model model(system.facts());
            rc::state::runAll(commands, model, system);
        } catch (const rc::detail::CaseResult& result) {
            ADD_FAILURE() << result.description;
        }
    }
}

}  // namespace writetrial
