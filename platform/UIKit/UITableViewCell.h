#pragma once
// A table row: a content view with optional built-in labels and image, an
// accessory, selection and highlight state, and the reuse hook.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UILabel;
class UIImageView;

enum class UITableViewCellStyle { default_ = 0, value1 = 1, value2 = 2, subtitle = 3 };
enum class UITableViewCellAccessoryType { none = 0, disclosureIndicator, detailDisclosureButton, checkmark, detailButton };
enum class UITableViewCellSelectionStyle { none = 0, blue = 1, gray = 2, default_ = 3 };
enum class UITableViewCellEditingStyle { none = 0, delete_ = 1, insert = 2 };
enum class UITableViewCellSeparatorStyle { none = 0, singleLine = 1, singleLineEtched = 2 };

class UITableViewCell : public UIView {
public:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::default_,
                             std::string reuseIdentifier = {});
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    // Subviews of the row's content go here; it shrinks beside the accessory.
    UIView& contentView() const { return *m_contentView; }
    const std::shared_ptr<UIView>& contentViewPtr() const { return m_contentView; }
    // Made on first use; the detail label exists only in the styles that show one.
    UILabel* textLabel();
    UILabel* detailTextLabel();
    UIImageView* imageView();

    UITableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const std::shared_ptr<UIView>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellAccessoryType editingAccessoryType() const { return m_editingAccessoryType; }
    void setEditingAccessoryType(UITableViewCellAccessoryType type) { m_editingAccessoryType = type; }
    UITableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { m_selectionStyle = style; }
    UIEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(UIEdgeInsets insets) { m_separatorInset = insets; }
    long indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(long level) { m_indentationLevel = level; }
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view) { m_selectedBackgroundView = std::move(view); }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);
    bool showsReorderControl() const { return m_showsReorderControl; }
    void setShowsReorderControl(bool on) { m_showsReorderControl = on; }

    // Called when the table hands the cell out again; reset per-row state here.
    virtual void prepareForReuse();

    // The room the accessory takes at the trailing edge.
    CGFloat accessoryWidth() const;
    // Draws the built-in accessory (chevron, check mark, info button) when no view replaces it.
    void renderContent(CGContext& context) const override;
    void layoutSubviews() override;
    // The row height the content asks for at the target width: the content
    // view's constraints when it has any, else the built-in labels' needs.
    CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal = LayoutPriority::fittingSizeLevel,
                                   UILayoutPriority vertical = LayoutPriority::fittingSizeLevel) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

    static constexpr CGFloat defaultHeight = 44;

private:
    UITableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UILabel> m_textLabel, m_detailTextLabel;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIView> m_accessoryView, m_backgroundView, m_selectedBackgroundView;
    UITableViewCellAccessoryType m_accessoryType = UITableViewCellAccessoryType::none;
    UITableViewCellAccessoryType m_editingAccessoryType = UITableViewCellAccessoryType::none;
    UITableViewCellSelectionStyle m_selectionStyle = UITableViewCellSelectionStyle::default_;
    UIEdgeInsets m_separatorInset{0, 16, 0, 0};
    long m_indentationLevel = 0;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_editing = false;
    bool m_showsReorderControl = false;
};

}  // namespace UIKit
