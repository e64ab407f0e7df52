#pragma once
// A record of a map report's list: the list record row with a full-width
// get-direction strip under its record layout; a tap on the strip asks the
// row's map delegate for directions to the record.

#include "Report/ViewElements/Cells/ListReportTableViewCell.h"

#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class MapReportTableViewCell;

class MapReportTableViewCellDelegate {
public:
    virtual ~MapReportTableViewCellDelegate();
    virtual void getDirectionInitiated(MapReportTableViewCell& cell) = 0;
};

// The strip: a hairline, the direction icon and "Get Direction", all in the tint.
class GetDirectionView : public UIKit::UIView {
public:
    GetDirectionView();
    ~GetDirectionView() override;

    UIKit::UIView& separator();
    UIKit::UIImageView& iconView();
    UIKit::UILabel& getDirectionLabel();

    void tintColorDidChange() override;
    std::string className() const override;

protected:
    virtual void addSeparator();
    virtual void addIconView();
    virtual void addLabel();

private:
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UILabel> m_getDirectionLabel;
};

class MapReportTableViewCell final : public ListReportTableViewCell {
public:
    static constexpr const char* reuseIdentifier = "MapReportTableViewCell";

    MapReportTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~MapReportTableViewCell() override;

    std::shared_ptr<MapReportTableViewCellDelegate> mapCellDelegate() const {
        return m_mapCellDelegate.lock();
    }
    void setMapCellDelegate(std::weak_ptr<MapReportTableViewCellDelegate> delegate) {
        m_mapCellDelegate = std::move(delegate);
    }
    // The strip of the current set-up; none before one or without a layout.
    const std::shared_ptr<GetDirectionView>& getDirectionView() const { return m_getDirectionView; }

    void configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView) override;
    void getDirectionButtonTapped();
    std::string className() const override;

private:
    std::weak_ptr<MapReportTableViewCellDelegate> m_mapCellDelegate;
    std::shared_ptr<GetDirectionView> m_getDirectionView;
};

}  // namespace plexora
