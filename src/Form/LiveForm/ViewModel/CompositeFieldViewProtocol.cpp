/*
 * Holds the parts of a composite field, such as a name or an address, and derives rows, primary
 * part, texts and height from them. The part list is immutable and may be shared between view
 * models, so a change builds a new list and swaps the pointer. Rows and the primary part are kept
 * as indices into that list, which makes restacking necessary after each swap. Free functions at
 * the end collect the parts into name and address elements, going by the type of each part and by
 * whether it holds text or a choice.
 */
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"

#include <algorithm>
#include <array>

#include "RIRavaRodidirov/Form/Fields.h"

#include "Base/RememberedCast.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// The composite fields of a form mostly repeat a few sub-field lists (the same
// names, empty values), so a new list equal to one of the last few made on
// this thread shares that one instead.
std::shared_ptr<const SubFieldViewModels> sharedSubFieldList(SubFieldViewModels subFields) {
    // The slots are weak, so this cache keeps no list alive once the last view model using it is
    // gone; such a slot fails to lock and is passed over. Being per thread, the slots need no lock
    // of their own.
    thread_local std::array<std::weak_ptr<const SubFieldViewModels>, 4> recent;
    thread_local std::size_t next = 0;
    for (const auto& slot : recent)
        if (auto made = slot.lock(); made && *made == subFields) return made;
    auto made = std::make_shared<const SubFieldViewModels>(std::move(subFields));
    recent[next] = made;
    // Slots are refilled in turn, so a fifth different list replaces the first.
    next = (next + 1) % recent.size();
    return made;
}

}  // namespace

// The base class is built before the members, so fieldBase can already be read for the description
// passed to the parts.
CompositeFieldViewProtocol::CompositeFieldViewProtocol(const FieldProtocol& field,
                                                       const std::vector<SubField>& subFields)
    : FieldViewModelProtocol(FieldBaseViewModel(field)),
      m_subFieldViewModels(sharedSubFieldList(
          getSubFieldViews(subFields, fieldBase.descriptionType, fieldBase.descriptionValue))) {
    adoptOwnAccessoryContents(field);
}

const SubFieldViewModels& CompositeFieldViewProtocol::subFieldViewModels() const {
    static const SubFieldViewModels none;
    return m_subFieldViewModels ? *m_subFieldViewModels : none;
}

// Returns a copy, so it stays valid after the list is replaced. The index belongs to the current
// list.
std::optional<SubFieldViewModel> CompositeFieldViewProtocol::primaryViewModel() const {
    if (!m_primaryIndex) return std::nullopt;
    return subFieldViewModels()[*m_primaryIndex];
}

// Unpacks the flat index list, in which kRowEnd closes a row: 0, 1, end, 2, end becomes the rows
// {0, 1} and {2}. Parts after the last end would be lost, so restack closes each row it writes.
SubFieldViewModelRows CompositeFieldViewProtocol::subFieldViewModelsStack() const {
    const SubFieldViewModels& subFields = subFieldViewModels();
    SubFieldViewModelRows rows;
    SubFieldViewModels row;
    for (std::uint16_t index : m_stack) {
        if (index != kRowEnd) {
            row.push_back(subFields[index]);
            continue;
        }
        rows.push_back(std::move(row));
        // A moved-from vector has no promised content, so the row is explicitly emptied before the
        // next one is filled.
        row = {};
    }
    return rows;
}

// Writes one row for each group of kinds, with its parts in list order and not in the order of the
// kinds. Hidden parts are left out, and so are those whose type is in no group.
void CompositeFieldViewProtocol::restack() {
    const SubFieldViewModels& subFields = subFieldViewModels();
    m_stack.clear();
    m_stack.reserve(subFields.size() + rowKinds().size());  // every part and each row's end
    m_primaryIndex.reset();
    for (const auto& kinds : rowKinds()) {
        const std::size_t rowStart = m_stack.size();
        // The bound on kRowEnd keeps a part's index from being mistaken for the end marker and
        // from being cut short by the cast to 16 bits.
        for (std::size_t i = 0; i < subFields.size() && i < kRowEnd; ++i) {
            const auto& c = common(subFields[i]);
            if (!c.isHidden && std::find(kinds.begin(), kinds.end(), c.type) != kinds.end())
                m_stack.push_back(static_cast<std::uint16_t>(i));
        }
        // A group with no shown part leaves no empty row behind.
        if (m_stack.size() == rowStart) continue;
        // The primary part is the last one of the first row that has any: parts 0 and 1 in that
        // row make it part 1. This must come before the end marker is added, or back() would
        // return the marker.
        if (!m_primaryIndex) m_primaryIndex = m_stack.back();
        m_stack.push_back(kRowEnd);
    }
}

