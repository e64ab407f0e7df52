/*
 * Builds small view trees, activates constraints or fills stack views, runs a layout pass and
 * compares the resulting frames with sums written out beside them. Where no plain number is at
 * hand, the expected value comes from a second subject: a twin that was not measured, a tree built
 * afresh from the final sizes, or a new layout host. Many tests then change one thing and lay out
 * again, so they check what the engine keeps between passes as much as what it computes. The
 * fixtures share no views between tests; the diagnostic handler is the one piece of engine state a
 * test installs and must take out again.
 */
#include "ViewTestFixture.h"

#include "UIKit/LayoutHost.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <tuple>

using namespace UIKit;

namespace {

// A view with a fixed intrinsic size, as labels and images have.
class SizedView : public UIView {
public:
    explicit SizedView(CGSize size) : m_size(size) {}
    // The answer is the same whatever frame the view has, so when a test gets another size than
    // this one, a constraint, a priority or a stack must have caused it. Hugging and compression
    // resistance work against this size: hugging resists growing past it, resistance opposes
    // shrinking below it.
    CGSize intrinsicContentSize() const override { return m_size; }
    void setSize(CGSize size) {
        // The new size is stored before the invalidation, so that whoever asks in response to it
        // already reads the new value. Both steps are needed: the layout cannot see m_size change,
        // and without the call a pass could go on using the size it read earlier.
        m_size = size;
        invalidateIntrinsicContentSize();
    }

private:
    CGSize m_size;
};

// Pins the four edges to the superview with insets, left inset on the
// leading edge, as the screens' fill helpers do.
std::vector<NSLayoutConstraint::Pointer> pinToSuperview(UIView& view, UIEdgeInsets insets) {
    // The superview is dereferenced without a check, so the view must have been added to its
    // parent before this is called. The tests therefore call addSubview, addArrangedSubview or
    // constrainedChild first and pin afterwards.
    UIView& parent = *view.superview();
    // Autoresizing has to be off before the pins take effect. A view still held by it keeps its
    // frame as a requirement of its own, and the four edges would then contradict that frame
    // instead of deciding it.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    // The order is top, leading, bottom, trailing, and tests index the result by it: made[0] is
    // the top, made[2] the bottom, made[3] the trailing edge. Bottom and trailing constants are
    // negated because the inset points inward: with a parent 400 tall and a bottom inset of 30,
    // the child ends at 400 - 30 = 370. A test that reads or changes such a constant must use the
    // negative value.
    std::vector<NSLayoutConstraint::Pointer> made{
        view.topAnchor().constraintEqualTo(parent.topAnchor(), insets.top),
        view.leadingAnchor().constraintEqualTo(parent.leadingAnchor(), insets.left),
        view.bottomAnchor().constraintEqualTo(parent.bottomAnchor(), -insets.bottom),
        view.trailingAnchor().constraintEqualTo(parent.trailingAnchor(), -insets.right),
    };
    // Activation needs the common ancestor, which the superview check above the list already
    // relies on. Callers may drop the returned vector and still have the view pinned; they keep it
    // only to change a constant, switch an edge off or inspect the constraints later.
    NSLayoutConstraint::activate(made);
    return made;
}

// Base fixture for the constraint tests, and through StackTest for the stack tests as well. It
// adds only the root maker to what ViewTestFixture offers, so a test that needs a window or a safe
// area asks for the window itself.
class LayoutTest : public ViewTestFixture {
protected:
    // The root keeps autoresizing on, so its frame stands as a given and the constraints of its
    // children resolve against a fixed size. It has no window, which is why tests using it call
    // layoutIfNeeded on the root directly. The default of 300 by 400 appears as plain numbers in
    // the expectations, so changing it means changing those sums.
    std::shared_ptr<UIView> makeRoot(CGSize size = {300, 400}) {
        auto root = UIView::make(CGRect({0, 0}, size));
        return root;
    }
};

TEST_F(LayoutTest, PinnedEdgesFollowTheLayoutDirection) {
    struct Case {
        UISemanticContentAttribute direction;
        CGRect expected;
    };
    // The same insets, top 10, left 20, bottom 30 and right 40, give the same size in both
    // directions: 300 - 20 - 40 = 240 wide and 400 - 10 - 30 = 360 tall. Only x differs. The left
    // inset sits on the leading edge, so from left to right the child starts at 20, while from
    // right to left the leading edge is on the right and the trailing inset of 40 is what remains
    // on the left.
    const Case cases[] = {
        {UISemanticContentAttribute::forceLeftToRight, CGRect(20, 10, 300 - 20 - 40, 400 - 10 - 30)},
        {UISemanticContentAttribute::forceRightToLeft, CGRect(40, 10, 300 - 20 - 40, 400 - 10 - 30)},
    };
    for (const auto& c : cases) {
        auto root = makeRoot();
        // The direction is set on the root here and on the child below, since a leading or
        // trailing constraint joins an edge of each. With both set alike, the two ends mean the
        // same side.
        root->setSemanticContentAttribute(c.direction);
        auto child = UIView::make();
        child->setSemanticContentAttribute(c.direction);
        root->addSubview(child);
        auto made = pinToSuperview(*child, {10, 20, 30, 40});
        root->layoutIfNeeded();
        EXPECT_EQ(child->frame(), c.expected);

        // Every constraint is installed on the common ancestor, active, with its constant.
        ASSERT_EQ(root->constraints().size(), 4u);
        // Index 2 is the bottom edge, and its constant is the negated inset of 30. The first item
        // is the child and the attribute on the other side is the parent's bottom, so the
        // constraint reads child bottom = parent bottom - 30.
        EXPECT_EQ(made[2]->constant(), -30);
        EXPECT_EQ(made[2]->firstItem().view(), child.get());
        EXPECT_EQ(made[2]->secondAttribute(), NSLayoutAttribute::bottom);
        EXPECT_EQ(constraintsAffecting(*child).size(), 4u);

        // A changed constant moves the view on the next pass.
        made[0]->setConstant(50);
        root->layoutIfNeeded();
        // Only the top moved, from 10 to 50. The bottom is still held at 370, so the child gets
        // shorter instead of sliding down: 370 - 50 = 320.
        EXPECT_EQ(child->frame().minY(), 50);
        EXPECT_EQ(child->frame().height(), 400 - 50 - 30);
    }
}

TEST_F(LayoutTest, GuidesSiblingsCentresAndMultipliers) {
    auto window = makeWindow({320, 480});
    // The safe area is set on the window and reaches the root's guide because the root covers the
    // whole window: the guide then runs from y 44 to 480 - 34 = 446. The left and right insets are
    // zero, so the horizontal margins set on the root below start from its plain edges.
    window->setSafeAreaInsets({44, 0, 34, 0});
    auto root = UIView::make(CGRect(0, 0, 320, 480));
    window->addSubview(root);
    root->setLayoutMargins({8, 16, 8, 16});

    auto header = UIView::make();
    auto body = UIView::make();
    auto badge = UIView::make();
    for (auto& v : {header, body, badge}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(v);
    }
    // Guides offer the same anchors as views, so the constraints below can mix them freely. The
    // header takes its top from the safe area but its sides from the margins, which shows the two
    // guides are resolved separately.
    auto safe = root->safeAreaLayoutGuide();
    auto margins = root->layoutMarginsGuide();
    NSLayoutConstraint::activate({
        header->topAnchor().constraintEqualTo(safe->topAnchor()),
        header->leadingAnchor().constraintEqualTo(margins->leadingAnchor()),
        header->trailingAnchor().constraintEqualTo(margins->trailingAnchor()),
        header->heightAnchor().constraintEqualToConstant(50),
        body->topAnchor().constraintEqualTo(header->bottomAnchor(), 8),
        body->bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
        body->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        body->widthAnchor().constraintEqualTo(root->widthAnchor(), 0.5, 0),
        badge->centerXAnchor().constraintEqualTo(body->centerXAnchor()),
        badge->centerYAnchor().constraintEqualTo(body->centerYAnchor()),
        badge->widthAnchor().constraintEqualToConstant(20),
        badge->heightAnchor().constraintEqualTo(badge->widthAnchor()),
    });
    // The pass starts at the window, since the safe area the guide depends on comes from there.
    window->layoutNow();
    // Traced from the top: the header starts at 44 and is 50 tall, and the body follows 8 below at
    // 44 + 50 + 8 = 102. The body ends at 480 - 34 = 446, which makes it 344 tall, and is half of
    // 320 wide. Its centre is at x 80 and y 102 + 172 = 274, so the badge of 20 by 20 stands at 70
    // and 264.
    EXPECT_EQ(header->frame(), CGRect(16, 44, 320 - 32, 50));
    EXPECT_EQ(body->frame(), CGRect(0, 102, 160, 480 - 34 - 102));
    EXPECT_EQ(badge->frame(), CGRect(70, 102 + (344 - 20) / 2.0, 20, 20));
}

TEST_F(LayoutTest, PrioritiesAndInequalitiesDecideConflicts) {
    auto root = makeRoot({300, 100});
    auto child = UIView::make();
    root->addSubview(child);
    auto made = pinToSuperview(*child, {});
    auto width = child->widthAnchor().constraintEqualToConstant(100);
    width->setPriority(LayoutPriority::defaultHigh);
    // The priority is set before activation because an active required constraint may not be made
    // optional; ConstraintsOutsideOneTreeFailLoudly expects the program to die on that. The edges
    // are required and span 300 points, so the optional width of 100 simply goes unmet.
    width->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame().width(), 300) << "a required edge beats a high-priority width";

    // Lower the trailing edge below the width: now the width wins.
    made[3]->setActive(false);
    // The edge is switched off, changed and switched on again, as its priority may not leave the
    // required level while it is active. The leading edge stays required, so with the trailing
    // edge now weakest the view spans from 0 to the 100 points its width asks for.
    made[3]->setPriority(LayoutPriority::defaultLow);
    made[3]->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame(), CGRect(0, 0, 100, 100));

    // A required maximum clamps what the high-priority width asks for.
    width->setConstant(250);
    // The width now asks for 250 and the weaker trailing edge for 300, while the maximum allows
    // 200. An optional constraint that cannot be met in full still pulls as close as it can, so
    // the result is 200 and not some smaller value that would satisfy the maximum just as well.
    child->widthAnchor().constraintLessThanOrEqualToConstant(200)->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame().width(), 200);

    // Intrinsic size fills in what constraints leave open.
    auto label = std::make_shared<SizedView>(CGSize{80, 20});
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(label);
    NSLayoutConstraint::activate({label->leadingAnchor().constraintEqualTo(child->trailingAnchor(), 10),
                                  label->topAnchor().constraintEqualTo(root->topAnchor(), 5)});
    root->layoutIfNeeded();
    // The label has no width or height constraint, so both come from its intrinsic size. Its x
    // depends on the child solved above: the child ends at 200, and 10 more gives 210.
    EXPECT_EQ(label->frame(), CGRect(210, 5, 80, 20));
    // Changing the size invalidates it, and the next pass must replace both old lengths in the
    // system while the position, which rests on constraints alone, stays at 210 and 5.
    label->setSize({60, 30});
    root->layoutIfNeeded();
    EXPECT_EQ(label->frame(), CGRect(210, 5, 60, 30));
}

// Two screens' helpers often pin the same size: dropping one copy leaves
// the other in charge, though the view would rather be small.
TEST_F(LayoutTest, ADuplicateConstraintHoldsWhenItsTwinIsDeactivated) {
    auto root = makeRoot({300, 100});
    auto child = UIView::make();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(child);
    NSLayoutConstraint::activate({child->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 10),
                                  child->topAnchor().constraintEqualTo(root->topAnchor(), 5),
                                  child->heightAnchor().constraintEqualToConstant(20)});
    auto width = child->widthAnchor().constraintEqualToConstant(100);
    auto twin = child->widthAnchor().constraintEqualToConstant(100);
    // A third way to say the same width without naming it: the trailing edge lies at 110 from the
    // root's leading edge and the leading edge at 10, which leaves 100. The three agree, so the
    // system holds redundant statements and not conflicting ones, and the solver must not drop the
    // value they share when one of them goes.
    auto implied = child->trailingAnchor().constraintEqualTo(root->leadingAnchor(), 110);
    NSLayoutConstraint::activate({width, twin, implied});
    root->layoutIfNeeded();
    ASSERT_EQ(child->frame(), CGRect(10, 5, 100, 20));

    // The removals add up. After the first round the twin and the implied edge remain, after the
    // second only the implied edge does, and 110 - 10 still yields 100. The frame must therefore
    // stay the same through both rounds.
    for (const auto& leaving : {width, twin}) {
        leaving->setActive(false);
        root->layoutIfNeeded();
        EXPECT_EQ(child->frame(), CGRect(10, 5, 100, 20));
    }
    EXPECT_TRUE(implied->isActive());
}

TEST_F(LayoutTest, RemovingAViewDropsConstraintsThatReachOutside) {
    auto root = makeRoot();
    auto container = UIView::make();
    auto inner = UIView::make();
    root->addSubview(container);
    container->addSubview(inner);
    auto outer = pinToSuperview(*container, {});
    // This constraint skips the container and ties the inner view straight to the root. Its owner
    // is the nearest ancestor both ends have in common, here the root, whereas a constraint on one
    // view alone, like the height below, is owned by that view.
    auto reaching = inner->topAnchor().constraintEqualTo(root->topAnchor(), 4);
    auto own = inner->heightAnchor().constraintEqualToConstant(10);
    NSLayoutConstraint::activate({reaching, own});
    EXPECT_EQ(reaching->owner(), root.get());
    EXPECT_EQ(own->owner(), inner.get());

    // Taking the container out separates the inner view from the root, so what linked the two
    // sides can no longer be solved and is switched off: the four edges of the container and the
    // one reaching constraint. The height lies wholly inside the removed part and stays active,
    // ready for when the container is added somewhere again.
    container->removeFromSuperview();
    EXPECT_FALSE(reaching->isActive());
    EXPECT_FALSE(outer[0]->isActive());
    EXPECT_TRUE(own->isActive()) << "constraints inside the removed view stay";
    // All five constraints the root owned crossed the cut, so none is left behind to refer to a
    // view outside its tree.
    EXPECT_TRUE(root->constraints().empty());
}

TEST_F(LayoutTest, FittingSizeMeasuresAVerticalChain) {
    // The cell's own height of 10 is far from what its content needs, so a measurement that leaned
    // on the present frame would show up at once.
    auto cell = UIView::make(CGRect(0, 0, 320, 10));
    auto title = std::make_shared<SizedView>(CGSize{100, 21});
    auto detail = std::make_shared<SizedView>(CGSize{100, 40});
    auto spacer = UIView::make();
    for (auto& v : std::vector<std::shared_ptr<UIView>>{title, detail, spacer}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        cell->addSubview(v);
    }
    // The vertical chain must run without a gap from the cell's top to its bottom, or nothing
    // would hold the height open. It passes through the title and the detail, whose heights come
    // only from their intrinsic sizes, and through the spacer, whose height is a constraint.
    NSLayoutConstraint::activate({
        title->topAnchor().constraintEqualTo(cell->topAnchor(), 12),
        title->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), 16),
        title->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -16),
        detail->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
        detail->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
        spacer->topAnchor().constraintEqualTo(detail->bottomAnchor()),
        spacer->heightAnchor().constraintEqualToConstant(6),
        spacer->leadingAnchor().constraintEqualTo(cell->leadingAnchor()),
        spacer->widthAnchor().constraintEqualToConstant(1),
        spacer->bottomAnchor().constraintEqualTo(cell->bottomAnchor(), -12),
    });
    // The width of 320 is required, so it is met exactly. The height asks for 0 at the weak
    // fitting level: it pulls the cell as small as it can get and yields to the chain, which gives
    // 12 + 21 + 4 + 40 + 6 + 12 = 95.
    const CGSize size =
        cell->systemLayoutSizeFitting({320, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel);
    EXPECT_EQ(size, (CGSize{320, 12 + 21 + 4 + 40 + 6 + 12}));
    EXPECT_EQ(cell->frame().height(), 10) << "measuring does not move the view";

    // A wrapping label measures its height at the width it gets.
    auto label = std::make_shared<UILabel>();
    // Zero means any number of lines. With a fixed line count the text would not grow taller in a
    // narrower box, and the comparison below would have nothing to show.
    label->setNumberOfLines(0);
    label->setText(std::string(200, 'x'));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto box = UIView::make();
    box->addSubview(label);
    pinToSuperview(*label, {});
    // The label is pinned without insets, so it gets the full width of the box: 100 here and 400
    // below. The height can only be known after the width, which means the measurement has to
    // settle the horizontal direction before it asks the label.
    const CGFloat narrow = box->systemLayoutSizeFitting({100, 0}, LayoutPriority::required,
                                                        LayoutPriority::fittingSizeLevel).height;
    const CGFloat wide = box->systemLayoutSizeFitting({400, 0}, LayoutPriority::required,
                                                      LayoutPriority::fittingSizeLevel).height;
    EXPECT_GT(narrow, wide);
    // The height of 1e6 stands for no limit. The box adds nothing of its own, so its height must
    // be exactly what the label answers for a width of 100.
    EXPECT_EQ(narrow, label->sizeThatFits({100, 1e6}).height);
}

