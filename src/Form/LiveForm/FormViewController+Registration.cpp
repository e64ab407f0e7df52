// Before the table shows a form, every cell class each field can name is
// registered under every identifier the field's view model can return: on
// the table on every device, and in the screen's cell pool on tablets. The
// notes cells are built ahead of time.

#include "Form/LiveForm/FormViewController.h"

#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/HeaderFooterViews/SectionHeaderView.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIDevice.h"

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

// Decides whether the pool and the tablet-only modern identifiers come into play. On a phone
// `register_` and `held` leave `m_dequeueManager` untouched, and `fillWebViewCell` stops before it
// reaches the pool.
bool isPad() {
    return UIKit::UIDevice::current().userInterfaceIdiom() == UIKit::UIUserInterfaceIdiom::pad;
}

// The name is a plain string looked up while the form is being registered, so a misspelt class
// name still compiles.
CellClass cellClass(const char* name) {
    return FieldCellClasses::named(name);
}

// The identifiers of the inline radio or check-box cell: one per column
// count the field can be shown with.
std::vector<std::string> inlineChoiceIdentifiers(const FieldViewModel& viewModel) {
    // A base of "f" with three allowed columns gives "f_1", "f_2" and "f_3". The suffix is part of
    // the identifier, so the table keeps a separate kind of cell for each column count.
    const std::string base = viewModel->nonReusableIdentifier();
    const auto* choice = viewModel.as<ChoiceViewModelProtocol>();
    // A view model without the choice protocol has no column count to ask for, so it gets the
    // one-column identifier alone.
    if (!choice) return {base + "_1"};
    std::vector<std::string> identifiers;
    // The count is asked for the regular mode whatever mode is on screen. The lower bound of 1
    // keeps "_1" in the list even when the field answers 0.
    for (int columns = 1; columns <= std::max(1, choice->allowedNumberOfColumns(FormViewMode::regular));
         ++columns)
        identifiers.push_back(base + "_" + std::to_string(columns));
    return identifiers;
}

// The URL cell's identifiers: single always; double or triple by how many of
// the title and link-name parts the field asks for.
std::vector<std::string> urlIdentifiers(const FieldViewModel& viewModel) {
    const std::string& base = viewModel->fieldBase.reusableIdentifier;
    // With a base of "u", a field asking for neither part gives "usingle"; asking for one adds
    // "udouble"; asking for both adds "utriple" but not "udouble".
    std::vector<std::string> identifiers{base + "single"};
    if (const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(viewModel.get())) {
        const bool title = link->isTitleFieldRequired();
        const bool linkName = link->isLinkNameFieldRequired();
        // On two bools `!=` is an exclusive or: exactly one of the parts is required.
        if (title != linkName) identifiers.push_back(base + "double");
        if (title && linkName) identifiers.push_back(base + "triple");
    }
    return identifiers;
}

// The classes of a media kind's cell in each state and mode.
struct MediaClasses {
    // Takes the native state in compact mode. A link image skips it, as its compact form is the
    // URL cell.
    const char* compactNative;
    // Takes the native state in regular mode, for link images too.
    const char* regularNative;
    // Takes the empty state in regular mode. The compact empty state has no field here because it
    // is `MediaPlaceHolderCell` for every kind.
    const char* regularEmpty;
};

// Holds just the classes that differ by kind; the image, fetching and corrupted states use the
// same classes for all five media kinds and are named directly in `registerClasses`. The pointers
// refer to string literals, so the struct can be copied and kept freely.
MediaClasses mediaClasses(FieldType kind) {
    switch (kind) {
        case FieldType::fileUpload:
            return {"MediaUnknownCell", "MediaModernFileUploadCell", "MediaModernPlaceHolderCell"};
        case FieldType::signature:
            return {"MediaImageCell", "MediaModernSignatureCell", "MediaPlaceHolderCell"};
        case FieldType::audio:
            return {"AudioCell", "AudioModernCell", "MediaPlaceHolderCell"};
        case FieldType::video:
            return {"VideoCell", "VideoModernCell", "MediaModernPlaceHolderCell"};
        // An image never shows a native value; should it, the image cells take it.
        default:
            return {"MediaImageCell", "MediaModernImageCell", "MediaModernPlaceHolderCell"};
    }
}

}  // namespace

