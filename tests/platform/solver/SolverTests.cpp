#include "ConstraintSolver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ConstraintSolver;

namespace {

// "Σ coefficient × variable  relation  rhs" at a priority; variables by index.
struct Given {
    std::vector<std::pair<int, double>> terms;
    Relation relation;
    double rhs;
    double priority = required;
};

Given eq(std::vector<std::pair<int, double>> terms, double rhs, double priority = required) {
    return {std::move(terms), Relation::equal, rhs, priority};
}
Given ge(std::vector<std::pair<int, double>> terms, double rhs, double priority = required) {
    return {std::move(terms), Relation::greaterThanOrEqual, rhs, priority};
}
Given le(std::vector<std::pair<int, double>> terms, double rhs, double priority = required) {
    return {std::move(terms), Relation::lessThanOrEqual, rhs, priority};
}

// A system built from the given rows, remembering each constraint's handle or refusal.
struct System {
    Solver solver;
    std::vector<Variable> vars;
    std::vector<Constraint> handles;
    std::vector<std::optional<Conflict>> refusals;

    explicit System(int count) {
        for (int i = 0; i < count; ++i) vars.push_back(solver.makeVariable());
    }
    Expression expression(const Given& given) const {
        Expression e(-given.rhs);
        for (auto [index, coefficient] : given.terms) e.add(vars[size_t(index)], coefficient);
        return e;
    }
    void add(const Given& given) {
        AddResult result = solver.add(expression(given), given.relation, given.priority);
        handles.push_back(result.constraint);
        refusals.push_back(result.conflict);
    }
    double operator[](int index) const { return solver.value(vars[size_t(index)]); }
};

struct Case {
    const char* name;
    int variables;
    std::vector<Given> constraints;
    std::vector<double> expected;
    // Refused constraint → the indices of the required constraints it names.
    std::vector<std::pair<int, std::vector<int>>> refused = {};
};

// Variables: x = 0, y = 1, z = 2 (or left, width, … as the case says).
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"equalities in a chain",
         3,
         {eq({{0, 1}}, 10), eq({{1, 1}, {0, -1}}, 5), eq({{2, 2}, {0, -1}, {1, -1}}, 0)},
         {10, 15, 12.5}},
        {"the higher priority wins", 1, {eq({{0, 1}}, 10, 750), eq({{0, 1}}, 20, 250)}, {10}},
        {"one higher error outweighs many lower ones",
         1,
         {eq({{0, 1}}, 0, 2), eq({{0, 1}}, 100, 1), eq({{0, 1}}, 100, 1), eq({{0, 1}}, 100, 1),
          eq({{0, 1}}, 100, 1), eq({{0, 1}}, 100, 1)},
         {0}},
        {"a required maximum clamps a preferred value",
         1,
         {ge({{0, 1}}, 10), le({{0, 1}}, 20), eq({{0, 1}}, 30, 500)},
         {20}},
        {"a required minimum clamps a preferred value",
         1,
         {ge({{0, 1}}, 10), le({{0, 1}}, 20), eq({{0, 1}}, 5, 500)},
         {10}},
        {"equal priorities: the larger error sum loses",
         1,
         {eq({{0, 1}}, 10, 500), eq({{0, 1}}, 20, 500), eq({{0, 1}}, 20, 500)},
         {20}},
        {"errors at a higher level are settled first",
         2,
         {ge({{0, 1}}, 50, 400), ge({{1, 1}}, 50, 500), eq({{0, 1}, {1, 1}}, 60)},
         {10, 50}},
        {"two boxes share a row",
         3,
         // left of a = 0, width of a and b = 2, b's left = 1; row 100 wide with a 10 gap
         {eq({{0, 1}}, 0), eq({{1, 1}, {0, -1}, {2, -1}}, 10), eq({{1, 1}, {2, 1}}, 100)},
         {0, 55, 45}},
        {"compression resistance beats a weaker stretch, hugging loses to it",
         2,
         {ge({{0, 1}}, 80, 750), le({{0, 1}}, 80, 250), eq({{0, 1}}, 10, 500),    // x: squeezed
          ge({{1, 1}}, 80, 750), le({{1, 1}}, 80, 250), eq({{1, 1}}, 300, 500)},  // y: stretched
         {80, 300}},
        {"centred with a preferred width and a minimum",
         2,
         // left = 0, width = 1: centre at 100, width 50 preferred, at least 20
         {eq({{0, 1}, {1, 0.5}}, 100), eq({{1, 1}}, 50, 750), ge({{1, 1}}, 20)},
         {75, 50}},
        {"a required equality against another is refused",
         1,
         {eq({{0, 1}}, 10), eq({{0, 1}}, 20)},
         {10},
         {{1, {0}}}},
        {"a required inequality against another is refused",
         1,
         {ge({{0, 1}}, 10), le({{0, 1}}, 5)},
         {10},
         {{1, {0}}}},
        {"a conflict through a chain names every link",
         3,
         {eq({{0, 1}}, 0), eq({{1, 1}, {0, -1}}, 10), eq({{2, 1}, {1, -1}}, 10), eq({{2, 1}}, 5)},
         {0, 10, 20},
         {{3, {0, 1, 2}}}},
        {"a redundant required equality that agrees is taken",
         2,
         {eq({{0, 1}}, 10), eq({{1, 1}, {0, -1}}, 0), eq({{1, 1}}, 10)},
         {10, 10}},
        {"preferred constraints never conflict", 1, {eq({{0, 1}}, 10), eq({{0, 1}}, 20, 999)}, {10}},
    };
    return all;
}

