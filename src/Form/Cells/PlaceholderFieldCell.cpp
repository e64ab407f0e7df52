/*
 * Turns a field's view model into one plain string and shows it in a label, with a second label
 * under it for the error. The constructor builds both labels and their constraints, then reload()
 * writes the value and updateAccessory() the error, each without touching the other's label.
 * shownValue() does the conversion by trying one kind of view model after another, and needs no
 * cell to do it.
 */
#include "Form/Cells/PlaceholderFieldCell.h"

#include "Extensions/String+HTML.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/HTMLUtil.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::UILabel> label(double size) {
    return DefaultLayoutHelper::wrappingLabel(UIKit::UIFont::systemFont(size));
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& part : parts) {
        // Empty parts are dropped before the separator is considered, so "Ann", "" and "Lee"
        // joined by a space give "Ann Lee" with one space, not two.
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// The text of an HTML fragment without its tags, styles and scripts.
std::string withoutTags(const std::string& html) {
    // Copies what lies outside the tags: "a<b>c</b>" gives "ac". No space takes a tag's place, so
    // words parted only by a tag run together.
    std::string text;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            text += html[i++];
            continue;
        }
        const auto close = html.find('>', i);
        // A '<' with no '>' after it ends the text there; what follows is dropped.
        if (close == std::string::npos) break;
        const std::string tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        for (const char* block : {"style", "script"}) {
            // Tests the start of the tag only, so a style tag with attributes matches too. For
            // these two the content is skipped along with the tags, and a missing end tag drops
            // the rest of the fragment.
            if (tag.rfind(block, 0) != 0) continue;
            const auto end = html.find(std::string("</") + block, i);
            i = end == std::string::npos ? html.size() : html.find('>', end) + 1;
        }
    }
    // Entities are decoded last: "&lt;b&gt;" becomes a visible "<b>", where decoding first would
    // have it removed as a tag.
    return decodingHTMLEntities(text);
}

}  // namespace

// The first kind that matches decides, so the order of the tests matters for a model that fits
// more than one. No model, or a kind not tested for, gives an empty string.
std::string shownValue(const FieldViewModel& viewModel) {
    if (!viewModel) return {};
    // Tags are taken out only where checkForHTML() finds HTML, because withoutTags() would cut
    // plain text off at a lone '<'.
    if (const auto* text = viewModel.as<OnUserInputChangeProtocol>())
        return HTMLUtil::checkForHTML(text->fieldValue()) ? withoutTags(text->fieldValue())
                                                          : text->fieldValue();
    if (const auto* choice = viewModel.as<ChoiceViewModelProtocol>()) {
        std::vector<std::string> picked;
        for (const auto& model : choice->choiceModels())
            if (model.selected) picked.push_back(model.value);
        return joined(picked, ", ");
    }
    if (const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(viewModel.get()))
        return link->urlSubField().fieldValue;
    if (const auto* composite = viewModel.as<CompositeFieldViewProtocol>()) {
        std::vector<std::string> parts;
        for (const auto& subField : composite->subFieldViewModels()) {
            // Hidden subfields add nothing, even when they hold a value.
            if (common(subField).isHidden) continue;
            // A subfield that is not text has to be a choice, as std::get throws on another
            // alternative. A choice with nothing selected adds no part.
            if (const auto* text = std::get_if<TextSubFieldViewModel>(&subField)) {
                parts.push_back(text->fieldValue);
            } else if (const auto& chosen =
                           std::get<ChoiceSubFieldViewModel>(subField).fieldValue.selectedChoice) {
                parts.push_back(chosen->value);
            }
        }
        return joined(parts, " ");
    }
    if (const auto* decision = viewModel.as<DecisionBoxViewModel>())
        return decision->fieldValue ? "Yes" : "No";
    if (const auto* formula = viewModel.as<FormulaViewModel>()) return formula->fieldValue;
    if (const auto* lumo = viewModel.as<LumoViewModel>()) return lumo->fieldValue;
    if (const auto* media = viewModel.as<MediaFieldViewModelProtocol>()) {
        // Loaded data wins over the source path, which is the fallback and may itself be absent.
        if (media->data) return media->data->fileName;
        return media->sourcePath().value_or("");
    }
    if (const auto* crm = viewModel.as<CRMViewModel>())
        return crm->selectedRecord ? crm->selectedRecord->displayText : "";
    if (const auto* subForm = viewModel.as<SubFormViewModel>()) return subForm->displayText().value_or("");
    if (const auto* notes = viewModel.as<NotesViewModel>()) return withoutTags(notes->htmlText);
    return {};
}

PlaceholderFieldCell::PlaceholderFieldCell(std::string cellClassName, UIKit::UITableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_cellClassName(std::move(cellClassName)) {
    m_content = UIKit::UIView::make(UIKit::CGRect{});
    m_content->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_valueLabel = label(15);
    m_errorText = label(12);
    m_errorText->setTextColor(FormColorConstants::errorFontColor());
    m_content->addSubview(m_valueLabel);
    m_content->addSubview(m_errorText);
    // The vertical chain from top to bottom lets the labels set the content's height: 15 + 20 + 4
    // + 10 makes at least 49 points plus the error label's own height. No constraint is switched
    // when the error is hidden, so its gaps stay.
    activateConstraints({
        {m_valueLabel->topAnchor().constraintEqualTo(m_content->topAnchor(), 15)},
        horizontalEdgesEqual(*m_valueLabel, *m_content, 10),
        {m_valueLabel->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
         m_errorText->topAnchor().constraintEqualTo(m_valueLabel->bottomAnchor(), 4)},
        horizontalEdgesEqual(*m_errorText, *m_valueLabel),
        {m_errorText->bottomAnchor().constraintEqualTo(m_content->bottomAnchor(), -10)},
    });
    // Comes last, when the view that inputContentView() returns already has its labels and
    // constraints.
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

PlaceholderFieldCell::~PlaceholderFieldCell() = default;

void PlaceholderFieldCell::reload() {
    m_valueLabel->setText(shownValue(viewModel()));
}

void PlaceholderFieldCell::updateAccessory() {
    // A call made before the label exists does nothing.
    if (!m_errorText) return;
    m_errorText->setText(error().value_or(""));
    m_errorText->setHidden(!error());
}

std::vector<std::string> PlaceholderFieldCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    attributes.push_back("standsFor=" + m_cellClassName);
    return attributes;
}

// Names this class itself; the class it stands for appears only in debugAttributes().
std::string PlaceholderFieldCell::className() const {
    return "PlaceholderFieldCell";
}

}  // namespace plexora