// Replaces the choice made by restack, which picks its own primary part each time it runs, so this
// has to be called after it. With all parts hidden there is no primary part.
void CompositeFieldViewProtocol::makeFirstShownPrimary() {
    const SubFieldViewModels& subFields = subFieldViewModels();
    m_primaryIndex.reset();
    for (std::size_t i = 0; i < subFields.size() && i < kRowEnd; ++i)
        if (!common(subFields[i]).isHidden) {
            m_primaryIndex = static_cast<std::uint16_t>(i);
            return;
        }
}

// View models that shared the old list keep it, as only this pointer changes. Rows and primary
// part are rebuilt at once, since their indices may not fit the new list.
void CompositeFieldViewProtocol::setSubFieldViewModels(SubFieldViewModels subFields) {
    m_subFieldViewModels = std::make_shared<const SubFieldViewModels>(std::move(subFields));
    restack();
    auto current = currentElementsText();
    // The highlight follows the new content: it is on while the current text equals one of the
    // card scanner's suggestions, and goes off when there is no text.
    fieldBase.isHighLighted =
        current && std::any_of(m_cardScannerAccessoryContents.begin(), m_cardScannerAccessoryContents.end(),
                               [&](const KeyboardAccessoryContent& c) { return c.text == *current; });
}

// The list is const and perhaps shared, so one part is changed in a copy. Going through the setter
// for the whole list keeps rows, primary part and highlight right. An index past the end changes
// nothing and returns false.
bool CompositeFieldViewProtocol::setSubFieldViewModel(std::size_t index, SubFieldViewModel subField) {
    if (index >= subFieldViewModels().size()) return false;
    SubFieldViewModels copy = subFieldViewModels();
    copy[index] = std::move(subField);
    setSubFieldViewModels(std::move(copy));
    return true;
}

std::optional<std::size_t> CompositeFieldViewProtocol::getSubView(std::string_view linkName) const {
    const SubFieldViewModels& subFields = subFieldViewModels();
    for (std::size_t i = 0; i < subFields.size(); ++i)
        if (common(subFields[i]).linkName == linkName) return i;
    return std::nullopt;
}

// Answers for a view model that is not made yet from its core field. Empty view models, other
// field types and failed casts all count as hiding nothing.
bool hidesSubFields(const FieldViewModel& viewModel) {
    if (!viewModel || !hasCompositeViewModel(viewModel.fieldType())) return false;
    const auto hidden = [](const auto& subFields, auto isHidden) {
        return std::any_of(subFields.begin(), subFields.end(), isHidden);
    };
    // A composite's view model takes its parts' hidden states from its core field.
    if (const auto* field = viewModel.unmadeField()) {
        const auto* composite = Base::rememberedCast<const CompositeFieldProtocol>(field);
        return composite && hidden(composite->subFields(), [](const SubField& sub) { return sub.isHidden; });
    }
    const auto* composite = viewModel.as<CompositeFieldViewProtocol>();
    return composite && hidden(composite->subFieldViewModels(),
                               [](const SubFieldViewModel& sub) { return common(sub).isHidden; });
}

// Makes one view model per part in the same order, so an index means the same part in both lists.
// A part without a text value is taken as a choice.
SubFieldViewModels CompositeFieldViewProtocol::getSubFieldViews(const std::vector<SubField>& subFields,
                                                                DescriptionType descriptionType,
                                                                const std::string& descriptionValue) {
    SubFieldViewModels out;
    out.reserve(subFields.size());
    for (const SubField& sub : subFields) {
        if (sub.textValue()) out.emplace_back(TextSubFieldViewModel(sub, descriptionType, descriptionValue));
        else out.emplace_back(ChoiceSubFieldViewModel(sub, descriptionType, descriptionValue));
    }
    return out;
}

