#include "Calendar/DayView/DayFlowLayout.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIDevice.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace CalendarCore = RIRavaRodidirov::Reports;

namespace {

constexpr CGFloat dayLayoutHourHeight = DayViewConstants::heightBetweenHours;

bool isLandscapeDevice() {
    const auto orientation = UIDevice::current().orientation();
    return orientation == UIDeviceOrientation::landscapeLeft ||
           orientation == UIDeviceOrientation::landscapeRight;
}

template <typename Entries>
auto findBlock(Entries& entries, const DayEventViewModel& block) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == block; });
}

}  // namespace

DayFlowLayoutDataSource::DayFlowLayoutDataSource(std::optional<std::vector<DayEventViewModel>> viewModels,
                                                 Foundation::Date viewDate, CGRect viewSize)
    : m_viewModels(std::move(viewModels)),
      m_viewDate(viewDate),
      m_viewSize(viewSize),
      m_eventsTotalWidth(viewSize.width()) {
    if (m_viewModels && !m_viewModels->empty()) {
        auto overlaps = findInterSectedEvents();
        updateInterSectedEvents(overlaps);
        createEventsFrames(overlaps);
        updateRect();
    }
    std::vector<DayEventViewModel> keys;
    for (const auto& [block, frame] : m_viewModelsFrameDict) keys.push_back(block);
    m_sortedEvents = DayEventViewModel::sortedViewModelEvents(std::move(keys));
    for (const auto& block : m_sortedEvents) m_sortedFrames.push_back(frame(block).value_or(CGRect{}));
}

std::optional<CGRect> DayFlowLayoutDataSource::frame(const DayEventViewModel& block) const {
    auto found = findBlock(m_viewModelsFrameDict, block);
    if (found == m_viewModelsFrameDict.end()) return std::nullopt;
    return found->second;
}

bool DayFlowLayoutDataSource::overlaps(const DayEventViewModel& a, const DayEventViewModel& b) {
    const bool startsInside = a.startTime <= b.startTime && b.startTime < a.endTime;
    const bool endsInside = b.endTime > a.startTime && b.endTime < a.endTime;
    const bool reachesIn = b.startTime < a.startTime && b.endTime > a.startTime;
    return startsInside || endsInside || reachesIn;
}

std::vector<DayFlowLayoutDataSource::OverlapEntry> DayFlowLayoutDataSource::findInterSectedEvents() const {
    std::vector<OverlapEntry> found;
    const auto& blocks = *m_viewModels;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::vector<DayEventViewModel> overlapping;
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            if (j != i && overlaps(blocks[i], blocks[j])) overlapping.push_back(blocks[j]);
        }
        if (auto entry = findBlock(found, blocks[i]); entry != found.end()) {
            entry->second = std::move(overlapping);
        } else {
            found.emplace_back(blocks[i], std::move(overlapping));
        }
    }
    return found;
}

void DayFlowLayoutDataSource::updateInterSectedEvents(std::vector<OverlapEntry>& overlaps) {
    // Keeps only blocks that overlap each other: of two that do not, the
    // earlier one goes.
    for (auto& [block, list] : overlaps) {
        auto kept = list;
        for (const auto& a : list) {
            for (const auto& b : list) {
                if (a == b || DayFlowLayoutDataSource::overlaps(a, b)) continue;
                if (std::find(kept.begin(), kept.end(), b) == kept.end()) continue;
                if (auto first = std::find(kept.begin(), kept.end(), a); first != kept.end())
                    kept.erase(first);
            }
        }
        list = std::move(kept);
    }
}

namespace {

// A time's place on its day's clock, in minutes from midnight.
int dayClockMinutes(Foundation::Date date) {
    return CalendarCore::hour(date) * 60 + CalendarCore::minute(date);
}

}  // namespace

