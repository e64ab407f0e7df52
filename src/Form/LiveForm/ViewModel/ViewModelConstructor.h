#pragma once
// Builds what a form screen shows from the core form: the view model of each
// field kind (six kinds have none: auto number, external link, section, pick
// list, new radio, unknown), the complete library of a form with its
// link-name index, the displayed library without what is hidden, the template
// library of a sub-form's fields and the library of one sub-form row. Every
// operation is a pure function of its arguments.

#include <memory>
#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormCardScannerManager.h"
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"

namespace RIRavaRodidirov {
class Form;
class FieldProtocol;
using FieldPtr = std::shared_ptr<const FieldProtocol>;
}

namespace plexora {

struct SubFormRecordViewModel;

struct ViewModelConstructor {
    static FieldViewModel viewModel(const RIRavaRodidirov::FieldProtocol& field,
                                    const FormatDetails& formatDetails);
    // Whether viewModel makes one for the field (its kind has one and the
    // field is of its kind's type), making nothing.
    static bool makesViewModel(const RIRavaRodidirov::FieldProtocol& field);

    struct BaseLibrary {
        FormViewModelLibrary baseViewModel;
        DeferredLinkNameIndex baseIndices;
        // What filteredViewModel(baseViewModel) gives, made in the same pass.
        FormViewModelLibrary shownViewModel;
        // Whether some field's core field asks to be scanned or captured on
        // load: when none does, no view model need be read for it.
        bool scansOrCapturesOnLoad = false;
        // Where the media fields are in baseViewModel, in its order: only
        // they may fetch a file on load.
        std::vector<ViewModelPosition::Field> mediaFields;
        // By section of baseViewModel, the row each of its fields has in its
        // shown section (-1 when hidden); empty where the section is hidden
        // or shows every field as it is.
        std::vector<std::vector<int>> shownRows;
    };
    // Whether a field not made yet may be scanned or captured on load: its
    // view model is made and asked only then.
    static bool mayScanOrCaptureOnLoad(const RIRavaRodidirov::FieldProtocol& field);
    // The same with the field's kind read already.
    static bool mayScanOrCaptureOnLoad(const RIRavaRodidirov::FieldProtocol& field,
                                       RIRavaRodidirov::FieldType kind);
    // Every field and section of the form, hidden ones included, with the
    // footer (and its default submit or update button) and the index; beside
    // it the displayed library. A card scan's results are taken but not
    // read: fields that offer scanned values start with none.
    static BaseLibrary baseViewModelWithBaseIndices(
        const RIRavaRodidirov::Form& form, FormUIMode mode,
        const std::optional<FormCardScannerManager::CardScanResults>& cardScannerResults = std::nullopt);
    // The form's date and time conventions as its view models take them.
    static FormatDetails formatDetails(const RIRavaRodidirov::Form& form);

    // Hidden sections, fields, sub-fields and buttons left out.
    static FormViewModelLibrary filteredViewModel(const FormViewModelLibrary& library);
    struct FilteredLibrary {
        FormViewModelLibrary viewModelLibrary;
        LinkNameIndex baseIndices;  // fields only; notes fields have no entry
    };
    static FilteredLibrary filterViewModelAndUpdateIndices(const FormViewModelLibrary& library);
    // What the displayed library holds of a section: nothing when it is
    // hidden, else the section without its hidden fields and sub-fields.
    static std::optional<SectionFieldViewModel> shownSection(const SectionFieldViewModel& section);
    // The footer without its hidden buttons.
    static FormFooterViewModel shownFooter(const FormFooterViewModel& footer);

    struct SubFormLibrary {
        FormViewModelLibrary base;
        LinkNameIndex baseIndices;
    };
    // The template of a sub-form's rows, with a one-button footer.
    static SubFormLibrary subFormViewModelLibrary(const std::vector<RIRavaRodidirov::FieldPtr>& fields,
                                                  const FormatDetails& formatDetails);
    // The template filled with one row's values and per-field state; same
    // sections, rows, columns and footer, so the index stays valid.
    static FormViewModelLibrary subFormViewModelLibrary(const FormViewModelLibrary& viewModelLibrary,
                                                        const LinkNameIndex& baseIndices,
                                                        const SubFormRecordViewModel& record);
};

}  // namespace plexora
