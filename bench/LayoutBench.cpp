// Constraint layout of a form-sized window: about 300 views under 1,000
// constraints (a column of field rows, each a title, a value, an icon and a
// hairline tied across levels to the column's margins). Laid out from
// scratch, then again after one constant changes: the second pass re-solves
// only what the change reaches.

#include <benchmark/benchmark.h>

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIWindow.h"

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace UIKit;

constexpr int rowCount = 60;

struct RowsWindow {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> root;
    std::vector<NSLayoutConstraint::Pointer> gaps;  // each row's top against the one above
    size_t views = 0;
    size_t constraints = 0;
};

std::shared_ptr<UIView> constrained(UIView& parent, std::shared_ptr<UIView> view = UIView::make()) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(view);
    return view;
}

std::shared_ptr<UILabel> label(UIView& parent, const std::string& text, int lines) {
    auto made = std::make_shared<UILabel>();
    made->setText(text);
    made->setNumberOfLines(lines);
    constrained(parent, made);
    return made;
}

RowsWindow buildForm() {
    RowsWindow form;
    form.window = std::make_shared<UIWindow>(CGRect(0, 0, 390, 844));
    form.root = UIView::make(CGRect(0, 0, 390, 844));
    form.window->addSubview(form.root);
    UIView& root = *form.root;
    auto margins = root.layoutMarginsGuide();
    std::vector<NSLayoutConstraint::Pointer> all;
    UIView* previous = nullptr;
    for (int i = 0; i < rowCount; ++i) {
        auto row = constrained(root);
        auto title = label(*row, "Field " + std::to_string(i), 1);
        auto value = label(*row, "A value long enough to wrap onto a second line in a narrow row", 0);
        auto icon = constrained(*row);
        auto line = constrained(*row);
        auto gap = previous ? row->topAnchor().constraintEqualTo(previous->bottomAnchor(), 8)
                            : row->topAnchor().constraintEqualTo(root.safeAreaLayoutGuide()->topAnchor(), 8);
        form.gaps.push_back(gap);
        const std::vector<NSLayoutConstraint::Pointer> made = {
            gap,
            row->leadingAnchor().constraintEqualTo(margins->leadingAnchor()),
            row->trailingAnchor().constraintEqualTo(margins->trailingAnchor()),
            // The labels line up with the root's margin, two levels up.
            title->leadingAnchor().constraintEqualTo(margins->leadingAnchor(), 12),
            title->topAnchor().constraintEqualTo(row->topAnchor(), 8),
            title->trailingAnchor().constraintLessThanOrEqualTo(icon->leadingAnchor(), -8),
            value->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
            value->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
            value->trailingAnchor().constraintEqualTo(icon->leadingAnchor(), -8),
            value->bottomAnchor().constraintEqualTo(row->bottomAnchor(), -8),
            icon->trailingAnchor().constraintEqualTo(row->trailingAnchor(), -8),
            icon->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
            icon->widthAnchor().constraintEqualToConstant(24),
            icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
            line->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
            line->trailingAnchor().constraintEqualTo(root.trailingAnchor()),
            line->bottomAnchor().constraintEqualTo(row->bottomAnchor()),
            line->heightAnchor().constraintEqualToConstant(0.5),
        };
        all.insert(all.end(), made.begin(), made.end());
        form.views += 5;
        previous = row.get();
    }
    NSLayoutConstraint::activate(all);
    form.constraints = all.size();
    return form;
}

// Building the views is not timed; the first layout pass is.
void BM_LayoutFromScratch(benchmark::State& state) {
    size_t views = 0, constraints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RowsWindow form = buildForm();
        state.ResumeTiming();
        form.window->layoutIfNeeded();
        benchmark::DoNotOptimize(form.root->subviews().back()->frame());
        views = form.views;
        constraints = form.constraints;
        state.PauseTiming();
        form = RowsWindow{};
        state.ResumeTiming();
    }
    state.counters["views"] = double(views);
    state.counters["constraints"] = double(constraints);
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMicrosecond);

// One gap in the middle of the column changes; the rows below it move.
void BM_LayoutAfterOneConstant(benchmark::State& state) {
    RowsWindow form = buildForm();
    form.window->layoutIfNeeded();
    auto& gap = form.gaps[rowCount / 2];
    CGFloat constant = 8;
    for (auto _ : state) {
        constant = constant == 8 ? 20 : 8;
        gap->setConstant(constant);
        form.window->layoutIfNeeded();
        benchmark::DoNotOptimize(form.root->subviews().back()->frame());
    }
}
BENCHMARK(BM_LayoutAfterOneConstant)->Unit(benchmark::kMicrosecond);

// A small card measured alone keeps the host that measured it (to measure
// again at another target): the heap those hosts hold, per card. Run it in
// a process of its own: solvers ended earlier leave their room to later
// ones, which then take less that is new.
std::shared_ptr<UIView> card(int i) {
    auto view = UIView::make(CGRect(0, 0, 320, 100));
    auto title = label(*view, "Field " + std::to_string(i), 1);
    auto value = label(*view, "A value long enough to wrap onto a second line", 0);
    auto icon = constrained(*view);
    NSLayoutConstraint::activate({
        title->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 12),
        title->topAnchor().constraintEqualTo(view->topAnchor(), 8),
        value->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
        value->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
        value->trailingAnchor().constraintEqualTo(icon->leadingAnchor(), -8),
        value->bottomAnchor().constraintEqualTo(view->bottomAnchor(), -8),
        icon->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -8),
        icon->centerYAnchor().constraintEqualTo(view->centerYAnchor()),
        icon->widthAnchor().constraintEqualToConstant(24),
        icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
    });
    return view;
}

void BM_SmallHostHeld(benchmark::State& state) {
    constexpr int cards = 100;
    double perCard = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<UIView>> made;
        for (int i = 0; i < cards; ++i) made.push_back(card(i));
        const auto before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (auto& view : made)
            benchmark::DoNotOptimize(view->systemLayoutSizeFitting(CGSize{320, 0}, LayoutPriority::required));
        state.PauseTiming();
        perCard = (double(mallinfo2().uordblks) - double(before)) / cards;
        made.clear();
        state.ResumeTiming();
    }
    state.counters["bytes per host"] = perCard;
}
BENCHMARK(BM_SmallHostHeld)->Unit(benchmark::kMicrosecond)->Iterations(1);

}  // namespace
