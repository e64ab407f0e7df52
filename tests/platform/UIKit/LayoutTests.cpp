#include "ViewTestFixture.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// A view with a fixed intrinsic size, as labels and images have.
class SizedView : public UIView {
public:
    explicit SizedView(CGSize size) : m_size(size) {}
    CGSize intrinsicContentSize() const override { return m_size; }
    void setSize(CGSize size) {
        m_size = size;
        invalidateIntrinsicContentSize();
    }

private:
    CGSize m_size;
};

// Pins the four edges to the superview with insets, left inset on the
// leading edge, as the screens' fill helpers do.
std::vector<NSLayoutConstraint::Pointer> pinToSuperview(UIView& view, UIEdgeInsets insets) {
    UIView& parent = *view.superview();
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    std::vector<NSLayoutConstraint::Pointer> made{
        view.topAnchor().constraintEqualTo(parent.topAnchor(), insets.top),
        view.leadingAnchor().constraintEqualTo(parent.leadingAnchor(), insets.left),
        view.bottomAnchor().constraintEqualTo(parent.bottomAnchor(), -insets.bottom),
        view.trailingAnchor().constraintEqualTo(parent.trailingAnchor(), -insets.right),
    };
    NSLayoutConstraint::activate(made);
    return made;
}

class LayoutTest : public ViewTestFixture {
protected:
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
    const Case cases[] = {
        {UISemanticContentAttribute::forceLeftToRight, CGRect(20, 10, 300 - 20 - 40, 400 - 10 - 30)},
        {UISemanticContentAttribute::forceRightToLeft, CGRect(40, 10, 300 - 20 - 40, 400 - 10 - 30)},
    };
    for (const auto& c : cases) {
        auto root = makeRoot();
        root->setSemanticContentAttribute(c.direction);
        auto child = UIView::make();
        child->setSemanticContentAttribute(c.direction);
        root->addSubview(child);
        auto made = pinToSuperview(*child, {10, 20, 30, 40});
        root->layoutIfNeeded();
        EXPECT_EQ(child->frame(), c.expected);

        // Every constraint is installed on the common ancestor, active, with its constant.
        ASSERT_EQ(root->constraints().size(), 4u);
        EXPECT_EQ(made[2]->constant(), -30);
        EXPECT_EQ(made[2]->firstItem().view(), child.get());
        EXPECT_EQ(made[2]->secondAttribute(), NSLayoutAttribute::bottom);
        EXPECT_EQ(constraintsAffecting(*child).size(), 4u);

        // A changed constant moves the view on the next pass.
        made[0]->setConstant(50);
        root->layoutIfNeeded();
        EXPECT_EQ(child->frame().minY(), 50);
        EXPECT_EQ(child->frame().height(), 400 - 50 - 30);
    }
}

TEST_F(LayoutTest, GuidesSiblingsCentresAndMultipliers) {
    auto window = makeWindow({320, 480});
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
    window->layoutNow();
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
    width->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame().width(), 300) << "a required edge beats a high-priority width";

    // Lower the trailing edge below the width: now the width wins.
    made[3]->setActive(false);
    made[3]->setPriority(LayoutPriority::defaultLow);
    made[3]->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(child->frame(), CGRect(0, 0, 100, 100));

    // A required maximum clamps what the high-priority width asks for.
    width->setConstant(250);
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
    EXPECT_EQ(label->frame(), CGRect(210, 5, 80, 20));
    label->setSize({60, 30});
    root->layoutIfNeeded();
    EXPECT_EQ(label->frame(), CGRect(210, 5, 60, 30));
}

TEST_F(LayoutTest, RemovingAViewDropsConstraintsThatReachOutside) {
    auto root = makeRoot();
    auto container = UIView::make();
    auto inner = UIView::make();
    root->addSubview(container);
    container->addSubview(inner);
    auto outer = pinToSuperview(*container, {});
    auto reaching = inner->topAnchor().constraintEqualTo(root->topAnchor(), 4);
    auto own = inner->heightAnchor().constraintEqualToConstant(10);
    NSLayoutConstraint::activate({reaching, own});
    EXPECT_EQ(reaching->owner(), root.get());
    EXPECT_EQ(own->owner(), inner.get());

    container->removeFromSuperview();
    EXPECT_FALSE(reaching->isActive());
    EXPECT_FALSE(outer[0]->isActive());
    EXPECT_TRUE(own->isActive()) << "constraints inside the removed view stay";
    EXPECT_TRUE(root->constraints().empty());
}