TEST(SolverTest, SystemsWithKnownSolutions) {
    for (const Case& c : cases()) {
        System system(c.variables);
        for (const Given& given : c.constraints) system.add(given);
        for (int i = 0; i < c.variables; ++i) {
            EXPECT_NEAR(system[i], c.expected[size_t(i)], 1e-9) << c.name << ", variable " << i;
        }
        for (size_t i = 0; i < c.constraints.size(); ++i) {
            auto refusal =
                std::find_if(c.refused.begin(), c.refused.end(), [&](auto& r) { return r.first == int(i); });
            if (refusal == c.refused.end()) {
                EXPECT_TRUE(system.handles[i].isValid()) << c.name << ": constraint " << i << " was refused";
                continue;
            }
            ASSERT_FALSE(system.handles[i].isValid()) << c.name << ": constraint " << i << " was taken";
            ASSERT_TRUE(system.refusals[i].has_value());
            std::vector<Constraint> expected;
            for (int index : refusal->second) expected.push_back(system.handles[size_t(index)]);
            EXPECT_EQ(system.refusals[i]->with, expected) << c.name;
        }
    }
}

// A row of boxes with gaps inside a container, as a form lays out fields.
struct Row {
    static constexpr int count = 40;
    System system{2 * count + 1};  // left_i, width_i, then the container width
    std::vector<Constraint> gaps;
    int left(int i) const { return 2 * i; }
    int width(int i) const { return 2 * i + 1; }
    int container() const { return 2 * count; }

    explicit Row(double containerWidth) {
        system.add(eq({{container(), 1}}, containerWidth));
        system.add(eq({{left(0), 1}}, 8));
        for (int i = 0; i < count; ++i) {
            system.add(ge({{width(i), 1}}, 10));
            // Each box its own priority, so that the room left over goes one way only.
            system.add(eq({{width(i), 1}}, 30, 100 + i));
            if (i > 0) {
                system.add(eq({{left(i), 1}, {left(i - 1), -1}, {width(i - 1), -1}}, 4));
                gaps.push_back(system.handles.back());
            }
        }
        system.add(le({{left(count - 1), 1}, {width(count - 1), 1}, {container(), -1}}, -8));
    }
};

