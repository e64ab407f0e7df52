#pragma once
// One row of the tag editor: a text view that grows with its text, with a
// grey placeholder over it while it is empty. The title row holds at most a
// few characters and hands Return on to the next row; the description row
// takes any text, line breaks included.

#include "UIKit/Forward.h"

#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ARAddAnnotationTextViewCellDelegate;

class ARAddAnnotationTextViewCell final : public UIKit::UITableViewCell, public UIKit::UITextViewDelegate {
public:
    enum class FieldType : int { tag = 0, description = 1 };
    // No field type for a raw value other than 0 and 1.
    static std::optional<FieldType> fieldType(int rawValue);

    ARAddAnnotationTextViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ARAddAnnotationTextViewCell() override;
    std::string className() const override { return "ARAddAnnotationTextViewCell"; }

    FieldType fieldType() const { return m_fieldType; }
    // Restyles the row: the placeholder text, the return key and the name a
    // person (and a test) finds the text view by.
    void setFieldType(FieldType type);
    std::shared_ptr<ARAddAnnotationTextViewCellDelegate> delegate() const { return m_delegate.lock(); }
    // Also makes the row its text view's delegate.
    void setDelegate(std::weak_ptr<ARAddAnnotationTextViewCellDelegate> delegate);
    UIKit::UITextView& textView() const { return *m_textView; }
    const UIKit::UILabel& placeHolderLabel() const { return *m_placeHolderLabel; }
    // The text view's text, none when it is empty; setting it shows or hides
    // the placeholder.
    std::optional<std::string> textValue() const;
    void setTextValue(const std::optional<std::string>& text);
    // The most characters (as a person counts them) the row takes; none for no limit.
    const std::optional<long>& restrictedCharacters() const { return m_restrictedCharacters; }
    void setRestrictedCharacters(std::optional<long> count) { m_restrictedCharacters = count; }
    // The text view takes the keyboard.
    void focus();

    void textViewDidChange(UIKit::UITextView& textView) override;
    bool textViewShouldChangeTextIn(UIKit::UITextView& textView, Foundation::NSRange range,
                                    const std::string& replacementText) override;

private:
    void configure();
    void showPlaceholder(bool shown);

    FieldType m_fieldType = FieldType::tag;
    std::weak_ptr<ARAddAnnotationTextViewCellDelegate> m_delegate;
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::optional<long> m_restrictedCharacters;
};

// What a row tells the editor.
class ARAddAnnotationTextViewCellDelegate {
public:
    virtual ~ARAddAnnotationTextViewCellDelegate();
    virtual void textViewDidChange(const std::optional<std::string>& text,
                                   ARAddAnnotationTextViewCell::FieldType fieldType) = 0;
    virtual void nextTapped(ARAddAnnotationTextViewCell::FieldType fieldType) = 0;
};

}  // namespace plexora
