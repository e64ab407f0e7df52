#pragma once
// What the two selection screens share: the rows from the data source, the
// section headers, the apply and cancel buttons, and the dismissal that
// pops a pushed screen instead of closing its navigation controller.

#include "Form/SelectionList/SelectionDataSource.h"
#include "Form/SelectionList/SelectionProtocols.h"
#include "Parent/ParentTableViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class SelectionScreen : public ParentTableViewController,
                        public SelectionViewProtocol,
                        public UIKit::UITableViewDataSource,
                        public UIKit::UITableViewDelegate {
public:
    ~SelectionScreen() override;

    std::shared_ptr<SelectionPresenterProtocol> presenter() const override { return m_presenter; }
    void setPresenter(std::shared_ptr<SelectionPresenterProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    const SelectionDataSource& dataSource() const { return m_dataSource; }
    void setDataSource(SelectionDataSource dataSource) { m_dataSource = std::move(dataSource); }
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();

    void updateView(const SelectionDataSource& dataSource) override;
    void refreshView(const SelectionDataSource& dataSource) override;
    void enableApplyButton(bool enabled) override;
    // A pushed screen on a stack of two or more is popped and the completion
    // runs at once; otherwise the platform's dismissal.
    void dismiss(bool animated, std::function<void()> completion) override;

    void applyButtonPressed();
    void cancelPressed();

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;

protected:
    explicit SelectionScreen(UIKit::UITableViewStyle style);
    // Table, bar and footer set-up shared by both screens.
    void setUpScreen();
    bool hasHeader(UIKit::UITableView& tableView, long section) const;
    virtual std::string applyTitle() const;
    virtual UIKit::CGFloat estimatedHeaderHeight() const = 0;
    virtual void registerCells(UIKit::UITableView& tableView) = 0;
    virtual bool showsHeaderInSemibold() const { return false; }

    std::shared_ptr<SelectionPresenterProtocol> m_presenter;
    SelectionDataSource m_dataSource;

private:
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
};

}  // namespace plexora
