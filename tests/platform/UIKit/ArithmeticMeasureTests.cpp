// Views measured alone by arithmetic against the solver alone: generated
// trees of panels (a view holding one subview: a stack, text, a sized view
// or a panel of its own; or two chained along one axis) in stacks of random axes, spacing, distribution and
// alignment, with hidden views, text of random lengths, and inequality and
// priority constraints mixed in. Measured and laid out once with arithmetic
// and once by solvers only, each tree gives the same size and the same
// frame for every view.

#include "ViewTestFixture.h"

#include "UIKit/LayoutHost.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UITraitCollection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

using namespace UIKit;

namespace {

class FixedContentView : public UIView {
public:
    explicit FixedContentView(CGSize size) : m_size(size) {}
    CGSize intrinsicContentSize() const override { return m_size; }

private:
    CGSize m_size;
};

// Builds the same tree from the same seed. With `chains`, the tree is a
// chain of two parts and chains come more often inside it, half of them
// shaped as a column keeps its title and content.
class PanelTreeMaker {
public:
    explicit PanelTreeMaker(unsigned seed, bool chains = false) : m_random(seed), m_chains(chains) {}

    std::shared_ptr<UIView> tree() { return m_chains ? chain(3) : panel(3); }

private:
    int pick(int n) { return int(m_random() % unsigned(n)); }
    CGFloat length(int most) { return CGFloat(pick(most * 2)) / 2; }
    // Apart from the levels content and targets take (250, 251, 750, 50):
    // where two pulls of one level meet head on, any length between them
    // meets the level as well, and which one a solver lands on follows its
    // history, not the constraints.
    UILayoutPriority priority() {
        static const UILayoutPriority levels[] = {1000, 999, 752.5, 748.5, 500, 260.5, 240.5, 49.5, 1.5};
        return levels[pick(9)];
    }

    std::string words() {
        static const char* all[] = {"Row",   "of",      "the",  "page",        "panel", "Leak",
                                    "under", "kitchen", "sink", "Überprüfung", "a",     "long-awaited"};
        std::string text;
        for (int i = pick(24); i >= 0; --i) text += std::string(text.empty() ? "" : " ") + all[pick(12)];
        return text;
    }

    std::shared_ptr<UIView> content(int depth) {
        switch (pick(depth > 0 ? 6 : 4)) {
            case 0: {
                auto label = UIView::make<UILabel>();
                label->setText(words());
                label->setNumberOfLines(pick(3) == 0 ? 1 : 0);
                // Text that follows the reader's text size, as a title does.
                if (m_chains && pick(2)) {
                    label->setFont(UIFont::preferredFont(UIFontTextStyle::headline));
                    label->setAdjustsFontForContentSizeCategory(true);
                }
                return label;
            }
            case 1: {
                auto text = UIView::make<UITextView>();
                text->setScrollEnabled(false);
                text->setText(words());
                return text;
            }
            case 2: {
                auto sized = UIView::make<FixedContentView>(CGSize(length(120), length(60)));
                for (auto axis : {NSLayoutConstraintAxis::horizontal, NSLayoutConstraintAxis::vertical}) {
                    sized->setContentHuggingPriority(priority(), axis);
                    sized->setContentCompressionResistancePriority(priority(), axis);
                }
                return sized;
            }
            case 3:
                return UIView::make();
            case 4:
                return panel(depth - 1);
            default:
                return stack(depth - 1);
        }
    }

    std::shared_ptr<UIStackView> stack(int depth) {
        auto stack = UIView::make<UIStackView>();
        stack->setAxis(pick(2) ? NSLayoutConstraintAxis::vertical : NSLayoutConstraintAxis::horizontal);
        stack->setSpacing(CGFloat(pick(3) * 5));
        stack->setDistribution(UIStackViewDistribution(pick(5)));
        static const UIStackViewAlignment alignments[] = {
            UIStackViewAlignment::fill, UIStackViewAlignment::leading, UIStackViewAlignment::center,
            UIStackViewAlignment::trailing};
        stack->setAlignment(alignments[pick(4)]);
        for (int i = pick(4); i >= 0; --i) {
            auto view = pick(3) ? panel(depth) : content(depth);
            if (pick(6) == 0) view->setHidden(true);
            stack->addArrangedSubview(view);
        }
        return stack;
    }