TEST(SolverTest, ChangedConstantsGiveWhatAFreshSolveGives) {
    Row incremental(800);
    // Change a few gaps one at a time, then compare with a row built with them.
    const double changes[][2] = {{3, -12}, {17, -40}, {30, -1}, {3, -4}};
    for (const auto& change : changes) {
        EXPECT_FALSE(incremental.system.solver.setConstant(incremental.gaps[size_t(change[0])], change[1])
                         .has_value());
    }
    Row fresh(800);
    for (const auto& change : changes)
        fresh.system.solver.setConstant(fresh.gaps[size_t(change[0])], change[1]);
    for (int i = 0; i < 2 * Row::count + 1; ++i) {
        EXPECT_NEAR(incremental.system[i], fresh.system[i], 1e-9) << "variable " << i;
    }

    // The row is over-full (40 × 30 + gaps > 784): the last box ends 8 before
    // the edge, no box is below its minimum, and the widths give up what the
    // wider gaps took (36 and 3 points back from gaps 17 and 30).
    const int last = Row::count - 1;
    EXPECT_NEAR(incremental.system[incremental.left(last)] + incremental.system[incremental.width(last)], 792,
                1e-9);
    double widths = 0;
    for (int i = 0; i < Row::count; ++i) {
        EXPECT_GE(incremental.system[incremental.width(i)], 10 - 1e-9);
        widths += incremental.system[incremental.width(i)];
    }
    EXPECT_NEAR(widths, 792 - 8 - (39 * 4 + 36 - 3), 1e-9);
    EXPECT_NEAR(incremental.system[incremental.width(last)], 30, 1e-9)
        << "the highest priority keeps its width";
    EXPECT_NEAR(incremental.system[incremental.width(0)], 10, 1e-9) << "the lowest gives way first";
}

TEST(SolverTest, RemovingAConstraintLetsTheOthersTakeOver) {
    System system(1);
    system.add(eq({{0, 1}}, 10, 750));
    system.add(eq({{0, 1}}, 20, 250));
    system.add(ge({{0, 1}}, 0));
    EXPECT_EQ(system[0], 10);
    system.solver.remove(system.handles[0]);
    EXPECT_EQ(system[0], 20);
    system.add(eq({{0, 1}}, 30));
    EXPECT_EQ(system[0], 30);
    system.solver.remove(system.handles[3]);
    system.solver.remove(system.handles[1]);
    EXPECT_EQ(system.solver.constraintCount(), 1u);
    system.add(le({{0, 1}}, -5));
    EXPECT_FALSE(system.handles.back().isValid()) << "x ≥ 0 still holds";
    system.solver.remove(system.handles[2]);
    system.add(le({{0, 1}}, -5));
    EXPECT_TRUE(system.handles.back().isValid());
    EXPECT_EQ(system[0], -5) << "nothing else pulls, so the bound itself";
}

TEST(SolverTest, AChangedConstantThatCannotHoldIsRefusedAndKept) {
    System system(2);
    system.add(ge({{0, 1}}, 10));
    system.add(le({{0, 1}}, 20));
    system.add(eq({{1, 1}, {0, -1}}, 5));
    system.add(eq({{0, 1}}, 15, 500));
    ASSERT_EQ(system[1], 20);

    auto conflict = system.solver.setConstant(system.handles[1], -5);  // x ≤ 5
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->with, std::vector<Constraint>{system.handles[0]});
    EXPECT_EQ(system.solver.constant(system.handles[1]), -20);
    EXPECT_EQ(system[0], 15);
    EXPECT_EQ(system[1], 20);

    // A redundant equality refuses a constant that disagrees with its copies.
    system.add(eq({{1, 1}, {0, -1}}, 5));
    ASSERT_TRUE(system.handles.back().isValid());
    conflict = system.solver.setConstant(system.handles.back(), -7);
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->with, std::vector<Constraint>{system.handles[2]});
    EXPECT_FALSE(system.solver.setConstant(system.handles[1], -12).has_value());
    EXPECT_EQ(system[0], 12);
    EXPECT_EQ(system[1], 17);
}

TEST(SolverTest, EditVariablesFollowSuggestions) {
    System system(2);
    system.add(eq({{1, 1}, {0, -2}}, 1));  // y = 2x + 1
    system.add(le({{1, 1}}, 41));
    system.solver.addEditVariable(system.vars[0], 500);
    for (double v : {3.0, 10.0, -4.0}) {
        EXPECT_FALSE(system.solver.suggestValue(system.vars[0], v).has_value());
        EXPECT_EQ(system[0], v);
        EXPECT_EQ(system[1], 2 * v + 1);
    }
    system.solver.suggestValue(system.vars[0], 50);
    EXPECT_EQ(system[1], 41) << "a preferred edit gives way to the required maximum";

    // A required edit is refused where it cannot hold.
    System fixed(1);
    fixed.add(le({{0, 1}}, 10));
    fixed.solver.addEditVariable(fixed.vars[0], required);
    EXPECT_FALSE(fixed.solver.suggestValue(fixed.vars[0], 7).has_value());
    EXPECT_EQ(fixed[0], 7);
    EXPECT_TRUE(fixed.solver.suggestValue(fixed.vars[0], 12).has_value());
    EXPECT_EQ(fixed[0], 7);
    fixed.solver.removeEditVariable(fixed.vars[0]);
    EXPECT_FALSE(fixed.solver.hasEditVariable(fixed.vars[0]));
}