// Fills the pool half of a registration and does nothing on a phone. The last argument is false
// here, while `held` passes true for the rich text and notes cells.
void FormViewController::register_(const std::optional<CellClass>& cellClass, const std::string& identifier) {
    if (isPad()) m_dequeueManager.register_(cellClass, identifier, false);
}

// Walks the sections and their fields, settles each field's kind, and registers the matching
// classes under one or more of its identifiers. Nothing is deduplicated: two fields that return
// the same identifier register it twice, so a class must fit every field that shares its
// identifier.
void FormViewController::registerClasses() {
    if (!m_presenter) return;
    const auto& table = tableView();
    const bool pad = isPad();
    // On the table and, on tablets, in the pool.
    auto both = [&](const CellClass& cls, const std::string& identifier) {
        // A class without a `make` passes on an empty factory; wrapped in the lambda it would look
        // usable and fail only once the table called it. `make` is captured by value because the
        // table keeps the factory after `cls`, often a temporary, is gone.
        table->registerCell(cls.make
                                ? UIKit::UITableView::CellFactory([make = cls.make](const std::string& id) {
                                      return make(UIKit::UITableViewCellStyle::default_, id);
                                  })
                                : UIKit::UITableView::CellFactory(),
                            identifier);
        // No tablet test is needed here, since `register_` makes it.
        register_(cls, identifier);
    };
    // For the rich text and notes cells, which go under the non-reusable identifier. It differs
    // from `both` in the true it hands to the pool.
    auto held = [&](const CellClass& cls, const std::string& identifier) {
        table->registerCell(
            [make = cls.make](const std::string& id) {
                return make(UIKit::UITableViewCellStyle::default_, id);
            },
            identifier);
        if (pad) m_dequeueManager.register_(cls, identifier, true);
    };

    for (const auto& section : m_presenter->dataSource()->baseViewModel().sections) {
        // The header view is registered for an enabled section alone, while the column cell below
        // is registered for every section.
        if (section.isFieldEnabled)
            table->registerHeaderFooter<SectionHeaderView>(section.fieldBase.reusableIdentifier);
        table->registerCell<SectionColumnViewCell>(SectionColumnViewCellHelper::nonReuseIdentifier(section));
        for (const auto& viewModel : section.fieldsInSection) {
            // Kept in a local because a custom lumo field replaces it below.
            FieldType kind = viewModel->fieldType();
            // A custom lumo field is registered as the type it is based on: with a base of
            // `singleLine` it takes the `SingleLineCell` branch. One that is not custom stays
            // `lumo` and gets `LumoCell`.
            if (const auto* lumo = viewModel.as<LumoViewModel>();
                lumo && kind == FieldType::lumo && lumo->isCustomLumoField)
                kind = lumo->baseFieldType;
            // `R` is the identifier most kinds register under. `N` serves rich text, notes, names
            // and addresses, and `M` the modern cells that are registered on tablets alone.
            const std::string& R = viewModel->fieldBase.reusableIdentifier;
            const std::string N = viewModel->nonReusableIdentifier();
            const std::string M = viewModel->modernReusableIdentifier();
            // Each branch has to cover every identifier its kind can be dequeued with. A kind that
            // reaches the default registers nothing.
            switch (kind) {
                case FieldType::singleLine:
                // A password field has a single-line view model; it is shown
                // by the single-line cell rather than by no cell at all.
                case FieldType::password:
                    both(cellClass("SingleLineCell"), R);
                    break;
                case FieldType::multiLine:
                    both(cellClass("MultiLineCell"), R);
                    break;
                case FieldType::email:
                    both(cellClass("EmailCell"), R);
                    break;
                case FieldType::richText:
                    held(cellClass("RichTextCell"), N);
                    break;
                case FieldType::number:
                    both(cellClass("NumberCell"), R);
                    break;
                case FieldType::decimal:
                    both(cellClass("DecimalCell"), R);
                    break;
                case FieldType::percentage:
                    both(cellClass("PercentageCell"), R);
                    break;
                case FieldType::currency:
                    both(cellClass("CurrencyCell"), R);
                    break;
                case FieldType::date:
                    both(cellClass("DateCell"), R);
                    break;
                case FieldType::dateTime:
                    both(cellClass("DateTimeCell"), R);
                    break;
                case FieldType::dropdown:
                case FieldType::usersSingleSelect:
                case FieldType::integration:
                    both(cellClass("DropDownCell"), R);
                    break;
                case FieldType::radio:
                    // The inline cells go under the suffixed identifiers and the full cell under
                    // `R`, so either presentation can be dequeued. Check boxes follow the same
                    // pattern.
                    for (const auto& identifier : inlineChoiceIdentifiers(viewModel))
                        both(cellClass("InlineRadioCell"), identifier);
                    both(cellClass("RadioCell"), R);
                    break;
                case FieldType::multiselect:
                case FieldType::usersMultiSelect:
                    both(cellClass("MultiSelectCell"), R);
                    break;
                case FieldType::checkbox:
                    for (const auto& identifier : inlineChoiceIdentifiers(viewModel))
                        both(cellClass("InlineCheckBoxCell"), identifier);
                    both(cellClass("CheckBoxCell"), R);
                    break;
                case FieldType::decisionBox:
                    both(cellClass("DecisionBoxCell"), R);
                    // The modern cell has an identifier of its own, so it stands beside the
                    // ordinary one instead of replacing it.
                    if (pad) both(cellClass("DecisionBoxModernCell"), M);
                    break;
                case FieldType::url:
                    for (const auto& identifier : urlIdentifiers(viewModel))
                        both(cellClass("UrlCell"), identifier);
                    break;
                case FieldType::image:
                case FieldType::fileUpload:
                case FieldType::signature:
                case FieldType::audio:
                case FieldType::video: {
                    // Checked before any identifier is built, because `id` below dereferences it.
                    const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
                    if (!media) {
                        // One odd field must not leave the rest of the form unregistered.
                        RIRavaRodidirov::printOnDebug(
                            "registerClasses: \"" + viewModel->linkName() +
                            "\" is a media field without a media view model; skipped");
                        // Leaves the switch and not the field loop, so registration goes on with
                        // the next field.
                        break;
                    }
                    const auto* image = viewModel.as<ImageViewModel>();
                    // A link image is shown by the URL cell in compact mode;
                    // its media identifiers of the regular mode are registered too.
                    const bool link = image && image->inputType() == 0;
                    if (link)
                        for (const auto& identifier : urlIdentifiers(viewModel))
                            both(cellClass("UrlCell"), identifier);
                    using State = MediaDataState;
                    const auto classes = mediaClasses(kind);
                    // Builds the identifier from the state, the media field and the mode, so each
                    // pair of state and mode is registered separately. A field that is not a link
                    // image goes through ten pairs, five in each mode; a link image goes through
                    // the five regular ones besides its URL identifiers.
                    auto id = [&](State state, FormViewMode mode) {
                        return reusableIdentifer(state, *media, mode);
                    };
                    // These four compact classes do not depend on the kind. The fifth compact
                    // state, native, does and follows further down.
                    if (!link) {
                        both(cellClass("MediaImageCell"), id(State::image, FormViewMode::compact));
                        both(cellClass("MediaPlaceHolderCell"), id(State::empty, FormViewMode::compact));
                        both(cellClass("MediaLoaderCell"), id(State::fetching, FormViewMode::compact));
                        both(cellClass("MediaUnknownCell"), id(State::corrupted, FormViewMode::compact));
                    }
                    both(cellClass("MediaModernImageCell"), id(State::image, FormViewMode::regular));
                    // The loader is the same class in both modes, under a different mode argument.
                    both(cellClass("MediaLoaderCell"), id(State::fetching, FormViewMode::regular));
                    both(cellClass("MediaModernUnknownCell"), id(State::corrupted, FormViewMode::regular));
                    if (!link)
                        both(cellClass(classes.compactNative), id(State::native, FormViewMode::compact));
                    // For audio this is `AudioModernCell`, and the empty state next to it takes
                    // `MediaPlaceHolderCell`; for video they are `VideoModernCell` and
                    // `MediaModernPlaceHolderCell`.
                    both(cellClass(classes.regularNative), id(State::native, FormViewMode::regular));
                    both(cellClass(classes.regularEmpty), id(State::empty, FormViewMode::regular));
                    break;
                }
                case FieldType::formula:
                    both(cellClass("FormulaCell"), R);
                    break;
                case FieldType::subForm:
                    // The modern sub-form cell is registered with the table directly, without
                    // `both`, so the pool gets no entry for it under `M`.
                    if (pad)
                        table->registerCell(
                            [make = cellClass("SubFormModernCell").make](const std::string& id) {
                                return make(UIKit::UITableViewCellStyle::default_, id);
                            },
                            M);
                    both(cellClass("SubFormCell"), R);
                    break;
                case FieldType::crm:
                    both(cellClass("CRMCell"), R);
                    break;
                case FieldType::notes:
                    // Has to come before `fillWebViewCell`, which on a tablet dequeues from the
                    // pool under this same identifier.
                    held(cellClass("NotesCell"), N);
                    fillWebViewCell(viewModel);
                    break;
                case FieldType::phoneNumber:
                    both(cellClass("PhoneCell"), R);
                    break;
                case FieldType::name:
                case FieldType::address:
                    // Names and addresses share the composite cells, and the ordinary one goes
                    // under `N` where most kinds use `R`.
                    if (pad) both(cellClass("CompositeModernCell"), M);
                    both(cellClass("CompositeCell"), N);
                    break;
                case FieldType::time:
                    both(cellClass("TimeCell"), R);
                    break;
                case FieldType::lumo:
                    both(cellClass("LumoCell"), R);
                    break;
                case FieldType::ar:
                    // A field marked `ar` whose view model is of another class registers no cell.
                    if (!viewModel.as<ARViewModel>()) break;
                    both(cellClass("ARCell"), R);
                    // The three AR cells share one base identifier and are told apart by suffix.
                    // Unlike the other modern cells, the "_modern" one is registered on phones as
                    // well.
                    both(cellClass("ARPlaceholderCell"), R + "_placeholder");
                    both(cellClass("ARModernCell"), R + "_modern");
                    break;
                default:
                    break;
            }
        }
    }
}

