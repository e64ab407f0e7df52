#pragma once
// The box of a page's search bar: a text field and a submit button in a
// rounded, shadowed container, in one of four looks. Return or the button
// hands the typed text to the search bar view.

#include "OML/Search/SearchButton.h"
#include "OML/Search/ViewWithShadowAndCornerRadius.h"

#include "OMLKit/Page.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

namespace SearchViewUIConstant {
struct SearchBoxLayout;
}

class SearchViewDelegate {
public:
    virtual ~SearchViewDelegate();
    // The text as typed, empty included.
    virtual void searchBoxDidSubmit(const std::string& searchText) = 0;
};

class SearchBoxView final : public UIKit::UIView, public UIKit::UITextFieldDelegate {
public:
    // Builds the box in the bar's look (the constructor alone leaves it empty).
    static std::shared_ptr<SearchBoxView> withPageSearchBar(OMLKit::PageSearchBar pageSearchBar);

    explicit SearchBoxView(OMLKit::PageSearchBar pageSearchBar);
    ~SearchBoxView() override;

    const OMLKit::PageSearchBar& pageSearchBarProperties() const { return m_pageSearchBarProperties; }
    std::shared_ptr<SearchViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SearchViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<UIKit::UITextField>& textfield();
    const std::shared_ptr<SearchButton>& searchButton();
    const std::shared_ptr<ViewWithShadowAndCornerRadius>& containerShadowView();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& txtFieldTriggeringTapGesture();

    void triggerTxtField(UIKit::UIGestureRecognizer& recognizer);
    void configuewSearchView();
    void configureFirstTypeSearchBar();
    void configureSecondTypeSearchBar();
    void configureThirdTypeSearchBar();
    void configureFourthTypeSearchBar();
    void configureSearchButtonUI();
    void configureSearchTextFieldUI();
    void configureViewForNoFill();
    // The application's font at the size, with the traits asked for.
    static UIKit::UIFont getFont(UIKit::CGFloat fontSize, bool isBold, bool isItalic);
    void searchButtonClicked();

    bool textFieldShouldReturn(UIKit::UITextField& textField) override;
    std::string className() const override { return "SearchBoxView"; }

private:
    // The shape settings every look ends with, the button rounded at corners.
    void finishStyle(UIKit::UIRectCorner buttonCorners);
    // The looks that keep the button inside the field's box; the first gives it a fixed width.
    void placeButtonInsideBox(const SearchViewUIConstant::SearchBoxLayout& inset,
                              std::optional<UIKit::CGFloat> buttonWidth = {});
    // The looks whose button carries the localised title.
    void styleTitledButton();
    void submit();

    OMLKit::PageSearchBar m_pageSearchBarProperties;
    std::weak_ptr<SearchViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UITextField> m_textfield;
    std::shared_ptr<SearchButton> m_searchButton;
    std::shared_ptr<ViewWithShadowAndCornerRadius> m_containerShadowView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_txtFieldTriggeringTapGesture;
};

}  // namespace plexora