TEST(SolverTest, AnAmbiguousSystemSettlesTheSameWayEveryTime) {
    auto solve = [] {
        System system(4);
        system.add(eq({{0, 1}, {1, 1}}, 10));
        system.add(ge({{2, 1}, {3, -1}}, 3));
        system.add(eq({{2, 1}}, 1, 100));
        system.add(eq({{3, 1}}, 1, 100));
        std::vector<double> values;
        for (int i = 0; i < 4; ++i) values.push_back(system[i]);
        return values;
    };
    const auto first = solve();
    EXPECT_EQ(first[0] + first[1], 10);
    EXPECT_NEAR(first[2] - first[3], 3, 1e-9);
    for (int run = 0; run < 5; ++run) EXPECT_EQ(solve(), first);
}

// An ended solver's storage serves the next solver on its thread: the next
// one solves as a new one would, whatever the last one left behind (free
// symbols, removed constraints, rows and edits).
TEST(SolverTest, ASolverMadeAfterAnotherEndedSolvesAsANewOne) {
    struct Outcome {
        std::vector<double> values;
        std::vector<uint32_t> refusedWith, changed;
        size_t rows = 0, constraints = 0;
        bool operator==(const Outcome&) const = default;
    };
    auto solve = [] {
        System system(5);
        system.add(eq({{0, 1}, {1, 1}}, 10));  // ambiguous between 0 and 1
        system.add(ge({{2, 1}, {3, -1}}, 3));
        system.add(eq({{2, 1}}, 1, 100));
        system.add(eq({{3, 1}}, 1, 100));
        system.add(eq({{4, 1}, {0, -1}}, 2));
        system.add(eq({{4, 1}}, 50));
        system.add(eq({{4, 1}, {0, -1}}, 7));  // refused
        system.solver.addEditVariable(system.vars[1], 500);
        system.solver.suggestValue(system.vars[1], -38);
        Outcome outcome;
        for (int i = 0; i < 5; ++i) outcome.values.push_back(system[i]);
        for (Constraint c : system.refusals.back().value_or(Conflict{}).with)
            outcome.refusedWith.push_back(c.id);
        for (Variable v : system.solver.takeChanges()) outcome.changed.push_back(v.id);
        outcome.rows = system.solver.rowCount();
        outcome.constraints = system.solver.constraintCount();
        return outcome;
    };
    // Solvers held alive take every kept storage, so this one starts new.
    std::vector<Solver> held(8);
    const Outcome fresh = solve();
    held.clear();
    ASSERT_FALSE(fresh.refusedWith.empty());
    for (int run = 0; run < 3; ++run) {
        {
            // A larger system, changed on the way, ends and leaves its storage.
            System big(40);
            for (int i = 0; i < 40; ++i) big.add(eq({{i, 1}}, 2.0 * i, 1 + i));
            for (int i = 0; i + 1 < 40; ++i) big.add(ge({{i + 1, 1}, {i, -1}}, 1 + run));
            for (int i = 0; i < 40; i += 3) big.solver.remove(big.handles[size_t(i)]);
            big.solver.addEditVariable(big.vars[7], 900);
            big.solver.suggestValue(big.vars[7], 123);
            big.add(eq({{5, 1}}, 1));
            big.add(eq({{5, 1}}, 2));
        }
        EXPECT_EQ(solve(), fresh) << "run " << run;
    }
    // Nor does the room kept for the solvers to come change how they solve.
    Solver::keepRoom();
    EXPECT_EQ(solve(), fresh) << "in kept room";
}

