#pragma once
// What the field-editing road needs from the screen it edits for: the form
// (top-level fields, the engine behind it) or one sub-form row (fields under
// the row's path, the rows' owner behind it). The steps of an edit and their
// order are FieldEditor's, the same on both; only these differ.

#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/JSONValue.h"
#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

struct CRMRecordViewModel;
class FieldEditor;
class FieldEditorScreen;
class FormRouterProtocol;
class SubFormViewModel;
struct SubFieldViewModelProtocol;
struct MediaMetaData;
struct RecordLimit;
enum class MediaDataState : unsigned char;

class FieldEditorHost {
public:
    using Path = RIRavaRodidirov::FieldAccessPath;
    virtual ~FieldEditorHost();

    // Where values are read: the path of a field this screen shows (none for
    // any other) and the screen's own copy of it (a cell's may be stale).
    virtual std::optional<Path> pathOf(const FieldViewModelProtocol& field) const = 0;
    virtual FieldViewModel storedField(const Path& path) const = 0;
    // The field's error goes: for a tap it is re-measured and the disabled
    // banner hides; for a drop the banner hides (the drop's store redraws
    // the field); when editing begins it is re-measured (the banner hides
    // once the edit has begun).
    enum class ClearedBy : unsigned char { tap, drop, edit };
    virtual void clearError(const Path& path, ClearedBy cause) = 0;
    // The banner of a locked field: typing ends and it shows for two seconds.
    // The cells' own banners hide but the one at the path.
    virtual void showLockedBanner() = 0;
    virtual void hideCellBanners(const Path& except) = 0;
    // The screens a field opens; none once the screen has gone.
    virtual FormRouterProtocol* fieldScreens() const = 0;
    // The editor as the screen hands it out to the cells, managers and
    // previews, sharing the screen's lifetime; none once the screen has gone.
    virtual std::shared_ptr<FieldEditor> editor() = 0;
    // What the cells and managers ask of the screen as a whole.
    virtual FieldEditorScreen& screen() const = 0;
    // Before a choice picker opens: a row works out the formula of the field
    // that filters a lookup the tapped cell shows nothing loaded for (the
    // form's engine keeps its formulas worked out).
    virtual void preparePicker(const Path& path, const FieldViewModel& tapped) = 0;
    // A sub-form's rows listing: the form pushes it; a row holds no sub-form.
    virtual void openRows(const SubFormViewModel& subForm) = 0;

    // How the field shows a new file: the form checks the file's type
    // against the field's kind (a mismatch shows as corrupted), a row goes
    // by the field's kind alone.
    virtual MediaDataState fileState(RIRavaRodidirov::FieldType kind, const MediaMetaData& file) const = 0;
    // The screen's copy takes the new value and its row is redrawn.
    virtual void showMedia(const Path& path, const std::optional<MediaMetaData>& media, MediaDataState state,
                           const std::optional<RecordLimit>& duration,
                           const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                           const std::optional<RIRavaRodidirov::Bytes>& scribbledData) = 0;
    virtual void showImageLink(const Path& path, const std::string& urlString) = 0;
    virtual void showARModel(const Path& path, const std::optional<RIRavaRodidirov::ARModel>& model,
                             const std::vector<RIRavaRodidirov::ARTag>& annotation) = 0;
    // Text fields emptied without checks or on-user-input work, in the
    // screen's copy and the record's.
    virtual void emptyTexts(const std::vector<Path>& paths) = 0;

    // Choices: the screen's copy takes a single or multiple selection, or
    // the other choice's text (redrawn once finished; the changed field is
    // returned). A row's owner is remeasured while the other text is awaited.
    virtual void showChoice(const Path& path, const std::optional<ChoiceModel>& selected) = 0;
    virtual void showChoices(const Path& path, const ChoiceModels& selection) = 0;
    virtual FieldViewModel showOtherText(const Path& path, const std::optional<std::string>& text,
                                         bool finished) = 0;
    virtual void awaitOtherText(const Path& path) = 0;
    virtual void keepInSight(const std::shared_ptr<UIKit::UIView>& textField) = 0;
    // A decision box's state: the switch shows it already; a row redraws its cell.
    virtual void showDecision(const Path& path, bool value) = 0;
    // Whether a written choice value carries the field's modified choices
    // and cleared flag (the form's engine keeps them, a row's owner not).
    virtual bool storesChoiceEdits() const = 0;
    // The record's copy takes the choice (or decision) value; the field's on-user-input
    // work (told the changed key) and rules run unless `settled` is false.
    virtual void commitChoice(const Path& path, const RIRavaRodidirov::InputValues& value,
                              const std::optional<std::string>& key, bool settled) = 0;