// The host's entries by address: found, made and let go of in any order,
// also where keys crowd into one run of the table and it wraps around, while
// the entries already found stay where they are.
TEST(LayoutEntryMapTest, FindsWhatWasPutAndNothingElseWhateverWasTakenOut) {
    // The default of 0 marks an entry nobody has written to. The test never stores 0, so a
    // leftover value from an erased entry can be told from a newly made one.
    struct Entry {
        int value = 0;
    };
    // Addresses picked at random out of a large block: evenly spaced ones
    // would never share a run.
    std::mt19937 random(7);
    // The block only supplies distinct addresses; its integers are never read. Keys are drawn with
    // a fixed seed, so a failing round comes back on the next run. Drawing the same address twice
    // is harmless, since both maps treat it as one key.
    std::vector<int> block(1 << 16);
    std::vector<const int*> keys;
    for (int i = 0; i < 300; ++i) keys.push_back(&block[random() % block.size()]);
    layout::EntryMap<int, Entry> map;
    // The reference map remembers the address of each live entry and not just its presence. That
    // lets the test notice an entry that was moved while other keys were put in or taken out,
    // which would leave callers with a dangling reference.
    std::map<const int*, Entry*> expected;
    // The value is the key's index in the block plus one. It is different for different keys and
    // never 0, so it reveals both an entry mixed up with another and one that was not reset.
    auto valueOf = [&](const int* key) { return int(key - block.data()) + 1; };
    for (int round = 0; round < 4000; ++round) {
        const int* key = keys[random() % keys.size()];
        // About one round in three tries to erase, but only a key that is present; an absent key
        // falls through to the insertion. Both maps change in the same step, which keeps them
        // comparable at the size check below.
        if (random() % 3 == 0 && map.find(key) != map.end()) {
            map.erase(map.find(key));
            expected.erase(key);
        } else {
            // The subscript makes an entry when the key is absent, so the reference map decides
            // which case this is. A known key must come back at its recorded address; an unknown
            // one must read 0, and its address is recorded anew because an entry made again after
            // an erase may live elsewhere.
            Entry& entry = map[key];
            if (auto it = expected.find(key); it != expected.end()) {
                EXPECT_EQ(&entry, it->second) << "an entry moved";
            } else {
                EXPECT_EQ(entry.value, 0) << "an entry reused without being reset";
                expected[key] = &entry;
            }
            entry.value = valueOf(key);
        }
        ASSERT_EQ(map.size(), expected.size());
        // The sizes are compared in each round, but the full sweep over the keys runs only in
        // rounds divisible by 97: 0, 97, 194 and so on up to 3977, which makes 42 sweeps out of
        // 4000 rounds.
        if (round % 97 != 0) continue;
        // The sweep asks for absent keys too. After an erase in a crowded run, a lookup could go
        // wrong either way: lose a key that lies further along, or still find the one that left.
        for (const int* k : keys) {
            const auto it = expected.find(k);
            if (it == expected.end()) {
                EXPECT_EQ(map.find(k), map.end());
                continue;
            }
            // An assertion and not an expectation, because the next line dereferences the result
            // and must not be reached with the end iterator.
            ASSERT_NE(map.find(k), map.end());
            EXPECT_EQ(&map.find(k)->second, it->second);
            EXPECT_EQ(map.at(k).value, valueOf(k));
        }
    }
}

TEST_F(LayoutTest, ConstraintsOutsideOneTreeFailLoudly) {
    // In this style the death test runs the binary again in a new process and repeats the test up
    // to the statement that should die. The statement's effects stay in that process, so the two
    // views are still separate and untouched for the checks that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto a = UIView::make();
    auto b = UIView::make();
    EXPECT_DEATH(a->topAnchor().constraintEqualTo(b->topAnchor())->setActive(true), "no common ancestor");
    // Leading depends on the layout direction and left does not, so the pair has no fixed meaning.
    // The failure comes when the constraint is made: the statement never activates it.
    EXPECT_DEATH(a->leadingAnchor().constraintEqualTo(b->leftAnchor()), "leading/trailing");
    auto parent = UIView::make();
    parent->addSubview(a);
    auto c = a->widthAnchor().constraintEqualToConstant(10);
    c->setActive(true);
    // The constraint is active and required at this point, and its priority may not drop below
    // required in that state. Tests that need such a change deactivate the constraint first or set
    // the priority before activating.
    EXPECT_DEATH(c->setPriority(LayoutPriority::defaultHigh), "from required to not");
}

// --- One solver for the whole tree ---------------------------------------------

// Collects what the engine reports while the test runs.
class DiagnosticsCapture {
public:
    // The handler holds a pointer to this object and appends to its list, so the object has to
    // stay where it is and live as long as the handler is installed. Tests declare it as a local
    // before the first layout whose reports they want to see.
    DiagnosticsCapture() {
        setLayoutDiagnosticHandler([this](const std::string& m) { messages.push_back(m); });
    }
    // The handler must go before the list does, or a later report would write into a destroyed
    // object. It is set to null and not back to an earlier handler, so one capture must end before
    // the next begins; the tests that loop over cases create one per round for this reason, or a
    // single one around the loop.
    ~DiagnosticsCapture() { setLayoutDiagnosticHandler(nullptr); }
    // Messages stay in the order they were reported and are not cleared between passes. Tests can
    // therefore count them over several steps and pick the newest by its index.
    std::vector<std::string> messages;
};

// The child comes back without a frame or a size, so its place is entirely up to the constraints a
// test adds. The parent already holds it, which makes constraints to that parent valid as soon as
// they are made.
std::shared_ptr<UIView> constrainedChild(UIView& parent) {
    auto child = UIView::make();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(child);
    return child;
}

TEST_F(LayoutTest, ConstraintsTieViewsAtAnyDepth) {
    // A card in a column, a badge deep inside the card tied to a header
    // outside it, and a footer tied to the badge back across the card.
    auto window = makeWindow({320, 480});
    auto root = UIView::make(CGRect(0, 0, 320, 480));
    window->addSubview(root);
    auto header = constrainedChild(*root);
    auto card = constrainedChild(*root);
    auto inner = constrainedChild(*card);
    auto badge = constrainedChild(*inner);
    auto footer = constrainedChild(*root);
    // The list links views at three depths, so no single parent can be solved by itself: the
    // card's height depends on the badge two levels below, the badge's x on a header outside the
    // card, and the footer in the root on the badge again.
    NSLayoutConstraint::activate({
        header->topAnchor().constraintEqualTo(root->topAnchor(), 20),
        header->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        header->widthAnchor().constraintEqualToConstant(100),
        header->heightAnchor().constraintEqualToConstant(30),
        card->topAnchor().constraintEqualTo(header->bottomAnchor(), 10),
        card->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 40),
        card->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -40),
        inner->topAnchor().constraintEqualTo(card->topAnchor(), 5),
        inner->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 5),
        inner->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -5),
        inner->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -5),
        // Two levels down, tied to the header's trailing edge in the root.
        badge->leadingAnchor().constraintEqualTo(header->trailingAnchor()),
        badge->topAnchor().constraintEqualTo(inner->topAnchor(), 2),
        badge->widthAnchor().constraintEqualToConstant(24),
        badge->heightAnchor().constraintEqualToConstant(24),
        // The card is as tall as the badge needs: the chain runs up through it.
        badge->bottomAnchor().constraintEqualTo(inner->bottomAnchor(), -2),
        footer->topAnchor().constraintEqualTo(badge->bottomAnchor(), 8),
        footer->leadingAnchor().constraintEqualTo(badge->leadingAnchor()),
        footer->widthAnchor().constraintEqualToConstant(10),
        footer->heightAnchor().constraintEqualToConstant(10),
    });
    window->layoutNow();
    // The header ends at 20 + 30 = 50, so the card starts at 60. Its height is collected from the
    // inside: 5 and 2 above the badge, 24 for it, 2 and 5 below, which is 38. The inner view
    // starts at 40 + 5 = 45 in the root, hence the badge at 100 there has x 55 in its own parent,
    // and the footer lies at 67 + 24 + 8 = 99.
    EXPECT_EQ(card->frame(), CGRect(40, 60, 240, 5 + 2 + 24 + 2 + 5));
    EXPECT_EQ(inner->frame(), CGRect(5, 5, 230, 28));
    EXPECT_EQ(badge->frame(), CGRect(100 - 45, 2, 24, 24)) << "x 100 in the root is 55 inside the inner view";
    EXPECT_EQ(badge->convert(badge->bounds(), root.get()), CGRect(100, 67, 24, 24));
    EXPECT_EQ(footer->frame(), CGRect(100, 67 + 24 + 8, 10, 10));

    // One constant far up moves everything tied to it, at every depth.
    root->constraints()[0]->setConstant(50);
    // The constraint changed here is the header's top, the first one in the list activated above,
    // so reordering that list would change what this step tests. Going from 20 to 50 moves the
    // root's chain down by 30: the card from 60 to 90 and the footer from 99 to 129.
    window->layoutNow();
    EXPECT_EQ(card->frame().minY(), 90);
    EXPECT_EQ(footer->frame().minY(), 129);
    EXPECT_EQ(badge->frame().minY(), 2) << "inside its own parent the badge did not move";
}

TEST_F(LayoutTest, ARequiredConflictBreaksOneConstraintAndSaysWhich) {
    DiagnosticsCapture diagnostics;
    auto root = makeRoot({300, 100});
    auto child = constrainedChild(*root);
    auto width = child->widthAnchor().constraintEqualToConstant(120);
    // Identifiers are what the diagnostic message prints, and the checks below search for them in
    // quotes. Without them the test could count the reports but not tell which constraint gave
    // way.
    width->setIdentifier("fixed");
    NSLayoutConstraint::activate({child->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                  child->topAnchor().constraintEqualTo(root->topAnchor()),
                                  child->heightAnchor().constraintEqualToConstant(10), width});
    root->layoutIfNeeded();
    ASSERT_TRUE(diagnostics.messages.empty());

    // The constraint activated last wins; the one it contradicts breaks.
    auto wider = child->widthAnchor().constraintEqualToConstant(200);
    wider->setIdentifier("wider");
    wider->setActive(true);
    root->layoutIfNeeded();
    // Two required widths, 120 and 200, cannot both hold. Exactly one report is expected for the
    // pair, naming the constraint that won and the one that was broken for it.
    ASSERT_EQ(diagnostics.messages.size(), 1u);
    const std::string& message = diagnostics.messages[0];
    EXPECT_NE(message.find("'wider'"), std::string::npos) << message;
    EXPECT_NE(message.find("breaking 'fixed'"), std::string::npos) << message;
    EXPECT_EQ(child->frame().width(), 200);
    EXPECT_TRUE(width->isActive()) << "broken, not deactivated";

    // Once the winner goes, the broken one fits and takes over, quietly.
    wider->setActive(false);
    // The broken constraint stayed active, so it is still a candidate. With its rival gone it fits
    // again and sets the width back to 120, and the message count of 1 shows that taking it up
    // again is not reported.
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame().width(), 120);
    EXPECT_EQ(diagnostics.messages.size(), 1u);

    // A changed constant that contradicts another constraint wins the same way.
    auto atMost = child->widthAnchor().constraintLessThanOrEqualToConstant(150);
    atMost->setIdentifier("atMost");
    atMost->setActive(true);
    root->layoutIfNeeded();
    // Until here a width of 120 fits under the maximum of 150 and nothing is reported. Raising it
    // to 180 creates the conflict, and the constraint just changed counts as the latest, so the
    // older maximum breaks even though it was activated after the width.
    width->setConstant(180);
    root->layoutIfNeeded();
    ASSERT_EQ(diagnostics.messages.size(), 2u);
    EXPECT_NE(diagnostics.messages[1].find("breaking 'atMost'"), std::string::npos)
        << diagnostics.messages[1];
    EXPECT_EQ(child->frame().width(), 180);

    // A view held by autoresizing keeps its frame; the constraint against it breaks.
    auto fixedView = UIView::make(CGRect(0, 50, 80, 20));
    root->addSubview(fixedView);
    // The fixed view holds 80 points through autoresizing while the child is 180 wide, so the two
    // cannot be equal. What autoresizing holds is not given up for a constraint; the constraint
    // breaks although it came last, and the message mentions autoresizing as the cause.
    auto against = fixedView->widthAnchor().constraintEqualTo(child->widthAnchor());
    against->setActive(true);
    root->layoutIfNeeded();
    ASSERT_EQ(diagnostics.messages.size(), 3u);
    EXPECT_NE(diagnostics.messages[2].find("autoresizing"), std::string::npos) << diagnostics.messages[2];
    EXPECT_EQ(fixedView->frame(), CGRect(0, 50, 80, 20));
}

TEST_F(LayoutTest, AutoresizedViewsFollowAConstrainedSuperview) {
    // A box sized by its content through a view that only autoresizes, as
    // an effect view's content view does.
    auto root = makeRoot({300, 600});
    auto box = constrainedChild(*root);
    // The box gets the same size as its content view before the two are joined. Autoresizing keeps
    // the distances it finds, and with 200 by 100 on both sides these are zero, so the flexible
    // content goes on filling the box exactly when the constraints resize it.
    box->setFrame(CGRect(0, 0, 200, 100));
    auto content = UIView::make(CGRect(0, 0, 200, 100));
    content->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    box->addSubview(content);
    auto message = std::make_shared<SizedView>(CGSize{50, 70});
    message->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(message);
    NSLayoutConstraint::activate({
        box->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 30),
        box->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -30),
        box->centerYAnchor().constraintEqualTo(root->centerYAnchor()),
        message->topAnchor().constraintEqualTo(content->topAnchor(), 10),
        message->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        message->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10),
    });
    root->layoutIfNeeded();
    // Content decides the height through the autoresized view: 10 + 70 + 10 = 90. The box is
    // centred on y 300 and so starts at 300 - 45 = 255, and its width is 300 - 30 - 30 = 240.
    // After the message grows to 170 the same sum gives 190, and half of that moves the top up to
    // 205.
    EXPECT_EQ(box->frame(), CGRect(30, 300 - 45, 240, 90));
    EXPECT_EQ(content->frame(), CGRect(0, 0, 240, 90));
    message->setSize({50, 170});
    root->layoutIfNeeded();
    EXPECT_EQ(box->frame(), CGRect(30, 300 - 95, 240, 190));
    EXPECT_EQ(content->frame().height(), 190);
}

TEST_F(LayoutTest, HuggingAndCompressionShareARow) {
    struct Case {
        CGFloat rowWidth;
        UILayoutPriority leftHugging, rightHugging, leftResistance, rightResistance;
        CGFloat leftWidth, rightWidth;
    };
    // An 80-point and a 60-point view, 8 apart, filling a row.
    const Case cases[] = {
        {300, 250, 251, 750, 750, 300 - 8 - 60, 60},  // room to spare: the one hugging less grows
        {300, 251, 250, 750, 750, 80, 300 - 8 - 80},
        {100, 250, 251, 749, 750, 100 - 8 - 60, 60},  // too little room: the one resisting less shrinks
        {100, 250, 251, 750, 749, 80, 100 - 8 - 80},
    };
    for (const auto& c : cases) {
        auto root = makeRoot({c.rowWidth, 50});
        auto left = std::make_shared<SizedView>(CGSize{80, 20});
        auto right = std::make_shared<SizedView>(CGSize{60, 20});
        for (auto& v : {left, right}) {
            v->setTranslatesAutoresizingMaskIntoConstraints(false);
            root->addSubview(v);
        }
        // The priorities are set for the horizontal axis alone. Vertically the views keep what
        // they had, and with only a top constraint their height stays at the intrinsic 20.
        left->setContentHuggingPriority(c.leftHugging, NSLayoutConstraintAxis::horizontal);
        right->setContentHuggingPriority(c.rightHugging, NSLayoutConstraintAxis::horizontal);
        left->setContentCompressionResistancePriority(c.leftResistance, NSLayoutConstraintAxis::horizontal);
        right->setContentCompressionResistancePriority(c.rightResistance, NSLayoutConstraintAxis::horizontal);
        NSLayoutConstraint::activate({
            left->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            right->leadingAnchor().constraintEqualTo(left->trailingAnchor(), 8),
            right->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
            left->topAnchor().constraintEqualTo(root->topAnchor()),
            right->topAnchor().constraintEqualTo(root->topAnchor()),
        });
        // At their own sizes the views need 80 + 8 + 60 = 148 points. A row of 300 has 152 too
        // many, which go to the view with the lower hugging: 80 + 152 = 232. A row of 100 is 48
        // short, which comes off the view with the lower resistance: 80 - 48 = 32 for the left
        // one, or 60 - 48 = 12 for the right one.
        root->layoutIfNeeded();
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the index of the case for the message. A copy in the loop would make this subtraction
        // meaningless.
        EXPECT_EQ(left->frame().width(), c.leftWidth) << "case " << (&c - cases);
        EXPECT_EQ(right->frame().width(), c.rightWidth) << "case " << (&c - cases);
        EXPECT_EQ(left->frame().height(), 20);

        // Raising a priority later re-decides the row.
        if (c.rowWidth < 148) {
            // Only the rows shorter than the 148 points come here, as there is nothing to shrink
            // otherwise. The view that shrank is made to resist at the highest level, so the next
            // pass must give it its full length and take the 48 points from the other one instead.
            auto& weaker = c.leftResistance < c.rightResistance ? left : right;
            weaker->setContentCompressionResistancePriority(1000, NSLayoutConstraintAxis::horizontal);
            root->layoutIfNeeded();
            EXPECT_EQ(weaker->frame().width(), weaker == left ? 80 : 60) << "case " << (&c - cases);
        }
    }
}