// Rows and costs longer than any pooled block take room of their own; a
// solver that had them ends cleanly and the next one solves as a new one.
TEST(SolverTest, OneConstraintOverThousandsOfVariablesHolds) {
    constexpr int variables = 3000;
    auto small = [] {
        System system(3);
        system.add(eq({{0, 1}, {1, 1}}, 10));
        system.add(ge({{2, 1}, {0, -1}}, 4));
        system.add(eq({{2, 1}}, 1, 10));
        return std::vector<double>{system[0], system[1], system[2]};
    };
    const auto fresh = small();
    {
        System big(variables);
        std::vector<std::pair<int, double>> all;
        for (int i = 0; i < variables; ++i) {
            big.add(eq({{i, 1}}, i % 7, 1));
            all.push_back({i, 1});
        }
        big.add(eq(all, 1000));
        ASSERT_TRUE(big.handles.back().isValid());
        double sum = 0;
        for (int i = 0; i < variables; ++i) {
            sum += big[i];
            // Above its preference a variable would only add error.
            EXPECT_LE(big[i], i % 7 + 1e-9) << i;
        }
        EXPECT_NEAR(sum, 1000, 1e-6);
    }
    EXPECT_EQ(small(), fresh);
}

TEST(SolverTest, ChangesAreReportedOnceAndVariablesAreReused) {
    Solver solver;
    const Variable x = solver.makeVariable(), y = solver.makeVariable();
    auto c = solver.add(Expression(-4).add(x), Relation::equal).constraint;
    solver.add(Expression(-1).add(y).add(x, -1), Relation::equal);
    EXPECT_EQ(solver.takeChanges(), (std::vector<Variable>{x, y}));
    EXPECT_TRUE(solver.takeChanges().empty());
    solver.setConstant(c, -6);
    EXPECT_EQ(solver.takeChanges(), (std::vector<Variable>{x, y}));
    EXPECT_EQ(solver.value(y), 7);

    const Variable z = solver.makeVariable();
    auto d = solver.add(Expression(-2).add(z), Relation::equal).constraint;
    solver.remove(d);
    solver.releaseVariable(z);
    const Variable again = solver.makeVariable();
    EXPECT_EQ(again, z) << "a released variable's slot is handed out again";
    EXPECT_EQ(solver.value(again), 0);
    EXPECT_EQ(solver.value(x), 6);
}

// A required equality that another set already implies goes in as a
// redundant copy. When what implied it leaves, the copy must hold on its
// own, though every variable prefers somewhere else.
TEST(SolverTest, ARedundantCopyHoldsWhenWhatImpliedItLeaves) {
    struct RemovalCase {
        const char* name;
        int variables;
        std::vector<Given> constraints;
        std::vector<int> removed;  // by index, in this order
        std::vector<double> expected;
    };
    const RemovalCase cases[] = {
        {"the original of a copy leaves", 1, {eq({{0, 1}}, 5), eq({{0, 1}}, 5)}, {0}, {5}},
        {"the copy leaves", 1, {eq({{0, 1}}, 5), eq({{0, 1}}, 5)}, {1}, {5}},
        {"a link of the chain that implied it leaves",
         2,
         {eq({{0, 1}, {1, -1}}, 5), eq({{1, 1}}, 0), eq({{0, 1}}, 5)},
         {1},
         {5, 0}},
        {"two copies, the original and then one copy leave",
         2,
         {eq({{0, 1}}, 5), eq({{0, 1}}, 5), eq({{1, 1}, {0, -1}}, 5), eq({{0, 1}}, 5)},
         {0, 1},
         {5, 10}},
    };
    for (const RemovalCase& c : cases) {
        // Each variable pulled below or above where it is held, more weakly
        // than any requirement.
        for (const double pull : {-100.0, 100.0}) {
            System system(c.variables);
            for (int i = 0; i < c.variables; ++i) system.add(eq({{i, 1}}, pull + i, 1 + i));
            const size_t first = system.handles.size();
            for (const Given& given : c.constraints) {
                system.add(given);
                ASSERT_TRUE(system.handles.back().isValid()) << c.name;
            }
            for (int index : c.removed) system.solver.remove(system.handles[first + size_t(index)]);
            for (int i = 0; i < c.variables; ++i) {
                EXPECT_NEAR(system[i], c.expected[size_t(i)], 1e-9)
                    << c.name << ", pulled towards " << pull << ", variable " << i;
            }
        }
    }
}

