#pragma once
// Where the blocks of one day go on its timeline: 60 points an hour below
// an empty first band, as wide as the content area shared by the blocks
// that overlap each other (never narrower than 70 points), each pushed
// right past the blocks already placed that it would cover. The layout
// hands the frames to the day's collection view in display order.

#include "Calendar/CalendarCachedFlowLayout.h"
#include "Calendar/DayView/DayEventModel.h"

#include "UIKit/Geometry.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace plexora {

class DayFlowLayoutDataSource {
public:
    DayFlowLayoutDataSource(std::optional<std::vector<DayEventViewModel>> viewModels,
                            Foundation::Date viewDate, UIKit::CGRect viewSize);

    const std::optional<std::vector<DayEventViewModel>>& viewModels() const { return m_viewModels; }
    Foundation::Date viewDate() const { return m_viewDate; }
    const UIKit::CGRect& viewSize() const { return m_viewSize; }
    // The width the blocks need: the content width unless a block is pushed past it.
    UIKit::CGFloat eventsTotalWidth() const { return m_eventsTotalWidth; }
    // The frame of a block, by block equality.
    std::optional<UIKit::CGRect> frame(const DayEventViewModel& block) const;
    // Blocks and frames in display order; sortedFrames()[i] is the frame of sortedEvents()[i].
    const std::vector<DayEventViewModel>& sortedEvents() const { return m_sortedEvents; }
    const std::vector<UIKit::CGRect>& sortedFrames() const { return m_sortedFrames; }

    // Whether block b starts inside a, ends inside a, or starts before and reaches into a.
    static bool overlaps(const DayEventViewModel& a, const DayEventViewModel& b);

private:
    using FrameEntry = std::pair<DayEventViewModel, UIKit::CGRect>;
    using OverlapEntry = std::pair<DayEventViewModel, std::vector<DayEventViewModel>>;

    std::vector<OverlapEntry> findInterSectedEvents() const;
    static void updateInterSectedEvents(std::vector<OverlapEntry>& overlaps);
    void createEventsFrames(const std::vector<OverlapEntry>& overlaps);
    void updateRect();
    UIKit::CGRect leftOriginUpdatedFrame(UIKit::CGRect frame) const;

    std::optional<std::vector<DayEventViewModel>> m_viewModels;
    std::vector<FrameEntry> m_viewModelsFrameDict;
    std::vector<UIKit::CGRect> m_eventStacks;
    Foundation::Date m_viewDate;
    UIKit::CGRect m_viewSize;
    UIKit::CGFloat m_eventsTotalWidth = 0;
    std::vector<UIKit::CGRect> m_sortedFrames;
    std::vector<DayEventViewModel> m_sortedEvents;
};

class DayFlowLayout final : public CalendarCachedFlowLayout {
public:
    DayFlowLayout();
    ~DayFlowLayout() override;

    const DayFlowLayoutDataSource& dataSource() const { return m_dataSource; }
    void setDataSource(DayFlowLayoutDataSource dataSource) { m_dataSource = std::move(dataSource); }

    void prepare() override;
    // Every block, whatever the rectangle.
    std::vector<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForElements(
        const UIKit::CGRect& rect) const override;
    bool shouldInvalidateLayout(const UIKit::CGRect& newBounds) const override;
    bool flipsHorizontallyInOppositeLayoutDirection() const override;

private:
    DayFlowLayoutDataSource m_dataSource;
};

}  // namespace plexora
