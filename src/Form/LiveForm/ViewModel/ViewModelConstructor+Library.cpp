// The complete library of a form, its displayed form and the template
// library of a sub-form's fields.

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

#include <algorithm>
#include <array>

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// The sections being cut from a field list in one pass. The index's entries
// are placed at the end (a later entry for a name wins, the name keeps its
// first place); with `deferIndex` they are read from the sections when first
// looked up. With `showing`, each section's shown form is made as soon as
// the section is closed, while its view models are still in cache: filtering
// a large library afterwards read every view model back from memory.
struct SectionCutter {
    std::vector<SectionFieldViewModel> sections;
    std::vector<SectionFieldViewModel> shown;
    bool showing = false;
    bool deferIndex = false;
    LinkNameIndex index;
    DeferredLinkNameIndex deferred;
    FieldViewModels pending;
    std::shared_ptr<const SectionField> current;
    int section = 0;
    int row = 0;

    void closeCurrent() {
        sections.emplace_back(*current, std::move(pending));
        pending.clear();
        if (deferIndex) deferred.addSection(current, sections.back().sharedFields());
        closed();
    }
    void closeUntitled() {
        sections.emplace_back(SectionFieldViewModel::generateLinkName(), std::move(pending));
        pending.clear();
        if (deferIndex) deferred.addSection(nullptr, sections.back().sharedFields());
        closed();
    }
    void closed() {
        if (!showing) return;
        if (auto made = ViewModelConstructor::shownSection(sections.back()))
            shown.push_back(std::move(*made));
    }
    void name(std::string_view linkName, ViewModelPosition position) {
        if (!deferIndex) index.append(linkName, position);
    }
    LinkNameIndex takeIndex() {
        index.place(true);
        return std::move(index);
    }
    // A new section record starts: what is pending closes first.
    void open(std::shared_ptr<const SectionField> record) {
        if (!current) {
            if (!pending.empty()) {
                closeUntitled();
                ++section;
                row = 0;
            }
        } else {
            closeCurrent();
            ++section;
            row = 0;
        }
        current = std::move(record);
        name(current->linkName(), ViewModelPosition::section(section));
    }
    void add(FieldViewModel vm) {
        name(vm.linkName(), ViewModelPosition::field(section, row));
        pending.push_back(std::move(vm));
        ++row;
    }
};

// Whether a section shows less than it holds: a hidden field, or a composite
// field with a hidden part. Most sections hide nothing and are shown as they
// are, without dealing their fields and columns again.
bool hidesSomething(const FieldViewModels& viewModels) {
    for (const auto& vm : viewModels)
        if (!vm || vm.isHidden() || hidesSubFields(vm)) return true;
    return false;
}

FormFooterButtonViewModel defaultButton(std::string title, FormUIMode mode) {
    FormFooterButtonViewModel button;
    button.title = std::move(title);
    button.type = ButtonType::submit;
    button.onClickExists = true;
    button.applySeparator(mode);
    return button;
}

}  // namespace

std::optional<SectionFieldViewModel> ViewModelConstructor::shownSection(
    const SectionFieldViewModel& section) {
    if (section.isHidden) return std::nullopt;
    SectionFieldViewModel shown = section;
    if (hidesSomething(section.fieldsInSection)) shown.setFieldsInSection(filtered(section.fieldsInSection));
    return shown;
}

FormFooterViewModel ViewModelConstructor::shownFooter(const FormFooterViewModel& footer) {
    std::vector<FormFooterButtonViewModel> buttons;
    for (const auto& button : footer.buttons())
        if (!button.isHidden) buttons.push_back(button);
    FormFooterViewModel out(footer.mode);
    out.setButtons(std::move(buttons));
    return out;
}

FormatDetails ViewModelConstructor::formatDetails(const Form& form) {
    return FormatDetails{form.dateFormat, form.timeZoneString, form.is24HourFormat, true, "en"};
}

bool ViewModelConstructor::mayScanOrCaptureOnLoad(const FieldProtocol& field) {
    if (field.isDisabled() || field.isReadOnly()) return false;
    using Type = FieldType;
    const Type type = field.fieldType();
    if (type == Type::image) {
        auto image = Base::rememberedCast<const ImageField>(&field);
        return image && image->cameraProperties.captureOnLoad;
    }
    if (type == Type::url) {
        auto url = Base::rememberedCast<const UrlField>(&field);
        return url && url->inputProperties.scanOnLoad;
    }
    // The kinds whose core fields carry input settings; the others skip the cast.
    static constexpr std::array withInput{
        Type::singleLine, Type::email,    Type::password,  Type::number,   Type::decimal,
        Type::percentage, Type::currency, Type::multiLine, Type::richText, Type::phoneNumber,
        Type::name,       Type::address,  Type::ar};
    if (std::find(withInput.begin(), withInput.end(), type) == withInput.end()) return false;
    auto input = Base::rememberedCast<const UserInputPropertiesProtocol>(&field);
    return input && input->userInputProperties().scanOnLoad;
}