// A long life of additions, removals and changed constants, as views come
// and go in one window, ends where a fresh solve of what is left ends. Each
// variable has a preferred value at a priority of its own, so the answer is
// one; a row the solver forgot to update on the way would show here.
TEST(SolverTest, ALongRunOfChangesEndsWhereAFreshSolveDoes) {
    constexpr int variables = 60;
    struct Live {
        Given given;
        Constraint handle;
    };
    System incremental(variables);
    std::vector<Live> live;
    auto preferences = [&](System& system) {
        for (int i = 0; i < variables; ++i) system.add(eq({{i, 1}}, 3.0 * i, 1 + i));
    };
    preferences(incremental);
    uint32_t seed = 12345;
    auto next = [&](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 3000; ++step) {
        const uint32_t what = next(10);
        if (what < 5 || live.empty()) {
            const int a = int(next(variables)), b = int(next(variables));
            if (a == b) continue;
            const double gap = double(next(40)) - 20;
            const Given given = what % 2 ? eq({{a, 1}, {b, -1}}, gap) : ge({{a, 1}, {b, -1}}, gap);
            AddResult added = incremental.solver.add(incremental.expression(given), given.relation);
            if (added) live.push_back({given, added.constraint});
        } else if (what < 8) {
            const size_t at = next(uint32_t(live.size()));
            incremental.solver.remove(live[at].handle);
            live.erase(live.begin() + long(at));
        } else {
            Live& changed = live[next(uint32_t(live.size()))];
            const double rhs = double(next(40)) - 20;
            Given moved = changed.given;
            moved.rhs = rhs;
            if (!incremental.solver.setConstant(changed.handle, incremental.expression(moved).constant))
                changed.given = moved;
        }
        if (step % 500 != 499) continue;
        System fresh(variables);
        preferences(fresh);
        for (const Live& kept : live) {
            fresh.add(kept.given);
            ASSERT_TRUE(fresh.handles.back().isValid()) << "step " << step;
        }
        for (int i = 0; i < variables; ++i)
            ASSERT_NEAR(incremental[i], fresh[i], 1e-6) << "step " << step << ", variable " << i;
    }
}

}  // namespace

namespace {

// What a caller reads from a solver: each value, refusal and change it was
// answered, in order.
struct Answers {
    std::vector<double> read;
    bool operator==(const Answers&) const = default;
};

// A layout-like run of calls (variables, ties at several priorities, an
// edit, a refused required tie, a resume point, reads, a removal, a changed
// constant).
// `changed`: the call whose constant differs (none when negative); `calls`:
// how many of them are made.
void script(Solver& solver, Answers& out, int changed = -1, int calls = 1 << 20) {
    std::vector<Variable> v;
    std::vector<Constraint> c;
    int call = 0;
    auto next = [&] { return call++ < calls; };
    auto k = [&](double constant) { return call - 1 == changed ? constant + 7.5 : constant; };
    auto note = [&](const AddResult& added) {
        c.push_back(added.constraint);
        out.read.push_back(added ? double(added.constraint.id) : -1.0);
        if (added.conflict)
            for (Constraint with : added.conflict->with) out.read.push_back(with.id);
    };
    for (int i = 0; i < 4; ++i)
        if (next()) v.push_back(solver.makeVariable());
    if (v.size() < 4) return;
    if (next()) note(solver.add(Expression(-k(100)).add(v[0]).add(v[1]), Relation::equal));
    if (next())
        note(solver.add(Expression(-k(10)).add(v[2]).add(v[0], -1), Relation::greaterThanOrEqual, 500));
    if (next()) note(solver.add(Expression(-k(0)).add(v[2]), Relation::equal, 1));
    if (next()) solver.addEditVariable(v[3], 900);
    if (next()) out.read.push_back(solver.suggestValue(v[3], k(42)) ? 1 : 0);
    if (next()) solver.markResumePoint();
    if (next()) note(solver.add(Expression(-k(5)).add(v[1]).add(v[3], -1), Relation::equal));
    if (next()) note(solver.add(Expression(-k(6)).add(v[1]).add(v[3], -1), Relation::equal));  // refused
    for (int i = 0; i < 4; ++i)
        if (next()) out.read.push_back(solver.value(v[size_t(i)]));
    if (next())
        for (Variable moved : solver.takeChanges()) out.read.push_back(moved.id);
    if (next() && c.size() > 1) solver.remove(c[1]);
    if (next() && !c.empty()) out.read.push_back(solver.setConstant(c[0], -k(80)) ? 1 : 0);
    if (next()) out.read.push_back(double(solver.constraintCount()) + 1000 * double(solver.rowCount()));
    for (int i = 0; i < 4; ++i)
        if (next()) out.read.push_back(solver.value(v[size_t(i)]));
}
constexpr int scriptCalls = 24;

// After the script, the solver goes on changing as a layout pass would.
Answers goOn(Solver& solver, int calls) {
    Answers out;
    // The script's four variables, when it stopped before making them all.
    for (int i = std::min(calls, 4); i < 4; ++i) solver.makeVariable();
    const Variable w = solver.makeVariable();
    solver.add(Expression(-3).add(w).add(Variable{1}, -1), Relation::equal);
    solver.suggestValue(Variable{3}, 17);
    for (uint32_t id = 0; id <= w.id; ++id) out.read.push_back(solver.value(Variable{id}));
    for (Variable moved : solver.takeChanges()) out.read.push_back(moved.id);
    return out;
}

struct ScriptRun {
    Answers answers, after;
    Solver::FollowResult result;
};

ScriptRun solveFollowing(std::vector<std::shared_ptr<const Solver::Script>> scripts, int changed = -1,
                         int calls = 1 << 20) {
    ScriptRun run;
    Solver solver;
    solver.follow(std::move(scripts));
    script(solver, run.answers, changed, calls);
    run.result = solver.finishFollowing();
    run.after = goOn(solver, calls);
    return run;
}

ScriptRun solvePlainly(int changed = -1, int calls = 1 << 20) {
    ScriptRun run;
    Solver solver;
    script(solver, run.answers, changed, calls);
    run.after = goOn(solver, calls);
    return run;
}

}  // namespace