TEST_F(LayoutTest, NestedMarginsAndReadableWidthAreGuides) {
    auto window = makeWindow({1000, 600});
    // The safe area reaches the panel only through the root's guide, which puts the panel at y 20.
    // Inside the panel the margin guide starts at the plain top margin of 4, because the panel
    // itself already begins below the inset.
    window->setSafeAreaInsets({20, 0, 0, 0});
    auto root = UIView::make(CGRect(0, 0, 1000, 600));
    window->addSubview(root);
    auto panel = constrainedChild(*root);
    panel->setLayoutMargins({4, 12, 4, 12});
    auto text = constrainedChild(*panel);
    auto line = constrainedChild(*panel);
    NSLayoutConstraint::activate({
        panel->topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor()),
        panel->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        panel->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        panel->heightAnchor().constraintEqualToConstant(100),
        text->topAnchor().constraintEqualTo(panel->layoutMarginsGuide()->topAnchor()),
        text->leadingAnchor().constraintEqualTo(panel->readableContentGuide()->leadingAnchor()),
        text->trailingAnchor().constraintEqualTo(panel->readableContentGuide()->trailingAnchor()),
        text->heightAnchor().constraintEqualToConstant(10),
        // The hairline runs from the root's margin, through the panel, to its own.
        line->leadingAnchor().constraintEqualTo(root->layoutMarginsGuide()->leadingAnchor()),
        line->trailingAnchor().constraintEqualTo(panel->layoutMarginsGuide()->trailingAnchor()),
        line->bottomAnchor().constraintEqualTo(panel->bottomAnchor()),
        line->heightAnchor().constraintEqualToConstant(1),
    });
    window->layoutNow();
    EXPECT_EQ(panel->frame(), CGRect(0, 20, 1000, 100));
    // The panel is wider than the readable width of 672, so the readable guide is centred and
    // leaves (1000 - 672) / 2 = 164 on each side. The y of 4 comes from the panel's own top
    // margin.
    EXPECT_EQ(text->frame(), CGRect((1000 - 672) / 2.0, 4, 672, 10))
        << "readable width, centred in the margins";
    // The two ends belong to different views: the left one is the root's margin of 8, carried into
    // the panel, and the right one the panel's margin of 12. That leaves 1000 - 8 - 12 = 980. The
    // line is 1 tall and ends at the panel's bottom, so it starts at 99.
    EXPECT_EQ(line->frame(), CGRect(8, 99, 1000 - 12 - 8, 1));

    // Narrower than the readable width: the readable guide is the margins.
    window->setFrame(CGRect(0, 0, 400, 600));
    // The root is placed by its frame and not tied to the window, so both are resized. At 400
    // points the margins leave 400 - 24 = 376, which is less than the readable width, and the
    // guide falls back to the margins. Raising these to 30 below must then narrow the text to 340.
    root->setFrame(CGRect(0, 0, 400, 600));
    window->layoutNow();
    EXPECT_EQ(text->frame(), CGRect(12, 4, 400 - 24, 10));
    panel->setLayoutMargins({4, 30, 4, 30});
    window->layoutNow();
    EXPECT_EQ(text->frame(), CGRect(30, 4, 400 - 60, 10));
}

TEST_F(LayoutTest, AnAmbiguousLayoutSettlesTheSameWayEveryRun) {
    // Two views share a row with nothing to say who gets the room.
    auto build = [] {
        // A new tree is made on each call, so nothing a former layout left in its views can steer
        // the next one. New views may also get other addresses, which a stable result must not
        // depend on.
        auto root = UIView::make(CGRect(0, 0, 300, 40));
        auto a = constrainedChild(*root);
        auto b = constrainedChild(*root);
        NSLayoutConstraint::activate({
            a->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            b->leadingAnchor().constraintEqualTo(a->trailingAnchor()),
            b->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
            a->topAnchor().constraintEqualTo(root->topAnchor()),
            b->topAnchor().constraintEqualTo(root->topAnchor()),
        });
        root->layoutIfNeeded();
        // The pair holds copies of the two frames. They remain valid after the tree made in this
        // call has been destroyed, which the comparison between runs needs.
        return std::pair{a->frame(), b->frame()};
    };
    const auto first = build();
    // The constraints fix only the sum: the two views meet and together fill 300 points. The test
    // does not say how the room is split, just that later runs split it in exactly the same way.
    EXPECT_EQ(first.first.width() + first.second.width(), 300);
    for (int run = 0; run < 3; ++run) EXPECT_EQ(build(), first);
}

TEST_F(LayoutTest, FittingSizeReachesThroughNestedViews) {
    // A cell whose height comes from a label two levels down.
    auto cell = UIView::make(CGRect(0, 0, 320, 44));
    auto card = constrainedChild(*cell);
    auto label = std::make_shared<UILabel>();
    label->setNumberOfLines(0);
    label->setText(std::string(120, 'x'));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->addSubview(label);
    // The label is tied partly to the card and partly to the cell outside it, so the height passes
    // through both levels. Its top lies at 20 from the cell, its bottom 12 above the card's
    // bottom, and that 8 above the cell's.
    NSLayoutConstraint::activate({
        card->topAnchor().constraintEqualTo(cell->topAnchor(), 8),
        card->leadingAnchor().constraintEqualTo(cell->leadingAnchor(), 16),
        card->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -16),
        card->bottomAnchor().constraintEqualTo(cell->bottomAnchor(), -8),
        label->topAnchor().constraintEqualTo(cell->topAnchor(), 20),
        label->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 10),
        label->trailingAnchor().constraintEqualTo(cell->trailingAnchor(), -26),
        label->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -12),
    });
    // Two widths are measured in a row on the same cell. The second must not reuse the label
    // height found for the first, since the text wraps differently.
    for (CGFloat width : {200.0, 320.0}) {
        const CGSize size = cell->systemLayoutSizeFitting({width, 0}, LayoutPriority::required,
                                                          LayoutPriority::fittingSizeLevel);
        // On the left the label stands 16 + 10 = 26 in, on the right 26 from the cell's edge,
        // which together take 52 off the width. The cell's height is then 20 above the label, the
        // label itself, 12 to the card's bottom and 8 to the cell's.
        const CGFloat labelHeight = label->sizeThatFits({width - 52, 1e6}).height;
        EXPECT_EQ(size, (CGSize{width, 20 + labelHeight + 12 + 8})) << width;
    }
    EXPECT_EQ(cell->frame().height(), 44) << "measuring leaves the cell alone";
}

// A row measured at a width other than its own keeps its own layout: laid
// out afterwards, its content and what that holds stand where a twin never
// measured has them; given the width it was measured at, it takes the size
// measured. Beside an accessory, the content is narrower than the row.
TEST_F(LayoutTest, ARowMeasuredAtAnotherWidthKeepsItsOwnLayout) {
    // The measured width is the one handed to the fitting call. The rows themselves are always
    // built 320 wide, so 200 and 400 stand for a foreign width and 320 for the row's own. An
    // accessory takes room at the trailing end and makes the content narrower than the row.
    struct Case {
        const char* name;
        CGFloat measuredWidth;
        UITableViewCellAccessoryType accessory;
    };
    const Case cases[] = {
        {"narrower", 200, UITableViewCellAccessoryType::none},
        {"wider", 400, UITableViewCellAccessoryType::none},
        {"at its own width", 320, UITableViewCellAccessoryType::none},
        {"narrower, beside an accessory", 200, UITableViewCellAccessoryType::disclosureIndicator},
        {"at its own width, beside an accessory", 320, UITableViewCellAccessoryType::detailDisclosureButton},
    };
    struct Row {
        std::shared_ptr<UITableViewCell> cell;
        std::shared_ptr<UILabel> label;
    };
    // Each call makes a complete row, so the twin and the measured row share nothing. The label is
    // pinned in the content view with 16 at the sides and 8 above and below, which is where the 32
    // and the 16 in the checks come from.
    auto makeRow = [](UITableViewCellAccessoryType accessory) {
        Row row{UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "row"),
                UIView::make<UILabel>()};
        row.cell->setFrame(CGRect(0, 0, 320, 44));
        row.cell->setAccessoryType(accessory);
        row.label->setNumberOfLines(0);
        row.label->setText("one two three four five six seven eight nine ten eleven twelve thirteen");
        row.cell->contentView().addSubview(row.label);
        pinToSuperview(*row.label, {8, 16, 8, 16});
        return row;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The twin is only laid out and never measured. It records what a layout at 320 looks like
        // when no measurement came before it.
        Row twin = makeRow(c.accessory);
        twin.cell->layoutIfNeeded();
        Row row = makeRow(c.accessory);
        const CGFloat accessory = row.cell->accessoryWidth();
        const CGSize size = row.cell->systemLayoutSizeFitting({c.measuredWidth, 0}, LayoutPriority::required,
                                                              LayoutPriority::fittingSizeLevel);
        // The accessory's width comes off first, then the side insets of 16 each. If the accessory
        // takes nothing, a measured width of 200 leaves 200 - 32 = 168 for the text. The row's
        // height is the text's height at that width plus 8 above and 8 below.
        const CGFloat textWidth = c.measuredWidth - accessory - 32;
        EXPECT_EQ(size, CGSize(c.measuredWidth, row.label->sizeThatFits({textWidth, 1e6}).height + 16));

        // The row still has its frame of 320 by 44, although the last thing solved for it may have
        // used another width. What the measurement found must not be applied here; the frames have
        // to match the twin's.
        row.cell->layoutIfNeeded();
        EXPECT_EQ(row.cell->contentView().frame(), twin.cell->contentView().frame());
        EXPECT_EQ(row.label->frame(), twin.label->frame());

        // Now the row gets the very size the measurement answered. The content must fill it
        // exactly, which ties the measured height to the layout that follows from it.
        row.cell->setFrame(CGRect(0, 0, c.measuredWidth, size.height));
        row.cell->layoutIfNeeded();
        EXPECT_EQ(row.cell->contentView().frame(), CGRect(0, 0, c.measuredWidth - accessory, size.height));
        EXPECT_EQ(row.label->frame(), CGRect(16, 8, textWidth, size.height - 16));
    }
}

// A view measured alone keeps what it found and answers it again while
// nothing it read changed: frames and the insets of its system guides only
// tell by reading differently, and changes at the view itself count as well
// as those below it. Each answer is what a new measuring host finds.
TEST_F(LayoutTest, AMeasuredSizeIsKeptOnlyWhileWhatItReadHolds) {
    // The parts that the changes need to reach after the tree is built. The card is the view that
    // is measured, the parent lies above it and matters only for the system guides, and the rest
    // lie below the card.
    struct Parts {
        std::shared_ptr<SizedView> card;
        std::shared_ptr<UILabel> label;
        std::shared_ptr<UIView> parent, pinned, inside, guided;
        std::shared_ptr<UIScrollView> scroller;
        std::shared_ptr<NSLayoutConstraint> ownWidth;
    };
    struct Change {
        const char* what;
        std::function<void(Parts&)> apply;
    };
    // The changes are applied one after another to the same parts and are not undone, so each one
    // must still matter after all those before it. That is why later ones use large numbers such
    // as 500 and 800: a smaller value could vanish behind what an earlier change already forces. A
    // new entry has to outgrow the entries above it in the same way.
    const std::vector<Change> changes = {
        {"the frame of text that wraps at its bounds",
         [](Parts& p) { p.label->setFrame(CGRect(0, 0, 60, 20)); }},
        {"a frame held by autoresizing", [](Parts& p) { p.pinned->setFrame(CGRect(0, 0, 280, 4)); }},
        {"a constraint the view holds on itself", [](Parts& p) { p.ownWidth->setConstant(330); }},
        {"the view's own hugging",
         [](Parts& p) { p.card->setContentHuggingPriority(150, NSLayoutConstraintAxis::horizontal); }},
        {"the view's own content size",
         [](Parts& p) {
             // The measured view's own size counts too. 500 is more than the 330 its minimum width
             // has by now and more than the 280 of the pinned view, so the measured width must
             // move.
             p.card->setSize({500, 10});
         }},
        {"a text", [](Parts& p) { p.label->setText("short"); }},
        {"a scrolled view between a view and its constraint's owner",
         [](Parts& p) {
             // Scrolling by -500 moves the scrolled content down by 500 as seen from the card. The
             // view inside is 10 tall and now ends at 510, and the card's bottom must lie at or
             // below it. The offset is no constraint, so a kept size has to notice it by what it
             // reads.
             p.scroller->setContentOffset({0, -500});
         }},
        // Neither marks the view: it only reads another safe area and other margins.
        {"the safe area a guide's edge follows",
         [](Parts& p) {
             // The extra inset is set on the parent, yet the card's safe area guide lies within
             // it. The guide's top moves to 800 in the card, and the guided view of 10 points
             // pushes the card's bottom to at least 810.
             p.parent->setAdditionalSafeAreaInsets({800, 0, 0, 0});
         }},
        {"the superview's margins a guide's edge follows",
         [](Parts& p) {
             // This reaches the card only because it preserves its superview's margins. The
             // leading margin then becomes 800, and the guided view pushes the card's trailing
             // edge to at least 810.
             p.parent->setLayoutMargins({0, 800, 0, 0});
         }},
    };
    struct Target {
        CGSize size;
        UILayoutPriority horizontal, vertical;
    };
    // The first target asks for the smallest size in both directions. The other two use a middling
    // horizontal priority, above the fitting level but weak enough to lose against stronger
    // wishes, and differ only in the width. A size kept for one must not be given out for another.
    const Target targets[] = {
        {UILayoutFittingCompressedSize, LayoutPriority::fittingSizeLevel, LayoutPriority::fittingSizeLevel},
        {{400, 0}, 200, LayoutPriority::fittingSizeLevel},
        // Measured after the one before it, where the same priorities only move.
        {{250, 0}, 200, LayoutPriority::fittingSizeLevel}};
    Parts p;
    p.card = std::make_shared<SizedView>(CGSize{100, 10});
    p.label = std::make_shared<UILabel>();
    p.label->setNumberOfLines(0);
    p.label->setText("one two three four five six seven eight nine ten");
    p.label->setFrame(CGRect(0, 0, 150, 20));
    p.label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // This view keeps autoresizing on, so its frame alone holds it in place. The card's trailing
    // edge is tied to its trailing edge below, which makes a plain change of the frame matter to
    // the measured width.
    p.pinned = std::make_shared<UIView>(CGRect(0, 0, 50, 4));
    p.scroller = std::make_shared<UIScrollView>(CGRect(0, 0, 100, 40));
    p.inside = std::make_shared<SizedView>(CGSize{10, 10});
    p.inside->setTranslatesAutoresizingMaskIntoConstraints(false);
    p.scroller->addSubview(p.inside);
    p.guided = std::make_shared<SizedView>(CGSize{10, 10});
    p.guided->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The casts give the list a single element type; a braced list with pointers to different view
    // classes could not be deduced by the loop.
    for (const auto& v : {std::static_pointer_cast<UIView>(p.label), p.pinned,
                          std::static_pointer_cast<UIView>(p.scroller), p.guided})
        p.card->addSubview(v);
    p.parent = UIView::make(CGRect(0, 0, 300, 1000));
    p.card->setFrame(CGRect(0, 0, 300, 1000));
    // Without this the parent's margins would not reach the card, and the last change in the list
    // would have no effect on its size.
    p.card->setPreservesSuperviewLayoutMargins(true);
    p.parent->addSubview(p.card);
    // The one constraint the card holds on itself. It is kept in the parts so that a change can
    // alter its constant without looking it up.
    p.ownWidth = p.card->widthAnchor().constraintGreaterThanOrEqualToConstant(120);
    NSLayoutConstraint::activate({
        p.label->topAnchor().constraintEqualTo(p.card->topAnchor(), 5),
        p.label->leadingAnchor().constraintEqualTo(p.card->leadingAnchor()),
        p.card->trailingAnchor().constraintGreaterThanOrEqualTo(p.label->trailingAnchor()),
        p.card->trailingAnchor().constraintGreaterThanOrEqualTo(p.pinned->trailingAnchor()),
        p.inside->topAnchor().constraintEqualTo(p.scroller->topAnchor()),
        p.inside->leadingAnchor().constraintEqualTo(p.scroller->leadingAnchor()),
        p.card->bottomAnchor().constraintGreaterThanOrEqualTo(p.inside->bottomAnchor()),
        p.card->bottomAnchor().constraintGreaterThanOrEqualTo(p.label->bottomAnchor()),
        p.ownWidth,
        p.guided->topAnchor().constraintEqualTo(p.card->safeAreaLayoutGuide()->topAnchor()),
        p.guided->leadingAnchor().constraintEqualTo(p.card->layoutMarginsGuide()->leadingAnchor()),
        p.card->bottomAnchor().constraintGreaterThanOrEqualTo(p.guided->bottomAnchor()),
        p.card->trailingAnchor().constraintGreaterThanOrEqualTo(p.guided->trailingAnchor()),
    });
    // A host made on the spot has nothing kept from before. It takes in the card's subtree and
    // solves for the target, which makes it the reference for what the public call should answer
    // at this moment.
    auto fresh = [&](const Target& t) {
        layout::LayoutHost host(*p.card, true);
        host.addSubtree(*p.card);
        return host.measure(t.size, t.horizontal, t.vertical);
    };
    // The public way to measure, which may answer from what it kept. Comparing it with the new
    // host shows whether the kept size still holds.
    auto asked = [&](const Target& t) {
        return p.card->systemLayoutSizeFitting(t.size, t.horizontal, t.vertical);
    };
    for (const auto& t : targets) {
        // The first question lets the view keep a size for this target, and the second one is
        // where the kept size can be used. Both must equal the reference.
        EXPECT_EQ(asked(t), fresh(t));
        EXPECT_EQ(asked(t), fresh(t)) << "answered again";
    }
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Asking for all the targets now does two jobs: it makes sure sizes are kept right before
        // the change, and it records them so the test can tell whether the change had any effect.
        std::vector<CGSize> before;
        for (const auto& t : targets) before.push_back(asked(t));
        change.apply(p);
        bool mattered = false;
        for (size_t i = 0; i < std::size(targets); ++i) {
            EXPECT_EQ(asked(targets[i]), fresh(targets[i]));
            // One differing target is enough, since not each change touches both directions or all
            // three targets. If none differs, a stale answer would look the same as a correct one,
            // and the case would prove nothing.
            mattered = mattered || !(fresh(targets[i]) == before[i]);
        }
        EXPECT_TRUE(mattered) << "the change should matter";
    }
}

TEST_F(LayoutTest, ScrolledContentKeepsConstraintsToTheOutside) {
    // A marker inside a scroll view's content, tied to a view outside it:
    // scrolling the content changes where the marker sits in it.
    auto root = makeRoot({300, 400});
    auto scroll = std::make_shared<UIScrollView>(CGRect(0, 100, 300, 300));
    root->addSubview(scroll);
    auto content = UIView::make(CGRect(0, 0, 300, 1000));
    scroll->addSubview(content);
    auto marker = constrainedChild(*content);
    auto anchor = constrainedChild(*root);
    // The marker's top is tied to a view outside the scroll view while its other constraints lie
    // within the content. Both are solved together, so the scroll position becomes part of the
    // relation between them.
    NSLayoutConstraint::activate({
        anchor->topAnchor().constraintEqualTo(root->topAnchor(), 150),
        anchor->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        anchor->widthAnchor().constraintEqualToConstant(10),
        anchor->heightAnchor().constraintEqualToConstant(10),
        marker->topAnchor().constraintEqualTo(anchor->topAnchor()),
        marker->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        marker->widthAnchor().constraintEqualToConstant(10),
        marker->heightAnchor().constraintEqualToConstant(10),
    });
    root->layoutIfNeeded();
    // The outside view is at y 150 in the root and the scroll view begins at 100, so the marker
    // sits at 50 in the unscrolled content. At an offset of 200 the content has moved up by 200,
    // and the marker needs 50 + 200 = 250 there to stay at 150 in the root.
    EXPECT_EQ(marker->frame().minY(), 50);
    scroll->setContentOffset({0, 200});
    root->layoutIfNeeded();
    EXPECT_EQ(marker->frame().minY(), 250);
    EXPECT_EQ(marker->convert(marker->bounds(), root.get()).minY(), 150);
}