void DayFlowLayoutDataSource::createEventsFrames(const std::vector<OverlapEntry>& overlaps) {
    const CGFloat available =
        isLandscapeDevice() ? m_viewSize.height() - DayViewConstants::hourViewWidth : m_viewSize.width();
    for (const auto& [block, list] : overlaps) {
        const auto columns = CGFloat(list.size() + 1);
        const auto start = block.startTime;
        const auto end = block.endTime;
        const bool startInDay = CalendarCore::isInSameDay(start, m_viewDate);
        const CGFloat y =
            startInDay ? dayLayoutHourHeight * (CalendarCore::hour(start) + 1) + CalendarCore::minute(start)
                       : dayLayoutHourHeight;
        // The bands are the clock's hours: a block is as tall as its clock times are apart, so one
        // across a daylight-saving change still ends at its end time's band. Where the clock turns
        // back inside the block, the bands cannot show it; it keeps its length.
        int minutes = dayClockMinutes(end) - dayClockMinutes(start);
        if (minutes <= 0) minutes = CalendarCore::minutesBetween(start, end);
        if (startInDay && !CalendarCore::isInSameDay(end, m_viewDate))
            minutes = dayClockMinutes(CalendarCore::endOfDate(start)) - dayClockMinutes(start);
        if (!startInDay) minutes = dayClockMinutes(CalendarCore::endOfDate(m_viewDate));
        const CGFloat height = start > end ? dayLayoutHourHeight : CGFloat(minutes);
        const CGFloat width = std::max(available / columns, DayViewConstants::eventMinimumWidth);
        m_viewModelsFrameDict.emplace_back(block, CGRect{0, y, width, height});
    }
}

void DayFlowLayoutDataSource::updateRect() {
    m_eventStacks.clear();
    CGFloat maxX = 0;
    std::vector<DayEventViewModel> keys;
    for (const auto& [block, frame] : m_viewModelsFrameDict) keys.push_back(block);
    for (const auto& block : DayEventViewModel::sortedViewModelEvents(std::move(keys))) {
        auto entry = findBlock(m_viewModelsFrameDict, block);
        const CGRect placed = leftOriginUpdatedFrame(entry->second);
        m_eventStacks.push_back(placed);
        if (placed.origin.x > maxX) {
            m_eventsTotalWidth = placed.origin.x + placed.width();
            maxX = placed.origin.x;
        }
        entry->second = placed;
    }
}

CGRect DayFlowLayoutDataSource::leftOriginUpdatedFrame(CGRect frame) const {
    // Moves right by the width of each placed frame met, rescanning from the
    // first after every move, until it meets none; widths of at least 70
    // points make this end.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& placed : m_eventStacks) {
            if (placed == frame || !frame.intersects(placed)) continue;
            frame.origin.x += placed.width();
            moved = true;
            break;
        }
    }
    return frame;
}

// --- The collection view layout ---------------------------------------------------------------

DayFlowLayout::DayFlowLayout()
    : m_dataSource(std::vector<DayEventViewModel>{}, Foundation::Date::now(), CGRect{}) {}

DayFlowLayout::~DayFlowLayout() = default;

void DayFlowLayout::prepare() {
    UICollectionViewFlowLayout::prepare();
    cellAttributesCache.clear();
    auto* events = collectionView();
    if (!events) return;
    const long count = events->numberOfItems(0);
    const auto& frames = m_dataSource.sortedFrames();
    if (count == 0 || std::size_t(count) != frames.size()) return;
    for (long item = 0; item < count; ++item) {
        UICollectionViewLayoutAttributes attributes;
        attributes.indexPath = Foundation::IndexPath(item, 0);
        attributes.frame = frames[std::size_t(item)];
        cellAttributesCache[attributes.indexPath] = attributes;
    }
}

std::vector<UICollectionViewLayoutAttributes> DayFlowLayout::layoutAttributesForElements(
    const CGRect&) const {
    return cachedCells();
}

bool DayFlowLayout::shouldInvalidateLayout(const CGRect&) const {
    return false;
}

bool DayFlowLayout::flipsHorizontallyInOppositeLayoutDirection() const {
    return UIApplication::shared().userInterfaceLayoutDirection() ==
           UIUserInterfaceLayoutDirection::rightToLeft;
}

}  // namespace plexora
