/*
 * Builds and updates the state of one sub-form row around its core entry. The entry's values are
 * the source; the summary text and the media metadata are derived from them, using the template's
 * view models and the index from link name to template position. The constructor derives
 * everything once, and update repeats the work for one field after storing its value. The initial
 * values are kept apart, so that shouldExecuteTextOnUserInput can tell whether a field has changed
 * since.
 */
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"

#include "Form/LiveForm/ViewModel/MediaMetaData.h"

namespace plexora {

using namespace RIRavaRodidirov;

std::optional<FieldType> subFormFieldType(const FieldAccessPath& path, const FormViewModelLibrary& library,
                                          const LinkNameIndex& indices) {
    if (!path.isRowPath()) return std::nullopt;
    auto it = indices.find(path.fieldLinkName());
    if (it == indices.end()) return std::nullopt;
    // An index entry points either at a single field or at a whole section. For a section the
    // section's own type is the answer, after its position has been checked against the library.
    if (it->second.asField()) {
        const FieldViewModel* vm = library.viewModel(it->second);
        if (!vm) return std::nullopt;
        return (*vm)->fieldType();
    }
    int section = it->second.sectionIndex();
    if (section < 0 || static_cast<std::size_t>(section) >= library.sections.size()) return std::nullopt;
    return library.sections[static_cast<std::size_t>(section)].fieldType();
}

std::optional<std::string> getDisplayText(const SubFormEntry& entry, const FormViewModelLibrary& library,
                                          const std::string& subFormLinkName) {
    std::string joined;
    bool any = false;
    for (const auto& section : library.sections)
        for (const auto& vm : section.fieldsInSection) {
            auto hidden = entry.hidden.find(rowPath(subFormLinkName, entry.entryId, vm->linkName()));
            // A field with no hidden flag in the row is left out just like a hidden one, so the
            // flags must be in place before the text is computed.
            if (hidden == entry.hidden.end() || hidden->second) continue;
            auto text = vm->displayText(entry.values, entry.entryId, subFormLinkName);
            if (!text || text->empty()) continue;
            // The separator goes before each text but the first: "Ann", "" and "Rome" give "Ann,
            // Rome", as the empty text was skipped above.
            if (any) joined += ", ";
            joined += *text;
            any = true;
        }
    if (!any) return std::nullopt;
    return joined;
}

namespace {
bool recordsInitialValue(FieldType type) {
    return isTextField(type) || type == FieldType::name || type == FieldType::address || type == FieldType::url;
}
}  // namespace

SubFormRecordViewModel::SubFormRecordViewModel(SubFormEntry rowEntry, SubFormRecordMode rowMode,
                                               const FormViewModelLibrary& library, const LinkNameIndex& indices,
                                               std::string linkName)
    : entry(std::move(rowEntry)), mode(rowMode), subFormLinkName(std::move(linkName)) {
    // `linkName` has been moved into the member by now, so the member is what must be passed.
    refreshDisplayText(library, subFormLinkName);
    for (const auto& [path, value] : entry.values) {
        auto kind = subFormFieldType(path, library, indices);
        // A value whose field the template does not know gives neither media nor an initial value;
        // it just stays in the entry.
        if (!kind) continue;
        if (mediaValue(value)) mediaInfo[path] = MediaMetaData::mediaMetaData(value, *kind);
        else if (recordsInitialValue(*kind)) initialValues.insert_or_assign(path, value);
    }
}

void SubFormRecordViewModel::refreshDisplayText(const FormViewModelLibrary& library, const std::string& linkName) {
    displayText = getDisplayText(entry, library, linkName).value_or(std::string());
}

void SubFormRecordViewModel::update(const std::optional<FieldValue>& value, const FieldAccessPath& path,
                                    const FormViewModelLibrary& library, const LinkNameIndex& indices,
                                    const std::string& linkName, bool shouldSetInitialValue) {
    if (value) entry.values.insert_or_assign(path, *value);
    else entry.values.erase(path);
    // The summary reads `entry.values`, so it is recomputed after the value has been stored or
    // erased.
    refreshDisplayText(library, linkName);
    auto kind = subFormFieldType(path, library, indices);
    // Metadata from an earlier file is dropped when the value is removed, is no media value or
    // belongs to no template field.
    if (value && kind && mediaValue(*value)) mediaInfo[path] = MediaMetaData::mediaMetaData(*value, *kind);
    else mediaInfo.erase(path);
    // Unlike the constructor, this takes a value of whatever kind as the initial one.
    if (shouldSetInitialValue) {
        if (value) initialValues.insert_or_assign(path, *value);
        else initialValues.erase(path);
    }
}

bool SubFormRecordViewModel::shouldExecuteTextOnUserInput(const FieldAccessPath& path) const {
    auto initial = initialValues.find(path);
    auto current = entry.values.find(path);
    bool hasInitial = initial != initialValues.end();
    bool hasCurrent = current != entry.values.end();
    if (!hasInitial && !hasCurrent) return false;
    // A value on one side only is a change, such as a field loaded with text and then cleared.
    if (!hasInitial || !hasCurrent) return true;
    auto oldText = std::get_if<TextFieldValue>(&initial->second);
    auto newText = std::get_if<TextFieldValue>(&current->second);
    // Text is compared by content: from "a" to "ab" is a change, and typing back to "a" is none.
    if (oldText && newText) return oldText->value != newText->value;
    auto oldChoice = std::get_if<SingleSelectChoiceFieldValue>(&initial->second);
    auto newChoice = std::get_if<SingleSelectChoiceFieldValue>(&current->second);
    if (oldChoice && newChoice) return oldChoice->selectedChoice != newChoice->selectedChoice;
    // Other kinds, and pairs of different kinds, count as changed without being compared.
    return true;
}

}  // namespace plexora
