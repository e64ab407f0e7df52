#pragma once
// A stand-in for the core's services that makes calls go wrong on purpose.
// Installed, it stands in front of every service the core can have
// installed (the sample ones by default) and passes every call through,
// except the calls a test names: those fail with an error, stall (never
// answer), answer twice (a call answered by a promise is sent on twice, so
// the service hears it twice), answer late (held until the test releases them,
// after the screen is gone), answer garbage (a value the test gives, or an
// answer the core could not read) or answer slowly (after `slowAnswerAfter`
// seconds on the clock; an upload reports its progress every
// `slowProgressEvery` seconds on the way) or are made and then answered with
// the core's own network time-out (the service did the write; its answer was
// lost on the way back), or a write's request is held on its way and sent on
// when the test says, after requests sent later (a network that reorders).
// Removed (destroyed), it puts the services back and drops what it held.
//
// Its wrappers are generated from the service interfaces
// (scripts/faulty-services.py), so every call of every interface goes
// through it; a call answered through its delegate (a form's scripts) goes
// through the plan too, its run's end standing for the answer; calls
// answered at once pass through and are counted.
//
// A call is named "Interface::method" (every overload of the method), or
// by its method alone (every interface's), or by a short name for a group:
// "fetchForm" (the form's first load, every way in), "submit" (every online
// submit and update), "saveDraft", "addRow" (a sub-form row's add script),
// "upload" (a field file), "offlineSubmit" (a new offline entry),
// "listReport", "kanbanReport" (a board's or a column's page), "count",
// "filterOptions", "delete", "duplicate", "customAction".

#include "Base/Error.h"
#include "Base/Expected.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace faults {

// `held`: a write's request is kept before it reaches the service, until
// releaseHeld sends it on (the caller meanwhile hears nothing, as with a
// stall); a call that is no write passes.
enum class Fault { none, fail, stall, twice, late, garbage, slow, madeThenTimedOut, madeThenGarbled, held };

// Past the core's time-out of 60 seconds, so that only a call that shows it
// is still moving is waited for.
constexpr double slowAnswerAfter = 150;
constexpr double slowProgressEvery = 10;

// Each kind of error the core answers with, one of each, named for traces.
struct ErrorKind {
    std::string name;
    Base::Error error;
};
std::vector<ErrorKind> coreErrorKinds();
// The core's own network time-out, as Fault::madeThenTimedOut answers.
Base::Error coreTimedOut();

class FaultyCore {
public:
    FaultyCore();
    ~FaultyCore();
    FaultyCore(const FaultyCore&) = delete;
    FaultyCore& operator=(const FaultyCore&) = delete;

    // What the named call does from now on (`error` for Fault::fail; the
    // core's "could not read" error when none is given).
    void set(const std::string& call, Fault fault, std::optional<Base::Error> error = std::nullopt);
    // Fault::garbage with this answer (a Result<T> of the call's type).
    template <class T>
    void answerWith(const std::string& call, Base::Expected<T, Base::Error> answer) {
        setGarbage(call, std::any(std::move(answer)));
    }
    // Fault::madeThenGarbled: the service makes the call, and the caller is
    // answered this instead (the core's "could not read" error when none).
    template <class T>
    void madeThenAnswerWith(const std::string& call, Base::Expected<T, Base::Error> answer) {
        setGarbage(call, std::any(std::move(answer)), Fault::madeThenGarbled);
    }
    // How often the named call was made.
    int calls(const std::string& call) const;
    // The write keys the named call carried, in the order it was made ("" for
    // a call without one).
    std::vector<std::string> keysSent(const std::string& call) const;
    // Every call the fault service stands in front of, "Interface::method".
    static std::vector<std::string> everyCall();
    // Those of them that write: each carries the key of its attempt (a
    // writeKey of its own, or the form it sends).
    static std::vector<std::string> writeCalls();
    // Those made since it was installed, in the same form.
    std::vector<std::string> callsMade() const;
    // How many answers of late calls are held (a call's answer is held once
    // its service has answered it).
    int lateAnswers() const;
    // Answers every held late call now.
    void releaseLate();
    // How many write requests are held on their way.
    int heldRequests() const;
    // Sends every held request on to its service, the last held first:
    // each reaches the store after those sent after it.
    void releaseHeld();

    struct State;

private:
    void setGarbage(const std::string& call, std::any answer, Fault fault = Fault::garbage);
    std::shared_ptr<State> m_state;
};

// The faults a screen's road is tried under, a row each in a test's table;
// "empty" answers the call's empty value, which only the test can name.
enum class Trial { fail, stall, late, garbage, empty };
const char* trialName(Trial trial);
// Plans the trial's fault for the call; `answerEmpty` plans Trial::empty.
void plan(FaultyCore& core, const std::string& call, Trial trial, const std::function<void()>& answerEmpty);

}  // namespace faults
