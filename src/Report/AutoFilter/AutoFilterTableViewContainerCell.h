#pragma once
// One filter option as a card: a header (title, the number of chosen values,
// an arrow) over an inner table of the option's values with check marks.
// The card keeps a copy of the option for its own display; every choice, the
// wish for the next page and header taps go back to the screen, whose data
// source owns the options.

#include "Report/AutoFilter/AutoFilterDataSource.h"
#include "Report/ExportSettings/ColumnSelectionCell.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// One value of an option.
class AutoFilterSelectionCell final : public ColumnSelectionCell {
public:
    using ColumnSelectionCell::ColumnSelectionCell;
    std::string className() const override { return "AutoFilterSelectionCell"; }
};

class AutoFilterTableViewContainerCellDelegate {
public:
    virtual ~AutoFilterTableViewContainerCellDelegate() = default;
    virtual void didTapOptionHeader(std::size_t section) = 0;
};

class AutoFilterTableViewContainerCell final : public UIKit::UITableViewCell,
                                               public UIKit::UITableViewDataSource,
                                               public UIKit::UITableViewDelegate {
public:
    static constexpr UIKit::CGFloat headerHeight = 58;
    static constexpr UIKit::CGFloat rowHeight = 50;
    static constexpr UIKit::CGFloat loaderHeight = 50;

    explicit AutoFilterTableViewContainerCell(
        UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
        std::string reuseIdentifier = "AutoFilterTableViewContainerCell");
    ~AutoFilterTableViewContainerCell() override;
    std::string className() const override { return "AutoFilterTableViewContainerCell"; }

    std::optional<AutoFilterDataSource::AutoFilterModel> cellModel;
    // A value was chosen (true) or unchosen; the card's changed copy, the value's row.
    std::function<void(const AutoFilterDataSource::AutoFilterModel&, const Foundation::IndexPath&, bool)>
        updataModelToMainModel;
    // The last loaded value came into view and more are on the server.
    std::function<void(const Foundation::IndexPath&)> fetchLoadMoreCase;
    bool isTheOnlyCell = false;
    std::weak_ptr<AutoFilterTableViewContainerCellDelegate> delegate;
    std::optional<long> sectionTag;
    std::vector<std::size_t> indexOfdisabledSections;

    // Binds the option and builds the card; the second argument is not used.
    void configureView(const AutoFilterDataSource::AutoFilterModel& model,
                       const std::optional<Foundation::IndexPath>& lastTappedIndexpath,
                       bool isAutoFilterSeparationSupported);

    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UIImageView>& iconView();
    const std::shared_ptr<UIKit::UILabel>& selectCountLable();
    const std::shared_ptr<UIKit::UIView>& header() const { return m_header; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& tableViewHeightConstraint() const {
        return m_tableViewHeightConstraint;
    }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& tableViewTopConstraint() const {
        return m_tableViewTopConstraint;
    }
    // Shows the next-page loader under the values.
    void loadMorecase();

    void tintColorDidChange() override;

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;

private:
    void setUpView();
    std::shared_ptr<UIKit::UIView> constructHeaderForSections(const std::string& title, long section);
    void styleArrow();
    void updateHeightConstrintForTableView(int extra);
    void constructBottomCurve();
    void selectCountUpdate();
    void getFilterValues(UIKit::UIGestureRecognizer& gesture);
    // Flips one value's chosen flag in the card's copy; the copy changed.
    const AutoFilterDataSource::AutoFilterModel& toggleSelctionDatamodel(long row);
    bool isDisabled(long section) const;

    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UILabel> m_selectCountLable;
    std::shared_ptr<UIKit::UIView> m_header;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_tableViewHeightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_tableViewTopConstraint;
};

}  // namespace plexora