// Looks up each part under its own path in the given subform row and joins the texts with single
// blanks: "Ann", "" and "Lee" give "Ann Lee". Parts with no stored value, an empty one or a value
// of another type are skipped, so no double blanks appear.
std::optional<std::string> CompositeFieldViewProtocol::displayText(const FieldValueDictionary& values,
                                                                   const std::string& entryId,
                                                                   const std::string& subFormLinkName) const {
    if (values.empty()) return std::nullopt;
    std::string out;
    for (const auto& sub : subFieldViewModels()) {
        auto path = FieldAccessPath::subFormSubField(fieldBase.linkName, subFormLinkName, entryId, common(sub).linkName);
        auto it = values.find(path);
        if (it == values.end()) continue;
        std::string piece;
        if (auto text = std::get_if<TextFieldValue>(&it->second)) piece = text->value;
        else if (auto choice = std::get_if<SingleSelectChoiceFieldValue>(&it->second); choice && choice->selectedChoice)
            piece = choice->selectedChoice->value;
        if (piece.empty()) continue;
        if (!out.empty()) out += ' ';
        out += piece;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Adds up the parts, then 20 for an error and the location indicator's own height if there is one;
// a field with no parts still gets 30.
double CompositeFieldViewProtocol::estimatedHeight(FormViewMode mode) const {
    double height = 0;
    for (const auto& sub : subFieldViewModels()) height += common(sub).estimatedHeight(mode);
    if (fieldBase.error) height += 20;
    if (m_locationIndicatorInfo)
        height += LocationIndicatorHelper::estimatedHeight(*m_locationIndicatorInfo, mode);
    return std::max(height, 30.0);
}

// Compact mode takes 49 whatever the state. Elsewhere it is 35 for a found location that can be
// modified, and 25 for the rest.
double LocationIndicatorHelper::estimatedHeight(const LocationIndicatorInfo& info, FormViewMode viewMode) {
    if (viewMode == FormViewMode::compact) return 49;
    return info.type == LocationIndicatorInfo::ContentType::found && info.isModifyable ? 35 : 25;
}

// Drops a suggestion just when it would change nothing, that is, when its scanned text equals the
// non-empty current text. Content that is not text, or yields no scanned text, is kept.
bool CompositeFieldViewProtocol::keepsCardScannerContent(const KeyboardAccessoryContent& content) const {
    if (content.type != KeyboardAccessoryContentType::text) return true;
    auto scanned = scannedElementsText(content);
    if (!scanned) return true;
    auto current = currentElementsText();
    return !(current && !current->empty() && *current == *scanned);
}

namespace {

// Returns a reference into the part or to the fallback, so the fallback must outlive the result;
// callers pass a static string, not a temporary.
const std::string& textOf(const SubFieldViewModel& sub, const std::string& fallback) {
    if (auto text = std::get_if<TextSubFieldViewModel>(&sub)) return text->fieldValue;
    return fallback;
}

std::string choiceTextOf(const SubFieldViewModel& sub) {
    if (auto choice = std::get_if<ChoiceSubFieldViewModel>(&sub); choice && choice->fieldValue.selectedChoice)
        return choice->fieldValue.selectedChoice->value;
    return {};
}

}  // namespace

// A part counts when both its type and its form fit: the prefix must be a choice, the others text.
// If a type occurs twice, the later part wins. A result equal to a default-made one is reported as
// no name.
std::optional<NameElements> nameElements(const SubFieldViewModels& subFields) {
    NameElements name;
    static const std::string kNone;
    for (const auto& sub : subFields) {
        bool isText = std::holds_alternative<TextSubFieldViewModel>(sub);
        switch (common(sub).type) {
            case SubFieldViewType::prefix: if (!isText) name.prefix = choiceTextOf(sub); break;
            case SubFieldViewType::firstName: if (isText) name.firstName = textOf(sub, kNone); break;
            case SubFieldViewType::lastName: if (isText) name.lastName = textOf(sub, kNone); break;
            case SubFieldViewType::suffix: if (isText) name.suffix = textOf(sub, kNone); break;
            default: break;
        }
    }
    if (name == NameElements{}) return std::nullopt;
    return name;
}

// Works like nameElements, with the country as the one element read from a choice. A part whose
// form does not fit its type leaves its element at the default.
std::optional<AddressElements> addressElements(const SubFieldViewModels& subFields) {
    AddressElements address;
    static const std::string kNone;
    for (const auto& sub : subFields) {
        bool isText = std::holds_alternative<TextSubFieldViewModel>(sub);
        switch (common(sub).type) {
            case SubFieldViewType::addressLine1: if (isText) address.addressLine1 = textOf(sub, kNone); break;
            case SubFieldViewType::addressLine2: if (isText) address.addressLine2 = textOf(sub, kNone); break;
            case SubFieldViewType::districtCity: if (isText) address.city = textOf(sub, kNone); break;
            case SubFieldViewType::state: if (isText) address.state = textOf(sub, kNone); break;
            case SubFieldViewType::postal_code: if (isText) address.postalCode = textOf(sub, kNone); break;
            case SubFieldViewType::country: if (!isText) address.country = choiceTextOf(sub); break;
            default: break;
        }
    }
    if (address == AddressElements{}) return std::nullopt;
    return address;
}

// Builds temporary view models so that both overloads follow the same rules; the elements do not
// use the description, hence none is passed.
std::optional<AddressElements> addressElements(const std::vector<SubField>& subFields) {
    return addressElements(CompositeFieldViewProtocol::getSubFieldViews(subFields, DescriptionType::none, {}));
}

}  // namespace plexora
