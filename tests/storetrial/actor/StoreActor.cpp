// One actor of the store trial: a process of its own on a data folder other
// actors share, doing what it reads on standard input, one line a step,
// through the local backend's public calls, and saying on standard output
// what it was told, one line a step, flushed:
//
//   plx_store_actor SAMPLE_FOLDER DATA_FOLDER
//
// Steps ("N" is the step's number, said again before its answer):
//   N open REPORT            -> N count TOTAL          (the first open seeds)
//   N sort COLUMN            -> N rows COUNT           (the report's first page sorted by it)
//   N group COLUMN           -> N rows COUNT
//   N search COLUMN TEXT     -> N rows COUNT           (contains)
//   N board                  -> N columns COUNT
//   N submit TECHNICIAN      -> N record ID
//   N edit ID TECHNICIAN     -> N edited               (keyed as the edit screen keys it)
//   N bulk ID,ID TECHNICIAN  -> N edited [GONE,…]
//   N delete ID              -> N deleted
//   N move ID COLUMN         -> N moved
//   N comment ID TEXT        -> N comment
//   N offline TECHNICIAN     -> N kept                 (an offline entry)
//   N send                   -> N sent TECHNICIAN      (its oldest entry) or N sent none
//   N clock SECONDS          -> N clock                (the wall clock read that far ahead; negative: behind)
//   N pause MICROSECONDS     -> N paused               (the next step starts that much later)
//   N die MICROSECONDS       -> N dying                (SIGKILL from a thread of its own, that long after)
//   N exit MICROSECONDS      -> N exiting              (exit(0) from a thread of its own)
//   N quit                   -> (returns from main)
// A step refused says "N failed MESSAGE". Words are separated by one space;
// a technician or a comment is the rest of the line.
//
// The wall clock (what the library's clocks, and std::chrono::system_clock,
// read) is this program's own clock_gettime: the system's, shifted. A shift
// given in PLX_ACTOR_CLOCK_SHIFT (seconds) holds from the start.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/SearchableColumn.h"
#include "RIRavaRodidirov/WriteIdentity.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <dlfcn.h>
#include <sys/prctl.h>
#include <time.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<long long> clockShift{0};

}  // namespace