// A solver that follows a script answers every call as solving would and
// ends where solving ends, whether it follows the script to its end, leaves
// it at any call (a constant that differs; past the resume point, from the
// state kept there as the script was recorded) or stops before its end; what
// it recorded on the way is followed in turn by the next such solver.
TEST(SolverScriptTest, FollowingAScriptAnswersAndEndsAsSolving) {
    const ScriptRun plain = solvePlainly();
    ASSERT_NE(std::find(plain.answers.read.begin(), plain.answers.read.end(), -1.0), plain.answers.read.end())
        << "the script has a refused tie";
    const ScriptRun recorded = solveFollowing({});
    ASSERT_TRUE(recorded.result.script);
    EXPECT_FALSE(recorded.result.followed);
    EXPECT_EQ(recorded.answers, plain.answers);
    EXPECT_EQ(recorded.after, plain.after);

    const ScriptRun followed = solveFollowing({recorded.result.script});
    EXPECT_TRUE(followed.result.followed);
    EXPECT_EQ(followed.result.script, recorded.result.script);
    EXPECT_EQ(followed.answers, plain.answers);
    EXPECT_EQ(followed.after, plain.after);

    for (int changed = 4; changed < scriptCalls; ++changed) {
        SCOPED_TRACE("the call that differs: " + std::to_string(changed));
        const ScriptRun fresh = solvePlainly(changed);
        const ScriptRun left = solveFollowing({recorded.result.script}, changed);
        EXPECT_EQ(left.answers, fresh.answers);
        EXPECT_EQ(left.after, fresh.after);
        ASSERT_TRUE(left.result.script);
        // Changed calls that take no constant are the same call.
        if (left.result.followed) continue;
        const ScriptRun again = solveFollowing({recorded.result.script, left.result.script}, changed);
        EXPECT_TRUE(again.result.followed);
        EXPECT_EQ(again.result.script, left.result.script);
        EXPECT_EQ(again.answers, fresh.answers);
        EXPECT_EQ(again.after, fresh.after);
    }
    for (int calls : {0, 3, 9, scriptCalls - 1}) {
        SCOPED_TRACE("calls made: " + std::to_string(calls));
        const ScriptRun fresh = solvePlainly(-1, calls);
        const ScriptRun shorter = solveFollowing({recorded.result.script}, -1, calls);
        EXPECT_FALSE(shorter.result.followed);
        EXPECT_EQ(shorter.answers, fresh.answers);
        EXPECT_EQ(shorter.after, fresh.after);
    }
}
