// The form as the field editor's host: its fields sit at the top level, the
// data source and the table hold what is shown, the engine what is submitted;
// writing a value runs its on-user-input work and its rules. The editor is
// the delegate of the cells, the managers and the pickers.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include "UIKit/UIView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// An absent text and an empty one make the same edit: nullopt becomes TextFieldValue{""}, so the
// engine is given an empty value and not a missing one.
FormEditValue formTextEdit(const rr::FieldAccessPath& path, const std::optional<std::string>& text) {
    return {path, rr::TextFieldValue{text.value_or("")}};
}

}  // namespace

// Keeps nothing of its own besides the presenter: screen, data source and engine are looked up at
// each call. A screen that has gone or an engine that is not there turns that part of the call
// into nothing, while the data source is used unchecked. The reference does not own the presenter;
// the presenter owns the editor, and the editor this host.
class FormPresenter::EditorHost final : public FieldEditorHost {
public:
    explicit EditorHost(FormPresenter& presenter) : m_presenter(presenter) {}

    std::optional<Path> pathOf(const FieldViewModelProtocol& field) const override {
        return Path::field(field.linkName());
    }
    FieldViewModel storedField(const Path& path) const override {
        return m_presenter.m_dataSource->getViewModel(path);
    }
    // The data source drops the error before the screen is looked at, so the error goes even when
    // no screen is left to show it.
    void clearError(const Path& path, ClearedBy cause) override {
        auto screen = m_presenter.m_view.lock();
        const bool cleared = m_presenter.m_dataSource->clearError(path).has_value();
        if (!screen) return;
        // An empty update pair makes a UIKit table measure its row heights again without reloading
        // cells, so the row can close up over the removed message. It is needed only when there
        // was an error to remove, and a drop leaves it out.
        if (cleared && cause != ClearedBy::drop) {
            screen->beginUpdates();
            screen->endUpdates();
        }
        // The banner goes for each cause but an edit, whether or not an error was cleared.
        if (cause != ClearedBy::edit) screen->hideDisabledBanner(true);
    }
    void showLockedBanner() override {
        auto screen = m_presenter.m_view.lock();
        if (!screen) return;
        screen->endEditing();
        screen->showDisabledBanner(true, 2);
    }
    // The excepted field is looked up among the filtered sections. If it has no position there, no
    // banner is hidden at all.
    void hideCellBanners(const Path& except) override {
        const auto position =
            columnPosition(m_presenter.m_dataSource->filteredViewModelLibrary().sections, except);
        if (auto screen = m_presenter.m_view.lock(); screen && position)
            screen->hideDisabledBanner(*position);
    }
    // A borrowed pointer: the presenter keeps the router, and the result is null when there is
    // none.
    FormRouterProtocol* fieldScreens() const override { return m_presenter.m_router.get(); }
    std::shared_ptr<FieldEditor> editor() override { return m_presenter.fieldEditor(); }
    FieldEditorScreen& screen() const override { return m_presenter; }
    void preparePicker(const Path&, const FieldViewModel&) override {}
    void openRows(const SubFormViewModel& subForm) override {
        if (auto& screens = m_presenter.m_router)
            screens->pushSubFormReportController(subForm, m_presenter.layoutType(), m_presenter.strongSelf());
    }

