#include "Form/LiveForm/ViewModel/TextValueViewModel.h"

#include "Foundation/StringUtils.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/FieldProtocol.h"

#include "Base/RememberedCast.h"

namespace plexora {

TextValueViewModel::TextValueViewModel(const RIRavaRodidirov::FieldProtocol& field, std::string value)
    : FieldViewModelProtocol(FieldBaseViewModel(field)),
      m_fieldValue(std::move(value)),
      m_initialValue(m_fieldValue) {
    adoptOwnAccessoryContents(field);
    if (auto input = Base::rememberedCast<const RIRavaRodidirov::UserInputPropertiesProtocol>(&field))
        userInputProperties = input->userInputProperties();
}

const std::string& TextValueViewModel::SharedText::text() const {
    static const auto& none = *new const std::string();
    return m_text ? *m_text : none;
}

bool TextValueViewModel::SharedText::patch(std::string_view text) {
    if (!m_text || m_text.use_count() != 1 || text.empty()) return false;
    Foundation::Strings::patchText(*m_text, text);
    return true;
}

void TextValueViewModel::setFieldValue(std::string value) {
    m_fieldValue = SharedText(std::move(value));
    highlightIfOffered();
}

void TextValueViewModel::editFieldValue(std::string_view value) {
    if (!m_fieldValue.patch(value)) m_fieldValue = SharedText(std::string(value));
    highlightIfOffered();
}

void TextValueViewModel::highlightIfOffered() {
    fieldBase.isHighLighted =
        std::any_of(m_cardScannerAccessoryContents.begin(), m_cardScannerAccessoryContents.end(),
                    [&](const KeyboardAccessoryContent& c) { return c.text == m_fieldValue.text(); });
}

double TextValueViewModel::estimatedHeight(FormViewMode) const { return simpleCellEstimatedHeight(fieldBase); }

std::optional<std::string> TextValueViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                           const std::string& entryId,
                                                           const std::string& subFormLinkName) const {
    return rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}

bool TextValueViewModel::keepsCardScannerContent(const KeyboardAccessoryContent& content) const {
    return !(content.type == KeyboardAccessoryContentType::text && content.text == m_fieldValue.text());
}

}  // namespace plexora
