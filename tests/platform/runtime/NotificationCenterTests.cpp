/*
 * Tests who receives a posted notification, when, and for how long. Observers are added to a local
 * center by callback, by target object or with a queue, and each test then posts, removes
 * observers or destroys targets and compares what was recorded with observerCount. Callbacks run
 * inside post unless a queue was given, in which case they wait until that queue runs. The
 * remaining tests cover how a sender keeps its identity and type when it is handed over through a
 * base class, and posting from several threads.
 */
#include "Foundation/NotificationCenter.h"

#include "Dispatch/DispatchQueue.h"
#include "support/RuntimeFixture.h"
#include "Foundation/UserActivity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Foundation::AnyObject;
using Foundation::Notification;
using Foundation::NotificationCenter;
using Foundation::ObserverToken;

namespace {

const Notification::Name kChanged("networkDidChange");
const Notification::Name kOther("FormTableViewCellDidBeginEditing");

// Records the names it receives in order, so tests can check both the number and the sequence of
// deliveries.
struct Listener {
    std::vector<std::string> seen;
    void observe(const Notification& note) { seen.push_back(note.name.rawValue); }
};

// Two bases so that a Base2* differs in address from the object itself.
struct Base1 {
    virtual ~Base1() = default;
    int one = 1;
};
struct Base2 {
    virtual ~Base2() = default;
    int two = 2;
};
// Base1 has a size of its own, so the Base2 part begins at a later address. The virtual
// destructors make the bases polymorphic, which lets the full object be found from either one.
struct Cell : Base1, Base2 {};

}  // namespace

TEST(NotificationCenter, RemovalDuringPostTakesEffectAtOnce) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // The tokens exist before the callbacks that capture them by reference. The first callback
    // reads them only during the post, when all three have been assigned.
    ObserverToken first, second, third;
    first = center.addObserver(kChanged, nullptr, [&](const Notification&) {
        calls.push_back("first");
        // Removes itself and a later observer while the post runs.
        center.removeObserver(first);
        center.removeObserver(third);
    });
    second = center.addObserver(kChanged, nullptr, [&](const Notification&) { calls.push_back("second"); });
    third = center.addObserver(kChanged, nullptr, [&](const Notification&) { calls.push_back("third"); });

    center.post(kChanged);
    // The third observer was registered when the post began and is still skipped, while the second
    // runs even though the first removed itself just before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, ObserverAddedDuringPostWaitsForTheNextPost) {
    NotificationCenter center;
    int late = 0;
    bool added = false;
    center.addObserver(kChanged, nullptr, [&](const Notification&) {
        // Adds the extra observer only on the first post, so a single late observer is counted.
        if (!added) {
            added = true;
            center.addObserver(kChanged, nullptr, [&](const Notification&) { ++late; });
        }
    });
    center.post(kChanged);
    EXPECT_EQ(late, 0);
    center.post(kChanged);
    EXPECT_EQ(late, 1);
}

