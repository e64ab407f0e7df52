// One row as the field editor's host: its fields sit under the row's path,
// the row's data source and table hold what is shown, and the rows' owner
// takes each written value, uploads a file it names and runs the field's
// on-user-input work. The editor is the delegate of the cells, the
// managers and the pickers.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "UIKit/UITableView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

class SubFormPresenter::EditorHost final : public FieldEditorHost {
public:
    explicit EditorHost(SubFormPresenter& presenter) : m_presenter(presenter) {}

    std::optional<Path> pathOf(const FieldViewModelProtocol& field) const override {
        return m_presenter.rowFieldPath(field);
    }
    FieldViewModel storedField(const Path& path) const override {
        return m_presenter.m_dataSource->getViewModel(path);
    }
    void clearError(const Path& path, ClearedBy cause) override {
        switch (cause) {
            case ClearedBy::tap:
                return m_presenter.clearRowError(path, true);
            case ClearedBy::edit:
                return m_presenter.clearRowError(path, false);
            case ClearedBy::drop:
                return m_presenter.clearDropTarget(path);
        }
    }
    void showLockedBanner() override {
        auto screen = m_presenter.m_view.lock();
        if (!screen) return;
        screen->endEditing();
        screen->showDisabledBanner(true, 2);
    }
    void hideCellBanners(const Path& except) override {
        const auto place = m_presenter.m_dataSource->indexPath(except);
        if (auto screen = m_presenter.m_view.lock(); screen && place) screen->hideDisabledBanner(*place);
    }
    FormRouterProtocol* fieldScreens() const override {
        return m_presenter.m_router ? &m_presenter.m_router->fieldScreens() : nullptr;
    }
    std::shared_ptr<FieldEditor> editor() override { return m_presenter.fieldEditor(); }
    FieldEditorScreen& screen() const override { return m_presenter; }
    void preparePicker(const Path& path, const FieldViewModel& tapped) override {
        const auto* choice = tapped.as<ChoiceViewModelProtocol>();
        if (!choice || !choice->isLookupfield || !choice->choiceModels().empty()) return;
        if (const auto filter = choice->filterFieldAccessPath(path))
            if (auto owner = m_presenter.m_delegate.lock()) owner->executeFormula(*filter, std::nullopt);
    }
    void openRows(const SubFormViewModel&) override {}

