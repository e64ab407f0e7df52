/*
 * Declares the reusable rows and headers that a component list's table view fills. The data source
 * picks a row class by the kind of icon and hands it out through a small interface, so the
 * controller can fill it without knowing which class it got. For the plain rows that call ends in
 * refreshView, which each icon variant implements for its own icon view. The sliding pane's rows
 * build on the same two variants and add a second way to fill them, which also takes the theme
 * colour. Headers work alike: a common base with a title, and two subclasses chosen by the
 * application's layout.
 */
#pragma once
// The rows and section headers of the component lists: a row shows the
// component's icon (the kind's template image or a glyph of an icon font)
// beside its name; a header shows the section name, grouped or as a plain
// coloured band. The sliding pane's rows add a selection highlight.

#include "Shell/ComponentList/ComponentViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// Implementers must also derive from UIKit::UITableViewCell: the controller gets this interface
// from the data source and casts it across to the cell class before it sets the accessory and the
// layout direction.
class ComponentCellProtocol {
public:
    virtual ~ComponentCellProtocol();
    virtual void setOneColumnData(const ComponentViewModel& data) = 0;
};

// The title is optional because a section may have no name. As with the rows, the controller casts
// the object to a UIView, so an implementer has to be a view too.
class ComponentListHeaderViewProtocol {
public:
    virtual ~ComponentListHeaderViewProtocol();
    virtual void setTitle(const std::optional<std::string>& title) = 0;
};

// Not derived from ComponentCellProtocol, though the sliding rows implement both: they get that
// one through ComponentListCell and this one directly, so neither interface is inherited twice.
class SlidingPaneListComponentCellProtocol {
public:
    virtual ~SlidingPaneListComponentCellProtocol();
    virtual void setOneColumnData(const ComponentViewModel& data, const std::optional<UIKit::UIColor>& themeColor) = 0;
};

class ComponentCellViewFactory {
public:
    // Only static functions here, so no instance can be made.
    ComponentCellViewFactory() = delete;
    // Custom font of size - 2 + the dynamic increment.
    static std::shared_ptr<UIKit::UILabel> titleLabel(double size, UIKit::UIFontWeight weight,
                                                      const std::optional<UIKit::UIColor>& titleColor);
    static std::shared_ptr<UIKit::UILabel> componentListHeaderTitleLabel(const std::optional<UIKit::UIColor>& titleColor);
};

// A row's name label and its refresh; the kind of icon beside it is the subclass's.
class ComponentListCell : public UIKit::UITableViewCell, public ComponentCellProtocol {
public:
    ComponentListCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~ComponentListCell() override;

    const std::shared_ptr<UIKit::UILabel>& componentName() const { return m_componentName; }
    virtual void refreshView(const ComponentViewModel& oneColumnData) = 0;
    // Filling a row goes through here to the subclass's refreshView. To change what a row shows,
    // override refreshView; this method then needs no change, and the sliding rows inherit the
    // result.
    void setOneColumnData(const ComponentViewModel& data) override { refreshView(data); }

private:
    std::shared_ptr<UIKit::UILabel> m_componentName;
};

// The row for IconType::asset, which a view model keeps when its component has no view property or
// an icon that is neither text nor a named icon.
class ComponentListIconImageCell : public ComponentListCell {
public:
    ComponentListIconImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~ComponentListIconImageCell() override;

    const std::shared_ptr<UIKit::UIImageView>& defaultComponentIcon() const { return m_defaultComponentIcon; }
    void refreshView(const ComponentViewModel& oneColumnData) override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UIImageView> m_defaultComponentIcon;
};

// The row for IconType::font. The Settings entry also lands here, because its view model is always
// built with a font icon.
class ComponentListIconLabelCell : public ComponentListCell {
public:
    ComponentListIconLabelCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~ComponentListIconLabelCell() override;

    const std::shared_ptr<UIKit::UILabel>& componentIcon() const { return m_componentIcon; }
    void refreshView(const ComponentViewModel& oneColumnData) override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_componentIcon;
};

// A section header's title label, in the header's colour and spacing.
class ComponentListHeaderView : public UIKit::UITableViewHeaderFooterView,
                                public ComponentListHeaderViewProtocol {
public:
    // The subclasses accept only a reuse identifier, so their constructors have to supply the
    // colour and isPlain themselves.
    ComponentListHeaderView(std::string reuseIdentifier, const UIKit::UIColor& titleColor, bool isPlain);
    ~ComponentListHeaderView() override;
    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }
    void setTitle(const std::optional<std::string>& title) override;

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

// Used for the layouts other than classic and bottomBar.
class ComponentListGroupedHeaderView : public ComponentListHeaderView {
public:
    explicit ComponentListGroupedHeaderView(std::string reuseIdentifier);
    ~ComponentListGroupedHeaderView() override;
    std::string className() const override;
};

// Used for the classic and bottomBar layouts, and also while no list is held, since the data
// source then assumes classic.
class ComponentListPlainHeaderView : public ComponentListHeaderView {
public:
    explicit ComponentListPlainHeaderView(std::string reuseIdentifier);
    ~ComponentListPlainHeaderView() override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UIView> m_sectionBackgroundView;
};

// The sliding pane's rows: the theme colour behind the selected row.
class SlidingPaneListIconCell : public ComponentListIconLabelCell, public SlidingPaneListComponentCellProtocol {
public:
    SlidingPaneListIconCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~SlidingPaneListIconCell() override;
    using ComponentListIconLabelCell::setOneColumnData;
    // Declaring this overload would hide the inherited one-argument version, which is why the
    // using-declaration above brings it back. Without it, a one-argument call on this type would
    // not compile.
    void setOneColumnData(const ComponentViewModel& data, const std::optional<UIKit::UIColor>& themeColor) override;
    void setSelected(bool selected, bool animated) override;
    std::string className() const override;

private:
    // Belongs to the cell and not to the row: in a reused cell it keeps its value until it is
    // assigned again.
    std::optional<UIKit::UIColor> m_selectedBackgroundColor;
};

// Repeats the members of SlidingPaneListIconCell because the two rows descend from different icon
// variants and share no sliding base that could hold them. A change to selection in one class
// usually belongs in the other as well.
class SlidingPaneListImageCell : public ComponentListIconImageCell, public SlidingPaneListComponentCellProtocol {
public:
    SlidingPaneListImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~SlidingPaneListImageCell() override;
    using ComponentListIconImageCell::setOneColumnData;
    void setOneColumnData(const ComponentViewModel& data, const std::optional<UIKit::UIColor>& themeColor) override;
    void setSelected(bool selected, bool animated) override;
    std::string className() const override;

private:
    std::optional<UIKit::UIColor> m_selectedBackgroundColor;
};

}  // namespace plexora