    // A view holding one subview by constraints of many shapes: its edges
    // equal, leaning one way or centred, sizes of its own, a share of the
    // holder, a floor on the holder as a loader keeps, at any priority.
    std::shared_ptr<UIView> panel(int depth) {
        if (pick(m_chains ? 2 : 4) == 0) return chain(depth);
        // Some holders have content of their own, a width or a size, as a text element has.
        auto holder = pick(3) ? UIView::make()
                              : std::shared_ptr<UIView>(UIView::make<FixedContentView>(
                                    CGSize(length(100), pick(2) ? UIViewNoIntrinsicMetric : length(40))));
        for (auto axis : {NSLayoutConstraintAxis::horizontal, NSLayoutConstraintAxis::vertical}) {
            if (pick(2)) continue;
            holder->setContentHuggingPriority(priority(), axis);
            holder->setContentCompressionResistancePriority(priority(), axis);
        }
        holder->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto inside = depth > 0 && pick(2) ? std::shared_ptr<UIView>(stack(depth - 1)) : content(depth);
        inside->setTranslatesAutoresizingMaskIntoConstraints(false);
        holder->addSubview(inside);
        std::vector<NSLayoutConstraint::Pointer> made;
        auto at = [&](NSLayoutConstraint::Pointer c, UILayoutPriority p) {
            c->setPriority(p);
            made.push_back(std::move(c));
        };
        auto relation = [&](const auto& first, const auto& second, CGFloat constant) {
            switch (pick(3)) {
                case 0:
                    return first.constraintEqualTo(second, constant);
                case 1:
                    return first.constraintLessThanOrEqualTo(second, constant);
                default:
                    return first.constraintGreaterThanOrEqualTo(second, constant);
            }
        };
        const UILayoutPriority sure = pick(5) ? LayoutPriority::required : priority();
        switch (pick(7)) {
            case 0:
            case 1:
                at(inside->leadingAnchor().constraintEqualTo(holder->leadingAnchor(), length(12)), sure);
                at(inside->trailingAnchor().constraintEqualTo(holder->trailingAnchor(), -length(12)), sure);
                break;
            case 2:
                at(inside->leadingAnchor().constraintEqualTo(holder->leadingAnchor(), length(12)), sure);
                at(relation(inside->trailingAnchor(), holder->trailingAnchor(), -length(12)), priority());
                break;
            case 3:
                at(inside->centerXAnchor().constraintEqualTo(holder->centerXAnchor(), length(4)), sure);
                at(inside->widthAnchor().constraintEqualTo(holder->widthAnchor(), 0.5 + pick(3) * 0.25,
                                                           -length(8)),
                   sure);
                break;
            case 4:
                at(inside->leftAnchor().constraintEqualTo(holder->leftAnchor()), sure);
                at(inside->widthAnchor().constraintLessThanOrEqualToConstant(length(200)), priority());
                at(holder->widthAnchor().constraintEqualTo(inside->widthAnchor(), 1, length(10)), sure);
                break;
            // One edge pinned and the other held inside: the holder's width and the
            // inside's are both left to find.
            case 5:
                at(inside->leadingAnchor().constraintEqualTo(holder->leadingAnchor(), length(12)), sure);
                at(inside->trailingAnchor().constraintLessThanOrEqualTo(holder->trailingAnchor(),
                                                                        -length(12)),
                   sure);
                break;
            default:
                at(inside->trailingAnchor().constraintEqualTo(holder->trailingAnchor(), -length(12)), sure);
                at(inside->leadingAnchor().constraintGreaterThanOrEqualTo(holder->leadingAnchor(),
                                                                          length(12)),
                   sure);
                break;
        }
        switch (pick(6)) {
            case 0:
            case 1:
                at(inside->topAnchor().constraintEqualTo(holder->topAnchor(), length(10)), sure);
                at(inside->bottomAnchor().constraintEqualTo(holder->bottomAnchor(), -length(10)), sure);
                break;
            case 2:
                at(inside->topAnchor().constraintEqualTo(holder->topAnchor(), length(10)), sure);
                at(relation(inside->bottomAnchor(), holder->bottomAnchor(), -length(10)), priority());
                break;
            case 3:
                at(inside->centerYAnchor().constraintEqualTo(holder->centerYAnchor()), sure);
                at(inside->topAnchor().constraintGreaterThanOrEqualTo(holder->topAnchor(), length(10)), sure);
                at(inside->bottomAnchor().constraintLessThanOrEqualTo(holder->bottomAnchor(), -length(10)),
                   sure);
                break;
            // Pinned at the top or the bottom, the other edge held inside, as a
            // panel column aligns its content.
            case 4:
                at(inside->topAnchor().constraintEqualTo(holder->topAnchor(), length(10)), sure);
                at(inside->bottomAnchor().constraintLessThanOrEqualTo(holder->bottomAnchor(), -length(10)),
                   sure);
                break;
            default:
                at(inside->bottomAnchor().constraintEqualTo(holder->bottomAnchor(), -length(10)), sure);
                at(inside->topAnchor().constraintGreaterThanOrEqualTo(holder->topAnchor(), length(10)), sure);
                break;
        }
        if (pick(2)) at(holder->widthAnchor().constraintGreaterThanOrEqualToConstant(length(40)), priority());
        if (pick(2))
            at(holder->heightAnchor().constraintGreaterThanOrEqualToConstant(length(40)), priority());
        if (pick(4) == 0) at(holder->heightAnchor().constraintEqualToConstant(length(80)), priority());
        if (pick(5) == 0)
            at(inside->heightAnchor().constraintEqualTo(inside->widthAnchor(), 0.5), priority());
        NSLayoutConstraint::activate(made);
        return holder;
    }