// Constraints from content to a scroll view's edges tie the content's edges:
// they set the content size and leave the content its own size; width,
// height and centre still mean the frame's. Shapes in a 200 × 100 scroll view.
TEST_F(LayoutTest, EdgesOfAScrollViewAreItsContentsAndSetItsContentSize) {
    // One arrangement of up to two views in a scroll view. The function only makes the constraints
    // and leaves activating them to the loop, so the views can be given their direction first and
    // all constraints come in together.
    struct Shape {
        const char* name;
        UISemanticContentAttribute direction = UISemanticContentAttribute::forceLeftToRight;
        // A content size assigned before the constraints are activated. It can be seen to last
        // only in a shape whose constraints do not fix the size themselves.
        std::optional<CGSize> setByHand;
        std::function<std::vector<NSLayoutConstraint::Pointer>(UIScrollView&, UIView& first, UIView& second)>
            tie;
        CGRect first;
        std::optional<CGRect> second;  // where a shape places one
        CGSize contentSize;
    };
    // The same four edges as pinToSuperview, but not activated and with the scroll view passed in.
    // A shape can add its size constraints to the vector and hand over the whole set.
    const auto pinned = [](UIView& v, UIScrollView& s, UIEdgeInsets in) {
        return std::vector<NSLayoutConstraint::Pointer>{
            v.topAnchor().constraintEqualTo(s.topAnchor(), in.top),
            v.leadingAnchor().constraintEqualTo(s.leadingAnchor(), in.left),
            v.bottomAnchor().constraintEqualTo(s.bottomAnchor(), -in.bottom),
            v.trailingAnchor().constraintEqualTo(s.trailingAnchor(), -in.right),
        };
    };
    // Two views side by side: 100 and 150 wide, 10 in from the leading edge and 20 from the trailing.
    const auto row = [](UIScrollView& s, UIView& a, UIView& b) {
        // The chain runs from one content edge to the other: 10 + 100 + 150 + 20 = 280, which
        // becomes the content's width. The heights are tied to the scroll view's height, which
        // still means its frame, so the content is 100 tall and nothing scrolls vertically.
        return std::vector<NSLayoutConstraint::Pointer>{
            a.leadingAnchor().constraintEqualTo(s.leadingAnchor(), 10),
            b.leadingAnchor().constraintEqualTo(a.trailingAnchor()),
            b.trailingAnchor().constraintEqualTo(s.trailingAnchor(), -20),
            a.widthAnchor().constraintEqualToConstant(100),
            b.widthAnchor().constraintEqualToConstant(150),
            a.topAnchor().constraintEqualTo(s.topAnchor()),
            a.bottomAnchor().constraintEqualTo(s.bottomAnchor()),
            a.heightAnchor().constraintEqualTo(s.heightAnchor()),
            b.topAnchor().constraintEqualTo(s.topAnchor()),
            b.heightAnchor().constraintEqualTo(s.heightAnchor()),
        };
    };
    // The content size is the pinned size plus the insets around it. In the first shape this is 20
    // + 500 + 40 = 560 by 10 + 300 + 30 = 340. In the right to left row the leading edge is the
    // content's right end at 280, so the first view spans 170 to 270 and the second one 20 to 170.
    const Shape shapes[] = {
        {"content of 500 x 300 pinned to the four edges",
         {},
         {},
         [&](UIScrollView& s, UIView& a, UIView&) {
             auto made = pinned(a, s, {10, 20, 30, 40});
             made.push_back(a.widthAnchor().constraintEqualToConstant(500));
             made.push_back(a.heightAnchor().constraintEqualToConstant(300));
             return made;
         },
         CGRect(20, 10, 500, 300),
         {},
         {560, 340}},
        {"the four edges and the frame's width: scrolls down only",
         {},
         {},
         [&](UIScrollView& s, UIView& a, UIView&) {
             // The edges are the content's and the width is the frame's, so the two can be used
             // together without a circle: the content becomes as wide as the 200-point frame, and
             // only the height of 600 exceeds it.
             auto made = pinned(a, s, {});
             made.push_back(a.widthAnchor().constraintEqualTo(s.widthAnchor()));
             made.push_back(a.heightAnchor().constraintEqualToConstant(600));
             return made;
         },
         CGRect(0, 0, 200, 600),
         {},
         {200, 600}},
        {"content centred in the frame leaves the content size alone",
         {},
         {},
         [](UIScrollView& s, UIView& a, UIView&) {
             // Centres refer to the frame: (200 - 50) / 2 = 75 and (100 - 30) / 2 = 35. No
             // constraint touches an edge, so nothing determines a content size and it stays at
             // zero.
             return std::vector<NSLayoutConstraint::Pointer>{
                 a.centerXAnchor().constraintEqualTo(s.centerXAnchor()),
                 a.centerYAnchor().constraintEqualTo(s.centerYAnchor()),
                 a.widthAnchor().constraintEqualToConstant(50),
                 a.heightAnchor().constraintEqualToConstant(30),
             };
         },
         CGRect(75, 35, 50, 30),
         {},
         {0, 0}},
        {"a size set by hand stays, and content of no size fills it",
         {},
         CGSize{400, 800},
         [&](UIScrollView& s, UIView& a, UIView& b) {
             // The first view is pinned but has no size of its own, so the edges alone do not say
             // how large the content is. The size set by hand then holds and the view stretches to
             // it. The second view shows that a leading or top constraint on its own leaves that
             // size alone.
             auto made = pinned(a, s, {});
             made.push_back(b.leadingAnchor().constraintEqualTo(s.leadingAnchor(), 5));
             made.push_back(b.topAnchor().constraintEqualTo(s.topAnchor(), 5));
             made.push_back(b.widthAnchor().constraintEqualToConstant(10));
             made.push_back(b.heightAnchor().constraintEqualToConstant(10));
             return made;
         },
         CGRect(0, 0, 400, 800),
         CGRect(5, 5, 10, 10),
         {400, 800}},
        {"a row left to right", {}, {}, row, CGRect(10, 0, 100, 100), CGRect(110, 0, 150, 100), {280, 100}},
        {"a row right to left starts at the content's right end",
         UISemanticContentAttribute::forceRightToLeft,
         {},
         row,
         CGRect(170, 0, 100, 100),
         CGRect(20, 0, 150, 100),
         {280, 100}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        DiagnosticsCapture diagnostics;
        auto root = makeRoot({300, 400});
        auto scroll = std::make_shared<UIScrollView>(CGRect(0, 50, 200, 100));
        scroll->setSemanticContentAttribute(shape.direction);
        root->addSubview(scroll);
        // The order matters for what is tested: the size is in place before any constraint is
        // active, as it would be for a view that gets its constraints later.
        if (shape.setByHand) scroll->setContentSize(*shape.setByHand);
        // Both children are added in each shape, though some shapes leave the second without
        // constraints. Its frame is checked only where the shape gives one.
        auto first = constrainedChild(*scroll), second = constrainedChild(*scroll);
        first->setSemanticContentAttribute(shape.direction);
        second->setSemanticContentAttribute(shape.direction);
        NSLayoutConstraint::activate(shape.tie(*scroll, *first, *second));
        root->layoutIfNeeded();
        EXPECT_EQ(first->frame(), shape.first);
        if (shape.second) {
            EXPECT_EQ(second->frame(), *shape.second);
        }
        EXPECT_EQ(scroll->contentSize(), shape.contentSize);
        EXPECT_EQ(scroll->frame(), CGRect(0, 50, 200, 100)) << "the content never stretches the scroll view";
        // The message after the stream operator is built only when the check fails. In that case
        // the list has a first element, so calling front on it is valid; the other checks of this
        // form rely on the same rule.
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();

        // Scrolling to the far end moves the content on screen, not in the scroll view.
        const CGPoint end = scroll->maximumContentOffset();
        // For the first shape the far end is 560 - 200 = 360 and 340 - 100 = 240. The child's
        // frame stays at 20, 10 in the scroll view, while in the root it appears at 20 - 360 =
        // -340 and 50 + 10 - 240 = -180. A pass after scrolling must not feed the offset back into
        // the frames.
        scroll->setContentOffset(end);
        root->layoutIfNeeded();
        EXPECT_EQ(first->frame(), shape.first);
        EXPECT_EQ(first->convert(first->bounds(), root.get()).origin,
                  (CGPoint{shape.first.minX() - end.x, 50 + shape.first.minY() - end.y}));
    }
}

// The content size follows the content: a column that grows widens it, and
// the offset that showed the old end may rest past the new one.
TEST_F(LayoutTest, AScrollViewsContentSizeFollowsItsContent) {
    auto root = makeRoot({300, 400});
    auto scroll = std::make_shared<UIScrollView>(CGRect(0, 0, 300, 100));
    root->addSubview(scroll);
    auto content = std::make_shared<SizedView>(CGSize{500, 80});
    scroll->addSubview(content);
    // The edges here mean the content's edges, so the view is not squeezed into the 300 by 100
    // frame. It keeps its intrinsic size and that becomes the content size.
    pinToSuperview(*content, {0, 0, 0, 0});
    root->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), (CGSize{500, 80}));
    content->setSize({900, 120});
    root->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), (CGSize{900, 120}));
    EXPECT_EQ(content->frame(), CGRect(0, 0, 900, 120));
    // The largest offset is the content minus the frame: 900 - 300 = 600 and 120 - 100 = 20. It
    // has to follow the new content size at once.
    EXPECT_EQ(scroll->maximumContentOffset(), (CGPoint{600, 20}));
    // A size set by hand does not outlast what the constraints fix.
    scroll->setContentSize({50, 50});
    // The content is pinned on four sides and has a size of its own, so the constraints fix the
    // content size completely. The next pass therefore writes 900 by 120 over the 50 by 50. In the
    // earlier shape without a size of its own, the value set by hand lasted.
    root->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), (CGSize{900, 120}));
}

// --- Stack view ---------------------------------------------------------------

class StackTest : public LayoutTest {
protected:
    // The stack has a fixed frame of 300 by 300 and no superview, so tests lay it out directly and
    // the expectations count on that length. The sized views are arranged in the order given,
    // which is also the order their frames are compared in. An empty list gives a bare stack to
    // fill by hand.
    std::shared_ptr<UIStackView> makeStack(NSLayoutConstraintAxis axis, std::vector<CGSize> sizes) {
        auto stack = std::make_shared<UIStackView>(CGRect(0, 0, 300, 300));
        stack->setAxis(axis);
        for (auto size : sizes) stack->addArrangedSubview(std::make_shared<SizedView>(size));
        return stack;
    }
    // The frames come in arranged order and hidden views are included, so an index means the same
    // view before and after one is hidden. The result is a copy, which lets a test compare the
    // frames from before and after another pass.
    static std::vector<CGRect> frames(const UIStackView& stack) {
        std::vector<CGRect> out;
        for (auto& v : stack.arrangedSubviews()) out.push_back(v->frame());
        return out;
    }
};

// The natural heights sum to 180 and the two gaps to 20, which leaves 100 of the 300 points.
// Filling gives all of it to the first view: 50 + 100 = 150. Equal filling splits 300 - 20 = 280
// by three. Equal spacing keeps the heights and shares 300 - 180 = 120 between the two gaps, so
// each is 60 and exceeds the spacing of 10, which is only a minimum there.
TEST_F(StackTest, DistributionsShareTheLength) {
    struct Case {
        UIStackViewDistribution distribution;
        std::vector<CGRect> expected;
    };
    // Three views 50, 100 and 30 tall in a 300-point column, spacing 10.
    const Case cases[] = {
        {UIStackViewDistribution::fill, {CGRect(0, 0, 300, 150), CGRect(0, 160, 300, 100), CGRect(0, 270, 300, 30)}},
        {UIStackViewDistribution::fillEqually,
         {CGRect(0, 0, 300, 280 / 3.0), CGRect(0, 280 / 3.0 + 10, 300, 280 / 3.0),
          CGRect(0, 2 * (280 / 3.0 + 10), 300, 280 / 3.0)}},
        {UIStackViewDistribution::equalSpacing, {CGRect(0, 0, 300, 50), CGRect(0, 110, 300, 100), CGRect(0, 270, 300, 30)}},
    };
    for (const auto& c : cases) {
        auto stack = makeStack(NSLayoutConstraintAxis::vertical, {{40, 50}, {60, 100}, {20, 30}});
        stack->setSpacing(10);
        stack->setDistribution(c.distribution);
        stack->layoutIfNeeded();
        auto got = frames(*stack);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // A third of 280 has no exact binary value, so positions are compared within a small
            // tolerance. The widths involve no division and are compared exactly.
            EXPECT_NEAR(got[i].minY(), c.expected[i].minY(), 1e-9) << int(c.distribution) << " view " << i;
            EXPECT_NEAR(got[i].height(), c.expected[i].height(), 1e-9) << int(c.distribution) << " view " << i;
            EXPECT_EQ(got[i].width(), 300);
        }
    }
}

TEST_F(StackTest, AViewTiedToAShareOfTheStackKeepsItWhileTheOthersFillTheRest) {
    // A 300-point row: the first view takes 35 % whatever its own width; the
    // least hugging of the others takes what is left.
    auto stack = makeStack(NSLayoutConstraintAxis::horizontal, {{10, 20}, {40, 20}, {50, 20}});
    stack->setDistribution(UIStackViewDistribution::fill);
    const auto& first = stack->arrangedSubviews()[0];
    // The tie is to the stack itself and is required, so the first view gets 0.35 times 300 = 105
    // although its content asks for 10. The stack has to respect a constraint that a view brought
    // along when it shares out its length.
    first->widthAnchor().constraintEqualTo(stack->widthAnchor(), 0.35, 0)->setActive(true);
    stack->layoutIfNeeded();
    const auto got = frames(*stack);
    EXPECT_NEAR(got[0].width(), 105, 1e-9);
    EXPECT_NEAR(got[1].minX(), 105, 1e-9);
    // The remaining 195 points are more than the 40 + 50 the other two ask for. Only their sum is
    // checked, together with the start and the end of the pair, so the test leaves open which of
    // them grows.
    EXPECT_NEAR(got[1].width() + got[2].width(), 195, 1e-9);
    EXPECT_NEAR(got[2].maxX(), 300, 1e-9);
}

// A view tied to a share of the row below required keeps it as long as the
// others leave room, and gives up room after views that resist less than
// its tie: the row lays out as the same constraints solved on a plain view.
TEST_F(StackTest, AViewTiedBelowRequiredToTheRowTakesWhatTheSolverGivesIt) {
    // A tie makes a view's width a multiple of the row's. The multiplier of 0 is a mark for no tie
    // at all and is never turned into a constraint, which would force a width of zero.
    struct Tie {
        CGFloat multiplier;  // 0: none
        UILayoutPriority priority;
    };
    struct Case {
        const char* what;
        std::vector<CGFloat> naturalWidths;
        std::vector<Tie> ties;
    };
    const Tie none{0, 0}, all999{1, LayoutPriority::required - 1};
    // With a row of 300 and no spacing, the first case gives a required 90 and leaves 210 to the
    // view that asks for the whole row. In the third, a tie just below required is stronger than
    // the neighbour's wish to keep its 40 points, so the neighbour shrinks to nothing. In the
    // last, half the row is met exactly at 150 and the free view grows to the other 150.
    const Case cases[] = {
        {"a share, then the whole row below required", {10, 40}, {{0.3, LayoutPriority::required}, all999}},
        {"the whole row below required, then a share", {40, 10}, {all999, {0.3, LayoutPriority::required}}},
        {"beside a view of its own width that resists less", {40, 10}, {none, all999}},
        {"half the row below required, beside a view free to grow", {40, 10}, {none, {0.5, 999}}},
    };
    // Used for the stack and for the plain row alike, so the two differ only in who arranges the
    // views. The priority is set before activation, as it may not drop from required while the
    // constraint is active.
    auto tie = [](UIView& view, UIView& row, const Tie& t) {
        if (t.multiplier == 0) return;
        auto c = view.widthAnchor().constraintEqualTo(row.widthAnchor(), t.multiplier, 0);
        c->setPriority(t.priority);
        c->setActive(true);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CGSize> sizes;
        for (CGFloat w : c.naturalWidths) sizes.push_back({w, 20});
        auto stack = makeStack(NSLayoutConstraintAxis::horizontal, sizes);
        for (size_t i = 0; i < sizes.size(); ++i) tie(*stack->arrangedSubviews()[i], *stack, c.ties[i]);
        stack->layoutIfNeeded();
        // The same row as constraints alone: edge to edge, each view after the last.
        auto root = makeRoot();
        // The reference row: a plain view held at 300 by 20 through required constraints. It gives
        // the general solver the same length to share out that the stack has.
        auto row = UIView::make();
        row->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(row);
        row->leadingAnchor().constraintEqualTo(root->leadingAnchor())->setActive(true);
        row->topAnchor().constraintEqualTo(root->topAnchor())->setActive(true);
        row->widthAnchor().constraintEqualToConstant(300)->setActive(true);
        row->heightAnchor().constraintEqualToConstant(20)->setActive(true);
        std::vector<std::shared_ptr<UIView>> solved;
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto view = std::make_shared<SizedView>(sizes[i]);
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            row->addSubview(view);
            // Each view starts where the one before it ends and the first starts at the row's
            // edge. The last trailing edge can only be closed after the loop, once the last view
            // is known.
            view->leadingAnchor()
                .constraintEqualTo(i == 0 ? row->leadingAnchor() : solved.back()->trailingAnchor())
                ->setActive(true);
            view->topAnchor().constraintEqualTo(row->topAnchor())->setActive(true);
            view->bottomAnchor().constraintEqualTo(row->bottomAnchor())->setActive(true);
            tie(*view, *row, c.ties[i]);
            solved.push_back(view);
        }
        solved.back()->trailingAnchor().constraintEqualTo(row->trailingAnchor())->setActive(true);
        root->layoutIfNeeded();
        const auto got = frames(*stack);
        for (size_t i = 0; i < sizes.size(); ++i) {
            // The two sides reach their numbers by different sums, so small rounding differences
            // are allowed. Position and width are both compared, since equal widths alone would
            // not reveal a wrong order or gap.
            EXPECT_NEAR(got[i].minX(), solved[i]->frame().minX(), 1e-6) << "view " << i;
            EXPECT_NEAR(got[i].width(), solved[i]->frame().width(), 1e-6) << "view " << i;
        }
        EXPECT_NEAR(got.back().maxX(), 300, 1e-6);
    }
}

