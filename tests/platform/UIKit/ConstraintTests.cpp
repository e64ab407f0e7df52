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
