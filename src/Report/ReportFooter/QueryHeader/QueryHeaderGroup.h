#pragma once
// One kind of criterion in the query header (search, filter, group or
// sort): its icon, which folds the group, followed by one chip per
// criterion wrapped over rows.

#include "Report/ReportFooter/QueryHeader/QueryHeaderElement.h"

#include "UIKit/UIView.h"

#include <memory>
#include <vector>
#include "UIKit/Forward.h"

namespace plexora {

class MultilineStackView;
class QueryHeaderGroup;
class QueryHeaderGroupCollapsed;

class QueryHeaderGroupDelegate {
public:
    virtual ~QueryHeaderGroupDelegate();
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
    // The chip tapped comes along: what it opens points at it.
    virtual void group(QueryHeaderGroup& group, const QueryElement& didTapValueOf, UIKit::UIView& chip) = 0;
    virtual void group(QueryHeaderGroup& group, UIKit::UIButton& didTapClose, const QueryElement& of) = 0;
    virtual void groupDidToggleOrder(QueryHeaderGroup& group, const QueryElement& of) = 0;
    virtual void groupDidCollapse(QueryHeaderGroup& group) = 0;
    virtual void groupDidExpand(QueryHeaderGroupCollapsed& group) = 0;
};

class QueryHeaderGroup final : public UIKit::UIView, public QueryHeaderElementDelegate {
public:
    // A kind's state in the header; the same object as long as the kind
    // keeps criteria, so its folding survives a new query.
    struct Model {
        enum class Type : std::uint8_t { search = 0, filter = 1, group = 2, sort = 3 };
        Model(Type type_, std::vector<std::shared_ptr<QueryHeaderElement::Model>> elements_,
              bool isCollapsed_)
            : type(type_), elements(std::move(elements_)), isCollapsed(isCollapsed_) {}
        const Type type;
        std::vector<std::shared_ptr<QueryHeaderElement::Model>> elements;
        bool isCollapsed;
    };

    explicit QueryHeaderGroup(UIKit::CGRect frame = {});
    ~QueryHeaderGroup() override;

    std::weak_ptr<QueryHeaderGroupDelegate> delegate;

    void configure(const std::shared_ptr<Model>& model);
    void didTapIcon(UIKit::UIControl& sender);
    void tintColorDidChange() override;
    // Restyled from the theme once it is on screen.
    void didMoveToWindow() override;
    UIKit::CGSize intrinsicContentSize() const override;

    const std::shared_ptr<Model>& value() const { return m_value; }
    const std::shared_ptr<TintButton>& groupButton() const { return m_groupButton; }
    const std::shared_ptr<MultilineStackView>& groupStack() const { return m_groupStack; }
    UIKit::CGFloat width() const;

    // The chips' delegate.
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    void didTapValueOfElement(QueryHeaderElement& element) override;
    void element(QueryHeaderElement& element, UIKit::UIButton& didTapClose) override;
    void didToggleOrderOfElement(QueryHeaderElement& element) override;

    static std::shared_ptr<UIKit::UIImage> icon(Model::Type type);

private:
    std::shared_ptr<TintButton> m_groupButton;
    std::shared_ptr<MultilineStackView> m_groupStack;
    std::shared_ptr<Model> m_value;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthAnchorConstraint;
    bool m_wired = false;
};

}  // namespace plexora
