/*
 * GoogleTest cases pin down five small utilities: a move-only function wrapper, a value-or-error
 * type, callbacks bound to weakly held targets, shared pointers obtained from `this`, and a cast
 * that remembers its answers. Each test builds its own objects, so no state passes between tests
 * through the shown types. The lifetime tests follow one pattern: watch the object through a
 * `std::weak_ptr`, release the strong owners one by one, then check whether it has expired. A
 * strong pointer added to such a test must also be released before the final check, or the object
 * stays alive.
 */
#include "Base/Expected.h"
#include "Base/RememberedCast.h"
#include "Base/SharedSelf.h"
#include "Base/UniqueFunction.h"
#include "Base/WeakCallback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

TEST(UniqueFunction, HoldsMoveOnlyTargets) {
    auto owned = std::make_unique<int>(41);
    // Capturing a `unique_ptr` makes the lambda move-only, so `std::function`, which needs a
    // copyable target, could not hold it.
    Base::UniqueFunction<int(int)> f = [p = std::move(owned)](int d) { return *p + d; };
    Base::UniqueFunction<int(int)> g = std::move(f);
    // Moving must leave the source empty, while the target travels on intact: `g(1)` gives 41 + 1
    // = 42.
    EXPECT_FALSE(static_cast<bool>(f));
    EXPECT_EQ(g(1), 42);
}

TEST(Expected, CarriesValueOrError) {
    Base::Expected<int, std::string> ok = 3;
    Base::Expected<int, std::string> bad = Base::makeUnexpected(std::string("no"));
    EXPECT_TRUE(ok.hasValue());
    EXPECT_EQ(*ok, 3);
    EXPECT_FALSE(bad.hasValue());
    EXPECT_EQ(bad.error(), "no");
    // The fallback is used because `bad` holds an error; the error itself is not consumed by
    // asking.
    EXPECT_EQ(bad.valueOr(7), 7);
}

namespace {

// Records what the callbacks did: `calls` counts runs of `bump`, while `last` keeps the latest
// amount rather than a sum.
struct Counter {
    virtual ~Counter() = default;
    int calls = 0;
    int last = 0;
    void bump() { ++calls; }
    void add(int amount) { last = amount; }
};
// `label` exists only here, so an action that writes it must have received the derived type and
// not just a `Counter`.
struct LabelledCounter : Counter {
    std::string label;
};

}  // namespace

TEST(WeakCallback, RunsWhileTheTargetLivesAndDoesNothingAfter) {
    auto counter = std::make_shared<Counter>();
    std::function<void()> bump = Base::weakCallback(std::weak_ptr<Counter>(counter), &Counter::bump);
    std::function<void(int)> add = Base::weakCallback(std::weak_ptr<Counter>(counter), &Counter::add);
    // A completion's argument is dropped when the action takes only the object.
    std::function<void(bool)> finished = Base::weakCallback(std::weak_ptr<Counter>(counter), &Counter::bump);
    bump();
    add(7);
    finished(true);
    // Two calls are counted, one from `bump()` and one from `finished(true)`; `add(7)` changes
    // only `last`.
    EXPECT_EQ(counter->calls, 2);
    EXPECT_EQ(counter->last, 7);

    // A weak pointer adds no owner, so `counter` stays the sole strong one and its reset destroys
    // the object unless a callback holds it.
    std::weak_ptr<Counter> watch = counter;
    counter.reset();
    EXPECT_TRUE(watch.expired()) << "the callbacks must not keep their target";
    // With the target gone there is no state to compare; the calls only have to return normally.
    bump();
    add(8);
    finished(false);
}

TEST(WeakCallback, ReachesTheDerivedTypeThroughAWeakBase) {
    auto labelled = std::make_shared<LabelledCounter>();
    std::weak_ptr<Counter> base = labelled;
    // The explicit template argument names the type the action receives, since the weak pointer
    // itself only says `Counter`.
    auto rename = Base::weakCallback<LabelledCounter>(
        base, [](LabelledCounter& self, const std::string& text) { self.label = text; });
    rename(std::string("kept"));
    EXPECT_EQ(labelled->label, "kept");
}

// An action that hands its object on takes it as a shared pointer, which
// keeps the object for as long as the action holds it.
TEST(WeakCallback, HandsTheObjectOnAsASharedPointer) {
    auto labelled = std::make_shared<LabelledCounter>();
    std::shared_ptr<LabelledCounter> handedOn;
    auto keep = Base::weakCallback<LabelledCounter>(
        std::weak_ptr<Counter>(labelled),
        [&handedOn](const std::shared_ptr<LabelledCounter>& self, const std::string& text) {
            self->label = text;
            handedOn = self;
        });
    keep(std::string("kept"));
    // Fatal on mismatch, because `handedOn` is dereferenced below and would be null had the action
    // not run.
    ASSERT_EQ(handedOn, labelled);
    std::weak_ptr<Counter> watch = labelled;
    labelled.reset();
    EXPECT_FALSE(watch.expired()) << "the handed-on pointer owns the object";
    EXPECT_EQ(handedOn->label, "kept");
    handedOn.reset();
    EXPECT_TRUE(watch.expired());
    keep(std::string("gone"));
}

