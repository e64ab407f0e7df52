// Cost of a form-sized window: laying it out from scratch, and rendering its
// layer tree to a bitmap at the screen's scale (what a snapshot pays on top).
// The window holds 100 rows of a title, a text field and a switch on a
// card with a border and rounded corners: 400 views, 1,200 constraints.

#include <benchmark/benchmark.h>

#include "Foundation/Clock.h"
#include "Foundation/Thread.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <memory>

namespace {

using namespace UIKit;

constexpr int kRows = 100;
constexpr CGFloat kRowHeight = 60;

struct FormWindow {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> controller;
    std::size_t constraints = 0;
};

FormWindow makeFormWindow() {
    FormWindow form;
    form.window = std::make_shared<UIWindow>(CGRect(0, 0, 390, kRows * kRowHeight + 100));
    form.controller = std::make_shared<UIViewController>();
    form.window->setRootViewController(form.controller);
    form.window->makeKeyAndVisible();
    auto root = form.controller->view();
    root->setBackgroundColor(UIColor::systemGroupedBackground());
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    std::shared_ptr<UIView> previous;
    for (int i = 0; i < kRows; ++i) {
        auto card = UIView::make<UIView>();
        card->setBackgroundColor(UIColor::systemBackground());
        card->layer().setCornerRadius(8);
        card->layer().setBorderWidth(0.5);
        card->layer().setBorderColor(UIColor::separator());
        auto title = UIView::make<UILabel>();
        title->setText("Field " + std::to_string(i + 1));
        auto field = UIView::make<UITextField>();
        field->setPlaceholder(std::string("Value"));
        field->setBorderStyle(UITextBorderStyle::roundedRect);
        auto toggle = UIView::make<UISwitch>();
        toggle->setOn(i % 2 == 0, false);
        for (auto view : {card, std::shared_ptr<UIView>(title), std::shared_ptr<UIView>(field),
                          std::shared_ptr<UIView>(toggle)}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        root->addSubview(card);
        card->addSubview(title);
        card->addSubview(field);
        card->addSubview(toggle);
        constraints.insert(constraints.end(),
                           {card->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16),
                            card->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -16),
                            previous ? card->topAnchor().constraintEqualTo(previous->bottomAnchor(), 8)
                                     : card->topAnchor().constraintEqualTo(root->topAnchor(), 50),
                            card->heightAnchor().constraintEqualToConstant(kRowHeight - 8),
                            title->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 12),
                            title->topAnchor().constraintEqualTo(card->topAnchor(), 4),
                            title->widthAnchor().constraintEqualToConstant(120),
                            title->heightAnchor().constraintEqualToConstant(20),
                            field->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 12),
                            field->trailingAnchor().constraintEqualTo(toggle->leadingAnchor(), -8),
                            field->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -4),
                            field->heightAnchor().constraintEqualToConstant(24)});
        constraints.insert(constraints.end(),
                           {toggle->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -12),
                            toggle->centerYAnchor().constraintEqualTo(card->centerYAnchor())});
        previous = card;
    }
    NSLayoutConstraint::activate(constraints);
    form.constraints = constraints.size();
    return form;
}

void setUp() {
    static bool once = [] {
        Foundation::setMainThread();
        Foundation::setCurrentClock(std::make_shared<Foundation::ManualClock>());
        return true;
    }();
    (void)once;
}

void BM_FormWindowLayoutFromScratch(benchmark::State& state) {
    setUp();
    std::size_t constraints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = makeFormWindow();
        constraints = form.constraints;
        state.ResumeTiming();
        form.window->layoutIfNeeded();
        state.PauseTiming();
        form = {};
        state.ResumeTiming();
    }
    state.counters["views"] = kRows * 4;
    state.counters["constraints"] = double(constraints);
}
BENCHMARK(BM_FormWindowLayoutFromScratch)->Unit(benchmark::kMillisecond);

void BM_FormWindowRender(benchmark::State& state) {
    setUp();
    auto form = makeFormWindow();
    form.window->layoutNow();
    const double scale = double(state.range(0));
    const CGSize size = form.window->bounds().size;
    for (auto _ : state) {
        CGContext context(size, scale, true);
        form.window->layer().render(context);
        benchmark::DoNotOptimize(context.bitmap().alphaAt(0, 0));
    }
    state.counters["megapixels"] = size.width * scale * size.height * scale / 1e6;
}
BENCHMARK(BM_FormWindowRender)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
