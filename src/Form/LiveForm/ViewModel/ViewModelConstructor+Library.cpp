// The complete library of a form, its displayed form and the template
// library of a sub-form's fields.

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FieldKinds.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// The shown form of a section: its fields as they are from `first` on (the
// first that hides something, the count when none does) left out where
// `rows`, each field's row in it, says -1. When it hides nothing the rows are
// dropped: the section is shown as it is, the same list.
std::optional<SectionFieldViewModel> shownSectionOf(const SectionFieldViewModel& section, std::size_t first,
                                                    std::vector<int>& rows) {
    if (section.isHidden) {
        rows.clear();
        return std::nullopt;
    }
    std::optional<SectionFieldViewModel> shown(std::in_place, section);
    const FieldViewModels& viewModels = section.fieldsInSection;
    if (first >= viewModels.size()) {
        rows.clear();
        return shown;
    }
    FieldViewModels kept;
    kept.reserve(viewModels.size());
    kept.insert(kept.end(), viewModels.begin(), viewModels.begin() + std::ptrdiff_t(first));
    for (std::size_t i = first; i < viewModels.size(); ++i)
        if (rows[i] >= 0) kept.push_back(filtered(viewModels[i]));
    shown->setFieldsInSection(std::move(kept));
    return shown;
}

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
    // With `showing`, the row each pending field is shown at (-1 when
    // hidden) and the first that hides something (itself or a sub-field),
    // noted as it is added while its record is in cache; by complete
    // section, those rows (BaseLibrary::shownRows).
    std::vector<int> pendingRows;
    int pendingShown = 0;
    std::size_t pendingFirstHiding = std::size_t(-1);
    std::vector<std::vector<int>> shownRows;
    std::shared_ptr<const SectionField> current;
    int section = 0;
    int row = 0;

    void closeCurrent() {
        const std::size_t count = pending.size();
        sections.emplace_back(*current, std::move(pending));
        restart(count);
        if (deferIndex) deferred.addSection(current, sections.back().sharedFields());
        closed();
    }
    void closeUntitled() {
        const std::size_t count = pending.size();
        sections.emplace_back(SectionFieldViewModel::generateLinkName(), std::move(pending));
        restart(count);
        if (deferIndex) deferred.addSection(nullptr, sections.back().sharedFields());
        closed();
    }
    // The next section is taken to be about as long as the last: a long
    // form's sections grew their lists from nothing, one doubling at a time.
    void restart(std::size_t lastCount) {
        pending = FieldViewModels();
        pending.reserve(lastCount);
    }
    void closed() {
        if (!showing) return;
        shownRows.push_back(std::move(pendingRows));
        if (auto made = shownSectionOf(sections.back(), pendingFirstHiding, shownRows.back()))
            shown.push_back(std::move(*made));
        pendingRows = std::vector<int>();
        pendingRows.reserve(sections.back().fieldsInSection.size());
        pendingShown = 0;
        pendingFirstHiding = std::size_t(-1);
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
        if (!deferIndex) name(vm.linkName(), ViewModelPosition::field(section, row));
        if (showing) {
            const bool hidden = !vm || vm.isHidden();
            // Past the first field that hides something, only whole fields left out count.
            if (pendingFirstHiding > pendingRows.size() && (hidden || hidesSubFields(vm)))
                pendingFirstHiding = pendingRows.size();
            pendingRows.push_back(hidden ? -1 : pendingShown++);
        }
        pending.push_back(std::move(vm));
        ++row;
    }
};

// Where a section first shows less than it holds: a hidden field, or a
// composite field with a hidden part; the count when it hides nothing. Most
// sections hide nothing and are shown as they are, without dealing their
// fields and columns again.
std::size_t firstHiding(const FieldViewModels& viewModels) {
    for (std::size_t i = 0; i < viewModels.size(); ++i) {
        const auto& vm = viewModels[i];
        if (!vm || vm.isHidden() || hidesSubFields(vm)) return i;
    }
    return viewModels.size();
}

