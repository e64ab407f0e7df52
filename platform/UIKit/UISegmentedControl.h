#pragma once
// Segments with titles or images; a person's tap on an enabled segment
// selects it and sends valueChanged.

#include "UIKit/UIControl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIImage;

class UISegmentedControl : public UIControl {
public:
    static constexpr int noSegment = -1;

    UISegmentedControl();
    explicit UISegmentedControl(std::vector<std::string> titles);
    ~UISegmentedControl() override;

    int numberOfSegments() const { return int(m_segments.size()); }
    void insertSegment(std::string title, int index, bool animated = false);
    void insertSegment(std::shared_ptr<UIImage> image, int index, bool animated = false);
    void removeSegment(int index, bool animated = false);
    void removeAllSegments();
    void setTitle(std::optional<std::string> title, int segment);
    std::optional<std::string> titleForSegment(int segment) const;
    void setImage(std::shared_ptr<UIImage> image, int segment);
    std::shared_ptr<UIImage> imageForSegment(int segment) const;
    void setEnabled(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;
    using UIControl::setEnabled;

    // noSegment, or an index; out of range reads as noSegment. In code: no event.
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    const std::optional<UIColor>& selectedSegmentTintColor() const { return m_selectedTint; }
    void setSelectedSegmentTintColor(std::optional<UIColor> color) { m_selectedTint = std::move(color); }
    // Momentary controls do not keep a selection after a tap.
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool on) { m_momentary = on; }

    // A person's tap on a segment.
    bool tapSegment(int index);

    CGSize intrinsicContentSize() const override;
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    struct Segment {
        std::optional<std::string> title;
        std::shared_ptr<UIImage> image;
        bool enabled = true;
    };
    bool valid(int index) const { return index >= 0 && index < int(m_segments.size()); }
    std::vector<Segment> m_segments;
    int m_selected = noSegment;
    std::optional<UIColor> m_selectedTint;
    bool m_momentary = false;
};

}  // namespace UIKit
