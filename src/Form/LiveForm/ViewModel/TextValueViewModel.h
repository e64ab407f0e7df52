#pragma once
// The shared core of the typed-text view models (single line, decimal and
// percentage, currency, multi line, rich text): the value and its baseline,
// the highlight of scanned values, the input options and the accessory bar.

#include <memory>
#include <string>
#include <string_view>

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"

namespace plexora {

class TextValueViewModel : public FieldViewModelProtocol,
                           public OnUserInputChangeProtocol,
                           public StoredAccessoryContents {
public:
    RIRavaRodidirov::UserInputProperties userInputProperties;

    const std::string& fieldValue() const override { return m_fieldValue.text(); }
    // Stores the text; it is highlighted exactly when a scanned card offered it.
    void setFieldValue(std::string value) override;
    // Takes a typed text: a text no other copy of the view model shares is
    // changed in place where the two differ (a long note is not copied at
    // every keystroke), any other is stored anew.
    void editFieldValue(std::string_view value);
    const std::string& initialValue() const override { return m_initialValue.text(); }
    void setInitialValue(std::string value) override { m_initialValue = SharedText(std::move(value)); }

    double estimatedHeight(FormViewMode mode) const override;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    TextValueViewModel(const RIRavaRodidirov::FieldProtocol& field, std::string value);
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;

    // A text every copy of the view model shares: the copy made to take a
    // keystroke does not copy a long note, nor its baseline.
    class SharedText {
    public:
        SharedText() = default;
        explicit SharedText(std::string text)
            : m_text(text.empty() ? nullptr : std::make_shared<std::string>(std::move(text))) {}
        const std::string& text() const;
        // Changes the text in place, when nothing else shares it, to a text
        // that is not empty; false when it has to be stored anew.
        bool patch(std::string_view text);

    private:
        // Changed only while this is its one holder.
        std::shared_ptr<std::string> m_text;  // null while empty
    };

private:
    // Highlighted exactly when a scanned card offered the text.
    void highlightIfOffered();

    SharedText m_fieldValue;
    SharedText m_initialValue;
};

}  // namespace plexora