// A header row: a title and a button 54 points wide by a required
// constraint, the button hugging less than the title. The room the row has
// over goes to the title, never the button; a view that hugs at the required
// level keeps its length too, and the room goes to the next least hugging.
TEST_F(StackTest, RoomLeftOverGoesToAViewFreeToGrow) {
    // The three cases differ in what keeps the button from growing: a width constraint, hugging at
    // the required level, or nothing. The first two leave it at 54 points, the last lets it take
    // the room that is left.
    struct Case {
        const char* what;
        bool buttonWidthRequired;
        UILayoutPriority buttonHugging;
        CGFloat buttonWidth;
    };
    const Case cases[] = {
        {"a required width", true, LayoutPriority::defaultLow, 54},
        {"a required hugging", false, LayoutPriority::required, 54},
        {"free to grow", false, LayoutPriority::defaultLow, 300 - 15 - 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiagnosticsCapture diagnostics;
        auto stack = makeStack(NSLayoutConstraintAxis::horizontal, {{40, 20}, {54, 20}});
        stack->setSpacing(15);
        stack->setAlignment(UIStackViewAlignment::bottom);
        const auto& title = stack->arrangedSubviews()[0];
        const auto& button = stack->arrangedSubviews()[1];
        // The title hugs one step more than the low default, so by hugging alone the button would
        // be the one to grow. That makes the first case meaningful: the button hugs less and must
        // still keep its width, because the constraint on it is required.
        title->setContentHuggingPriority(LayoutPriority::defaultLow + 1, NSLayoutConstraintAxis::horizontal);
        button->setContentHuggingPriority(c.buttonHugging, NSLayoutConstraintAxis::horizontal);
        if (c.buttonWidthRequired) button->widthAnchor().constraintEqualToConstant(54)->setActive(true);
        stack->layoutIfNeeded();
        // Of the 300 points, 15 are spacing. A button of 54 leaves 300 - 15 - 54 = 231 for the
        // title; a button free to grow leaves the title its natural 40 and gets 245 itself.
        EXPECT_NEAR(button->frame().width(), c.buttonWidth, 1e-9);
        EXPECT_NEAR(button->frame().maxX(), 300, 1e-9) << "the button at the trailing edge";
        EXPECT_NEAR(title->frame().width(), 300 - 15 - c.buttonWidth, 1e-9);
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
    }
}

// A row filled across its height: a square icon (its width tied to its own
// height) is as wide as the row is tall, whatever its content asks, and the
// label beside it takes the rest; in a column the same holds across.
TEST_F(StackTest, AViewKeepingItsSidesInRatioTakesItsLengthFromTheBreadth) {
    // The row and the column are the same test turned by a quarter. The view's length along the
    // stack is tied to its breadth across it, so the breadth must be known before the length can
    // be shared out.
    for (const auto axis : {NSLayoutConstraintAxis::horizontal, NSLayoutConstraintAxis::vertical}) {
        const bool row = axis == NSLayoutConstraintAxis::horizontal;
        SCOPED_TRACE(row ? "row" : "column");
        DiagnosticsCapture diagnostics;
        auto stack = makeStack(axis, {{24, 24}, {80, 20}});
        stack->setFrame(row ? CGRect(0, 0, 300, 40) : CGRect(0, 0, 40, 300));
        stack->setAlignment(UIStackViewAlignment::fill);
        const auto& icon = stack->arrangedSubviews()[0];
        (row ? icon->widthAnchor().constraintEqualTo(icon->heightAnchor())
             : icon->heightAnchor().constraintEqualTo(icon->widthAnchor(), 0.5, 0))
            ->setActive(true);
        stack->layoutIfNeeded();
        // Filling across makes the icon 40 in the breadth. In the row its width equals that
        // height, so it is 40 and leaves 260 of 300; in the column its height is half that width,
        // so it is 20 and leaves 280. The 24 points its content asks for count in neither case.
        EXPECT_EQ(icon->frame().size, row ? CGSize(40, 40) : CGSize(40, 20));
        const auto& rest = stack->arrangedSubviews()[1]->frame();
        EXPECT_NEAR(row ? rest.width() : rest.height(), row ? 260 : 280, 1e-9);
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
    }
}

TEST_F(StackTest, HidingAnArrangedViewReflowsTheStackByItself) {
    auto stack = makeStack(NSLayoutConstraintAxis::vertical, {{40, 50}, {60, 100}, {20, 30}});
    stack->setDistribution(UIStackViewDistribution::equalSpacing);
    stack->layoutIfNeeded();
    ASSERT_EQ(frames(*stack)[2].minY(), 270);

    stack->arrangedSubviews()[1]->setHidden(true);
    stack->layoutIfNeeded();  // no explicit setNeedsLayout: the hide asked for it
    // The last view stays at 300 - 30 = 270 with the middle one hidden, because equal spacing
    // always puts it at the far end. Its position alone would not reveal a missed hide; the
    // content size of 50 + 30 does.
    EXPECT_EQ(frames(*stack)[2].minY(), 270);
    EXPECT_EQ(stack->intrinsicContentSize().height, 50 + 30);
    stack->arrangedSubviews()[1]->setHidden(false);
    stack->arrangedSubviews()[2]->setHidden(true);
    stack->layoutIfNeeded();
    // With the last view hidden the middle one becomes the final visible view and moves to the
    // end: 300 - 100 = 200.
    EXPECT_EQ(frames(*stack)[1].minY(), 200);
}

// A title, its arrow and a plain view that fills the rest of the row: the
// filler asks for no room of its own, so the room it was given while the
// arrow was hidden goes back when the arrow shows, and the title keeps its
// width whatever order the arrow hides and shows in.
TEST_F(StackTest, AFillerGivesBackTheRoomItWasGivenWhenANeighbourShows) {
    for (const bool startHidden : {false, true}) {
        SCOPED_TRACE(startHidden);
        DiagnosticsCapture diagnostics;
        auto stack = makeStack(NSLayoutConstraintAxis::horizontal, {{70, 16}, {16, 16}});
        // The lengths are chosen so that the row has room in both states: 70 + 3 + 16 + 3 = 92
        // with the arrow and 73 without it, out of 220. No view ever needs to shrink.
        stack->setFrame(CGRect(0, 0, 220, 16));
        stack->setSpacing(3);
        auto filler = std::make_shared<UIView>();
        stack->addArrangedSubview(filler);
        const auto& title = stack->arrangedSubviews()[0];
        const auto& arrow = stack->arrangedSubviews()[1];
        // Hugging their content more than the filler, as a label does.
        for (const auto& view : {title, arrow})
            view->setContentHuggingPriority(LayoutPriority::defaultLow + 1,
                                            NSLayoutConstraintAxis::horizontal);
        bool hidden = startHidden;
        // Four passes switch the arrow back and forth, and the outer loop starts once with it
        // shown and once hidden, so both directions are covered from both starts. The filler must
        // come out at 220 - 70 - 3 = 147 when the arrow is hidden and at 220 - 70 - 16 - 6 = 128
        // when it shows, with the title at 70 throughout.
        for (int step = 0; step < 4; ++step, hidden = !hidden) {
            arrow->setHidden(hidden);
            stack->layoutIfNeeded();
            EXPECT_EQ(title->frame().width(), 70) << "step " << step;
            EXPECT_EQ(filler->frame().width(), hidden ? 220 - 70 - 3 : 220 - 70 - 16 - 6) << "step " << step;
        }
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
    }
}

// A block in a column whose height follows what its content measures while
// it lays out (a table reporting its rows as they tile), inside a frame of
// 25-point insets: the column arranges the block again at its new height,
// and nothing breaks on the way. A block held too short by the column itself
// still breaks.
TEST_F(StackTest, ABlockWhoseHeightChangesAsItLaysOutIsArrangedAgain) {
    // Stands in for a view that learns its height only during its own layout. The callback can
    // change a constraint while a pass is still running, which is the situation the test needs.
    struct Reporting : UIView {
        std::function<void()> laidOut;
        void layoutSubviews() override {
            UIView::layoutSubviews();
            // The callback is taken out of its member before it runs, so it fires once. The change
            // it makes asks for another layout, and if it were still in place it would be called
            // again by that pass.
            if (auto once = std::exchange(laidOut, nullptr)) once();
        }
    };
    for (const bool heldShort : {false, true}) {
        SCOPED_TRACE(heldShort);
        DiagnosticsCapture diagnostics;
        auto column = std::make_shared<UIStackView>(CGRect(0, 0, 300, 1000));
        column->setAxis(NSLayoutConstraintAxis::vertical);
        auto outer = std::make_shared<UIView>();
        auto block = std::make_shared<Reporting>();
        block->setTranslatesAutoresizingMaskIntoConstraints(false);
        outer->addSubview(block);
        const auto height = block->heightAnchor().constraintEqualToConstant(200);
        NSLayoutConstraint::activate(
            {height, block->topAnchor().constraintEqualTo(outer->topAnchor(), 25),
             block->bottomAnchor().constraintEqualTo(outer->bottomAnchor(), -25),
             block->leadingAnchor().constraintEqualTo(outer->leadingAnchor(), 30),
             block->trailingAnchor().constraintEqualTo(outer->trailingAnchor(), -30)});
        column->addArrangedSubview(outer);
        auto rest = std::make_shared<UIView>();
        // With the weakest hugging this view takes up what the column has left over. The outer
        // view can then keep exactly the height its content needs and grow when that content does.
        rest->setContentHuggingPriority(1, NSLayoutConstraintAxis::vertical);
        column->addArrangedSubview(rest);
        if (heldShort) outer->heightAnchor().constraintEqualToConstant(300)->setActive(true);
        // The closure owns a copy of the constraint pointer. It raises the height from 200 to 607,
        // so the outer view goes from 25 + 200 + 25 = 250 to 657 once it is arranged again.
        block->laidOut = [height] { height->setConstant(607); };
        column->layoutIfNeeded();
        column->layoutIfNeeded();  // the arrangement the change asked for
        if (heldShort) {
            // The outer view is held at 300 by a required constraint while its content needs 607 +
            // 50, so a report must come. The frames are not checked here, since they depend on
            // which constraint was given up.
            EXPECT_FALSE(diagnostics.messages.empty()) << "607 points in a 300-point block";
            continue;
        }
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
        EXPECT_EQ(outer->frame().height(), 657);
        EXPECT_EQ(block->frame(), CGRect(30, 25, 240, 607));
    }
}

TEST_F(StackTest, HiddenViewsTakeNoRoomAndCustomSpacingApplies) {
    auto stack = makeStack(NSLayoutConstraintAxis::horizontal, {{50, 20}, {60, 30}, {70, 10}});
    stack->setSpacing(5);
    stack->setAlignment(UIStackViewAlignment::center);
    stack->setCustomSpacing(20, stack->arrangedSubviews()[0].get());
    // The custom gap of 20 replaces the general 5 after the first view only: 50 + 20 + 60 + 5 + 70
    // = 205. Across the row the tallest view counts, which is 30.
    EXPECT_EQ(stack->intrinsicContentSize(), (CGSize{50 + 20 + 60 + 5 + 70, 30}));

    stack->arrangedSubviews()[1]->setHidden(true);
    stack->setNeedsLayout();
    // The hidden view takes its width, its height and the gap after it out of the sum. The custom
    // gap belongs to the first view and stays, now in front of the third: 50 + 20 + 70 = 140. The
    // tallest visible view is 20.
    EXPECT_EQ(stack->intrinsicContentSize(), (CGSize{50 + 20 + 70, 20}));
    stack->setDistribution(UIStackViewDistribution::equalSpacing);
    stack->layoutIfNeeded();
    auto got = frames(*stack);
    // The two visible views keep their sizes and move to the ends, the last one to 300 - 70 = 230.
    // Centring puts them at (300 - 20) / 2 = 140 and (300 - 10) / 2 = 145.
    EXPECT_EQ(got[0], CGRect(0, 140, 50, 20));
    EXPECT_EQ(got[2], CGRect(230, 145, 70, 10));

    // Right to left: the row starts at the right edge.
    stack->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    stack->layoutIfNeeded();
    got = frames(*stack);
    // The order stays the same but runs from the right: the first view ends at the right edge and
    // starts at 300 - 50 = 250, and the last one lands at 0.
    EXPECT_EQ(got[0].minX(), 250);
    EXPECT_EQ(got[2].minX(), 0);

    // Margins-relative arrangement keeps the views inside the margins.
    auto column = makeStack(NSLayoutConstraintAxis::vertical, {{10, 10}});
    column->setLayoutMargins({5, 6, 7, 8});
    column->setLayoutMarginsRelativeArrangement(true);
    column->layoutIfNeeded();
    // The margins are top 5, left 6, bottom 7 and right 8. They come off the room given to the
    // views, 14 across and 12 down, and are added to the stack's own size by the same amounts.
    EXPECT_EQ(column->arrangedSubviews()[0]->frame(), CGRect(6, 5, 300 - 14, 300 - 12));
    EXPECT_EQ(column->intrinsicContentSize(), (CGSize{10 + 14, 10 + 12}));

    // Removing an arranged view keeps it as a subview; removing the subview unarranges it.
    auto first = column->arrangedSubviews()[0];
    // The local pointer keeps the view alive through both removals. The two ways out differ:
    // leaving the arrangement keeps the view in the stack as a plain subview, while leaving the
    // superview ends both, so the stack cannot go on arranging a view it no longer holds.
    column->removeArrangedSubview(first.get());
    EXPECT_TRUE(column->arrangedSubviews().empty());
    EXPECT_EQ(first->superview(), column.get());
    column->addArrangedSubview(first);
    first->removeFromSuperview();
    EXPECT_TRUE(column->arrangedSubviews().empty());
}

TEST_F(StackTest, AStackPinnedInAViewSizesFromItsContent) {
    auto root = makeRoot({320, 480});
    auto stack = makeStack(NSLayoutConstraintAxis::vertical, {{100, 44}, {100, 44}});
    stack->setSpacing(8);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(stack);
    NSLayoutConstraint::activate({stack->topAnchor().constraintEqualTo(root->topAnchor(), 20),
                                  stack->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 10),
                                  stack->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -10)});
    root->layoutIfNeeded();
    // The constraints give the position and the width of 320 - 10 - 10 = 300, but nothing fixes
    // the height. It comes from the stack's content: 44 + 8 + 44 = 96. The second view then starts
    // at 52.
    EXPECT_EQ(stack->frame(), CGRect(10, 20, 300, 96));
    EXPECT_EQ(stack->arrangedSubviews()[1]->frame(), CGRect(0, 52, 300, 44));
}