TEST(NotificationCenter, TargetObservationEndsWithItsTarget) {
    NotificationCenter center;
    auto listener = std::make_shared<Listener>();
    // One observation is made from a weak pointer and one from a shared pointer. Neither may keep
    // the listener alive, or the reset below would not end it.
    center.addObserver(std::weak_ptr<Listener>(listener), kChanged, nullptr, &Listener::observe);
    center.addObserver(listener, kOther, nullptr, &Listener::observe);

    center.post(kChanged);
    center.post(kOther);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{kChanged.rawValue, kOther.rawValue}));

    listener.reset();
    center.post(kChanged);  // finds the target gone and drops the observation
    // Only the observation the post came across is dropped. The one for the other name stays
    // counted until its own name is posted, so the count goes 2, 1, 0.
    EXPECT_EQ(center.observerCount(), 1u);
    center.post(kOther);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, RemovingATargetEndsItsObservations) {
    NotificationCenter center;
    auto listener = std::make_shared<Listener>();
    auto sender = std::make_shared<int>(1);
    center.addObserver(listener, kChanged, nullptr, &Listener::observe);
    center.addObserver(listener, kOther, sender, &Listener::observe);
    center.addObserver(listener, kOther, nullptr, &Listener::observe);

    // By name and object: only the observation filtered on that sender.
    center.removeObserver(listener, kOther, sender);
    // This sender would match both observations of the name. With the filtered one removed only
    // the unfiltered one fires, so one entry is seen and not two.
    center.post(kOther, AnyObject(sender));
    EXPECT_EQ(listener->seen.size(), 1u);

    // Everything else of the target.
    center.removeObserver(listener);
    center.post(kChanged);
    center.post(kOther);
    // The count is still the one from before the removal, so neither of the two posts reached the
    // listener.
    EXPECT_EQ(listener->seen.size(), 1u);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, TargetDestroyedInsideItsOwnCallbackIsSafe) {
    NotificationCenter center;
    // A shared pointer to the owning pointer, so the callback can release the listener that the
    // test itself holds.
    auto holder = std::make_shared<std::shared_ptr<Listener>>(std::make_shared<Listener>());
    center.addObserver(*holder, kChanged, nullptr, [holder](Listener& self, const Notification& note) {
        self.observe(note);
        // The center has to hold its own reference during the call, since self would otherwise be
        // destroyed while its callback is still running.
        holder->reset();  // the last outside owner lets go while the callback runs
    });
    center.post(kChanged);
    // The target is gone by now, so this post drops the observation without calling it.
    center.post(kChanged);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, FiltersBySenderIdentity) {
    NotificationCenter center;
    auto cell = std::make_shared<Cell>();
    auto otherCell = std::make_shared<Cell>();
    const Base2* cellAsBase2 = cell.get();
    // Secures the premise of the test: if both addresses were equal, comparing raw pointers would
    // be enough to pass.
    ASSERT_NE(static_cast<const void*>(cellAsBase2), static_cast<const void*>(cell.get()));

    int anySender = 0, sameCell = 0, sameCellViaBase = 0;
    center.addObserver(kOther, nullptr, [&](const Notification&) { ++anySender; });
    center.addObserver(kOther, cell, [&](const Notification&) { ++sameCell; });
    // Filters through the second base, whose address differs from the cell's, and must still match
    // posts of the cell.
    center.addObserver(kOther, cellAsBase2, [&](const Notification&) { ++sameCellViaBase; });

    // The expected numbers are running totals, because the counters are not reset between cases.
    // Posting otherCell raises any from 2 to 3 and leaves the other two at 2, and so does a post
    // without a sender, which only the unfiltered observer receives.
    struct Case {
        AnyObject object;
        int any, same, viaBase;
    };
    const std::vector<Case> cases = {
        {AnyObject(cell), 1, 1, 1},
        {AnyObject(std::static_pointer_cast<Base2>(cell)), 2, 2, 2},  // posted through a base: same object
        {AnyObject(otherCell), 3, 2, 2},
        {AnyObject(), 4, 2, 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        center.post(kOther, cases[i].object);
        EXPECT_EQ(anySender, cases[i].any) << "case " << i;
        EXPECT_EQ(sameCell, cases[i].same) << "case " << i;
        EXPECT_EQ(sameCellViaBase, cases[i].viaBase) << "case " << i;
    }
}

TEST(NotificationCenter, ObjectAndUserInfoComeBackTyped) {
    NotificationCenter center;
    auto activity = std::make_shared<Foundation::NSUserActivity>("restoration");
    auto cell = std::make_shared<Cell>();
    Notification received;
    center.addObserver(Notification::Name("FormStateRestorationEncode"), nullptr,
                       [&](const Notification& note) { received = note; });

    Foundation::UserInfo info;
    info.set("count", Foundation::PropertyListValue(3));
    info.set("cell", AnyObject(cell));
    center.post(Notification::Name("FormStateRestorationEncode"), AnyObject(activity), info);

    EXPECT_EQ(received.object.as<Foundation::NSUserActivity>(), activity);
    // Asking for a type the object does not have gives null and not a wrongly cast pointer.
    EXPECT_EQ(received.object.as<std::string>(), nullptr);
    ASSERT_NE(received.value("count"), nullptr);
    EXPECT_EQ(*received.value("count"), Foundation::PropertyListValue(3));
    // The key exists but holds an object, so reading it as a plain value finds nothing.
    EXPECT_EQ(received.value("cell"), nullptr);
    // An object stored as Cell is reachable through either base.
    EXPECT_EQ(received.objectValue<Cell>("cell"), cell);
    EXPECT_EQ(received.objectValue<Base2>("cell").get(), static_cast<Base2*>(cell.get()));
    EXPECT_EQ(received.objectValue<Foundation::NSUserActivity>("cell"), nullptr);

    // Wraps a value that is not held by a shared pointer. It comes back only as its exact type.
    auto text = AnyObject::of(std::string("fetched"));
    ASSERT_NE(text.as<std::string>(), nullptr);
    EXPECT_EQ(*text.as<std::string>(), "fetched");
    EXPECT_EQ(text.as<int>(), nullptr);
}

// A cell posts itself through whatever base it has at hand; the observer asks
// for the class it cares about, as a dynamic cast would.
TEST(NotificationCenter, ObjectPostedThroughABaseComesBackAsItsOwnClass) {
    NotificationCenter center;
    auto cell = std::make_shared<Cell>();
    Notification received;
    // The observer filters on the cell, so each form posted below must first be recognised as the
    // same object to be received at all.
    center.addObserver(kOther, cell, [&](const Notification& note) { received = note; });

    const std::vector<std::pair<const char*, AnyObject>> postedAs = {
        {"own class", AnyObject(cell)},
        {"first base", AnyObject(std::static_pointer_cast<Base1>(cell))},
        {"second base", AnyObject(std::static_pointer_cast<Base2>(cell))},
        {"const base", AnyObject(std::static_pointer_cast<const Base2>(cell))},
    };
    for (const auto& [label, object] : postedAs) {
        SCOPED_TRACE(label);
        // Cleared each time, so a delivery that does not happen cannot pass on the notification of
        // the previous round.
        received = Notification();
        center.post(kOther, object);
        // Holds for the const base as well: the way the object was handed over does not limit what
        // it can be read as.
        EXPECT_EQ(received.object.as<Cell>(), cell);
        EXPECT_EQ(received.object.as<Base1>().get(), static_cast<Base1*>(cell.get()));
        EXPECT_EQ(received.object.as<Base2>().get(), static_cast<Base2*>(cell.get()));
        EXPECT_EQ(received.object.as<Foundation::NSUserActivity>(), nullptr);
        EXPECT_EQ(received.object.as<int>(), nullptr);
        EXPECT_TRUE(received.object == AnyObject(cell));
    }

    // A base object that is not a Cell stays what it is.
    auto plain = std::make_shared<Base1>();
    // The complete object is a Base1 here, so a request for Cell or Base2 has nothing to find.
    AnyObject asBase(std::static_pointer_cast<Base1>(plain));
    EXPECT_EQ(asBase.as<Cell>(), nullptr);
    EXPECT_EQ(asBase.as<Base2>(), nullptr);
    EXPECT_EQ(asBase.as<Base1>(), plain);
    EXPECT_FALSE(asBase == AnyObject(cell));
}

TEST(NotificationCenter, QueuedObserverRunsOnItsQueueUnlessRemovedFirst) {
    // Stores the work until drain is called, so the test decides what happens between the post and
    // the delivery.
    struct ManualQueue {
        std::vector<Base::UniqueFunction<void()>> pending;
        void async(Base::UniqueFunction<void()> work) { pending.push_back(std::move(work)); }
        void drain() {
            // The list is taken out before anything runs, so work queued by a callback goes into
            // the next drain and cannot disturb this loop.
            auto work = std::move(pending);
            pending.clear();
            for (auto& w : work) w();
        }
    };
    NotificationCenter center;
    ManualQueue queue;
    std::vector<std::string> received;
    auto token = center.addObserver(kChanged, nullptr, &queue,
                                    [&](const Notification& note) { received.push_back(note.name.rawValue); });
    center.post(kChanged);
    EXPECT_TRUE(received.empty());
    queue.drain();
    EXPECT_EQ(received.size(), 1u);

    center.post(kChanged);
    // The delivery is already waiting in the queue at this point, so the removal has to be checked
    // again when the work runs.
    center.removeObserver(token);
    queue.drain();
    EXPECT_EQ(received.size(), 1u);
}

TEST(NotificationCenter, ScopedObserverEndsTheObservation) {
    NotificationCenter center;
    int calls = 0;
    {
        Foundation::ScopedObserver scoped(center, center.addObserver(kChanged, nullptr, [&](const Notification&) { ++calls; }));
        // Both objects are destroyed at the end of the block, but only the new one owns the
        // observation. The post that follows must still arrive, so the move itself must not end
        // it.
        Foundation::ScopedObserver moved = std::move(scoped);
        center.post(kChanged);
    }
    center.post(kChanged);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, PostsFromManyThreadsWhileObserversComeAndGo) {
    NotificationCenter center;
    // Atomic because the callback runs on whichever thread posts. Relaxed order is enough, as the
    // joins below come before the final read.
    std::atomic<int> steady{0};
    center.addObserver(kChanged, nullptr, [&](const Notification&) { steady.fetch_add(1, std::memory_order_relaxed); });

    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    // Holds the posting threads back until all of them have been created, so their posts overlap
    // with the adding and removing below.
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i) center.post(kChanged);
        });
    }
    go = true;
    // Not compared with a number, since how many posts meet such a short-lived observer depends on
    // timing. It has to exist until the threads are joined, because a callback may still be using
    // it.
    std::atomic<int> churn{0};
    for (int i = 0; i < 200; ++i) {
        auto token = center.addObserver(kChanged, nullptr, [&](const Notification&) { churn.fetch_add(1); });
        center.removeObserver(token);
    }
    for (auto& poster : posters) poster.join();
    // 4 threads with 500 posts each must give exactly 2000: the churn around it may neither lose
    // nor repeat a call to the steady observer.
    EXPECT_EQ(steady.load(), kThreads * kPosts);
    EXPECT_EQ(center.observerCount(), 1u);
}

namespace {
class NotificationCenterOnMain : public RuntimeFixture {};
}  // namespace

TEST_F(NotificationCenterOnMain, ObserverOnTheMainQueueRunsWhenTheLoopRuns) {
    NotificationCenter center;
    std::vector<Dispatch::DispatchQueue*> ranOn;
    center.addObserver(kChanged, nullptr, &Dispatch::DispatchQueue::main(),
                       [&](const Notification&) { ranOn.push_back(Dispatch::DispatchQueue::current()); });
    std::thread poster([&] { center.post(kChanged); });
    // Once joined, the post is known to be complete, so the empty list shows that the callback was
    // queued and not run on the posting thread.
    poster.join();
    EXPECT_TRUE(ranOn.empty());
    // Lets the main loop run what was queued. The callback then fills the list on this thread, so
    // the list needs no lock.
    pump();
    // Stops the test if nothing arrived, because the first element is read next.
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], &Dispatch::DispatchQueue::main());
}
