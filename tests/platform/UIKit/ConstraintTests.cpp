#include "ViewTestFixture.h"

#include "UIKit/NSLayoutConstraint.h"

#include <gtest/gtest.h>

#include <string>

using namespace UIKit;

namespace {

class ConstraintTest : public ViewTestFixture {};

}  // namespace

// A constraint reads back the attributes, relation and numbers it was made
// with, every relation (the lesser one is negative) and the highest attribute.
TEST_F(ConstraintTest, ReadsBackWhatItWasMadeWith) {
    using A = NSLayoutAttribute;
    using R = NSLayoutRelation;
    struct Case {
        A first;
        R relation;
        A second;
    };
    const Case cases[] = {
        {A::leading, R::lessThanOrEqual, A::trailing},
        {A::top, R::equal, A::bottom},
        {A::firstBaseline, R::greaterThanOrEqual, A::lastBaseline},
        {A::width, R::lessThanOrEqual, A::notAnAttribute},
    };
    auto root = UIView::make();
    auto a = UIView::make(), b = UIView::make();
    a->setAccessibilityIdentifier("a");
    b->setAccessibilityIdentifier("b");
    root->addSubview(a);
    root->addSubview(b);
    for (const Case& c : cases) {
        const bool sized = c.second == A::notAnAttribute;
        auto constraint = NSLayoutConstraint::make(*a, c.first, c.relation,
                                                   sized ? LayoutItem() : LayoutItem(*b), c.second, 2, -3);
        EXPECT_EQ(constraint->firstAttribute(), c.first);
        EXPECT_EQ(constraint->relation(), c.relation);
        EXPECT_EQ(constraint->secondAttribute(), c.second);
        EXPECT_EQ(constraint->multiplier(), 2);
        EXPECT_EQ(constraint->constant(), -3);
        EXPECT_EQ(constraint->priority(), LayoutPriority::required);
        const std::string text = constraint->description();
        EXPECT_NE(text.find(toString(c.first)), std::string::npos) << text;
        EXPECT_NE(text.find(c.relation == R::lessThanOrEqual ? "<="
                            : c.relation == R::equal         ? "=="
                                                             : ">="),
                  std::string::npos)
            << text;
    }
}

TEST_F(ConstraintTest, AnIdentifierNamesItInItsDescriptionUntilCleared) {
    auto view = UIView::make();
    auto width = view->widthAnchor().constraintEqualToConstant(10);
    EXPECT_EQ(width->identifier(), "");
    const std::string unnamed = width->description();
    EXPECT_EQ(unnamed.find('\''), std::string::npos) << unnamed;
    width->setIdentifier("");
    EXPECT_EQ(width->description(), unnamed);
    width->setIdentifier("fixed");
    EXPECT_EQ(width->identifier(), "fixed");
    EXPECT_EQ(width->description(), "'fixed' " + unnamed);
    width->setIdentifier("wide");
    EXPECT_EQ(width->description(), "'wide' " + unnamed);
    width->setIdentifier("");
    EXPECT_EQ(width->identifier(), "");
    EXPECT_EQ(width->description(), unnamed);
}

// Whole-number priorities, the multiplier 1 and no name are what almost every
// constraint has; each of the others reads back whichever else is set or
// cleared beside it, and no other constraint reads it.
TEST_F(ConstraintTest, RarePrioritiesMultipliersAndNamesReadBackBesideEachOther) {
    auto root = UIView::make();
    auto a = UIView::make(), b = UIView::make();
    root->addSubview(a);
    root->addSubview(b);
    const UILayoutPriority priorities[] = {1, 1.25f, 250, 750.75f, 999, 999.5f, LayoutPriority::required};
    for (const CGFloat multiplier : {1.0, 0.5, 1.0 / 3}) {
        for (const UILayoutPriority priority : priorities) {
            auto c = a->widthAnchor().constraintEqualTo(b->widthAnchor(), multiplier, 4);
            c->setPriority(priority);
            EXPECT_EQ(c->priority(), priority);
            EXPECT_EQ(c->multiplier(), multiplier);
            c->setIdentifier("named");
            c->setIdentifier("");
            EXPECT_EQ(c->priority(), priority);
            EXPECT_EQ(c->multiplier(), multiplier);
            c->setIdentifier("kept");
            c->setPriority(500);
            EXPECT_EQ(c->priority(), 500);
            c->setPriority(priority);
            EXPECT_EQ(c->priority(), priority);
            EXPECT_EQ(c->identifier(), "kept");
            EXPECT_EQ(c->multiplier(), multiplier);
            const std::string text = c->description();
            if (priority != LayoutPriority::required) {
                EXPECT_NE(text.find("@" + std::to_string(int(priority))), std::string::npos) << text;
            }
            // A constraint made beside it has none of it.
            auto plain = a->widthAnchor().constraintEqualTo(b->widthAnchor());
            EXPECT_EQ(plain->priority(), LayoutPriority::required);
            EXPECT_EQ(plain->multiplier(), 1);
            EXPECT_EQ(plain->identifier(), "");
        }
    }
}

// An optional constraint whose priority is no whole number still gives way
// to a higher one and wins over a lower one.
TEST_F(ConstraintTest, AFractionalPriorityTakesItsPlaceAmongOthers) {
    auto root = UIView::make();
    root->setFrame(CGRect(0, 0, 300, 300));
    auto view = UIView::make();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(view);
    auto low = view->widthAnchor().constraintEqualToConstant(10);
    low->setPriority(500);
    auto middle = view->widthAnchor().constraintEqualToConstant(20);
    middle->setPriority(500.5f);
    auto high = view->widthAnchor().constraintEqualToConstant(30);
    high->setPriority(501);
    NSLayoutConstraint::activate({low, middle, view->heightAnchor().constraintEqualToConstant(5),
                                  view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                  view->topAnchor().constraintEqualTo(root->topAnchor())});
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 20);
    high->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 30);
}
