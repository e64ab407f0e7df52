/*
 * Keeps a list of segments and one selected index that is either valid or noSegment. Inserting and
 * removing shift that index so that it stays with the same segment, and changes in code send no
 * events. A person's tap goes through tapSegment, which checks that it is allowed, updates the
 * selection and then notifies.
 */
#include "UIKit/UISegmentedControl.h"

#include "UIKit/TextMeasurement.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UISwitch.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

UISegmentedControl::UISegmentedControl() : UIControl(CGRect{}) {}

UISegmentedControl::UISegmentedControl(std::vector<std::string> titles) : UIControl(CGRect{}) {
    // The vector was taken by value, so its strings can be moved out.
    for (auto& t : titles) m_segments.push_back(Segment{std::move(t), nullptr, true});
}

UISegmentedControl::~UISegmentedControl() = default;

void UISegmentedControl::insertSegment(std::string title, int index, bool) {
    // Out-of-range positions are pulled in: with three segments, 9 appends and -4 inserts at the
    // front.
    index = std::clamp(index, 0, numberOfSegments());
    m_segments.insert(m_segments.begin() + index, Segment{std::move(title), nullptr, true});
    // With segment 1 selected, inserting at 0 or 1 moves the selection to 2, while inserting at 2
    // leaves it alone.
    if (m_selected != noSegment && index <= m_selected) ++m_selected;
    invalidateIntrinsicContentSize();
}

void UISegmentedControl::insertSegment(std::shared_ptr<UIImage> image, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    // An image segment has no title at all, which is different from an empty one.
    m_segments.insert(m_segments.begin() + index, Segment{std::nullopt, std::move(image), true});
    if (m_selected != noSegment && index <= m_selected) ++m_selected;
    invalidateIntrinsicContentSize();
}

// Removing the selected segment clears the selection and does not pick a neighbour. Removing an
// earlier one shifts it: 2 becomes 1 after removing segment 0.
void UISegmentedControl::removeSegment(int index, bool) {
    if (!valid(index)) return;
    m_segments.erase(m_segments.begin() + index);
    if (m_selected == index) {
        m_selected = noSegment;
    } else if (m_selected > index) {
        --m_selected;
    }
    invalidateIntrinsicContentSize();
}

void UISegmentedControl::removeAllSegments() {
    m_segments.clear();
    m_selected = noSegment;
    invalidateIntrinsicContentSize();
}

void UISegmentedControl::setTitle(std::optional<std::string> title, int segment) {
    if (!valid(segment)) return;
    m_segments[std::size_t(segment)].title = std::move(title);
    invalidateIntrinsicContentSize();
}

std::optional<std::string> UISegmentedControl::titleForSegment(int segment) const {
    return valid(segment) ? m_segments[std::size_t(segment)].title : std::nullopt;
}

void UISegmentedControl::setImage(std::shared_ptr<UIImage> image, int segment) {
    if (valid(segment)) m_segments[std::size_t(segment)].image = std::move(image);
}

std::shared_ptr<UIImage> UISegmentedControl::imageForSegment(int segment) const {
    return valid(segment) ? m_segments[std::size_t(segment)].image : nullptr;
}

void UISegmentedControl::setEnabled(bool enabled, int segment) {
    // Disabling blocks taps only; a segment that is already selected stays selected, and code can
    // still select it.
    if (valid(segment)) m_segments[std::size_t(segment)].enabled = enabled;
}

bool UISegmentedControl::isEnabledForSegment(int segment) const {
    return valid(segment) && m_segments[std::size_t(segment)].enabled;
}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
    m_selected = valid(index) ? index : noSegment;
}

bool UISegmentedControl::tapSegment(int index) {
    if (!valid(index) || !isEnabled() || !isEnabledForSegment(index) || !isReachableByTouch(*this))
        return false;
    // Keeps the control alive while its handlers run, since one of them may release it.
    auto self = sharedView();
    const bool changed = m_selected != index;
    m_selected = index;
    // Tapping the selected segment again changes nothing.
    if (changed || m_momentary) {
        sendActions(UIControlEvents::valueChanged);
        sendActions(UIControlEvents::primaryActionTriggered);
    }
    // Cleared only after both events, so handlers of a momentary control can still read which
    // segment was tapped.
    if (m_momentary) m_selected = noSegment;
    return true;
}

// All segments get the width of the widest plus 16. Titles 30 and 40 points wide give (40 + 16) *
// 2 = 112 by 32; no segments give width 0.
CGSize UISegmentedControl::intrinsicContentSize() const {
    const UIFont font = UIFont::systemFont(13);
    CGFloat widest = 0;
    for (auto& s : m_segments) {
        CGFloat w = s.title ? TextMeasurer::current().width(*s.title, font) : 0;
        if (s.image) w = std::max(w, s.image->size().width);
        widest = std::max(widest, w);
    }
    return CGSize{std::ceil((widest + 16) * CGFloat(m_segments.size())), 32};
}

std::vector<std::string> UISegmentedControl::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    std::string titles;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (i) titles += "|";
        // A title wins over an image, and a segment with neither adds an empty entry, so positions
        // between the bars still match indexes.
        titles += m_segments[i].title.value_or(m_segments[i].image ? "<image>" : "");
    }
    attrs.insert(attrs.begin(), "segments=\"" + titles + "\"");
    attrs.push_back("selected=" + std::to_string(m_selected));
    return attrs;
}

}  // namespace UIKit
