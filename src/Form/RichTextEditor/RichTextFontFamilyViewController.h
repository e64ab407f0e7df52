#pragma once
// The font families the field offers, each name drawn in its own family,
// with the selection's family ticked; a row applies its family to the
// selection and closes the list.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class RichTextEditorView;

// A CSS family list with the blanks and tabs around each name taken off:
// "Arial , 'Helvetica'" reads "Arial,'Helvetica'".
std::string familyFormatted(const std::string& text);
// A paragraph of the text under the inline styles, read as the platform
// reads an HTML document; the text goes into the markup as it is.
std::optional<UIKit::NSAttributedString> attributedString(const std::string& text,
                                                          const std::map<std::string, std::string>& styles);

class RichTextFontFamilyViewController final : public ChoiceSelectionTableAdapter,
                                               public UIKit::UITableViewDataSource {
public:
    explicit RichTextFontFamilyViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~RichTextFontFamilyViewController() override;

    // Set before the editor: the rows, in order.
    std::vector<RIRavaRodidirov::RichTextFontFamily> fontFamilies;
    // Setting it asks the page for the selection's family.
    void setEditor(const std::shared_ptr<RichTextEditorView>& editor);
    const std::optional<RIRavaRodidirov::RichTextFontFamily>& selectedFamily() const {
        return m_selectedFamily;
    }

    void viewDidLoad() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "RichTextFontFamilyViewController"; }

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void closePressed();

private:
    std::weak_ptr<RichTextEditorView> m_editor;
    std::optional<RIRavaRodidirov::RichTextFontFamily> m_selectedFamily;
};

}  // namespace plexora
