#pragma once
// Spinning wheels of rows in components. The data source gives the counts,
// the delegate the titles, widths and heights and hears a person's selection.
// Selecting in code tells the delegate nothing, as on the platform.

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIPickerView;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource();
    virtual int numberOfComponents(UIPickerView& pickerView) = 0;
    virtual int numberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate();
    virtual std::optional<std::string> titleForRow(UIPickerView& pickerView, int row, int component);
    virtual std::optional<NSAttributedString> attributedTitleForRow(UIPickerView& pickerView, int row,
                                                                    int component);
    // 0: an equal share of the width.
    virtual CGFloat widthForComponent(UIPickerView& pickerView, int component);
    virtual CGFloat rowHeightForComponent(UIPickerView& pickerView, int component);
    virtual void didSelectRow(UIPickerView& pickerView, int row, int component);
};

class UIPickerView : public UIView {
public:
    UIPickerView();
    explicit UIPickerView(CGRect frame);
    ~UIPickerView() override;

    std::weak_ptr<UIPickerViewDataSource> dataSource() const { return m_dataSource; }
    void setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource);
    std::weak_ptr<UIPickerViewDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate);

    // As last loaded from the data source.
    int numberOfComponents() const { return int(m_rows.size()); }
    int numberOfRows(int component) const;
    // -1 when the component has no rows or does not exist.
    int selectedRow(int component) const;
    // Clamped to the component's rows; no delegate call.
    void selectRow(int row, int component, bool animated = false);
    void reloadAllComponents();
    void reloadComponent(int component);

    // What the row shows: the attributed title's text, else the title.
    std::optional<std::string> titleForRow(int row, int component) const;
    std::optional<NSAttributedString> attributedTitleForRow(int row, int component) const;
    CGSize rowSize(int component) const;

    // A person spins a wheel to a row: selects it and tells the delegate.
    bool spin(int row, int component);
    // Spins to the first row whose title matches.
    bool spinToTitle(const std::string& title, int component);

    CGSize intrinsicContentSize() const override { return {320, 216}; }
    std::vector<std::string> debugAttributes() const override;
    // The wheels: each component's selected row in the band across the
    // middle, the rows around it fading above and below.
    void renderContent(CGContext& context) const override;

private:
    void load();
    std::weak_ptr<UIPickerViewDataSource> m_dataSource;
    std::weak_ptr<UIPickerViewDelegate> m_delegate;
    std::vector<int> m_rows;
    std::vector<int> m_selected;
};

}  // namespace UIKit
