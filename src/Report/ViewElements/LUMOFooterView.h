#pragma once
// A footer holding one assistant search button for a fixed query, centred on
// the footer or on a holder view, 15 points inside the safe area above and
// below. Its tint colours the button.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class LUMOFooterView : public UIKit::UIView {
public:
    // The holder must share an ancestor with the footer.
    LUMOFooterView(std::string lumoQuery, std::shared_ptr<UIKit::UIView> holderView);
    ~LUMOFooterView() override;

    UIKit::UIButton& searchButton() const { return *m_searchButton; }
    const std::string& lumoQuery() const { return m_lumoQuery; }

    void search();
    void tintColorDidChange() override;
    void didMoveToSuperview() override;
    std::string className() const override;

private:
    void setColors();
    void configureConstraints();

    std::shared_ptr<UIKit::UIButton> m_searchButton;
    std::string m_lumoQuery;
    std::weak_ptr<UIKit::UIView> m_holderView;
};

}  // namespace plexora
