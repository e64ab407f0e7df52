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

private:
    struct State;
    struct SpareStates;
    static SpareStates& spareStates();
    std::unique_ptr<State> m_state;
};

}  // namespace ConstraintSolver
