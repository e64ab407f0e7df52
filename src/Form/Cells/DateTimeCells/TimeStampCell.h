#pragma once
// The date, date-time and time cells: one class driven by a table of kinds.
// The value is a line of text that cannot be typed into, with the kind's icon
// before it and a clear button, loader and tool-tip button after it. A touch
// opens the kind's picker: on a phone as the text view's input view, on a
// tablet through the delegate, which shows it in a pop-over and applies the
// result itself. Every change of the value is reported to the delegate.

#include "Form/Cells/FieldCell.h"
#include "Form/Pickers/PickerDelegate.h"

#include "UIKit/Forward.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class TimeStampCell;

// What sets one time-stamp cell class apart from the others.
struct TimeStampCellKind {
    const char* className;
    const char* iconName;
    // Builds the kind's picker as the text view's input view; false when the
    // view model is not of the kind.
    bool (*attachPicker)(TimeStampCell& cell);

    static const TimeStampCellKind date, dateTime, time;
};

struct TimeStampHelper {
    // 40 with an error or a description shown beneath the field, else 30.
    static double estimatedHeight(const FieldViewModelProtocol& viewModel);
};

class TimeStampCell : public FieldCell, public PickerDelegate {
public:
    TimeStampCell(const TimeStampCellKind& kind, UIKit::UITableViewCellStyle style,
                  const std::string& reuseIdentifier);
    ~TimeStampCell() override;

    const TimeStampCellKind& kind() const { return m_kind; }

    // --- Views -----------------------------------------------------------------------
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_timeStampContentView; }
    const std::shared_ptr<UIKit::UIView>& timeStampContentView() const { return m_timeStampContentView; }
    const std::shared_ptr<UIKit::UITextView>& timeStampTextView() const { return m_textView; }
    const std::shared_ptr<UIKit::UIImageView>& timeStampImageView() const { return m_imageView; }
    const std::shared_ptr<UIKit::UIButton>& clearButton() const { return m_clearButton; }

    // --- Cell base --------------------------------------------------------------------------
    void reload() override;
    using DefaultProtocol::reload;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void updateIconColor();

    // --- Editing ------------------------------------------------------------------------------
    bool textViewShouldBeginEditing();
    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    void didChangeEditing();
    void clearPressed();
    // The one-entry user info the cell's pickers carry: link name to view model.
    PickerUserInfo pickerUserInfo() const;
    std::weak_ptr<PickerDelegate> weakPickerDelegate();

    // --- Picker answers ------------------------------------------------------------------------
    void pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) override;
    void pickerClearPressed(const PickerUserInfo& userInfo) override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    void focusEnabled() override;

private:
    class EditorDelegate;

    void configureTimeStampContentView();
    // The answer is for the field the cell shows now.
    bool answersThisField(const PickerUserInfo& userInfo) const;
    std::optional<std::string> currentText() const;
    void hideToolTip();

    const TimeStampCellKind& m_kind;
    std::shared_ptr<EditorDelegate> m_editorDelegate;
    std::shared_ptr<UIKit::UIView> m_timeStampContentView;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
};

// Installs the three classes under their names for the form's tables.
void installTimeStampCells();

}  // namespace plexora
