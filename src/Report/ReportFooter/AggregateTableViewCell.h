#pragma once
// One figure of the aggregate summary: its name on the left two fifths,
// aligned towards the value, and the figure beside it (mirrored in a
// right-to-left layout). Text views, so a long figure wraps and can be
// selected.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// The name and the value of one row.
struct AggregateTableViewCellModel {
    std::string title;
    std::string value;
};

class AggregateTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit AggregateTableViewCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                                    std::string reuseIdentifier = {});
    ~AggregateTableViewCell() override;

    void configure(const AggregateTableViewCellModel& model);
    const std::optional<AggregateTableViewCellModel>& model() const { return m_model; }
    UIKit::UITextView& titleView() const { return *m_titleView; }
    UIKit::UITextView& valueView() const { return *m_valueView; }
    std::string className() const override { return "AggregateTableViewCell"; }

private:
    std::shared_ptr<UIKit::UITextView> m_titleView;
    std::shared_ptr<UIKit::UITextView> m_valueView;
    std::optional<AggregateTableViewCellModel> m_model;
};

}  // namespace plexora
