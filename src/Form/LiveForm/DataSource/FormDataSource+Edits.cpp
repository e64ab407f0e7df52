/*
 * Applies typed and picked values to text, composite, link, phone, decision, web and address view
 * models. Each method fetches the view model by path, compares, edits its handle, stores it and
 * returns the shown position. Where the options ask for it, a method also reports whether the
 * workflow should run; for this the value at the last run is kept as the initial value and moved
 * forward when a run is reported. An empty result means that nothing was stored.
 */
#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>
#include <cmath>

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// Compares the whole text exactly; a scanned text that merely contains the field's value does not
// highlight it.
bool highlightedBy(const AccessoryContentProtocol& vm, const std::string& text) {
    const auto& offers = vm.cardScannerAccessoryContents();
    return std::any_of(offers.begin(), offers.end(), [&](const KeyboardAccessoryContent& c) { return c.text == text; });
}

}  // namespace

// The quick route for a plain keystroke: no error check, no workflow run and no row path. The view
// model is taken by value so that this function can let go of its own reference.
FormDataSource::EditResult FormDataSource::typedTextChanges(const rr::FieldAccessPath& path,
                                                            FieldViewModel vm, std::string_view text) {
    // The copy shares the text with the view model it replaces; once that
    // one is let go, the text is the copy's alone and takes the keystroke in
    // place.
    FieldViewModel changed = vm;
    auto* typed = changed.mutateAs<TextValueViewModel>();
    // Stored before the text is edited. The edit below then reaches the stored view model through
    // the shared storage, so the order of these steps must stay.
    setViewModel(path, changed);
    vm = FieldViewModel();
    typed->editFieldValue(text);
    // A shown copy of its own would still hold the text before.
    if (const auto shown = shownPosition(path)) {
        // If the filtered library holds a view model with storage of its own, the in-place edit
        // did not reach it, and the edited one is stored again.
        const FieldViewModel* held = m_filteredViewModelLibrary.viewModel(shown->pointer);
        if (!held || !held->sharesStorageWith(changed)) setViewModel(path, changed);
    }
    return {shownPosition(path), false};
}

// An absent value is treated as empty text. The quick route is taken first, then the full change
// with its checks, and last the case where the text is the same but a run is still due.
FormDataSource::EditResult FormDataSource::updateTextChanges(const rr::FieldAccessPath& path,
                                                             std::optional<std::string_view> fieldValue,
                                                             FormEditOptions options) {
    // Read in place: a long note is not copied for the comparison.
    const std::string_view text = fieldValue.value_or(std::string_view());
    FieldViewModel vm = getViewModel(path);
    if (!vm) return {};
    // A keystroke in a text changes the value alone.
    if (const auto* plain = vm.as<TextValueViewModel>();
        plain && !options.makeOnUserInputChanges && !path.isRowPath() && plain->fieldValue() != text)
        return typedTextChanges(path, std::move(vm), text);
    // Returns an empty handle when there is nothing to change; the given view model is not edited.
    FieldViewModel changed = textChanges(vm, std::string(text), options.makeErrorChanges);
    if (changed) {
        bool run = false;
        if (options.makeOnUserInputChanges && changed.as<OnUserInputChangeProtocol>()) {
            auto& input = dynamic_cast<OnUserInputChangeProtocol&>(changed.mutate());
            // Asked before setInitialValue, because that call moves the value against which the
            // answer is judged.
            run = input.shouldExecuteOnUserInput();
            input.setInitialValue(std::string(text));
        }
        setViewModel(path, changed);
        return {shownPosition(path), run};
    }
    // Unchanged text, but the workflow has not yet run for it.
    auto input = vm.as<OnUserInputChangeProtocol>();
    // Example: "abc" is typed without the run option and stored. When the same "abc" then comes in
    // with the option, the text has not changed, but the workflow has not seen it, so the call
    // reports a run.
    if (!options.makeOnUserInputChanges || !input || !input->shouldExecuteOnUserInput()) return {};
    dynamic_cast<OnUserInputChangeProtocol&>(vm.mutate()).setInitialValue(std::string(text));
    setViewModel(path, vm);
    return {shownPosition(path), true};
}

