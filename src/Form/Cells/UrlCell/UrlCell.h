#pragma once
// The cell of a URL field: one line each for the address and, once an
// address is entered and the field asks for them, the title and the link
// name. Registered under "single", "double" and "triple" identifiers so
// cells are reused among fields showing as many lines.

#include "Form/Cells/CompositeCells/SubFieldStackCell.h"

namespace plexora {

class UrlCell : public SubFieldStackCell {
public:
    UrlCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~UrlCell() override;

    std::string className() const override { return "UrlCell"; }

protected:
    SubFieldViewModels shownSubFields() const override;
    std::shared_ptr<SubFieldView> makeSubFieldView(const SubFieldViewModel& subField) const override;
    bool stackMatches(const SubFieldViewModels& shown) const override;
    // Only the address box: the title and link name take no scanned values.
    bool takesKeyboardBar(const SubFieldViewModelProtocol& subField) const override;
    // An address whose manual input is off opens the field's scanner.
    bool handsEditingToScanner(const SubFieldViewModelProtocol& subField) override;
};

}  // namespace plexora
