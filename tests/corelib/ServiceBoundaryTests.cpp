// Every call into the core's services, asked the way callers ask it (each
// interface's shared()), under each fault the fault service makes: it fails,
// stalls, answers twice, answers late, answers garbage or answers empty.
// The calls are the fault service's own list, so a new call is tried as soon
// as it exists. Whatever the fault, a call answers once, on the main thread;
// a stalled or late one with the time-out's error, and a late write with its
// real answer after that. No call is left waiting.
//
// PLX_CALL_TABLE=FILE writes the table of calls x faults (one row a call, the
// outcome under each fault) to FILE.

#include "BuildPaths.h"
#include "support/CallProbes.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

namespace {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;

constexpr Foundation::TimeInterval timeout = 5;

// A network that answers every request with an empty success.
class AnsweringClient final : public NetworkClient {
public:
    void send(const NetworkRequest&, Completion completion) override { completion(NetworkResponse{}); }
};

std::string timedOutWords() {
    return callguard::timedOutError()->localizedDescription();
}

class ServiceBoundaryTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        m_data = fs::temp_directory_path() / ("plx-boundary-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        ServiceLocator::setBackend(
            std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data));
        ServiceLocator::setRequestTimeout(timeout);
        NetworkClient::setShared(std::make_shared<AnsweringClient>());
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        core.reset();
        NetworkClient::setShared(nullptr);
        ServiceLocator::reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    // Asks the probe under the fault and reads what came back, in order:
    // "value", the time-out, or "error"; "off the main thread" when an
    // answer came elsewhere.
    std::vector<std::string> answersUnder(const faults::CallProbe& probe, const std::string& fault) {
        const auto name = probe.call;
        if (fault == "fail") core->set(name, Fault::fail);
        if (fault == "stall") core->set(name, Fault::stall);
        if (fault == "twice") core->set(name, Fault::twice);
        if (fault == "late") core->set(name, Fault::late);
        if (fault == "garbage") core->set(name, Fault::garbage);
        if (fault == "empty" && !probe.answerEmpty(*core, name)) return {"no empty value"};
        auto answers = std::make_shared<std::vector<std::string>>();
        const bool asked = probe.ask([answers](const std::string& error) {
            if (!Foundation::isMainThread()) answers->push_back("off the main thread");
            answers->push_back(error.empty() ? "value" : error == timedOutWords() ? "time-out" : "error");
        });
        settle();
        // A call that showed it moved (an upload's progress) waits one time-out more.
        advance(2 * timeout + 1);
        settle();
        core->releaseLate();
        settle();
        core->set(name, Fault::none);
        if (!asked) return {"no service"};
        return *answers;
    }

    std::unique_ptr<faults::FaultyCore> core;

private:
    fs::path m_data;
};

// What a call's answers under a fault come to, as the table reads.
std::string outcome(const std::vector<std::string>& answers) {
    if (answers.empty()) return "unanswered";
    std::string joined;
    for (const auto& answer : answers) joined += (joined.empty() ? "" : ", then ") + answer;
    return joined;
}

// Whether the answers are what the guard promises under the fault: one
// answer (two for a late write: the time-out, then its own).
bool expected(const std::string& fault, bool takesLate, const std::vector<std::string>& answers) {
    const auto read = outcome(answers);
    if (fault == "stall") return read == "time-out";
    if (fault == "fail" || fault == "garbage") return read == "error";
    if (fault == "empty") return read == "value";
    if (fault == "twice") return answers.size() == 1;
    if (fault == "late" && !takesLate) return read == "time-out";
    return answers.size() == 2 && answers.front() == "time-out" && answers.back() != "time-out";
}

TEST_F(ServiceBoundaryTest, EveryCallAnsweredLaterGoesThroughTheGuard) {
    std::set<std::string> guardedCalls;
    for (const auto& call : callguard::guardedCalls())
        guardedCalls.insert(std::string(call.interface) + "::" + call.method);
    std::set<std::string> answeredLater;
    for (const auto& probe : faults::callProbes()) {
        if (probe.answersLater) answeredLater.insert(probe.call);
    }
    EXPECT_EQ(guardedCalls, answeredLater);
    // And the fault service stands in front of every one of them.
    const auto everyCall = faults::FaultyCore::everyCall();
    for (const auto& call : answeredLater)
        EXPECT_NE(std::count(everyCall.begin(), everyCall.end(), call), 0) << call;
}

TEST_F(ServiceBoundaryTest, EveryCallUnderEveryFaultAnswersOnceOnTheMainThread) {
    const std::vector<std::string> faultNames = {"fail", "stall", "twice", "late", "garbage", "empty"};
    std::map<std::string, LateAnswer> late;
    for (const auto& call : callguard::guardedCalls())
        late[std::string(call.interface) + "::" + call.method] = call.late;
    // One row a call (its overloads together), one outcome a fault.
    std::map<std::string, std::map<std::string, std::set<std::string>>> table;
    std::map<std::string, std::map<std::string, int>> counts;
    for (const auto& probe : faults::callProbes()) {
        if (!probe.answersLater) continue;
        const bool takesLate = late[probe.call] == LateAnswer::taken;
        for (const auto& fault : faultNames) {
            SCOPED_TRACE(probe.call + " under " + fault);
            const auto answers = answersUnder(probe, fault);
            const auto read = outcome(answers);
            table[probe.call][fault].insert(read);
            ++counts[fault][read];
            if (read == "no empty value") continue;
            ASSERT_FALSE(answers.empty()) << "left waiting";
            EXPECT_EQ(std::count(answers.begin(), answers.end(), "off the main thread"), 0);
            EXPECT_TRUE(expected(fault, takesLate, answers)) << read;
        }
    }
    const char* tableFile = std::getenv("PLX_CALL_TABLE");
    if (!tableFile) return;
    std::ofstream out(tableFile);
    out << "call";
    for (const auto& fault : faultNames) out << "\t" << fault;
    out << "\n";
    for (const auto& [call, row] : table) {
        out << call;
        for (const auto& fault : faultNames) {
            std::string cell;
            for (const auto& read : row.at(fault)) cell += (cell.empty() ? "" : " / ") + read;
            out << "\t" << cell;
        }
        out << "\n";
    }
    out << "\ncounts (calls with overloads counted once per overload)\n";
    for (const auto& fault : faultNames) {
        out << fault << ":";
        for (const auto& [read, count] : counts[fault]) out << "  " << read << " " << count;
        out << "\n";
    }
}

}  // namespace