// The stack keeps its content size between asks; every kind of change deep
// inside an arranged view makes it measure again, in a window or not.
TEST_F(StackTest, TheContentSizeFollowsEveryChangeInsideTheArrangedViews) {
    struct Parts {
        std::shared_ptr<UIView> card, pinned;
        std::shared_ptr<SizedView> leaf, extra;
        std::shared_ptr<UIStackView> inner;
        std::shared_ptr<NSLayoutConstraint> top, bottom;
    };
    struct Change {
        const char* what;
        std::function<void(Parts&)> apply;
    };
    // The changes build on each other and their order matters. The card starts at 5 + 20 + 35 + 5
    // = 65 tall; the new leaf size makes it 78, the new top 90, and hiding the nested view 65
    // again. The removed view is the last subview, which is the one the entry before it added.
    // Each entry must alter the card's size at the point where it runs.
    const std::vector<Change> changes = {
        {"a content size",
         [](Parts& p) {
             p.leaf->setSize({90, 33});
         }},
        {"a constant", [](Parts& p) { p.top->setConstant(17); }},
        {"a nested stack hiding a view", [](Parts& p) { p.extra->setHidden(true); }},
        {"a frame held by autoresizing", [](Parts& p) { p.pinned->setFrame(CGRect(0, 0, 250, 12)); }},
        {"a view added",
         [](Parts& p) {
             // At 300 points the added view is wider than the 250 the pinned view has by then, so
             // the card must widen. Removing it in the next entry brings the width back to 250.
             auto more = std::make_shared<SizedView>(CGSize{300, 10});
             more->setTranslatesAutoresizingMaskIntoConstraints(false);
             p.card->addSubview(more);
             NSLayoutConstraint::activate(
                 {more->topAnchor().constraintEqualTo(p.card->topAnchor()),
                  more->leadingAnchor().constraintEqualTo(p.card->leadingAnchor()),
                  p.card->trailingAnchor().constraintGreaterThanOrEqualTo(more->trailingAnchor())});
         }},
        {"a view removed", [](Parts& p) { p.card->subviews().back()->removeFromSuperview(); }},
        {"a constraint coming",
         [](Parts& p) { p.leaf->heightAnchor().constraintEqualToConstant(70)->setActive(true); }},
        {"a constraint going", [](Parts& p) { p.bottom->setActive(false); }},
    };
    // The window changes when things are measured. With one, a full layout runs after each change
    // and may have measured already; without one, the stack's next answer is the first to see the
    // change.
    for (bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "in a window" : "on its own");
        Parts p;
        p.card = UIView::make();
        p.leaf = std::make_shared<SizedView>(CGSize{60, 20});
        p.leaf->setTranslatesAutoresizingMaskIntoConstraints(false);
        p.extra = std::make_shared<SizedView>(CGSize{40, 25});
        p.inner = makeStack(NSLayoutConstraintAxis::vertical, {});
        p.inner->addArrangedSubview(std::make_shared<SizedView>(CGSize{30, 10}));
        p.inner->addArrangedSubview(p.extra);
        p.inner->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Autoresized inside the card, and read by a constraint.
        p.pinned = std::make_shared<UIView>(CGRect(0, 0, 50, 4));
        // The casts make all the elements one pointer type so that the braced list can be looped
        // over.
        for (const auto& v :
             {std::static_pointer_cast<UIView>(p.leaf), std::static_pointer_cast<UIView>(p.inner), p.pinned})
            p.card->addSubview(v);
        p.top = p.leaf->topAnchor().constraintEqualTo(p.card->topAnchor(), 5);
        p.bottom = p.card->bottomAnchor().constraintEqualTo(p.inner->bottomAnchor(), 5);
        NSLayoutConstraint::activate(
            {p.top, p.leaf->leadingAnchor().constraintEqualTo(p.card->leadingAnchor()),
             p.inner->topAnchor().constraintEqualTo(p.leaf->bottomAnchor()),
             p.inner->leadingAnchor().constraintEqualTo(p.card->leadingAnchor()),
             p.card->trailingAnchor().constraintGreaterThanOrEqualTo(p.leaf->trailingAnchor()),
             p.card->trailingAnchor().constraintGreaterThanOrEqualTo(p.pinned->trailingAnchor()), p.bottom});
        auto stack = makeStack(NSLayoutConstraintAxis::vertical, {});
        stack->addArrangedSubview(p.card);
        std::shared_ptr<UIWindow> window;
        if (inWindow) {
            window = makeWindow({320, 480});
            window->addSubview(stack);
            window->layoutNow();
        }
        // The card measured alone at its smallest size. It is the only view in the stack and there
        // are no margins, so the stack's own size must equal it.
        auto measured = [&] { return p.card->systemLayoutSizeFitting(UILayoutFittingCompressedSize); };
        ASSERT_EQ(stack->intrinsicContentSize(), measured());
        for (const auto& change : changes) {
            SCOPED_TRACE(change.what);
            const CGSize before = stack->intrinsicContentSize();
            change.apply(p);
            if (window) window->layoutNow();
            EXPECT_EQ(stack->intrinsicContentSize(), measured());
            // Guards against an entry that has no effect: a stack that kept its old size would
            // pass the comparison above if the card's size had not changed either.
            EXPECT_NE(stack->intrinsicContentSize(), before) << "the change should matter";
        }
    }
}

// A stack lays its views out at the sizes they have then, also right after
// it measured them (which it reads again while nothing inside changed): as
// a stack that never measured them would.
TEST_F(StackTest, ArrangingAfterMeasuringFollowsWhatChangedInBetween) {
    // The two cases use the two ways a stack can be asked for its size, with no width at all and
    // at the width it has. What is kept from either must not leak into the arranging that follows.
    struct Case {
        const char* name;
        NSLayoutConstraintAxis axis;
        UIStackViewAlignment alignment;
        bool atWidth;  // measured at the stack's width, else at no size
    };
    const Case cases[] = {
        {"a centred row", NSLayoutConstraintAxis::horizontal, UIStackViewAlignment::center, false},
        {"a column aligned to its leading edge", NSLayoutConstraintAxis::vertical,
         UIStackViewAlignment::leading, true},
    };
    const std::string longText = "one two three four five six seven eight nine ten eleven twelve thirteen";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a stack from a size and a text, so a reference with the final content can be made
        // at any point without having been measured first.
        auto make = [&](CGSize size, const std::string& text) {
            auto stack = makeStack(c.axis, {size});
            stack->setAlignment(c.alignment);
            auto label = UIView::make<UILabel>();
            label->setNumberOfLines(0);
            label->setText(text);
            stack->addArrangedSubview(label);
            return stack;
        };
        auto laidOut = [](UIStackView& stack) {
            stack.layoutIfNeeded();
            return frames(stack);
        };
        auto stack = make({40, 20}, longText);
        // The results are thrown away on purpose; the call is made only so that the stack and its
        // views keep the sizes they found.
        auto measure = [&] { c.atWidth ? stack->sizeThatFits({300, 0}) : stack->intrinsicContentSize(); };
        measure();
        const auto before = laidOut(*stack);
        EXPECT_EQ(before, laidOut(*make({40, 20}, longText)));

        // Measured again after the layout, so the kept sizes are current for the old content. The
        // size and the text change right after, and the layout must not arrange by the sizes kept
        // a moment earlier.
        measure();
        std::static_pointer_cast<SizedView>(stack->arrangedSubviews()[0])->setSize({60, 80});
        std::static_pointer_cast<UILabel>(stack->arrangedSubviews()[1])->setText("one");
        const auto after = laidOut(*stack);
        EXPECT_EQ(after, laidOut(*make({60, 80}, "one")));
        // Both views must have moved or changed size. Otherwise an arrangement still based on the
        // old sizes could equal the fresh one by chance.
        EXPECT_NE(after[0], before[0]);
        EXPECT_NE(after[1], before[1]);
    }
}

// Text that wraps inside a stack makes the stack, and what holds it, as
// tall as the lines the text takes at the width the stack is given, however
// the stacks are nested and aligned; a row measured again after its text
// changed follows the new text.
TEST_F(StackTest, WrappingTextMakesItsStacksAsTallAsItsLines) {
    const std::string longText = "one two three four five six seven eight nine ten eleven twelve thirteen";
    struct Case {
        const char* name;
        NSLayoutConstraintAxis outerAxis;
        UIStackViewAlignment outerAlignment;
        bool nested;
    };
    const Case cases[] = {
        {"a column", NSLayoutConstraintAxis::vertical, UIStackViewAlignment::fill, false},
        {"a column aligned to its leading edge", NSLayoutConstraintAxis::vertical,
         UIStackViewAlignment::leading, false},
        {"a centred row", NSLayoutConstraintAxis::horizontal, UIStackViewAlignment::center, false},
        {"a column in a view in a centred row", NSLayoutConstraintAxis::horizontal,
         UIStackViewAlignment::center, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = UIView::make<UILabel>();
        label->setNumberOfLines(0);
        label->setText(longText);
        std::shared_ptr<UIView> arranged = label;
        // The nested case puts a column and a padded plain view between the label and the outer
        // row. The wrap width has to travel down through three levels and the height back up, and
        // the padding of 8 above and 8 below adds the 16 that the checks allow for.
        if (c.nested) {
            auto column = makeStack(NSLayoutConstraintAxis::vertical, {});
            column->setAlignment(UIStackViewAlignment::fill);
            column->addArrangedSubview(label);
            arranged = UIView::make();
            arranged->addSubview(column);
            pinToSuperview(*column, {8, 12, 8, 12});
        }
        auto stack = makeStack(c.outerAxis, {});
        stack->setAlignment(c.outerAlignment);
        stack->addArrangedSubview(arranged);
        auto cell = UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "row");
        cell->contentView().addSubview(stack);
        pinToSuperview(*stack, {});

        // The width of 200 is required and the height weak, as for a table row. The cell is then
        // given exactly this size, so the label's frame shows whether the measured height fits the
        // text at the width it really gets.
        const CGSize fitted = cell->systemLayoutSizeFitting({200, 0}, LayoutPriority::required,
                                                            LayoutPriority::fittingSizeLevel);
        cell->setFrame(CGRect(0, 0, 200, fitted.height));
        cell->layoutIfNeeded();
        // Asked without a width the label answers for its unwrapped text, which gives the height
        // of a single line. The other value is asked at the width the layout left it, with no
        // limit on the height.
        const CGFloat oneLine = label->sizeThatFits({0, 0}).height;
        const CGFloat wrapped = label->sizeThatFits({label->frame().size.width, 1e6}).height;
        // If the text did not wrap here, the equalities below would hold even for a stack that
        // ignores wrapping. The threshold of two lines leaves a clear margin.
        ASSERT_GT(wrapped, 2 * oneLine) << "the text wraps to more than two lines here";
        EXPECT_EQ(label->frame().size.height, wrapped);
        EXPECT_EQ(fitted.height, wrapped + (c.nested ? 16 : 0));

        // Only the text changes between the measurements; the cell is not laid out again. The
        // label still has its old frame of several lines, which must not show in the new height of
        // one.
        label->setText("one");
        EXPECT_EQ(cell->systemLayoutSizeFitting({200, 0}, LayoutPriority::required,
                                                LayoutPriority::fittingSizeLevel)
                      .height,
                  oneLine + (c.nested ? 16 : 0))
            << "measured again with one line";
        label->setText(longText);
        EXPECT_EQ(cell->systemLayoutSizeFitting({200, 0}, LayoutPriority::required,
                                                LayoutPriority::fittingSizeLevel)
                      .height,
                  fitted.height)
            << "and with every line again";
    }
}