    // A view holding two subviews one after the other along one axis, as a
    // column holds its title and its content: gaps of any relation and
    // priority, each subview's length its own, both held across the other
    // axis, now and then one hidden or the whole laid out right to left.
    std::shared_ptr<UIView> chain(int depth) {
        auto holder = UIView::make();
        holder->setTranslatesAutoresizingMaskIntoConstraints(false);
        if (pick(6) == 0) holder->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
        // Every gap and edge required and equal, some with a one-line title above a stack.
        const bool column = m_chains && pick(2) == 0;
        const bool titled = column && depth > 0 && pick(2) == 0;
        std::shared_ptr<UIView> parts[2];
        for (auto& part : parts) {
            const bool second = &part == &parts[1];
            if (titled && !second) {
                auto title = UIView::make<UILabel>();
                title->setText(words());
                title->setFont(UIFont::preferredFont(UIFontTextStyle::headline));
                title->setAdjustsFontForContentSizeCategory(true);
                part = title;
            } else if (titled) {
                part = stack(depth - 1);
            } else {
                // A part with no content of its own would leave the room to
                // either part alike: which one takes it is no rule's.
                auto bare = [](const UIView& view) {
                    return typeid(view) == typeid(UIView) && view.subviews().empty();
                };
                do {
                    part = depth > 0 && pick(3) == 0 ? std::shared_ptr<UIView>(stack(depth - 1))
                                                     : content(depth);
                } while (m_chains && bare(*part));
            }
            part->setTranslatesAutoresizingMaskIntoConstraints(false);
            // Among chains, the second part never pulls at a level of the
            // first's: pulling head on at one level, they leave any share
            // between them as good, and the solver's pick follows its history.
            const bool apart = m_chains && second;
            if (apart || pick(2))
                for (auto axis : {NSLayoutConstraintAxis::horizontal, NSLayoutConstraintAxis::vertical}) {
                    const UILayoutPriority taken[2] = {parts[0]->contentHuggingPriority(axis),
                                                       parts[0]->contentCompressionResistancePriority(axis)};
                    auto level = [&] {
                        UILayoutPriority p = priority();
                        while (apart && (p == taken[0] || p == taken[1])) p = priority();
                        return p;
                    };
                    part->setContentHuggingPriority(level(), axis);
                    part->setContentCompressionResistancePriority(level(), axis);
                }
            if (pick(8) == 0) part->setHidden(true);
            holder->addSubview(part);
        }
        std::vector<NSLayoutConstraint::Pointer> made;
        auto at = [&](NSLayoutConstraint::Pointer c, UILayoutPriority p) {
            c->setPriority(p);
            made.push_back(std::move(c));
        };
        // Mostly required equal gaps, as a column keeps; now and then any relation at any priority.
        auto link = [&](const auto& first, const auto& second, CGFloat constant) {
            if (column) return at(first.constraintEqualTo(second, constant), LayoutPriority::required);
            const UILayoutPriority p = pick(3) ? LayoutPriority::required : priority();
            switch (pick(5)) {
                case 0:
                    return at(first.constraintLessThanOrEqualTo(second, constant), p);
                case 1:
                    return at(first.constraintGreaterThanOrEqualTo(second, constant), p);
                default:
                    return at(first.constraintEqualTo(second, constant), p);
            }
        };
        if (pick(2)) {
            link(parts[0]->topAnchor(), holder->topAnchor(), length(10));
            link(parts[1]->topAnchor(), parts[0]->bottomAnchor(), length(10));
            link(holder->bottomAnchor(), parts[1]->bottomAnchor(), length(10));
            for (const auto& part : parts) {
                link(part->leadingAnchor(), holder->leadingAnchor(), length(8));
                link(holder->trailingAnchor(), part->trailingAnchor(), length(8));
            }
        } else {
            link(parts[0]->leadingAnchor(), holder->leadingAnchor(), length(10));
            link(parts[1]->leadingAnchor(), parts[0]->trailingAnchor(), length(10));
            link(holder->trailingAnchor(), parts[1]->trailingAnchor(), length(10));
            for (const auto& part : parts) {
                link(part->topAnchor(), holder->topAnchor(), length(8));
                link(holder->bottomAnchor(), part->bottomAnchor(), length(8));
            }
        }
        if (pick(3) == 0) at(parts[0]->heightAnchor().constraintEqualToConstant(length(30)), priority());
        if (pick(3) == 0)
            at(holder->widthAnchor().constraintGreaterThanOrEqualToConstant(length(80)), priority());
        // A ceiling on the chain's length: a pull on both parts at once.
        if (m_chains && pick(4) == 0)
            at(holder->heightAnchor().constraintLessThanOrEqualToConstant(length(120)), priority());
        NSLayoutConstraint::activate(made);
        return holder;
    }

