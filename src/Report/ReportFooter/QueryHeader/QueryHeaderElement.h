#pragma once
// One criterion of a report's query as a chip of the query header: its
// text (the condition or filter with its values, or the sort or group
// column with its order icon) and a close button. Taps go to the group
// that holds it.

#include "Report/QueryElement.h"

#include "UIKit/UIView.h"

#include "RIRavaRodidirov/ThemeInfo.h"

#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

class TintButton;
class QueryHeaderElement;

class QueryHeaderElementDelegate {
public:
    virtual ~QueryHeaderElementDelegate();
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
    virtual void didTapValueOfElement(QueryHeaderElement& element) = 0;
    virtual void element(QueryHeaderElement& element, UIKit::UIButton& didTapClose) = 0;
    virtual void didToggleOrderOfElement(QueryHeaderElement& element) = 0;
};

class QueryHeaderElement final : public UIKit::UIView {
public:
    // The chip's criterion; fixed once the group made it.
    struct Model {
        explicit Model(QueryElement value_) : value(std::move(value_)) {}
        const QueryElement value;
    };

    explicit QueryHeaderElement(UIKit::CGRect frame = {});
    ~QueryHeaderElement() override;

    std::weak_ptr<QueryHeaderElementDelegate> delegate;

    void configureUsingElement(const std::shared_ptr<Model>& model, const UIKit::UIColor& tintColor,
                               const std::optional<UIKit::UIColor>& defaultColor,
                               const std::optional<UIKit::UIColor>& seperatorColor);
    void tintColorDidChange() override;
    // Restyled from the theme once it is on screen.
    void didMoveToWindow() override;
    UIKit::CGSize intrinsicContentSize() const override;

    const std::shared_ptr<Model>& value() const { return m_value; }
    const std::shared_ptr<TintButton>& toggleOrderButton() const { return m_toggleOrderButton; }
    const std::shared_ptr<UIKit::UIButton>& valueButton() const { return m_valueButton; }
    const std::shared_ptr<UIKit::UIButton>& closeButton() const { return m_closeButton; }

    void orderToggleTapped(UIKit::UIControl& sender);
    void valueTapped(UIKit::UIControl& sender);
    void closeButtonTapped(UIKit::UIControl& sender);

    struct ViewFactory {
        static std::shared_ptr<UIKit::UIButton> valueButton();
        static std::shared_ptr<UIKit::UIButton> closeButton();
    };

private:
    void setupConstraints();
    void wireActions();

    std::shared_ptr<TintButton> m_toggleOrderButton;
    std::shared_ptr<UIKit::UIButton> m_valueButton;
    std::shared_ptr<UIKit::UIButton> m_closeButton;
    std::shared_ptr<Model> m_value;
    bool m_wired = false;
};

}  // namespace plexora
