#pragma once
// One date of the scrollable month: its day number, a disc behind it when
// selected, a dot under it when the date has events, a hairline at its
// bottom, and a long press that reports when it ends.

#include "UIKit/Forward.h"
#include "UIKit/UICollectionViewCell.h"

#include "Foundation/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class MonthViewCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "MonthViewCell";
    static constexpr UIKit::CGFloat dottedLabelWidth = 3;

    explicit MonthViewCell(std::string reuseIdentifier = MonthViewCell::reuseIdentifier);
    ~MonthViewCell() override;

    std::function<void()> onLongPressCompletion;
    // When off the selection never shows (a grouped month).
    bool allowSelection = true;
    bool isSelectedCell = false;
    // The date lies outside the page's month.
    bool isDisabled = false;
    bool showDot = false;

    const std::optional<Foundation::Date>& date() const { return m_date; }
    void setDate(std::optional<Foundation::Date> date);
    UIKit::UILabel& dateLabel() const { return *m_dateLabel; }
    UIKit::UILabel& dottedLabel() const { return *m_dottedLabel; }
    UIKit::UIView& selectionView() const { return *m_selectionView; }
    UIKit::CGFloat selectionWidth() const { return m_selectionWidth; }

    // Disc, day and dot colours from the flags.
    void refreshView();
    UIKit::UIColor updatedDateColor() const;
    UIKit::UIColor updatedDottedColor() const;

    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "MonthViewCell"; }

private:
    bool showsSelection() const { return isSelectedCell && allowSelection; }
    bool isToday() const;

    UIKit::CGFloat m_selectionWidth;
    std::optional<Foundation::Date> m_date;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIView> m_selectionView;
    std::shared_ptr<UIKit::UILabel> m_dateLabel;
    std::shared_ptr<UIKit::UILabel> m_dottedLabel;
};

}  // namespace plexora