// Whether text below an arranged view wraps is found again after each
// change that can turn it: a label's lines, a wrapping label joining the
// subtree, a text view that stops scrolling. The row measures as one built
// that way from the start would.
TEST_F(StackTest, TextBelowThatStartsOrStopsWrappingIsMeasuredAsItWraps) {
    const std::string longText = "one two three four five six seven eight nine ten eleven twelve thirteen";
    // The views that the changes and the measuring need after building. A row holds either a label
    // or a text view, and the pointer to the other one stays null, so a change may only touch the
    // one its case was built with.
    struct Built {
        std::shared_ptr<UITableViewCell> cell;
        std::shared_ptr<UIStackView> column;
        std::shared_ptr<UILabel> label;
        std::shared_ptr<UITextView> text;
    };
    // A card in a centred row holding a column with one view.
    auto build = [&](int lines, bool withLabel, bool textScrolls) {
        Built b;
        b.column = makeStack(NSLayoutConstraintAxis::vertical, {});
        b.column->setAlignment(UIStackViewAlignment::fill);
        if (withLabel) {
            b.label = UIView::make<UILabel>();
            b.label->setNumberOfLines(lines);
            b.label->setText(longText);
            b.column->addArrangedSubview(b.label);
        } else {
            b.text = UIView::make<UITextView>();
            b.text->setText(longText);
            b.text->setScrollEnabled(textScrolls);
            b.column->addArrangedSubview(b.text);
        }
        auto card = UIView::make();
        card->addSubview(b.column);
        pinToSuperview(*b.column, {8, 12, 8, 12});
        auto row = makeStack(NSLayoutConstraintAxis::horizontal, {});
        row->setAlignment(UIStackViewAlignment::center);
        row->addArrangedSubview(card);
        b.cell = UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "row");
        b.cell->contentView().addSubview(row);
        pinToSuperview(*row, {});
        return b;
    };
    // Measures at the same width of 200 for all rows, so the heights can be compared between a
    // changed row and one built in its final state.
    auto height = [](const Built& b) {
        return b.cell
            ->systemLayoutSizeFitting({200, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel)
            .height;
    };
    struct Case {
        const char* what;
        std::function<Built()> before;
        std::function<void(Built&)> change;
        std::function<Built()> after;
    };
    // Each case turns text that does not wrap into text that does, in a way the views above cannot
    // see directly. Whether something below wraps must therefore be worked out again and not
    // remembered from the first measurement.
    const Case cases[] = {
        {"a label of one line given any number", [&] { return build(1, true, false); },
         [](Built& b) { b.label->setNumberOfLines(0); }, [&] { return build(0, true, false); }},
        {"a wrapping label added below", [&] { return build(0, false, true); },
         [&](Built& b) {
             // Both calls are made because taking a view out of the arrangement leaves it a
             // subview. Only the second one removes it from the tree, so that nothing of the text
             // view is left to be measured.
             b.column->removeArrangedSubview(b.text.get());
             b.text->removeFromSuperview();
             auto label = UIView::make<UILabel>();
             label->setNumberOfLines(0);
             label->setText(longText);
             b.column->addArrangedSubview(label);
         },
         [&] { return build(0, true, false); }},
        {"a text view that stops scrolling", [&] { return build(0, false, true); },
         [](Built& b) { b.text->setScrollEnabled(false); }, [&] { return build(0, false, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Built b = c.before();
        // The first measurement is needed for more than the final comparison: it makes the row
        // keep what it found about the text below, and the change has to overturn that.
        const CGFloat first = height(b);
        c.change(b);
        const CGFloat changed = height(b);
        EXPECT_EQ(changed, height(c.after()));
        EXPECT_GT(changed, first) << "the text wraps to more lines than it took before";
    }
}

// A view filling one the stack places takes that view's frame whatever its
// content asks; once something lets its frame go (a tie taken out or broken
// by a later limit, the placed view let go by its stack) it sizes from its
// content as it is now.
TEST_F(StackTest, AViewFillingAPlacedViewSizesFromItsContentOnceItsFrameIsLetGo) {
    struct Built {
        std::shared_ptr<UIView> root;
        std::shared_ptr<UIStackView> stack;
        std::shared_ptr<UIView> card;
        std::shared_ptr<SizedView> fill;
        std::vector<NSLayoutConstraint::Pointer> edges;  // top, leading, bottom, trailing
    };
    struct Case {
        const char* what;
        std::function<void(Built&)> change;
        CGRect card, fill;
    };
    // In the first two cases the stack still holds the card at 300 by 300 and only the filling
    // view shrinks to its content's 20. In the third the card itself is free, so it takes the 20
    // points from the view inside it.
    const Case cases[] = {
        {"the bottom tie taken out",
         [](Built& b) { b.edges[2]->setActive(false); },
         {0, 0, 300, 300},
         {0, 0, 300, 20}},
        {"a later limit on the height breaks a tie",
         [](Built& b) { b.fill->heightAnchor().constraintLessThanOrEqualToConstant(250)->setActive(true); },
         {0, 0, 300, 300},
         {0, 0, 300, 20}},
        {"the stack lets the card go",
         [](Built& b) {
             // The card stays a subview of the stack, so it can be tied to the stack's edges. The
             // constraints give it a place and a width but no height, which leaves the height to
             // what it contains.
             b.stack->removeArrangedSubview(b.card.get());
             NSLayoutConstraint::activate(
                 {b.card->topAnchor().constraintEqualTo(b.stack->topAnchor()),
                  b.card->leadingAnchor().constraintEqualTo(b.stack->leadingAnchor()),
                  b.card->widthAnchor().constraintEqualToConstant(300)});
         },
         {0, 0, 300, 20},
         {0, 0, 300, 20}},
    };
    // One capture covers all the cases and its messages are not checked: the second case breaks a
    // tie by design and is expected to report it.
    DiagnosticsCapture diagnostics;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Built b;
        b.root = UIView::make(CGRect(0, 0, 300, 400));
        b.stack = std::make_shared<UIStackView>(CGRect(0, 0, 300, 300));
        b.stack->setAxis(NSLayoutConstraintAxis::vertical);
        b.root->addSubview(b.stack);
        b.card = UIView::make();
        b.fill = std::make_shared<SizedView>(CGSize{30, 25});
        b.card->addSubview(b.fill);
        b.stack->addArrangedSubview(b.card);
        b.edges = pinToSuperview(*b.fill, {});
        b.root->layoutIfNeeded();
        // The stack has one view and fills both directions, so the card gets 300 by 300, and the
        // pinned view must take that and not its own 30 by 25. This is the state the later steps
        // start from.
        ASSERT_EQ(b.fill->frame(), CGRect(0, 0, 300, 300)) << "the card's frame, not the content's";
        // Content that changes while the frame holds is what counts later.
        b.fill->setSize({30, 20});
        // The size changes from 25 to 20 tall while the frame is decided by the card, so nothing
        // moves yet. After the frame is let go the height must be 20; an answer of 25 would come
        // from a size read before the change.
        b.root->layoutIfNeeded();
        EXPECT_EQ(b.fill->frame(), CGRect(0, 0, 300, 300));
        c.change(b);
        b.root->layoutIfNeeded();
        EXPECT_EQ(b.card->frame(), c.card);
        EXPECT_EQ(b.fill->frame(), c.fill);
    }
}

// A card whose stack gives its one arranged view a share of the stack's
// length measures from that view's content, not from where the last layout
// left the view (nowhere before the first): the same before and after the
// card is laid out, so the row holding it does not move once shown.
TEST_F(StackTest, ACardWhoseStackSharesItsLengthMeasuresTheSameBeforeAndAfterItsLayout) {
    struct Case {
        const char* what;
        NSLayoutConstraintAxis axis;
        CGFloat share;
    };
    const Case cases[] = {
        {"a row giving its view all of its width", NSLayoutConstraintAxis::horizontal, 1},
        {"a row giving its view half of its width", NSLayoutConstraintAxis::horizontal, 0.5},
        {"a column giving its view all of its height", NSLayoutConstraintAxis::vertical, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks which side of the inner stack the share refers to. The tie is to the inner stack's
        // own length along its axis, so that length depends on the view and the view on that
        // length, and only the view's content can settle it.
        const bool across = c.axis == NSLayoutConstraintAxis::horizontal;
        auto root = UIView::make(CGRect(0, 0, 300, 400));
        auto row = std::make_shared<UIStackView>(CGRect(0, 0, 300, 100));
        row->setAxis(NSLayoutConstraintAxis::horizontal);
        row->setAlignment(UIStackViewAlignment::leading);
        root->addSubview(row);
        auto card = UIView::make();
        auto inner = std::make_shared<UIStackView>();
        inner->setAxis(c.axis);
        card->addSubview(inner);
        pinToSuperview(*inner, {});
        auto leaf = std::make_shared<SizedView>(CGSize{60, 20});
        inner->addArrangedSubview(leaf);
        (across ? leaf->widthAnchor().constraintEqualTo(inner->widthAnchor(), c.share, 0)
                : leaf->heightAnchor().constraintEqualTo(inner->heightAnchor(), c.share, 0))
            ->setActive(true);
        auto other = std::make_shared<SizedView>(CGSize{40, 20});
        row->addArrangedSubview(card);
        row->addArrangedSubview(other);

        // Measured before any layout, when the views have no frames to lean on. The expected 60 by
        // 20 is the size of the view at the bottom.
        const CGSize before = card->systemLayoutSizeFitting(UILayoutFittingCompressedSize);
        EXPECT_EQ(before, CGSize(60, 20));
        root->layoutIfNeeded();
        const CGRect shown = card->frame();
        // The neighbour is 40 wide, which leaves 300 - 40 = 260 for the card. The row aligns to
        // its leading side, so across it the card keeps the content's height of 20 although the
        // row is 100 tall.
        EXPECT_EQ(shown, CGRect(0, 0, 260, 20)) << "the room left goes to the card";
        // By now the view inside has been stretched with the card. Measuring must still start from
        // its content and answer 60 by 20; reading the present frame would make the row grow or
        // move on the next pass.
        EXPECT_EQ(card->systemLayoutSizeFitting(UILayoutFittingCompressedSize), before);
        // Laid out again with nothing changed, nothing moves.
        row->setNeedsLayout();
        // Both marks are needed to have the row share its length again and the card solve its
        // inside again. The result must be the same, so one pass is enough to reach a stable
        // state.
        card->setNeedsLayout();
        root->layoutIfNeeded();
        EXPECT_EQ(card->frame(), shown);
        EXPECT_EQ(other->frame(), CGRect(260, 0, 40, 20));
    }
}

// Rows of a column are laid out each on its own, the column's host seeing
// only their frames: every kind of change inside a row lays that row out
// again and moves the rows after it, as one host over the whole tree did.
TEST_F(StackTest, ARowLaidOutOnItsOwnFollowsEveryChangeInsideIt) {
    struct Rows {
        std::shared_ptr<UIView> root;
        std::shared_ptr<UIStackView> column;
        std::shared_ptr<UIView> cards[3];
        std::shared_ptr<SizedView> leaves[2];
        std::vector<NSLayoutConstraint::Pointer> paddings[2];
        std::shared_ptr<UIStackView> inner;
        std::shared_ptr<SizedView> innerViews[2];
    };
    // Three cards in a column 300 wide: two hold a view padded by 8, the
    // third a column of two views, padded by 8 too.
    auto make = [&] {
        // The column is held at the top and at both sides but not at the bottom, so its height
        // follows its rows. The root is already laid out when the function returns, so a change
        // made by a case meets finished rows.
        Rows r;
        r.root = makeRoot();
        r.column = std::make_shared<UIStackView>();
        r.column->setAxis(NSLayoutConstraintAxis::vertical);
        r.column->setTranslatesAutoresizingMaskIntoConstraints(false);
        r.root->addSubview(r.column);
        NSLayoutConstraint::activate(
            {r.column->topAnchor().constraintEqualTo(r.root->topAnchor()),
             r.column->leadingAnchor().constraintEqualTo(r.root->leadingAnchor()),
             r.column->trailingAnchor().constraintEqualTo(r.root->trailingAnchor())});
        const CGSize leafSizes[2] = {{50, 20}, {50, 30}};
        // The first two cards keep the constraints of their padding, because cases change them
        // later by index. The third card's pins are not kept and cannot be reached from outside.
        for (int i = 0; i < 3; ++i) {
            r.cards[i] = UIView::make();
            if (i < 2) {
                r.leaves[i] = std::make_shared<SizedView>(leafSizes[i]);
                r.cards[i]->addSubview(r.leaves[i]);
                r.paddings[i] = pinToSuperview(*r.leaves[i], {8, 8, 8, 8});
            } else {
                r.inner = std::make_shared<UIStackView>();
                r.inner->setAxis(NSLayoutConstraintAxis::vertical);
                r.innerViews[0] = std::make_shared<SizedView>(CGSize{50, 10});
                r.innerViews[1] = std::make_shared<SizedView>(CGSize{50, 20});
                for (auto& v : r.innerViews) r.inner->addArrangedSubview(v);
                r.cards[i]->addSubview(r.inner);
                pinToSuperview(*r.inner, {8, 8, 8, 8});
            }
            r.column->addArrangedSubview(r.cards[i]);
        }
        r.root->layoutIfNeeded();
        return r;
    };
    {
        const Rows r = make();
        // Each height is the content plus 8 above and 8 below: 20 + 16 = 36, 30 + 16 = 46 and 10 +
        // 20 + 16 = 46, which puts the cards at 0, 36 and 82. The content is 300 - 16 = 284 wide.
        EXPECT_EQ(r.cards[0]->frame(), CGRect(0, 0, 300, 36));
        EXPECT_EQ(r.cards[1]->frame(), CGRect(0, 36, 300, 46));
        EXPECT_EQ(r.cards[2]->frame(), CGRect(0, 82, 300, 46));
        EXPECT_EQ(r.leaves[1]->frame(), CGRect(8, 8, 284, 30));
        EXPECT_EQ(r.inner->frame(), CGRect(8, 8, 284, 30));
        EXPECT_EQ(r.innerViews[1]->frame(), CGRect(0, 10, 284, 20));
    }
    struct Case {
        // A case lists the frames of all three cards, because a change inside one must leave the
        // cards before it alone and move those after it. It also names one view inside a row,
        // which shows that the row itself was laid out again and not just moved.
        const char* what;
        std::function<void(Rows&)> change;
        CGRect cards[3];
        // A view inside a row, and its frame in its superview.
        std::function<UIView&(Rows&)> inside;
        CGRect insideFrame;
    };
    const Case cases[] = {
        {"a view inside a row asks for more room",
         [](Rows& r) {
             // The second card grows to 40 + 16 = 56, so the third one moves from 82 to 92 while
             // the first stays as it is.
             r.leaves[1]->setSize({50, 40});
         },
         {CGRect(0, 0, 300, 36), CGRect(0, 36, 300, 56), CGRect(0, 92, 300, 46)},
         [](Rows& r) -> UIView& { return *r.leaves[1]; },
         CGRect(8, 8, 284, 40)},
        {"a padding inside a row changes",
         [](Rows& r) { r.paddings[0][0]->setConstant(20); },
         {CGRect(0, 0, 300, 48), CGRect(0, 48, 300, 46), CGRect(0, 94, 300, 46)},
         [](Rows& r) -> UIView& { return *r.leaves[0]; },
         CGRect(8, 20, 284, 20)},
        {"a constraint comes inside a row",
         [](Rows& r) { r.inner->heightAnchor().constraintGreaterThanOrEqualToConstant(60)->setActive(true); },
         {CGRect(0, 0, 300, 36), CGRect(0, 36, 300, 46), CGRect(0, 82, 300, 76)},
         [](Rows& r) -> UIView& { return *r.inner; },
         CGRect(8, 8, 284, 60)},
        {"a view of a column inside a row is hidden",
         [](Rows& r) { r.innerViews[1]->setHidden(true); },
         {CGRect(0, 0, 300, 36), CGRect(0, 36, 300, 46), CGRect(0, 82, 300, 26)},
         [](Rows& r) -> UIView& { return *r.inner; },
         CGRect(8, 8, 284, 10)},
        {"a constraint from outside reaches into a row",
         [](Rows& r) {
             // The own leading padding is switched off first, or it would contradict the new
             // constraint. The view then starts at 100 in the root, which is also 100 in the card,
             // and still ends 8 before the card's edge: 300 - 100 - 8 = 192. Such a constraint
             // ends at a view outside the row, so the row cannot be solved without it.
             r.paddings[1][1]->setActive(false);
             r.leaves[1]->leadingAnchor().constraintEqualTo(r.root->leadingAnchor(), 100)->setActive(true);
         },
         {CGRect(0, 0, 300, 36), CGRect(0, 36, 300, 46), CGRect(0, 82, 300, 46)},
         [](Rows& r) -> UIView& { return *r.leaves[1]; },
         CGRect(100, 8, 192, 30)},
        {"the column narrows",
         [](Rows& r) { r.root->setFrame(CGRect(0, 0, 200, 400)); },
         {CGRect(0, 0, 200, 36), CGRect(0, 36, 200, 46), CGRect(0, 82, 200, 46)},
         [](Rows& r) -> UIView& { return *r.innerViews[1]; },
         CGRect(0, 10, 184, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new tree, so unlike in the tests whose changes add up, the
        // numbers of one case do not depend on another.
        Rows r = make();
        c.change(r);
        r.root->layoutIfNeeded();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(r.cards[i]->frame(), c.cards[i]) << "card " << i;
        EXPECT_EQ(c.inside(r).frame(), c.insideFrame);
        // Laid out again with nothing changed, nothing moves.
        for (auto& card : r.cards) card->setNeedsLayout();
        // All cards and the column are marked, so each row is solved again with nothing new to
        // find. The frames must come out the same, which shows that what the first pass kept
        // agrees with what it placed.
        r.column->setNeedsLayout();
        r.root->layoutIfNeeded();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(r.cards[i]->frame(), c.cards[i]) << "card " << i << ", again";
        EXPECT_EQ(c.inside(r).frame(), c.insideFrame) << "again";
    }
}

// A row laid out from what measuring it found: a view tied to one of the
// row's arranged views (a title's arrow beside its label) goes where the
// label is once the row's stack has placed it, not where the label was
// while the row was measured. The label widens in a row of the same size,
// so the row is measured again while the label still stands where it was.
TEST_F(StackTest, AViewTiedToAnArrangedViewFollowsItOnceItsStackPlacesIt) {
    auto root = makeRoot();
    auto column = std::make_shared<UIStackView>();
    column->setAxis(NSLayoutConstraintAxis::vertical);
    column->setAlignment(UIStackViewAlignment::leading);
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(column);
    NSLayoutConstraint::activate({column->topAnchor().constraintEqualTo(root->topAnchor()),
                                  column->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                  column->trailingAnchor().constraintEqualTo(root->trailingAnchor())});
    auto row = std::make_shared<UIStackView>();
    auto label = std::make_shared<SizedView>(CGSize{50, 20});
    // At the required level the label keeps its own width, and the plain view beside it takes the
    // rest of the 200 points. Widening the label thus changes nothing about the row's size.
    label->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    row->addArrangedSubview(label);
    row->addArrangedSubview(UIView::make());
    auto arrow = std::make_shared<SizedView>(CGSize{10, 10});
    arrow->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added as a plain subview and not arranged, so the stack gives it no place. Only the
    // constraints to the label do, and they can be right only if they read the label's final
    // position.
    row->addSubview(arrow);
    NSLayoutConstraint::activate({row->widthAnchor().constraintEqualToConstant(200),
                                  arrow->leadingAnchor().constraintEqualTo(label->trailingAnchor(), 4),
                                  arrow->centerYAnchor().constraintEqualTo(label->centerYAnchor())});
    column->addArrangedSubview(row);
    root->layoutIfNeeded();
    EXPECT_EQ(row->frame(), CGRect(0, 0, 200, 20));
    // The label ends at 50 and the arrow follows 4 later at 54. Their centres share y 10, so the
    // arrow of 10 points starts at 5.
    EXPECT_EQ(arrow->frame(), CGRect(54, 5, 10, 10));
    // The label grows by 30 while the row stays 200 by 20. The arrow must land at 80 + 4 = 84; an
    // answer of 54 would mean it was placed by where the label stood when the row was measured.
    label->setSize({80, 20});
    root->layoutIfNeeded();
    EXPECT_EQ(row->frame(), CGRect(0, 0, 200, 20));
    EXPECT_EQ(label->frame(), CGRect(0, 0, 80, 20));
    EXPECT_EQ(arrow->frame(), CGRect(84, 5, 10, 10)) << "after the label widened";
    // Marked again with nothing changed, to make sure the arrow's place does not depend on whether
    // the label moved in the same pass.
    row->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(arrow->frame(), CGRect(84, 5, 10, 10)) << "laid out again";
}

// Rows of a stack inside a table row lay out with the row's other views,
// whether the stack was built there or moved in once built; rows of a stack
// anywhere else lay out alone. Either way each change inside a row, one row
// after another, reaches that row and the stack, in a short column and in
// a long one: every layout stands where a column built afresh with the
// same sizes has it.
TEST_F(StackTest, RowsFollowEachChangeInsideThemWhereverTheirStackIs) {
    // Says where the column lives and, for a table row, whether it was there from the beginning.
    // The last value differs from the second only in its history: the column is built and laid out
    // first and added to the row afterwards.
    enum class Where { plainView, builtInTableRow, movedIntoTableRow };
    // Each card holds a leaf this tall, padded by `top` above it and 8 elsewhere.
    struct Sizes {
        // The model of the column's content. A change writes its new values here as well as into
        // the views, so that a new column can be built from the same numbers at any step.
        CGFloat leaf[3];
        CGFloat top[3];
    };
    struct Column {
        std::shared_ptr<UIView> root;
        std::shared_ptr<UIStackView> column;
        std::shared_ptr<UIView> cards[3];
        std::shared_ptr<SizedView> leaves[3];
        std::vector<NSLayoutConstraint::Pointer> paddings[3];
    };
    auto make = [&](Where where, int moreRows, const Sizes& sizes) {
        Column c;
        // A plain pointer to the view that will hold the column. It is the root itself or the
        // content view of the table row, and the root kept in the result owns it in both cases.
        UIView* container = nullptr;
        if (where == Where::plainView) {
            c.root = makeRoot();
            container = c.root.get();
        } else {
            auto cell = UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "row");
            cell->setFrame(CGRect(0, 0, 300, 400));
            container = &cell->contentView();
            c.root = cell;
        }
        c.column = std::make_shared<UIStackView>();
        c.column->setAxis(NSLayoutConstraintAxis::vertical);
        c.column->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The column must have its superview before constraints to it can be activated, so adding
        // and tying are kept together here. They are run before the rows are filled in, or after
        // the column was laid out alone, depending on the case.
        auto place = [&] {
            container->addSubview(c.column);
            NSLayoutConstraint::activate(
                {c.column->topAnchor().constraintEqualTo(container->topAnchor()),
                 c.column->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
                 c.column->trailingAnchor().constraintEqualTo(container->trailingAnchor())});
        };
        if (where != Where::movedIntoTableRow) place();
        for (int i = 0; i < 3; ++i) {
            c.cards[i] = UIView::make();
            c.leaves[i] = std::make_shared<SizedView>(CGSize{50, sizes.leaf[i]});
            c.cards[i]->addSubview(c.leaves[i]);
            c.paddings[i] = pinToSuperview(*c.leaves[i], {sizes.top[i], 8, 8, 8});
            c.column->addArrangedSubview(c.cards[i]);
        }
        for (int i = 0; i < moreRows; ++i)
            c.column->addArrangedSubview(std::make_shared<SizedView>(CGSize{50, 4}));
        if (where == Where::movedIntoTableRow) {
            // Laid out on its own first: its rows' hosts came and went.
            c.column->setFrame(CGRect(0, 0, 300, 0));
            // The column has no superview yet and gets a width by its frame instead. Its rows are
            // laid out as those of a free stack, and moving it under a table row then has to drop
            // whatever was set up for them.
            c.column->layoutIfNeeded();
            place();
        }
        c.root->layoutIfNeeded();
        return c;
    };
    struct Step {
        const char* what;
        std::function<void(Column&, Sizes&)> change;
    };
    // The steps add up on one column and are not undone, so each starts from what the steps before
    // it left behind. In every step the views and the numbers are changed together; a step that
    // forgot one of them would compare the column with the wrong reference.
    const Step steps[] = {
        {"the middle row's view grows",
         [](Column& c, Sizes& s) {
             s.leaf[1] = 45;
             c.leaves[1]->setSize({50, 45});
         }},
        {"the first row's padding grows",
         [](Column& c, Sizes& s) {
             s.top[0] = 20;
             c.paddings[0][0]->setConstant(20);
         }},
        {"then the last row's",
         [](Column& c, Sizes& s) {
             s.top[2] = 14;
             c.paddings[2][0]->setConstant(14);
         }},
        {"two rows change at once",
         [](Column& c, Sizes& s) {
             // The first row goes back to a padding of 8 and the last row's view shrinks to 5 in
             // one go. The heights become 20 + 8 + 8 = 36 and 5 + 14 + 8 = 27, so one pass has to
             // take in two changed rows.
             s.top[0] = 8;
             c.paddings[0][0]->setConstant(8);
             s.leaf[2] = 5;
             c.leaves[2]->setSize({50, 5});
         }},
        {"the middle row's padding and view change together",
         [](Column& c, Sizes& s) {
             // The padding falls to 2 and the view to 12, which makes the middle row 12 + 2 + 8 =
             // 22 tall. The row after it moves up, so shrinking is covered as well as growing.
             s.top[1] = 2;
             c.paddings[1][0]->setConstant(2);
             s.leaf[1] = 12;
             c.leaves[1]->setSize({50, 12});
         }},
    };
    struct Place {
        const char* what;
        Where where;
        int moreRows;
    };
    // The three short columns differ in where they stand. The last two add 80 more rows of 4
    // points, so the same changes are also made where a column has many rows to keep track of.
    const Place places[] = {
        {"in a plain view", Where::plainView, 0},
        {"built in a table row", Where::builtInTableRow, 0},
        {"moved into a table row", Where::movedIntoTableRow, 0},
        {"a long column in a plain view", Where::plainView, 80},
        {"a long column in a table row", Where::builtInTableRow, 80},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        Sizes sizes{{20, 30, 10}, {8, 8, 8}};
        Column c = make(place.where, place.moreRows, sizes);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(c, sizes);
            c.root->layoutIfNeeded();
            // The reference is built again at each step from the present numbers, so it has no
            // earlier layout that could have gone wrong in the same way.
            const Column fresh = make(place.where, place.moreRows, sizes);
            EXPECT_EQ(c.column->frame(), fresh.column->frame());
            CGFloat y = 0;
            for (int i = 0; i < 3; ++i) {
                // A card is its view plus the padding above it and 8 below. The running sum gives
                // its y independently of both columns, so a mistake the changed and the new column
                // had in common would still be caught.
                const CGFloat height = sizes.leaf[i] + sizes.top[i] + 8;
                EXPECT_EQ(c.cards[i]->frame(), CGRect(0, y, fresh.column->frame().width(), height))
                    << "card " << i;
                EXPECT_EQ(c.cards[i]->frame(), fresh.cards[i]->frame()) << "card " << i;
                EXPECT_EQ(c.leaves[i]->frame(), fresh.leaves[i]->frame()) << "leaf " << i;
                y += height;
            }
        }
    }
}

// A view the stack places keeps laying its own content out against the size
// the stack gave it, also after moving over from another stack.
// A change deep inside reaches every size kept above it since the last
// change walked the same way.
TEST_F(StackTest, ASizeKeptAfterAChangeBelowStillFollowsTheNextOne) {
    // Three sizes that can be kept above the same view: two at the stack and one at the card. The
    // same question is asked before and after the change and of a new tree.
    struct Kept {
        const char* what;
        std::function<CGSize(UIStackView& stack, UIView& card)> ask;
    };
    const Kept kinds[] = {
        {"the stack's own size", [](UIStackView& stack, UIView&) { return stack.intrinsicContentSize(); }},
        {"the stack's size at a width",
         [](UIStackView& stack, UIView&) {
             return stack.sizeThatFits({200, 0});
         }},
        {"an arranged view measured alone",
         [](UIStackView&, UIView& card) {
             return card.systemLayoutSizeFitting(UILayoutFittingCompressedSize);
         }},
    };
    // The card pads its view by 5 on each side, so 40 by 20 inside makes it 50 by 30, and 90 by 60
    // makes it 100 by 70. The tuple owns all three levels, so the view at the bottom can be
    // changed directly.
    auto make = [&](CGSize leafSize) {
        auto stack = makeStack(NSLayoutConstraintAxis::vertical, {{20, 10}});
        auto card = UIView::make();
        auto leaf = std::make_shared<SizedView>(leafSize);
        card->addSubview(leaf);
        pinToSuperview(*leaf, {5, 5, 5, 5});
        stack->addArrangedSubview(card);
        return std::tuple{stack, card, leaf};
    };
    for (const auto& kept : kinds) {
        SCOPED_TRACE(kept.what);
        auto [stack, card, leaf] = make({40, 20});
        // With a size kept elsewhere, finds the way up clear before any is kept there.
        auto elsewhere = makeStack(NSLayoutConstraintAxis::horizontal, {{10, 10}});
        // This size is kept in an unrelated stack. The mark set next walks up from the leaf while
        // nothing is kept above it, and the question after that keeps a size there. The change
        // that follows must walk all the way again and not stop because the way was clear last
        // time.
        elsewhere->intrinsicContentSize();
        leaf->setNeedsLayout();
        const CGSize before = kept.ask(*stack, *card);
        leaf->setSize({90, 60});
        const CGSize after = kept.ask(*stack, *card);
        // The sizes before and after must differ, since otherwise a size that was wrongly kept
        // would also match the new tree.
        EXPECT_NE(after, before);
        auto [freshStack, freshCard, freshLeaf] = make({90, 60});
        EXPECT_EQ(after, kept.ask(*freshStack, *freshCard));
    }
}

namespace {
// Counts how often its size at no width is asked.
class CountingStack : public UIStackView {
public:
    CGSize intrinsicContentSize() const override {
        // The count goes up before the base class answers, so it includes questions the base may
        // answer from a kept size. It is mutable because the method is const, and it only
        // observes: the result is that of an ordinary stack.
        ++naturalAsked;
        return UIStackView::intrinsicContentSize();
    }
    mutable int naturalAsked = 0;
};
}  // namespace

// A stack of wrapping text whose width the constraints hold is measured at
// that width only; once they let go of it (a constraint leaves, a fitting
// target at no width) it takes the width of its own content again.
TEST_F(StackTest, WrappingTextWhoseWidthIsHeldIsMeasuredAtThatWidthUntilItIsLetGo) {
    const std::string longText = "one two three four five six seven eight nine ten eleven twelve thirteen";
    auto makeColumn = [&] {
        auto label = UIView::make<UILabel>();
        label->setNumberOfLines(0);
        label->setText(longText);
        // Its own size wraps here, wherever it was laid out before.
        label->setPreferredMaxLayoutWidth(150);
        // The counting stack replaces a plain one so that the test can check what was asked and
        // not only the result. The label wraps at its preferred width of 150 when asked for its
        // own size, which keeps that size apart from the widths the constraints give.
        auto column = std::make_shared<CountingStack>();
        column->setAxis(NSLayoutConstraintAxis::vertical);
        column->setTranslatesAutoresizingMaskIntoConstraints(false);
        column->addArrangedSubview(label);
        return std::pair{column, label};
    };
    const CGFloat oneLine = [&] {
        auto [column, label] = makeColumn();
        return label->sizeThatFits({0, 0}).height;
    }();
    // Laid out with nothing holding its width: as a column built so from the start.
    const auto [ownWidth, ownHeight] = [&] {
        // Only the top and the leading edge are tied, so the column takes the width and height its
        // label asks for. The frame found here is what the later parts expect whenever the width
        // is free again.
        auto root = makeRoot({240, 480});
        auto [column, label] = makeColumn();
        root->addSubview(column);
        NSLayoutConstraint::activate({column->topAnchor().constraintEqualTo(root->topAnchor(), 10),
                                      column->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20)});
        root->layoutIfNeeded();
        EXPECT_EQ(label->frame().size, column->frame().size);
        EXPECT_EQ(column->frame().size, label->intrinsicContentSize());
        return std::pair{column->frame().size.width, column->frame().size.height};
    }();
    // The parts below hold the width at 200 or 188. Since the own width lies between 100 and 150,
    // a column that wrongly keeps the held width, or wrongly uses its own, gives a different
    // number.
    ASSERT_GT(ownWidth, 100);
    ASSERT_LE(ownWidth, 150) << "the widths below differ from its own";

    {
        SCOPED_TRACE("laid out in a tree, then one edge let go");
        auto root = makeRoot({240, 480});
        auto [column, label] = makeColumn();
        root->addSubview(column);
        // The trailing edge is kept by itself because it is the one that is let go and taken up
        // again. With it the width is 240 - 20 - 20 = 200.
        auto trailing = column->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20);
        NSLayoutConstraint::activate({column->topAnchor().constraintEqualTo(root->topAnchor(), 10),
                                      column->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
                                      trailing});
        root->layoutIfNeeded();
        const CGFloat wrapped = label->sizeThatFits({200, 1e6}).height;
        ASSERT_GT(wrapped, 2 * oneLine);
        EXPECT_EQ(column->frame(), CGRect(20, 10, 200, wrapped));
        EXPECT_EQ(label->frame(), CGRect(0, 0, 200, wrapped));
        // The constraints decide the width alone, so asking the column for its own size would
        // measure the text once for nothing. The count of zero pins that down, something the
        // frames could not show.
        EXPECT_EQ(column->naturalAsked, 0) << "its width is the root's, whatever its text asks";

        // Without the trailing edge the width rests on the content again, which had not been asked
        // for until now. The pass must notice that the column needs its own size and must not stay
        // at 200.
        trailing->setActive(false);
        root->layoutIfNeeded();
        EXPECT_EQ(column->frame(), CGRect(20, 10, ownWidth, ownHeight)) << "as wide as its text asks";
        EXPECT_EQ(label->frame(), CGRect(0, 0, ownWidth, ownHeight));

        trailing->setActive(true);
        root->layoutIfNeeded();
        EXPECT_EQ(column->frame(), CGRect(20, 10, 200, wrapped)) << "held again";
    }
    {
        SCOPED_TRACE("filling a view whose own width is free");
        auto root = makeRoot({240, 480});
        // The middle view has no size of its own and no trailing edge. Pinning the column to its
        // four sides does not hold the column's width, because both are free together, so here the
        // text decides.
        auto middle = UIView::make();
        middle->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(middle);
        NSLayoutConstraint::activate({middle->topAnchor().constraintEqualTo(root->topAnchor(), 10),
                                      middle->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20)});
        auto [column, label] = makeColumn();
        middle->addSubview(column);
        pinToSuperview(*column, {});
        root->layoutIfNeeded();
        EXPECT_EQ(middle->frame(), CGRect(20, 10, ownWidth, ownHeight)) << "as wide as the text asks";
        EXPECT_EQ(column->frame(), CGRect(0, 0, ownWidth, ownHeight));
    }
    {
        SCOPED_TRACE("measured in a view at a width, at no width, then at the width again");
        auto card = UIView::make();
        auto [column, label] = makeColumn();
        card->addSubview(column);
        pinToSuperview(*column, {4, 6, 4, 6});
        // The side padding of 6 and 6 leaves 200 - 12 = 188 for the text, and 4 above and 4 below
        // add 8 to its height.
        const CGFloat wrapped = label->sizeThatFits({188, 1e6}).height;
        const struct {
            CGSize target;
            UILayoutPriority horizontal;
            CGSize expected;
        } asks[] = {
            {{200, 0}, LayoutPriority::required, {200, wrapped + 8}},
            {{0, 0}, LayoutPriority::fittingSizeLevel, {ownWidth + 12, ownHeight + 8}},
            {{200, 0}, LayoutPriority::required, {200, wrapped + 8}},
        };
        // The first and the last question are the same with a different one in between. Asked at
        // no width, the card takes the column's own size plus the padding; that answer must not
        // remain when the width is held again.
        for (const auto& ask : asks) {
            EXPECT_EQ(
                card->systemLayoutSizeFitting(ask.target, ask.horizontal, LayoutPriority::fittingSizeLevel),
                ask.expected)
                << "at " << ask.target.width;
        }
    }
}