// A selector's target is held as `std::weak_ptr<void>`: the action gets its
// address while it lives, and the call's arguments are dropped.
TEST(WeakCallback, HandsAnErasedTargetItsAddressWhileItLives) {
    auto counter = std::make_shared<Counter>();
    // The `void*` holds the address of a `Counter`, so casting back to exactly `Counter*` is
    // valid. An action that casts to a different type from the one erased could get a wrong
    // address.
    std::function<void(int)> tap = Base::weakCallback(
        std::weak_ptr<void>(counter), [](void* target) { static_cast<Counter*>(target)->bump(); });
    tap(1);
    EXPECT_EQ(counter->calls, 1);
    std::weak_ptr<Counter> watch = counter;
    counter.reset();
    EXPECT_TRUE(watch.expired()) << "the callback must not keep its target";
    tap(2);
}

namespace shared_self_test {

// `std::make_shared` fills in the weak self-reference in this base, so an object must already be
// owned by a shared pointer before its own shared pointer can be asked for.
struct Owned : std::enable_shared_from_this<Owned> {
    virtual ~Owned() = default;
};
struct Delegate {
    virtual ~Delegate() = default;
    int told = 0;
};
// Reached through a virtual base, which no static cast leaves.
struct Presenter final : virtual Owned, Delegate {
    std::shared_ptr<Presenter> self() { return Base::sharedSelf(this); }
    // The result is weak, so the caller has to lock it and gains no ownership by keeping it.
    std::weak_ptr<Delegate> asDelegate() { return Base::sharedSelf(this); }
};

}  // namespace shared_self_test

TEST(SharedSelf, IsTheOwnersObjectAsItsOwnClass) {
    using namespace shared_self_test;
    auto presenter = std::make_shared<Presenter>();
    std::shared_ptr<Owned> owner = presenter;
    auto self = presenter->self();
    EXPECT_EQ(self, presenter);
    // The three owners are `presenter`, `owner` and `self`. A separate control block made from the
    // raw pointer would report 1 here and later delete the object a second time.
    EXPECT_EQ(self.use_count(), 3) << "it shares the one owner's count";
    auto delegate = presenter->asDelegate().lock();
    // An empty `delegate` would make `watch` expired from the start, and the last check would then
    // pass without proving anything.
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate.get(), static_cast<Delegate*>(presenter.get()));
    std::weak_ptr<Delegate> watch = delegate;
    self.reset();
    delegate.reset();
    owner.reset();
    presenter.reset();
    // Four strong pointers, including the locked `delegate`, had to go before this could hold.
    EXPECT_TRUE(watch.expired());
}

namespace remembered_cast_test {

struct Role {
    virtual ~Role() = default;
    int role = 0;
};
struct Shape {
    virtual ~Shape() = default;
    double width = 0;
};
struct Left : Role {
    int left = 1;
};
struct Right : Role {
    int right = 2;
};
// `Role` is inherited twice without `virtual`, so a `Card` contains two separate `Role` parts, and
// converting a `Card*` straight to `Role*` is ambiguous.
struct Card : Shape, Left, Right {};
struct Plain : Shape {};

}  // namespace remembered_cast_test

// A remembered cast answers what dynamic_cast answers, the first time and
// from memory after: across to a sibling base, from each of two parts of one
// type (each finds its own side), to a type the object is not, and from null.
TEST(RememberedCast, AnswersAsDynamicCastEveryTime) {
    using namespace remembered_cast_test;
    Card card;
    Plain plain;
    // Going through `Left` or `Right` first picks which `Role` part is meant; the two pointers
    // differ though both lie in `card`.
    Role* leftRole = static_cast<Left*>(&card);
    Role* rightRole = static_cast<Right*>(&card);
    // Pass 0 asks each question and passes 1 and 2 repeat it, so an answer that changes on
    // repetition fails, with the trace showing which pass.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Base::rememberedCast<Shape>(leftRole), dynamic_cast<Shape*>(leftRole));
        EXPECT_EQ(Base::rememberedCast<Left>(leftRole), static_cast<Left*>(&card));
        EXPECT_EQ(Base::rememberedCast<Right>(rightRole), static_cast<Right*>(&card));
        // A cross cast: it starts in the `Role` part under `Left` and must reach the sibling
        // `Right`, so the offset differs from the one for `rightRole`.
        EXPECT_EQ(Base::rememberedCast<Right>(leftRole), static_cast<Right*>(&card));
        EXPECT_EQ(Base::rememberedCast<const Card>(static_cast<const Shape*>(&card)), &card);
        // A `Plain` has no `Role` part, so the failed cast must give null on repeated passes too.
        EXPECT_EQ(Base::rememberedCast<Role>(static_cast<Shape*>(&plain)), nullptr);
        EXPECT_EQ(Base::rememberedCast<Shape>(static_cast<Role*>(nullptr)), nullptr);
    }
    Card other;
    EXPECT_EQ(Base::rememberedCast<Right>(static_cast<Left*>(&other)), static_cast<Right*>(&other))
        << "the answer is a distance, so another object of the type gets its own part";
}
