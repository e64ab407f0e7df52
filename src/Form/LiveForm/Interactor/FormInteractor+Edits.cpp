// Writing edits into the form under the form queue and running the edited
// field's rules off the main thread.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringUtils.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

FieldPtr phoneWithValue(const FieldProtocol& field, const InputValues& value) {
    const auto* phone = dynamic_cast<const PhoneNumberField*>(&field);
    auto edit = phoneEdit(value);
    if (!phone || !edit) return nullptr;
    auto changed = mutableCopy(*phone);
    if (edit->number) changed->number.value = *edit->number;
    if (edit->changesCallingCode) changed->selectedCallingCode = edit->callingCode;
    return changed;
}

// The kinds of field that do not take a value through their own setter.
struct FieldValueKind {
    FieldType type;
    FieldPtr (*withValue)(const FieldProtocol&, const InputValues&);
};
constexpr FieldValueKind fieldValueKinds[] = {
    {FieldType::phoneNumber, phoneWithValue},
};

template <typename Composite>
FieldPtr subFieldWithValue(const FieldProtocol& field, const std::string& subField,
                           const InputValues& value) {
    const auto* composite = dynamic_cast<const Composite*>(&field);
    return composite ? composite->setValue(subField, value) : nullptr;
}

// The kinds of field whose sub-fields take values.
constexpr FieldPtr (*compositeKinds[])(const FieldProtocol&, const std::string&, const InputValues&) = {
    subFieldWithValue<AddressField>,
    subFieldWithValue<NameField>,
};

// The field the edit changes, or null when nothing changes.
FieldPtr fieldWithValue(const FieldProtocol& field, const FieldAccessPath& path, const InputValues& value) {
    switch (path.kind()) {
        case FieldAccessPath::Kind::field:
            for (const FieldValueKind& kind : fieldValueKinds)
                if (field.fieldType() == kind.type) return kind.withValue(field, value);
            return field.setValueFor(value);
        case FieldAccessPath::Kind::subField:
            for (auto withValue : compositeKinds)
                if (auto changed = withValue(field, path.subFieldLinkName(), value)) return changed;
            return nullptr;
        case FieldAccessPath::Kind::subFormField:
        case FieldAccessPath::Kind::subFormSubField: {
            auto rowValue = InputValues::getFieldValue(value);
            const auto* subForm = dynamic_cast<const SubFormField*>(&field);
            if (!rowValue || !subForm) return nullptr;
            const auto row = subForm->getRowNumber(path.entryId());
            if (!row) return nullptr;
            auto changed = mutableCopy(*subForm);
            changed->updateEntry(*row, path, std::move(*rowValue));
            return changed;
        }
    }
    return nullptr;
}

bool carriesFile(const InputValues& value) {
    if (const auto* media = value.as<MediaFieldValue>()) return media->fileData.has_value();
    if (const auto* image = value.as<ImageFieldValue>()) return image->fileData.has_value();
    return false;
}

std::optional<FieldAccessPath> pathOfField(const Form& form, const std::string& linkName) {
    if (!form.getField(linkName)) return std::nullopt;
    return FieldAccessPath::field(linkName);
}

}  // namespace

void FormInteractor::saveChange(const FieldAccessPath& path, const InputValues& value) {
    if (!m_form) return;
    const auto index = m_form->getIndex(FieldAccessPath::getLinkName(path));
    if (!index) return;
    const FieldPtr before = m_form->fields()[*index];
    if (!before) return;
    if (auto changed = fieldWithValue(*before, path, value)) m_form->setField(std::move(changed), *index);
    // A value without a file ends the upload of the file it replaces, in a
    // row as on the form; a new file's own upload takes the watcher's place.
    FieldPtr definition = before;
    if (path.kind() == FieldAccessPath::Kind::subFormField) {
        const auto* rows = dynamic_cast<const SubFormField*>(before.get());
        definition = rows ? rows->getField(path.fieldLinkName()) : nullptr;
    }
    if (definition && isMediaField(definition->fieldType()) && !carriesFile(value))
        watcherDictionary.erase(path);
}

void FormInteractor::saveChanges(const FieldAccessPath& fieldAccessPath, const InputValues& value) {
    FormInteractorQueue::main().syncBarrier([&] { saveChange(fieldAccessPath, value); });
}

void FormInteractor::saveChanges(const FormEditValue& edit) {
    saveChanges(edit.path, edit.value);
}

// A text field's copy takes the keystroke where the text changed: in place
// while the form alone holds the field (a long note is not copied at every
// key), else in a copy of the field; any other kind, a row's field or a box
// takes it as an edit.
void FormInteractor::saveTypedText(const FieldAccessPath& path, std::string_view text) {
    FormInteractorQueue::main().syncBarrier([&] {
        const auto index = m_form && path.kind() == FieldAccessPath::Kind::field
                               ? m_form->getIndex(path.fieldLinkName())
                               : std::nullopt;
        const FieldProtocol* before = index ? m_form->field(*index).get() : nullptr;
        if (!dynamic_cast<const TextValueField*>(before)) {
            saveChange(path, TextFieldValue{std::string(text)});
            return;
        }
        if (auto* alone = dynamic_cast<TextValueField*>(m_form->fieldHeldAlone(*index))) {
            Foundation::Strings::patchText(alone->value.value, text);
            return;
        }
        auto changed = mutableCopy(static_cast<const TextValueField&>(*before));
        Foundation::Strings::patchText(changed->value.value, text);
        m_form->setField(std::move(changed), *index);
    });
}

void FormInteractor::saveChanges(const std::vector<FieldAccessPath>& fieldAccessPaths,
                                 const std::vector<InputValues>& values) {
    if (fieldAccessPaths.empty() || fieldAccessPaths.size() != values.size()) return;
    for (std::size_t i = 0; i < fieldAccessPaths.size(); ++i) saveChanges(fieldAccessPaths[i], values[i]);
}

void FormInteractor::checkAndExecuteRule(const std::string& fieldLinkName) {
    auto snapshot = readForm();
    if (!snapshot || snapshot->accessType == FormAccessType::bulkEdit) return;
    const auto path = pathOfField(*snapshot, fieldLinkName);
    if (!path || !WorkFlowController::hasRule(*snapshot, *path)) return;
    // The run lives no longer than the interactor: once its screen has let it
    // go, the rule is not run and its result is neither merged nor shown. The
    // blocks hold it weakly, so it is never released on the background queue.
    const auto run = ++m_ruleRunCount;
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background)
        .async([owner = weak_from_this(), fieldLinkName, run, snapshot = std::move(*snapshot)]() mutable {
            if (owner.expired()) return;
            auto changeSet = WorkFlowController::executeFieldActionsWithCondition(fieldLinkName, snapshot);
            Dispatch::DispatchQueue::main().async(
                [owner = std::move(owner), fieldLinkName, run, changeSet = std::move(changeSet)] {
                    const auto self = owner.lock();
                    if (!self) return;
                    // Runs overtake each other on the concurrent queue: the answer of
                    // an older snapshot must not undo the newer one's.
                    auto& applied = self->m_appliedRuleRuns[fieldLinkName];
                    if (applied > run) return;
                    applied = run;
                    FormInteractorQueue::main().syncBarrier([&] { self->mergeChangeSet(changeSet); });
                    if (auto output = self->presenter.lock()) output->workFlowActionsCompleted(changeSet);
                });
        });
}

}  // namespace plexora