TEST_F(LayoutTest, FittingSizeMeasuresAVerticalChain) {
    auto cell = UIView::make(CGRect(0, 0, 320, 10));
    auto title = std::make_shared<SizedView>(CGSize{100, 21});
    auto detail = std::make_shared<SizedView>(CGSize{100, 40});
    auto spacer = UIView::make();
    for (auto& v : std::vector<std::shared_ptr<UIView>>{title, detail, spacer}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        cell->addSubview(v);
    }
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
    const CGSize size =
        cell->systemLayoutSizeFitting({320, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel);
    EXPECT_EQ(size, (CGSize{320, 12 + 21 + 4 + 40 + 6 + 12}));
    EXPECT_EQ(cell->frame().height(), 10) << "measuring does not move the view";

    // A wrapping label measures its height at the width it gets.
    auto label = std::make_shared<UILabel>();
    label->setNumberOfLines(0);
    label->setText(std::string(200, 'x'));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto box = UIView::make();
    box->addSubview(label);
    pinToSuperview(*label, {});
    const CGFloat narrow = box->systemLayoutSizeFitting({100, 0}, LayoutPriority::required,
                                                        LayoutPriority::fittingSizeLevel).height;
    const CGFloat wide = box->systemLayoutSizeFitting({400, 0}, LayoutPriority::required,
                                                      LayoutPriority::fittingSizeLevel).height;
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(narrow, label->sizeThatFits({100, 1e6}).height);
}

TEST_F(LayoutTest, ConstraintsOutsideOneTreeFailLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto a = UIView::make();
    auto b = UIView::make();
    EXPECT_DEATH(a->topAnchor().constraintEqualTo(b->topAnchor())->setActive(true), "no common ancestor");
    EXPECT_DEATH(a->leadingAnchor().constraintEqualTo(b->leftAnchor()), "leading/trailing");
    auto parent = UIView::make();
    parent->addSubview(a);
    auto c = a->widthAnchor().constraintEqualToConstant(10);
    c->setActive(true);
    EXPECT_DEATH(c->setPriority(LayoutPriority::defaultHigh), "from required to not");
}

// --- Stack view ---------------------------------------------------------------

class StackTest : public LayoutTest {
protected:
    std::shared_ptr<UIStackView> makeStack(NSLayoutConstraintAxis axis, std::vector<CGSize> sizes) {
        auto stack = std::make_shared<UIStackView>(CGRect(0, 0, 300, 300));
        stack->setAxis(axis);
        for (auto size : sizes) stack->addArrangedSubview(std::make_shared<SizedView>(size));
        return stack;
    }
    static std::vector<CGRect> frames(const UIStackView& stack) {
        std::vector<CGRect> out;
        for (auto& v : stack.arrangedSubviews()) out.push_back(v->frame());
        return out;
    }
};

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
            EXPECT_NEAR(got[i].minY(), c.expected[i].minY(), 1e-9) << int(c.distribution) << " view " << i;
            EXPECT_NEAR(got[i].height(), c.expected[i].height(), 1e-9) << int(c.distribution) << " view " << i;
            EXPECT_EQ(got[i].width(), 300);
        }
    }
}

TEST_F(StackTest, HidingAnArrangedViewReflowsTheStackByItself) {
    auto stack = makeStack(NSLayoutConstraintAxis::vertical, {{40, 50}, {60, 100}, {20, 30}});
    stack->setDistribution(UIStackViewDistribution::equalSpacing);
    stack->layoutIfNeeded();
    ASSERT_EQ(frames(*stack)[2].minY(), 270);

    stack->arrangedSubviews()[1]->setHidden(true);
    stack->layoutIfNeeded();  // no explicit setNeedsLayout: the hide asked for it
    EXPECT_EQ(frames(*stack)[2].minY(), 270);
    EXPECT_EQ(stack->intrinsicContentSize().height, 50 + 30);
    stack->arrangedSubviews()[1]->setHidden(false);
    stack->arrangedSubviews()[2]->setHidden(true);
    stack->layoutIfNeeded();
    EXPECT_EQ(frames(*stack)[1].minY(), 200);
}

TEST_F(StackTest, HiddenViewsTakeNoRoomAndCustomSpacingApplies) {
    auto stack = makeStack(NSLayoutConstraintAxis::horizontal, {{50, 20}, {60, 30}, {70, 10}});
    stack->setSpacing(5);
    stack->setAlignment(UIStackViewAlignment::center);
    stack->setCustomSpacing(20, stack->arrangedSubviews()[0].get());
    EXPECT_EQ(stack->intrinsicContentSize(), (CGSize{50 + 20 + 60 + 5 + 70, 30}));

    stack->arrangedSubviews()[1]->setHidden(true);
    stack->setNeedsLayout();
    EXPECT_EQ(stack->intrinsicContentSize(), (CGSize{50 + 20 + 70, 20}));
    stack->setDistribution(UIStackViewDistribution::equalSpacing);
    stack->layoutIfNeeded();
    auto got = frames(*stack);
    EXPECT_EQ(got[0], CGRect(0, 140, 50, 20));
    EXPECT_EQ(got[2], CGRect(230, 145, 70, 10));

    // Right to left: the row starts at the right edge.
    stack->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    stack->layoutIfNeeded();
    got = frames(*stack);
    EXPECT_EQ(got[0].minX(), 250);
    EXPECT_EQ(got[2].minX(), 0);

    // Margins-relative arrangement keeps the views inside the margins.
    auto column = makeStack(NSLayoutConstraintAxis::vertical, {{10, 10}});
    column->setLayoutMargins({5, 6, 7, 8});
    column->setLayoutMarginsRelativeArrangement(true);
    column->layoutIfNeeded();
    EXPECT_EQ(column->arrangedSubviews()[0]->frame(), CGRect(6, 5, 300 - 14, 300 - 12));
    EXPECT_EQ(column->intrinsicContentSize(), (CGSize{10 + 14, 10 + 12}));

    // Removing an arranged view keeps it as a subview; removing the subview unarranges it.
    auto first = column->arrangedSubviews()[0];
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
    EXPECT_EQ(stack->frame(), CGRect(10, 20, 300, 96));
    EXPECT_EQ(stack->arrangedSubviews()[1]->frame(), CGRect(0, 52, 300, 44));
}

}  // namespace