    std::mt19937 m_random;
    bool m_chains;
};

std::string framesInside(const UIView& view) {
    std::string out;
    const CGRect f = view.frame();
    char text[96];
    std::snprintf(text, sizeof text, "(%.6f %.6f %.6f %.6f%s", f.minX(), f.minY(), f.width(), f.height(),
                  view.isHidden() ? " hidden" : "");
    out += text;
    for (const auto& sub : view.subviews()) out += framesInside(*sub);
    return out + ")";
}

struct FittingTarget {
    CGSize size;
    UILayoutPriority horizontal, vertical;
};

// The view measured for a target, then laid out at that size in a window
// of its own: the frames a person would see.
std::string framesAtFittedSize(const std::shared_ptr<UIView>& view, const FittingTarget& target) {
    const CGSize size = view->systemLayoutSizeFitting(target.size, target.horizontal, target.vertical);
    auto outer = UIView::make(CGRect(0, 0, size.width, size.height));
    view->setTranslatesAutoresizingMaskIntoConstraints(true);
    view->setFrame(CGRect(0, 0, size.width, size.height));
    outer->addSubview(view);
    outer->layoutIfNeeded();
    return framesInside(*view);
}

// The tree's size at the target and its frames laid out at that size.
// What broke on the way is part of what it gives: generated constraints may
// not all hold together.
std::string measureAndLayOut(unsigned seed, const FittingTarget& target, bool chains = false) {
    std::string broken;
    setLayoutDiagnosticHandler([&](const std::string& message) { broken += "\n    broke: " + message; });
    auto top = PanelTreeMaker(seed, chains).tree();
    const CGSize size = top->systemLayoutSizeFitting(target.size, target.horizontal, target.vertical);
    // Asked twice, as layout does: the second answer comes from what the first kept.
    const CGSize again = top->systemLayoutSizeFitting(target.size, target.horizontal, target.vertical);
    char text[96];
    std::snprintf(text, sizeof text, "%.6f x %.6f, again %.6f x %.6f: ", size.width, size.height, again.width,
                  again.height);
    auto holder = UIView::make(CGRect(0, 0, size.width, size.height));
    top->setTranslatesAutoresizingMaskIntoConstraints(true);
    top->setFrame(CGRect(0, 0, size.width, size.height));
    holder->addSubview(top);
    holder->layoutIfNeeded();
    setLayoutDiagnosticHandler(nullptr);
    return text + framesInside(*top) + broken;
}

class ArithmeticMeasureTest : public ViewTestFixture {
protected:
    // Unbounded, a phone's width, a narrow width, and a loose pull both ways; the seed picks one.
    static const FittingTarget& target(unsigned seed) {
        static const FittingTarget targets[] = {
            {{0, 0}, LayoutPriority::fittingSizeLevel, LayoutPriority::fittingSizeLevel},
            {{320, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel},
            {{137.5, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel},
            {{1000, 1000}, LayoutPriority::defaultLow, LayoutPriority::defaultLow},
        };
        return targets[seed % 4];
    }
    void TearDown() override {
        layout::setMeasuresByArithmetic(true);
        ViewTestFixture::TearDown();
    }
};

TEST_F(ArithmeticMeasureTest, GeneratedPanelsMeasureAndLayOutAsTheSolverAloneDoes) {
    const std::uint64_t before = layout::measuredByArithmetic();
    int differing = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        const FittingTarget& target = ArithmeticMeasureTest::target(seed);
        layout::setMeasuresByArithmetic(true);
        const std::string fast = measureAndLayOut(seed, target);
        layout::setMeasuresByArithmetic(false);
        const std::string solved = measureAndLayOut(seed, target);
        if (fast != solved && ++differing <= 5)
            ADD_FAILURE() << "seed " << seed << "\n  arithmetic: " << fast << "\n  solver:     " << solved;
    }
    EXPECT_EQ(differing, 0);
    // The trees take both roads: arithmetic where it finds one answer, the solver elsewhere.
    EXPECT_GT(layout::measuredByArithmetic(), before);
}

// Chains of two parts at the top and often inside: a title above its
// content, two parts side by side, gaps and edges of any relation, hidden
// parts, pulls on the chain's length, right to left; every fifth tree at the
// largest text a reader can pick.
TEST_F(ArithmeticMeasureTest, ChainedPartsMeasureAndLayOutAsTheSolverAloneDoes) {
    const std::uint64_t before = layout::measuredByArithmetic();
    int differing = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        const FittingTarget& target = ArithmeticMeasureTest::target(seed);
        PlatformSettings::setContentSizeCategory(
            seed % 5 == 0 ? UIContentSizeCategory::accessibilityExtraExtraExtraLarge
                          : UIContentSizeCategory::large);
        layout::setMeasuresByArithmetic(true);
        const std::string fast = measureAndLayOut(seed, target, true);
        layout::setMeasuresByArithmetic(false);
        const std::string solved = measureAndLayOut(seed, target, true);
        if (fast != solved && ++differing <= 5)
            ADD_FAILURE() << "seed " << seed << "\n  arithmetic: " << fast << "\n  solver:     " << solved;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(layout::measuredByArithmetic(), before);
}

}  // namespace

namespace {

// A holder whose length is not fixed by two equalities: one edge of the
// content pinned, the other held inside, as a panel column aligns its
// content, with the floor a loader keeps on the holder.
struct HeldInside {
    const char* name;
    bool vertical;
    int shape;  // 0 pinned at the start, 1 at the end, 2 centred
};

std::string heldInside(const HeldInside& c, const FittingTarget& target) {
    auto holder = UIView::make();
    holder->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto text = UIView::make<UILabel>();
    text->setText("Row 7 of the page");
    text->setNumberOfLines(0);
    text->setTranslatesAutoresizingMaskIntoConstraints(false);
    holder->addSubview(text);
    std::vector<NSLayoutConstraint::Pointer> made;
    auto pin = [&](const auto& start, const auto& end, const auto& holderStart, const auto& holderEnd,
                   const auto& centre, const auto& holderCentre) {
        switch (c.shape) {
            case 0:
                made.push_back(start.constraintEqualTo(holderStart, 8));
                made.push_back(end.constraintLessThanOrEqualTo(holderEnd, -8));
                break;
            case 1:
                made.push_back(end.constraintEqualTo(holderEnd, -8));
                made.push_back(start.constraintGreaterThanOrEqualTo(holderStart, 8));
                break;
            default:
                made.push_back(centre.constraintEqualTo(holderCentre, 2));
                made.push_back(start.constraintGreaterThanOrEqualTo(holderStart, 8));
                made.push_back(end.constraintLessThanOrEqualTo(holderEnd, -8));
                break;
        }
    };
    if (c.vertical) {
        pin(text->topAnchor(), text->bottomAnchor(), holder->topAnchor(), holder->bottomAnchor(),
            text->centerYAnchor(), holder->centerYAnchor());
        made.push_back(text->leadingAnchor().constraintEqualTo(holder->leadingAnchor(), 8));
        made.push_back(text->trailingAnchor().constraintEqualTo(holder->trailingAnchor(), -8));
    } else {
        pin(text->leadingAnchor(), text->trailingAnchor(), holder->leadingAnchor(), holder->trailingAnchor(),
            text->centerXAnchor(), holder->centerXAnchor());
        made.push_back(text->topAnchor().constraintEqualTo(holder->topAnchor(), 8));
        made.push_back(text->bottomAnchor().constraintEqualTo(holder->bottomAnchor(), -8));
    }
    made.push_back(holder->widthAnchor().constraintGreaterThanOrEqualToConstant(20));
    made.push_back(holder->heightAnchor().constraintGreaterThanOrEqualToConstant(20));
    for (size_t i = made.size() - 2; i < made.size(); ++i) made[i]->setPriority(LayoutPriority::defaultHigh);
    NSLayoutConstraint::activate(made);
    return framesAtFittedSize(holder, target);
}

}  // namespace

TEST_F(ArithmeticMeasureTest, ContentHeldInsideByOneEdgeIsMeasuredByArithmeticAsTheSolverDoes) {
    const HeldInside cases[] = {
        {"top pinned, bottom held inside", true, 0},
        {"bottom pinned, top held inside", true, 1},
        {"centred, both edges held inside", true, 2},
        {"leading pinned, trailing held inside", false, 0},
        {"trailing pinned, leading held inside", false, 1},
        {"centred across, both held inside", false, 2},
    };
    const FittingTarget targets[] = {
        {{0, 0}, LayoutPriority::fittingSizeLevel, LayoutPriority::fittingSizeLevel},
        {{137.5, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel},
        {{0, 90}, LayoutPriority::fittingSizeLevel, LayoutPriority::required},
    };
    for (const HeldInside& c : cases) {
        for (const FittingTarget& target : targets) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(target.size.width) + " x " +
                         std::to_string(target.size.height));
            layout::setMeasuresByArithmetic(true);
            const std::uint64_t before = layout::measuredByArithmetic();
            const std::string fast = heldInside(c, target);
            EXPECT_GT(layout::measuredByArithmetic(), before);
            layout::setMeasuresByArithmetic(false);
            EXPECT_EQ(fast, heldInside(c, target));
        }
    }
}

