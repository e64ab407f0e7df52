#pragma once
// The search screen that builds conditions over a report's columns, as far
// as its callers need it: it holds the search model it was opened with,
// lists the columns that can be searched, and tells its delegate the model
// when the user applies. A tablet gets IPadSearchViewController, with its
// own apply and close buttons.

#include "Parent/ParentViewController.h"
#include "Report/Search/SearchModel.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SearchViewController : public ParentViewController {
public:
    SearchViewController(SearchModel searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
                         std::optional<RIRavaRodidirov::Column> superColumn,
                         RIRavaRodidirov::ColumnAccessType accessType);
    ~SearchViewController() override;

    // The conditions as the user builds them.
    SearchModel& searchModel() { return m_searchModel; }
    RIRavaRodidirov::ColumnAccessType accessType() const { return m_accessType; }
    // Hands the model to the delegate, then closes the screen.
    void apply();

    void viewDidLoad() override;
    std::string className() const override { return "SearchViewController"; }

private:
    SearchModel m_searchModel;
    std::weak_ptr<SearchModuleDelegate> m_delegate;
    std::optional<RIRavaRodidirov::Column> m_superColumn;
    RIRavaRodidirov::ColumnAccessType m_accessType;
};

class IPadSearchViewController final : public SearchViewController {
public:
    using SearchViewController::SearchViewController;
    ~IPadSearchViewController() override;

    // "ui.label.apply", done style: applies the search.
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();
    void closeButtonTapped();
    std::string className() const override { return "IPadSearchViewController"; }

private:
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
};

struct SearchRouter {
    static std::shared_ptr<SearchViewController> createModule(
        const SearchModel& searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
        std::optional<RIRavaRodidirov::Column> superColumn, RIRavaRodidirov::ColumnAccessType accessType);
};

}  // namespace plexora