// Edits one sub-field, either of a composite or of a URL or image link. Any other path kind, or an
// unknown sub-field name, gives an empty result.
FormDataSource::EditResult FormDataSource::updateCompositeChanges(const rr::FieldAccessPath& path,
                                                                  const CompositeValue& fieldValue,
                                                                  FormEditOptions options) {
    FieldViewModel vm = getViewModel(path);
    if (!vm || path.kind() != rr::FieldAccessPath::Kind::subField) return {};
    const std::string& subLinkName = path.subFieldLinkName();
    // The value is either a text or a choice. A choice sent to a text sub-field reads as empty
    // text, and a text sent to a choice sub-field as no choice.
    const std::string* textValue = std::get_if<std::string>(&fieldValue);
    std::string text = textValue ? *textValue : std::string();
    bool changed = false;
    bool run = false;

    if (auto composite = vm.as<CompositeFieldViewProtocol>()) {
        auto index = composite->getSubView(subLinkName);
        if (!index) return {};
        // The sub-field is edited as a copy and takes effect only when it is put back at its index
        // below.
        SubFieldViewModel sub = composite->subFieldViewModels()[*index];
        auto* editable = vm.mutateAs<CompositeFieldViewProtocol>();
        if (auto* textSub = std::get_if<TextSubFieldViewModel>(&sub)) {
            if (textSub->fieldValue != text) {
                textSub->fieldValue = text;
                changed = true;
            }
            // Tested apart from the change: with an initial value of "10" and "12" already stored,
            // sending "12" again changes nothing but still reports a run and moves the initial
            // value to "12".
            if (options.makeOnUserInputChanges && textSub->initialValue != textSub->fieldValue) {
                textSub->initialValue = text;
                run = true;
            }
            if (!changed && !run) return {};
        } else {
            auto& choiceSub = std::get<ChoiceSubFieldViewModel>(sub);
            const rr::Choice* choice = std::get_if<rr::Choice>(&fieldValue);
            std::optional<rr::Choice> picked = choice ? std::optional<rr::Choice>(*choice) : std::nullopt;
            if (picked != choiceSub.fieldValue.selectedChoice) {
                choiceSub.fieldValue.selectedChoice = picked;
                changed = true;
                // The question comes before the initial value is overwritten; afterwards both
                // values would be equal.
                if (options.makeOnUserInputChanges && shouldExecuteOnUserInput(choiceSub)) {
                    choiceSub.initialValue = choiceSub.fieldValue;
                    run = true;
                }
            }
            // With the run option on, an unchanged choice is still stored and its position
            // returned, though no run is reported.
            if (!changed && !options.makeOnUserInputChanges) return {};
        }
        editable->setSubFieldViewModel(*index, std::move(sub));
        setViewModel(path, vm);
        return {shownPosition(path), run};
    }

    if (!vm.as<URLViewModel>() && !vm.as<ImageViewModel>()) return {};
    // The pointer leads into this handle's own editable view model, so edits through it are kept
    // once the handle is stored at the end.
    auto* link = dynamic_cast<LinkFieldViewProtocol*>(&vm.mutate());
    TextSubFieldViewModel* edited = nullptr;
    for (TextSubFieldViewModel* candidate : {&link->urlSubField(), &link->titleSubField(), &link->linkNameSubField()})
        if (candidate->linkName == subLinkName) {
            edited = candidate;
            break;
        }
    if (!edited) return {};
    bool isURL = edited == &link->urlSubField();
    if (edited->fieldValue != text) {
        edited->fieldValue = text;
        changed = true;
        // An image's source path follows its URL sub-field; editing the title or link name leaves
        // the path alone. Empty text removes the path.
        if (auto image = vm.mutateAs<ImageViewModel>(); image && isURL) {
            image->setSourcePath(text.empty() ? std::nullopt : std::optional<std::string>(text));
            // The new address is fetched once the workflow has run.
            if (options.makeOnUserInputChanges)
                image->dataState = text.empty() ? MediaDataState::empty : MediaDataState::fetching;
        }
    }
    // Whether title and link name are shown depends on the URL, so this runs only for that
    // sub-field and after its text is set. Both answers are taken before either flag is written.
    if (isURL && options.makeVisibilityChanges) {
        bool showLinkName = link->shouldShowLinkNameField();
        bool showTitle = link->shouldShowTitleField();
        link->linkNameSubField().shouldShow = showLinkName;
        link->linkNameSubField().isHidden = !showLinkName;
        link->titleSubField().shouldShow = showTitle;
        link->titleSubField().isHidden = !showTitle;
        // Counts as a change even if the flags came out the same, so the caller gets a position to
        // refresh.
        changed = true;
    }
    if (options.makeOnUserInputChanges && edited->initialValue != edited->fieldValue) {
        edited->initialValue = text;
        run = true;
    }
    if (!changed && !run) return {};
    // Judged from the final URL text. An image has no such highlight and skips this.
    if (auto url = vm.mutateAs<URLViewModel>()) url->fieldBase.isHighLighted = highlightedBy(*url, url->urlSubField().fieldValue);
    setViewModel(path, vm);
    return {shownPosition(path), run};
}