    MediaDataState fileState(rr::FieldType kind, const MediaMetaData& file) const override {
        if (kind == rr::FieldType::image || kind == rr::FieldType::signature) return MediaDataState::image;
        if (kind == rr::FieldType::fileUpload && file.previewData) return MediaDataState::image;
        return MediaDataState::native;
    }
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
    // The owner hears only of the fields the row shows, one at a time.
    void emptyTexts(const std::vector<Path>& paths) override {
        auto owner = m_presenter.m_delegate.lock();
        std::vector<Foundation::IndexPath> emptied;
        for (const auto& path : paths) {
            const auto change = m_presenter.m_dataSource->updateTextChanges(path, std::nullopt, {});
            if (!change.indexPath) continue;
            emptied.push_back(*change.indexPath);
            if (owner)
                owner->update(rr::TextFieldValue{}, path, RowEditFollowUp::skipOnUserInput,
                              RowEditFollowUp::keepLocation);
        }
        m_presenter.reloadView(emptied, true);
    }
    void showChoice(const Path& path, const std::optional<ChoiceModel>& selected) override {
        m_presenter.m_dataSource->updateSingleSelectChoiceChanges(path, selected);
    }
    void showChoices(const Path& path, const ChoiceModels& selection) override {
        m_presenter.m_dataSource->updateMultiSelectChoiceChanges(path, selection);
    }
    FieldViewModel showOtherText(const Path& path, const std::optional<std::string>& text,
                                 bool finished) override {
        auto change = m_presenter.m_dataSource->updateSingleSelectOtherChoiceChanges(path, text, finished);
        if (finished) redraw(change.indexPath);
        return std::move(change.viewModel);
    }
    void awaitOtherText(const Path&) override {
        if (auto owner = m_presenter.m_delegate.lock()) owner->beginAndEndUpdates(true);
    }
    void keepInSight(const std::shared_ptr<UIKit::UIView>&) override {}
    void showDecision(const Path& path, bool value) override {
        if (const auto place = m_presenter.m_dataSource->updateDecisionChanges(path, value))
            m_presenter.reloadView({*place}, false);
    }
    bool storesChoiceEdits() const override { return false; }
    void commitChoice(const Path& path, const rr::InputValues& value, const std::optional<std::string>&,
                      bool) override {
        commit(path, value);
    }
    // An inline editor sits in the owner's table, which scrolls instead.
    void editingBegan(const FieldViewModel& field,
                      const std::shared_ptr<UIKit::UIView>& firstResponder) override {
        auto screen = m_presenter.m_view.lock();
        if (screen) screen->hideDisabledBanner(true);
        if (m_presenter.isInlineSubForm()) {
            if (auto owner = m_presenter.m_delegate.lock()) owner->didBeginEditing(field, firstResponder);
            return;
        }
        if (!screen || !firstResponder) return;
        const auto table = screen->table();
        table->scrollRectToVisible(firstResponder->convert(firstResponder->bounds(), table.get()), true);
    }
    void remeasureWhileTyping() override { m_presenter.beginAndEndUpdatesAsync(false); }
    TextShown showText(const Path& path, std::optional<std::string_view> text, bool finished) override {
        const auto change = m_presenter.m_dataSource->updateTextChanges(
            path, text ? std::optional<std::string>(*text) : std::nullopt,
            {.makeErrorChanges = finished, .makeOnUserInputChanges = finished});
        return {.placed = change.indexPath.has_value(),
                .shouldExecuteOnUserInput = change.shouldExecuteOnUserInput};
    }
    void showRefusal(const Path& path, const std::string& message,
                     const std::optional<RefusedText>& refused) override {
        auto& shown = *m_presenter.m_dataSource;
        if (refused) {
            shown.updateTextChanges(path, refused->before,
                                    {.makeErrorChanges = false, .makeOnUserInputChanges = false});
            if (auto owner = m_presenter.m_delegate.lock()) {
                owner->update(rr::TextFieldValue{refused->before}, path, RowEditFollowUp::skipOnUserInput,
                              RowEditFollowUp::keepLocation);
                owner->refusedText(path, message);
            }
        }
        FieldViewModel field = shown.getViewModel(path);
        if (!field) return;
        field.mutate().fieldBase.error = message;
        if (refused) field.mutate().fieldBase.refusedText = refused->typed;
        shown.setViewModel(path, field);
        if (const auto place = shown.indexPath(path)) m_presenter.reloadView({*place}, false);
    }
    void redrawEdited(const Path& path) override {
        if (const auto place = m_presenter.m_dataSource->indexPath(path))
            m_presenter.reloadView({*place}, false);
    }
    // The owner hears each keystroke unchecked and the ended edit with
    // whether its on-user-input work is due.
    void commitTyping(const Path& path, std::optional<std::string_view> text,
                      const FieldViewModelProtocol& field) override {
        if (auto owner = m_presenter.m_delegate.lock())
            owner->didChange(
                modifiedTextFieldValue(text ? std::optional<std::string>(*text) : std::nullopt, field), path);
    }
    void commitText(const Path& path, const std::optional<std::string>& text,
                    const FieldViewModelProtocol& field, bool shouldExecuteOnUserInput) override {
        if (auto owner = m_presenter.m_delegate.lock())
            owner->didEndEditing(modifiedTextFieldValue(text, field), path, shouldExecuteOnUserInput,
                                 RowEditFollowUp::updateLocation);
    }
    TextShown showBoxText(const Path& box, const std::optional<std::string>& text, bool finished) override {
        const SubFormDataSource::SubFieldInput typed =
            text ? SubFormDataSource::SubFieldInput(*text) : SubFormDataSource::SubFieldInput();
        const auto change = m_presenter.m_dataSource->updateCompositeChanges(
            box, typed, {.makeVisibilityChanges = finished, .makeOnUserInputChanges = finished});
        return {.placed = change.indexPath.has_value(),
                .shouldExecuteOnUserInput = change.shouldExecuteOnUserInput};
    }
    // A link reports its whole value, a name or address the box's text.
    void commitBoxTyping(const Path& box, const std::optional<std::string>& text,
                         const SubFieldViewModelProtocol&) override {
        auto owner = m_presenter.m_delegate.lock();
        if (!owner) return;
        const auto field = fieldOf(box);
        if (auto whole = m_presenter.m_dataSource->urlImageFieldInputValue(field))
            owner->didChange(*whole, field);
        else
            owner->didChange(rr::TextFieldValue{text.value_or("")}, box);
    }
    void commitBoxText(const Path& box, const std::optional<std::string>& text,
                       const SubFieldViewModelProtocol&, bool shouldExecuteOnUserInput) override {
        auto owner = m_presenter.m_delegate.lock();
        if (!owner) return;
        const auto& rows = *m_presenter.m_dataSource;
        if (auto whole = rows.urlImageFieldInputValue(fieldOf(box)))
            owner->didEndEditing(*whole, box, shouldExecuteOnUserInput, RowEditFollowUp::updateLocation);
        else
            owner->didEndEditing(rr::TextFieldValue{text.value_or("")}, box, shouldExecuteOnUserInput,
                                 rows.subFormViewModel->subformViewType != rr::SubformViewType::rowEditor);
    }
    void boxEnded(const Path& box, const SubFieldViewModelProtocol&,
                  const std::optional<std::string>&) override {
        auto owner = m_presenter.m_delegate.lock();
        const auto& rows = *m_presenter.m_dataSource;
        if (owner && rows.canFetchLocation(box)) owner->fetchLocation(box, rows.getAddressElements(box));
    }
    void relayout(const Path& path) override {
        if (const auto place = m_presenter.m_dataSource->indexPath(path))
            m_presenter.reloadView({*place}, true);
    }
    bool showPickedText(const Path& path, const std::string& text) override {
        const auto change = m_presenter.m_dataSource->updateTextChanges(
            path, text, {.makeErrorChanges = true, .makeOnUserInputChanges = true});
        redraw(change.indexPath);
        return change.shouldExecuteOnUserInput;
    }
    void showPickedChoice(const Path& path, const std::optional<ChoiceModel>& selected) override {
        if (const auto place = m_presenter.m_dataSource->updateSingleSelectChoiceChanges(path, selected))
            m_presenter.reloadView({*place}, false);
    }
    void showPickedChoices(const Path& path, const ChoiceModels& selection) override {
        if (const auto place = m_presenter.m_dataSource->updateMultiSelectChoiceChanges(path, selection))
            m_presenter.reloadView({*place}, false);
    }
    void showPickedRecord(const Path& path, const std::optional<CRMRecordViewModel>& record) override {
        redraw(m_presenter.m_dataSource->updateCrmChanges(path, record));
    }
    void runRules(const Path&) override {}
    void commit(const Path& path, const rr::InputValues& value) override {
        if (auto owner = m_presenter.m_delegate.lock())
            owner->update(value, path, RowEditFollowUp::runOnUserInput, RowEditFollowUp::updateLocation);
    }
    void downloadImageLink(const Path& path, const std::string& urlString) override {
        if (auto owner = m_presenter.m_delegate.lock()) owner->downloadUrlImage(path, urlString);
    }
    std::vector<std::string> recognisedFields(const Path& imagePath) const override {
        auto owner = m_presenter.m_delegate.lock();
        return owner ? owner->standardOCRFieldsTobeRemoved(imagePath) : std::vector<std::string>{};
    }

private:
    static Path fieldOf(const Path& box) {
        return Path::subFormField(box.subFormLinkName(), box.entryId(), box.fieldLinkName());
    }
    void redraw(const std::optional<Foundation::IndexPath>& place) {
        if (place) m_presenter.reloadView({*place}, true);
    }
    SubFormPresenter& m_presenter;
};

void SubFormPresenter::makeFieldEditor() {
    m_editor = std::make_unique<FieldEditor>(std::make_unique<EditorHost>(*this));
}

std::shared_ptr<FieldEditor> SubFormPresenter::fieldEditor() {
    return {shared_from_this(), m_editor.get()};
}

}  // namespace plexora
