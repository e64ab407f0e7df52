#include "SceneKit/SCNTransaction.h"

#include "Dispatch/DispatchQueue.h"

#include <vector>

namespace SceneKit {

namespace {
struct Open {
    double duration = 0;
    std::function<void()> completion;
};
// Scene changes are made on the main thread, as the platform's are here.
std::vector<Open>& open() {
    static std::vector<Open> stack;
    return stack;
}
}  // namespace

void SCNTransaction::begin() {
    open().push_back({});
}

void SCNTransaction::commit() {
    if (open().empty()) return;
    auto done = std::move(open().back());
    open().pop_back();
    if (!done.completion) return;
    if (done.duration <= 0)
        Dispatch::DispatchQueue::main().async(std::move(done.completion));
    else
        Dispatch::DispatchQueue::main().asyncAfter(done.duration, std::move(done.completion));
}

double SCNTransaction::animationDuration() {
    return open().empty() ? 0 : open().back().duration;
}

void SCNTransaction::setAnimationDuration(double seconds) {
    if (!open().empty()) open().back().duration = seconds;
}

void SCNTransaction::setCompletionBlock(std::function<void()> completion) {
    if (!open().empty()) open().back().completion = std::move(completion);
}

int SCNTransaction::depth() {
    return int(open().size());
}

}  // namespace SceneKit