// Keeps one notes cell per link name in `m_webViewCells`, so a later registration reuses the built
// cell. In compact mode that kept cell is loaded with the field; in regular mode on a tablet the
// pool's cell is loaded instead.
void FormViewController::fillWebViewCell(const FieldViewModel& viewModel) {
    if (!m_presenter || !viewModel) return;
    const bool compact = viewMode() == FormViewMode::compact;
    const auto layoutType = m_presenter->layoutType();
    // The two protocols are tested separately, so a cell that has one of them still gets that
    // half. The delegate goes first so that it is in place while `reload` runs.
    auto configure = [&](UIKit::UITableViewCell& cell) {
        auto* model = dynamic_cast<DefaultModelProtocol*>(&cell);
        auto* reloadable = dynamic_cast<ReloadProtocol*>(&cell);
        if (model) model->setDelegate(std::static_pointer_cast<FormCellDelegate>(m_presenter));
        if (reloadable) reloadable->reload(viewModel, layoutType, MaskType::none);
    };
    const std::string& linkName = viewModel->linkName();
    const std::string identifier = viewModel->nonReusableIdentifier();
    auto found = m_webViewCells.find(linkName);
    // Nothing is kept for this link name yet, so a cell is built. Other kinds of field never add
    // an entry here.
    if (viewModel->fieldType() == FieldType::notes && found == m_webViewCells.end()) {
        auto cell = cellClass("NotesCell").make(UIKit::UITableViewCellStyle::default_, identifier);
        if (compact && cell) configure(*cell);
        // A failed build is not stored, so the next call tries again instead of finding a null
        // entry.
        if (cell) m_webViewCells[linkName] = cell;
    } else if (found != m_webViewCells.end() && found->second) {
        // The kept cell may carry an earlier state of the field, so it is loaded again from the
        // view model passed in.
        if (compact) configure(*found->second);
        m_webViewCells[linkName] = found->second;
    }
    // From here on the code concerns the pool, which a phone does not fill.
    if (!isPad()) return;
    auto pooled = m_dequeueManager.dequeueReusableCell(identifier);
    if (!pooled) return;
    if (dynamic_cast<DefaultModelProtocol*>(pooled.get()) == nullptr) return;
    // In compact mode the pooled cell goes back unloaded, since the kept cell has already been
    // loaded above.
    if (!compact) configure(*pooled);
    // The cell was taken out of the pool to be loaded, so it is put back under the same identifier
    // for the table to find.
    m_dequeueManager.queueReusableCell(pooled, identifier);
}

}  // namespace plexora