    // Text cells. Editing began: the banner hides and the field comes into
    // sight. A keystroke that changes the row's height re-measures it without
    // an animation.
    virtual void editingBegan(const FieldViewModel& field,
                              const std::shared_ptr<UIKit::UIView>& firstResponder) = 0;
    virtual void remeasureWhileTyping() = 0;
    // The screen's copy takes the typed text: unchecked while typing,
    // checked once the edit ends, when the answer says whether the field's
    // on-user-input work is due. `placed`: the screen shows the field.
    struct TextShown {
        bool placed = false;
        bool shouldExecuteOnUserInput = false;
    };
    // The text is read, not kept: each copy changes where it differs.
    virtual TextShown showText(const Path& path, std::optional<std::string_view> text, bool finished) = 0;
    // A typed text the field did not take: the field shows the message as
    // its error, redrawn, until it is edited again. A refused text stays in
    // its box as typed, and both copies go back to the value the field held
    // when the edit began: only a text that was read changes them.
    struct RefusedText {
        std::string typed;
        std::string before;
    };
    virtual void showRefusal(const Path& path, const std::string& message,
                             const std::optional<RefusedText>& refused) = 0;
    // The field redrawn where its stored form differs from the typed one.
    virtual void redrawEdited(const Path& path) = 0;
    // The record's copy takes each keystroke unchecked (the form runs the
    // field's rules), and the ended edit with its on-user-input work when due.
    virtual void commitTyping(const Path& path, std::optional<std::string_view> text,
                              const FieldViewModelProtocol& field) = 0;
    virtual void commitText(const Path& path, const std::optional<std::string>& text,
                            const FieldViewModelProtocol& field, bool shouldExecuteOnUserInput) = 0;

    // Boxes of names, addresses and links, at the box's path. The screen's
    // copy takes the typed text unchecked while typing and checked once the
    // edit ends; the record's takes it (a link's as its whole value) with the
    // field's rules while typing and its on-user-input work when due after.
    virtual TextShown showBoxText(const Path& box, const std::optional<std::string>& text, bool finished) = 0;
    virtual void commitBoxTyping(const Path& box, const std::optional<std::string>& text,
                                 const SubFieldViewModelProtocol& subField) = 0;
    virtual void commitBoxText(const Path& box, const std::optional<std::string>& text,
                               const SubFieldViewModelProtocol& subField, bool shouldExecuteOnUserInput) = 0;
    // What follows a finished box besides its value: the form fetches the
    // image an image's address box names; a row's owner looks up the place
    // an address names (the form's engine does that with its on-user-input work).
    virtual void boxEnded(const Path& box, const SubFieldViewModelProtocol& subField,
                          const std::optional<std::string>& text) = 0;
    // The field's row redrawn with an animation: its height changed.
    virtual void relayout(const Path& path) = 0;

    // What a picker hands back, stored in the screen's copy, which redraws the
    // field where the value changed: a date or time text (checked; the answer
    // says whether the field's on-user-input work is due), a choice picker's
    // selection, a chooser's record.
    virtual bool showPickedText(const Path& path, const std::string& text) = 0;
    virtual void showPickedChoice(const Path& path, const std::optional<ChoiceModel>& selected) = 0;
    virtual void showPickedChoices(const Path& path, const ChoiceModels& selection) = 0;
    virtual void showPickedRecord(const Path& path, const std::optional<CRMRecordViewModel>& record) = 0;
    // The field's rules, on the form; a row's owner runs none.
    virtual void runRules(const Path& path) = 0;

    // Where values are written: the record's copy takes the value, a file it
    // names is uploaded under that name, then the field's on-user-input work
    // runs (and on the form its rules).
    virtual void commit(const Path& path, const RIRavaRodidirov::InputValues& value) = 0;
    virtual void downloadImageLink(const Path& path, const std::string& urlString) = 0;
    // The fields standard text recognition fills from the image at the path.
    virtual std::vector<std::string> recognisedFields(const Path& imagePath) const = 0;
};

}  // namespace plexora