namespace {

// A column's shape: a one-line title above a stack of wrapping text, every
// edge and gap required and equal.
struct TitledColumn {
    const char* name;
    const char* title;
    CGFloat gap;
    bool largestText;
    bool rightToLeft;  // left to the solver
};

std::string titledColumn(const TitledColumn& c, const FittingTarget& target) {
    PlatformSettings::setContentSizeCategory(c.largestText
                                                 ? UIContentSizeCategory::accessibilityExtraExtraExtraLarge
                                                 : UIContentSizeCategory::large);
    auto column = UIView::make();
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (c.rightToLeft) column->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    auto title = UIView::make<UILabel>();
    title->setText(c.title);
    title->setFont(UIFont::preferredFont(UIFontTextStyle::headline));
    title->setAdjustsFontForContentSizeCategory(true);
    title->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto content = UIView::make<UIStackView>();
    content->setAxis(NSLayoutConstraintAxis::vertical);
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto text = UIView::make<UILabel>();
    text->setText("Row 7 of the page, under the kitchen sink, a long-awaited Überprüfung");
    text->setNumberOfLines(0);
    content->addArrangedSubview(text);
    column->addSubview(title);
    column->addSubview(content);
    NSLayoutConstraint::activate({
        title->leadingAnchor().constraintEqualTo(column->leadingAnchor()),
        title->trailingAnchor().constraintEqualTo(column->trailingAnchor()),
        title->topAnchor().constraintEqualTo(column->topAnchor(), c.gap),
        content->topAnchor().constraintEqualTo(title->bottomAnchor(), c.gap),
        content->leadingAnchor().constraintEqualTo(column->leadingAnchor()),
        content->trailingAnchor().constraintEqualTo(column->trailingAnchor()),
        content->bottomAnchor().constraintEqualTo(column->bottomAnchor()),
    });
    return framesAtFittedSize(column, target);
}

}  // namespace

