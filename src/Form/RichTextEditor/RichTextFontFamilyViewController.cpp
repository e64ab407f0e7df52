#include "Form/RichTextEditor/RichTextFontFamilyViewController.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/String+Escaped.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

using RIRavaRodidirov::RichTextFontFamily;

namespace {

constexpr const char* kFontFamilyCell = "UITableViewCell";

std::string fontFamilyTrimmed(std::string_view part) {
    std::size_t start = 0, end = part.size();
    while (start < end && (part[start] == ' ' || part[start] == '\t')) ++start;
    while (end > start && (part[end - 1] == ' ' || part[end - 1] == '\t')) --end;
    return std::string(part.substr(start, end - start));
}

}  // namespace

std::string familyFormatted(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        if (start > 0) out += ',';
        out += fontFamilyTrimmed(
            std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::optional<UIKit::NSAttributedString> attributedString(const std::string& text,
                                                          const std::map<std::string, std::string>& styles) {
    std::string joined;
    for (const auto& [key, value] : styles) {
        if (!joined.empty()) joined += ';';
        joined += key + ": " + value;
    }
    return UIKit::attributedStringFromHTML("<p style=\"" + joined + "\">" + text + "</p>");
}

RichTextFontFamilyViewController::RichTextFontFamilyViewController(UIKit::UITableViewStyle style)
    : ChoiceSelectionTableAdapter(style) {}

RichTextFontFamilyViewController::~RichTextFontFamilyViewController() = default;

void RichTextFontFamilyViewController::setEditor(const std::shared_ptr<RichTextEditorView>& editor) {
    m_editor = editor;
    if (!editor) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    editor->getStyleValue(RIRavaRodidirov::RichTextTool::fontfamily,
                          [weak](const WebKit::JSValue& value, const std::optional<Base::Error>& error) {
                              auto self =
                                  std::static_pointer_cast<RichTextFontFamilyViewController>(weak.lock());
                              const auto text = value.stringValue();
                              if (!self || error || !text) return;
                              const std::string wanted = familyFormatted(*text);
                              self->m_selectedFamily.reset();
                              for (const auto& family : self->fontFamilies) {
                                  if (familyFormatted(family.value) == wanted) {
                                      self->m_selectedFamily = family;
                                      break;
                                  }
                              }
                              if (self->isViewLoaded()) self->tableView().reloadData();
                          });
}

void RichTextFontFamilyViewController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    setTitle(KQLocalizedString("rte.fontstyles"));
    auto& table = tableView();
    table.registerCell<UIKit::UITableViewCell>(kFontFamilyCell);
    table.setTableFooterView(std::make_shared<UIKit::UIView>());
    auto close = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.close"),
                                                   UIKit::UIBarButtonItemStyle::plain);
    close->setTarget(std::static_pointer_cast<RichTextFontFamilyViewController>(sharedController()),
                     &RichTextFontFamilyViewController::closePressed);
    navigationItem().setLeftBarButtonItem(close);
}

void RichTextFontFamilyViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ChoiceSelectionTableAdapter::traitCollectionDidChange(previous);
    if (isViewLoaded()) tableView().reloadData();
}

long RichTextFontFamilyViewController::numberOfRows(UIKit::UITableView&, long) {
    return static_cast<long>(fontFamilies.size());
}

std::shared_ptr<UIKit::UITableViewCell> RichTextFontFamilyViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kFontFamilyCell, indexPath);
    const auto& family = fontFamilies.at(static_cast<std::size_t>(indexPath.row));
    cell->setBackgroundColor(UIKit::UIColor::clear());
    cell->setAccessoryType(m_selectedFamily && m_selectedFamily->value == family.value
                               ? UIKit::UITableViewCellAccessoryType::checkmark
                               : UIKit::UITableViewCellAccessoryType::none);
    auto* label = cell->textLabel();
    label->setTextColor(ColorConstants::label());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setFont(UIKit::UIFont::systemFont(16));
    const auto size = FontManager::shared()
                          .customFont(preferredTextSize() + 9 + 5, UIKit::UIFontWeight::regular)
                          .pointSize();
    const bool dark = traitCollection().userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark;
    const std::map<std::string, std::string> styles = {
        {"font-size", scriptNumber(size) + "px"},
        {"font-family", family.value},
        {"color", dark ? "#ffffff" : "#000000"},
    };
    label->setAttributedText(attributedString(family.displayName, styles));
    return cell;
}

void RichTextFontFamilyViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= fontFamilies.size()) return;
    if (auto editor = m_editor.lock()) editor->setTextFontFamily(escaped(fontFamilies[index].value));
    dismiss(true);
}

void RichTextFontFamilyViewController::closePressed() {
    dismiss(true);
}

}  // namespace plexora
