#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <type_traits>
#include <variant>

#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

SubFormRecordViewModel newRow(const rr::SubFormEntry& entry, const SubFormViewModel& subForm) {
    return SubFormRecordViewModel(entry, SubFormRecordMode::normal, subForm.fieldsViewModelLibrary,
                                  subForm.fieldsBaseIndicies, subForm.linkName());
}

}  // namespace

FormDataSource::Position FormDataSource::shownPosition(const rr::FieldAccessPath& path) const {
    const auto& sections = m_filteredViewModelLibrary.sections();
    const std::string& name = path.topLevelLinkName();
    if (auto hint = m_shownSectionOf.find(name);
        hint != m_shownSectionOf.end() && hint->second < sections.size()) {
        if (auto found = positionInSection(sections[hint->second], static_cast<int>(hint->second), name))
            return found;
    }
    auto found = columnPosition(sections, path);
    if (found) m_shownSectionOf[name] = static_cast<std::size_t>(found->pointer.sectionIndex());
    return found;
}

// Fetches the sub-form by its link name, lets `change` work on a copy (it
// answers false to give up), writes the copy back unless told not to, and
// answers the sub-form cell's place with the copy.
template <typename Change>
FormDataSource::SubFormChange FormDataSource::changeSubForm(const std::string& linkName, Change change,
                                                            bool writeBack) {
    auto path = rr::FieldAccessPath::field(linkName);
    FieldViewModel vm = getSubFormViewModel(path);
    if (!vm || !change(*vm.mutateAs<SubFormViewModel>())) return {};
    if (writeBack) setViewModel(path, vm);
    return {shownPosition(path), vm};
}

FormDataSource::SubFormChange FormDataSource::updateSubFormValueAdditionChanges(const std::string& linkName,
                                                                                const rr::SubFormEntry& entry) {
    return changeSubForm(linkName, [&](SubFormViewModel& sub) {
        if (auto row = sub.getRowNumber(entry.entryId))
            sub.replaceRecord(static_cast<std::size_t>(*row), newRow(entry, sub));
        else
            sub.appendRecord(newRow(entry, sub));
        return true;
    });
}

FormDataSource::SubFormChange FormDataSource::findAndReplaceSubFormEntry(const rr::SubFormEntry& entry,
                                                                         const std::string& subFormLinkName) {
    return changeSubForm(
        subFormLinkName,
        [&](SubFormViewModel& sub) {
            auto row = sub.getRowNumber(entry.entryId);
            return row && sub.replaceRecord(static_cast<std::size_t>(*row), newRow(entry, sub));
        },
        false);
}

FormDataSource::Position FormDataSource::updateSubFormValueChanges(const std::string& linkName,
                                                                   const rr::SubFormEntry& entry) {
    return changeSubForm(linkName, [&](SubFormViewModel& sub) {
               if (auto row = sub.getRowNumber(entry.entryId))
                   sub.replaceRecord(static_cast<std::size_t>(*row), newRow(entry, sub));
               return true;
           })
        .position;
}

FormDataSource::SubFormChange FormDataSource::updateSubFormValueChanges(
    const rr::FieldAccessPath& path, const std::optional<rr::FieldValue>& fieldValue, bool setInitialValue) {
    if (!path.isRowPath()) return {};
    return changeSubForm(path.subFormLinkName(), [&](SubFormViewModel& sub) {
        if (auto row = sub.getRowNumber(path.entryId()))
            sub.updateRecord(static_cast<std::size_t>(*row), path, fieldValue, setInitialValue);
        return true;
    });
}

FormDataSource::SubFormChange FormDataSource::updateSubFormValueDeletionChanges(const std::string& linkName,
                                                                                std::size_t index) {
    return changeSubForm(linkName, [&](SubFormViewModel& sub) {
        sub.deleteRecord(index);
        return true;
    });
}

FormDataSource::SubFormChange FormDataSource::updateSubFormValueDeletionChanges(const std::string& linkName,
                                                                                std::vector<std::size_t> indices) {
    return changeSubForm(linkName, [&](SubFormViewModel& sub) {
        sub.deleteRecords(std::move(indices));
        return true;
    });
}

FormDataSource::Position FormDataSource::updateSubFormCodeScanChanges(const std::string& linkName,
                                                                      const std::string& entryId) {
    return changeSubForm(linkName, [&](SubFormViewModel& sub) {
               sub.recordsInitialCapturingInfo[entryId] = true;
               return true;
           })
        .position;
}

FormDataSource::Position FormDataSource::updateSubFormLookupAddChoice(const rr::Choice& choice,
                                                                      const rr::FieldAccessPath& path) {
    if (!path.isRowPath()) return std::nullopt;
    return changeSubForm(path.subFormLinkName(), [&](SubFormViewModel& sub) {
               sub.addLookupChoice(choice, path);
               return true;
           })
        .position;
}

FormDataSource::SubFormChange FormDataSource::updateSubFormMediaSourcePathChanges(const rr::FieldAccessPath& path,
                                                                                  const std::string& sourcePath) {
    if (path.kind() != rr::FieldAccessPath::Kind::subFormField) return {};
    return changeSubForm(path.subFormLinkName(), [&](SubFormViewModel& sub) {
        auto row = sub.getRowNumber(path.entryId());
        if (!row || *row < 0 || static_cast<std::size_t>(*row) >= sub.records.size()) return false;
        const auto& values = sub.records[static_cast<std::size_t>(*row)].entry.values;
        auto old = values.find(path);
        if (old == values.end() || !rr::mediaValue(old->second)) return false;
        rr::FieldValue value = old->second;
        std::visit(
            [&](auto& v) {
                if constexpr (std::is_base_of_v<rr::MediaFieldValueProtocol, std::decay_t<decltype(v)>>)
                    v.sourcePath = sourcePath;
            },
            value);
        sub.updateRecord(path, value, true);
        return true;
    });
}

}  // namespace plexora
