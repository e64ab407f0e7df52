#pragma once
// The head of a kanban column: the column's title and, when the column's
// count is known, a bordered badge with the count.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// What a column head shows.
struct KanbanChoiceViewModel {
    std::string title;
    std::optional<int> count;
    bool operator==(const KanbanChoiceViewModel&) const = default;
};

class KanbanChoiceHeaderView final : public UIKit::UIView {
public:
    // The column makes its head this high.
    static constexpr UIKit::CGFloat height = 50;

    explicit KanbanChoiceHeaderView(UIKit::CGRect frame = {});
    ~KanbanChoiceHeaderView() override;

    // Without a count the badge hides; its label keeps the old text.
    void refreshView(const KanbanChoiceViewModel& model);

    const std::shared_ptr<UIKit::UILabel>& choiceTitleLabel() const { return m_choiceTitleLabel; }
    const std::shared_ptr<UIKit::UIView>& countView() const { return m_countView; }
    const std::shared_ptr<UIKit::UILabel>& countLabel() const { return m_countLabel; }
    std::string className() const override { return "KanbanChoiceHeaderView"; }

private:
    void setupViews();

    std::shared_ptr<UIKit::UILabel> m_choiceTitleLabel;
    std::shared_ptr<UIKit::UIView> m_countView;
    std::shared_ptr<UIKit::UILabel> m_countLabel;
};

}  // namespace plexora
