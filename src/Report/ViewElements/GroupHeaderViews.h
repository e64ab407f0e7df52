#pragma once
// The section headers of a grouped report: a multi-line title whose top and
// bottom gaps depend on whether there is any title text. One for the list
// layout (font and colours by the table's style) and one for the tablet grid.

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>

namespace plexora {

class ReportTableViewHeaderFooterView : public UIKit::UITableViewHeaderFooterView {
public:
    explicit ReportTableViewHeaderFooterView(std::string reuseIdentifier);
    ~ReportTableViewHeaderFooterView() override;

    UIKit::UILabel& label() const { return *m_label; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& labelTopAnchorConstraint() const { return m_top; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& labelBottomAnchorConstraint() const { return m_bottom; }
    void reloadFont(UIKit::UITableViewStyle style);
    void reloadContraints(UIKit::UITableViewStyle style);
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_label;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_top;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_bottom;
};

class IPadTableHeaderFooterView : public UIKit::UITableViewHeaderFooterView {
public:
    explicit IPadTableHeaderFooterView(std::string reuseIdentifier);
    ~IPadTableHeaderFooterView() override;

    UIKit::UILabel& label() const { return *m_label; }
    std::shared_ptr<UIKit::UIView> gridView() const { return m_gridView.lock(); }
    void setGridView(std::weak_ptr<UIKit::UIView> grid) { m_gridView = std::move(grid); }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& labelTopAnchorConstraint() const { return m_top; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& labelBottomAnchorConstraint() const { return m_bottom; }
    void reloadContraints(UIKit::UITableViewStyle style);
    std::string className() const override;

private:
    std::weak_ptr<UIKit::UIView> m_gridView;
    std::shared_ptr<UIKit::UILabel> m_label;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_top;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_bottom;
};

}  // namespace plexora
