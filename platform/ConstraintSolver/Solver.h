#pragma once
// An incremental solver for linear equalities and inequalities over real
// variables (the Cassowary method): each constraint is either required or
// preferred at a priority below `required`. A preferred constraint that
// cannot hold leaves an error, and errors are compared priority by priority:
// any error at a higher priority outweighs every error below it, however
// many. Constraints come and go one at a time and constants change in
// place; each change starts from the last solution (primal simplex after an
// addition or removal, dual simplex after a changed constant), so a small
// change costs little however large the system.
//
// Nothing here knows about views: callers keep their own map from their
// items to variables and to constraint handles.

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ConstraintSolver {

// Priorities at or above this are required.
inline constexpr double required = 1000;

enum class Relation : uint8_t { lessThanOrEqual, equal, greaterThanOrEqual };

struct Variable {
    static constexpr uint32_t invalidId = UINT32_MAX;
    uint32_t id = invalidId;
    bool isValid() const { return id != invalidId; }
    bool operator==(const Variable&) const = default;
};

struct Constraint {
    static constexpr uint32_t invalidId = UINT32_MAX;
    uint32_t id = invalidId;
    bool isValid() const { return id != invalidId; }
    bool operator==(const Constraint&) const = default;
};

struct Term {
    Variable variable;
    double coefficient = 1;
};

// Σ coefficient × variable + constant; a constraint reads `expression relation 0`.
struct Expression {
    // In place for the few terms a constraint between two items takes (two
    // per item, more across views): layout makes thousands of them a screen.
    boost::container::small_vector<Term, 8> terms;
    double constant = 0;

    Expression() = default;
    explicit Expression(double c) : constant(c) {}
    // In the header: layout adds terms by the hundred thousand a screen.
    Expression& add(Variable variable, double coefficient = 1) {
        terms.push_back({variable, coefficient});
        return *this;
    }
    Expression& add(double value) {
        constant += value;
        return *this;
    }
};

// The required constraints that a refused change cannot hold together with.
struct Conflict {
    std::vector<Constraint> with;
};

// Either a constraint handle or the conflict that kept it out.
struct AddResult {
    Constraint constraint;
    std::optional<Conflict> conflict;
    explicit operator bool() const { return constraint.isValid(); }
};

class Solver {
public:
    Solver();
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    Variable makeVariable();
    // The variable must no longer appear in any constraint.
    void releaseVariable(Variable variable);
    double value(Variable variable) const;

    // Adds `expression relation 0`. A required constraint that cannot hold
    // with the required constraints already in is left out; the result names
    // them. Preferred constraints always go in.
    AddResult add(const Expression& expression, Relation relation, double priority = required);
    void remove(Constraint constraint);
    bool contains(Constraint constraint) const;
    // Replaces the expression's constant, re-solving from the last solution.
    // A required constraint that would no longer fit keeps its old constant
    // and the conflict is returned.
    std::optional<Conflict> setConstant(Constraint constraint, double constant);
    double constant(Constraint constraint) const;
    double priority(Constraint constraint) const;

    // A variable steered from outside: `variable == value` at the priority,
    // the value changed by suggestValue.
    void addEditVariable(Variable variable, double priority);
    void removeEditVariable(Variable variable);
    bool hasEditVariable(Variable variable) const;
    std::optional<Conflict> suggestValue(Variable variable, double value);

    // The variables whose value moved since the last call, in id order.
    std::vector<Variable> takeChanges();

    size_t constraintCount() const;
    size_t rowCount() const;

    // The room ended solvers leave for the next ones on this thread (a
    // screenful of them), filled now to what a row's solver takes and
    // touched: solvers made later take no fresh memory until they outgrow it.
    static void keepRoom();

    // --- Scripts ---------------------------------------------------------
    // What a solver was asked from its start and what it answered, with the
    // state that left it in. The answers and the state follow from the calls
    // alone, so a solver asked the same calls again may answer from the
    // script and take its state instead of solving.
    struct Script;
    // From a fresh solver on: each call is checked against the scripts
    // (which need not be alike). While some script made the same calls, the
    // solver answers what it answered and solves nothing; at the first call
    // none made, the calls so far are made for real and what follows is
    // solved as ever. Every call is recorded meanwhile.
    void follow(std::vector<std::shared_ptr<const Script>> scripts);
    // Ends following. `followed`: a script was followed to its end, and the
    // solver now stands where it left it. Otherwise `script` is what was
    // recorded (null when there was too much of it to keep).
    struct FollowResult {
        std::shared_ptr<const Script> script;
        bool followed = false;
        size_t calls = 0;  // made while following
    };
    FollowResult finishFollowing();
    // While following: the calls so far are the structure a caller asks
    // alike whatever it holds, and the calls from here on may part (the
    // sizes it hands in last). The state here is kept with the recording,
    // so that a solver parting from it here or later starts from that
    // state instead of making every call before it again.
    void markResumePoint();
    // The room a script takes.
    static size_t bytes(const Script& script);

private:
    struct State;
    struct SpareStates;
    struct Follow;
    struct Step;
    static SpareStates& spareStates();
    // Ended states' room serves the next solver.
    static std::unique_ptr<State> spareOrNew();
    static void giveBack(std::unique_ptr<State> state);
    // Following: the kept step this call repeats, or null (the call is then
    // made for real and recorded through `record`).
    const Step* repeated(const Step& step, const Term* terms) const;
    void record(Step step, const Term* terms, const uint32_t* ids, uint32_t idCount) const;
    void leaveScripts() const;
    double ask(uint8_t op, uint32_t id, double (*now)(const State&, uint32_t)) const;
    bool repeats(uint8_t op, uint32_t id, double priority) const;
    void made(uint8_t op, uint32_t id, double priority) const;
    void replay(const Step& step, const Script& script);
    AddResult addNow(const Expression& expression, Relation relation, double priority);
    void removeNow(Constraint constraint);
    std::optional<Conflict> setConstantNow(Constraint constraint, double constant);
    void addEditVariableNow(Variable variable, double priority);
    void removeEditVariableNow(Variable variable);
    std::optional<Conflict> suggestValueNow(Variable variable, double value);
    std::vector<Variable> takeChangesNow();
    void releaseVariableNow(Variable variable);
    std::optional<Conflict> changeConstant(bool suggested, uint32_t id, double value);
    // The state, unless a script followed to its end left it where its own
    // ends (m_borrowed), read there until the first change copies it.
    State& own();
    const State& seen() const;
    std::unique_ptr<State> m_state;
    std::shared_ptr<const Script> m_borrowed;
    // A query while following is checked and recorded too.
    mutable std::unique_ptr<Follow> m_follow;
};

}  // namespace ConstraintSolver
