// Every cell class a field can name, under every identifier its view model
// can return: the form table and the row editor's table register the same.

#include "Form/Cells/FieldCellRegistration.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UITableView.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

CellClass registeredCellClass(const char* name) {
    return FieldCellClasses::named(name);
}

// The identifiers of the inline radio or check-box cell: one per column
// count the field can be shown with.
std::vector<std::string> inlineChoiceIdentifiers(const FieldViewModel& viewModel) {
    const std::string base = viewModel->nonReusableIdentifier();
    const auto* choice = viewModel.as<ChoiceViewModelProtocol>();
    if (!choice) return {base + "_1"};
    std::vector<std::string> identifiers;
    for (int columns = 1; columns <= std::max(1, choice->allowedNumberOfColumns(FormViewMode::regular));
         ++columns)
        identifiers.push_back(base + "_" + std::to_string(columns));
    return identifiers;
}

// The URL cell's identifiers: single always; double or triple by how many of
// the title and link-name parts the field asks for.
std::vector<std::string> urlIdentifiers(const FieldViewModel& viewModel) {
    const std::string& base = viewModel->fieldBase.reusableIdentifier;
    std::vector<std::string> identifiers{base + "single"};
    if (const auto* link = viewModel.as<LinkFieldViewProtocol>()) {
        const bool title = link->isTitleFieldRequired();
        const bool linkName = link->isLinkNameFieldRequired();
        if (title != linkName) identifiers.push_back(base + "double");
        if (title && linkName) identifiers.push_back(base + "triple");
    }
    return identifiers;
}

// The classes of a media kind's cell in each state and mode.
struct MediaClasses {
    const char* compactNative;
    const char* regularNative;
    const char* regularEmpty;
};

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