// Whether a field makes a view model depends on its kind and its type alone:
// a form holds many fields of few types, so one pass keeps the answers.
class MakesByType {
public:
    bool operator()(const FieldProtocol& field, FieldType kind) {
        const std::type_info* type = &typeid(field);
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(type) ^ static_cast<std::uint64_t>(kind);
        Entry& entry = m_entries[(key * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits)];
        if (entry.type != type || entry.kind != kind)
            entry = {type, kind, ViewModelConstructor::makesViewModel(field)};
        return entry.makes;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        FieldType kind = FieldType::unknown;
        bool makes = false;
    };
    static constexpr int kSlotBits = 7;
    std::array<Entry, std::size_t(1) << kSlotBits> m_entries{};
};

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
    std::optional<SectionFieldViewModel> shown(std::in_place, section);
    const FieldViewModels& viewModels = section.fieldsInSection;
    const std::size_t first = firstHiding(viewModels);
    if (first == viewModels.size()) return shown;
    // The fields before the first that hides something are shown as they are.
    FieldViewModels kept;
    kept.reserve(viewModels.size());
    kept.insert(kept.end(), viewModels.begin(), viewModels.begin() + std::ptrdiff_t(first));
    for (std::size_t i = first; i < viewModels.size(); ++i)
        if (const auto& vm = viewModels[i]; vm && !vm.isHidden()) kept.push_back(filtered(vm));
    shown->setFieldsInSection(std::move(kept));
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
    return mayScanOrCaptureOnLoad(field, field.fieldType());
}

bool ViewModelConstructor::mayScanOrCaptureOnLoad(const FieldProtocol& field, FieldType type) {
    using Type = FieldType;
    // The kinds whose core fields carry input settings, with images and
    // urls; the others skip the casts.
    static constexpr std::uint64_t withInput = [] {
        std::uint64_t mask = 0;
        for (Type kind : {Type::singleLine, Type::email, Type::password, Type::number, Type::decimal,
                          Type::percentage, Type::currency, Type::multiLine, Type::richText,
                          Type::phoneNumber, Type::name, Type::address, Type::ar, Type::image, Type::url})
            mask |= std::uint64_t(1) << position(kind);
        return mask;
    }();
    static_assert(fieldTypeCount <= 64);
    if (!(withInput >> position(type) & 1)) return false;
    const bool image = type == Type::image, url = type == Type::url;
    if (field.isDisabled() || field.isReadOnly()) return false;
    if (image) {
        auto imageField = Base::rememberedCast<const ImageField>(&field);
        return imageField && imageField->cameraProperties.captureOnLoad;
    }
    if (url) {
        auto urlField = Base::rememberedCast<const UrlField>(&field);
        return urlField && urlField->inputProperties.scanOnLoad;
    }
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
    std::vector<ViewModelPosition::Field> media;
    MakesByType makes;
    const auto& fields = form.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The decode's field records have left the cache by now: the one
        // after next is asked for while this one's handle is made.
        if (i + 2 < fields.size()) __builtin_prefetch(fields[i + 2].get());
        const auto& field = fields[i];
        if (!field) continue;
        const FieldType kind = field->fieldType();
        if (kind == FieldType::section) {
            auto record = std::dynamic_pointer_cast<const SectionField>(field);
            // A kind-27 field of another type is taken as a plain section record.
            cut.open(record ? record : std::make_shared<const SectionField>(field->base()));
            continue;
        }
        // A sub-form's section is untitled; its own name keeps two such sections apart.
        if (kind == FieldType::subForm) {
            RIRavaRodidirov::FieldBase untitled;
            untitled.linkName = SectionFieldViewModel::generateLinkName();
            cut.open(std::make_shared<const SectionField>(std::move(untitled)));
        }
        if (!makes(*field, kind)) continue;
        if (!scansOrCaptures) scansOrCaptures = mayScanOrCaptureOnLoad(*field, kind);
        if (isMediaKind(kind)) media.push_back(ViewModelPosition::Field{cut.section, cut.row});
        cut.add(kind == FieldType::notes ? viewModel(*field, *details)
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
                       std::move(cut.deferred),
                       std::move(shown),
                       scansOrCaptures,
                       std::move(media),
                       std::move(cut.shownRows)};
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