// Expects a phone view model; pickCallingCode edits it in place and reports separately whether
// something changed and whether the workflow should run. Either one is enough to store it.
FormDataSource::EditResult FormDataSource::updatePhoneNumberChanges(const rr::FieldAccessPath& path,
                                                                    const rr::Choice& countryCode,
                                                                    FormEditOptions options) {
    FieldViewModel vm = getViewModel(path);
    if (!vm.as<PhoneNumberViewModel>()) return {};
    const auto pick =
        pickCallingCode(*vm.mutateAs<PhoneNumberViewModel>(), countryCode, options.makeOnUserInputChanges);
    if (!pick.changed && !pick.runsOnUserInput) return {};
    setViewModel(path, vm);
    return {shownPosition(path), pick.runsOnUserInput};
}

// Returns the shown position even when the value is the same; the store is skipped in that case.
FormDataSource::Position FormDataSource::updateDecisionChanges(const rr::FieldAccessPath& path, bool fieldValue) {
    FieldViewModel vm = getViewModel(path);
    if (!vm) return std::nullopt;
    if (auto decision = vm.as<DecisionBoxViewModel>(); decision && decision->fieldValue != fieldValue) {
        vm.mutateAs<DecisionBoxViewModel>()->fieldValue = fieldValue;
        setViewModel(path, vm);
    }
    return shownPosition(path);
}

// Stores the measured height for notes and rich text only. Other kinds are left alone, yet their
// position is still returned.
FormDataSource::Position FormDataSource::updateWebViewChanges(const rr::FieldAccessPath& path, double height) {
    FieldViewModel vm = getViewModel(path);
    if (!vm) return std::nullopt;
    // NaN never equals itself, so it always counts as a change.
    if (auto notes = vm.as<NotesViewModel>(); notes && !(notes->webViewHeight == height)) {
        vm.mutateAs<NotesViewModel>()->webViewHeight = height;
        setViewModel(path, vm);
    } else if (auto rich = vm.as<RichTextViewModel>(); rich && !(rich->webViewHeight == height)) {
        vm.mutateAs<RichTextViewModel>()->webViewHeight = height;
        setViewModel(path, vm);
    }
    return shownPosition(path);
}

FormDataSource::Position FormDataSource::updateLocation(double latitude, double longitude,
                                                        const rr::FieldAccessPath& path) {
    // Coordinates belong to the address as a whole, so a path to one of its sub-fields is reduced
    // to the field before the lookup.
    auto fieldPath = rr::FieldAccessPath::field(path.fieldLinkName());
    FieldViewModel vm = getViewModel(fieldPath);
    auto address = vm.as<AddressViewModel>();
    if (!address) return std::nullopt;
    // Skipped only when both coordinates are exactly equal; a difference in one is enough to store
    // both.
    if (address->latitude() == latitude && address->longitude() == longitude) return std::nullopt;
    auto* editable = vm.mutateAs<AddressViewModel>();
    editable->setLatitude(latitude);
    editable->setLongitude(longitude);
    setViewModel(fieldPath, vm);
    return shownPosition(path);
}

}  // namespace plexora