void forEachFieldCellRegistration(const FieldViewModel& viewModel, bool pad,
                                  FieldCellRegistrationSink& sink) {
    using Scope = FieldCellRegistration::Scope;
    auto add = [&](Scope scope, const char* className, const std::string& identifier) {
        sink.add(scope, className, identifier);
    };
    FieldType kind = viewModel->fieldType();
    if (kind == FieldType::lumo) {
        if (const auto* lumo = viewModel.as<LumoViewModel>(); lumo && lumo->isCustomLumoField)
            kind = lumo->baseFieldType;
    }
    const std::string& R = viewModel->fieldBase.reusableIdentifier;
    // Made only by the kinds that name them.
    auto N = [&] { return viewModel->nonReusableIdentifier(); };
    auto M = [&] { return viewModel->modernReusableIdentifier(); };
    switch (kind) {
        case FieldType::singleLine:
        // A password field has a single-line view model; it is shown
        // by the single-line cell rather than by no cell at all.
        case FieldType::password:
            add(Scope::shared, "SingleLineCell", R);
            break;
        case FieldType::multiLine:
            add(Scope::shared, "MultiLineCell", R);
            break;
        case FieldType::email:
            add(Scope::shared, "EmailCell", R);
            break;
        case FieldType::richText:
            add(Scope::perField, "RichTextCell", N());
            break;
        case FieldType::number:
            add(Scope::shared, "NumberCell", R);
            break;
        case FieldType::decimal:
            add(Scope::shared, "DecimalCell", R);
            break;
        case FieldType::percentage:
            add(Scope::shared, "PercentageCell", R);
            break;
        case FieldType::currency:
            add(Scope::shared, "CurrencyCell", R);
            break;
        case FieldType::date:
            add(Scope::shared, "DateCell", R);
            break;
        case FieldType::dateTime:
            add(Scope::shared, "DateTimeCell", R);
            break;
        case FieldType::dropdown:
        case FieldType::usersSingleSelect:
        case FieldType::integration:
            add(Scope::shared, "DropDownCell", R);
            break;
        case FieldType::radio:
            for (const auto& identifier : inlineChoiceIdentifiers(viewModel))
                add(Scope::shared, "InlineRadioCell", identifier);
            add(Scope::shared, "RadioCell", R);
            break;
        case FieldType::multiselect:
        case FieldType::usersMultiSelect:
            add(Scope::shared, "MultiSelectCell", R);
            break;
        case FieldType::checkbox:
            for (const auto& identifier : inlineChoiceIdentifiers(viewModel))
                add(Scope::shared, "InlineCheckBoxCell", identifier);
            add(Scope::shared, "CheckBoxCell", R);
            break;
        case FieldType::decisionBox:
            add(Scope::shared, "DecisionBoxCell", R);
            if (pad) add(Scope::shared, "DecisionBoxModernCell", M());
            break;
        case FieldType::url:
            for (const auto& identifier : urlIdentifiers(viewModel))
                add(Scope::shared, "UrlCell", identifier);
            break;
        case FieldType::image:
        case FieldType::fileUpload:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video: {
            const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
            if (!media) {
                // One odd field must not leave the rest of the form unregistered.
                RIRavaRodidirov::printOnDebug("registerClasses: \"" + viewModel->linkName() +
                                              "\" is a media field without a media view model; skipped");
                break;
            }
            const auto* image = viewModel.as<ImageViewModel>();
            // A link image is shown by the URL cell in compact mode;
            // its media identifiers of the regular mode are registered too.
            const bool link = image && image->inputType() == 0;
            if (link)
                for (const auto& identifier : urlIdentifiers(viewModel))
                    add(Scope::shared, "UrlCell", identifier);
            using State = MediaDataState;
            const auto classes = mediaClasses(kind);
            // One buffer for every state's identifier: each is taken before the next is written.
            std::string identifier;
            auto id = [&](State state, FormViewMode mode) -> const std::string& {
                writeReusableIdentifer(identifier, state, *media, mode);
                return identifier;
            };
            if (!link) {
                add(Scope::shared, "MediaImageCell", id(State::image, FormViewMode::compact));
                add(Scope::shared, "MediaPlaceHolderCell", id(State::empty, FormViewMode::compact));
                add(Scope::shared, "MediaLoaderCell", id(State::fetching, FormViewMode::compact));
                add(Scope::shared, "MediaUnknownCell", id(State::corrupted, FormViewMode::compact));
            }
            add(Scope::shared, "MediaModernImageCell", id(State::image, FormViewMode::regular));
            add(Scope::shared, "MediaLoaderCell", id(State::fetching, FormViewMode::regular));
            add(Scope::shared, "MediaModernUnknownCell", id(State::corrupted, FormViewMode::regular));
            if (!link) add(Scope::shared, classes.compactNative, id(State::native, FormViewMode::compact));
            add(Scope::shared, classes.regularNative, id(State::native, FormViewMode::regular));
            add(Scope::shared, classes.regularEmpty, id(State::empty, FormViewMode::regular));
            break;
        }
        case FieldType::formula:
            add(Scope::shared, "FormulaCell", R);
            break;
        case FieldType::subForm:
            if (pad) add(Scope::tableOnly, "SubFormModernCell", M());
            add(Scope::shared, "SubFormCell", R);
            break;
        case FieldType::crm:
            add(Scope::shared, "CRMCell", R);
            break;
        case FieldType::notes:
            add(Scope::perField, "NotesCell", N());
            break;
        case FieldType::phoneNumber:
            add(Scope::shared, "PhoneCell", R);
            break;
        case FieldType::name:
        case FieldType::address:
            if (pad) add(Scope::shared, "CompositeModernCell", M());
            add(Scope::shared, "CompositeCell", N());
            break;
        case FieldType::time:
            add(Scope::shared, "TimeCell", R);
            break;
        case FieldType::lumo:
            add(Scope::shared, "LumoCell", R);
            break;
        case FieldType::ar:
            if (!viewModel.as<ARViewModel>()) break;
            add(Scope::shared, "ARCell", R);
            add(Scope::shared, "ARPlaceholderCell", R + "_placeholder");
            add(Scope::shared, "ARModernCell", R + "_modern");
            break;
        default:
            break;
    }
}

std::vector<FieldCellRegistration> fieldCellRegistrations(const FieldViewModel& viewModel, bool pad) {
    struct Collect final : FieldCellRegistrationSink {
        std::vector<FieldCellRegistration> out;
        void add(FieldCellRegistration::Scope scope, const char* className,
                 const std::string& identifier) override {
            out.push_back({registeredCellClass(className), identifier, scope});
        }
    } collect;
    forEachFieldCellRegistration(viewModel, pad, collect);
    return std::move(collect.out);
}

void registerFieldCell(UIKit::UITableView& table, const FieldCellRegistration& registration) {
    registerFieldCell(table, registration.cellClass, registration.identifier);
}

void registerFieldCell(UIKit::UITableView& table, const CellClass& cellClass, const std::string& identifier) {
    const auto& make = cellClass.make;
    // A class made by a plain function is held by it alone: a form registers
    // hundreds of identifiers.
    if (const auto* function = make.target<CellClass::MakeFunction>()) {
        const CellClass::MakeFunction made = *function;
        table.registerCell(
            [made](const std::string& reuseIdentifier) {
                return made(UIKit::UITableViewCellStyle::default_, reuseIdentifier);
            },
            identifier);
        return;
    }
    table.registerCell(make ? UIKit::UITableView::CellFactory([make](const std::string& reuseIdentifier) {
                           return make(UIKit::UITableViewCellStyle::default_, reuseIdentifier);
                       })
                            : UIKit::UITableView::CellFactory(),
                       identifier);
}

}  // namespace plexora