// A long column looks the sizes of its rows up by row: each row still
// answers its own size after a change inside one of them.
TEST_F(StackTest, ALongColumnArrangesEachRowAtItsOwnSizeAfterAChangeInOne) {
    // Three lengths of column are run through the same checks, so finding a row's size has to give
    // the right row in a short column and in a long one alike.
    for (const size_t count : {size_t(12), size_t(40), size_t(100)}) {
        SCOPED_TRACE(count);
        auto root = makeRoot({320, 480});
        auto column = makeStack(NSLayoutConstraintAxis::vertical, {});
        column->setTranslatesAutoresizingMaskIntoConstraints(false);
        std::vector<std::shared_ptr<SizedView>> rows;
        for (size_t i = 0; i < count; ++i) {
            auto card = UIView::make();
            // The heights run through 10 to 16 and repeat after seven rows, so neighbours have
            // different sizes and a lookup that lands one row off gives a wrong frame. The padding
            // of 1 on each side adds 2.
            auto leaf = std::make_shared<SizedView>(CGSize{50, CGFloat(10 + i % 7)});
            card->addSubview(leaf);
            pinToSuperview(*leaf, {1, 1, 1, 1});
            column->addArrangedSubview(card);
            rows.push_back(leaf);
        }
        root->addSubview(column);
        NSLayoutConstraint::activate({column->topAnchor().constraintEqualTo(root->topAnchor()),
                                      column->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                      column->trailingAnchor().constraintEqualTo(root->trailingAnchor())});
        root->layoutIfNeeded();
        // The change is in the middle, so there are untouched rows on both sides. With 12 rows it
        // is row 6, which goes from 16 + 2 = 18 to 33 + 2 = 35 and moves the rows after it down by
        // 17.
        const size_t changed = count / 2;
        rows[changed]->setSize({50, 33});
        root->layoutIfNeeded();
        CGFloat y = 0;
        for (size_t i = 0; i < count; ++i) {
            const CGFloat tall = (i == changed ? 33 : CGFloat(10 + i % 7)) + 2;
            // Position and height are both checked against a running sum. A single row with a
            // wrong size would shift each row after it, and the first failing index names the
            // culprit.
            EXPECT_EQ(column->arrangedSubviews()[i]->frame(), CGRect(0, y, 320, tall)) << "row " << i;
            y += tall;
        }
        EXPECT_EQ(column->frame().size.height, y);
    }
}

// Aligned to its leading edge, a long column asks each row for its own
// width and then for its height at the width it gets: two sizes a row.
TEST_F(StackTest, ALongColumnAlignedToItsLeadingEdgeKeepsEachRowsTwoSizesApart) {
    auto root = makeRoot({320, 2000});
    auto column = makeStack(NSLayoutConstraintAxis::vertical, {});
    column->setAlignment(UIStackViewAlignment::leading);
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::vector<std::shared_ptr<UILabel>> labels;
    for (size_t i = 0; i < 30; ++i) {
        auto label = UIView::make<UILabel>();
        label->setNumberOfLines(0);
        // The preferred width of 500 is more than the root's 320. A long line can therefore ask
        // for more width than it will get, and its height at the width it gets differs from the
        // height that belongs to its own size.
        label->setPreferredMaxLayoutWidth(500);
        // Each third row is short and the others are long, so rows whose two sizes agree stand
        // next to rows whose sizes differ. The index at the end makes the texts distinct.
        label->setText(std::string(i % 3 == 0
                                       ? "short"
                                       : "a line of words long enough to wrap at the width of the root and then some more words") +
                       " " + std::to_string(i));
        column->addArrangedSubview(label);
        labels.push_back(label);
    }
    root->addSubview(column);
    NSLayoutConstraint::activate({column->topAnchor().constraintEqualTo(root->topAnchor()),
                                  column->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                  column->trailingAnchor().constraintEqualTo(root->trailingAnchor())});
    root->layoutIfNeeded();
    CGFloat y = 0;
    bool someWrap = false;
    for (size_t i = 0; i < labels.size(); ++i) {
        // A row is as wide as its text asks but no wider than the column. Its height is then asked
        // at that width, so the two values come from two separate questions, and mixing them up
        // would give the lower height of the wider line.
        const CGFloat wide = std::min<CGFloat>(labels[i]->intrinsicContentSize().width, 320);
        const CGFloat tall = labels[i]->sizeThatFits({wide, 1e6}).height;
        someWrap = someWrap || tall > labels[i]->intrinsicContentSize().height;
        EXPECT_EQ(labels[i]->frame(), CGRect(0, y, wide, tall)) << "row " << i;
        y += tall;
    }
    // Makes sure that at least one row is taller at its final width than its own size says. If
    // none were, the two sizes could be confused without any frame changing.
    EXPECT_TRUE(someWrap) << "rows are taller at their width than on their own";
    EXPECT_EQ(column->frame().size.height, y);
}

TEST_F(StackTest, AnArrangedViewMovedToAnotherStackLaysItsContentOutAtItsNewSize) {
    auto root = makeRoot({320, 480});
    // The bar starts with a width of zero, and its content is tied to its trailing edge. The
    // content's place thus depends entirely on the width a stack gives the bar later.
    auto bar = std::make_shared<UIView>(CGRect(0, 0, 0, 50));
    auto end = std::make_shared<SizedView>(CGSize{30, 20});
    end->setTranslatesAutoresizingMaskIntoConstraints(false);
    bar->addSubview(end);
    NSLayoutConstraint::activate({end->trailingAnchor().constraintEqualTo(bar->trailingAnchor(), -10),
                                  end->topAnchor().constraintEqualTo(bar->topAnchor())});
    // In the second round the bar is still arranged by the first stack, which remains in the root,
    // and arranging it in a new stack moves it over. Its constraints are not made again, so they
    // must be solved against the new stack's width as they were in the first.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        auto stack = makeStack(NSLayoutConstraintAxis::vertical, {});
        stack->addArrangedSubview(bar);
        root->addSubview(stack);
        root->layoutIfNeeded();
        EXPECT_EQ(bar->frame().width(), 300);
        // The bar is 300 wide in both stacks, so its content ends at 290 and, being 30 wide,
        // starts at 260.
        EXPECT_EQ(end->frame(), CGRect(260, 0, 30, 20));
    }
}

}  // namespace

namespace {

// A scrolled view's safe area frames what it shows: a button pinned to its
// bottom stays above the screen's bottom edge whatever the offset.
TEST_F(LayoutTest, AScrolledViewsSafeAreaFramesWhatItShows) {
    auto window = makeWindow({320, 480});
    window->setSafeAreaInsets({44, 0, 34, 0});
    auto scroller = UIView::make<UIScrollView>(CGRect(0, 0, 320, 480));
    window->addSubview(scroller);
    scroller->setContentSize({320, 2000});
    auto button = constrainedChild(*scroller);
    // The guide belongs to the scroll view itself. Its edges are given in the coordinates of the
    // content, which is why they have to move with the offset to stay in the same place on screen.
    const auto guide = scroller->safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        button->widthAnchor().constraintEqualToConstant(50),
        button->heightAnchor().constraintEqualToConstant(50),
        button->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -20),
        button->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -20),
    });
    // The offsets cover a view pulled down past its start, one at rest and one scrolled into its
    // content. The button's constraints never change; only the guide they refer to does.
    for (const CGFloat offset : {-44.0, 0.0, 300.0}) {
        SCOPED_TRACE(offset);
        scroller->setContentOffset({0, offset});
        window->layoutIfNeeded();
        const auto frame = guide->layoutFrame();
        // The guide starts at the offset plus the top inset and ends at the offset plus the height
        // of 480 minus the bottom inset. With a bottom inset of 34 and an offset of 300 it would
        // end at 746 in the content.
        EXPECT_EQ(frame.minY(), offset + scroller->safeAreaInsets().top);
        EXPECT_EQ(frame.maxY(), offset + 480 - scroller->safeAreaInsets().bottom);
        const auto onScreen = button->convert(button->bounds(), window.get());
        // Converting to the window takes the offset out again. With a bottom inset of 34 the
        // button ends at 480 - 34 - 20 = 426 on screen for all three offsets, while its right edge
        // stays at 320 - 20 = 300.
        EXPECT_EQ(onScreen.maxY(), 480 - scroller->safeAreaInsets().bottom - 20) << "in sight above the edge";
        EXPECT_EQ(onScreen.maxX(), 300);
    }
}

}  // namespace
