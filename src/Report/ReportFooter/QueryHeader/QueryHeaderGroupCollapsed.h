#pragma once
// A folded group of the query header: the kind's icon and the number of its
// chips; tapping it unfolds the group.

#include "Report/ReportFooter/QueryHeader/QueryHeaderGroup.h"

#include "UIKit/UIButton.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class QueryHeaderGroupCollapsed final : public UIKit::UIButton {
public:
    QueryHeaderGroupCollapsed();
    ~QueryHeaderGroupCollapsed() override;

    std::weak_ptr<QueryHeaderGroupDelegate> delegate;

    void configure(const std::shared_ptr<QueryHeaderGroup::Model>& model);
    void didTap(UIKit::UIControl& sender);
    void tintColorDidChange() override;
    // Restyled from the theme once it is on screen.
    void didMoveToWindow() override;
    UIKit::CGSize intrinsicContentSize() const override;

    const std::shared_ptr<QueryHeaderGroup::Model>& value() const { return m_value; }

private:
    std::shared_ptr<QueryHeaderGroup::Model> m_value;
    bool m_wired = false;
};

}  // namespace plexora