    MediaDataState fileState(rr::FieldType kind, const MediaMetaData& file) const override {
        return file.dataState(kind);
    }
    // As with the image link and the AR model below, the data source answers with the position of
    // the changed field. Without a position the value is stored as the data source sees fit and no
    // row is reloaded.
    void showMedia(const Path& path, const std::optional<MediaMetaData>& media, MediaDataState state,
                   const std::optional<RecordLimit>& duration,
                   const std::optional<rr::JSONDictionary>& annotation,
                   const std::optional<rr::Bytes>& scribbledData) override {
        redraw(m_presenter.m_dataSource->updateMediaChanges(path, media, state, duration, annotation,
                                                            scribbledData));
    }
    void showImageLink(const Path& path, const std::string& urlString) override {
        redraw(m_presenter.m_dataSource->updateImageUrlChanges(path, urlString));
    }
    void showARModel(const Path& path, const std::optional<rr::ARModel>& model,
                     const std::vector<rr::ARTag>& annotation) override {
        redraw(m_presenter.m_dataSource->updateARChanges(path, model, annotation));
    }
    // Only the fields shown are written, in one batch.
    void emptyTexts(const std::vector<Path>& paths) override {
        // The three lists grow together, so index i names the same field in each. With three paths
        // of which the second has no position, each list ends with two entries, followed by one
        // reload and one save.
        std::vector<ViewModelColumnPosition> positions;
        std::vector<Path> emptied;
        std::vector<rr::InputValues> values;
        for (const auto& path : paths) {
            // Both options are off so that emptying a field here neither touches its error nor
            // counts as the user's own input.
            const auto change = m_presenter.m_dataSource->updateTextChanges(
                path, std::nullopt, {.makeErrorChanges = false, .makeOnUserInputChanges = false});
            if (!change.position) continue;
            positions.push_back(*change.position);
            emptied.push_back(path);
            values.emplace_back(rr::TextFieldValue{});
        }
        if (positions.empty()) return;
        if (auto screen = m_presenter.m_view.lock()) screen->reload(positions, true);
        if (auto& engine = m_presenter.m_interactor) engine->saveChanges(emptied, values);
    }
    // The position the data source returns is dropped, so the row is not reloaded;
    // showPickedChoice makes the same change and does reload it.
    void showChoice(const Path& path, const std::optional<ChoiceModel>& selected) override {
        m_presenter.m_dataSource->updateSingleSelectChoiceChanges(path, selected);
    }
    void showChoices(const Path& path, const ChoiceModels& selection) override {
        m_presenter.m_dataSource->updateMultiSelectChoiceChanges(path, selection);
    }
    // While the text is still being typed only the data source changes, and the row is reloaded
    // once the text is finished. The caller gets the changed view model back in both cases.
    FieldViewModel showOtherText(const Path& path, const std::optional<std::string>& text,
                                 bool finished) override {
        auto change = m_presenter.m_dataSource->updateSingleSelectOtherChoiceChanges(path, text, finished);
        if (finished) redraw(change.position);
        // A member of a local variable is not moved implicitly on return; without std::move it
        // would be copied.
        return std::move(change.viewModel);
    }
    void awaitOtherText(const Path&) override {}
    void keepInSight(const std::shared_ptr<UIKit::UIView>& textField) override {
        if (auto screen = m_presenter.m_view.lock()) screen->scroll(textField, false);
    }
    void showDecision(const Path& path, bool value) override {
        m_presenter.m_dataSource->updateDecisionChanges(path, value);
    }
    bool storesChoiceEdits() const override { return true; }
    // An unsettled choice is only saved. A settled one also runs the on-user-input work and the
    // rules, after the save, so that both start from the new value.
    void commitChoice(const Path& path, const rr::InputValues& value, const std::optional<std::string>& key,
                      bool settled) override {
        auto& engine = m_presenter.m_interactor;
        if (!engine) return;
        engine->saveChanges(FormEditValue{path, value});
        if (!settled) return;
        engine->checkForUserInputChanges(path, key, true);
        engine->checkAndExecuteRule(path.fieldLinkName());
    }
    void editingBegan(const FieldViewModel&, const std::shared_ptr<UIKit::UIView>& firstResponder) override {
        auto screen = m_presenter.m_view.lock();
        if (!screen) return;
        screen->hideDisabledBanner(true);
        screen->scroll(firstResponder, true);
    }
    // Reloading the row would replace the cell being typed in and could take the keyboard away, so
    // only the heights are measured again. Animation is off so that the row does not visibly slide
    // at a keystroke.
    void remeasureWhileTyping() override {
        auto screen = m_presenter.m_view.lock();
        if (!screen) return;
        UIKit::UIView::performWithoutAnimation([&] {
            screen->beginUpdates();
            screen->endUpdates();
        });
    }
    TextShown showText(const Path& path, std::optional<std::string_view> text, bool finished) override {
        auto& shown = *m_presenter.m_dataSource;
        // Finished text takes the default options. Unfinished text leaves errors and on-user-input
        // work alone, so a half-typed value is not judged yet.
        const FormEditOptions options =
            finished ? FormEditOptions{}
                     : FormEditOptions{.makeErrorChanges = false, .makeOnUserInputChanges = false};
        // Only a phone number reads the text as an edit of its parts; any
        // other field takes the text as it stands, not a copy of it.
        const auto result =
            shown.getViewModel(path).as<PhoneNumberViewModel>()
                ? shown.update(formTextEdit(path, text ? std::optional<std::string>(*text) : std::nullopt),
                               options)
                : shown.updateTextChanges(path, text, options);
        return typed(result, finished);
    }
    // With a refused text the field goes back to its earlier one and keeps the refused one aside;
    // without it only the message is set. If "12" was there and "12x" is refused, the data source
    // and the engine hold "12" while refusedText holds "12x".
    void showRefusal(const Path& path, const std::string& message,
                     const std::optional<RefusedText>& refused) override {
        auto& shown = *m_presenter.m_dataSource;
        if (refused) {
            shown.updateTextChanges(path, refused->before,
                                    {.makeErrorChanges = false, .makeOnUserInputChanges = false});
            // The field is read back after the earlier text was restored, then stored again, so
            // that it carries both texts. Reading it before the restore would write the old state
            // over it.
            if (FieldViewModel field = shown.getViewModel(path)) {
                field.mutate().fieldBase.refusedText = refused->typed;
                shown.setViewModel(path, field);
            }
            // The engine gets the earlier text too, as commitTyping may have saved a later one by
            // now, and the rules run again on the restored value.
            if (auto& engine = m_presenter.m_interactor) {
                engine->saveChanges(formTextEdit(path, refused->before));
                engine->checkAndExecuteRule(path.fieldLinkName());
            }
        }
        // The message is stored before the screen is checked, so it stays with the field even if
        // nothing can be redrawn now.
        const auto position = shown.setErrorMessage(path, message);
        auto screen = m_presenter.m_view.lock();
        if (!screen || !position) return;
        screen->reload({*position}, false);
        // The message may change the height of the row, so the heights are measured again after
        // the reload.
        screen->beginUpdates();
        screen->endUpdates();
    }
    void redrawEdited(const Path& path) override {
        const auto position =
            columnPosition(m_presenter.m_dataSource->filteredViewModelLibrary().sections, path);
        if (auto screen = m_presenter.m_view.lock(); screen && position) screen->reload({*position}, false);
    }
    // Rules run here but the on-user-input work does not; commitText does the reverse. A caller
    // that wants both for one text has to go through both.
    void commitTyping(const Path& path, std::optional<std::string_view> text,
                      const FieldViewModelProtocol&) override {
        auto& engine = m_presenter.m_interactor;
        if (!engine) return;
        engine->saveTypedText(path, text.value_or(std::string_view()));
        engine->checkAndExecuteRule(path.fieldLinkName());
    }
    void commitText(const Path& path, const std::optional<std::string>& text, const FieldViewModelProtocol&,
                    bool shouldExecuteOnUserInput) override {
        auto& engine = m_presenter.m_interactor;
        if (!engine) return;
        engine->saveChanges(formTextEdit(path, text));
        if (shouldExecuteOnUserInput) engine->checkForUserInputChanges(path, std::nullopt, true);
    }
    // Absent text goes to the data source as a default CompositeValue, not as an empty string,
    // whereas saveBox writes an empty text to the engine. Unfinished text turns off visibility
    // changes here, where showText turns off error changes.
    TextShown showBoxText(const Path& box, const std::optional<std::string>& text, bool finished) override {
        auto& shown = *m_presenter.m_dataSource;
        const FormDataSource::CompositeValue value =
            text ? FormDataSource::CompositeValue(*text) : FormDataSource::CompositeValue();
        const auto result =
            finished ? shown.updateCompositeChanges(box, value)
                     : shown.updateCompositeChanges(
                           box, value, {.makeVisibilityChanges = false, .makeOnUserInputChanges = false});
        return typed(result, finished);
    }
    void commitBoxTyping(const Path& box, const std::optional<std::string>& text,
                         const SubFieldViewModelProtocol& subField) override {
        auto& engine = m_presenter.m_interactor;
        if (!engine) return;
        // The result is not needed: the rules are run by the field's link name, which is the same
        // for a link and for any other field.
        saveBox(box, text, subField);
        engine->checkAndExecuteRule(box.fieldLinkName());
    }
    void commitBoxText(const Path& box, const std::optional<std::string>& text,
                       const SubFieldViewModelProtocol& subField, bool shouldExecuteOnUserInput) override {
        auto& engine = m_presenter.m_interactor;
        if (!engine) return;
        // The on-user-input work is addressed to where the value lives: the field for a link,
        // whose boxes form one value, and the box itself for other fields.
        const bool isLink = saveBox(box, text, subField);
        if (shouldExecuteOnUserInput)
            engine->checkForUserInputChanges(isLink ? Path::field(box.fieldLinkName()) : box, std::nullopt,
                                             true);
    }
    // An empty address names no image.
    void boxEnded(const Path& box, const SubFieldViewModelProtocol& subField,
                  const std::optional<std::string>& text) override {
        // A download starts only when all of these hold: there is an engine, the field is an
        // image, the box is its URL box and the text is not empty. Leaving any other box does
        // nothing here.
        auto& engine = m_presenter.m_interactor;
        const FieldViewModel field = m_presenter.m_dataSource->getViewModel(box);
        if (engine && field && field->fieldType() == rr::FieldType::image &&
            subField.type == SubFieldViewType::url && text && !text->empty())
            engine->downLoadPublicData(box, *text);
    }
    // The path may name a box inside a field, but a position is found for the whole field, so the
    // path is first cut down to the field's link name.
    void relayout(const Path& path) override {
        const auto position = columnPosition(m_presenter.m_dataSource->filteredViewModelLibrary().sections,
                                             Path::field(path.fieldLinkName()));
        redraw(position);
    }
    // Changes only what is shown. The caller has to save the value itself and uses the result to
    // decide whether on-user-input work is due.
    bool showPickedText(const Path& path, const std::string& text) override {
        const auto result = m_presenter.m_dataSource->update(FormEditValue{path, rr::TextFieldValue{text}});
        redraw(result.position);
        return result.shouldExecuteOnUserInput;
    }
    void showPickedChoice(const Path& path, const std::optional<ChoiceModel>& selected) override {
        redraw(m_presenter.m_dataSource->updateSingleSelectChoiceChanges(path, selected));
    }
    // Reloads with false where redraw passes true, so this cannot simply be replaced by redraw.
    void showPickedChoices(const Path& path, const ChoiceModels& selection) override {
        const auto position = m_presenter.m_dataSource->updateMultiSelectChoiceChanges(path, selection);
        if (auto screen = m_presenter.m_view.lock(); screen && position) screen->reload({*position}, false);
    }
    void showPickedRecord(const Path& path, const std::optional<CRMRecordViewModel>& record) override {
        redraw(m_presenter.m_dataSource->updateCrmChanges(path, record));
    }
    void runRules(const Path& path) override {
        if (auto& engine = m_presenter.m_interactor) engine->checkAndExecuteRule(path.fieldLinkName());
    }
    // The form holds the file before its upload starts, so a submission
    // meanwhile (or offline) finds the field filled and waits for the upload;
    // the save also drops the field's earlier upload watcher.
    void commit(const Path& path, const rr::InputValues& value) override {
        auto& engine = m_presenter.m_interactor;
        // Without an engine the upload is not started either, since no form value would be there
        // to wait for it.
        if (!engine) return;
        engine->saveChanges(path, value);
        m_presenter.uploadRowValue(value, path);
        engine->checkForUserInputChanges(path, std::nullopt, true);
        engine->checkAndExecuteRule(path.fieldLinkName());
    }
    void downloadImageLink(const Path& path, const std::string& urlString) override {
        if (auto& engine = m_presenter.m_interactor) engine->downLoadPublicData(path, urlString);
    }
    std::vector<std::string> recognisedFields(const Path& imagePath) const override {
        auto& engine = m_presenter.m_interactor;
        return engine ? engine->standardOCRFieldsTobeRemoved(imagePath) : std::vector<std::string>{};
    }

private:
    // A card scanner's bar and highlight follow each keystroke.
    TextShown typed(const FormDataSource::EditResult& result, bool finished) {
        auto screen = m_presenter.m_view.lock();
        // Only the accessory bar and the highlight are reloaded, not the cell, which is still
        // being edited. Finished text skips this, and so does a field without a position.
        if (!finished && result.position && screen && m_presenter.m_dataSource->isCardScannerEnabled()) {
            screen->reloadKeyboardAccessoryContentsForCells({*result.position});
            screen->reloadHighLightForCells({*result.position});
        }
        // A false placed tells the editor that the data source found no position for the field or
        // box.
        return {.placed = result.position.has_value(),
                .shouldExecuteOnUserInput = result.shouldExecuteOnUserInput};
    }
    // A box of a link is written as the link's whole value at the field;
    // true for a link.
    bool saveBox(const Path& box, const std::optional<std::string>& text,
                 const SubFieldViewModelProtocol& subField) {
        // The engine is dereferenced unchecked, so callers must test it first, as commitBoxTyping
        // and commitBoxText do.
        auto& engine = *m_presenter.m_interactor;
        const FieldViewModel current = m_presenter.m_dataSource->getViewModel(box);
        // The cast gives null both for a field that is not a link and for a missing view model;
        // either way the text is saved at the box.
        const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(current.get());
        if (link && link->getSubViewModel(subField.type)) {
            engine.saveChanges(Path::field(current->linkName()), modifiedInputValue(text, subField, *link));
            return true;
        }
        // A link that has no such box also comes here: the text is saved at the box, yet true is
        // returned and commitBoxText addresses the field.
        engine.saveChanges(box, rr::TextFieldValue{text.value_or("")});
        return link != nullptr;
    }
    void redraw(const std::optional<ViewModelColumnPosition>& position) {
        if (auto screen = m_presenter.m_view.lock(); screen && position) screen->reload({*position}, true);
    }
    FormPresenter& m_presenter;
};

// Has to run before fieldEditor and didBeginEditing, which use the editor without checking for it.
void FormPresenter::makeFieldEditor() {
    m_editor = std::make_unique<FieldEditor>(std::make_unique<EditorHost>(*this));
}

// The returned pointer shares ownership of the presenter while pointing at the editor, so whoever
// holds it keeps both alive. The editor must therefore not be replaced while such pointers are
// out, as they would be left pointing at the destroyed one.
std::shared_ptr<FieldEditor> FormPresenter::fieldEditor() {
    return {strongSelf(), m_editor.get()};
}

void FormPresenter::didBeginEditing(const FieldViewModel& viewModel, const View& firstResponder) {
    m_editor->didBeginEditing(viewModel, firstResponder);
}

}  // namespace plexora
