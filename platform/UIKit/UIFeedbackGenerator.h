/*
 * Each concrete generator turns its call into a named event and hands it to the base class, which
 * keeps the events of all generators in one shared list. A test clears that list first so that
 * earlier events do not mix with its own.
 */
#pragma once
// Haptics, recorded for tests instead of felt.

#include <string>
#include <vector>

namespace UIKit {

enum class UINotificationFeedbackType { success = 0, warning = 1, error = 2 };
enum class UIImpactFeedbackStyle { light = 0, medium = 1, heavy = 2, soft = 3, rigid = 4 };

// One haptic: "notification.success", "impact.medium", "selection".
struct HapticEvent {
    std::string kind;
    double intensity = 1.0;
    // Compares the intensity exactly, as well as the kind.
    bool operator==(const HapticEvent&) const = default;
};

class UIFeedbackGenerator {
public:
    virtual ~UIFeedbackGenerator();
    // Only sets a flag; recording neither needs nor clears it.
    void prepare() { m_prepared = true; }
    bool isPrepared() const { return m_prepared; }

    // The live list, not a copy: later haptics appear in it and may move its elements.
    static const std::vector<HapticEvent>& recordedHaptics();
    static void clearRecordedHaptics();

protected:
    static void record(HapticEvent event);

private:
    bool m_prepared = false;
};

class UINotificationFeedbackGenerator : public UIFeedbackGenerator {
public:
    ~UINotificationFeedbackGenerator() override;
    void notificationOccurred(UINotificationFeedbackType type);
};

class UIImpactFeedbackGenerator : public UIFeedbackGenerator {
public:
    explicit UIImpactFeedbackGenerator(UIImpactFeedbackStyle style = UIImpactFeedbackStyle::medium) : m_style(style) {}
    ~UIImpactFeedbackGenerator() override;
    void impactOccurred(double intensity = 1.0);

private:
    UIImpactFeedbackStyle m_style;
};

class UISelectionFeedbackGenerator : public UIFeedbackGenerator {
public:
    ~UISelectionFeedbackGenerator() override;
    void selectionChanged();
};

}  // namespace UIKit
