/*
 * Appends each haptic to one list for the whole process, whichever generator object produced it,
 * so tests can read and empty it.
 */
#include "UIKit/UIFeedbackGenerator.h"

namespace UIKit {

namespace {
std::vector<HapticEvent>& log() {
    // Built on first use, so a haptic recorded during static initialization still finds a
    // constructed list.
    static std::vector<HapticEvent> events;
    return events;
}
}  // namespace

UIFeedbackGenerator::~UIFeedbackGenerator() = default;
const std::vector<HapticEvent>& UIFeedbackGenerator::recordedHaptics() { return log(); }
void UIFeedbackGenerator::clearRecordedHaptics() { log().clear(); }
void UIFeedbackGenerator::record(HapticEvent event) { log().push_back(std::move(event)); }

UINotificationFeedbackGenerator::~UINotificationFeedbackGenerator() = default;
void UINotificationFeedbackGenerator::notificationOccurred(UINotificationFeedbackType type) {
    // Indexed by the enum's value, so the order must follow the enumerators: warning is 1 and
    // records "notification.warning".
    static const char* names[] = {"notification.success", "notification.warning", "notification.error"};
    record({names[int(type)], 1.0});
}

UIImpactFeedbackGenerator::~UIImpactFeedbackGenerator() = default;
void UIImpactFeedbackGenerator::impactOccurred(double intensity) {
    static const char* names[] = {"impact.light", "impact.medium", "impact.heavy", "impact.soft", "impact.rigid"};
    // The intensity is stored as given, with no clamping.
    record({names[int(m_style)], intensity});
}

UISelectionFeedbackGenerator::~UISelectionFeedbackGenerator() = default;
void UISelectionFeedbackGenerator::selectionChanged() { record({"selection", 1.0}); }

}  // namespace UIKit