ViewModelConstructor::BaseLibrary ViewModelConstructor::baseViewModelWithBaseIndices(
    const Form& form, FormUIMode mode, const std::optional<FormCardScannerManager::CardScanResults>&) {
    // Each field's view model is made when it is first read (a row shown, a
    // walk over the form): what is never shown costs its handle only. A note
    // is made now: it reads the application's font rules once for the pass.
    const auto details = std::make_shared<const FormatDetails>(formatDetails(form));
    ViewModelTextPass texts;
    DeferredRecords records;
    SectionCutter cut;
    cut.showing = true;
    cut.deferIndex = true;
    bool scansOrCaptures = false;
    const auto& fields = form.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The decode's field records have left the cache by now: the one
        // after next is asked for while this one's handle is made.
        if (i + 2 < fields.size()) __builtin_prefetch(fields[i + 2].get());
        const auto& field = fields[i];
        if (!field) continue;
        if (field->fieldType() == FieldType::section) {
            auto record = std::dynamic_pointer_cast<const SectionField>(field);
            // A kind-27 field of another type is taken as a plain section record.
            cut.open(record ? record : std::make_shared<const SectionField>(field->base()));
            continue;
        }
        // A sub-form's section is untitled; its own name keeps two such sections apart.
        if (field->fieldType() == FieldType::subForm) {
            RIRavaRodidirov::FieldBase untitled;
            untitled.linkName = SectionFieldViewModel::generateLinkName();
            cut.open(std::make_shared<const SectionField>(std::move(untitled)));
        }
        if (!makesViewModel(*field)) continue;
        if (!scansOrCaptures) scansOrCaptures = mayScanOrCaptureOnLoad(*field);
        cut.add(field->fieldType() == FieldType::notes ? viewModel(*field, *details)
                                                       : FieldViewModel::deferred(field, details, records));
    }
    if (cut.current) cut.closeCurrent();
    if (cut.sections.empty()) cut.closeUntitled();

    FormFooterViewModel footer(mode, form.buttons);
    int access = static_cast<int>(form.accessType);
    if (form.buttons.empty() && !form.isStateless && (access == 2 || access == 3))
        footer.setButtons({defaultButton(viewModelText(access == 2 ? "ui.label.update" : "ui.label.submit"), mode)});
    const auto& buttons = footer.buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (static_cast<int>(buttons[i].type) >= static_cast<int>(ButtonType::saveDraft)) {
            FormFooterButtonViewModel draft = buttons[i];
            draft.title = viewModelText(form.appliedDraftId ? "ui.label.updatedraft" : "ui.label.saveasdraft");
            footer.setButton(i, std::move(draft));
            break;
        }
    FormViewModelLibrary shown(mode);
    shown.sections = std::move(cut.shown);
    shown.footerView = shownFooter(footer);
    return BaseLibrary{FormViewModelLibrary(std::move(cut.sections), std::move(footer)),
                       std::move(cut.deferred), std::move(shown), scansOrCaptures};
}

FormViewModelLibrary ViewModelConstructor::filteredViewModel(const FormViewModelLibrary& library) {
    FormViewModelLibrary out(library.footerView.mode);
    out.sections.reserve(library.sections.size());
    for (const auto& section : library.sections)
        if (auto shown = shownSection(section)) out.sections.push_back(std::move(*shown));
    out.footerView = shownFooter(library.footerView);
    return out;
}

ViewModelConstructor::FilteredLibrary ViewModelConstructor::filterViewModelAndUpdateIndices(
    const FormViewModelLibrary& library) {
    FilteredLibrary out{filteredViewModel(library), {}};
    for (std::size_t s = 0; s < out.viewModelLibrary.sections.size(); ++s) {
        const auto& fields = out.viewModelLibrary.sections[s].fieldsInSection;
        for (std::size_t p = 0; p < fields.size(); ++p)
            if (fields[p].fieldType() != FieldType::notes)
                out.baseIndices.insert_or_assign(
                    fields[p].linkName(), ViewModelPosition::field(static_cast<int>(s), static_cast<int>(p)));
    }
    return out;
}

ViewModelConstructor::SubFormLibrary ViewModelConstructor::subFormViewModelLibrary(const std::vector<FieldPtr>& fields,
                                                                                   const FormatDetails& details) {
    SectionCutter cut;
    for (const auto& field : fields) {
        if (!field || field->fieldType() == FieldType::notes) continue;
        if (field->fieldType() == FieldType::section) {
            // The first section takes the fields before it as its leading rows.
            if (cut.current) {
                cut.closeCurrent();
                ++cut.section;
                cut.row = 0;
            }
            auto record = std::dynamic_pointer_cast<const SectionField>(field);
            cut.current = record ? record : std::make_shared<const SectionField>(field->base());
            cut.name(cut.current->linkName(), ViewModelPosition::section(cut.section));
            continue;
        }
        if (auto vm = viewModel(*field, details)) cut.add(std::move(vm));
    }
    if (cut.current) cut.closeCurrent();
    if (cut.sections.empty() && !cut.pending.empty()) cut.closeUntitled();

    FormFooterViewModel footer(FormUIMode::normal);
    footer.setButtons({defaultButton(viewModelText("ui.label.submit"), FormUIMode::normal)});
    return SubFormLibrary{FormViewModelLibrary(std::move(cut.sections), std::move(footer)), cut.takeIndex()};
}

}  // namespace plexora
