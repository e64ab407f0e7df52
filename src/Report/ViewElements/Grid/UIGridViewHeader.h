#pragma once
// The grid's column header: one 220-point title per column, the first 77
// points from the leading edge and each next 40 after the one before, plus
// the header accessory pinned to the grid's leading edge outside the
// horizontal scroller. A title with actions shows an arrow and reports
// taps. The header measures its titles and hands the widths to the grid.

#include "Report/ViewElements/Grid/UIGridAccessoryView.h"

#include "UIKit/Forward.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// What the header shows for one column.
struct ColumnInfo {
    std::optional<std::string> title;
    bool isRightAligned = false;
    bool hasActions = false;
    bool operator==(const ColumnInfo&) const = default;
};

class UIGridTitle;

class UIGridTitleDelegate {
public:
    virtual ~UIGridTitleDelegate();
    virtual void didTapTitle(UIGridTitle& title) = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
};

class UIGridTitle : public UIKit::UIStackView {
public:
    // Shared builders of the title's parts.
    struct ViewFactory {
        static std::optional<UIKit::UIColor> titleColor();
        static std::shared_ptr<UIKit::UILabel> label();
        static std::shared_ptr<UIKit::UIImageView> arrowImageView();
    };

    UIGridTitle(std::optional<std::string> title, bool isRightAligned, bool hasTapAction);
    ~UIGridTitle() override;

    UIKit::UILabel& titleLabel() const { return *m_titleLabel; }
    UIKit::UIImageView& arrowImage() const { return *m_arrowImage; }
    UIKit::UIView& plainView() const { return *m_plainView; }
    bool supportTapAction() const { return m_supportTapAction; }
    UIKit::UITapGestureRecognizer& tapGesture() const { return *m_tapGesture; }
    std::shared_ptr<UIGridTitleDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIGridTitleDelegate> delegate) { m_delegate = std::move(delegate); }

    void setEditing(bool editing, bool animated);
    void tintColorDidChange() override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImage;
    std::shared_ptr<UIKit::UIView> m_plainView;
    bool m_supportTapAction = false;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::weak_ptr<UIGridTitleDelegate> m_delegate;
};

class UIGridViewHeader;

class UIGridViewHeaderDataSource {
public:
    virtual ~UIGridViewHeaderDataSource();
    virtual long numberOfColumns(UIGridViewHeader& header) = 0;
    virtual ColumnInfo columnInfo(UIGridViewHeader& header, long index) = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
};

class UIGridViewHeaderDelegate {
public:
    virtual ~UIGridViewHeaderDelegate();
    virtual void didTapShowHide(UIGridViewHeader& header, UIKit::UIButton& button) = 0;
    virtual void didTapSelectAll(UIGridViewHeader& header, UIKit::UIButton& button) = 0;
    virtual void didTapDeSelectAll(UIGridViewHeader& header, UIKit::UIButton& button) = 0;
    virtual void didSelectColumn(UIGridViewHeader& header, UIKit::UIView& view, long index) = 0;
    virtual void didUpdateColumnWidths(UIGridViewHeader& header,
                                       const std::vector<UIKit::CGFloat>& widths) = 0;
};

class UIGridViewHeader : public UIKit::UIView,
                         public UIGridAccessoryViewDelegate,
                         public UIGridTitleDelegate {
public:
    static constexpr UIKit::CGFloat height = 36;
    static constexpr UIKit::CGFloat accessoryWidth = 57;
    static constexpr UIKit::CGFloat titleWidth = 220;
    static constexpr UIKit::CGFloat firstTitleLeading = 77;
    static constexpr UIKit::CGFloat titleGap = 40;
    // From this many selected rows on, select-all turns into deselect-all.
    static constexpr int selectionCap = 1000;

    UIGridViewHeader();
    ~UIGridViewHeader() override;

    const std::vector<std::shared_ptr<UIGridTitle>>& titleViews() const { return m_titleViews; }
    UIGridAccessoryView& accessoryView() const { return *m_accessoryView; }
    std::shared_ptr<UIGridViewHeaderDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UIGridViewHeaderDataSource> source) { m_dataSource = std::move(source); }
    std::shared_ptr<UIGridViewHeaderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIGridViewHeaderDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIKit::UINavigationBar> navigationBar() const { return m_navigationBar.lock(); }
    void setNavigationBar(std::weak_ptr<UIKit::UINavigationBar> bar);
    std::shared_ptr<UIKit::UIScrollView> headerScrollView() const { return m_headerScrollView.lock(); }
    void setHeaderScrollView(std::weak_ptr<UIKit::UIScrollView> view) {
        m_headerScrollView = std::move(view);
    }
    bool isEditing() const { return m_isEditing; }
    // Whether the accessory shows the eye (show or hide columns) outside
    // selection mode; a grid with no column chooser leaves it empty.
    bool offersColumnChooser() const { return m_offersColumnChooser; }
    void setOffersColumnChooser(bool offers);

    // Rebuilds the titles from the data source and measures them.
    void reloadData();
    void setEditing(bool editing, bool animated);
    // In selection mode: deselect-all once the selection is whole or at the cap.
    void updateSelectedCount(int selected, int total);

    // --- UIGridAccessoryViewDelegate, UIGridTitleDelegate ---------------------------------
    void didTapOverflow(UIKit::UIView&) override {}
    void didTapShowHide(UIKit::UIButton& button) override;
    void didTapSelect(UIKit::UIButton& button) override;
    void didTapDeselect(UIKit::UIButton& button) override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    void didTapTitle(UIGridTitle& title) override;

    void didMoveToSuperview() override;
    std::string className() const override;

private:
    void setupViews();
    void pinAccessory();

    std::vector<std::shared_ptr<UIGridTitle>> m_titleViews;
    // What the titles were built from; the same columns again keep them.
    std::vector<ColumnInfo> m_columnInfos;
    std::shared_ptr<UIGridAccessoryView> m_accessoryView;
    std::weak_ptr<UIGridViewHeaderDataSource> m_dataSource;
    std::weak_ptr<UIGridViewHeaderDelegate> m_delegate;
    std::weak_ptr<UIKit::UINavigationBar> m_navigationBar;
    std::weak_ptr<UIKit::UIScrollView> m_headerScrollView;
    bool m_isEditing = false;
    bool m_offersColumnChooser = true;
};

}  // namespace plexora