TEST_F(ArithmeticMeasureTest, ATitleAboveItsContentIsMeasuredByArithmeticAsTheSolverDoes) {
    const TitledColumn cases[] = {
        {"titled, gaps of 10", "Panel 7", 10, false, false},
        {"no gaps", "Panel 7", 0, false, false},
        {"a title wider than the column", "Inspection of the kitchen sink and everything under it", 10, false,
         false},
        {"an empty title", "", 10, false, false},
        {"largest text", "Panel 7", 10, true, false},
        {"right to left", "Panel 7", 10, false, true},
    };
    const FittingTarget targets[] = {
        {{390, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel},
        {{137.5, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel},
        {{0, 0}, LayoutPriority::fittingSizeLevel, LayoutPriority::fittingSizeLevel},
        {{1000, 1000}, LayoutPriority::defaultLow, LayoutPriority::defaultLow},
    };
    for (const FittingTarget& target : targets) {
        // The stack inside is measured by arithmetic as well: what the column
        // adds is told apart from what a column the solver measures counts.
        std::uint64_t bySolver = 0;
        for (const bool rightToLeft : {true, false}) {
            for (const TitledColumn& c : cases) {
                if (c.rightToLeft != rightToLeft) continue;
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(target.size.width) + " x " +
                             std::to_string(target.size.height));
                layout::setMeasuresByArithmetic(true);
                const std::uint64_t before = layout::measuredByArithmetic();
                const std::string fast = titledColumn(c, target);
                const std::uint64_t measured = layout::measuredByArithmetic() - before;
                if (rightToLeft)
                    bySolver = measured;
                else
                    EXPECT_GT(measured, bySolver);
                layout::setMeasuresByArithmetic(false);
                EXPECT_EQ(fast, titledColumn(c, target));
            }
        }
    }
}

// A kept fit's reads come back as they were noted, every kind with all its
// values, whether its priorities are floats (two to a word) or not, in runs
// longer than the first 64 reads too.
TEST(KeptReadsTest, ReadsComeBackAsTheyWereNoted) {
    using Kind = layout::MeasuredRead::Kind;
    using Shape = layout::WrappingShape;
    const std::shared_ptr<UIView> views[] = {UIView::make(), UIView::make(), UIView::make()};
    const Kind kinds[] = {Kind::content, Kind::wrapped, Kind::pinned, Kind::frame,
                          Kind::origin,  Kind::insets,  Kind::held};
    const CGFloat floats[] = {250, 750.5, 1000, 1};
    const CGFloat doubles[] = {0.1, -1, 1e300, 1.0 / 3};
    std::vector<layout::MeasuredRead> reads;
    for (int i = 0; i < 80; ++i) {
        layout::MeasuredRead read{views[i % 3].get(), kinds[i % 7], i % 2 == 0, Shape(i % 5)};
        const CGFloat* source = (i / 7) % 2 == 0 ? floats : doubles;
        for (int v = 0; v < 6; ++v) read.values[v] = source[(v + i) % 4] + v;
        reads.push_back(read);
    }
    const int counts[] = {6, 2, 0, 6, 2, 5, 4};
    for (const std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(80)}) {
        const layout::KeptReads kept(std::span(reads.data(), length));
        EXPECT_EQ(kept.empty(), length == 0);
        std::size_t at = 0;
        kept.all([&](const layout::MeasuredRead& read) {
            const layout::MeasuredRead& noted = reads[at++];
            EXPECT_EQ(read.view, noted.view);
            EXPECT_EQ(read.kind, noted.kind);
            EXPECT_EQ(read.flag, noted.flag);
            EXPECT_EQ(read.shape, noted.shape);
            for (int v = 0; v < counts[int(noted.kind)]; ++v)
                EXPECT_EQ(read.values[v], noted.values[v]) << at;
            return true;
        });
        EXPECT_EQ(at, length);
    }
    // The walk stops at the first read that no longer holds.
    const layout::KeptReads kept(reads);
    int asked = 0;
    EXPECT_FALSE(kept.all([&](const layout::MeasuredRead&) { return ++asked < 3; }));
    EXPECT_EQ(asked, 3);
}
