// Block animations: the end state applies at once; the completion runs on
// the main run loop when the animation's time is up.
#include "UIKit/UIView.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Timer.h"

namespace UIKit {

namespace {

// One instance serves every static method below. The depth is a count, not a flag, because a block
// may start another animation: it goes 1, 2, 1, 0, and the outer block still counts as running
// once the inner one ends.
struct AnimationState {
    std::vector<AnimationRecord> log;
    int depth = 0;
    bool enabled = true;
};

// The object is never deleted, so code that runs during static destruction at exit can still reach
// it.
AnimationState& state() {
    static auto& s = *new AnimationState();
    return s;
}

void runBlock(const UIView::Animations& animations) {
    if (!animations) return;
    ++state().depth;
    animations();
    --state().depth;
}

// A completion never runs inside the animate call that was given it: with no time to wait, or with
// animations off, it is still posted to the main run loop. It is told true on both paths.
void complete(double after, UIView::Completion completion) {
    if (!completion) return;
    if (after <= 0 || !state().enabled) {
        Foundation::RunLoop::main().perform([completion = std::move(completion)] { completion(true); });
        return;
    }
    Foundation::Timer::scheduledTimer(after, false,
                                      [completion = std::move(completion)](Foundation::Timer&) { completion(true); });
}

// The log is read by tests after a few animations but runs for the life of
// the process, a few records for every screen opened: past its room the
// oldest half goes, so the latest keptRecords always stay.
constexpr std::ptrdiff_t keptRecords = 256;
void logAnimation(const AnimationRecord& record) {
    auto& log = state().log;
    // At 512 records the oldest 256 go and the push makes 257. Cutting half at a time moves the
    // kept records once in 256 calls instead of on every call.
    if (std::ssize(log) >= 2 * keptRecords) log.erase(log.begin(), log.end() - keptRecords);
    log.push_back(record);
}

// Logging comes first, so a block that animates again is recorded after its outer animation. The
// enabled flag is read after the block, so a block that switches animations off also shortens the
// wait for its own completion.
void run(AnimationRecord record, const UIView::Animations& animations, UIView::Completion completion) {
    logAnimation(record);
    runBlock(animations);
    // The delay only postpones the completion: a delay of 0.2 and a duration of 0.3 run it after
    // 0.5, while the block has already run.
    complete(record.delay + record.duration, std::move(completion));
}

}  // namespace

void UIView::animate(double duration, Animations animations, Completion completion) {
    animate(duration, 0, UIViewAnimationOptions::none, std::move(animations), std::move(completion));
}

void UIView::animate(double duration, double delay, UIViewAnimationOptions options, Animations animations,
                     Completion completion) {
    AnimationRecord record;
    record.duration = duration;
    record.delay = delay;
    record.options = options;
    run(record, animations, std::move(completion));
}

void UIView::animate(double duration, double delay, double dampingRatio, double initialVelocity,
                     UIViewAnimationOptions options, Animations animations, Completion completion) {
    AnimationRecord record;
    record.kind = AnimationKind::spring;
    record.duration = duration;
    record.delay = delay;
    record.options = options;
    record.dampingRatio = dampingRatio;
    record.initialVelocity = initialVelocity;
    run(record, animations, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                        Animations animations, Completion completion) {
    AnimationRecord record;
    record.kind = AnimationKind::transition;
    record.duration = duration;
    record.options = options;
    record.transitionView = view;
    run(record, animations, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                        UIViewAnimationOptions options, Completion completion) {
    // Looked up before the block runs, because removing the old view cuts its link to the
    // container. Without a container the views stay as they are, yet the record and the completion
    // still happen.
    UIView* container = from ? from->superview() : nullptr;
    AnimationRecord record;
    record.kind = AnimationKind::transition;
    record.duration = duration;
    record.options = options;
    record.transitionView = container ? container->sharedView() : nullptr;
    run(record, [&] {
        // The new view goes in first, since its place is given relative to the old one, which must
        // still be in the container.
        if (container && to) container->insertSubviewAbove(to, from.get());
        if (from && from != to) from->removeFromSuperview();
    }, std::move(completion));
}

void UIView::animateKeyframes(double duration, double delay, UIViewAnimationOptions options, Animations animations,
                              Completion completion) {
    AnimationRecord record;
    record.kind = AnimationKind::keyframes;
    record.duration = duration;
    record.delay = delay;
    record.options = options;
    run(record, animations, std::move(completion));
}

// The start and duration are ignored: the block runs at once and adds no record of its own.
void UIView::addKeyframe(double, double, Animations animations) { runBlock(animations); }

void UIView::performWithoutAnimation(const Animations& actions) {
    // Restoring the earlier value, not true, lets calls nest: an inner call leaves animations off
    // for the rest of the outer one.
    const bool was = state().enabled;
    state().enabled = false;
    if (actions) actions();
    state().enabled = was;
}

bool UIView::areAnimationsEnabled() { return state().enabled; }
void UIView::setAnimationsEnabled(bool enabled) { state().enabled = enabled; }
bool UIView::isInsideAnimationBlock() { return state().depth > 0 && state().enabled; }

std::optional<AnimationRecord> UIView::lastAnimation() {
    if (state().log.empty()) return std::nullopt;
    return state().log.back();
}

// This is the live log, so iterators and element references into it may not outlast the next
// animation.
const std::vector<AnimationRecord>& UIView::animationLog() { return state().log; }
void UIView::clearAnimationLog() { state().log.clear(); }

}  // namespace UIKit