// Every caller in the process (the C++ clocks among them) reads the wall
// clock through here; monotonic clocks are left alone.
extern "C" int clock_gettime(clockid_t id, struct timespec* ts) {
    using Real = int (*)(clockid_t, struct timespec*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(id, ts);
    if (result == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) ts->tv_sec += clockShift.load();
    return result;
}

using namespace RIRavaRodidirov;

namespace {

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Kept for the process: the main thread may still read it while an exit from another thread runs.
const Component& workOrderForm() {
    static const auto& component = *new const Component(
        Application::minimal("plexora_demo", "field_service"), "Add_Work_Order", "Add Work Order",
        ComponentType::form, false, {}, std::nullopt, std::nullopt, std::nullopt);
    return component;
}

Reports::ReportInfo reportNamed(const std::string& linkName) {
    Reports::ReportInfo info;
    info.appOwner = "plexora_demo";
    info.appLinkName = "field_service";
    info.linkName = linkName;
    return info;
}

constexpr double answerWait = 120;

// The answer of a call that answers a handler, the main loop run until it comes.
template <class T, class Call>
std::optional<Result<T>> answered(Call&& call) {
    std::optional<Result<T>> answer;
    call([&](Result<T> result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, answerWait);
    return answer;
}

template <class T>
std::optional<Result<T>> settled(Promises::Promise<T> promise) {
    std::optional<Result<T>> answer;
    promise.then([&](const T& value) { answer.emplace(value); }).catch_([&](const Base::Error& error) {
        answer.emplace(Base::makeUnexpected(error));
    });
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, answerWait);
    return answer;
}

// An attempt's answer ends it, as the screens' keyed writes end theirs: the same change asked
// again later is a new attempt, under a key of its own.
template <class T>
void settle(const WriteIdentity& write, const std::string& key, const T& answer) {
    writeattempts::settle(write, key,
                          answer ? writeattempts::Outcome::made : writeattempts::Outcome::refused);
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

class Actor {
public:
    Actor(const char* sample, const char* data) : m_backend(sample, data) {}

    // The answer to one step, without its number.
    std::string step(const std::string& verb, const std::string& rest) {
        const auto words = split(rest, ' ');
        auto word = [&](std::size_t at) { return at < words.size() ? words[at] : std::string(); };
        // The text after the first `skip` words.
        auto after = [&](std::size_t skip) {
            std::size_t at = 0;
            for (std::size_t n = 0; n < skip && at != std::string::npos; ++n) {
                at = rest.find(' ', at);
                if (at != std::string::npos) ++at;
            }
            return at == std::string::npos ? std::string() : rest.substr(at);
        };
        if (verb == "open") return open(word(0));
        if (verb == "sort" || verb == "group") return ordered(word(0), verb == "group");
        if (verb == "search") return search(word(0), after(1));
        if (verb == "board") return board();
        if (verb == "submit") return submit(rest);
        if (verb == "edit") return edit({word(0)}, after(1));
        if (verb == "bulk") return edit(split(word(0), ','), after(1));
        if (verb == "delete") return remove(word(0));
        if (verb == "move") return move(word(0), after(1));
        if (verb == "comment") return comment(word(0), after(1));
        if (verb == "offline") return keepOffline(rest);
        if (verb == "send") return sendOldest();
        return "failed no such step: " + verb;
    }

private:
    static std::string failed(const Base::Error& error) { return "failed " + error->localizedDescription(); }
    static std::string noAnswer() { return "failed no answer"; }

    std::optional<Form> workOrder(const std::string& technician) {
        const auto definition = m_backend.formDefinition(workOrderForm());
        if (!definition) return std::nullopt;
        auto form = FormDocument::parse(*definition);
        if (!form) return std::nullopt;
        form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
        form->setField(form->getField("Problem")->setValueFor(TextFieldValue{"Seen by the store trial"}));
        return *form;
    }

    std::string open(const std::string& report) {
        auto count = answered<int>([&](auto handler) {
            m_backend.fetchTotalRecordsCount(reportNamed(report), {}, std::move(handler));
        });
        if (!count) return noAnswer();
        return *count ? "count " + std::to_string(**count) : failed(count->error());
    }

    std::string page(const Reports::ReportQueryItems& items) {
        ListReportAPIConfiguration configuration;
        configuration.fetchMode = {1, 50};
        configuration.moreInfo.queryItems = items;
        auto page = answered<ListReport>([&](auto handler) {
            m_backend.fetchListReport(reportNamed("All_Work_Orders"), configuration, std::move(handler),
                                      false);
        });
        if (!page) return noAnswer();
        return *page ? "rows " + std::to_string((*page)->records.size()) : failed(page->error());
    }

    std::string ordered(const std::string& column, bool grouped) {
        Reports::ReportQueryItems items;
        std::vector<Reports::SortableColumn> columns{Reports::SortableColumn(
            column, column, ColumnType(ColumnTypes::text), {}, {}, Reports::SortOrderType::ascending)};
        (grouped ? items.groupedColumns : items.sortedColumns) = columns;
        return page(items);
    }

    std::string search(const std::string& column, const std::string& text) {
        Reports::ReportQueryItems items;
        items.searchedColumns = std::vector<SearchableColumn>{SearchableColumn(
            column, column, {}, ColumnType(ColumnTypes::text), {},
            SearchCondition(searchOperator(Operators::contains), {ConditionValue(text, text)},
                            SearchCondition::ValueType::applied),
            std::nullopt, ColumnAccessType::standard)};
        return page(items);
    }

    std::string board() {
        auto shown = answered<Reports::KanbanReport>([&](auto handler) {
            m_backend.fetchKanbanReport(reportNamed("Work_Order_Board"), {std::nullopt, 1, 20, std::nullopt},
                                        std::move(handler));
        });
        if (!shown) return noAnswer();
        return *shown ? "columns " + std::to_string((*shown)->data.size()) : failed(shown->error());
    }

    std::string submit(const std::string& technician) {
        auto form = workOrder(technician);
        if (!form) return "failed the work order cannot be read";
        auto id = m_backend.submitRecord(*form);
        return id ? "record " + *id : failed(id.error());
    }

    // One record's edit, or a bulk edit of several, keyed as their screens key them.
    std::string edit(const std::vector<std::string>& ids, const std::string& technician) {
        auto form = workOrder(technician);
        if (!form) return "failed the work order cannot be read";
        const WriteIdentity write(ids.size() == 1 ? "update" : "bulk update", WriteBody{}.add(ids),
                                  WriteBody{technician});
        form->writeKey = writeattempts::keyFor(write);
        if (ids.size() == 1) {
            auto edited = m_backend.updateFormRecord(*form, ids.front());
            settle(write, *form->writeKey, edited);
            return edited ? std::string("edited") : failed(edited.error());
        }
        auto edited = m_backend.updateFormRecords(*form, "All_Work_Orders", ids);
        settle(write, *form->writeKey, edited);
        if (!edited) return failed(edited.error());
        std::string gone;
        for (const auto& id : *edited) gone += (gone.empty() ? "" : ",") + id;
        return gone.empty() ? "edited" : "edited " + gone;
    }

    std::string remove(const std::string& id) {
        const WriteIdentity write("delete", WriteBody{id}, {});
        const auto key = writeattempts::keyFor(write);
        auto answer = answered<Reports::DeleteResponse>([&](auto handler) {
            m_backend.deleteRecords({id}, reportNamed("All_Work_Orders"), std::move(handler), key);
        });
        if (!answer) return noAnswer();
        settle(write, key, *answer);
        return *answer ? "deleted" : failed(answer->error());
    }

    std::string move(const std::string& id, const std::string& column) {
        const WriteIdentity write("kanban move", WriteBody{id}, WriteBody{column});
        const auto key = writeattempts::keyFor(write);
        auto answer = answered<bool>([&](auto handler) {
            m_backend.updateKanbanRecord(reportNamed("Work_Order_Board"), id, "Status", column,
                                         std::move(handler), key);
        });
        if (!answer) return noAnswer();
        settle(write, key, *answer);
        if (!*answer) return failed(answer->error());
        return **answer ? "moved" : "failed not moved";
    }

    std::string comment(const std::string& id, const std::string& text) {
        const CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
        const WriteIdentity write("comment", WriteBody{id}, WriteBody{text});
        const auto key = writeattempts::keyFor(write);
        auto added = settled(m_backend.addComment(scope, id, text, std::nullopt, key));
        if (!added) return noAnswer();
        settle(write, key, *added);
        return *added ? "comment" : failed(added->error());
    }

    std::string keepOffline(const std::string& technician) {
        auto form = workOrder(technician);
        if (!form) return "failed the work order cannot be read";
        auto kept = settled(m_backend.submitForm(*form));
        if (!kept) return noAnswer();
        if (!*kept) return failed(kept->error());
        return (*kept)->failure() ? "failed refused" : "kept";
    }

    std::string sendOldest() {
        auto form = workOrder("");
        if (!form) return "failed the work order cannot be read";
        auto entries = m_backend.offlineEntries(*form);
        if (!entries) return failed(entries.error());
        if (entries->empty()) return "sent none";
        const auto& [entryID, entryForm] = entries->front();
        const auto typedValue = entryForm.getField("Technician")->getValue();
        const auto* typed = typedValue.as<TextFieldValue>();
        const std::string technician = typed ? typed->value : std::string();
        auto sent = settled(m_backend.submitFailedEntry(OfflineRecord{entryID}, entryForm));
        if (!sent) return noAnswer();
        if (!*sent) return failed(sent->error());
        return (*sent)->failure() ? "failed refused" : "sent " + technician;
    }

    LocalBackend m_backend;
};

// Ends the process from a thread of its own after a while, the main thread
// going on meanwhile.
void endFromAThread(long long micros, bool kill) {
    std::thread([micros, kill] {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        if (kill) std::raise(SIGKILL);
        std::exit(0);
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: plx_store_actor SAMPLE_FOLDER DATA_FOLDER\n", stderr);
        return 2;
    }
    // An actor outlives no trial that ends without ending it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (const char* shift = std::getenv("PLX_ACTOR_CLOCK_SHIFT")) clockShift = std::atoll(shift);
    Foundation::setMainThread();
    setNetworkAvailable(true);
    Actor actor(argv[1], argv[2]);
    say("ready");
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string number = line.substr(0, space);
        const std::string command = space == std::string::npos ? std::string() : line.substr(space + 1);
        const auto verbEnd = command.find(' ');
        const std::string verb = command.substr(0, verbEnd);
        const std::string rest = verbEnd == std::string::npos ? std::string() : command.substr(verbEnd + 1);
        if (verb == "quit") return 0;
        if (verb == "clock") {
            clockShift = std::atoll(rest.c_str());
            say(number + " clock");
        } else if (verb == "pause") {
            std::this_thread::sleep_for(std::chrono::microseconds(std::atoll(rest.c_str())));
            say(number + " paused");
        } else if (verb == "die" || verb == "exit") {
            endFromAThread(std::atoll(rest.c_str()), verb == "die");
            say(number + (verb == "die" ? " dying" : " exiting"));
        } else {
            // Each step is a task of the main loop, as a host's screens ask: an exit from another
            // thread waits for the one under way, and the loop runs none after it.
            std::optional<std::string> answer;
            Dispatch::DispatchQueue::main().async([&] { answer = actor.step(verb, rest); });
            Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, -1);
            say(number + " " + *answer);
        }
    }
    return 0;
}
